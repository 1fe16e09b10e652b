#include "support/windowfixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

std::optional<bool> propertyOf(const RichTextControl& rt, int button)
{
    switch (button) {
    case 8:
        return rt.SelBulleted();
    case 10:
        return rt.SelBold();
    case 11:
        return rt.SelItalic();
    case 12:
        return rt.SelUnderline();
    case 13:
        return rt.SelStrikeThru();
    }
    return std::nullopt;
}

void setStyle(RichTextControl& rt, int button, bool on)
{
    switch (button) {
    case 8:
        return rt.setSelBulleted(on);
    case 10:
        return rt.setSelBold(on);
    case 11:
        return rt.setSelItalic(on);
    case 12:
        return rt.setSelUnderline(on);
    case 13:
        return rt.setSelStrikeThru(on);
    }
}

// "plain bold big" / "right" / "centred" (bulleted) / "struck" (struck through, underlined),
// all 14 points but "big", which is 18-point italic in another face.
constexpr int kPlain = 3, kBold = 8, kBig = 13, kRight = 17, kCentred = 24, kStruck = 32;
const QString kOtherFace = QStringLiteral("Tolvan Test Face");

void buildFormattedDocument(RichTextControl& rt)
{
    rt.setText(QStringLiteral("plain bold big\nright\ncentred\nstruck"));
    select(rt, 0, int(rt.Text().size()));
    rt.setSelFontSize(14);
    select(rt, 6, 4);
    rt.setSelBold(true);
    select(rt, 11, 3);
    rt.setSelItalic(true);
    rt.setSelFontSize(18);
    rt.setSelFontName(kOtherFace);
    select(rt, kRight, 0);
    rt.setSelAlignment(1);
    select(rt, kCentred, 0);
    rt.setSelAlignment(2);
    rt.setSelBulleted(true);
    select(rt, 29, 6);
    rt.setSelStrikeThru(true);
    rt.setSelUnderline(true);
}

QList<int> pressedButtons(const WindowFixture& f)
{
    QList<int> pressed;
    for (int i : {3, 4, 5, 6, 8, 10, 11, 12, 13})
        if (f.formatButton(FormatButton(i))->isChecked())
            pressed << i;
    return pressed;
}

} // namespace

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
    void ctrlKeysRunTheStyleButtons_data();
    void ctrlKeysRunTheStyleButtons();
    void barFollowsTheCaret_data();
    void barFollowsTheCaret();
    void barStartsWithLeftAlignmentPressed();
    void justifiedParagraphFromAFileShowsJustify();
};

void FormatBarTest::toggleButtons_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("before"); // "plain", "formatted", "partly"
    QTest::addColumn<bool>("afterOne");

    const struct
    {
        int button;
        const char* name;
    } buttons[] = {{8, "bullets"}, {10, "bold"}, {11, "italic"}, {12, "underline"}, {13, "strike"}};
    for (const auto& b : buttons) {
        QTest::addRow("%s on plain text", b.name) << b.button << "plain" << true;
        QTest::addRow("%s on formatted text", b.name) << b.button << "formatted" << false;
        QTest::addRow("%s on partly formatted text", b.name) << b.button << "partly" << true;
    }
}

void FormatBarTest::toggleButtons()
{
    QFETCH(int, button);
    QFETCH(QString, before);
    QFETCH(bool, afterOne);

    WindowFixture f;
    RichTextControl& rt = f.rt();
    rt.setText(QStringLiteral("one\ntwo"));
    if (before == QLatin1String("formatted")) {
        select(rt, 0, 7);
        setStyle(rt, button, true);
    } else if (before == QLatin1String("partly")) {
        select(rt, 0, 3);
        setStyle(rt, button, true);
    }
    select(rt, 0, 7);
    QCOMPARE(propertyOf(rt, button).has_value(), before != QLatin1String("partly"));

    f.clickFormatButton(FormatButton(button));
    QCOMPARE(propertyOf(rt, button), std::optional<bool>(afterOne));
    QCOMPARE(f.formatButton(FormatButton(button))->isChecked(), afterOne);

    f.clickFormatButton(FormatButton(button));
    QCOMPARE(propertyOf(rt, button), std::optional<bool>(!afterOne));
    QCOMPARE(f.formatButton(FormatButton(button))->isChecked(), !afterOne);
    QVERIFY(f.seam.shown().isEmpty());
}

void FormatBarTest::alignmentButtons_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("shownPressed");

    QTest::newRow("3 right") << 3 << "righ alignment" << 1 << 3;
    QTest::newRow("4 left") << 4 << "left alignment" << 0 << 4;
    QTest::newRow("5 centre") << 5 << "center alignment" << 2 << 5;
    // The text is left-aligned afterwards, and the bar says so.
    QTest::newRow("6 justify gives left") << 6 << "justify" << 0 << 4;
}

void FormatBarTest::alignmentButtons()
{
    QFETCH(int, button);
    QFETCH(QString, toolTip);
    QFETCH(int, alignment);
    QFETCH(int, shownPressed);

    WindowFixture f;
    RichTextControl& rt = f.rt();
    QCOMPARE(f.formatButton(FormatButton(button))->toolTip(), toolTip);
    rt.setText(QStringLiteral("one\ntwo\nthree"));
    // Start from a paragraph style that none of the buttons gives.
    select(rt, 0, 13);
    rt.setSelAlignment(alignment == 2 ? 1 : 2);
    select(rt, 2, 5);

    f.clickFormatButton(FormatButton(button));
    QCOMPARE(rt.SelAlignment(), std::optional<int>(alignment));
    select(rt, 10, 0);
    QCOMPARE(rt.SelAlignment(), std::optional<int>(alignment == 2 ? 1 : 2));
    select(rt, 2, 5);
    QCOMPARE(pressedButtons(f), QList<int>{shownPressed});
}

