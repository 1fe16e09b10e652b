#pragma once

#include "searchstate.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The search dialog: a tool window kept above the main window and out of the task bar, never
// destroyed while the program runs, so its texts and options last from one showing to the
// next. It keeps its own enabling rules; the search commands answer its buttons.
class TolvanpadFind : public QWidget
{
    Q_OBJECT
public:
    explicit TolvanpadFind(QWidget* owner);

    QLabel* Label1 = nullptr;
    QLineEdit* txtSearch = nullptr;
    QCheckBox* chkCase = nullptr;
    QCheckBox* ChkWord = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* optUp = nullptr;
    QRadioButton* optDown = nullptr;
    QPushButton* cmdFindNext = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* cmdReplace = nullptr;
    QPushButton* cmdReplaceAll = nullptr;
    QLabel* lblreplace = nullptr;
    QLineEdit* txtReplace = nullptr;

    // The text and options a search step reads.
    SearchRequest request() const;
    // Shows the dialog, or brings it back and to the front when it is already shown, its
    // search text selected so that typing replaces it.
    void showModeless();
    void disableReplace();
    void enableReplace();

signals:
    void enterPressed();
    void queryUnload();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void txtSearch_Change();
    void txtReplace_Change();
    QRect twips(double left, double top, double width, double height) const;
};
