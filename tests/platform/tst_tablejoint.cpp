// The paragraph between two tables made of rows of different shapes, or of the pieces a long
// table is read in.

#include "platform/fileformat.h"
#include "platform/lazydocumentlayout.h"
#include "support/windowfixture.h"

#include <QAbstractTextDocumentLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <memory>

namespace {

const QByteArray kTwoShapes = "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs24"
                              "\\trowd\\cellx2000\\intbl a\\cell\\row"
                              "\\trowd\\cellx4000\\intbl b\\cell\\row\\pard c\\par}";

QList<QTextTable*> tablesOf(const QTextDocument& doc)
{
    QList<QTextTable*> out;
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f))
            out << t;
    return out;
}

// The room between the two tables and the joint paragraph's box, as the document's layout
// puts them.
struct Joint
{
    double gap = 0;
    QRectF box;
    double secondTop = 0;
};

Joint jointOf(const QTextDocument& doc)
{
    const QList<QTextTable*> tables = tablesOf(doc);
    if (tables.size() != 2)
        return {};
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    const QRectF first = layout->frameBoundingRect(tables[0]);
    const QRectF second = layout->frameBoundingRect(tables[1]);
    const QTextBlock joint = doc.findBlock(tables[0]->lastPosition() + 1);
    return {second.top() - first.bottom(), layout->blockBoundingRect(joint), second.top()};
}

// The paragraphs from the end of the first table to the start of the second.
QStringList between(const QTextDocument& doc)
{
    const QList<QTextTable*> tables = tablesOf(doc);
    QStringList out;
    if (tables.size() != 2)
        return out;
    for (QTextBlock b = doc.findBlock(tables[0]->lastPosition() + 1);
         b.isValid() && b.position() < tables[1]->firstPosition(); b = b.next())
        out << b.text();
    return out;
}

// The window showing the file of two shapes, the caret moved Down out of the first table's
// only cell into the joint.
void openIntoTheJoint(WindowFixture& f, const QString& path)
{
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    f.seam.answerFile(path, 2);
    f.trigger("open");
    RichTextControl& rt = f.rt();
    QCOMPARE(tablesOf(*rt.document()).size(), 2);
    rt.setSelStart(tablesOf(*rt.document())[0]->firstPosition());
    QTest::keyClick(&rt, Qt::Key_Down);
}

// Rows of four cells, the first column merged down from row 6 through row 12 where asked.
QByteArray longTable(int rows, bool merged)
{
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs24 Before\\par";
    for (int r = 0; r < rows; ++r) {
        rtf += "\\trowd\\trbrdrh\\brdrs\\brdrw10";
        if (merged && r >= 6 && r <= 12)
            rtf += r == 6 ? "\\clvmgf" : "\\clvmrg";
        rtf += "\\cellx2000\\cellx4000\\cellx6000\\cellx8000";
        for (int c = 0; c < 4; ++c)
            rtf +=
                "\\pard\\intbl r" + QByteArray::number(r) + "c" + QByteArray::number(c) + "\\cell";
        rtf += "\\row";
    }
    return rtf + "\\pard After\\par}";
}

void openInTheWindow(WindowFixture& f, const QString& path)
{
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    f.rt().LoadFile(path);
}

// The cell holding text, in whichever piece.
QTextTableCell cellWith(const QTextDocument& doc, const QString& text)
{
    const QTextCursor found = doc.find(text);
    QTextTable* table = found.currentTable();
    return table ? table->cellAt(found.position()) : QTextTableCell();
}

} // namespace

