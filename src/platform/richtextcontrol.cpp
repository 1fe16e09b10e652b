#include "richtextcontrol.h"

#include "hangingroom.h"
#include "pageprinter.h"
#include "platform/twips.h"
#include "platformerror.h"
#include "rtf/keptrtf.h"
#include "rtf/openlimits.h"
#include "rtf/picture.h"
#include "rtf/plaintext.h"
#include "rtf/rtfreader.h"
#include "rtf/rtfwriter.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPrinter>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace {

QString familyOf(const QTextCharFormat& f)
{
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty())
        return families.constFirst();
    return f.stringProperty(QTextFormat::FontFamily);
}

// The characters of one paragraph or selection, as the commands see them.
QString plainFromSelection(QString s)
{
    for (QChar& c : s) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = QLatin1Char('\n');
        else if (c == QChar::Nbsp)
            c = QLatin1Char(' ');
    }
    return s;
}

[[noreturn]] void fileError(const QString& path, const QString& reason, int number)
{
    throw PlatformError(number, QStringLiteral("%1: %2").arg(path, reason));
}

} // namespace

RichTextControl::RichTextControl(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(true);
    // Name the font actually used, not a generic alias, so the font box can show it.
    QFont base = document()->defaultFont();
    base.setFamilies({QFontInfo(base).family()});
    document()->setDefaultFont(base);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setTabChangesFocus(false);
    wireDocument();
}

void RichTextControl::wireDocument()
{
    // Change follows the characters only; format commands suppress it while they write.
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (!m_formatting && (removed != 0 || added != 0))
            emit Change();
    });
}

// A document no view lays out, with the settings of the one shown, to be filled and then
// handed over whole: a document replaced in the view is laid out lazily, a screen at a time,
// while one filled in place is laid out entirely at the end of the fill.
std::unique_ptr<QTextDocument> RichTextControl::newDocument() const
{
    const QTextDocument* shown = document();
    auto fresh = std::make_unique<QTextDocument>();
    fresh->setDefaultFont(shown->defaultFont());
    fresh->setDefaultTextOption(shown->defaultTextOption());
    fresh->setDocumentMargin(shown->documentMargin());
    fresh->setIndentWidth(shown->indentWidth());
    fresh->setUseDesignMetrics(shown->useDesignMetrics());
    fresh->setDefaultCursorMoveStyle(shown->defaultCursorMoveStyle());
    fresh->setDefaultStyleSheet(shown->defaultStyleSheet());
    fresh->setMaximumBlockCount(shown->maximumBlockCount());
    fresh->setUndoRedoEnabled(shown->isUndoRedoEnabled());
    return fresh;
}

void RichTextControl::adoptDocument(std::unique_ptr<QTextDocument> fresh)
{
    emit aboutToReplaceDocument();
    // The view's own first document belongs to its inner control, which deletes it on
    // replacing it; the ones this control made are deleted here.
    std::unique_ptr<QTextDocument> old(document()->parent() == this ? document() : nullptr);
    fresh->clearUndoRedoStacks();
    fresh->setModified(false);
    fresh->setParent(this);
    fresh->documentLayout()->setPaintDevice(viewport());
    setDocument(fresh.release());
    // As for the view's first document: no layout while hidden, where the width is not yet
    // the one shown (the show lays it out at its own).
    if (!isVisible())
        document()->setPageSize(QSizeF(0, 0));
    // The view hands the old caret's typing format on; the new caret takes the text's.
    setTextCursor(QTextCursor(document()));
    wireDocument();
    emit documentReplaced();
}

// --- content -------------------------------------------------------------------------------

QString RichTextControl::Text() const
{
    return document()->toPlainText();
}

void RichTextControl::setText(const QString& text)
{
    replaceWithText(text);
    emit Change();
}

void RichTextControl::replaceWithText(const QString& text)
{
    std::unique_ptr<QTextDocument> fresh = newDocument();
    {
        // Undo history off and one edit block: the fastest way Qt builds a document.
        const bool undo = fresh->isUndoRedoEnabled();
        fresh->setUndoRedoEnabled(false);
        QTextCursor c(fresh.get());
        c.beginEditBlock();
        c.insertText(text, QTextCharFormat());
        c.endEditBlock();
        fresh->setUndoRedoEnabled(undo);
    }
    giveHangingLinesRoom(*fresh);
    adoptDocument(std::move(fresh));
}

QByteArray RichTextControl::TextRTF() const
{
    return rtf::writeRtf(*document());
}

