/*
 * Tests the format bar in both directions: buttons, boxes and Ctrl keys that change the selected
 * text, and the bar's own display following the selection. Helpers set the text's format on the
 * control directly, so a starting state does not depend on the buttons being tested. Expected
 * results are read both from the control and from the bar, since either could be right while the
 * other is stale. Tests of typed sizes and faces also save the document and read it back in a new
 * window.
 */
#include "support/windowfixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// Reads the text property behind a button. No value means either that the selection is mixed or
// that the button has no on/off property here, as with alignment buttons and separators.
std::optional<bool> propertyOf(const RichTextControl& rt, FormatButton button)
{
    switch (button) {
    case FormatButton::Bullet:
        return rt.SelBulleted();
    case FormatButton::Bold:
        return rt.SelBold();
    case FormatButton::Italic:
        return rt.SelItalic();
    case FormatButton::Underline:
        return rt.SelUnderline();
    case FormatButton::StrikeThru:
        return rt.SelStrikeThru();
    default:
        return std::nullopt;
    }
}

// The counterpart of propertyOf(): sets the property without going through the bar. Buttons that
// have no such property are ignored.
void setStyle(RichTextControl& rt, FormatButton button, bool on)
{
    switch (button) {
    case FormatButton::Bullet:
        return rt.setSelBulleted(on);
    case FormatButton::Bold:
        return rt.setSelBold(on);
    case FormatButton::Italic:
        return rt.setSelItalic(on);
    case FormatButton::Underline:
        return rt.setSelUnderline(on);
    case FormatButton::StrikeThru:
        return rt.setSelStrikeThru(on);
    default:
        return;
    }
}

// "plain bold big" / "right" / "centred" (bulleted) / "struck" (struck through, underlined),
// all 14 points but "big", which is 18-point italic in another face.
constexpr int kPlain = 3, kBold = 8, kBig = 13, kRight = 17, kCentred = 24, kStruck = 32;
// The tests that type this face expect it to be missing from the font box's list.
const QString kOtherFace = QStringLiteral("Tolvan Test Face");

// Typed over the box's text, then Enter, as a user picks a size or a face.
void typeInto(QComboBox& box, const QString& text)
{
    box.setFocus();
    // The old text is selected so that the typed keys replace it and are not added to it. The box
    // must be editable, as lineEdit() is null otherwise.
    box.lineEdit()->selectAll();
    QTest::keyClicks(&box, text);
    QTest::keyClick(&box, Qt::Key_Return);
}

// Saved, read back in a new window, and its first word selected.
RichTextControl& reopened(WindowFixture& f, const QString& name)
{
    const QString file = f.path(name);
    f.seam.answerFile(file, 3);
    f.trigger("Saveas");
    // The control belongs to the window, so a reference taken before this call is no longer the
    // one to read. Callers use the reference returned here.
    f.restart();
    f.seam.answerFile(file, 3);
    f.trigger("open");
    select(f.rt(), 0, 4);
    return f.rt();
}

void buildFormattedDocument(RichTextControl& rt)
{
    // "plain bold big" is 0 to 13, "right" 15 to 19, "centred" 21 to 27 and "struck" 29 to 34,
    // with a paragraph break between each. The constants above point inside these words, so
    // changing the text means changing them too.
    rt.setText(QStringLiteral("plain bold big\nright\ncentred\nstruck"));
    select(rt, 0, int(rt.Text().size()));
    // Applied to the whole text first; done later, it would overwrite the 18 points of "big".
    rt.setSelFontSize(14);
    select(rt, 6, 4);
    rt.setSelBold(true);
    select(rt, 11, 3);
    rt.setSelItalic(true);
    rt.setSelFontSize(18);
    rt.setSelFontName(kOtherFace);
    // A caret without a selection is enough, because alignment and bullets belong to the whole
    // paragraph.
    select(rt, kRight, 0);
    rt.setSelAlignment(1);
    select(rt, kCentred, 0);
    rt.setSelAlignment(2);
    rt.setSelBulleted(true);
    select(rt, 29, 6);
    rt.setSelStrikeThru(true);
    rt.setSelUnderline(true);
}

using Buttons = QList<FormatButton>;

