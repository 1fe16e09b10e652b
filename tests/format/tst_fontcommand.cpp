/*
 * Runs the window's font command end to end without a real dialog. A test builds a document,
 * selects part of it, queues a scripted answer on the fixture's seam, triggers the "font" action,
 * and then compares the text, the format bar and the swatch with that answer. The selection and
 * the answer must both be in place before the trigger, because the checks follow it directly.
 * Other tests cover answers that are incomplete, refused or cancelled, and how the command works
 * with Undo.
 */
#include "format/swatch.h"
#include "support/windowfixture.h"

#include <QAction>
#include <QComboBox>
#include <QTest>

// Lets a FontChoice travel through a QTest data column and QFETCH. The macro has to stand at
// global scope, before the first use as a column type.
Q_DECLARE_METATYPE(FontChoice)

namespace {

// The four style flags of a selection, compared in one go. A flag without a value means the
// selection mixes styled and unstyled text, so it equals neither true nor false.
struct Styles
{
    // The order counts: stylesOf() and the expected values in the tests fill these by position.
    std::optional<bool> bold, italic, underline, strike;
    bool operator==(const Styles&) const = default;
};

Styles stylesOf(const RichTextControl& rt)
{
    return {rt.SelBold(), rt.SelItalic(), rt.SelUnderline(), rt.SelStrikeThru()};
}

// Must differ from the document's own face, or the checks that the face was set, or did not
// spread, would prove nothing.
const QString kFace = QStringLiteral("Tolvan Test Face");

// "plain bold rest": "bold" bold, italic, underlined, struck and blue at 30 points.
void buildDocument(RichTextControl& rt)
{
    // 15 characters: "plain" is 0 to 4, "bold" 6 to 9 and "rest" 11 to 14. The tests' selections
    // count on these positions.
    rt.setText(QStringLiteral("plain bold rest"));
    // This selection is still in place on return, so a test selects its own range afterwards.
    select(rt, 6, 4);
    rt.setSelBold(true);
    rt.setSelItalic(true);
    rt.setSelUnderline(true);
    rt.setSelStrikeThru(true);
    rt.setSelColor(rgb(0, 0, 255));
    // No test's dialog answer uses 30, so finding it later shows that the size was left alone.
    rt.setSelFontSize(30);
}

} // namespace

// QTest calls each slot once per row of the _data slot with the same name, or once if there is
// none. Each test makes its own WindowFixture, so no document, dialog value or queued answer
// carries over.
class FontCommandTest : public QObject
{
    Q_OBJECT

private slots:
    void dialogWritesEveryAttribute_data();
    void dialogWritesEveryAttribute();
    void emptyFontNameLeavesTheFontAlone();
    void noSizeLeavesTheSizeAlone();
    void aSizeTheTextCannotTakeChangesNothing_data();
    void aSizeTheTextCannotTakeChangesNothing();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void undoRestoresTheDocumentBeforeTheDialog();
    void cancelStillReplacesTheSnapshot();
};

void FontCommandTest::dialogWritesEveryAttribute_data()
{
    QTest::addColumn<FontChoice>("choice");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");

    // Takes in all 15 characters, so the selection starts out with mixed styles, sizes and colours
    // and must end up uniform.
    QTest::newRow("bold and underline over mixed text")
        << FontChoice{kFace, 20, true, false, true, false, rgb(255, 0, 0)} << 0 << 15;
    // The word has all four styles beforehand, so each false in the answer must be written as
    // "off" and not skipped as "no change".
    QTest::newRow("only a size clears the formatted word")
        << FontChoice{kFace, 12, false, false, false, false, rgb(0, 0, 0)} << 6 << 4;
    QTest::newRow("italic and strike-through on plain text")
        << FontChoice{kFace, 9.5, false, true, false, true, rgb(0, 128, 0)} << 0 << 5;
}

