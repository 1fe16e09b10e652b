#pragma once

// The words that open a run of characters, made once for each of the document's formats.

#include "keptrtf.h"
#include "rtfoutput.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextFormat>
#include <optional>

namespace rtf {

class OutputTables;

// Each run is a group of its own: independent of the run before, and what some readers need,
// one of which drops the text after a \super that no group end closes.
struct CharInfo
{
    QByteArray open;           // "{", every attribute, and the space that ends the last word
    QByteArray markAttributes; // for an empty paragraph's mark: no raising or lowering
    // The same in a paragraph of style slotStyle, whose style sheet gives the East Asian and
    // complex-script fonts that these leave out: most files give them in their styles alone.
    QByteArray openInStyle;
    QByteArray markInStyle;
    std::optional<int> slotStyle;
    QString href;
    KeptRtf field;      // a field's instruction group, around the characters
    KeptRtf keptBefore; // kept RTF before and after a run of the characters
    KeptRtf keptAfter;
    QString footnoteMark;
    bool image = false;
    TextBytes bytes = TextBytes::Windows1252;

    const QByteArray& openIn(int paragraphStyle) const
    {
        return slotStyle == paragraphStyle ? openInStyle : open;
    }
    const QByteArray& markIn(int paragraphStyle) const
    {
        return slotStyle == paragraphStyle ? markInStyle : markAttributes;
    }
};

class RunWords
{
public:
    // defaultFont: \deff, or -1 for none.
    RunWords(const QList<QTextFormat>& formats, OutputTables& tables, int defaultFont,
             double defaultPointSize);

    // The words of the document's format at index; the reference holds until the next call.
    const CharInfo& of(int index);

private:
    CharInfo make(const QTextCharFormat& format);

    const QList<QTextFormat>& m_formats;
    OutputTables& m_tables;
    int m_defaultFont;
    double m_defaultPointSize;
    QHash<int, CharInfo> m_infos;
};

// The opening of a hyperlink field's result, to be closed with "}}}".
QByteArray hyperlinkOpen(const QString& href);

} // namespace rtf