void RichTextControl::setTextRTF(const QByteArray& data)
{
    std::unique_ptr<QTextDocument> fresh = newDocument();
    rtf::readRtf(*fresh, data);
    giveHangingLinesRoom(*fresh);
    adoptDocument(std::move(fresh));
    emit Change();
}

QString RichTextControl::SelText() const
{
    return plainFromSelection(textCursor().selectedText());
}

void RichTextControl::setSelText(const QString& text)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    QTextCursor at(document());
    at.setPosition(start);
    if (start < c.selectionEnd())
        at.movePosition(QTextCursor::NextCharacter); // the format at the selection's start
    const QTextCharFormat format = c.hasSelection() ? at.charFormat() : c.charFormat();
    c.beginEditBlock();
    c.removeSelectedText();
    c.insertText(text, format);
    c.endEditBlock();
    setTextCursor(c);
}

int RichTextControl::SelStart() const
{
    return textCursor().selectionStart();
}

void RichTextControl::setSelStart(int position)
{
    QTextCursor c = textCursor();
    const int end = document()->characterCount() - 1;
    c.setPosition(std::clamp(position, 0, end));
    setTextCursor(c);
}

int RichTextControl::SelLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void RichTextControl::setSelLength(int length)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int end = document()->characterCount() - 1;
    c.setPosition(start);
    c.setPosition(std::clamp(start + std::max(0, length), 0, end), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

// --- character formats ---------------------------------------------------------------------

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
        if (b.position() + b.length() > end)
            break;
    }
    return value;
}

void RichTextControl::mergeFormat(const QTextCharFormat& format)
{
    m_formatting = true;
    auto restore = qScopeGuard([this] { m_formatting = false; });
    mergeCurrentCharFormat(format);
}

std::optional<OleColor> RichTextControl::SelColor() const
{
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
        return size > 0 ? size : fallback;
    });
}

void RichTextControl::setSelFontSize(double points)
{
    if (!(points > 0 && points <= 1638))
        throw PlatformError(errors::InvalidPropertyValue, QStringLiteral("Invalid property value"));
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeFormat(f);
    refreshBaselineOffsets();
}

void RichTextControl::setSelFontSize(const QString& points)
{
    bool ok = false;
    const double value =
        QString(points).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    if (!ok)
        throw PlatformError(errors::TypeMismatch, QStringLiteral("Type mismatch"));
    setSelFontSize(value);
}

std::optional<bool> RichTextControl::SelBold() const
{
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

void RichTextControl::setSelBaselineOffset(int twips)
{
    m_formatting = true;
    auto restore = qScopeGuard([this] { m_formatting = false; });
    QTextCursor c = textCursor();
    if (!c.hasSelection()) {
        QTextCharFormat f = c.charFormat();
        if (!(f.fontPointSize() > 0))
            f.setFontPointSize(Font().pointSizeF());
        rtf::setBaselineOffsetTwips(f, twips);
        QTextCharFormat merge;
        merge.setProperty(rtf::BaselineOffsetTwips, f.property(rtf::BaselineOffsetTwips));
        merge.setBaselineOffset(f.baselineOffset());
        mergeCurrentCharFormat(merge);
        return;
    }
    QTextCharFormat f;
    f.setProperty(rtf::BaselineOffsetTwips, twips);
    c.mergeCharFormat(f);
    refreshBaselineOffsets();
}

// Qt's offset is a share of the font height; ours is absolute, so every size change of an
// offset run recomputes it.
void RichTextControl::refreshBaselineOffsets()
{
    const QTextCursor sel = textCursor();
    const int start = sel.selectionStart();
    const int end = sel.selectionEnd();
    const double defaultSize = Font().pointSizeF();
    QTextCursor c(document());
    // Most selections hold no offset: then the document is not touched at all.
    bool editing = false;
    for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() <= end;
         b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (frag.position() + frag.length() <= start || frag.position() >= end)
                continue;
            QTextCharFormat f = frag.charFormat();
            const int twips = rtf::baselineOffsetTwips(f);
            if (twips == 0 && f.baselineOffset() == 0)
                continue;
            if (!(f.fontPointSize() > 0))
                f.setFontPointSize(defaultSize);
            rtf::setBaselineOffsetTwips(f, twips);
            QTextCharFormat merge;
            merge.setBaselineOffset(f.baselineOffset());
            if (!editing) {
                c.beginEditBlock();
                editing = true;
            }
            c.setPosition(std::max(start, frag.position()));
            c.setPosition(std::min(end, frag.position() + frag.length()), QTextCursor::KeepAnchor);
            c.mergeCharFormat(merge);
        }
    }
    if (editing)
        c.endEditBlock();
}

