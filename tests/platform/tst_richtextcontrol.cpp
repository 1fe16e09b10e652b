/*
 * Drives RichTextControl through its properties and methods and checks what it reports against the
 * text document beneath. Most tests fill it with the same two-paragraph sample, select a range by
 * start and length, then read or write the selection's format; the expected numbers depend on the
 * sample's exact positions. Other tests cover searching, change notification, refused values, key
 * filtering and the replacement of the document on loading.
 */
#include "platform/platformerror.h"
#include "platform/richtextcontrol.h"
#include "support/selection.h"

#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextImageFormat>

namespace {

// "Hello bold" / picture + "world" in two paragraphs; "bold" is bold and red, "world" italic
// and centred.
void buildSample(RichTextControl& rt)
{
    QTextDocument* doc = rt.document();
    // The resource has to carry the same name as the image format inserted below, as that is how
    // the document finds the picture.
    doc->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("img://1")),
                     QImage(8, 8, QImage::Format_RGB32));
    QTextCursor c(doc);
    QTextCharFormat plain;
    // The baseline test multiplies by this size of 12, so the two must change together.
    plain.setFontPointSize(12);
    c.insertText(QStringLiteral("Hello "), plain);
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(255, 0, 0));
    c.insertText(QStringLiteral("bold"), bold);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // The new block format applies to the second paragraph; the first keeps the default alignment.
    // The break itself takes position 10.
    c.insertBlock(centred);
    QTextImageFormat image;
    image.setName(QStringLiteral("img://1"));
    c.insertImage(image);
    QTextCharFormat italic = plain;
    italic.setFontItalic(true);
    c.insertText(QStringLiteral("world"), italic);
}

// One row of the getters on a selection of the sample: each value as text, "null" where the
// selection mixes it.
struct MixedCase
{
    int start;
    int length;
    QString bold;
    QString italic;
    QString alignment;
    QString color;
};

// One row of Find in "Cat concat cat": the word, where the search starts and its options, and
// where the word is found, -1 for nowhere.
struct FindCase
{
    QString word;
    int start = 0;
    bool wholeWord = false;
    bool matchCase = false;
    int found;
};

} // namespace

// Lets the rows pass through QTest's data columns, which store their values as variants. The macro
// specialises a Qt template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(MixedCase)
Q_DECLARE_METATYPE(FindCase)

class RichTextControlTest : public QObject
{
    Q_OBJECT
private slots:
    void positionsCountBreaksAndPicturesAsOne()
    {
        RichTextControl rt;
        buildSample(rt);
        // "Hello bold" is 0-9, the break 10, the picture 11, "world" 12-16.
        QCOMPARE(rt.Text().size(), 17);
        select(rt, 12, 5);
        QCOMPARE(rt.SelText(), QStringLiteral("world"));
        // Six positions from 6: the four letters of "bold", the break as a newline and the picture
        // as one object replacement character.
        select(rt, 6, 6);
        QCOMPARE(rt.SelText(), QStringLiteral("bold\n") + QChar(QChar::ObjectReplacementCharacter));
        // A start past the end is held to 17, the place after the last character.
        rt.setSelStart(1000);
        QCOMPARE(rt.SelStart(), 17);
        // Of the 100 asked for, 17 - 15 = 2 remain.
        select(rt, 15, 100);
        QCOMPARE(rt.SelLength(), 2);
    }

    void gettersReportMixedSelectionsAsNull_data()
    {
        QTest::addColumn<MixedCase>("c");
        // The ranges follow the sample's positions. "Across paragraphs" takes 8 to 13, which is
        // "ld", the break, the picture and "wo", so all four values are mixed. A selection of
        // length 0 has nothing to mix and reports the format at the caret. The colour has red in
        // its low byte, so pure red reads 255, and centred reads 2.
        const QList<std::pair<const char*, MixedCase>> cases = {
            {"plain word",
             {.start = 0,
              .length = 5,
              .bold = "false",
              .italic = "false",
              .alignment = "0",
              .color = "0"}},
            {"bold word",
             {.start = 6,
              .length = 4,
              .bold = "true",
              .italic = "false",
              .alignment = "0",
              .color = "255"}},
            {"plain and bold",
             {.start = 0,
              .length = 10,
              .bold = "null",
              .italic = "false",
              .alignment = "0",
              .color = "null"}},
            {"across paragraphs",
             {.start = 8,
              .length = 6,
              .bold = "null",
              .italic = "null",
              .alignment = "null",
              .color = "null"}},
            {"caret in bold",
             {.start = 8,
              .length = 0,
              .bold = "true",
              .italic = "false",
              .alignment = "0",
              .color = "255"}},
            {"italic centred",
             {.start = 12,
              .length = 5,
              .bold = "false",
              .italic = "true",
              .alignment = "2",
              .color = "0"}},
        };
        for (const auto& [name, c] : cases)
            QTest::newRow(name) << c;
    }

