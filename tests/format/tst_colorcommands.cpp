/*
 * Checks the ways to choose a colour: the palette that drops down from the "Colors" button, and
 * the Fore Color and Background commands with their dialog. A chosen colour has to reach the
 * selection and the swatch, or the background alone, while a cancelled dialog changes neither. The
 * palette tests also follow where it lies in the window, since a click meant for the button must
 * not land on a colour. Dialog answers are queued in the seam before a command is triggered.
 */
#include "format/formatcommands.h"
#include "format/swatch.h"
#include "support/windowfixture.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace {

// 16777215 is 0xFFFFFF, all three colour parts at 255.
constexpr OleColor kWhite = 16777215;

Palette& paletteOf(frmword& w)
{
    return w.formatting().palette();
}

} // namespace

class ColorCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void paletteButtonsGiveTheirColours_data();
    void paletteButtonsGiveTheirColours();
    void colorsButtonShowsAndHidesThePalette();
    void clicksOnTheWindowOrTheDocumentHideThePalette();
    void paletteOpensBelowTheFormatBarClearOfItsButton();
    void anOpenPaletteFollowsTheBars_data();
    void anOpenPaletteFollowsTheBars();
    void foreColor_data();
    void foreColor();
    void background_data();
    void background();
    void undoAfterBackgroundKeepsTheBackground();
};

void ColorCommandsTest::paletteButtonsGiveTheirColours_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<OleColor>("color");

    // The number is passed to Toolbar2Button as it stands, so the buttons count from 1.
    QTest::newRow("1 black") << 1 << rgb(0, 0, 0);
    QTest::newRow("2 blue") << 2 << rgb(0, 0, 255);
    QTest::newRow("3 brown") << 3 << rgb(128, 64, 0);
    QTest::newRow("4 dark green") << 4 << rgb(0, 128, 0);
    QTest::newRow("5 dark red") << 5 << rgb(184, 3, 7);
    QTest::newRow("6 green") << 6 << rgb(0, 255, 0);
    QTest::newRow("7 light blue") << 7 << rgb(83, 83, 255);
    QTest::newRow("8 orange") << 8 << rgb(255, 128, 0);
    QTest::newRow("9 magenta") << 9 << rgb(255, 0, 255);
    QTest::newRow("10 red") << 10 << rgb(255, 0, 0);
    QTest::newRow("11 violet") << 11 << rgb(128, 0, 255);
    QTest::newRow("12 white") << 12 << rgb(255, 255, 255);
    QTest::newRow("13 yellow") << 13 << rgb(255, 255, 0);
}

void ColorCommandsTest::paletteButtonsGiveTheirColours()
{
    QFETCH(int, button);
    QFETCH(OleColor, color);

    WindowFixture f;
    frmword& w = *f.window;
    // isVisible() is true only if the parents are shown as well, so the window has to be open
    // before the palette can be checked.
    w.show();
    RichTextControl& rt = f.rt();
    rt.setText(QStringLiteral("some text"));
    select(rt, 0, 4);
    f.colorsButton().click();
    QVERIFY(f.paletteHost().isVisible());
    QAction* a = paletteOf(w).Toolbar2Button(button);
    // An action has no visibility on screen of its own, so the toolbar's widget for it is asked. A
    // toolbar that is too narrow hides the widgets that do not fit, and this would catch it.
    QVERIFY(paletteOf(w).Toolbar2->widgetForAction(a)->isVisible());

    a->trigger();

    QVERIFY(!f.paletteHost().isVisible());
    QCOMPARE(rt.SelColor(), std::optional<OleColor>(color));
    QCOMPARE(swatchColor(f.swatch()), color);
    // The keyboard focus belongs in the text after a pick, so the user can type on.
    QCOMPARE(w.focusWidget(), &rt);
    // "some" is at 0 to 3 and "text" at 5 to 8; the second word was not selected and must keep
    // colour 0.
    select(rt, 5, 4);
    QCOMPARE(rt.SelColor(), std::optional<OleColor>(0));
    QVERIFY(f.seam.shown().isEmpty());
}

void ColorCommandsTest::colorsButtonShowsAndHidesThePalette()
{
    WindowFixture f;
    frmword& w = *f.window;
    w.show();
    RichTextControl& rt = f.rt();
    rt.setText(QStringLiteral("red blue"));
    select(rt, 0, 3);
    rt.setSelColor(rgb(255, 0, 0));
    select(rt, 4, 4);
    rt.setSelColor(rgb(0, 0, 255));
    QVERIFY(!f.paletteHost().isVisible());

    // One character inside the red word is enough to give the selection a single colour.
    select(rt, 1, 1);
    f.colorsButton().click();
    QVERIFY(f.paletteHost().isVisible());
    QCOMPARE(swatchColor(f.swatch()), rgb(255, 0, 0));

    // The button is clicked to close the palette this time, and the swatch still takes the colour
    // of the new selection.
    select(rt, 5, 1);
    f.colorsButton().click();
    QVERIFY(!f.paletteHost().isVisible());
    QCOMPARE(swatchColor(f.swatch()), rgb(0, 0, 255));

    // A selection of two colours has none to show: the swatch keeps the last.
    select(rt, 0, 8);
    f.colorsButton().click();
    QVERIFY(f.paletteHost().isVisible());
    QCOMPARE(swatchColor(f.swatch()), rgb(0, 0, 255));
    QVERIFY(f.seam.shown().isEmpty());
}

