// The character and paragraph formats of the selection.

#include "platformerror.h"
#include "richtextcontrol.h"
#include "rtf/baselineoffset.h"
#include "rtf/textformats.h"

#include <QScopeGuard>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <cmath>

namespace {

// The family list wins over the single-family property. Empty when neither is set, which
// SelFontName turns into the document's default family.
QString familyOf(const QTextCharFormat& f)
{
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty())
        return families.constFirst();
    return f.stringProperty(QTextFormat::FontFamily);
}

} // namespace

// Compares what get returns, not whole formats, so runs that differ only in other properties still
// count as uniform. Stops at the first differing value. Without a selection, the caret's format
// answers.
template <typename T, typename Get> std::optional<T> RichTextControl::uniformChar(Get get) const
{
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return get(c.charFormat());
    const int start = c.selectionStart();
    const int end = c.selectionEnd();
    std::optional<T> value;
    for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end;
         b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Only fragments overlapping the selection count. For a selection 3 to 8, a fragment
            // at 0 of length 3 ends at 3 and is skipped, as is one starting at 8.
            if (f.position() + f.length() <= start || f.position() >= end)
                continue;
            const T v = get(f.charFormat());
            if (!value)
                value = v;
            else if (!(*value == v))
                return std::nullopt;
        }
    }
    if (!value) // only paragraph breaks selected
        return get(c.charFormat());
    return value;
}

// The paragraph-level counterpart of uniformChar. Without a selection, start and end are both the
// caret, so its paragraph alone is read.
template <typename T, typename Get> std::optional<T> RichTextControl::uniformBlock(Get get) const
{
    const QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int end = c.selectionEnd();
    std::optional<T> value;
    for (QTextBlock b = document()->findBlock(start); b.isValid(); b = b.next()) {
        const T v = get(b);
        if (!value)
            value = v;
        else if (!(*value == v))
            return std::nullopt;
        // A block's length includes its paragraph break. A block at 0 of length 6 is the last one
        // for end 5, but end 6 is the start of the next paragraph, which is then read too.
        // setSelBulleted stops by the same test.
        if (b.position() + b.length() > end)
            break;
    }
    return value;
}

// Qt reports a format change through contentsChange with non-zero counts, as it does an edit, so
// the flag keeps wireDocument's handler from emitting Change. Only properties set in the format
// are merged; the rest of each run's format stays.
void RichTextControl::mergeFormat(const QTextCharFormat& format)
{
    m_formatting = true;
    auto restore = qScopeGuard([this] { m_formatting = false; });
    mergeCurrentCharFormat(format);
}

std::optional<OleColor> RichTextControl::SelColor() const
{
    // Text with no brush of its own reads as 0, and so matches a run explicitly set to colour 0.
    return uniformChar<OleColor>([](const QTextCharFormat& f) {
        return f.hasProperty(QTextFormat::ForegroundBrush) ? fromQColor(f.foreground().color())
                                                           : OleColor(0);
    });
}

void RichTextControl::setSelColor(OleColor color)
{
    QTextCharFormat f;
    f.setForeground(toQColor(color));
    mergeFormat(f);
}

std::optional<QString> RichTextControl::SelFontName() const
{
    const QString fallback = Font().family();
    return uniformChar<QString>([&](const QTextCharFormat& f) {
        const QString family = familyOf(f);
        return family.isEmpty() ? fallback : family;
    });
}

void RichTextControl::setSelFontName(const QString& name)
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{name});
    mergeFormat(f);
}

std::optional<double> RichTextControl::SelFontSize() const
{
    const double fallback = Font().pointSizeF();
    return uniformChar<double>([&](const QTextCharFormat& f) {
        const double size = f.fontPointSize();
        // An unset size reads as 0. Such text counts as the default size and is uniform with runs
        // given that size explicitly.
        return size > 0 ? size : fallback;
    });
}

// Rounds before testing, so the limits apply to the stored size: 0.2 becomes 0 and is refused,
// 0.25 becomes 0.5 and passes, 1638.2 becomes 1638 and passes. NaN fails both comparisons.
bool RichTextControl::IsFontSize(double points)
{
    points = std::round(points * 2) / 2;
    return points > 0 && points <= 1638;
}

void RichTextControl::setSelFontSize(double points)
{
    // A file holds sizes in half points: 13.3 would come back from a save as 13.5.
    points = std::round(points * 2) / 2;
    if (!IsFontSize(points))
        throw PlatformError(errors::InvalidPropertyValue, QStringLiteral("Invalid property value"));
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeFormat(f);
    // Has to follow the merge, since the offsets are recomputed from the new sizes.
    refreshBaselineOffsets();
}

void RichTextControl::setSelFontSize(const QString& points)
{
    bool ok = false;
    // Takes a comma as the decimal sign: "12,5" gives 12.5. Text that is no number raises
    // TypeMismatch, while a number out of range raises InvalidPropertyValue in the overload called
    // below.
    const double value =
        QString(points).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    if (!ok)
        throw PlatformError(errors::TypeMismatch, QStringLiteral("Type mismatch"));
    setSelFontSize(value);
}

std::optional<bool> RichTextControl::SelBold() const
{
    // DemiBold and heavier all count as bold, so a selection mixing them is still uniform.
    return uniformChar<bool>(
        [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::DemiBold; });
}

void RichTextControl::setSelBold(bool on)
{
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeFormat(f);
}