class TableJointTest : public QObject
{
    Q_OBJECT

private slots:
    // Text typed between the tables used to take no room: it lay under the second table at a
    // line height of 0, both in the view and on paper.
    void typedTextBetweenTablesIsAParagraph()
    {
        WindowFixture f;
        const QString path = f.writeFile(QStringLiteral("shapes.rtf"), kTwoShapes);
        openIntoTheJoint(f, path);
        RichTextControl& rt = f.rt();
        QCOMPARE(jointOf(*rt.document()).gap, 0.0);
        // Paper and PDF are laid out by Qt's own layout, on a copy.
        const auto paper = [&rt] {
            std::unique_ptr<QTextDocument> copy(rt.document()->clone());
            copy->setPageSize(QSizeF(600, 800));
            return jointOf(*copy);
        };
        QCOMPARE(paper().gap, 0.0);

        QTest::keyClicks(&rt, QStringLiteral("Between"));
        QCOMPARE(rt.textCursor().block().text(), QStringLiteral("Between"));

        const Joint view = jointOf(*rt.document());
        QVERIFY2(view.gap > 10, qPrintable(QString::number(view.gap)));
        QVERIFY(view.box.bottom() <= view.secondTop + 0.5);
        const Joint printed = paper();
        QVERIFY2(printed.gap > 10, qPrintable(QString::number(printed.gap)));
        QVERIFY(printed.box.bottom() <= printed.secondTop + 0.5);

        f.trigger("Save");
        QVERIFY(f.seam.allAnswered());
        rt.LoadFile(path);
        QVERIFY2(rt.Text().contains(QStringLiteral("Between")), qPrintable(rt.Text()));
        QCOMPARE(tablesOf(*rt.document()).size(), 2);
        QVERIFY(jointOf(*rt.document()).gap > 10);
    }

    // Enter split the joint's mark onto the new paragraph, so an empty one before the second
    // table was taken for the joint and not written back.
    void enterBesideTextBetweenTablesKeepsTheNewParagraph_data()
    {
        QTest::addColumn<QStringList>("keys"); // "Home", "Return" or text to type
        QTest::addColumn<QStringList>("paragraphs");
        QTest::newRow("Enter at the end") << QStringList{"Return"} << QStringList{"Between", ""};
        QTest::newRow("Enter at the start")
            << QStringList{"Home", "Return"} << QStringList{"", "Between"};
        QTest::newRow("Enter, then text")
            << QStringList{"Return", "More"} << QStringList{"Between", "More"};
    }

