// A paragraph too long to lay out whole, shown in pieces: the caret, the keys, the pointer,
// typing and the selection in the real control, as in one line of a big text file.
#include "layoutwords.h"
#include "platform/lazydocumentlayout.h"
#include "platform/longparagraph.h"
#include "platform/richtextcontrol.h"

#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

namespace {

// A fixed size keeps the wrap width and the scroll range from depending on the platform's default
// window size.
const QSize kViewSize(420, 300);
// Some 30 pieces.
const int kWords = 25000;

// One control on the stack for each test, shown with the given text as its content. The layout
// answers in document coordinates, while pixels and clicks are in viewport coordinates, so the
// tests take the scroll bar's value off y to go from one to the other.
struct ShownLine
{
    RichTextControl rt;
    ShownLine(const QString& text)
    {
        rt.resize(kViewSize);
        rt.setText(text);
        // repaint() does nothing on a widget that is not visible, and several tests count what a
        // repaint lays out.
        rt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rt));
        rt.setFocus();
    }
    LazyDocumentLayout& layout() const
    {
        // Relies on the control having put a LazyDocumentLayout on its document: the cast gives
        // null for any other layout class.
        return *qobject_cast<LazyDocumentLayout*>(rt.document()->documentLayout());
    }
    QRectF caret() const { return layout().caretRect(rt.textCursor().position()); }
    // The caret's rectangle lies inside what the view shows.
    bool caretShown() const
    {
        // The whole height has to fit. Scrolled to 1000 with a viewport 296 high, a caret from
        // 1280 to 1294 passes, and one from 1290 to 1304 fails though part of it shows. Only the
        // vertical extent is checked.
        const QRectF r = caret();
        const int top = rt.verticalScrollBar()->value();
        return r.top() >= top && r.bottom() <= top + rt.viewport()->height();
    }
};

} // namespace

class LongParagraphTest : public QObject
{
    Q_OBJECT

private slots:
    void theLineIsShownInPieces()
    {
        ShownLine v(words(kWords));
        // Guards the test's own premise: a shorter paragraph would not have to be split, and the
        // counts below would say nothing.
        QVERIFY(v.rt.document()->firstBlock().length() > LongParagraph::kMinLength);
        QVERIFY(v.layout().inLongParagraph(0));
        // Only what is shown was laid out: a piece or two of some thirty.
        v.layout().resetLaidOutCount();
        v.rt.viewport()->repaint();
        // Jumps over many pieces at once. Those passed over must not be laid out; the limit of
        // four leaves two for each of the two places painted, as a view across a seam needs both
        // neighbours.
        v.rt.verticalScrollBar()->setValue(v.rt.verticalScrollBar()->maximum() / 2);
        v.rt.viewport()->repaint();
        QVERIFY2(v.layout().laidOutCount() <= 4,
                 qPrintable(QString::number(v.layout().laidOutCount())));
        QCOMPARE(v.rt.Text(), words(kWords));
    }

    void caretAndPointerAgree_data()
    {
        QTest::addColumn<int>("position");
        const int length = int(words(kWords).size());
        QTest::newRow("start") << 0;
        QTest::newRow("in the first piece") << 1000;
        // This row and the next lie a few characters either side of one piece length, where a slip
        // in mapping between piece and paragraph positions would show.
        QTest::newRow("near a piece's end") << LongParagraph::kPieceLength - 2;
        QTest::newRow("near the next piece's start") << LongParagraph::kPieceLength + 3;
        QTest::newRow("middle") << length / 2;
        // The position after the last character is still a valid place for the caret.
        QTest::newRow("end") << length;
    }