// Lists the pressed buttons in the fixed order of the loop below. Lists compare by position, so an
// expected list must keep that order, such as {AlignLeft, Underline, StrikeThru}. Separators and
// placeholders are not looked at.
Buttons pressedButtons(const WindowFixture& f)
{
    using enum FormatButton;
    Buttons pressed;
    for (FormatButton b :
         {AlignRight, AlignLeft, Center, Justify, Bullet, Bold, Italic, Underline, StrikeThru})
        if (f.formatButton(b)->isChecked())
            pressed << b;
    return pressed;
}

// One row of an alignment button: its tooltip, the alignment it gives and the button the bar
// shows pressed.
struct AlignmentCase
{
    FormatButton button;
    QString toolTip;
    int alignment;      // 0 left, 1 right, 2 centre
    // Differs from the button clicked in one case: Justify gives left alignment, so AlignLeft
    // shows.
    FormatButton shown; // pressed afterwards
};

// One row of the bar following the caret: the selection, then the size and face the boxes
// show ("" for a mixed selection) and the buttons shown pressed.
struct CaretCase
{
    int start;
    // The defaults from here on describe a caret in plain text, so a row names only what differs.
    int length = 0;
    QString size = QStringLiteral("14");
    QString face = QStringLiteral("default"); // the document's own font
    Buttons pressed = {FormatButton::AlignLeft};
};

} // namespace

// Must stand outside the unnamed namespace, because the macro specialises a Qt template at global
// scope.
Q_DECLARE_METATYPE(AlignmentCase)
Q_DECLARE_METATYPE(CaretCase)

class FormatBarTest : public QObject
{
    Q_OBJECT

private slots:
    void toggleButtons_data();
    void toggleButtons();
    void alignmentButtons_data();
    void alignmentButtons();
    void separatorsAndPlaceholdersChangeNothing();
    void sizeBoxPickFormatsAndReturnsFocus();
    void nameBoxPickFormatsAndReturnsFocus();
    void enterInABoxAppliesWhatWasTyped_data();
    void enterInABoxAppliesWhatWasTyped();
    void typedSizesKeepToHalfPointsThroughASave_data();
    void typedSizesKeepToHalfPointsThroughASave();
    void aTypedFaceIsTheListedFamily_data();
    void aTypedFaceIsTheListedFamily();
    void ctrlKeysRunTheStyleButtons_data();
    void ctrlKeysRunTheStyleButtons();
    void barFollowsTheCaret_data();
    void barFollowsTheCaret();
    void barStartsWithLeftAlignmentPressed();
    void justifiedParagraphFromAFileShowsJustify();
};

void FormatBarTest::toggleButtons_data()
{
    QTest::addColumn<FormatButton>("button");
    QTest::addColumn<QString>("before"); // "plain", "formatted", "partly"
    QTest::addColumn<bool>("pressedAfterOneClick");

    using enum FormatButton;
    const std::pair<FormatButton, const char*> buttons[] = {{Bullet, "bullets"},
                                                            {Bold, "bold"},
                                                            {Italic, "italic"},
                                                            {Underline, "underline"},
                                                            {StrikeThru, "strike"}};
    // Gives three rows for each of the five buttons, 15 in all.
    for (const auto& [button, name] : buttons) {
        QTest::addRow("%s on plain text", name) << button << "plain" << true;
        QTest::addRow("%s on formatted text", name) << button << "formatted" << false;
        // Partly formatted counts as not formatted, so the first click sets the property
        // everywhere and does not clear it.
        QTest::addRow("%s on partly formatted text", name) << button << "partly" << true;
    }
}