    void gettersReportMixedSelectionsAsNull()
    {
        QFETCH(MixedCase, c);
        RichTextControl rt;
        buildSample(rt);
        select(rt, c.start, c.length);
        // Turns an optional of whatever type into text, so one row can hold the four expectations.
        // Booleans get a branch of their own, chosen at compile time, because the number
        // conversion would not give the words the rows use.
        auto text = [](auto v) {
            if (!v)
                return QStringLiteral("null");
            if constexpr (std::is_same_v<std::decay_t<decltype(*v)>, bool>)
                return *v ? QStringLiteral("true") : QStringLiteral("false");
            else
                return QString::number(*v);
        };
        QCOMPARE(text(rt.SelBold()), c.bold);
        QCOMPARE(text(rt.SelItalic()), c.italic);
        QCOMPARE(text(rt.SelAlignment()), c.alignment);
        QCOMPARE(text(rt.SelColor()), c.color);
    }

    void findHonoursItsOptions_data()
    {
        QTest::addColumn<FindCase>("c");
        // The words of "Cat concat cat" start at 0, 4 and 11, and "concat" holds another "cat" at
        // 7. Starting at 1 finds that one unless whole words are asked for, which leads on to 11.
        // "Cat" with matching case from 1 finds nothing, which also shows that the search does not
        // wrap round to 0. With both options the capital rules out 0 and the word rule 7, leaving
        // 11.
        const QList<std::pair<const char*, FindCase>> cases = {
            {"plain", {.word = "cat", .found = 0}},
            {"from a start", {.word = "cat", .start = 1, .found = 7}},
            {"whole word", {.word = "cat", .start = 1, .wholeWord = true, .found = 11}},
            {"match case", {.word = "Cat", .start = 1, .matchCase = true, .found = -1}},
            {"both", {.word = "cat", .wholeWord = true, .matchCase = true, .found = 11}},
            {"missing", {.word = "dog", .found = -1}},
        };
        for (const auto& [name, c] : cases)
            QTest::newRow(name) << c;
    }

    void findHonoursItsOptions()
    {
        QFETCH(FindCase, c);
        RichTextControl rt;
        rt.setText(QStringLiteral("Cat concat cat"));
        // This selection equals no expected hit, so a miss that moved it can be told from one that
        // left it alone.
        select(rt, 2, 1);
        // The control's option bits: 2 whole word, 4 match case.
        const int options = (c.wholeWord ? 2 : 0) | (c.matchCase ? 4 : 0);
        QCOMPARE(rt.Find(c.word, c.start, -1, options), c.found);
        if (c.found >= 0) {
            QCOMPARE(rt.SelStart(), c.found);
            QCOMPARE(rt.SelLength(), c.word.size());
        } else {
            QCOMPARE(rt.SelStart(), 2); // a miss leaves the selection
            QCOMPARE(rt.SelLength(), 1);
        }
    }

    void selTextWriteTakesTheFormatAtTheSelectionsStart()
    {
        RichTextControl rt;
        buildSample(rt);
        select(rt, 6, 6); // from "bold" into the next paragraph
        rt.setSelText(QStringLiteral("new"));
        // Positions 6 to 11 held "bold", the break and the picture. With the break gone the two
        // paragraphs become one: "Hello " + "new" + "world".
        QCOMPARE(rt.Text(), QStringLiteral("Hello newworld"));
        // The caret ends after the inserted text, 6 + 3 = 9.
        QCOMPARE(rt.SelStart(), 9);
        select(rt, 6, 3);
        // Bold and red come from the first replaced letter, not from the italic text that follows.
        QCOMPARE(rt.SelBold(), std::optional<bool>(true));
        QCOMPARE(rt.SelColor(), std::optional<OleColor>(255));
    }

