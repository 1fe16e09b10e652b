#include "pageresolution.h"

#include "platform/twips.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Only measured against: the layout takes its resolution and the fonts' from it.
QImage* pageDevice(double dotsPerInch)
{
    static std::array<QImage, std::size(kPageResolutions)> devices = [] {
        std::array<QImage, std::size(kPageResolutions)> made;
        for (std::size_t i = 0; i < made.size(); ++i) {
            made[i] = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
            const int dotsPerMetre = int(std::lround(kPageResolutions[i] / 0.0254));
            made[i].setDotsPerMeterX(dotsPerMetre);
            made[i].setDotsPerMeterY(dotsPerMetre);
        }
        return made;
    }();
    for (std::size_t i = 0; i < devices.size(); ++i)
        if (kPageResolutions[i] == dotsPerInch)
            return &devices[i];
    return nullptr;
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
                // A character at a time, as Qt does: ß stays one letter.
                QString part = text.mid(i, end - i);
                if (lower)
                    for (QChar& c : part)
                        c = c.toUpper();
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

double pageDotsPerInch(const QTextDocument& document)
{
    const QPaintDevice* device = document.documentLayout()->paintDevice();
    for (const double dpi : kPageResolutions)
        if (device && device == pageDevice(dpi))
            return dpi;
    return 0;
}

double marginScale(const QTextDocument& document)
{
    const double dpi = pageDotsPerInch(document);
    return dpi > 0 ? dpi / documentUnitsPerInch() : 1.0;
}

void layOutAtPageResolution(QTextDocument& document, double dotsPerInch)
{
    if (pageDotsPerInch(document) == dotsPerInch)
        return;
    const double scale = dotsPerInch / documentUnitsPerInch() / marginScale(document);
    QTextCursor c(&document);
    c.beginEditBlock();
    if (pageDotsPerInch(document) == 0)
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
    document.documentLayout()->setPaintDevice(pageDevice(dotsPerInch));
}

bool laidOutWithinReach(const QTextDocument& document)
{
    // A position past Qt's reach wraps round to the far end of its range: the next item stands
    // tens of millions of pixels above the last. (Items do stand a little above the one before
    // them: Qt puts an empty paragraph beside a table into the table.)
    constexpr double kWrapped = 1 << 24;
    const QAbstractTextDocumentLayout* layout = document.documentLayout();
    double top = 0;
    for (QTextFrame::iterator it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        const QRectF box = it.currentFrame() ? layout->frameBoundingRect(it.currentFrame())
                                             : layout->blockBoundingRect(it.currentBlock());
        if (box.top() < top - kWrapped || box.height() < -kWrapped)
            return false;
        top = std::max(top, box.top());
    }
    return layout->documentSize().height() > top - kWrapped;
}

std::vector<QFont> pageFonts(const QTextDocument& document)
{
    std::vector<QFont> fonts;
    QPaintDevice* device = document.documentLayout()->paintDevice();
    if (!device)
        return fonts;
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
            const QFont font(f.charFormat().font(), device);
            if (seen.contains(font.key()))
                continue;
            seen.insert(font.key());
            QFontMetricsF(font).height();
            fonts.push_back(font);
        }
    return fonts;
}
