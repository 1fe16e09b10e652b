#pragma once

// The RTF text as it is written: escapes for what 7 bits cannot hold, and short lines.

#include "platform/twips.h"

#include <QByteArray>
#include <QStringView>
#include <QtGlobal>
#include <charconv>
#include <cstring>

namespace rtf {

// The document's lengths as RTF writes them.
inline int twips(double length)
{
    return documentToTwips(length);
}

// How a font's 8-bit text is read: Windows-1252, a font of another character set (text
// beyond ASCII goes as \u), the Symbol font or another symbol font (their own bytes).
enum class TextBytes { Windows1252, Unicode, SymbolFont, SymbolCharset };

class RtfOutput
{
public:
    RtfOutput& operator+=(QByteArrayView bytes)
    {
        append(bytes.data(), bytes.size());
        return *this;
    }
    RtfOutput& operator+=(const QByteArray& bytes) { return *this += QByteArrayView(bytes); }
    RtfOutput& operator+=(const char* bytes) { return *this += QByteArrayView(bytes); }
    RtfOutput& operator+=(char c)
    {
        m_bytes += c;
        return *this;
    }
    // A control word's parameter, made without a string of its own.
    void number(int value)
    {
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        append(digits, end - digits);
    }

    // Text of the document: every character escaped as RTF needs it. The hot loop: every
    // character of the document passes here once.
    void text(QStringView text, TextBytes bytes = TextBytes::Windows1252);
    // Font names and list texts: the same escapes as text, and ';' which ends a table entry.
    static QByteArray escapedName(QStringView name);
    // Bytes as hex digits, a fixed number to the line, as pictures hold them.
    void hexLines(const QByteArray& data);

    void lineBreak();
    // A line break when the line is already long.
    void softBreak();

    void reserve(qsizetype size) { m_bytes.reserve(size); }
    qsizetype size() const { return m_bytes.size(); }
    const QByteArray& bytes() const { return m_bytes; }
    // The bytes with prefix before them and suffix after, made in place: a document's body
    // is its largest part, and a copy of it would double what saving it costs.
    QByteArray take(QByteArrayView prefix, QByteArrayView suffix);

private:
    // Grown in place: Qt 6.4's QByteArray::append copies a growing array to a new one, which
    // for a document's body holds it twice at the moment it grows.
    void append(const char* bytes, qsizetype size)
    {
        if (size == 0)
            return; // an empty array's data may be null, which memcpy must not get
        const qsizetype at = m_bytes.size();
        m_bytes.resize(at + size);
        std::memcpy(m_bytes.data() + at, bytes, size_t(size));
    }
    void hexEscape(char byte);
    void textInFont(QStringView text, TextBytes bytes);

    QByteArray m_bytes;
    qsizetype m_lineStart = 0;
};

} // namespace rtf
