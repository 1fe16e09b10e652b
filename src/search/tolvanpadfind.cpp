/*
 * Builds the search dialog from fixed places in twips, scaled to the font and DPI, and turns its
 * controls into a SearchRequest. Text changes drive which buttons are enabled, while Enter and
 * closing go out as signals for the owner of the search to answer. Cancel and the close button
 * both hide the window, so the controls keep their contents between showings.
 */
#include "tolvanpadfind.h"

#include "platform/twips.h"

#include <QAccessibleWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

namespace {

// Works for widgets whose constructor takes a text and a parent. For a QLineEdit that text is its
// contents, so the fields are made without a caption and start empty.
template <typename T> T* control(QWidget* parent, const char* name, const QString& caption = {})
{
    auto* c = new T(caption, parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

// Qt announces a top-level widget that is not a QDialog as a filler, which a screen reader
// passes over; this one is a dialog, named by its title.
QAccessibleInterface* accessibleDialog(const QString& className, QObject* object)
{
    // Qt asks the factory about objects of other classes as well; null leaves those to its other
    // factories.
    if (className == QLatin1String("TolvanpadFind") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dialog);
    return nullptr;
}

} // namespace

TolvanpadFind::TolvanpadFind(QWidget* owner)
    : QWidget(owner,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    // A static local is initialized once, so the factory is installed with the first dialog and
    // not again.
    [[maybe_unused]] static const bool announced = [] {
        QAccessible::installFactory(accessibleDialog);
        return true;
    }();
    setObjectName(QStringLiteral("TolvanpadFind"));
    setWindowTitle(QStringLiteral("Searching text"));
    // twips() measures with the font and DPI in force now; the places are not worked out again
    // later. At 96 DPI and scale 1 this is 341 by 206 pixels.
    setFixedSize(twips(0, 0, 5115, 3090).size());
    move(twips(4950, 3060, 0, 0).topLeft());

    Label1 = control<QLabel>(this, "Label1", QStringLiteral("&Enter the text to be searched"));
    txtSearch = control<QLineEdit>(this, "txtSearch");
    chkCase = control<QCheckBox>(this, "chkCase", QStringLiteral("&Match Case"));
    ChkWord = control<QCheckBox>(this, "ChkWord", QStringLiteral("&Whole Word"));
    Frame1 = control<QGroupBox>(this, "Frame1", QStringLiteral("&Direction"));
    // As children of Frame1 the two radio buttons exclude each other, and their places count from
    // the frame's corner. Neither is checked at first.
    optUp = control<QRadioButton>(Frame1, "optUp", QStringLiteral("Up"));
    optDown = control<QRadioButton>(Frame1, "optDown", QStringLiteral("Down"));
    cmdFindNext = control<QPushButton>(this, "cmdFindNext", QStringLiteral("&Find Next"));
    CancelButton = control<QPushButton>(this, "CancelButton", QStringLiteral("&Cancel"));
    cmdReplace = control<QPushButton>(this, "cmdReplace", QStringLiteral("&Replace"));
    cmdReplaceAll = control<QPushButton>(this, "cmdReplaceAll", QStringLiteral("Replace &All"));
    lblreplace = control<QLabel>(this, "lblreplace", QStringLiteral("Replace With :"));
    txtReplace = control<QLineEdit>(this, "txtReplace");

    Label1->setGeometry(twips(120, 240, 2055, 195));
    // Keeps the place just set but takes the size the caption needs, whatever the width given
    // above.
    Label1->adjustSize();
    // The buddy makes the caption's Alt+E move the focus to the search field.
    Label1->setBuddy(txtSearch);
    txtSearch->setGeometry(twips(120, 600, 4935, 285));
    chkCase->setGeometry(twips(120, 1800, 1215, 495));
    ChkWord->setGeometry(twips(120, 2400, 1215, 375));
    Frame1->setGeometry(twips(1440, 1920, 2295, 855));
    optUp->setGeometry(twips(360, 360, 615, 255));
    optDown->setGeometry(twips(1200, 360, 735, 255));
    cmdFindNext->setGeometry(twips(3840, 1200, 1215, 375));
    CancelButton->setGeometry(twips(3840, 2640, 1215, 375));
    cmdReplace->setGeometry(twips(3840, 1680, 1215, 375));
    cmdReplaceAll->setGeometry(twips(3840, 2160, 1215, 375));
    lblreplace->setGeometry(twips(120, 1080, 1065, 195));
    lblreplace->adjustSize();
    lblreplace->setBuddy(txtReplace);
    txtReplace->setGeometry(twips(120, 1320, 3615, 285));

    const QList<QWidget*> tabOrder = {txtSearch,     chkCase,     ChkWord,      optUp,
                                      optDown,       cmdFindNext, CancelButton, cmdReplace,
                                      cmdReplaceAll, txtReplace};
    // Each call links one pair, so the pairs must be set from first to last for the chain to hold.
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    for (QPushButton* b : {cmdFindNext, CancelButton, cmdReplace, cmdReplaceAll})
        b->setAutoDefault(false);

    // The field starts empty and has sent no textChanged yet, so the button's first state is set
    // by hand.
    cmdFindNext->setEnabled(false);
    txtSearch->setFocus();

    connect(txtSearch, &QLineEdit::textChanged, this, &TolvanpadFind::txtSearch_Change);
    connect(txtReplace, &QLineEdit::textChanged, this, &TolvanpadFind::txtReplace_Change);
    // Enter is passed on even while Find Next is disabled; FindTxt answers a blank text with
    // Blank.
    connect(txtSearch, &QLineEdit::returnPressed, this, &TolvanpadFind::enterPressed);
    // Hiding sends no close event, so Cancel does not emit queryUnload.
    connect(CancelButton, &QPushButton::clicked, this, &QWidget::hide);
}

QRect TolvanpadFind::twips(double left, double top, double width, double height) const
{
    // The places were laid out for a small font; a wider one stretches them alike, so that
    // no caption is cut off.
    const QFontMetricsF fm(font());
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const double designX = 6.0 * logicalDpiX() / 96.0;
    const double designY = 13.0 * logicalDpiY() / 96.0;
    // The average letter width is compared with 6 pixels at 96 DPI. An average of 7.5 gives 1.25,
    // so a left of 120 twips becomes 150, or 10 pixels. The lower bound of 1 keeps a smaller font
    // from shrinking the dialog.
    const double sx = std::max(1.0, fm.horizontalAdvance(alphabet) / alphabet.size() / designX);
    const double sy = std::max(1.0, fm.height() / designY);
    const auto x = [&](double t) { return twipsToPixels(t * sx, logicalDpiX()); };
    const auto y = [&](double t) { return twipsToPixels(t * sy, logicalDpiY()); };
    return {x(left), y(top), x(width), y(height)};
}

SearchRequest TolvanpadFind::request() const
{
    SearchRequest r;
    r.text = txtSearch->text();
    r.wholeWord = ChkWord->isChecked();
    r.matchCase = chkCase->isChecked();
    // With neither button checked the direction is Neither, which FindTxt searches forward like
    // Down.
    r.direction = optUp->isChecked()     ? SearchDirection::Up
                  : optDown->isChecked() ? SearchDirection::Down
                                         : SearchDirection::Neither;
    return r;
}

void TolvanpadFind::showModeless()
{
    // show() alone would leave a minimized window minimized; the other state bits are kept.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    txtSearch->selectAll();
    // This focus reason leaves the selection just made as it is.
    txtSearch->setFocus(Qt::OtherFocusReason);
}

void TolvanpadFind::disableReplace()
{
    // The replacement text itself stays in the field, only greyed.
    for (QWidget* c :
         std::initializer_list<QWidget*>{lblreplace, txtReplace, cmdReplace, cmdReplaceAll})
        c->setEnabled(false);
}

void TolvanpadFind::enableReplace()
{
    // The buttons stay as Find left them until the Replace With text changes.
    lblreplace->setEnabled(true);
    txtReplace->setEnabled(true);
}

void TolvanpadFind::txtSearch_Change()
{
    // Only spaces count as blank, so a single tab enables the button.
    cmdFindNext->setEnabled(!isBlank(txtSearch->text()));
}

void TolvanpadFind::txtReplace_Change()
{
    // An empty replacement, or one of spaces alone, turns both buttons off. The search text plays
    // no part here: with a blank one the search functions themselves find nothing.
    const bool any = !isBlank(txtReplace->text());
    cmdReplace->setEnabled(any);
    cmdReplaceAll->setEnabled(any);
}

// Closing only hides: the dialog and everything typed into it stay for the next showing.
void TolvanpadFind::closeEvent(QCloseEvent* e)
{
    // An accepted close event would let Qt close the window itself. The signal comes after hiding,
    // so its receiver can activate another window with the dialog already gone.
    e->ignore();
    hide();
    emit queryUnload();
}
