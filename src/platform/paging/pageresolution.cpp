#include "pageresolution.h"

#include "platform/twips.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>
#include <vector>

namespace {

// Only measured against: the layout takes its resolution and the fonts' from it.
QImage& pageDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMetre = int(std::lround(kPageDotsPerInch / 0.0254));
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

// Qt makes a font for a device from the screen's and keeps the screen's font for its small
// capitals: laid out for another resolution, their lowercase letters were drawn a third of
// their size. So they are capitals here, at the size Qt gives them.
void spellOutSmallCaps(QTextDocument& document)
{
    struct Run
    {
        int position;
        QString text;
        QTextCharFormat format;
    };
    std::vector<Run> runs;
    const QFont base = document.defaultFont();
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            QTextCharFormat format = f.charFormat();
            if (format.fontCapitalization() != QFont::SmallCaps)
                continue;
            format.setFontCapitalization(QFont::MixedCase);
            QTextCharFormat small = format;
            small.setFontPointSize(format.font().resolve(base).pointSizeF() * 0.7);
            const QString text = f.text();
            for (qsizetype i = 0; i < text.size();) {
                const bool lower = text[i].category() == QChar::Letter_Lowercase;
                qsizetype end = i + 1;
                while (end < text.size() &&
                       (text[end].category() == QChar::Letter_Lowercase) == lower)
                    ++end;
                QString part = text.mid(i, end - i);
                if (lower)
                    part = part.toUpper();
                if (part.size() == end - i)
                    runs.push_back({f.position() + int(i), part, lower ? small : format});
                i = end;
            }
        }
    QTextCursor c(&document);
    for (const Run& run : runs) {
        c.setPosition(run.position);
        c.setPosition(run.position + int(run.text.size()), QTextCursor::KeepAnchor);
        c.insertText(run.text, run.format);
    }
}

} // namespace

double pageScale()
{
    return kPageDotsPerInch / documentUnitsPerInch();
}

void layOutAtPageResolution(QTextDocument& document)
{
    const double scale = pageScale();
    QTextCursor c(&document);
    c.beginEditBlock();
    spellOutSmallCaps(document);
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        QTextBlockFormat f = b.blockFormat();
        if (f.leftMargin() == 0 && f.rightMargin() == 0 && f.textIndent() == 0)
            continue;
        f.setLeftMargin(f.leftMargin() * scale);
        f.setRightMargin(f.rightMargin() * scale);
        f.setTextIndent(f.textIndent() * scale);
        c.setPosition(b.position());
        c.setBlockFormat(f);
    }
    c.endEditBlock();
    document.documentLayout()->setPaintDevice(&pageDevice());
}

double marginScale(const QTextDocument& document)
{
    return document.documentLayout()->paintDevice() == &pageDevice() ? pageScale() : 1.0;
}

std::vector<QFont> pageFonts(const QTextDocument& document)
{
    std::vector<QFont> fonts;
    // The runs' own formats: the document's list keeps every format it ever held.
    QSet<int> formats;
    QSet<QString> seen;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (formats.contains(f.charFormatIndex()))
                continue;
            formats.insert(f.charFormatIndex());
            // As Qt's layout makes it for a run laid out for a device: not resolved against the
            // document's font.
            const QFont font(f.charFormat().font(), &pageDevice());
            if (seen.contains(font.key()))
                continue;
            seen.insert(font.key());
            QFontMetricsF(font).height();
            fonts.push_back(font);
        }
    return fonts;
}