// --- paragraph formats ---------------------------------------------------------------------

std::optional<bool> RichTextControl::SelBulleted() const
{
    return uniformBlock<bool>([](const QTextBlock& b) { return b.textList() != nullptr; });
}

void RichTextControl::setSelBulleted(bool on)
{
    m_formatting = true;
    auto restore = qScopeGuard([this] { m_formatting = false; });
    QTextCursor c = textCursor();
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
    if (alignment < 0 || alignment > 2)
        throw PlatformError(errors::InvalidPropertyValue, QStringLiteral("Invalid property value"));
    m_formatting = true;
    auto restore = qScopeGuard([this] { m_formatting = false; });
    static constexpr Qt::Alignment kAlign[] = {
        Qt::AlignLeft | Qt::AlignAbsolute, Qt::AlignRight | Qt::AlignAbsolute, Qt::AlignHCenter};
    QTextBlockFormat f;
    f.setAlignment(kAlign[alignment]);
    textCursor().mergeBlockFormat(f);
}

// --- control -------------------------------------------------------------------------------

void RichTextControl::setRightMargin(double twips)
{
    m_rightMargin = twips;
    applyRightMargin();
}

void RichTextControl::applyRightMargin()
{
    if (m_rightMargin <= 0) {
        setLineWrapMode(QTextEdit::WidgetWidth);
    } else {
        setLineWrapMode(QTextEdit::FixedPixelWidth);
        setLineWrapColumnOrWidth(std::max(1, twipsToPixelsX(m_rightMargin)));
    }
}

OleColor RichTextControl::BackColor() const
{
    return fromQColor(palette().color(QPalette::Base));
}

void RichTextControl::setBackColor(OleColor color)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, toQColor(color));
    setPalette(p);
}

QFont RichTextControl::Font() const
{
    return document()->defaultFont();
}

int RichTextControl::Find(const QString& text, int start, int end, int options)
{
    if (text.isEmpty())
        return -1;
    QTextDocument::FindFlags flags;
    if (options & 2)
        flags |= QTextDocument::FindWholeWords;
    if (options & 4)
        flags |= QTextDocument::FindCaseSensitively;
    const int last = document()->characterCount() - 1;
    QTextCursor from(document());
    from.setPosition(std::clamp(start, 0, last));
    const QTextCursor found = document()->find(text, from, flags);
    if (found.isNull() || (end >= 0 && found.selectionEnd() > end))
        return -1;
    setTextCursor(found);
    return found.selectionStart();
}

void RichTextControl::LoadFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        fileError(path,
                  info.isSymLink()
                      ? QStringLiteral("The link leads to no file (it dangles or loops)")
                      : QStringLiteral("File not found"),
                  errors::FileNotFound);
    if (info.isDir())
        fileError(path, QStringLiteral("Is a folder, not a file"), errors::PathNotFound);
    // Opening a FIFO would wait for a writer, and a device may never end.
    if (!info.isFile())
        fileError(path, QStringLiteral("Not a regular file"), errors::DeviceIoError);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fileError(path, file.errorString(), errors::PermissionDenied);
    if (file.isSequential())
        fileError(path, QStringLiteral("Not a regular file"), errors::DeviceIoError);
    if (const QString refusal = rtf::fileSizeRefusal(file.size()); !refusal.isEmpty())
        fileError(path, refusal, errors::DeviceIoError);
    // Text too large is refused before it is read: that alone takes seconds.
    if (!rtf::looksLikeRtf(file.peek(4096)))
        if (const QString refusal = rtf::textSizeRefusal(file.size()); !refusal.isEmpty())
            fileError(path, refusal, errors::DeviceIoError);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fileError(path, file.errorString(), errors::DeviceIoError);
    if (rtf::looksLikeRtf(bytes)) {
        // Until the document is read apart from the one shown, a document over the limit would
        // replace it: the file's size stands in for it.
        if (bytes.size() > rtf::limits::MaxDocumentCharacters)
            fileError(path,
                      QStringLiteral("The file is larger than 64 MB, the most this program opens "
                                     "as RTF"),
                      errors::DeviceIoError);
        setTextRTF(bytes);
        m_loadedFormat = FileFormat::Rtf;
    } else {
        if (const QString refusal = rtf::textSizeRefusal(bytes.size()); !refusal.isEmpty())
            fileError(path, refusal, errors::DeviceIoError);
        QString text = rtf::decodePlainText(bytes);
        if (const QString refusal = rtf::documentSizeRefusal(text.size()); !refusal.isEmpty())
            fileError(path, refusal, errors::DeviceIoError);
        setText(text);
        m_loadedFormat = FileFormat::Text;
    }
}