void ColorCommandsTest::clicksOnTheWindowOrTheDocumentHideThePalette()
{
    WindowFixture f;
    frmword& w = *f.window;
    w.show();
    f.colorsButton().click();
    QVERIFY(f.paletteHost().isVisible());
    // Mouse events of a scrolling text control arrive at its viewport, so the click is sent there.
    QTest::mouseClick(f.rt().viewport(), Qt::LeftButton);
    QVERIFY(!f.paletteHost().isVisible());

    f.colorsButton().click();
    QVERIFY(f.paletteHost().isVisible());
    // Stands for a click on the window's own surface by emitting the signal directly.
    emit w.Click();
    QVERIFY(!f.paletteHost().isVisible());
}

// The palette used to open over the "Colors" button: the second click on it turned the
// selection black.
void ColorCommandsTest::paletteOpensBelowTheFormatBarClearOfItsButton()
{
    WindowFixture f;
    frmword& w = *f.window;
    w.show();
    // The positions below mean something only once the window is on screen and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    RichTextControl& rt = f.rt();
    rt.setText(QStringLiteral("red"));
    select(rt, 0, 3);
    rt.setSelColor(rgb(255, 0, 0));
    // The button's centre in window coordinates. The same point serves both clicks, like a mouse
    // that does not move between them.
    const QPoint button = f.colorsButton().mapTo(&w, f.colorsButton().rect().center());

    // childAt gives the topmost widget at that point, so the click goes where a real one would,
    // even if something covers the button.
    QTest::mouseClick(w.childAt(button), Qt::LeftButton);
    QVERIFY(f.paletteHost().isVisible());
    QVERIFY(f.paletteHost().geometry().top() >= f.formatBar().geometry().bottom());
    QVERIFY(f.paletteHost().geometry().right() < w.width());
    // What the user's second click lands on is the button, not a colour.
    QWidget* under = w.childAt(button);
    // The topmost widget may be a part of the button instead of the button itself, so both are
    // accepted.
    QVERIFY(under == &f.colorsButton() || f.colorsButton().isAncestorOf(under));
    QTest::mouseClick(under, Qt::LeftButton);
    QVERIFY(!f.paletteHost().isVisible());
    QCOMPARE(rt.SelColor(), std::optional<OleColor>(rgb(255, 0, 0)));
}

void ColorCommandsTest::anOpenPaletteFollowsTheBars_data()
{
    QTest::addColumn<QStringList>("before"); // View entries clicked before the palette opens
    QTest::addColumn<QStringList>("after");  // and while it is open
    // The entry switches the bar on and off. Here it is hidden before the palette opens and comes
    // back while it is open, so the format bar moves; in the next row it is hidden with the
    // palette open.
    QTest::newRow("Tool Bar shown again") << QStringList{"toolBar"} << QStringList{"toolBar"};
    QTest::newRow("Tool Bar hidden") << QStringList{} << QStringList{"toolBar"};
}

// The palette stayed where it had opened, and once the bars moved down it covered the
// "Colors" button: the click meant to close it coloured the selection black.
void ColorCommandsTest::anOpenPaletteFollowsTheBars()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);

    WindowFixture f;
    frmword& w = *f.window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    RichTextControl& rt = f.rt();
    rt.setText(QStringLiteral("red"));
    select(rt, 0, 3);
    rt.setSelColor(rgb(255, 0, 0));
    for (const QString& entry : before)
        f.trigger(qPrintable(entry));
    // Lets the window finish its layout, so the palette opens at the place that fits the bars as
    // they are now.
    QCoreApplication::processEvents();
    f.colorsButton().click();
    QVERIFY(f.paletteHost().isVisible());
    for (const QString& entry : after)
        f.trigger(qPrintable(entry));
    // The window lays its bars out afresh once the clicks are over.
    QCoreApplication::processEvents();

    QVERIFY(f.paletteHost().isVisible());
    // QRect's bottom() is the last row inside the bar: one at 30 with a height of 40 ends at 69,
    // so a palette touching it starts at 70.
    QCOMPARE(f.paletteHost().geometry().top(), f.formatBar().geometry().bottom() + 1);
    // The button has moved with its bar, so its place is worked out again after the layout.
    const QPoint button = f.colorsButton().mapTo(&w, f.colorsButton().rect().center());
    QWidget* under = w.childAt(button);
    QVERIFY(under == &f.colorsButton() || f.colorsButton().isAncestorOf(under));
    QTest::mouseClick(under, Qt::LeftButton);
    QVERIFY(!f.paletteHost().isVisible());
    QCOMPARE(rt.SelColor(), std::optional<OleColor>(rgb(255, 0, 0)));
}

