#include "formatbar.h"

#include "app/frmword.h"
#include "casecommands.h"
#include "editing/undosnapshot.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QScopeGuard>

FormatBar::FormatBar(frmword& window, CaseCommands& cases_) : w(window), cases(cases_)
{
    const auto onReturn = [this](const QString& handler, void (FormatBar::*keyPress)(int&)) {
        return [this, handler, keyPress] {
            w.dispatcher.run(handler, [&] {
                int key = 13;
                (this->*keyPress)(key);
            });
        };
    };
    w.Combo1->installEventFilter(new ReturnKeyFilter(
        w.Combo1, onReturn(QStringLiteral("Combo1_KeyPress"), &FormatBar::Combo1_KeyPress)));
    w.cmbFonts->installEventFilter(new ReturnKeyFilter(
        w.cmbFonts, onReturn(QStringLiteral("cmbFonts_KeyPress"), &FormatBar::cmbFonts_KeyPress)));

    RichTextControl* rt = w.RT;
    auto follow = [this] { followSelection(); };
    QObject::connect(rt, &QTextEdit::cursorPositionChanged, rt, follow);
    QObject::connect(rt, &QTextEdit::selectionChanged, rt, follow);
    QObject::connect(rt, &QTextEdit::currentCharFormatChanged, rt, follow);
    // Paragraph formats change no character format; the document tells of them, even while
    // the control's own signals are blocked.
    auto followDocument = [rt, follow] {
        QObject::connect(rt->document(), &QTextDocument::contentsChanged, rt, follow);
    };
    followDocument();
    QObject::connect(rt, &RichTextControl::documentReplaced, rt, followDocument);
}

void FormatBar::Toolbar3_ButtonClick(int index)
{
    // Qt flips a check button before this runs; the bar shows the text again afterwards,
    // even when the write fails.
    auto show = qScopeGuard([this] { followSelection(); });
    RichTextControl& rt = *w.RT;
    // The case buttons take their own snapshot; the rest of the bar changes nothing.
    if ((index >= 3 && index <= 6) || index == 8 || (index >= 10 && index <= 13))
        w.undo().TakeRtfSnapshot();
    switch (index) {
    case 3:
        rt.setSelAlignment(1);
        break;
    case 4:
    case 6: // "justify" gives left alignment as well
        rt.setSelAlignment(0);
        break;
    case 5:
        rt.setSelAlignment(2);
        break;
    case 8:
        rt.setSelBulleted(toggled(rt.SelBulleted()));
        break;
    case 10:
        rt.setSelBold(toggled(rt.SelBold()));
        break;
    case 11:
        rt.setSelItalic(toggled(rt.SelItalic()));
        break;
    case 12:
        rt.setSelUnderline(toggled(rt.SelUnderline()));
        break;
    case 13:
        rt.setSelStrikeThru(toggled(rt.SelStrikeThru()));
        break;
    case 15:
        cases.Uppercase_Click();
        break;
    case 16:
        cases.LowerCase_Click();
        break;
    default: // placeholders and separators
        break;
    }
}

// True becomes false; false and a mixed selection become true.
bool FormatBar::toggled(std::optional<bool> value)
{
    return !(value == true);
}

void FormatBar::Combo1_Click()
{
    w.undo().TakeRtfSnapshot();
    w.RT->setSelFontSize(w.Combo1->currentText());
    w.RT->SetFocus();
}

void FormatBar::cmbFonts_Click()
{
    w.undo().TakeRtfSnapshot();
    w.RT->setSelFontName(w.cmbFonts->currentText());
    w.RT->SetFocus();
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
    KeyAscii = 0;
    // An empty box names no font.
    if (w.cmbFonts->currentText().trimmed().isEmpty())
        return;
    cmbFonts_Click();
}

int FormatBar::alignmentButton(int alignment)
{
    switch (alignment) {
    case 1:
        return 3;
    case 2:
        return 5;
    case 3:
        return 6;
    default:
        return 4;
    }
}

void FormatBar::followSelection()
{
    // Updating the boxes can raise further signals of the document control.
    if (m_following)
        return;
    m_following = true;
    auto done = qScopeGuard([this] { m_following = false; });

    const RichTextControl& rt = *w.RT;
    const std::optional<double> size = rt.SelFontSize();
    showText(w.Combo1, size ? QString::number(*size) : QString());
    showText(w.cmbFonts, rt.SelFontName().value_or(QString()));

    const std::optional<int> alignment = rt.SelAlignment();
    const int pressed = alignment ? alignmentButton(*alignment) : 0;
    for (int i = 3; i <= 6; ++i)
        if (i != pressed)
            w.Toolbar3Button(i)->setChecked(false);
    if (pressed)
        w.Toolbar3Button(pressed)->setChecked(true);

    showPressed(8, rt.SelBulleted());
    showPressed(10, rt.SelBold());
    showPressed(11, rt.SelItalic());
    showPressed(12, rt.SelUnderline());
    showPressed(13, rt.SelStrikeThru());
}

// Only a real change touches a box, since this runs at every key press.
void FormatBar::showText(QComboBox* box, const QString& text)
{
    if (box->currentText() != text)
        box->setEditText(text);
}

void FormatBar::showPressed(int index, std::optional<bool> value)
{
    w.Toolbar3Button(index)->setChecked(value == true);
}

ReturnKeyFilter::ReturnKeyFilter(QObject* parent, std::function<void()> onReturn)
    : QObject(parent), m_onReturn(std::move(onReturn))
{
}

bool ReturnKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_onReturn();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