std::optional<bool> RichTextControl::SelItalic() const
{
    return uniformChar<bool>([](const QTextCharFormat& f) { return f.fontItalic(); });
}

void RichTextControl::setSelItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeFormat(f);
}

std::optional<bool> RichTextControl::SelUnderline() const
{
    return uniformChar<bool>([](const QTextCharFormat& f) { return f.fontUnderline(); });
}

void RichTextControl::setSelUnderline(bool on)
{
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeFormat(f);
}

std::optional<bool> RichTextControl::SelStrikeThru() const
{
    return uniformChar<bool>([](const QTextCharFormat& f) { return f.fontStrikeOut(); });
}

void RichTextControl::setSelStrikeThru(bool on)
{
    QTextCharFormat f;
    f.setFontStrikeOut(on);
    mergeFormat(f);
}

std::optional<int> RichTextControl::SelBaselineOffset() const
{
    return uniformChar<int>([](const QTextCharFormat& f) { return rtf::baselineOffsetTwips(f); });
}

// Sets the flag itself, as neither branch goes through mergeFormat.
void RichTextControl::setSelBaselineOffset(int twips)
{
    m_formatting = true;
    auto restore = qScopeGuard([this] { m_formatting = false; });
    QTextCursor c = textCursor();
    if (!c.hasSelection()) {
        QTextCharFormat f = c.charFormat();
        // Qt's offset is relative to the font height, so the copied format needs a size before the
        // offset is worked out.
        if (!(f.fontPointSize() > 0))
            f.setFontPointSize(Font().pointSizeF());
        rtf::setBaselineOffsetTwips(f, twips);
        // Carries over the two offset properties alone, so the size filled in above does not
        // become an explicit size of the typed text.
        QTextCharFormat merge;
        merge.setProperty(rtf::BaselineOffsetTwips, f.property(rtf::BaselineOffsetTwips));
        merge.setBaselineOffset(f.baselineOffset());
        mergeCurrentCharFormat(merge);
        return;
    }
    // Runs may differ in size, so the selection gets just the twips here, and the refresh then
    // derives Qt's share.
    QTextCharFormat f;
    f.setProperty(rtf::BaselineOffsetTwips, twips);
    c.mergeCharFormat(f);
    refreshBaselineOffsets();
}

std::optional<bool> RichTextControl::SelBulleted() const
{
    // Membership of any list counts, whatever its style.
    return uniformBlock<bool>([](const QTextBlock& b) { return b.textList() != nullptr; });
}

void RichTextControl::setSelBulleted(bool on)
{
    m_formatting = true;
    auto restore = qScopeGuard([this] { m_formatting = false; });
    QTextCursor c = textCursor();
    // One edit block makes the change a single undo step, however many paragraphs it covers.
    c.beginEditBlock();
    if (on) {
        QTextListFormat list;
        list.setStyle(QTextListFormat::ListDisc);
        list.setIndent(1);
        c.createList(list);
    } else {
        const int start = c.selectionStart();
        const int end = c.selectionEnd();
        for (QTextBlock b = document()->findBlock(start); b.isValid(); b = b.next()) {
            if (QTextList* l = b.textList()) {
                // Remove first, then read the format: Qt adds the list's indent to the paragraph
                // as it leaves, which setIndent(0) takes back. A format read earlier would still
                // name the list and put the paragraph back in it. Paragraphs outside a list keep
                // their indent.
                l->remove(b);
                QTextCursor bc(b);
                QTextBlockFormat bf = b.blockFormat();
                bf.setIndent(0);
                bc.setBlockFormat(bf);
            }
            if (b.position() + b.length() > end)
                break;
        }
    }
    c.endEditBlock();
}

std::optional<int> RichTextControl::SelAlignment() const
{
    return uniformBlock<int>([](const QTextBlock& b) {
        // The mask drops vertical flags. Whatever is not right, centred or justified reports 0.
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignRight)
            return 1;
        if (a & Qt::AlignHCenter)
            return 2;
        if (a & Qt::AlignJustify)
            return 3;
        return 0;
    });
}

void RichTextControl::setSelAlignment(int alignment)
{
    // Also keeps the index inside kAlign. The getter's 3 is not accepted back.
    if (alignment < 0 || alignment > 2)
        throw PlatformError(errors::InvalidPropertyValue, QStringLiteral("Invalid property value"));
    m_formatting = true;
    auto restore = qScopeGuard([this] { m_formatting = false; });
    // Indexed by the alignment number, so the order must match SelAlignment. AlignAbsolute keeps
    // left and right from swapping in right-to-left paragraphs.
    static constexpr Qt::Alignment kAlign[] = {
        Qt::AlignLeft | Qt::AlignAbsolute, Qt::AlignRight | Qt::AlignAbsolute, Qt::AlignHCenter};
    QTextBlockFormat f;
    f.setAlignment(kAlign[alignment]);
    textCursor().mergeBlockFormat(f);
}

// Qt's offset is a share of the font height, ours is absolute: every size change of an offset
// run recomputes it.
void RichTextControl::refreshBaselineOffsets()
{
    // Without a selection both ends are the caret, so the range passed on is empty.
    const QTextCursor sel = textCursor();
    rtf::refreshBaselineOffsets(*document(), sel.selectionStart(), sel.selectionEnd(),
                                Font().pointSizeF());
}