void FormatBarTest::toggleButtons()
{
    QFETCH(FormatButton, button);
    QFETCH(QString, before);
    QFETCH(bool, pressedAfterOneClick);

    WindowFixture f;
    RichTextControl& rt = f.rt();
    // Two paragraphs, so that bullets, which apply to whole paragraphs, can also be partly set:
    // "one" with a bullet and "two" without.
    rt.setText(QStringLiteral("one\ntwo"));
    if (before == QLatin1String("formatted")) {
        select(rt, 0, 7);
        setStyle(rt, button, true);
    } else if (before == QLatin1String("partly")) {
        select(rt, 0, 3);
        setStyle(rt, button, true);
    }
    select(rt, 0, 7);
    // Checks the starting point: a mixed selection has no value, a uniform one has true or false.
    QCOMPARE(propertyOf(rt, button).has_value(), before != QLatin1String("partly"));

    f.clickFormatButton(button);
    QCOMPARE(propertyOf(rt, button), std::optional<bool>(pressedAfterOneClick));
    QCOMPARE(f.formatButton(button)->isChecked(), pressedAfterOneClick);

    // The second click must undo the first over the whole selection. For partly formatted text
    // that means off everywhere, not back to the mixture.
    f.clickFormatButton(button);
    QCOMPARE(propertyOf(rt, button), std::optional<bool>(!pressedAfterOneClick));
    QCOMPARE(f.formatButton(button)->isChecked(), !pressedAfterOneClick);
    QVERIFY(f.seam.shown().isEmpty());
}

void FormatBarTest::alignmentButtons_data()
{
    QTest::addColumn<AlignmentCase>("c");

    using enum FormatButton;
    const QList<std::pair<const char*, AlignmentCase>> cases = {
        {"3 right",
         {.button = AlignRight, .toolTip = "righ alignment", .alignment = 1, .shown = AlignRight}},
        {"4 left",
         {.button = AlignLeft, .toolTip = "left alignment", .alignment = 0, .shown = AlignLeft}},
        {"5 centre",
         {.button = Center, .toolTip = "center alignment", .alignment = 2, .shown = Center}},
        // The text is left-aligned afterwards, and the bar says so.
        {"6 justify gives left",
         {.button = Justify, .toolTip = "justify", .alignment = 0, .shown = AlignLeft}},
    };
    for (const auto& [name, c] : cases)
        QTest::newRow(name) << c;
}

void FormatBarTest::alignmentButtons()
{
    QFETCH(AlignmentCase, c);

    WindowFixture f;
    RichTextControl& rt = f.rt();
    QCOMPARE(f.formatButton(c.button)->toolTip(), c.toolTip);
    rt.setText(QStringLiteral("one\ntwo\nthree"));
    // Start from a paragraph style that none of the buttons gives.
    const int other = c.alignment == 2 ? 1 : 2;
    // All 13 characters, so the third paragraph starts with the other alignment too and can show
    // whether the click reached too far.
    select(rt, 0, 13);
    rt.setSelAlignment(other);
    // Characters 2 to 6 run from the end of "one" to the end of "two". Both paragraphs are
    // touched, so both must be aligned as a whole.
    select(rt, 2, 5);

    f.clickFormatButton(c.button);
    QCOMPARE(rt.SelAlignment(), std::optional<int>(c.alignment));
    // A caret in "three", which lies outside the selection and must keep its alignment.
    select(rt, 10, 0);
    QCOMPARE(rt.SelAlignment(), std::optional<int>(other));
    // The bar follows the selection, so the aligned paragraphs are selected again before it is
    // read.
    select(rt, 2, 5);
    QCOMPARE(pressedButtons(f), Buttons{c.shown});
}

void FormatBarTest::separatorsAndPlaceholdersChangeNothing()
{
    WindowFixture f;
    RichTextControl& rt = f.rt();
    buildFormattedDocument(rt);
    // With everything selected, formatting applied by mistake would alter the document's HTML.
    select(rt, 0, int(rt.Text().size()));
    const QString before = rt.document()->toHtml();
    const Buttons pressed = pressedButtons(f);
    using enum FormatButton;
    for (FormatButton b : {Boxes, Spare, AlignmentEnd, BulletEnd, StyleEnd}) {
        // Tries both ways in, a click on the bar and the action itself, as one could be blocked
        // while the other still works.
        f.clickFormatButton(b);
        f.formatButton(b)->trigger();
    }
    QCOMPARE(rt.document()->toHtml(), before);
    QCOMPARE(pressedButtons(f), pressed);
    QVERIFY(f.seam.shown().isEmpty());
}

