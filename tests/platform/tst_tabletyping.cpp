/*
 * Types into tables in a live text view and checks that its lazy layout ends with the same carets,
 * hit tests and pixels as a second view that lays out a clone from scratch. Each data row carries
 * an edit function that places the caret and sends keys, and most rows bound how many paragraphs
 * may be laid out meanwhile. The edit functions pick tables by their order in the document, so
 * their indices and build have to change together.
 */
#include "layoutwords.h"
#include "platform/lazydocumentlayout.h"
#include "platform/lazyview.h"
#include "platform/rtf/rowlooks.h"
#include "platform/rtf/textformats.h"

#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QTextTable>
#include <memory>

namespace {

// Both views take this size; otherwise their lines would wrap differently and the pixels could not
// be compared.
const QSize kViewSize(420, 520);

// Columns as files give them, and what they hold: shading, a list, a cell aligned to the
// middle, a paragraph of a few lines and one of a single line.
QTextTable* fixedTable(QTextCursor& c)
{
    QTextTableFormat t;
    t.setBorder(1);
    t.setCellPadding(2);
    t.setCellSpacing(0);
    t.setBorderCollapse(true);
    t.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 110),
                                 QTextLength(QTextLength::FixedLength, 140),
                                 QTextLength(QTextLength::FixedLength, 100)});
    QTextTable* table = c.insertTable(3, 3, t);
    // Cells are numbered row by row, so 3, 4 and 5 are the middle row: the list, the shaded cell
    // and the one aligned to the middle.
    for (int cell = 0; cell < 9; ++cell) {
        QTextTableCell at = table->cellAt(cell / 3, cell % 3);
        QTextTableCellFormat f = at.format().toTableCellFormat();
        if (cell == 4)
            f.setBackground(QColor(220, 255, 220));
        if (cell == 5)
            f.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        at.setFormat(f);
        QTextCursor in = at.firstCursorPosition();
        // Cell 1, in the first row's second column, gets the longest text because
        // backspacingALineAway needs more than one line there. The others get 2, 3 or 4 by column.
        in.insertText(words(cell == 1 ? 9 : 2 + cell % 3));
        if (cell == 3) {
            // The list takes in the paragraph already in the cell, and the block inserted next
            // continues it, which gives two items.
            in.createList(QTextListFormat::ListDisc);
            in.insertBlock();
            in.insertText(words(3));
        }
    }
    return table;
}

// Columns that share the width by their text.
void variableTable(QTextCursor& c)
{
    // No width constraints are set, so a letter typed in one cell can move the columns of the
    // whole table.
    QTextTableFormat t;
    t.setBorder(1);
    QTextTable* table = c.insertTable(2, 2, t);
    for (int cell = 0; cell < 4; ++cell)
        table->cellAt(cell / 2, cell % 2).firstCursorPosition().insertText(words(2 + cell));
}

QTextTableFormat highFirstRow(int twips)
{
    QTextTableFormat t;
    t.setBorder(1);
    rtf::RowLook high;
    high.height = twips;
    // One packed look for each row, in order: the first has the height, the second is left at its
    // defaults. The tables made with this format therefore have two rows.
    t.setProperty(rtf::RowLooks, QStringList{rtf::packRowLook(high), rtf::packRowLook({})});
    return t;
}

// A row at least as high as its file says, higher than its text, its first cell's text in
// the middle.
void highRowTable(QTextCursor& c)
{
    QTextTable* table = c.insertTable(2, 2, highFirstRow(900));
    QTextTableCell middle = table->cellAt(0, 0);
    QTextTableCellFormat f = middle.format().toTableCellFormat();
    // Text in the middle moves whenever the row's height changes, so a stale height shows in this
    // cell's caret and pixels.
    f.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    middle.setFormat(f);
    for (int cell = 0; cell < 4; ++cell)
        table->cellAt(cell / 2, cell % 2).firstCursorPosition().insertText(words(2 + cell));
}

// A high row holding a table with a high row of its own.
void nestedHighRows(QTextCursor& c)
{
    // The second row of the outer table stays empty. The inner table goes into the first, next to
    // a cell of plain text that has a test of its own.
    QTextTable* outer = c.insertTable(2, 2, highFirstRow(1400));
    outer->cellAt(0, 1).firstCursorPosition().insertText(words(3));
    QTextCursor in = outer->cellAt(0, 0).firstCursorPosition();
    QTextTable* inner = in.insertTable(2, 1, highFirstRow(700));
    inner->cellAt(0, 0).firstCursorPosition().insertText(words(2));
    inner->cellAt(1, 0).firstCursorPosition().insertText(words(3));
}