void FontCommandTest::dialogWritesEveryAttribute()
{
    QFETCH(FontChoice, choice);
    QFETCH(int, start);
    QFETCH(int, length);

    WindowFixture f;
    RichTextControl& rt = f.rt();
    buildDocument(rt);
    select(rt, start, length);
    // Queued before the trigger, which shows the dialog and takes this answer.
    f.seam.answerFont(choice);

    f.action(QStringLiteral("font"))->trigger();

    QVERIFY(f.seam.allAnswered());
    // One item shown means the dialog alone, with no message box after it.
    QCOMPARE(f.seam.shown().size(), 1);
    QCOMPARE(f.seam.shown().first().flags, 259);
    QCOMPARE(f.cd().Flags, 259);
    QCOMPARE(rt.SelFontName(), std::optional<QString>(choice.name));
    QCOMPARE(rt.SelFontSize(), std::optional<double>(choice.size));
    QCOMPARE(rt.SelColor(), std::optional<OleColor>(choice.color));
    // The outer parentheses keep the macro from splitting the braced list at its commas.
    QCOMPARE(stylesOf(rt),
             (Styles{choice.bold, choice.italic, choice.underline, choice.strikethru}));
    QCOMPARE(swatchColor(f.swatch()), choice.color);
    QCOMPARE(f.fontBox().currentText(), choice.name);
    QCOMPARE(f.formatButton(FormatButton::Bold)->isChecked(), choice.bold);
    QCOMPARE(f.formatButton(FormatButton::Italic)->isChecked(), choice.italic);
    QCOMPARE(f.formatButton(FormatButton::Underline)->isChecked(), choice.underline);
    // The size box shows the text's new size, as it does wherever the caret goes.
    QCOMPARE(f.sizeBox().currentText(), QString::number(choice.size));
    // Only the selection changed.
    if (start + length < 15) {
        // The first character past the selection: 10 for the row that formats "bold", 5 for the
        // row on "plain". The row over the whole text ends at 15 and has nothing to look at.
        select(rt, start + length, 1);
        QVERIFY(rt.SelFontName() != std::optional<QString>(choice.name));
    }
}

void FontCommandTest::emptyFontNameLeavesTheFontAlone()
{
    WindowFixture f;
    RichTextControl& rt = f.rt();
    buildDocument(rt);
    select(rt, 0, 5);
    // "plain" has a single face, so this holds a value and can be dereferenced below.
    const auto faceBefore = rt.SelFontName();
    // Only the name is missing. Size 16 and bold must still arrive, so the command may skip the
    // name but not stop there.
    f.seam.answerFont(FontChoice{QString(), 16, true, false, false, false, 0});

    f.action(QStringLiteral("font"))->trigger();

    QCOMPARE(rt.SelFontName(), faceBefore);
    QCOMPARE(f.fontBox().currentText(), *faceBefore);
    QCOMPARE(rt.SelFontSize(), std::optional<double>(16));
    QCOMPARE(rt.SelBold(), std::optional<bool>(true));
}

// The dialog's size box may be left empty, as it is on first use.
void FontCommandTest::noSizeLeavesTheSizeAlone()
{
    WindowFixture f;
    RichTextControl& rt = f.rt();
    buildDocument(rt);
    select(rt, 6, 4);
    // Size 0 stands for the empty size box. The styles differ from the word's own: bold and
    // underline must go while italic and strike-through stay.
    f.seam.answerFont(FontChoice{kFace, 0, false, true, false, true, rgb(255, 0, 0)});

    f.action(QStringLiteral("font"))->trigger();

    // A missing size is no error, so no message box may appear.
    QCOMPARE(f.seam.boxes().size(), 0);
    QCOMPARE(rt.SelFontSize(), std::optional<double>(30));
    QCOMPARE(stylesOf(rt), (Styles{false, true, false, true}));
    QCOMPARE(rt.SelColor(), std::optional<OleColor>(rgb(255, 0, 0)));
    QCOMPARE(rt.SelFontName(), std::optional<QString>(kFace));
}

void FontCommandTest::aSizeTheTextCannotTakeChangesNothing_data()
{
    QTest::addColumn<double>("size");
    QTest::newRow("too big") << 2000.0;
    // Unlike 0, which means no size was given, 0.2 is a size and has to be refused with a message.
    QTest::newRow("below a quarter point") << 0.2;
}

