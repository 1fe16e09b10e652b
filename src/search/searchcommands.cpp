#include "searchcommands.h"

#include "editing/undosnapshot.h"
#include "platform/actionregistry.h"
#include "platform/modalseam.h"
#include "platform/richtextcontrol.h"
#include "platform/sharedstate.h"
#include "searchengine.h"
#include "tolvanpadfind.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

SearchCommands::SearchCommands(RichTextControl& rt, ModalSeam& modalSeam, SharedState& shared,
                               UndoSnapshot& undo, ActionRegistry& actions, QWidget& window)
    : RT(rt), seam(modalSeam), state(shared), m_undo(undo), m_actions(actions), m_window(window)
{
    m_actions.on(QStringLiteral("Find"), [this] { Find_Click(); });
    m_actions.on(QStringLiteral("Findnext"), [this] { Findnext_Click(); });
    m_actions.on(QStringLiteral("Replace"), [this] { Replace_Click(); });
}

SearchCommands::~SearchCommands() = default;

TolvanpadFind& SearchCommands::findDialog()
{
    if (m_dialog)
        return *m_dialog;
    m_dialog = std::make_unique<TolvanpadFind>(&m_window);
    TolvanpadFind& d = *m_dialog;
    auto button = [this](QPushButton* b, const QString& handler, void (SearchCommands::*body)()) {
        QObject::connect(b, &QPushButton::clicked, b, [this, handler, body] {
            m_actions.run(handler, [&] { (this->*body)(); });
        });
    };
    button(d.cmdFindNext, QStringLiteral("cmdFindNext_Click"), &SearchCommands::cmdFindNext_Click);
    button(d.cmdReplace, QStringLiteral("cmdReplace_Click"), &SearchCommands::ReplaceOnce);
    button(d.cmdReplaceAll, QStringLiteral("cmdReplaceAll_Click"),
           &SearchCommands::cmdReplaceAll_Click);
    QObject::connect(&d, &TolvanpadFind::enterPressed, &d, [this] {
        m_actions.run(QStringLiteral("txtSearch_KeyPress"), [this] { cmdFindNext_Click(); });
    });
    // Closing the dialog brings the main window forward, the way the user goes back to it.
    QObject::connect(&d, &TolvanpadFind::queryUnload, &d, [this] {
        m_window.show();
        m_window.raise();
        m_window.activateWindow();
    });
    return d;
}

void SearchCommands::Find_Click()
{
    TolvanpadFind& d = findDialog();
    d.disableReplace();
    d.showModeless();
}

void SearchCommands::Replace_Click()
{
    TolvanpadFind& d = findDialog();
    d.enableReplace();
    d.showModeless();
}

void SearchCommands::cmdFindNext_Click()
{
    FindTxt(RT, m_values, findDialog().request());
    if (m_values.LastFound == -1)
        tell(QStringLiteral("search failed.."), QStringLiteral("Search finished"));
}

void SearchCommands::ReplaceOnce()
{
    TolvanpadFind& d = findDialog();
    // Looking from the selection itself finds the match the user has just been shown. After a
    // miss the step starts over at the top, as Find Next does.
    const SearchRequest request = d.request();
    if (FindTxt(RT, m_values, request, StepFrom::Selection) != StepResult::Found) {
        showNotFound();
        return;
    }
    m_undo.TakeRtfSnapshot();
    const int start = RT.SelStart();
    RT.setSelText(d.txtReplace->text());
    // Going up, the caret stays above the replacement, or the next step finds the search text
    // again inside it ("cat" by "cats" gave "catss", "catsss", ... in the one place).
    if (request.direction == SearchDirection::Up)
        RT.setSelStart(start);
}

void SearchCommands::cmdReplaceAll_Click()
{
    TolvanpadFind& d = findDialog();
    m_values.LastFound = 0;
    if (replaceAll(RT, m_values, d.request(), d.txtReplace->text(),
                   [this] { m_undo.TakeRtfSnapshot(); }) == 0)
        showNotFound();
}

void SearchCommands::showNotFound()
{
    tell(QStringLiteral("can't find") + findDialog().txtSearch->text(),
         QStringLiteral("No text found"));
}

void SearchCommands::tell(const QString& text, const QString& title)
{
    // The box hands the activation to the main window as it closes, or to no window at all,
    // wherever the user was: the keyboard goes back to the control that had it.
    const QPointer<QWidget> had = QApplication::focusWidget();
    const QPointer<QWidget> window = had ? had->window() : QApplication::activeWindow();
    MsgBox(seam, text, MsgButtons::OK, MsgIcon::Information, title);
    if (window) {
        window->raise();
        window->activateWindow();
    }
    if (had)
        had->setFocus(Qt::OtherFocusReason);
}

void SearchCommands::Findnext_Click()
{
    state.FindPos = findNextFromWindow(RT, m_values, state.FindPos);
    if (state.FindPos == -1)
        tell(QStringLiteral("search finished.."), QStringLiteral("Search finished"));
}