    void enterBesideTextBetweenTablesKeepsTheNewParagraph()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, paragraphs);

        WindowFixture f;
        const QString path = f.writeFile(QStringLiteral("shapes.rtf"), kTwoShapes);
        openIntoTheJoint(f, path);
        RichTextControl& rt = f.rt();
        QTest::keyClicks(&rt, QStringLiteral("Between"));
        const double oneLine = jointOf(*rt.document()).gap;
        for (const QString& key : keys) {
            if (key == QLatin1String("Home"))
                QTest::keyClick(&rt, Qt::Key_Home);
            else if (key == QLatin1String("Return"))
                QTest::keyClick(&rt, Qt::Key_Return);
            else
                QTest::keyClicks(&rt, key);
        }
        QCOMPARE(between(*rt.document()), paragraphs);
        // Two lines of text take the room of two.
        if (!paragraphs.contains(QString()))
            QVERIFY2(jointOf(*rt.document()).gap > 1.5 * oneLine,
                     qPrintable(QString::number(jointOf(*rt.document()).gap)));

        f.trigger("Save");
        QVERIFY(f.seam.allAnswered());
        rt.LoadFile(path);
        QCOMPARE(between(*rt.document()), paragraphs);
    }

    // A table of thousands of rows was one of Qt's tables, which Qt lays out whole at any
    // change in it: 0.86 s a key in a cell of 3,000 rows. It is read in pieces of a few
    // dozen cells.
    void aLongTableIsReadInPiecesThatShowAsOne()
    {
        WindowFixture f;
        const QString path = f.writeFile(QStringLiteral("long.rtf"), longTable(100, true));
        openInTheWindow(f, path);
        if (QTest::currentTestFailed())
            return;
        RichTextControl& rt = f.rt();
        const QList<QTextTable*> pieces = tablesOf(*rt.document());
        QVERIFY2(pieces.size() > 5, qPrintable(QString::number(pieces.size())));
        int rows = 0;
        for (const QTextTable* t : pieces) {
            // Eight rows, or more where cells merged down run on past the eighth.
            QVERIFY2(t->rows() <= 13, qPrintable(QString::number(t->rows())));
            rows += t->rows();
        }
        QCOMPARE(rows, 100);
        // No piece ends inside cells merged down.
        QCOMPARE(cellWith(*rt.document(), QStringLiteral("r6c0")).rowSpan(), 7);

        // The caret goes from row to row over the joints, down and up.
        const QTextTable* first = pieces[0];
        const QTextTableCell last = first->cellAt(first->rows() - 1, 1);
        rt.setSelStart(last.firstPosition());
        QTest::keyClick(&rt, Qt::Key_Down);
        QCOMPARE(rt.textCursor().currentTable(), pieces[1]);
        QTest::keyClick(&rt, Qt::Key_Up);
        QCOMPARE(rt.textCursor().currentTable(), first);
        QTest::keyClick(&rt, Qt::Key_End);
        QTest::keyClick(&rt, Qt::Key_Right);
        QTest::keyClick(&rt, Qt::Key_Right);
        QTest::keyClick(&rt, Qt::Key_Right);
        QCOMPARE(rt.textCursor().currentTable(), pieces[1]);

        // Written back as the file's rows, one after another, and as text without the joints.
        rt.SaveFile(path);
        const QByteArray saved = WindowFixture::readFile(path);
        QCOMPARE(saved.count("\\row"), 100);
        QCOMPARE(saved.count("\\clvmrg"), 6);
        QVERIFY(!saved.contains("\\row\\pard\\par"));
        rt.LoadFile(path);
        QCOMPARE(tablesOf(*rt.document()).size(), pieces.size());
        const QString text = f.path(QStringLiteral("long.txt"));
        rt.SaveFile(text, FileFormat::Text);
        const QString lines = QString::fromUtf8(WindowFixture::readFile(text));
        QVERIFY(!lines.contains(QStringLiteral("\n\n")));
        QVERIFY(lines.startsWith(QStringLiteral("Before\nr0c0\nr0c1\n")));
        QVERIFY(lines.contains(QStringLiteral("r12c3\nr13c0\n")));
    }

    // The copy of a piece asked for the paragraph before it, the joint after the piece above,
    // which laid that piece out: a jump into the middle of 3,000 rows copied every piece above,
    // 0.6 s.
    void aJumpIntoALongTableLaysOutWhatIsShown()
    {
        WindowFixture f;
        const QString path = f.writeFile(QStringLiteral("long.rtf"), longTable(400, false));
        openInTheWindow(f, path);
        if (QTest::currentTestFailed())
            return;
        RichTextControl& rt = f.rt();
        auto* layout = static_cast<LazyDocumentLayout*>(rt.document()->documentLayout());
        layout->resetLaidOutCount();
        rt.setSelStart(cellWith(*rt.document(), QStringLiteral("r300c0")).firstPosition());
        QApplication::processEvents();
        QCOMPARE(rt.textCursor().currentTable(), cellWith(*rt.document(), QStringLiteral("r300c0"))
                                                     .firstCursorPosition()
                                                     .currentTable());
        QVERIFY2(layout->laidOutCount() < 400, qPrintable(QString::number(layout->laidOutCount())));
    }

    // Saved as text, the joints between tables and the one Qt keeps before a table that opens
    // the document gave blank lines the file never had.
    void textLeavesOutTheJoints()
    {
        WindowFixture f;
        RichTextControl& rt = f.rt();
        rt.setTextRTF("{\\rtf1\\ansi\\trowd\\cellx2000\\intbl a\\cell\\row"
                      "\\trowd\\cellx4000\\intbl b\\cell\\row\\pard c\\par}");
        const QString path = f.path(QStringLiteral("shapes.txt"));
        rt.SaveFile(path, FileFormat::Text);
        QCOMPARE(WindowFixture::readFile(path), QByteArray("a\nb\nc"));
    }
};

QTEST_MAIN(TableJointTest)
#include "tst_tablejoint.moc"