void RichTextControl::SaveFile(const QString& path, FileFormat format)
{
    const QByteArray bytes = format == FileFormat::Text ? rtf::encodePlainText(Text()) : TextRTF();
    // Written beside the target and renamed over it once complete, so a failure never
    // leaves a half-written file where the old one was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fileError(path, file.errorString(), errors::PathNotFound);
    qint64 written = 0;
    if (saveWriter) {
        written = saveWriter(file, bytes);
    } else {
        // A full disk first takes part of the bytes without a reason; the next write gives it.
        while (written < bytes.size()) {
            const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
            if (n <= 0)
                break;
            written += n;
        }
    }
    // Flushed here because a commit that fails on buffered bytes loses the reason and says
    // "Unknown error".
    if (written != bytes.size() || !file.flush())
        fileError(path, file.errorString(), errors::DeviceIoError);
    if (!file.commit())
        fileError(path, file.errorString(), errors::DeviceIoError);
}

void RichTextControl::SelPrint(QPrinter* printer)
{
    if (!printer)
        throw PlatformError(errors::InvalidPropertyValue, QStringLiteral("No printer"));
    // The printer lays out a copy, so the document on screen keeps its layout. The copy keeps
    // the pictures, which a fragment of the selection would lose.
    std::unique_ptr<QTextDocument> copy(document()->clone());
    copy->setUndoRedoEnabled(false);
    if (const QTextCursor sel = textCursor(); sel.hasSelection()) {
        QTextCursor c(copy.get());
        c.setPosition(sel.selectionEnd());
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        c.setPosition(0);
        c.setPosition(sel.selectionStart(), QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    printPages(*copy, *printer, {toQColor(BackColor()), palette().color(QPalette::Text)});
}

void RichTextControl::EmbeddedObjectsAdd(const QString& sourcePath)
{
    // Opening a FIFO would wait for a writer, and a device may never end.
    if (QFileInfo::exists(sourcePath) && !QFileInfo(sourcePath).isFile())
        fileError(sourcePath, QStringLiteral("Not a regular file"), errors::DeviceIoError);
    QFile file(sourcePath);
    if (!file.open(QIODevice::ReadOnly))
        fileError(sourcePath, file.errorString(), errors::FileNotFound);
    if (file.size() > kMaxPictureFileBytes)
        fileError(sourcePath, QStringLiteral("The picture is too large"), errors::DeviceIoError);
    const QByteArray bytes = file.readAll();
    const auto kind = rtf::sniffPicture(bytes);
    if (!kind)
        fileError(sourcePath, QStringLiteral("Not a picture this program can read"),
                  errors::InvalidPropertyValue);
    QTextCursor c = textCursor();
    const QTextCharFormat typing = c.charFormat();
    if (!rtf::insertPicture(c, bytes, *kind))
        fileError(sourcePath, QStringLiteral("The picture cannot be decoded"),
                  errors::InvalidPropertyValue);
    setTextCursor(c);
    // Text typed after the picture goes on in the format before it, not the picture's.
    setCurrentCharFormat(typing);
}

void RichTextControl::SetFocus()
{
    setFocus(Qt::OtherFocusReason);
}

double RichTextControl::Top() const
{
    const QWidget* top = window();
    return pixelsToTwipsY(top ? mapTo(top, QPoint(0, 0)).y() : y());
}

double RichTextControl::Height() const
{
    return pixelsToTwipsY(height());
}

double RichTextControl::Width() const
{
    return pixelsToTwipsX(width());
}

int RichTextControl::twipsToPixelsX(double twips) const
{
    return twipsToPixels(twips, logicalDpiX());
}

double RichTextControl::pixelsToTwipsX(int pixels) const
{
    return pixelsToTwips(pixels, logicalDpiX());
}

double RichTextControl::pixelsToTwipsY(int pixels) const
{
    return pixelsToTwips(pixels, logicalDpiY());
}

// --- events --------------------------------------------------------------------------------

int RichTextControl::keyCodeOf(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
        return 91;
    case Qt::Key_Super_R:
        return 92;
    case Qt::Key_Menu:
        return 93;
    case Qt::Key_NumLock:
        return 144;
    case Qt::Key_ScrollLock:
        return 145;
    // Punctuation takes the codes of its keys on a US keyboard: as plain characters "." and
    // "]" would read as Delete and the context-menu key.
    case Qt::Key_ParenRight:
        return 48;
    case Qt::Key_Exclam:
        return 49;
    case Qt::Key_At:
        return 50;
    case Qt::Key_NumberSign:
        return 51;
    case Qt::Key_Dollar:
        return 52;
    case Qt::Key_Percent:
        return 53;
    case Qt::Key_AsciiCircum:
        return 54;
    case Qt::Key_Ampersand:
        return 55;
    case Qt::Key_Asterisk:
        return 56;
    case Qt::Key_ParenLeft:
        return 57;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return 222;
    // Anything else must not pass for one of the codes above (93 opens the Edit menu).
    default:
        return 0x10000 | (key & 0xffff);
    }
}

int RichTextControl::buttonNumberOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

int RichTextControl::shiftStateOf(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

// Alt with a key is a menu's access key or nothing; AltGr, which types, does not come with
// Alt alone.
bool RichTextControl::altTypesNothing(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers m = key.modifiers();
    return (m & Qt::AltModifier) && !(m & Qt::ControlModifier) && !key.text().isEmpty();
}

void RichTextControl::showEvent(QShowEvent* e)
{
    QTextEdit::showEvent(e);
    if (document()->pageSize().isNull())
        setLineWrapColumnOrWidth(lineWrapColumnOrWidth()); // lays it out at the shown width
}

bool RichTextControl::event(QEvent* e)
{
    // The editor's own undo, redo and clipboard keys give way to the window's commands.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k == QKeySequence::Undo || k == QKeySequence::Redo || k == QKeySequence::Cut ||
            k == QKeySequence::Copy || k == QKeySequence::Paste || k == QKeySequence::SelectAll ||
            k == QKeySequence::Delete) {
            return QWidget::event(e);
        }
    }
    return QTextEdit::event(e);
}

