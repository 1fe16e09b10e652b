#include "layoutwords.h"
#include "platform/lazyview.h"

#include <QScreen>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QTextTable>

namespace {

// Paragraphs of one to several lines, a list and a table: several screens of them.
void build(QTextDocument& doc)
{
    QTextCursor c(&doc);
    for (int i = 0; i < 40; ++i) {
        if (i)
            c.insertBlock();
        c.insertText(words(4 + i * 7 % 45));
        if (i == 14) {
            c.insertBlock();
            QTextTableFormat t;
            t.setBorder(1);
            t.setCellPadding(2);
            QTextTable* table = c.insertTable(2, 2, t);
            for (int cell = 0; cell < 4; ++cell)
                table->cellAt(cell / 2, cell % 2).firstCursorPosition().insertText(words(3 + cell));
            c.movePosition(QTextCursor::End);
        }
    }
    QTextCursor list(doc.findBlockByNumber(3));
    list.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 3);
    list.createList(QTextListFormat::ListDecimal);
}

// Lets the view paint what it was asked to, as it would between a user's key presses.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The caret in the block, `offset` characters in, and scrolled to.
void caretAt(QTextEdit& e, int block, int offset)
{
    QTextCursor c(e.document()->findBlockByNumber(block));
    c.setPosition(c.position() + offset);
    e.setTextCursor(c);
    e.ensureCursorVisible();
    settle();
}

using Edit = void (*)(QTextEdit&);

void typeIntoAParagraph(QTextEdit& e)
{
    caretAt(e, 0, 5);
    QTest::keyClicks(&e, QStringLiteral("abc"));
}

void deleteALineOfAParagraph(QTextEdit& e)
{
    caretAt(e, 2, 3);
    QTextCursor c = e.textCursor();
    c.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor);
    e.setTextCursor(c);
    settle();
    QTest::keyClick(&e, Qt::Key_Delete);
}

// The caret at the end of the first line of the first paragraph of three lines or more.
void caretAtAFirstLineEnd(QTextEdit& e)
{
    for (QTextBlock b = e.document()->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* tl = b.layout();
        if (tl->lineCount() >= 3) {
            caretAt(e, b.blockNumber(), tl->lineAt(0).textLength() - 1);
            return;
        }
    }
    QFAIL("no paragraph of three lines");
}

// The lines below the caret's change while the paragraph keeps its height.
void typingPushesWordsDown(QTextEdit& e)
{
    caretAtAFirstLineEnd(e);
    QTest::keyClicks(&e, QStringLiteral("xyzxyzxyzxyz"));
}

void deletingPullsWordsUp(QTextEdit& e)
{
    caretAtAFirstLineEnd(e);
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(&e, Qt::Key_Backspace);
}

// What lies below moves down.
void typingAddsALine(QTextEdit& e)
{
    caretAt(e, 2, e.document()->findBlockByNumber(2).length() - 1);
    QTest::keyClicks(&e, QStringLiteral(" quietly judge boxing matches and letters"));
}

void boldAWord(QTextEdit& e)
{
    caretAt(e, 1, 12);
    QTextCursor c = e.textCursor();
    c.select(QTextCursor::WordUnderCursor);
    e.setTextCursor(c);
    settle();
    e.setFontWeight(QFont::Bold);
}

void undoTyping(QTextEdit& e)
{
    caretAt(e, 0, 5);
    QTest::keyClicks(&e, QStringLiteral("wizardry "));
    settle();
    QTest::keyClick(&e, Qt::Key_Z, Qt::ControlModifier);
}

void breakAParagraph(QTextEdit& e)
{
    caretAt(e, 2, 20);
    QTest::keyClick(&e, Qt::Key_Return);
}