void FormatBarTest::sizeBoxPickFormatsAndReturnsFocus()
{
    WindowFixture f;
    f.window->show();
    RichTextControl& rt = f.rt();
    rt.setText(QStringLiteral("some text"));
    select(rt, 0, 4);
    QComboBox* box = &f.sizeBox();
    // The box takes the focus first; otherwise finding it on the text afterwards would prove
    // nothing.
    box->setFocus();
    const int index = box->findText(QStringLiteral("72"));
    box->setCurrentIndex(index);
    // Setting the index from code does not emit activated(), so the user's pick is imitated here.
    emit box->activated(index);

    QCOMPARE(rt.SelFontSize(), std::optional<double>(72));
    QCOMPARE(f.window->focusWidget(), &rt);
    // "text" was not selected and must not have taken the new size.
    select(rt, 5, 4);
    QVERIFY(rt.SelFontSize() != std::optional<double>(72));
    QVERIFY(f.seam.shown().isEmpty());
}

void FormatBarTest::nameBoxPickFormatsAndReturnsFocus()
{
    WindowFixture f;
    f.window->show();
    RichTextControl& rt = f.rt();
    rt.setText(QStringLiteral("some text"));
    QComboBox* box = &f.fontBox();
    QVERIFY(box->count() > 0);
    // The last entry, with the check above making sure that there is one.
    const int index = box->count() - 1;
    const QString face = box->itemText(index);
    select(rt, 0, 4);
    box->setFocus();
    box->setCurrentIndex(index);
    emit box->activated(index);

    QCOMPARE(rt.SelFontName(), std::optional<QString>(face));
    QCOMPARE(f.window->focusWidget(), &rt);
    QCOMPARE(box->currentText(), face);
}

void FormatBarTest::enterInABoxAppliesWhatWasTyped_data()
{
    QTest::addColumn<bool>("sizeBox");
    QTest::addColumn<QString>("typed");
    QTest::newRow("a size from the list") << true << "30";
    // 13.5 also shows that a fraction survives the way from the box to the text.
    QTest::newRow("a size not in the list") << true << "13.5";
    QTest::newRow("a face not in the list") << false << kOtherFace;
}

// Enter used to be swallowed: what was typed stayed in the box and the caret never came back.
void FormatBarTest::enterInABoxAppliesWhatWasTyped()
{
    QFETCH(bool, sizeBox);
    QFETCH(QString, typed);

    WindowFixture f;
    f.window->show();
    RichTextControl& rt = f.rt();
    rt.setText(QStringLiteral("some text"));
    select(rt, 0, 4);
    QComboBox* box = sizeBox ? &f.sizeBox() : &f.fontBox();
    // An editable QComboBox adds typed text to its list on Enter unless told otherwise. The count
    // is compared below to show that the list does not grow.
    const int entries = box->count();
    typeInto(*box, typed);

    if (sizeBox)
        QCOMPARE(rt.SelFontSize(), std::optional<double>(typed.toDouble()));
    else
        QCOMPARE(rt.SelFontName(), std::optional<QString>(typed));
    QCOMPARE(f.window->focusWidget(), &rt);
    QCOMPARE(box->count(), entries);
    select(rt, 5, 4);
    QVERIFY(sizeBox ? rt.SelFontSize() != std::optional<double>(typed.toDouble())
                    : rt.SelFontName() != std::optional<QString>(typed));
    QVERIFY(f.seam.shown().isEmpty());
}

void FormatBarTest::typedSizesKeepToHalfPointsThroughASave_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("size"); // 0: refused, the text keeps its 14 points
    // Sizes go to the nearest half point: 13.3 lies between 13 and 13.5 and is closer to 13.5. A
    // tie goes up, so 10.25 becomes 10.5.
    QTest::newRow("a tenth") << "13.3" << 13.5;
    QTest::newRow("a quarter") << "10.25" << 10.5;
    QTest::newRow("below a half") << "9.2" << 9.0;
    QTest::newRow("a half") << "7.5" << 7.5;
    // The nearest half point to 0.2 is 0, which is no size, so the entry is refused.
    QTest::newRow("less than a quarter") << "0.2" << 0.0;
}

