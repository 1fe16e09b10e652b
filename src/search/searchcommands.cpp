#include "searchcommands.h"

#include "app/frmword.h"
#include "editing/undosnapshot.h"
#include "platform/modalseam.h"
#include "searchengine.h"
#include "tolvanpadfind.h"

#include <QLineEdit>
#include <QPushButton>

SearchCommands::SearchCommands(frmword& window) : w(window)
{
    w.on(QStringLiteral("Find"), [this] { Find_Click(); });
    w.on(QStringLiteral("Findnext"), [this] { Findnext_Click(); });
    w.on(QStringLiteral("Replace"), [this] { Replace_Click(); });
}

SearchCommands::~SearchCommands() = default;

TolvanpadFind& SearchCommands::findDialog()
{
    if (m_dialog)
        return *m_dialog;
    m_dialog = std::make_unique<TolvanpadFind>(&w);
    TolvanpadFind& d = *m_dialog;
    auto button = [this](QPushButton* b, const QString& handler, void (SearchCommands::*body)()) {
        QObject::connect(b, &QPushButton::clicked, b, [this, handler, body] {
            w.dispatcher.run(handler, [&] { (this->*body)(); });
        });
    };
    button(d.cmdFindNext, QStringLiteral("cmdFindNext_Click"), &SearchCommands::cmdFindNext_Click);
    button(d.cmdReplace, QStringLiteral("cmdReplace_Click"), &SearchCommands::ReplaceOnce);
    button(d.cmdReplaceAll, QStringLiteral("cmdReplaceAll_Click"),
           &SearchCommands::cmdReplaceAll_Click);
    QObject::connect(&d, &TolvanpadFind::enterPressed, &d, [this] {
        w.dispatcher.run(QStringLiteral("txtSearch_KeyPress"), [this] { cmdFindNext_Click(); });
    });
    // Closing the dialog brings the main window forward, the way the user goes back to it.
    QObject::connect(&d, &TolvanpadFind::queryUnload, &d, [this] {
        w.show();
        w.raise();
        w.activateWindow();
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
    FindTxt(*w.RT, m_values, findDialog().request());
    if (m_values.LastFound == -1)
        tell(QStringLiteral("search failed.."), QStringLiteral("Search finished"));
}

void SearchCommands::ReplaceOnce()
{
    TolvanpadFind& d = findDialog();
    // Looking from the selection itself finds the match the user has just been shown. After a
    // miss the step starts over at the top, as Find Next does.
    if (FindTxt(*w.RT, m_values, d.request(), StepFrom::Selection) != StepResult::Found) {
        showNotFound();
        return;
    }
    w.undo().TakeRtfSnapshot();
    w.RT->setSelText(d.txtReplace->text());
}

void SearchCommands::cmdReplaceAll_Click()
{
    TolvanpadFind& d = findDialog();
    m_values.LastFound = 0;
    if (replaceAll(*w.RT, m_values, d.request(), d.txtReplace->text(),
                   [this] { w.undo().TakeRtfSnapshot(); }) == 0)
        showNotFound();
}

void SearchCommands::showNotFound()
{
    tell(QStringLiteral("can't find") + findDialog().txtSearch->text(),
         QStringLiteral("No text found"));
}

void SearchCommands::tell(const QString& text, const QString& title)
{
    TolvanpadFind& d = findDialog();
    QWidget* had = d.focusWidget();
    MsgBox(w.seam, text, MsgButtons::OK, MsgIcon::Information, title);
    // The box hands the activation to the main window, where no control has the keyboard.
    d.raise();
    d.activateWindow();
    if (had)
        had->setFocus(Qt::OtherFocusReason);
}

void SearchCommands::Findnext_Click()
{
    w.state.FindPos = findNextFromWindow(*w.RT, m_values, w.state.FindPos);
    if (w.state.FindPos == -1)
        MsgBox(w.seam, QStringLiteral("search finished.."), MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("Search finished"));
}