void RichTextControl::keyPressEvent(QKeyEvent* e)
{
    int keyCode = keyCodeOf(e->key());
    emit KeyDown(keyCode, shiftStateOf(e->modifiers()));
    if (keyCode == 0) {
        e->accept();
        return;
    }
    // Qt's own multi-level undo would bypass the program's one level, and its own clipboard
    // keys carry rich text: what reaches here of those is a key whose command is disabled.
    if (e == QKeySequence::Undo || e == QKeySequence::Redo || e == QKeySequence::Cut ||
        e == QKeySequence::Copy || e == QKeySequence::Paste) {
        e->accept();
        return;
    }
    if (altTypesNothing(*e)) {
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Insert && e->modifiers() == Qt::NoModifier) {
        setOverwriteMode(!overwriteMode());
        emit insertModeChanged();
        e->accept();
        return;
    }
    const bool newParagraph = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Typed text does not take on what belongs to the character before alone: a footnote's mark.
    const QTextCharFormat typing = rtf::typingFormat(textCursor().charFormat());
    if (!e->text().isEmpty() && !textCursor().hasSelection() && typing != textCursor().charFormat())
        setCurrentCharFormat(typing);
    QTextEdit::keyPressEvent(e);
    // A paragraph break out of an empty paragraph would drop the format typed text takes.
    if (newParagraph && textCursor().block().length() == 1)
        setCurrentCharFormat(typing);
}

void RichTextControl::mousePressEvent(QMouseEvent* e)
{
    const QTextCursor sel = textCursor();
    const int at = cursorForPosition(e->position().toPoint()).position();
    m_pressOnSelection = e->button() == Qt::LeftButton && sel.hasSelection() &&
                         at >= sel.selectionStart() && at < sel.selectionEnd();
    const int button = buttonNumberOf(e->button());
    const QPointF p = e->position();
    emit MouseDown(button, shiftStateOf(e->modifiers()), pixelsToTwipsX(int(p.x())),
                   pixelsToTwipsY(int(p.y())));
    QTextEdit::mousePressEvent(e);
}

void RichTextControl::mouseReleaseEvent(QMouseEvent* e)
{
    QTextEdit::mouseReleaseEvent(e);
    m_pressOnSelection = false;
    if (e->button() == Qt::LeftButton)
        emit Click();
}
