// The paragraph between two tables made of rows of different shapes.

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
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        const QString path = f.writeFile(QStringLiteral("shapes.rtf"), kTwoShapes);
        f.seam.answerFile(path, 2);
        f.trigger("open");
        RichTextControl& rt = f.rt();
        QCOMPARE(tablesOf(*rt.document()).size(), 2);
        QCOMPARE(jointOf(*rt.document()).gap, 0.0);
        // Paper and PDF are laid out by Qt's own layout, on a copy.
        const auto paper = [&rt] {
            std::unique_ptr<QTextDocument> copy(rt.document()->clone());
            copy->setPageSize(QSizeF(600, 800));
            return jointOf(*copy);
        };
        QCOMPARE(paper().gap, 0.0);

        // Down out of the first table's only cell lands in the joint.
        rt.setSelStart(tablesOf(*rt.document())[0]->firstPosition());
        QTest::keyClick(&rt, Qt::Key_Down);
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
};

QTEST_MAIN(TableJointTest)
#include "tst_tablejoint.moc"
