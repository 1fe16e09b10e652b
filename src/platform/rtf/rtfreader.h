#pragma once

#include <QByteArrayView>
#include <QTextCursor>
#include <functional>

class QTextDocument;

namespace rtf {

// True when the bytes start (after optional white space) with "{\rtf".
bool looksLikeRtf(QByteArrayView data);

// Replaces the whole document with the RTF in data. Builds through one cursor in one edit
// block; malformed input is read as far as it goes and never throws.
void readRtf(QTextDocument& document, QByteArrayView data);

// Told how many bytes of the data are read, now and then; returns false to stop reading there.
using ReadProgress = std::function<bool(qint64 done, qint64 total)>;
// The same, reporting its progress.
void readRtf(QTextDocument& document, QByteArrayView data, const ReadProgress& progress);

// Inserts the RTF in data at the cursor (replacing its selection), keeping its formatting.
void insertRtf(QTextCursor& cursor, QByteArrayView data);

} // namespace rtf