void ColorCommandsTest::foreColor_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("cancelError");
    // Cancel has two rows because the dialog can report it in two ways, with or without raising an
    // error, and neither may change the colour.
    QTest::newRow("OK colours the selection") << true << false;
    QTest::newRow("Cancel keeps the colour") << false << false;
    QTest::newRow("Cancel raising its error keeps the colour") << false << true;
}

void ColorCommandsTest::foreColor()
{
    QFETCH(bool, accept);
    QFETCH(bool, cancelError);

    WindowFixture f;
    RichTextControl& rt = f.rt();
    rt.setText(QStringLiteral("some text"));
    select(rt, 0, 4);
    rt.setSelColor(rgb(0, 0, 255));
    // The swatch starts with the colour of the selection, so after a Cancel both can be compared
    // with the same blue.
    paintSwatch(f.swatch(), rgb(0, 0, 255));
    // The Background command leaves white in the dialog, which a Cancel once applied.
    f.cd().Color = kWhite;
    f.cd().CancelError = cancelError;
    if (accept)
        f.seam.answerColor(rgb(184, 3, 7));
    else
        f.seam.cancel();

    f.action(QStringLiteral("color"))->trigger();

    QVERIFY(f.seam.allAnswered());
    QCOMPARE(f.seam.shown().size(), 1);
    QCOMPARE(f.seam.shown().first().kind, QStringLiteral("color"));
    // Both Cancel rows expect the old blue, for the selection and for the swatch.
    const OleColor expected = accept ? rgb(184, 3, 7) : rgb(0, 0, 255);
    QCOMPARE(rt.SelColor(), std::optional<OleColor>(expected));
    QCOMPARE(swatchColor(f.swatch()), expected);
    // The unselected word must stay at 0 whether the dialog was accepted or cancelled.
    select(rt, 5, 4);
    QCOMPARE(rt.SelColor(), std::optional<OleColor>(0));
}

void ColorCommandsTest::background_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("cancelError");
    QTest::newRow("OK sets the background") << true << false;
    QTest::newRow("Cancel keeps the background") << false << false;
    QTest::newRow("Cancel raising its error keeps the background") << false << true;
}

void ColorCommandsTest::background()
{
    QFETCH(bool, accept);
    QFETCH(bool, cancelError);

    WindowFixture f;
    RichTextControl& rt = f.rt();
    rt.setText(QStringLiteral("some text"));
    rt.setBackColor(rgb(255, 255, 0));
    // Red is left in the dialog on purpose: it must open on white all the same, and a Cancel must
    // not apply it.
    f.cd().Color = rgb(255, 0, 0);
    f.cd().CancelError = cancelError;
    if (accept)
        f.seam.answerColor(rgb(0, 128, 0));
    else
        f.seam.cancel();
    // Taken after the yellow background is set, so any difference at the end comes from the
    // command. The background belongs to the control, and the document must stay as it was.
    const QString text = rt.document()->toHtml();

    f.action(QStringLiteral("background"))->trigger();

    QVERIFY(f.seam.allAnswered());
    QCOMPARE(f.seam.shown().size(), 1);
    // For this dialog the seam's record keeps the opening colour in its flags field.
    QCOMPARE(OleColor(f.seam.shown().first().flags), kWhite); // the dialog opens on white
    QCOMPARE(rt.BackColor(), accept ? rgb(0, 128, 0) : rgb(255, 255, 0));
    QCOMPARE(rt.document()->toHtml(), text);
}

void ColorCommandsTest::undoAfterBackgroundKeepsTheBackground()
{
    WindowFixture f;
    RichTextControl& rt = f.rt();
    rt.setText(QStringLiteral("some text"));
    select(rt, 0, 4);
    rt.setSelColor(rgb(255, 0, 0));
    // The red word gives the document a format that Undo could lose, which a comparison of plain
    // text would miss.
    const QByteArray before = rt.TextRTF();
    f.seam.answerColor(rgb(255, 255, 0));
    f.action(QStringLiteral("background"))->trigger();

    f.action(QStringLiteral("Undo"))->trigger();
    // Undo restores the document, not the control's background, so the yellow just chosen stays.
    QCOMPARE(rt.BackColor(), rgb(255, 255, 0));
    QCOMPARE(rt.TextRTF(), before);
}

QTEST_MAIN(ColorCommandsTest)
#include "tst_colorcommands.moc"