    void settersFormatTheSelection()
    {
        RichTextControl rt;
        buildSample(rt);
        // Ten characters take in both the plain and the bold run, so a setter that reached just
        // one of them would leave its getter null.
        select(rt, 0, 10);
        rt.setSelBold(true);
        rt.setSelUnderline(true);
        rt.setSelStrikeThru(true);
        rt.setSelFontName(QStringLiteral("DejaVu Serif"));
        rt.setSelFontSize(QStringLiteral("20"));
        rt.setSelAlignment(1);
        rt.setSelBulleted(true);
        QCOMPARE(rt.SelBold(), std::optional<bool>(true));
        QCOMPARE(rt.SelUnderline(), std::optional<bool>(true));
        QCOMPARE(rt.SelStrikeThru(), std::optional<bool>(true));
        QCOMPARE(rt.SelFontName(), std::optional<QString>(QStringLiteral("DejaVu Serif")));
        QCOMPARE(rt.SelFontSize(), std::optional<double>(20));
        QCOMPARE(rt.SelAlignment(), std::optional<int>(1));
        QCOMPARE(rt.SelBulleted(), std::optional<bool>(true));
        // The bullet is a real list on the block, not merely a flag the getter hands back.
        QVERIFY(rt.document()->firstBlock().textList());
        rt.setSelBulleted(false);
        QCOMPARE(rt.SelBulleted(), std::optional<bool>(false));
        // Covers both paragraphs; one that was still bulleted would make the answer null.
        select(rt, 0, 17);
        QCOMPARE(rt.SelBulleted(), std::optional<bool>(false));
    }

    void refusedValuesRaise()
    {
        RichTextControl rt;
        // Four kinds of refusal raise the same exception type: text that is no number, a size of
        // zero, an alignment out of range and a file that cannot be opened.
        QVERIFY_THROWS_EXCEPTION(PlatformError, rt.setSelFontSize(QStringLiteral("big")));
        QVERIFY_THROWS_EXCEPTION(PlatformError, rt.setSelFontSize(0.0));
        QVERIFY_THROWS_EXCEPTION(PlatformError, rt.setSelAlignment(5));
        QVERIFY_THROWS_EXCEPTION(PlatformError, rt.LoadFile(QStringLiteral("/nonexistent/x.rtf")));
    }

    void baselineOffsetRaisesAndKeepsTwips()
    {
        RichTextControl rt;
        buildSample(rt);
        select(rt, 0, 5);
        rt.setSelBaselineOffset(120);
        QCOMPARE(rt.SelBaselineOffset(), std::optional<int>(120));
        QTextCursor c(rt.document());
        // A cursor's character format is that of the character before it, so position 1 reads the
        // first letter.
        c.setPosition(1);
        QVERIFY(c.charFormat().baselineOffset() > 0);
        // A size change keeps the offset in twips, so the raise in points stays the same.
        const double before = c.charFormat().baselineOffset() * 12;
        rt.setSelFontSize(24.0);
        c.setPosition(1);
        QCOMPARE(rt.SelBaselineOffset(), std::optional<int>(120));
        QVERIFY(qAbs(c.charFormat().baselineOffset() * 24 - before) < 1);
        // Now takes in the raised "Hello" and the text after it that was not raised, so there is
        // no single value to report.
        select(rt, 0, 10);
        QCOMPARE(rt.SelBaselineOffset(), std::nullopt);
        rt.setSelBaselineOffset(-48);
        QCOMPARE(rt.SelBaselineOffset(), std::optional<int>(-48));
    }

    void formattingRaisesNoChangeButTextDoes()
    {
        RichTextControl rt;
        buildSample(rt);
        int changes = 0;
        // Connected after the sample is built, so that building it is not counted.
        connect(&rt, &RichTextControl::Change, [&] { ++changes; });
        select(rt, 0, 5);
        rt.setSelBold(true);
        rt.setSelFontSize(30.0);
        rt.setSelAlignment(2);
        rt.setSelBaselineOffset(40);
        // Qt's own textChanged signal also fires when formatting is applied, so Change cannot
        // simply pass it on.
        QCOMPARE(changes, 0);
        rt.setSelText(QStringLiteral("Howdy"));
        QVERIFY(changes > 0);
    }

