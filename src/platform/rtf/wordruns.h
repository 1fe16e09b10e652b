#pragma once

// Runs of control words kept as read, such as "\lang1031\noproof\expndtw20": each word's name
// is its letters, its value the digits after them.

#include <QByteArray>
#include <QByteArrayView>

namespace rtf {

struct Token;

// The control word as the file wrote it: "\lang1041", "\noproof".
QByteArray writtenWord(const Token& token);

// Whether the run holds the word of that name ("\deflang" is not in "\deflangfe1041").
bool hasWord(QByteArrayView run, QByteArrayView name);

// The run with word ("\lang1041") at its end in place of any earlier value of the same name.
QByteArray withWord(QByteArrayView run, QByteArrayView word);

} // namespace rtf
