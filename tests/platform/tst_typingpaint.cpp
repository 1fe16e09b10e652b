#include "layoutwords.h"
#include "platform/lazydocumentlayout.h"
#include "platform/lazyview.h"

#include <QPaintEvent>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextTable>
#include <cmath>
#include <memory>

namespace {

const QSize kViewSize(420, 300);
constexpr int kParagraphs = 300;

// Paragraphs of a few lines at 115 % line spacing, as word processors write them: their
// lines are a fraction of a pixel high.
void build(QTextDocument& doc)
{
    QTextCursor c(&doc);
    QTextBlockFormat spaced;
    spaced.setLineHeight(115, QTextBlockFormat::ProportionalHeight);
    spaced.setBottomMargin(10.0 / 3);
    for (int i = 0; i < kParagraphs; ++i) {
        if (i)
            c.insertBlock();
        c.setBlockFormat(spaced);
        c.insertText(words(20 + i * 7 % 25));
    }
}

// The same, with a small table after paragraph kTableAfter.
constexpr int kTableAfter = 6;

void buildWithTable(QTextDocument& doc)
{
    build(doc);
    QTextCursor c(doc.findBlockByNumber(kTableAfter));
    c.movePosition(QTextCursor::EndOfBlock);
    QTextTableFormat format;
    format.setBorder(1);
    QTextTable* table = c.insertTable(2, 2, format);
    for (int cell = 0; cell < 4; ++cell)
        table->cellAt(cell / 2, cell % 2).firstCursorPosition().insertText(words(3 + cell));
}

// What each paint of a widget covered: Qt's text view draws each paint's whole bounding
// rectangle.
class PaintSpy : public QObject
{
public:
    explicit PaintSpy(QWidget& w) { w.installEventFilter(this); }
    QList<QRect> painted;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted << static_cast<QPaintEvent*>(e)->rect();
        return false;
    }
};

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

struct View
{
    QTextEdit edit;
    // Installed before the layout, so that it sees the paints the view is given to draw.
    std::unique_ptr<PaintSpy> text, bar;

    explicit View(void (*fill)(QTextDocument&))
    {
        edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit.resize(kViewSize);
        fill(*edit.document());
        // The view's caret went along with the text as it was put in.
        edit.moveCursor(QTextCursor::Start);
        text = std::make_unique<PaintSpy>(*edit.viewport());
        installLazyLayout(*edit.document(), edit);
        bar = std::make_unique<PaintSpy>(*edit.verticalScrollBar());
        edit.show();
    }
    double top(int block) const
    {
        const QTextDocument* doc = edit.document();
        return doc->documentLayout()->blockBoundingRect(doc->findBlockByNumber(block)).top();
    }
    // Lays out every paragraph up to the block, so that none above it stands in with a guess.
    void layOutTo(int block) const
    {
        for (int i = 0; i <= block; ++i)
            top(i);
    }
};

int lineCount(const QTextEdit& e, int block)
{
    return e.document()->findBlockByNumber(block).layout()->lineCount();
}

} // namespace

