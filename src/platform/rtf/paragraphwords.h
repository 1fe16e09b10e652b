#pragma once

// The words that open a paragraph, lists' numbering among them, made once for each of the
// document's paragraph formats.

#include <QByteArray>
#include <QHash>
#include <QPair>
#include <QTextListFormat>

class QTextBlock;
class QTextDocument;
class QTextList;

namespace rtf {

class OutputTables;
class RtfOutput;

class ParagraphWords
{
public:
    // defaultFont: \deff, or -1 for none.
    ParagraphWords(const QTextDocument& document, OutputTables& tables, int defaultFont);

    // depth: 0 in the body, else of the table the paragraph is in.
    const QByteArray& prefix(const QTextBlock& block, int depth);
    // The item's number or bullet, for readers that do not number lists themselves.
    void writeListText(RtfOutput& out, const QTextList* list, const QTextBlock& block);

private:
    struct Bullet
    {
        int font;
        QByteArray text;
    };
    QByteArray make(const QTextBlock& block, int depth);
    QByteArray listDestination(const QTextListFormat& format);
    Bullet bulletFor(QTextListFormat::Style style);

    const QTextDocument& m_document;
    OutputTables& m_tables;
    int m_defaultFont;
    bool m_hasListTables;
    QHash<QPair<int, int>, QByteArray> m_prefixes; // by format index and depth
};

} // namespace rtf
