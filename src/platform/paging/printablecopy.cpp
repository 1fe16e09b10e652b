/*
 * Rewrites small capitals as plain capitals in two sizes. A first pass only reads, splitting each
 * small-caps fragment into runs with their new formats; a second applies them in one edit.
 * Formatting during the first pass would change the fragments being iterated, while the stored
 * positions stay valid because no text is added or removed.
 */
#include "printablecopy.h"

#include "platform/rtf/picture.h"

#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The share of the font size that Qt gives the lowercase letters of small capitals.
constexpr double kSmallCapsScale = 0.7;

struct Run
{
    // Document positions, the end exclusive.
    int start;
    int end;
    QTextCharFormat format;
};

} // namespace

void makeSmallCapsPrintable(QTextDocument& document)
{
    // A default font sized in pixels reports a point size of -1, hence the fallback.
    const double defaultSize =
        document.defaultFont().pointSizeF() > 0 ? document.defaultFont().pointSizeF() : 12.0;
    QList<Run> runs;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (format.fontCapitalization() != QFont::SmallCaps)
                continue;
            const double size = format.fontPointSize() > 0 ? format.fontPointSize() : defaultSize;
            QTextCharFormat capitals = format;
            capitals.setFontCapitalization(QFont::MixedCase);
            QTextCharFormat small = format;
            small.setFontCapitalization(QFont::AllUppercase);
            small.setFontPointSize(size * kSmallCapsScale);
            if (const int twips = rtf::baselineOffsetTwips(format); twips != 0)
                rtf::setBaselineOffsetTwips(small, twips);
            const QString text = fragment.text();
            int from = 0;
            while (from < text.size()) {
                // Lowercase is whatever uppercasing changes, so digits, spaces and punctuation
                // keep the full size: "Ab 1" at 10 points becomes "A" at 10, "b" at 7 and " 1" at
                // 10.
                const bool lower = text[from].toUpper() != text[from];
                int to = from + 1;
                while (to < text.size() && (text[to].toUpper() != text[to]) == lower)
                    ++to;
                runs.append({fragment.position() + from, fragment.position() + to,
                             lower ? small : capitals});
                from = to;
            }
        }
    }
    if (runs.isEmpty())
        return;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const Run& run : runs) {
        cursor.setPosition(run.start);
        cursor.setPosition(run.end, QTextCursor::KeepAnchor);
        cursor.setCharFormat(run.format);
    }
    cursor.endEditBlock();
}