void FormatBarTest::separatorsAndPlaceholdersChangeNothing()
{
    WindowFixture f;
    RichTextControl& rt = f.rt();
    buildFormattedDocument(rt);
    select(rt, 0, int(rt.Text().size()));
    const QString before = rt.document()->toHtml();
    const QList<int> pressed = pressedButtons(f);
    for (int i : {1, 2, 7, 9, 14}) {
        f.clickFormatButton(FormatButton(i));
        f.formatButton(FormatButton(i))->trigger();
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
    box->setFocus();
    const int index = box->findText(QStringLiteral("72"));
    box->setCurrentIndex(index);
    emit box->activated(index);

    QCOMPARE(rt.SelFontSize(), std::optional<double>(72));
    QCOMPARE(f.window->focusWidget(), &rt);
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
    const int entries = box->count();
    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Return);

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

void FormatBarTest::ctrlKeysRunTheStyleButtons_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("barShown");
    QTest::newRow("Ctrl+B") << int(Qt::Key_B) << 10 << true;
    QTest::newRow("Ctrl+I") << int(Qt::Key_I) << 11 << true;
    QTest::newRow("Ctrl+U") << int(Qt::Key_U) << 12 << true;
    QTest::newRow("Ctrl+B with the format bar hidden") << int(Qt::Key_B) << 10 << false;
}

void FormatBarTest::ctrlKeysRunTheStyleButtons()
{
    QFETCH(int, key);
    QFETCH(int, button);
    QFETCH(bool, barShown);

    WindowFixture f;
    frmword& w = *f.window;
    if (!barShown)
        f.action(QStringLiteral("Formatbar"))->trigger();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    RichTextControl& rt = f.rt();
    rt.setFocus();
    QTest::keyClicks(&rt, QStringLiteral("word"));
    select(rt, 0, 4);

    QTest::keyClick(&rt, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(propertyOf(rt, button), std::optional<bool>(true));
    QCOMPARE(rt.Text(), QStringLiteral("word"));
    QTest::keyClick(&rt, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(propertyOf(rt, button), std::optional<bool>(false));
}

void FormatBarTest::barFollowsTheCaret_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("face"); // "default": the document's own font
    QTest::addColumn<QList<int>>("pressed");

    const QString d = QStringLiteral("default");
    QTest::newRow("in plain text") << kPlain << 0 << "14" << d << QList<int>{4};
    QTest::newRow("in bold text") << kBold << 0 << "14" << d << QList<int>{4, 10};
    QTest::newRow("in 18-point italic text")
        << kBig << 0 << "18" << kOtherFace << QList<int>{4, 11};
    QTest::newRow("across plain and bold") << 3 << 5 << "14" << d << QList<int>{4};
    QTest::newRow("across bold and big") << 8 << 5 << ""
                                         << "" << QList<int>{4};
    QTest::newRow("in a right-aligned paragraph") << kRight << 0 << "14" << d << QList<int>{3};
    QTest::newRow("in a centred bulleted paragraph")
        << kCentred << 0 << "14" << d << QList<int>{5, 8};
    QTest::newRow("across right and centred paragraphs")
        << kRight << 7 << "14" << d << QList<int>{};
    QTest::newRow("in struck underlined text")
        << kStruck << 0 << "14" << d << QList<int>{4, 12, 13};
}

void FormatBarTest::barFollowsTheCaret()
{
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, size);
    QFETCH(QString, face);
    QFETCH(QList<int>, pressed);

    WindowFixture f;
    RichTextControl& rt = f.rt();
    buildFormattedDocument(rt);
    select(rt, 0, 0);
    // A bar that shows its last clicks rather than the text.
    for (int i : {3, 8, 10, 11, 12, 13})
        f.formatButton(FormatButton(i))->setChecked(true);
    f.sizeBox().setEditText(QStringLiteral("99"));
    f.fontBox().setEditText(QStringLiteral("stale"));

    select(rt, start, length);
    QCOMPARE(f.sizeBox().currentText(), size);
    QCOMPARE(f.fontBox().currentText(),
             face == QLatin1String("default") ? rt.Font().family() : face);
    QCOMPARE(pressedButtons(f), pressed);
}

void FormatBarTest::barStartsWithLeftAlignmentPressed()
{
    WindowFixture f;
    QCOMPARE(pressedButtons(f), QList<int>{4});
    QCOMPARE(f.sizeBox().currentText(), QStringLiteral("14"));
}

void FormatBarTest::justifiedParagraphFromAFileShowsJustify()
{
    WindowFixture f;
    RichTextControl& rt = f.rt();
    rt.setTextRTF("{\\rtf1\\ansi {\\qj justified text\\par}{\\pard plain\\par}}");
    select(rt, 3, 0);
    QCOMPARE(pressedButtons(f), QList<int>{6});
    select(rt, 20, 0);
    QCOMPARE(pressedButtons(f), QList<int>{4});
}

QTEST_MAIN(FormatBarTest)
#include "tst_formatbar.moc"
