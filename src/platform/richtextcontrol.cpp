#include "richtextcontrol.h"

#include "documentfiles.h"
#include "documentread.h"
#include "eventwait.h"
#include "hangingroom.h"
#include "lazyview.h"
#include "longparagraphview.h"
#include "modalseam.h"
#include "pageprinter.h"
#include "platform/twips.h"
#include "platformerror.h"
#include "rtf/documenttext.h"
#include "rtf/keptrtf.h"
#include "rtf/picture.h"
#include "rtf/plaintext.h"
#include "rtf/rtfreader.h"
#include "rtf/rtfwriter.h"
#include "rtf/textformats.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextDocument>

namespace {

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

bool isMoveKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

bool betweenTablePieces(const QTextBlock& block)
{
    return block.length() == 1 && block.blockFormat().hasProperty(rtf::TablePiecesJoint);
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
    installLazyLayout(*document(), *this);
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
    auto fresh = std::make_unique<QTextDocument>();
    DocumentSettings::of(*document()).applyTo(*fresh);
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
    installLazyLayout(*fresh, *this);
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
    if (m_reading)
        fileError(path, QStringLiteral("Another file is being opened"), errors::DeviceIoError);
    m_reading = true;
    auto reading = qScopeGuard([this] { m_reading = false; });
    DocumentRead read(path, DocumentSettings::of(*document()));
    CloseRequests closing(window());
    const auto over = [&] { return read.finished() || closing.requested; };
    bool cancelled = false;
    if (!runEventsUntil(over, progressDelayMs)) {
        if (m_progressSeam)
            cancelled = !m_progressSeam->waitWithProgress(
                {QStringLiteral("Opening %1").arg(QFileInfo(path).fileName()), over,
                 [&] { return read.fraction(); }});
        else
            runEventsUntil(over, -1);
    }
    if (cancelled || closing.requested)
        throw PlatformError(errors::CancelSelected, QStringLiteral("Cancel was selected."));
    FileFormat format = FileFormat::Rtf;
    std::unique_ptr<QTextDocument> fresh = read.take(format);
    adoptDocument(std::move(fresh));
    m_loadedFormat = format;
    emit Change();
}

void RichTextControl::SaveFile(const QString& path, FileFormat format)
{
    writeDocumentFile(path,
                      format == FileFormat::Text
                          ? rtf::encodePlainText(rtf::documentText(*document()))
                          : TextRTF(),
                      saveWriter);
}

void RichTextControl::SelPrint(QPrinter* printer)
{
    if (!printer)
        throw PlatformError(errors::InvalidPropertyValue, QStringLiteral("No printer"));
    const QTextCursor sel = textCursor();
    printSelection(*document(), sel.selectionStart(), sel.selectionEnd(), *printer,
                   {toQColor(BackColor()), palette().color(QPalette::Text)});
}

void RichTextControl::EmbeddedObjectsAdd(const QString& sourcePath)
{
    const QByteArray bytes = readDocumentFile(sourcePath, [](qint64 size, const QByteArray&) {
        return size > kMaxPictureFileBytes ? QStringLiteral("The picture is too large") : QString();
    });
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
    // Typed text does not take on what belongs to the character before alone: a footnote's mark.
    const QTextCharFormat typing = rtf::typingFormat(textCursor().charFormat());
    if (!e->text().isEmpty() && !textCursor().hasSelection() && typing != textCursor().charFormat())
        setCurrentCharFormat(typing);
    if (LongParagraphView::moveKey(*this, e) || LongParagraphView::typeKey(*this, e))
        return;
    if (e == QKeySequence::InsertParagraphSeparator) {
        breakParagraph(typing);
        e->accept();
        return;
    }
    const int before = textCursor().position();
    QTextEdit::keyPressEvent(e);
    // A long table is read in pieces that show as one: the caret moves over the empty
    // paragraph between two, which takes no room, as from row to row.
    for (int i = 0; i < 2 && isMoveKey(e->key()) && textCursor().position() != before &&
                    betweenTablePieces(textCursor().block());
         ++i)
        QTextEdit::keyPressEvent(e);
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