    void rightMarginAndBackColor()
    {
        RichTextControl rt;
        QCOMPARE(rt.lineWrapMode(), QTextEdit::WidgetWidth);
        // The margin is in twips, 1440 to the inch, so the wrap width in pixels equals the logical
        // dots per inch. A margin of 0 goes back to wrapping at the widget's width.
        rt.setRightMargin(1440);
        QCOMPARE(rt.lineWrapMode(), QTextEdit::FixedPixelWidth);
        QCOMPARE(rt.lineWrapColumnOrWidth(), rt.logicalDpiX());
        rt.setRightMargin(0);
        QCOMPARE(rt.lineWrapMode(), QTextEdit::WidgetWidth);
        // Three different components, so that channels swapped on the way in or out would show.
        rt.setBackColor(rgb(10, 20, 30));
        QCOMPARE(rt.BackColor(), rgb(10, 20, 30));
    }

    void openingHandsTheViewANewDocumentNotLaidOut_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("paragraph");
        QTest::addColumn<QByteArray>("tail");
        // Both rows are written under the same .rtf name, so the plain text has to load in spite
        // of its extension.
        QTest::newRow("rtf") << QByteArray("{\\rtf1 ") << QByteArray("Line of text\\par\n")
                             << QByteArray("}");
        QTest::newRow("plain text") << QByteArray() << QByteArray("Line of text\n") << QByteArray();
    }

    // The view lays a replaced document out a screen at a time; one filled in place it lays
    // out whole. What the control set on its document must survive the replacement.
    void openingHandsTheViewANewDocumentNotLaidOut()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, paragraph);
        QFETCH(QByteArray, tail);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("long.rtf"));
        {
            // The inner scope closes the file, which writes out buffered data before the control
            // reads it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(head + paragraph.repeated(5000) + tail);
        }
        RichTextControl rt;
        rt.resize(400, 300);
        rt.show();
        QFont font(QStringLiteral("DejaVu Serif"), 17);
        rt.document()->setDefaultFont(font);
        rt.setRightMargin(2880);
        buildSample(rt);
        // Away from the start, so the zeros checked after loading prove that the selection was
        // reset.
        select(rt, 3, 2);
        // The pointer clears itself when its document is deleted, which tells a replaced document
        // from one refilled in place.
        QPointer<QTextDocument> old = rt.document();
        int changes = 0;
        connect(&rt, &RichTextControl::Change, [&] { ++changes; });

        rt.LoadFile(path);

        QVERIFY(old.isNull());
        QVERIFY(rt.document()->blockCount() >= 5000);
        // No lines in a paragraph this near the end means that the layout has not got there, as a
        // 300 pixel view needs only the top.
        QCOMPARE(rt.document()->findBlockByNumber(4990).layout()->lineCount(), 0);
        QCOMPARE(changes, 1);
        QCOMPARE(rt.SelStart(), 0);
        QCOMPARE(rt.SelLength(), 0);
        QCOMPARE(rt.Font(), font);
        QCOMPARE(rt.lineWrapMode(), QTextEdit::FixedPixelWidth);
        // 2880 twips are two inches. The width was set on the old document and has to be carried
        // over to the new one.
        QCOMPARE(int(rt.document()->textWidth()), 2 * rt.logicalDpiX());
        QVERIFY(rt.document()->isUndoRedoEnabled());
        rt.setSelText(QStringLiteral("x"));
        QCOMPARE(changes, 2);
        // The one step is the letter just inserted; loading must leave none of its own to undo.
        QCOMPARE(rt.document()->availableUndoSteps(), 1);
    }

    void keyDownCanSwallowAKey()
    {
        RichTextControl rt;
        // The handler gets the key by reference, and setting it to 0 stops the character from
        // being typed. Key codes are those of the capitals, so a typed "x" arrives as 'X'.
        connect(&rt, &RichTextControl::KeyDown, [](int& key, int) {
            if (key == 'X')
                key = 0;
        });
        QTest::keyClicks(&rt, QStringLiteral("axb"));
        QCOMPARE(rt.Text(), QStringLiteral("ab"));
    }
};

QTEST_MAIN(RichTextControlTest)
#include "tst_richtextcontrol.moc"