// The command stopped at the size: the text was struck through and nothing else changed,
// neither the face nor the styles the dialog had been given.
void FontCommandTest::aSizeTheTextCannotTakeChangesNothing()
{
    QFETCH(double, size);

    WindowFixture f;
    RichTextControl& rt = f.rt();
    buildDocument(rt);
    select(rt, 0, 5);
    // The whole document as RTF, so that a face, style or colour applied before the size was
    // refused would show up.
    const QString before = rt.TextRTF();
    f.seam.answerFont(FontChoice{kFace, size, true, true, true, true, rgb(255, 0, 0)});
    // Answers the error message that the refused size brings up.
    f.seam.answerBox(1);

    f.action(QStringLiteral("font"))->trigger();

    QCOMPARE(f.seam.boxes().size(), 1);
    QVERIFY(f.seam.boxes().constFirst().text.contains(QLatin1String("Invalid property value")));
    QCOMPARE(rt.TextRTF(), before);
}

void FontCommandTest::cancelChangesNothing_data()
{
    QTest::addColumn<bool>("cancelError");
    // With CancelError off the dialog call simply returns on Cancel; with it on, Cancel raises an
    // error that the command has to absorb. Both must leave the text alone.
    QTest::newRow("cancel returns") << false;
    QTest::newRow("cancel raises its error") << true;
}

void FontCommandTest::cancelChangesNothing()
{
    QFETCH(bool, cancelError);

    WindowFixture f;
    RichTextControl& rt = f.rt();
    buildDocument(rt);
    // An accepted dialog first, so that the common dialog holds values a Cancel could apply.
    select(rt, 0, 5);
    f.seam.answerFont(FontChoice{kFace, 40, true, true, true, true, rgb(255, 0, 0)});
    f.action(QStringLiteral("font"))->trigger();

    // Spans "plain", now in the test face and bold, the unformatted blank at 5, and "bold" in its
    // old face. Face and bold are therefore both mixed, which is why the name box is empty and the
    // Bold button up at the end.
    select(rt, 0, 10);
    const QString before = rt.document()->toHtml();
    const OleColor swatch = swatchColor(f.swatch());
    f.cd().CancelError = cancelError;
    // Forgets the accepted dialog, so the count below covers the cancelled one only.
    f.seam.clearShown();
    f.seam.cancel();

    f.action(QStringLiteral("font"))->trigger();

    QVERIFY(f.seam.allAnswered());
    QCOMPARE(f.seam.shown().size(), 1); // the dialog, and no error box after it
    QCOMPARE(rt.document()->toHtml(), before);
    QCOMPARE(swatchColor(f.swatch()), swatch);
    QCOMPARE(f.fontBox().currentText(), QString()); // the selection mixes two faces
    QCOMPARE(f.formatButton(FormatButton::Bold)->isChecked(), false);
}

void FontCommandTest::undoRestoresTheDocumentBeforeTheDialog()
{
    WindowFixture f;
    RichTextControl& rt = f.rt();
    buildDocument(rt);
    select(rt, 0, 15);
    const QByteArray before = rt.TextRTF();
    f.seam.answerFont(FontChoice{kFace, 20, false, true, false, false, rgb(255, 0, 0)});
    f.action(QStringLiteral("font"))->trigger();
    // Without this check, an Undo that does nothing would pass if the command had changed nothing
    // either.
    QVERIFY(rt.TextRTF() != before);

    f.action(QStringLiteral("Undo"))->trigger();
    QCOMPARE(rt.TextRTF(), before);
}

// The snapshot comes before the dialog, so Undo after a Cancel goes back only to there.
void FontCommandTest::cancelStillReplacesTheSnapshot()
{
    WindowFixture f;
    RichTextControl& rt = f.rt();
    buildDocument(rt);
    select(rt, 0, 5);
    f.clickFormatButton(FormatButton::Bold);
    const QByteArray boldened = rt.TextRTF();
    f.seam.cancel();
    f.action(QStringLiteral("font"))->trigger();
    // Changed on the control itself, after the cancelled dialog. Undo must bring back the bold
    // text as it stood when that dialog opened, not the text before the button was clicked.
    rt.setSelBold(false);

    f.action(QStringLiteral("Undo"))->trigger();
    QCOMPARE(rt.TextRTF(), boldened);
}

// Supplies main(). The moc output is included below it because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_MAIN(FontCommandTest)
#include "tst_fontcommand.moc"
