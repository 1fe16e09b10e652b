#pragma once

// A file just beyond what the program opens: its head, then the rest, made at no cost as the
// zeros of a sparse file, or written out as letters where zeros would not count.

#include "platform/rtf/rtflimits.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMetaType>
#include <QString>
#include <utility>

struct OversizedFile
{
    QString name;
    QByteArray head = {};
    qint64 rest = 0;    // bytes after the head
    bool sparse = true; // the rest as zeros; else as 'a's, which take time to write and read
    QString reason;     // the refusal's own words
};

Q_DECLARE_METATYPE(OversizedFile)

inline bool writeOversized(const QString& path, const OversizedFile& f)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(f.head) != f.head.size())
        return false;
    if (f.sparse)
        return file.resize(f.head.size() + f.rest);
    return file.write(QByteArray(f.rest, 'a')) == f.rest;
}

// Text and RTF of one character more than a document holds.
inline QList<std::pair<const char*, OversizedFile>> oneCharacterTooMany()
{
    const QString reason = QStringLiteral(
        "The document is longer than 67,108,864 characters, the most this program opens");
    const qint64 rest = rtf::limits::MaxDocumentCharacters;
    return {{"text of one character too many",
             {.name = "long.txt", .head = "a", .rest = rest, .sparse = false, .reason = reason}},
            {"RTF of one character too many",
             {.name = "long.rtf",
              .head = "{\\rtf1 a",
              .rest = rest,
              .sparse = false,
              .reason = reason}}};
}