// A size between half points was shown and kept until a save, then came back as another.
void FormatBarTest::typedSizesKeepToHalfPointsThroughASave()
{
    QFETCH(QString, typed);
    QFETCH(double, size);

    WindowFixture f;
    f.window->show();
    RichTextControl& rt = f.rt();
    rt.setText(QStringLiteral("some text"));
    select(rt, 0, 4);
    QComboBox* box = &f.sizeBox();
    // Only a refused size brings up a message. An answer queued for the other rows would be left
    // over and fail the allAnswered() check at the end.
    if (size == 0)
        f.seam.answerBox(1);
    typeInto(*box, typed);
    const double kept = size == 0 ? 14 : size;
    QCOMPARE(rt.SelFontSize(), std::optional<double>(kept));
    if (size != 0)
        QCOMPARE(box->currentText(), QString::number(size));

    // RTF stores sizes as whole numbers of half points, so a size set to a half point beforehand
    // comes back unchanged. From here on the text is in a new window and rt is not used again.
    QCOMPARE(reopened(f, QStringLiteral("sizes.rtf")).SelFontSize(), std::optional<double>(kept));
    QVERIFY(f.seam.allAnswered());
}

void FormatBarTest::aTypedFaceIsTheListedFamily_data()
{
    QTest::addColumn<bool>("listed"); // a family of the list, or one not installed
    QTest::addColumn<bool>("lower");  // typed in small letters
    QTest::addColumn<QString>("blanks");
    // Typed in small letters, the family must come back in the spelling of the list.
    QTest::newRow("in small letters") << true << true << "";
    QTest::newRow("between blanks") << true << false << "  ";
    // With no list entry to match, the name is kept as typed except for the blanks around it.
    QTest::newRow("not installed, between blanks") << false << false << " ";
}

// What was typed went into the document and the file as it stood: another case, blanks
// and all, so a saved file named a family no list has.
void FormatBarTest::aTypedFaceIsTheListedFamily()
{
    QFETCH(bool, listed);
    QFETCH(bool, lower);
    QFETCH(QString, blanks);

    WindowFixture f;
    f.window->show();
    RichTextControl& rt = f.rt();
    rt.setText(QStringLiteral("some text"));
    select(rt, 0, 4);
    QComboBox* box = &f.fontBox();
    // The last listed family serves as the example, so the test works with whatever fonts the
    // system has.
    const QString expected = listed ? box->itemText(box->count() - 1) : kOtherFace;
    const QString text = blanks + (lower ? expected.toLower() : expected) + blanks;
    typeInto(*box, text);

    QCOMPARE(rt.SelFontName(), std::optional<QString>(expected));
    QCOMPARE(box->currentText(), expected);
    QCOMPARE(reopened(f, QStringLiteral("face.rtf")).SelFontName(),
             std::optional<QString>(expected));
}

void FormatBarTest::ctrlKeysRunTheStyleButtons_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<FormatButton>("button");
    QTest::addColumn<bool>("barShown");
    QTest::newRow("Ctrl+B") << int(Qt::Key_B) << FormatButton::Bold << true;
    QTest::newRow("Ctrl+I") << int(Qt::Key_I) << FormatButton::Italic << true;
    QTest::newRow("Ctrl+U") << int(Qt::Key_U) << FormatButton::Underline << true;
    // The keys must work without the bar on screen. Qt does not fire an action's shortcut when the
    // only widgets holding the action are hidden.
    QTest::newRow("Ctrl+B with the format bar hidden")
        << int(Qt::Key_B) << FormatButton::Bold << false;
}