// Three tables among many paragraphs, all three in view at the top.
void build(QTextDocument& doc)
{
    QTextCursor c(&doc);
    c.insertText(words(10));
    c.insertBlock();
    fixedTable(c);
    // Inserting a table leaves the cursor in its first cell; without this move the next paragraph
    // would land inside the table. The same holds after the other tables.
    c.movePosition(QTextCursor::End);
    c.insertText(words(6));
    c.insertBlock();
    variableTable(c);
    c.movePosition(QTextCursor::End);
    c.insertText(words(5));
    c.insertBlock();
    highRowTable(c);
    c.movePosition(QTextCursor::End);
    c.insertText(words(3));
    c.insertBlock();
    // This is table 3 for the edit functions, after the fixed one at 0, the variable one at 1 and
    // the high row at 2.
    nestedHighRows(c);
    c.movePosition(QTextCursor::End);
    for (int i = 0; i < 300; ++i) {
        c.insertBlock();
        // The argument runs from 4 to 33 and repeats every 30 paragraphs; for i = 5 it is 4 + 35 %
        // 30 = 9. The long tail reaches far below the view, where a lazy layout has no need to go.
        c.insertText(words(4 + i * 7 % 30));
    }
}

QList<QTextTable*> tablesOf(const QTextDocument& doc)
{
    // Looks at the root frame's direct children, so the table nested in a cell is not listed;
    // innerTable reaches that one.
    QList<QTextTable*> tables;
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f))
            tables << t;
    return tables;
}

