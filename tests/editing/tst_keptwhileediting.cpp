#include "editingfixture.h"

#include <QAction>

// What the window does not show goes with the text it belongs to as the user edits, and Undo
// brings it back exactly.

using namespace editing;

namespace {

const QByteArray kFootnote = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Liberation Serif;}}\n"
                             "\\pard\\plain\\f0\\fs24 Claim{\\super\\chftn}{\\footnote\\pard\\plain"
                             "\\f0\\fs20{\\super\\chftn} The source.} and more.\\par}";

const QByteArray kHeading =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Liberation Serif;}}\n"
    "{\\stylesheet{\\s0\\f0\\fs24 Normal;}{\\s1\\sbasedon0\\snext0\\b\\fs32 heading 1;}}\n"
    "\\pard\\plain\\s1\\b\\f0\\fs32 A heading\\par\n\\pard\\plain\\f0\\fs24 Body text.\\par}";

} // namespace

class KeptWhileEditingTest : public QObject
{
    Q_OBJECT

private slots:
    void deletingAFootnoteMarkTakesItsFootnote()
    {
        WindowFixture f;
        RichTextControl& rt = f.rt();
        rt.LoadFile(f.writeFile(QStringLiteral("note.rtf"), kFootnote));
        const QByteArray before = rt.TextRTF();
        QVERIFY(before.contains("\\footnote"));
        QCOMPARE(rt.Text(), QStringLiteral("Claim1 and more."));

        select(rt, 5, 1);
        QTest::keyClick(&rt, Qt::Key_Delete);
        QCOMPARE(rt.Text(), QStringLiteral("Claim and more."));
        QVERIFY2(!rt.TextRTF().contains("\\footnote"), rt.TextRTF().constData());

        f.trigger("Undo");
        QCOMPARE(rt.TextRTF(), before);
    }

    void deletingTextBesideTheMarkKeepsTheFootnote()
    {
        WindowFixture f;
        RichTextControl& rt = f.rt();
        rt.LoadFile(f.writeFile(QStringLiteral("note.rtf"), kFootnote));
        select(rt, 0, 5);
        QTest::keyClick(&rt, Qt::Key_Delete);
        QCOMPARE(rt.Text(), QStringLiteral("1 and more."));
        QVERIFY(rt.TextRTF().contains("\\chftn }{\\footnote"));
    }

    // Typed text used to take the mark's footnote on: "1x" was then no longer the mark, and
    // the footnote came after the typed text.
    void textTypedAfterAFootnoteMarkIsNotTheMark()
    {
        WindowFixture f;
        RichTextControl& rt = f.rt();
        rt.LoadFile(f.writeFile(QStringLiteral("note.rtf"), kFootnote));
        rt.setSelStart(6);
        QTest::keyClicks(&rt, QStringLiteral("x"));
        QCOMPARE(rt.Text(), QStringLiteral("Claim1x and more."));
        const QByteArray rtf = rt.TextRTF();
        QVERIFY2(rtf.contains("\\chftn }{\\footnote"), rtf.constData());
        QVERIFY2(rtf.indexOf("The source.}") < rtf.indexOf("x}"), rtf.constData());
    }

    // Enter used to give the new paragraph the page break too: a page more in other readers.
    void enterKeepsOnePageBreak()
    {
        WindowFixture f;
        RichTextControl& rt = f.rt();
        rt.LoadFile(
            f.writeFile(QStringLiteral("pages.rtf"),
                        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}a\\par \\page b\\par}"));
        rt.setSelStart(3);
        QTest::keyClick(&rt, Qt::Key_Return);
        QTest::keyClicks(&rt, QStringLiteral("c"));
        QCOMPARE(rt.Text(), QStringLiteral("a\nb\nc"));
        QCOMPARE(rt.TextRTF().count("\\page"), 1);
    }

    void typingInAStyledParagraphKeepsItsStyle()
    {
        WindowFixture f;
        RichTextControl& rt = f.rt();
        rt.LoadFile(f.writeFile(QStringLiteral("heading.rtf"), kHeading));
        QVERIFY(rt.TextRTF().contains("{\\stylesheet"));

        // Each key is a step of its own for Undo.
        rt.setSelStart(1);
        QTest::keyClicks(&rt, QStringLiteral("nothe"));
        const QByteArray before = rt.TextRTF();
        QTest::keyClick(&rt, Qt::Key_R);
        QCOMPARE(rt.Text(), QStringLiteral("Another heading\nBody text."));
        const QByteArray typed = rt.TextRTF();
        const qsizetype heading = typed.indexOf("\\pard\\plain\\s1 {");
        QVERIFY2(heading > 0 && typed.indexOf("\\b Another heading}\\par") > heading,
                 typed.constData());
        QVERIFY(typed.contains("{\\stylesheet"));

        f.trigger("Undo");
        QCOMPARE(rt.TextRTF(), before);
    }

    // Hidden text, bookmarks and the like stay out of what the user reads and copies.
    void plainTextHoldsOnlyWhatIsShown()
    {
        WindowFixture f;
        RichTextControl& rt = f.rt();
        rt.LoadFile(f.writeFile(
            QStringLiteral("hidden.rtf"),
            "{\\rtf1\\ansi{\\info{\\title T}}{\\header Head\\par}\\pard Shown {\\v secret }"
            "{\\*\\bkmkstart b}text\\par}"));
        QCOMPARE(rt.Text(), QStringLiteral("Shown text"));
        select(rt, 0, 10);
        QCOMPARE(rt.SelText(), QStringLiteral("Shown text"));
        QVERIFY(rt.TextRTF().contains("\\v secret"));
    }
};

QTEST_MAIN(KeptWhileEditingTest)
#include "tst_keptwhileediting.moc"
