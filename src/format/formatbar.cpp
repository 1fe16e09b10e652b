/*
 * Applies the format bar's buttons and boxes to the selection and keeps the bar in step with the
 * text. A button or box handler takes an undo snapshot, or leaves that to the case commands, and
 * writes to the control. The way back is followSelection, called on signals of the control and its
 * document, which reads the formatting afresh. Return typed in a box reaches the box's handler
 * through ReturnKeyFilter.
 */
#include "formatbar.h"

#include "casecommands.h"
#include "editing/undosnapshot.h"
#include "platform/actionregistry.h"
#include "platform/richtextcontrol.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QScopeGuard>

FormatBar::FormatBar(RichTextControl& control, const FormatBarWidgets& bar, UndoSnapshot& undo,
                     CaseCommands& cases_, ActionRegistry& actions)
    : RT(control), m_bar(bar), m_undo(undo), cases(cases_), m_actions(actions)
{
    // Builds a box's Return callback: the handler runs through m_actions under its own name and is
    // given 13, the code for Return that the KeyPress handlers test for.
    const auto onReturn = [this](const QString& handler, void (FormatBar::*keyPress)(int&)) {
        return [this, handler, keyPress] {
            m_actions.run(handler, [&] {
                int key = 13;
                (this->*keyPress)(key);
            });
        };
    };
    // Each filter is a child of its box and is deleted with it. Its callback holds this, so the
    // bar must live as long as the boxes can receive keys.
    m_bar.sizeBox->installEventFilter(new ReturnKeyFilter(
        m_bar.sizeBox, onReturn(QStringLiteral("Combo1_KeyPress"), &FormatBar::Combo1_KeyPress)));
    m_bar.fontBox->installEventFilter(
        new ReturnKeyFilter(m_bar.fontBox, onReturn(QStringLiteral("cmbFonts_KeyPress"),
                                                    &FormatBar::cmbFonts_KeyPress)));

    RichTextControl* rt = &RT;
    auto follow = [this] { followSelection(); };
    QObject::connect(rt, &QTextEdit::cursorPositionChanged, rt, follow);
    QObject::connect(rt, &QTextEdit::selectionChanged, rt, follow);
    QObject::connect(rt, &QTextEdit::currentCharFormatChanged, rt, follow);
    // Paragraph formats change no character format; the document tells of them, even while
    // the control's own signals are blocked.
    auto followDocument = [rt, follow] {
        // This connection belongs to one QTextDocument, so documentReplaced has to make it again
        // for the new one.
        QObject::connect(rt->document(), &QTextDocument::contentsChanged, rt, follow);
    };
    followDocument();
    QObject::connect(rt, &RichTextControl::documentReplaced, rt, followDocument);
}

void FormatBar::Toolbar3_ButtonClick(FormatButton button)
{
    // Qt flips a check button before this runs; the bar shows the text again afterwards,
    // even when the write fails.
    auto show = qScopeGuard([this] { followSelection(); });
    RichTextControl& rt = RT;
    using enum FormatButton;
    // Each writing case takes its own snapshot, because taking one discards the previous undo
    // mark. A click on a slot that does nothing, such as Spare, leaves the earlier undo usable.
    switch (button) {
    case AlignRight:
        m_undo.TakeRtfSnapshot();
        rt.setSelAlignment(1);
        break;
    case AlignLeft:
    case Justify: // "justify" gives left alignment as well
        m_undo.TakeRtfSnapshot();
        rt.setSelAlignment(0);
        break;
    case Center:
        m_undo.TakeRtfSnapshot();
        rt.setSelAlignment(2);
        break;
    case Bullet:
        m_undo.TakeRtfSnapshot();
        rt.setSelBulleted(toggled(rt.SelBulleted()));
        break;
    case Bold:
        m_undo.TakeRtfSnapshot();
        rt.setSelBold(toggled(rt.SelBold()));
        break;
    case Italic:
        m_undo.TakeRtfSnapshot();
        rt.setSelItalic(toggled(rt.SelItalic()));
        break;
    case Underline:
        m_undo.TakeRtfSnapshot();
        rt.setSelUnderline(toggled(rt.SelUnderline()));
        break;
    case StrikeThru:
        m_undo.TakeRtfSnapshot();
        rt.setSelStrikeThru(toggled(rt.SelStrikeThru()));
        break;
    // The case buttons take their own snapshot.
    case AllCaps:
        cases.Uppercase_Click();
        break;
    case SmallLetters:
        cases.LowerCase_Click();
        break;
    case Boxes:
    case Spare:
    case AlignmentEnd:
    case BulletEnd:
    case StyleEnd:
        break;
    }
}