void FormatBarTest::ctrlKeysRunTheStyleButtons()
{
    QFETCH(int, key);
    QFETCH(FormatButton, button);
    QFETCH(bool, barShown);

    WindowFixture f;
    frmword& w = *f.window;
    if (!barShown)
        f.action(QStringLiteral("Formatbar"))->trigger();
    w.show();
    // Shortcuts reach only the active window, and showing and activating are asynchronous, so both
    // are waited for before a key is sent.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    RichTextControl& rt = f.rt();
    rt.setFocus();
    QTest::keyClicks(&rt, QStringLiteral("word"));
    select(rt, 0, 4);

    QTest::keyClick(&rt, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(propertyOf(rt, button), std::optional<bool>(true));
    // The key must be used up as a shortcut and neither add a letter nor replace the selected
    // word.
    QCOMPARE(rt.Text(), QStringLiteral("word"));
    // The same key again switches the style off, as a second click on the button does.
    QTest::keyClick(&rt, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(propertyOf(rt, button), std::optional<bool>(false));
}

void FormatBarTest::barFollowsTheCaret_data()
{
    QTest::addColumn<CaretCase>("c");

    using enum FormatButton;
    // A mixed property shows as nothing. Characters 3 to 7 mix plain and bold at one size, so only
    // Bold is up; 8 to 12 mix 14 and 18 points and two faces, so both boxes are empty. From 17 to
    // 23 the alignments differ and no alignment button is pressed. Fields left out of a row keep
    // CaretCase's defaults.
    const QList<std::pair<const char*, CaretCase>> cases = {
        {"in plain text", {.start = kPlain}},
        {"in bold text", {.start = kBold, .pressed = {AlignLeft, Bold}}},
        {"in 18-point italic text",
         {.start = kBig, .size = "18", .face = kOtherFace, .pressed = {AlignLeft, Italic}}},
        {"across plain and bold", {.start = 3, .length = 5}},
        {"across bold and big", {.start = 8, .length = 5, .size = "", .face = ""}},
        {"in a right-aligned paragraph", {.start = kRight, .pressed = {AlignRight}}},
        {"in a centred bulleted paragraph", {.start = kCentred, .pressed = {Center, Bullet}}},
        {"across right and centred paragraphs", {.start = kRight, .length = 7, .pressed = {}}},
        {"in struck underlined text",
         {.start = kStruck, .pressed = {AlignLeft, Underline, StrikeThru}}},
    };
    for (const auto& [name, c] : cases)
        QTest::newRow(name) << c;
}

void FormatBarTest::barFollowsTheCaret()
{
    QFETCH(CaretCase, c);

    WindowFixture f;
    RichTextControl& rt = f.rt();
    buildFormattedDocument(rt);
    // The caret is parked at 0 before the bar is spoilt. The rows all start at 3 or later, so the
    // selection below is a real move and makes the bar update.
    select(rt, 0, 0);
    // A bar that shows its last clicks rather than the text.
    using enum FormatButton;
    for (FormatButton b : {AlignRight, Bullet, Bold, Italic, Underline, StrikeThru})
        f.formatButton(b)->setChecked(true);
    // Values that no row expects, so a box that was not refreshed is noticed.
    f.sizeBox().setEditText(QStringLiteral("99"));
    f.fontBox().setEditText(QStringLiteral("stale"));

    select(rt, c.start, c.length);
    QCOMPARE(f.sizeBox().currentText(), c.size);
    QCOMPARE(f.fontBox().currentText(),
             c.face == QLatin1String("default") ? rt.Font().family() : c.face);
    QCOMPARE(pressedButtons(f), c.pressed);
}

void FormatBarTest::barStartsWithLeftAlignmentPressed()
{
    WindowFixture f;
    // Nothing has been typed or selected yet, so this is the state the window sets up by itself.
    QCOMPARE(pressedButtons(f), Buttons{FormatButton::AlignLeft});
    QCOMPARE(f.sizeBox().currentText(), QStringLiteral("14"));
}

void FormatBarTest::justifiedParagraphFromAFileShowsJustify()
{
    WindowFixture f;
    RichTextControl& rt = f.rt();
    // The bar's own Justify button gives left alignment, so justified text has to come in as RTF.
    // \qj justifies the first paragraph and \pard resets the second to the default.
    rt.setTextRTF("{\\rtf1\\ansi {\\qj justified text\\par}{\\pard plain\\par}}");
    select(rt, 3, 0);
    QCOMPARE(pressedButtons(f), Buttons{FormatButton::Justify});
    // "justified text" takes 0 to 13 and its paragraph break 14, so 20 is the end of "plain" in
    // the second paragraph.
    select(rt, 20, 0);
    QCOMPARE(pressedButtons(f), Buttons{FormatButton::AlignLeft});
}

QTEST_MAIN(FormatBarTest)
#include "tst_formatbar.moc"