void settle()
{
    // Handling one event can post another, such as a repaint after a layout, so a single pass
    // might leave work pending.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

void caretAt(QTextEdit& e, const QTextCursor& c)
{
    e.setTextCursor(c);
    settle();
}

QTextCursor cellEnd(QTextEdit& e, int table, int row, int column)
{
    return tablesOf(*e.document())[table]->cellAt(row, column).lastCursorPosition();
}

using Edit = void (*)(QTextEdit&);

void aLetter(QTextEdit& e)
{
    caretAt(e, cellEnd(e, 0, 0, 0));
    QTest::keyClick(&e, Qt::Key_X);
}

void wordsThatWrap(QTextEdit& e)
{
    caretAt(e, cellEnd(e, 0, 0, 0));
    QTest::keyClicks(&e, QStringLiteral(" quietly judge boxing matches over the dog"));
}

// As many as its last line holds and one more: the row loses a line.
void backspacingALineAway(QTextEdit& e)
{
    const QTextCursor end = cellEnd(e, 0, 0, 1);
    // Valid only when the paragraph has been laid out; the check below also stops the edit if
    // there are no lines at all.
    const QTextLayout* layout = end.block().layout();
    QVERIFY(layout->lineCount() > 1);
    caretAt(e, end);
    // The count is read once, before the first key changes the layout. A last line of 7 characters
    // gives 8 keys, and the eighth reaches into the line above.
    for (int i = layout->lineAt(layout->lineCount() - 1).textLength() + 1; i > 0; --i)
        QTest::keyClick(&e, Qt::Key_Backspace);
}

void typingInBold(QTextEdit& e)
{
    caretAt(e, cellEnd(e, 0, 1, 1));
    // Has to follow the caret's move, since placing the caret takes over the format found there
    // and would undo the bold.
    e.setFontWeight(QFont::Bold);
    QTest::keyClicks(&e, QStringLiteral("abc"));
}

void undoingTyping(QTextEdit& e)
{
    // Fourteen characters and one undo make the 15 keys this row's bound allows.
    caretAt(e, cellEnd(e, 0, 1, 2));
    QTest::keyClicks(&e, QStringLiteral(" seven wizards"));
    QTest::keyClick(&e, Qt::Key_Z, Qt::ControlModifier);
}

void deletingAWord(QTextEdit& e)
{
    QTextCursor c = cellEnd(e, 0, 0, 1);
    c.movePosition(QTextCursor::StartOfBlock);
    // Selects the first word along with the space after it, so that a single Delete removes both
    // and a bound of 1 is enough.
    c.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
    caretAt(e, c);
    QTest::keyClick(&e, Qt::Key_Delete);
}

void typingInTheLastCell(QTextEdit& e)
{
    caretAt(e, cellEnd(e, 0, 2, 2));
    QTest::keyClicks(&e, QStringLiteral(" boxing matches"));
}

void typingInAListInACell(QTextEdit& e)
{
    caretAt(e, cellEnd(e, 0, 1, 0));
    QTest::keyClicks(&e, QStringLiteral(" wizards"));
}

void typingInVariableColumns(QTextEdit& e)
{
    caretAt(e, cellEnd(e, 1, 0, 0));
    QTest::keyClicks(&e, QStringLiteral(" over a lazy dog"));
}

void typingInAHighRow(QTextEdit& e)
{
    // The neighbouring cell has its text in the middle, and the row should keep its height while
    // the new text still fits.
    caretAt(e, cellEnd(e, 2, 0, 1));
    QTest::keyClicks(&e, QStringLiteral(" abc"));
}

// Past the row's own height, and back under it.
void growingAHighRow(QTextEdit& e)
{
    caretAt(e, cellEnd(e, 2, 0, 1));
    const QString more = QStringLiteral(" over the lazy dog and seven wizards");
    // Three times 36 characters, 108 keys in all.
    QTest::keyClicks(&e, more + more + more);
}

void shrinkingAHighRow(QTextEdit& e)
{
    growingAHighRow(e);
    // Takes back 80 of the 108 characters typed, leaving 28 of them.
    for (int i = 0; i < 80; ++i)
        QTest::keyClick(&e, Qt::Key_Backspace);
}

QTextTable* innerTable(QTextEdit& e)
{
    // Gives null when the outer table has no child frame, which the caller checks.
    return qobject_cast<QTextTable*>(tablesOf(*e.document())[3]->childFrames().value(0));
}

// The inner row grows past its height, and the outer row with it.
void typingInANestedHighRow(QTextEdit& e)
{
    QTextTable* inner = innerTable(e);
    QVERIFY(inner);
    caretAt(e, inner->cellAt(0, 0).lastCursorPosition());
    QTest::keyClicks(&e, QStringLiteral(" quietly judge boxing matches over the lazy dog"));
}

void typingInAHighRowAroundATable(QTextEdit& e)
{
    caretAt(e, cellEnd(e, 3, 0, 1));
    QTest::keyClicks(&e, QStringLiteral(" quietly judge boxing matches over the lazy dog"));
}

void typingAboveTheTables(QTextEdit& e)
{
    // A new cursor stands at the document's start, so the letters go at the end of the first
    // paragraph and shift the positions of all the tables by three.
    QTextCursor c(e.document());
    c.movePosition(QTextCursor::EndOfBlock);
    caretAt(e, c);
    QTest::keyClicks(&e, QStringLiteral("abc"));
}

LazyDocumentLayout* layoutOf(QTextEdit& e)
{
    // The cast is unchecked, so it holds only for an editor on which View has installed the lazy
    // layout.
    return static_cast<LazyDocumentLayout*>(e.document()->documentLayout());
}

struct View
{
    QTextEdit edit;
    explicit View(QTextDocument* doc = nullptr)
    {
        // A scroll bar that came and went would change the viewport's width, and with it where
        // lines wrap.
        edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit.resize(kViewSize);
        // Either shows a document it is given, which it does not own, or fills its own. This comes
        // before installLazyLayout because the layout is put on the document the editor holds at
        // that moment.
        if (doc)
            edit.setDocument(doc);
        else
            build(*edit.document());
        edit.moveCursor(QTextCursor::Start);
        installLazyLayout(*edit.document(), edit);
        edit.show();
    }
};

} // namespace

class TableTypingTest : public QObject
{
    Q_OBJECT
private slots:
    // A blinking caret would make the grabbed pixels depend on the moment of the grab.
    void initTestCase() { QGuiApplication::styleHints()->setCursorFlashTime(0); }

    void typingInACellShowsWhatAFreshViewShows_data()
    {
        QTest::addColumn<Edit>("edit");
        // At most one paragraph laid out a key; -1 where the table takes a new copy.
        QTest::addColumn<int>("mostLaidOut");
        // The bounds come from the number of keys: " quietly judge boxing matches over the dog" is
        // 42 characters, hence 42. High rows get more room, such as 120 for 108 keys, or 180 for
        // 47 in the nested table.
        QTest::newRow("a letter") << Edit(aLetter) << 1;
        QTest::newRow("words that wrap: the row grows, the rows below move")
            << Edit(wordsThatWrap) << 42;
        QTest::newRow("backspacing a line away: the row shrinks")
            << Edit(backspacingALineAway) << 40;
        QTest::newRow("typing in bold") << Edit(typingInBold) << 3;
        QTest::newRow("undoing typing") << Edit(undoingTyping) << 15;
        QTest::newRow("deleting a word") << Edit(deletingAWord) << 1;
        QTest::newRow("typing in the last cell") << Edit(typingInTheLastCell) << 15;
        QTest::newRow("typing in a list in a cell") << Edit(typingInAListInACell) << 8;
        QTest::newRow("columns that follow their text") << Edit(typingInVariableColumns) << -1;
        QTest::newRow("a row higher than its text") << Edit(typingInAHighRow) << 4;
        QTest::newRow("a high row grown past its height") << Edit(growingAHighRow) << 120;
        QTest::newRow("a high row shrunk back under it") << Edit(shrinkingAHighRow) << 200;
        QTest::newRow("a nested high row grown past its height")
            << Edit(typingInANestedHighRow) << 180;
        QTest::newRow("a high row holding a table") << Edit(typingInAHighRowAroundATable) << 80;
        // The tables' positions were taken for those they had when first shown: hit tests
        // in them gave positions three off.
        QTest::newRow("typing above the tables: positions in them move")
            << Edit(typingAboveTheTables) << 3;
    }