class TypingPaintTest : public QObject
{
    Q_OBJECT
private slots:
    void aKeyThatChangesTheHeightPaintsOnlyWhatChanged_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::newRow("a line added: the text below moves down") << true;
        QTest::newRow("a line taken away: the text below moves up") << false;
    }

    // The text below moves by whole pixels, which the view moves rather than painting them
    // again; the scroll bar's slider stays where it was, so it is not painted either.
    void aKeyThatChangesTheHeightPaintsOnlyWhatChanged()
    {
        QFETCH(bool, adding);
        View v(build);
        QVERIFY(QTest::qWaitForWindowExposed(&v.edit));
        v.edit.setFocus();
        constexpr int typed = 1;
        QTextCursor c(v.edit.document()->findBlockByNumber(typed));
        c.movePosition(QTextCursor::EndOfBlock);
        v.edit.setTextCursor(c);
        settle();
        const int lines = lineCount(v.edit, typed);
        const double below = v.top(typed + 1);
        for (int key = 0; key < 200 && lineCount(v.edit, typed) == lines; ++key) {
            v.text->painted.clear();
            v.bar->painted.clear();
            if (adding)
                QTest::keyClick(&v.edit, Qt::Key_M);
            else
                QTest::keyClick(&v.edit, Qt::Key_Backspace);
            settle();
        }
        QVERIFY(lineCount(v.edit, typed) != lines);
        QCOMPARE(v.edit.verticalScrollBar()->value(), 0);
        const double moved = v.top(typed + 1) - below;
        QVERIFY2(moved == std::round(moved), qPrintable(QString::number(moved)));

        // Rows of the view painted by that last key.
        const int scrolled = v.edit.verticalScrollBar()->value();
        // Its lines as they were and as they are.
        const int paragraphBottom =
            int(std::ceil(v.top(typed + 1) + std::max(0.0, -moved))) - scrolled;
        const int uncovered = adding ? 0 : int(-moved);
        for (const QRect& r : v.text->painted)
            QVERIFY2(r.bottom() < paragraphBottom + 3 ||
                         r.top() >= kViewSize.height() - uncovered - 10,
                     qPrintable(QStringLiteral("painted rows %1 to %2, the paragraph ends at %3")
                                    .arg(r.top())
                                    .arg(r.bottom())
                                    .arg(paragraphBottom)));
        QVERIFY2(v.bar->painted.isEmpty(), "the scroll bar was painted");

        // It is painted when its slider moves.
        v.edit.verticalScrollBar()->setValue(v.edit.verticalScrollBar()->maximum());
        settle();
        QVERIFY(!v.bar->painted.isEmpty());
    }

    // The typed paragraph keeps what its height moved by less than a pixel, and gives it up
    // once typing goes to another paragraph: positions stay within half a pixel of a fresh
    // layout's and come back to them.
    void positionsStayWithinHalfAPixelOfAFreshLayout_data()
    {
        QTest::addColumn<bool>("inTable");
        QTest::newRow("then typing in another paragraph") << false;
        QTest::newRow("then typing in a table cell") << true;
    }

    void positionsStayWithinHalfAPixelOfAFreshLayout()
    {
        QFETCH(bool, inTable);
        View v(inTable ? buildWithTable : build);
        QVERIFY(QTest::qWaitForWindowExposed(&v.edit));
        v.edit.setFocus();
        const auto typeAtEnd = [&](int block, int keys) {
            QTextCursor c(v.edit.document()->findBlockByNumber(block));
            c.movePosition(QTextCursor::EndOfBlock);
            v.edit.setTextCursor(c);
            settle();
            for (int i = 0; i < keys; ++i)
                QTest::keyClick(&v.edit, Qt::Key_M);
            settle();
        };
        // Against a copy laid out afresh, every paragraph between.
        const auto offBy = [&](int block) {
            std::unique_ptr<QTextDocument> copy(v.edit.document()->clone());
            QTextEdit fresh;
            fresh.resize(kViewSize);
            fresh.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            fresh.setDocument(copy.get());
            installLazyLayout(*copy, fresh);
            fresh.show();
            settle();
            v.layOutTo(block);
            double worst = 0;
            const QAbstractTextDocumentLayout* layout = copy->documentLayout();
            for (int i = 0; i <= block; ++i)
                worst = std::max(
                    worst, std::abs(v.top(i) -
                                    layout->blockBoundingRect(copy->findBlockByNumber(i)).top()));
            return worst;
        };
        typeAtEnd(1, 120);
        const double typing = offBy(40);
        QVERIFY2(typing <= 0.5, qPrintable(QString::number(typing)));
        if (inTable) {
            QTextCursor c(v.edit.document()->findBlockByNumber(kTableAfter));
            v.edit.setTextCursor(c.currentTable() ? c : QTextCursor(c.block().next()));
            QVERIFY(v.edit.textCursor().currentTable());
            settle();
            QTest::keyClick(&v.edit, Qt::Key_M);
            settle();
        } else {
            typeAtEnd(kTableAfter, 1);
        }
        const double between = offBy(kTableAfter - 1);
        QVERIFY2(between < 1e-6, qPrintable(QString::number(between)));
    }

    // Each paragraph drawn keeps its shaping until many others were drawn since; the ones
    // that gave it up are drawn as before.
    void paragraphsThatGaveUpTheirShapingShowAsBefore()
    {
        View v(build);
        QVERIFY(QTest::qWaitForWindowExposed(&v.edit));
        QScrollBar* bar = v.edit.verticalScrollBar();
        while (bar->value() < bar->maximum()) {
            bar->setValue(bar->value() + bar->pageStep());
            settle();
        }
        bar->setValue(0);
        settle();
        std::unique_ptr<QTextDocument> copy(v.edit.document()->clone());
        QTextEdit fresh;
        fresh.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        fresh.resize(kViewSize);
        fresh.setDocument(copy.get());
        installLazyLayout(*copy, fresh);
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        settle();
        QCOMPARE(v.edit.viewport()->grab().toImage(), fresh.viewport()->grab().toImage());
    }
};

QTEST_MAIN(TypingPaintTest)
#include "tst_typingpaint.moc"