// True becomes false; false and a mixed selection become true.
bool FormatBar::toggled(std::optional<bool> value)
{
    // An empty optional is not equal to true, so partly bold text gives !(false) and becomes all
    // bold; the next click gives !(true) and clears it.
    return !(value == true);
}

void FormatBar::Combo1_Click()
{
    m_undo.TakeRtfSnapshot();
    RT.setSelFontSize(m_bar.sizeBox->currentText());
    RT.SetFocus();
}

void FormatBar::cmbFonts_Click()
{
    m_undo.TakeRtfSnapshot();
    // A typed name is the listed family it names, spelled as the list does: "dejavu serif "
    // went into the file as typed, blanks and all.
    QString name = m_bar.fontBox->currentText().trimmed();
    // MatchFixedString compares whole entries and ignores case. With no match findText gives -1,
    // and the trimmed text is applied as typed.
    if (const int listed = m_bar.fontBox->findText(name, Qt::MatchFixedString); listed >= 0)
        name = m_bar.fontBox->itemText(listed);
    RT.setSelFontName(name);
    showText(m_bar.fontBox, name);
    RT.SetFocus();
}

void FormatBar::Combo1_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    Combo1_Click();
}

void FormatBar::cmbFonts_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    // Cleared ahead of the empty check, so Return in a blank box counts as used too.
    KeyAscii = 0;
    // An empty box names no font.
    if (m_bar.fontBox->currentText().trimmed().isEmpty())
        return;
    cmbFonts_Click();
}

FormatButton FormatBar::alignmentButton(int alignment)
{
    // Reads back the numbers that Toolbar3_ButtonClick writes: 0 left, 1 right, 2 centre. The bar
    // itself never writes 3, so after a click on Justify the alignment is 0 and AlignLeft is shown
    // pressed.
    switch (alignment) {
    case 1:
        return FormatButton::AlignRight;
    case 2:
        return FormatButton::Center;
    case 3:
        return FormatButton::Justify;
    default:
        return FormatButton::AlignLeft;
    }
}

void FormatBar::followSelection()
{
    // Updating the boxes can raise further signals of the document control.
    if (m_following)
        return;
    // The guard clears the flag on every exit, exceptions included; left set, it would stop the
    // bar from following for good.
    m_following = true;
    auto done = qScopeGuard([this] { m_following = false; });

    const RichTextControl& rt = RT;
    const std::optional<double> size = rt.SelFontSize();
    // A size of 12.0 shows as "12" and 10.5 as "10.5"; a mixed selection blanks the box.
    showText(m_bar.sizeBox, size ? QString::number(*size) : QString());
    showText(m_bar.fontBox, rt.SelFontName().value_or(QString()));

    using enum FormatButton;
    const std::optional<int> alignment = rt.SelAlignment();
    // Null when the selection mixes alignments, and the loop then releases all four buttons.
    QAction* pressed = alignment ? m_bar.button(alignmentButton(*alignment)) : nullptr;
    for (FormatButton b : {AlignRight, AlignLeft, Center, Justify})
        if (QAction* a = m_bar.button(b); a != pressed)
            a->setChecked(false);
    if (pressed)
        pressed->setChecked(true);

    showPressed(Bullet, rt.SelBulleted());
    showPressed(Bold, rt.SelBold());
    showPressed(Italic, rt.SelItalic());
    showPressed(Underline, rt.SelUnderline());
    showPressed(StrikeThru, rt.SelStrikeThru());
}

// Only a real change touches a box, since this runs at every key press.
void FormatBar::showText(QComboBox* box, const QString& text)
{
    if (box->currentText() != text)
        box->setEditText(text);
}

void FormatBar::showPressed(FormatButton button, std::optional<bool> value)
{
    m_bar.button(button)->setChecked(value == true);
}

ReturnKeyFilter::ReturnKeyFilter(QObject* parent, std::function<void()> onReturn)
    : QObject(parent), m_onReturn(std::move(onReturn))
{
}

bool ReturnKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // The cast holds only for key events, hence the type test first. Key_Enter is the keypad's
        // key.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_onReturn();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