void typeIntoATableCell(QTextEdit& e)
{
    QTextTable* table = nullptr;
    for (QTextBlock b = e.document()->begin(); b.isValid() && !table; b = b.next())
        table = QTextCursor(b).currentTable();
    QVERIFY(table);
    QTextCursor c = table->cellAt(0, 0).firstCursorPosition();
    e.setTextCursor(c);
    e.ensureCursorVisible();
    settle();
    QTest::keyClicks(&e, QStringLiteral("seven "));
}

void typingAddsALineToATableCell(QTextEdit& e)
{
    typeIntoATableCell(e);
    QTest::keyClicks(&e, words(12));
}

// As Replace All does: through a cursor of its own, the view's caret left where it is.
void editAboveTheView(QTextEdit& e)
{
    caretAt(e, 30, 0);
    QTextCursor c(e.document()->findBlockByNumber(1));
    c.insertText(words(12));
    c.insertBlock();
}

// The jump corrects estimates above what it shows, which the view follows by a scroll of its
// own; the shorter document then scrolls it back.
void shortenTheEndAfterJumpingThere(QTextEdit& e)
{
    caretAt(e, e.document()->blockCount() - 1, 0);
    QTextCursor c = e.textCursor();
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    c.movePosition(QTextCursor::Up, QTextCursor::KeepAnchor);
    c.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    e.setTextCursor(c);
    settle();
    QTest::keyClick(&e, Qt::Key_Delete);
}

} // namespace

// What the view shows after an edit, taken from the window's backing store, against the same
// view painted afresh: a part the layout did not ask to paint again keeps its old pixels.
class LazyRepaintTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A steady caret: its pixels are part of what an edit must leave right.
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }

    void editsShowTheirResultOnScreen_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::newRow("typing into a paragraph") << Edit(typeIntoAParagraph);
        QTest::newRow("deleting a line's worth shortens a paragraph")
            << Edit(deleteALineOfAParagraph);
        QTest::newRow("typing pushes words onto the lines below") << Edit(typingPushesWordsDown);
        QTest::newRow("deleting pulls words up from the lines below") << Edit(deletingPullsWordsUp);
        QTest::newRow("typing adds a line to a paragraph") << Edit(typingAddsALine);
        QTest::newRow("bolding a word") << Edit(boldAWord);
        QTest::newRow("undoing typing") << Edit(undoTyping);
        QTest::newRow("breaking a paragraph in two") << Edit(breakAParagraph);
        QTest::newRow("typing into a table cell") << Edit(typeIntoATableCell);
        QTest::newRow("typing adds a line to a table cell: the rows below move")
            << Edit(typingAddsALineToATableCell);
        QTest::newRow("an edit above the view") << Edit(editAboveTheView);
        // The pixels moved by 52 for a scroll of 66: most of the view showed the text a line
        // above its place.
        QTest::newRow("shortening the end after jumping to it: text left a line off")
            << Edit(shortenTheEndAfterJumpingThere);
    }

    void editsShowTheirResultOnScreen()
    {
        QFETCH(Edit, edit);
        QTextEdit e;
        e.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        e.resize(420, 300);
        build(*e.document());
        installLazyLayout(*e.document(), e);
        e.show();
        e.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&e));
        e.setFocus();
        settle();

        edit(e);
        if (QTest::currentTestFailed())
            return;
        settle();

        const QRect v = e.viewport()->geometry();
        const QImage shown = QGuiApplication::primaryScreen()
                                 ->grabWindow(e.winId(), v.x(), v.y(), v.width(), v.height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const QImage fresh = e.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), fresh.size());
        QRect stale;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != fresh.pixel(x, y))
                    stale |= QRect(x, y, 1, 1);
        QVERIFY2(stale.isNull(), qPrintable(QStringLiteral("stale pixels within %1,%2 %3x%4")
                                                .arg(stale.x())
                                                .arg(stale.y())
                                                .arg(stale.width())
                                                .arg(stale.height())));
    }
};

QTEST_MAIN(LazyRepaintTest)
#include "tst_lazyrepaint.moc"