    // The caret, hit tests and pixels of each table against a view of the same document
    // laid out afresh.
    void typingInACellShowsWhatAFreshViewShows()
    {
        QFETCH(Edit, edit);
        QFETCH(int, mostLaidOut);
        View typed;
        QVERIFY(QTest::qWaitForWindowExposed(&typed.edit));
        typed.edit.setFocus();
        settle();
        // Reset after the first display has settled, so that only the work caused by the edit is
        // counted.
        layoutOf(typed.edit)->resetLaidOutCount();
        edit(typed.edit);
        // A failed check inside an edit function returns from that function alone, so the test has
        // to stop itself.
        if (QTest::currentTestFailed())
            return;
        settle();
        if (mostLaidOut >= 0)
            QVERIFY2(layoutOf(typed.edit)->laidOutCount() <= mostLaidOut,
                     qPrintable(QString::number(layoutOf(typed.edit)->laidOutCount())));

        // Declared before the view that shows it, so it is destroyed after that view.
        std::unique_ptr<QTextDocument> copy(typed.edit.document()->clone());
        View fresh(copy.get());
        QVERIFY(QTest::qWaitForWindowExposed(&fresh.edit));
        settle();
        // Carets and hit tests are in viewport coordinates, so the two views must be scrolled
        // alike before anything else is compared.
        QCOMPARE(fresh.edit.verticalScrollBar()->value(), typed.edit.verticalScrollBar()->value());
        for (const QTextTable* table : tablesOf(*typed.edit.document())) {
            // Starts one position before the first cell and ends one past the last, which takes in
            // the table's edges. The nested table lies within the range of table 3.
            for (int p = table->firstPosition() - 1; p <= table->lastPosition() + 1; ++p) {
                QTextCursor a(typed.edit.document()), b(fresh.edit.document());
                a.setPosition(p);
                b.setPosition(p);
                const QRect ra = typed.edit.cursorRect(a), rb = fresh.edit.cursorRect(b);
                QVERIFY2(ra == rb,
                         qPrintable(QStringLiteral("position %1: %2,%3 %4, afresh %5,%6 %7")
                                        .arg(p)
                                        .arg(ra.x())
                                        .arg(ra.y())
                                        .arg(ra.height())
                                        .arg(rb.x())
                                        .arg(rb.y())
                                        .arg(rb.height())));
                // Two pixels right of the caret's middle, so the hit test asks about a point just
                // past the caret rather than on it.
                const QPoint centre = ra.center() + QPoint(2, 0);
                QCOMPARE(typed.edit.cursorForPosition(centre).position(),
                         fresh.edit.cursorForPosition(centre).position());
            }
        }
        // Without focus the typed view does not draw its caret, which stands where the edit left
        // it and not at the start as in the fresh view.
        typed.edit.clearFocus();
        settle();
        const QImage a = typed.edit.viewport()->grab().toImage();
        const QImage b = fresh.edit.viewport()->grab().toImage();
        // The loop below reads both images by the first one's size.
        QCOMPARE(a.size(), b.size());
        // Grows to the smallest rectangle around all differing pixels, so a failure tells where to
        // look; it stays null when there are none.
        QRect differs;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    differs |= QRect(x, y, 1, 1);
        QVERIFY2(differs.isNull(), qPrintable(QStringLiteral("pixels differ within %1,%2 %3x%4")
                                                  .arg(differs.x())
                                                  .arg(differs.y())
                                                  .arg(differs.width())
                                                  .arg(differs.height())));
    }
};

QTEST_MAIN(TableTypingTest)
#include "tst_tabletyping.moc"