    void caretAndPointerAgree()
    {
        QFETCH(int, position);
        ShownLine v(words(kWords));
        QTextCursor c(v.rt.document());
        c.setPosition(position);
        v.rt.setTextCursor(c);
        // The view scrolls to the caret the layout draws, not to the paragraph's top.
        QVERIFY(v.caretShown());
        const QRectF r = v.caret();
        // An empty rectangle would make the hit test below meaningless.
        QVERIFY(r.height() > 0);
        QCOMPARE(v.layout().hitTest(r.center(), Qt::FuzzyHit), position);
        // Document to viewport: a caret centred at y 5000 in a view scrolled to 4850 is clicked at
        // y 150.
        const QPoint click = (r.center() - QPointF(0, v.rt.verticalScrollBar()->value())).toPoint();
        QTest::mouseClick(v.rt.viewport(), Qt::LeftButton, {}, click);
        QCOMPARE(v.rt.textCursor().position(), position);
    }

    void theCaretKeysMoveWithinTheLine()
    {
        const QString text = words(kWords);
        ShownLine v(text);
        QTest::keyClick(&v.rt, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(v.rt.textCursor().position(), int(text.size()));
        QVERIFY(v.rt.verticalScrollBar()->value() > 0);
        QVERIFY(v.caretShown());
        const QRectF end = v.caret();

        QTest::keyClick(&v.rt, Qt::Key_Up);
        const QRectF up = v.caret();
        // Exactly one line up. With the last line at 1000 and a caret 14 high, the new top must
        // lie strictly between 972 and 1000: 986 passes, two lines up does not.
        QVERIFY2(up.top() < end.top() && up.top() > end.top() - 2 * end.height(),
                 qPrintable(QStringLiteral("%1 %2").arg(up.top()).arg(end.top())));
        QVERIFY(v.caretShown());
        QTest::keyClick(&v.rt, Qt::Key_Down);
        QCOMPARE(v.caret().top(), end.top());

        QTest::keyClick(&v.rt, Qt::Key_Up);
        QTest::keyClick(&v.rt, Qt::Key_Home);
        const int start = v.rt.textCursor().position();
        QCOMPARE(v.caret().top(), up.top());
        // The line starts at a wrap, not at the paragraph's start, so the character before it is
        // the space the text broke after.
        QVERIFY(text.at(start - 1).isSpace());
        QTest::keyClick(&v.rt, Qt::Key_End);
        const int lineEnd = v.rt.textCursor().position();
        // The position past a wrapped line's last character is also the next line's first, so End
        // must stop short of it or the caret would be drawn a line lower.
        QCOMPARE(v.caret().top(), up.top());
        QVERIFY(lineEnd > start);
        QTest::keyClick(&v.rt, Qt::Key_Left);
        QCOMPARE(v.rt.textCursor().position(), lineEnd - 1);
        QTest::keyClick(&v.rt, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(v.rt.textCursor().selectionStart(), lineEnd - 1);
        QCOMPARE(v.rt.textCursor().selectionEnd(), lineEnd);
        QTest::keyClick(&v.rt, Qt::Key_Left, Qt::ControlModifier);
        const int word = v.rt.textCursor().position();
        QVERIFY(word < lineEnd - 1 && text.at(word - 1).isSpace());

        const int page = v.rt.verticalScrollBar()->value();
        QTest::keyClick(&v.rt, Qt::Key_PageUp);
        QVERIFY(v.rt.verticalScrollBar()->value() < page);
        QVERIFY(v.caretShown());
        QTest::keyClick(&v.rt, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(v.rt.textCursor().position(), 0);
        QVERIFY(v.caretShown());
    }

    void typingLaysOutOnlyItsPiece()
    {
        const QString text = words(kWords);
        ShownLine v(text);
        const int middle = int(text.size()) / 2;
        QTextCursor c(v.rt.document());
        c.setPosition(middle);
        v.rt.setTextCursor(c);
        // Lays out what is in view before the count is reset, so that only the work caused by
        // typing is counted.
        v.rt.viewport()->repaint();
        const int scroll = v.rt.verticalScrollBar()->value();
        v.layout().resetLaidOutCount();
        QTest::keyClicks(&v.rt, QStringLiteral("xyz"));
        v.rt.viewport()->repaint();
        QVERIFY2(v.layout().laidOutCount() <= 3,
                 qPrintable(QString::number(v.layout().laidOutCount())));
        QCOMPARE(v.rt.Text(), QString(text).insert(middle, QStringLiteral("xyz")));
        // Three letters must not shift the view, neither through a changed height estimate nor
        // through scrolling to the caret.
        QCOMPARE(v.rt.verticalScrollBar()->value(), scroll);
        QVERIFY(v.caretShown());
        // Deleting it back leaves the pieces as they were: the pointer finds the caret.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(&v.rt, Qt::Key_Backspace);
        QCOMPARE(v.rt.Text(), text);
        QCOMPARE(v.layout().hitTest(v.caret().center(), Qt::FuzzyHit), middle);
        // Over a selection and in overwrite mode, as Qt's own typing goes.
        QTest::keyClick(&v.rt, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(&v.rt, Qt::Key_Q, Qt::NoModifier);
        QTest::keyClick(&v.rt, Qt::Key_Insert);
        QTest::keyClick(&v.rt, Qt::Key_W, Qt::NoModifier);
        // The q replaced the selected character at middle and the w overwrote the one after it, so
        // the length is unchanged and the caret has moved on by two.
        QCOMPARE(v.rt.Text(), QString(text).replace(middle, 2, QStringLiteral("qw")));
        QCOMPARE(v.rt.textCursor().position(), middle + 2);
    }

    void aFormatAcrossPiecesKeepsThemInStep()
    {
        const QString text = words(kWords);
        ShownLine v(text);
        QTextCursor c(v.rt.document());
        c.setPosition(3000);
        c.setPosition(12000, QTextCursor::KeepAnchor);
        v.rt.setTextCursor(c);
        v.rt.setSelBold(true);
        // Inside the bold range, with thousands of bold characters before it: the caret and the
        // hit test agree here only if both use the new format's widths.
        c.setPosition(10000);
        v.rt.setTextCursor(c);
        v.rt.viewport()->repaint();
        QVERIFY(v.caretShown());
        QCOMPARE(v.layout().hitTest(v.caret().center(), Qt::FuzzyHit), 10000);
        QCOMPARE(v.rt.Text(), text);
        QTextCursor at(v.rt.document());
        // charFormat() describes the character before the cursor, so 10001 reads the one at 10000.
        at.setPosition(10001);
        QCOMPARE(at.charFormat().fontWeight(), int(QFont::Bold));
    }

    void theSelectionIsDrawnWhereItIs()
    {
        ShownLine v(words(kWords));
        QTextCursor c(v.rt.document());
        c.setPosition(50000);
        v.rt.setTextCursor(c);
        const QImage before = v.rt.viewport()->grab().toImage();
        c.setPosition(50010, QTextCursor::KeepAnchor);
        v.rt.setTextCursor(c);
        QApplication::processEvents();
        const QImage after = v.rt.viewport()->grab().toImage();
        // The middle of the ten selected characters: the point falls between two glyphs, where the
        // background shows, and away from the blinking caret at the selection's end.
        const QRectF at = v.layout().caretRect(50005);
        const int y = int(at.center().y()) - v.rt.verticalScrollBar()->value();
        const int x = int(at.center().x());
        QVERIFY(before.pixel(x, y) != after.pixel(x, y));
        QCOMPARE(after.pixel(x, y), QColor(v.rt.palette().color(QPalette::Highlight)).rgb());
    }

    void findShowsAMatchFarInTheLine()
    {
        QString text = words(kWords);
        const int needle = int(text.size()) - 5000;
        text.insert(needle, QStringLiteral(" needle "));
        ShownLine v(text);
        // The inserted text begins with a space, so the match starts one character after the
        // insertion point.
        QCOMPARE(v.rt.Find(QStringLiteral("needle"), 0), needle + 1);
        QVERIFY(v.rt.verticalScrollBar()->value() > 0);
        QVERIFY(v.caretShown());
    }
};

QTEST_MAIN(LongParagraphTest)
#include "tst_longparagraph.moc"
