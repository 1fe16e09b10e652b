#include "layoutwords.h"
#include "platform/lazydocumentlayout.h"
#include "platform/lazyview.h"
#include "platform/paging/blockdecorations.h"
#include "platform/paging/paragraphsbesidetables.h"
#include "platform/paging/rowheights.h"
#include "platform/richtextcontrol.h"
#include "platform/rtf/rtfreader.h"
#include "visibledifference.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

namespace {

const QSize kViewSize(420, 300);

using Builder = void (*)(QTextCursor&);

void plainParagraphs(QTextCursor& c)
{
    for (int i = 0; i < 60; ++i) {
        if (i)
            c.insertBlock();
        c.insertText(words(3 + i % 40));
    }
}

void formattedParagraphs(QTextCursor& c)
{
    for (int i = 0; i < 40; ++i) {
        QTextBlockFormat b;
        b.setAlignment(i % 3 == 0 ? Qt::AlignLeft : i % 3 == 1 ? Qt::AlignRight : Qt::AlignHCenter);
        b.setLeftMargin(i % 4 * 6);
        b.setRightMargin(i % 5 * 4);
        b.setTextIndent(i % 2 ? 12 : -4);
        b.setTopMargin(i % 3 * 3);
        b.setBottomMargin(i % 4 * 2);
        b.setIndent(i % 3);
        if (i)
            c.insertBlock(b);
        else
            c.setBlockFormat(b);
        QTextCharFormat f;
        f.setFontPointSize(8 + i % 9);
        f.setFontWeight(i % 2 ? QFont::Bold : QFont::Normal);
        c.insertText(words(5 + i % 30), f);
    }
}

void listsAndPictures(QTextCursor& c)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    c.document()->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic")), picture);
    for (int i = 0; i < 30; ++i) {
        if (i)
            c.insertBlock();
        c.insertText(words(4 + i % 20));
        if (i % 5 == 2) {
            QTextImageFormat image;
            image.setName(QStringLiteral("pic"));
            c.insertImage(image);
            c.insertText(words(3));
        }
    }
    c.setPosition(0);
    c.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 6);
    QTextListFormat list;
    list.setStyle(QTextListFormat::ListDisc);
    list.setIndent(1);
    c.createList(list);
}

void mixedWithTable(QTextCursor& c)
{
    listsAndPictures(c);
    c.movePosition(QTextCursor::End);
    // Alignment and colours: text, character and paragraph backgrounds.
    const Qt::Alignment aligns[] = {Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    for (int i = 0; i < 3; ++i) {
        QTextBlockFormat b;
        b.setAlignment(aligns[i]);
        if (i == 1) {
            // Shaded between its indents and over its lines, which stand lower in it.
            b.setBackground(QColor(255, 240, 200));
            b.setLeftMargin(30);
            b.setRightMargin(20);
            b.setLineHeight(26, QTextBlockFormat::MinimumHeight);
        }
        // A negative right indent: Qt keeps the lines inside the view.
        if (i == 2)
            b.setRightMargin(-60);
        c.insertBlock(b);
        QTextCharFormat f;
        f.setForeground(QColor::fromHsv(i * 110, 220, 180));
        c.insertText(words(14 + i * 5), f);
        f.setBackground(QColor(200, 230, 255));
        c.insertText(words(3), f);
    }
    c.insertBlock(QTextBlockFormat());
    QTextTableFormat t;
    t.setBorder(1);
    t.setCellPadding(2);
    t.setCellSpacing(0);
    t.setBorderCollapse(true);
    t.setColumnWidthConstraints(
        {QTextLength(QTextLength::FixedLength, 120), QTextLength(QTextLength::FixedLength, 150)});
    QTextTable* table = c.insertTable(2, 2, t);
    for (int cell = 0; cell < 4; ++cell) {
        QTextTableCell at = table->cellAt(cell / 2, cell % 2);
        if (cell == 1) {
            QTextTableCellFormat shade;
            shade.setBackground(QColor(220, 255, 220));
            at.setFormat(shade);
        }
        at.firstCursorPosition().insertText(words(2 + cell * 3));
    }
    c.movePosition(QTextCursor::End);
    c.insertText(words(12));
}

// Lists as a file gives them: items at their own \\li narrower than Qt's 40 px a level, the
// marker at the first line's indent, a level below, a start number, and a list in a table;
// a paragraph with borders, a tab with a leader and a row higher than its text.
void fileLists(QTextCursor& c)
{
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}"
                     "{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}"
                     "{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}}\\listid1}"
                     "{\\list{\\listlevel\\levelnfc4\\levelstartat5{\\leveltext\\'02\\'00);}}"
                     "\\listid2}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}"
                     "{\\listoverride\\listid2\\ls2}}\\f0\\fs20 ";
    for (int i = 0; i < 4; ++i)
        rtf += "\\pard\\ls1\\li360\\fi-360 " + words(6 + i * 9).toUtf8() + "\\par" +
               "\\pard\\ls1\\ilvl1\\li720\\fi-360 " + words(4).toUtf8() + "\\par";
    rtf += "\\pard\\li360\\brdrt\\brdrs\\brdrw20\\brsp40\\brdrl\\brdrs\\brdrw20\\brsp80 " +
           words(20).toUtf8() + "\\par\\pard\\tldot\\tqr\\tx4000 " + words(2).toUtf8() +
           "\\tab 9\\par";
    for (int i = 0; i < 3; ++i)
        rtf += "\\pard\\ls2\\li540\\fi-540 " + words(5).toUtf8() + "\\par";
    rtf += "\\trowd\\trrh900\\cellx2000\\cellx4500\\pard\\intbl\\ls1\\li360\\fi-360 " +
           words(3).toUtf8() + "\\cell " + words(2).toUtf8() + "\\cell\\row\\pard end\\par}";
    rtf::readRtf(*c.document(), rtf);
}

// Tables with the file's own empty paragraphs before them, one with spacing and one larger;
// rows of two shapes given in a row, between which Qt keeps a block of its own; and a table
// between paragraphs with space after and before.
void emptyParagraphsBesideTables(QTextCursor& c)
{
    const QByteArray row = "\\trowd\\trbrdrb\\brdrs\\cellx2500\\cellx5000\\pard\\intbl " +
                           words(3).toUtf8() + "\\cell " + words(2).toUtf8() + "\\cell\\row";
    const QByteArray other = "\\trowd\\cellx3000\\pard\\intbl " + words(2).toUtf8() + "\\cell\\row";
    QByteArray rtf = "{\\rtf1 " + words(6).toUtf8() + "\\par\\pard\\par" + row;
    rtf += "\\pard\\sb120\\sa300\\par" + row + "\\pard\\fs40\\par\\fs24" + row + other;
    rtf += "\\pard\\sa600 " + words(4).toUtf8() + "\\par" + row + "\\pard\\sb600 " +
           words(3).toUtf8() + "\\par\\pard\\par}";
    rtf::readRtf(*c.document(), rtf);
}

// The same document in two views of one size: Qt's layout and ours.
struct Pair
{
    QTextEdit qt;
    QTextEdit lazy;
    explicit Pair(Builder build)
    {
        for (QTextEdit* e : {&qt, &lazy}) {
            e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            e->resize(kViewSize);
            QTextCursor c(e->document());
            build(c);
        }
        lazy.document()->setDocumentLayout(new LazyDocumentLayout(lazy.document()));
        // Qt's as the printed page has it; for the documents here that adds no block.
        keepRoomBesideTables(*qt.document());
        for (QTextEdit* e : {&qt, &lazy}) {
            e->show();
            QVERIFY(QTest::qWaitForWindowExposed(e));
        }
    }
    LazyDocumentLayout* ours() const
    {
        return static_cast<LazyDocumentLayout*>(lazy.document()->documentLayout());
    }
};

void moveTo(QTextEdit& e, int position)
{
    QTextCursor c(e.document());
    c.setPosition(position);
    e.setTextCursor(c);
    e.ensureCursorVisible();
    QApplication::processEvents();
}

} // namespace

class LazyDocumentLayoutTest : public QObject
{
    Q_OBJECT
private slots:
    // Scrolling up into paragraphs whose estimated heights are wrong: what was shown moves by
    // the scroll alone, not by the corrections of the paragraphs that come into view above it.
    void scrollingUpKeepsWhatIsShownInPlace()
    {
        QTextEdit e;
        e.resize(kViewSize);
        {
            QTextCursor c(e.document());
            for (int i = 0; i < 3000; ++i) {
                if (i)
                    c.insertBlock();
                QTextCharFormat big;
                big.setFontPointSize(i % 2 ? 30 : 6); // far from the estimate either way
                c.insertText(words(4 + i % 30), big);
            }
        }
        installLazyLayout(*e.document(), e);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        QScrollBar* bar = e.verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        QApplication::processEvents();
        const auto shownTop = [&](int position) {
            const QTextBlock b = e.document()->findBlock(position);
            return e.document()->documentLayout()->blockBoundingRect(b).top() - bar->value();
        };
        const int shown = e.cursorForPosition(QPoint(5, 5)).position();
        for (int step = 1; step <= 5; ++step) {
            const double before = shownTop(shown);
            bar->setValue(bar->value() - 40);
            e.viewport()->repaint();
            QApplication::processEvents();
            QCOMPARE(shownTop(shown), before + 40);
        }
    }

    void positionsAgreeWithQtsLayout_data()
    {
        QTest::addColumn<Builder>("build");
        QTest::newRow("plain paragraphs") << Builder(plainParagraphs);
        QTest::newRow("alignment, indents, spacing, sizes") << Builder(formattedParagraphs);
        QTest::newRow("lists and pictures") << Builder(listsAndPictures);
        QTest::newRow("a table among paragraphs") << Builder(mixedWithTable);
    }

    // Cursor rectangles after scrolling to each position, and hit tests at their centres.
    void positionsAgreeWithQtsLayout()
    {
        QFETCH(Builder, build);
        Pair views(build);
        const int end = views.qt.document()->characterCount() - 1;
        // A sample of the whole, and every position of the last lines (a table's cells).
        QList<int> positions;
        for (int position = 0; position <= end; position += std::max(1, end / 97))
            positions << position;
        for (int position = std::max(0, end - 120); position <= end; ++position)
            positions << position;
        for (const int position : positions) {
            moveTo(views.qt, position);
            moveTo(views.lazy, position);
            // Where each view shows it, in document coordinates.
            const int qtScroll = views.qt.verticalScrollBar()->value();
            const int lazyScroll = views.lazy.verticalScrollBar()->value();
            QVERIFY(std::abs(qtScroll - lazyScroll) <= 1);
            const QRect a = views.qt.cursorRect().translated(0, qtScroll);
            const QRect b = views.lazy.cursorRect().translated(0, lazyScroll);
            QVERIFY2(std::abs(a.x() - b.x()) <= 1 && std::abs(a.y() - b.y()) <= 1 &&
                         std::abs(a.height() - b.height()) <= 1,
                     qPrintable(QStringLiteral("position %1: Qt %2,%3 %4 ours %5,%6 %7")
                                    .arg(position)
                                    .arg(a.x())
                                    .arg(a.y())
                                    .arg(a.height())
                                    .arg(b.x())
                                    .arg(b.y())
                                    .arg(b.height())));
            const QPoint centre = a.center() + QPoint(3, 0);
            QCOMPARE(views.lazy.cursorForPosition(centre - QPoint(0, lazyScroll)).position(),
                     views.qt.cursorForPosition(centre - QPoint(0, qtScroll)).position());
        }
    }

    // An empty paragraph the file has before a table is the author's space above it or
    // between two tables; other word processors show it as a line, and so do the view and the
    // printed page. A block Qt keeps there where the file has none takes no room.
    void emptyParagraphsBesideTablesTakeTheirRoomAsPrinted()
    {
        Pair views(emptyParagraphsBesideTables);
        QTextEdit plain;
        plain.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        plain.resize(kViewSize);
        QTextCursor c(plain.document());
        emptyParagraphsBesideTables(c);
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        QTextDocument& qt = *plain.document();
        const auto tables = [](const QTextDocument& doc) {
            QList<QRectF> boxes;
            for (QTextFrame* f : doc.rootFrame()->childFrames())
                boxes << doc.documentLayout()->frameBoundingRect(f);
            return boxes;
        };
        const QList<QRectF> before = tables(qt);
        keepRoomBesideTables(qt);
        const QList<QRectF> printed = tables(qt);
        const QList<QRectF> ours = tables(*views.lazy.document());
        QCOMPARE(ours.size(), 5);
        const double line = QFontMetricsF(qt.defaultFont()).height();
        // Each of the first three empty paragraphs now gives a line of its own.
        for (int i = 0; i < 3; ++i)
            QVERIFY2(printed[i].top() - before[i].top() >= (i + 1) * line - 1,
                     qPrintable(QStringLiteral("table %1: %2 -> %3")
                                    .arg(i)
                                    .arg(before[i].top())
                                    .arg(printed[i].top())));
        // Rows of another shape follow with no room between.
        QCOMPARE(printed[3].top(), printed[2].bottom());
        // The space after the paragraph above the last table and before the one below it.
        const auto textTops = [](const QTextDocument& doc) {
            QList<std::pair<QString, double>> tops;
            for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
                if (b.length() > 1)
                    tops.append({b.text(), doc.documentLayout()->blockBoundingRect(b).top()});
            return tops;
        };
        const auto printedText = textTops(qt);
        const auto ourText = textTops(*views.lazy.document());
        QCOMPARE(ourText.size(), printedText.size());
        const qsizetype last = printedText.size() - 1;
        QVERIFY(printedText[last - 2].second - printedText[last - 3].second >= line + 40);
        QVERIFY(printedText[last].second - printedText[last - 1].second >= line + 40);
        for (qsizetype i = 0; i < printedText.size(); ++i)
            QVERIFY2(std::abs(ourText[i].second - printedText[i].second) <= 1,
                     qPrintable(QStringLiteral("\"%1\": ours %2, printed %3")
                                    .arg(printedText[i].first.left(20))
                                    .arg(ourText[i].second)
                                    .arg(printedText[i].second)));
        QVERIFY(std::abs(views.lazy.document()->documentLayout()->documentSize().height() -
                         qt.documentLayout()->documentSize().height()) <= 1);
    }

    // Qt keeps a paragraph's lines through an edit of its text until they are laid out again,
    // and its caret asks them where it stands: in a justified paragraph, lines of text that
    // was no longer there crashed the program (Backspace after a table, as in
    // rtf-parser-rs/file-sample_100kB.rtf).
    void editsLeaveNoLinesOfTextThatWent()
    {
        Pair views([](QTextCursor& c) {
            const QByteArray row = "\\trowd\\cellx3000\\pard\\intbl a\\cell\\row";
            rtf::readRtf(*c.document(),
                         "{\\rtf1 " + row + "\\pard\\qj\\par " + words(120).toUtf8() + "\\par}");
        });
        QTextEdit& e = views.lazy;
        QTextCursor c(e.document());
        c.setPosition(
            e.document()
                ->findBlock(c.document()->rootFrame()->childFrames().front()->lastPosition() + 1)
                .position());
        e.setTextCursor(c);
        e.setFocus();
        const QString text = e.document()->toPlainText();
        for (const char* keys : {"xy", "\r", "z"})
            QTest::keyClicks(&e, QString::fromLatin1(keys));
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(&e, Qt::Key_Backspace);
        QCOMPARE(e.document()->toPlainText(), text);
    }

    // Qt's layout puts the document's frame at whole pixels. Kept fractional (18.07 px, as a
    // hanging line's room gives), every line stood a fraction of a pixel narrower, and one of
    // just the length between broke where Qt's and the printed page do not.
    void frameMarginsFallOnWholePixelsAsInQtsLayout()
    {
        Pair views([](QTextCursor& c) {
            plainParagraphs(c);
            QTextFrameFormat f = c.document()->rootFrame()->frameFormat();
            f.setLeftMargin(18.0667);
            f.setRightMargin(7.5);
            f.setTopMargin(10.5);
            c.document()->rootFrame()->setFrameFormat(f);
        });
        const QTextBlock a = views.qt.document()->firstBlock();
        const QTextBlock b = views.lazy.document()->firstBlock();
        const QRectF ours = views.lazy.document()->documentLayout()->blockBoundingRect(b);
        const QRectF qts = views.qt.document()->documentLayout()->blockBoundingRect(a);
        QCOMPARE(ours.topLeft(), qts.topLeft());
        QCOMPARE(b.layout()->lineAt(0).width(), a.layout()->lineAt(0).width());
    }

    // A change to all of the document at once, as a new default font or page gives, lays out
    // again what is shown and what is shown next.
    void aChangeToAllOfItLaysOutAgainWhatIsShown()
    {
        Pair views(plainParagraphs);
        const int middle = views.qt.document()->characterCount() / 2;
        moveTo(views.qt, middle);
        moveTo(views.lazy, middle);
        for (QTextEdit* e : {&views.qt, &views.lazy}) {
            QFont font = e->document()->defaultFont();
            font.setPointSizeF(font.pointSizeF() * 1.5);
            e->document()->setDefaultFont(font);
            e->viewport()->repaint();
        }
        // Where in its line the caret stands and how tall the line is show the new lines;
        // where the lines stand in the document is estimated until all above are shown.
        for (const int position :
             {middle, middle + 40, 0, views.qt.document()->characterCount() - 1}) {
            moveTo(views.qt, position);
            moveTo(views.lazy, position);
            const QRect a = views.qt.cursorRect();
            const QRect b = views.lazy.cursorRect();
            QVERIFY2(std::abs(a.x() - b.x()) <= 1 && std::abs(a.height() - b.height()) <= 1,
                     qPrintable(QStringLiteral("position %1: Qt %2 %3 ours %4 %5")
                                    .arg(position)
                                    .arg(a.x())
                                    .arg(a.height())
                                    .arg(b.x())
                                    .arg(b.height())));
        }
    }

    // An edit at the top moves what is below without laying it out again.
    void editingAtTheStartLaysOutOnlyTheEditedParagraph()
    {
        QTextEdit e;
        e.resize(kViewSize);
        {
            QTextCursor c(e.document());
            for (int i = 0; i < 20000; ++i) {
                if (i)
                    c.insertBlock();
                c.insertText(words(6));
            }
        }
        auto* layout = new LazyDocumentLayout(e.document());
        e.document()->setDocumentLayout(layout);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        QApplication::processEvents();
        QVERIFY(layout->laidOutCount() < 200);
        const QTextBlock last = e.document()->lastBlock();
        const double lastTop = layout->blockBoundingRect(last).top();
        const double lineHeight = layout->blockBoundingRect(e.document()->begin()).height();

        layout->resetLaidOutCount();
        QTextCursor c(e.document());
        c.insertText(QStringLiteral("x"));
        c.insertBlock();
        e.viewport()->repaint();
        QApplication::processEvents();

        QVERIFY2(layout->laidOutCount() < 60, qPrintable(QString::number(layout->laidOutCount())));
        QCOMPARE(layout->blockBoundingRect(last).top(), lastTop + lineHeight);
    }

    // Runs in a family that is not installed are drawn in Qt's fallback, which the layout
    // gives each paragraph's layout as formats of its own. Qt takes those for a change to the
    // document, reported with the next edit: the first key press after paragraphs came into
    // view lays them out again, and every key press did while the formats were set anew
    // each time.
    void typingLaysOutOnlyTheTypedParagraph()
    {
        QTextEdit e;
        e.resize(kViewSize);
        {
            QTextCursor c(e.document());
            QTextCharFormat missing;
            missing.setFontFamilies({QStringLiteral("Tolvanpad no such family")});
            for (int i = 0; i < 200; ++i) {
                if (i)
                    c.insertBlock();
                c.insertText(words(12), missing);
            }
        }
        installLazyLayout(*e.document(), e);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        e.setFocus();
        QApplication::processEvents();
        auto* layout = static_cast<LazyDocumentLayout*>(e.document()->documentLayout());
        QTest::keyClick(&e, Qt::Key_X);
        QApplication::processEvents();
        for (int key = 0; key < 3; ++key) {
            layout->resetLaidOutCount();
            QTest::keyClick(&e, Qt::Key_X);
            QApplication::processEvents();
            QVERIFY2(layout->laidOutCount() <= 1,
                     qPrintable(QString::number(layout->laidOutCount())));
        }
    }

    // The document control's every document, the first and each one read, is laid out a
    // screen at a time.
    void theControlLaysOutOnlyWhatIsShown()
    {
        RichTextControl rt;
        rt.resize(kViewSize);
        rt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rt));
        QStringList paragraphs;
        for (int i = 0; i < 20000; ++i)
            paragraphs << words(8);
        const QString text = paragraphs.join(QLatin1Char('\n'));
        for (int round = 0; round < 2; ++round) {
            if (round == 0)
                rt.setText(text);
            else
                rt.setTextRTF(rt.TextRTF());
            rt.setSelStart(int(text.size()) / 2);
            QApplication::processEvents();
            auto* layout = qobject_cast<LazyDocumentLayout*>(rt.document()->documentLayout());
            QVERIFY(layout);
            QVERIFY2(layout->laidOutCount() < 200,
                     qPrintable(QString::number(layout->laidOutCount())));
            QCOMPARE(rt.cursorForPosition(rt.cursorRect().center()).position(), rt.SelStart());
        }
    }

    // Printing draws a file's list markers, borders and leaders over Qt's layout; the view
    // draws them the same: the view's pixels against Qt's view with the markers printing adds.
    void fileListsLookAsPrinted()
    {
        Pair views(fileLists);
        hideQtListMarkers(*views.qt.document());
        applyRowHeights(*views.qt.document());
        // Both scrolled alike: Qt's view scrolls its margin away to show the caret at the top.
        for (const int part : {0, 1, 2}) {
            QImage shots[2];
            for (int i = 0; i < 2; ++i) {
                QTextEdit& e = i ? views.lazy : views.qt;
                e.setCursorWidth(0);
                e.verticalScrollBar()->setValue(e.verticalScrollBar()->maximum() * part / 2);
                QApplication::processEvents();
                shots[i] = e.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            }
            QCOMPARE(views.qt.verticalScrollBar()->value(),
                     views.lazy.verticalScrollBar()->value());
            QPainter p(&shots[0]);
            const QPoint scroll(0, views.qt.verticalScrollBar()->value());
            p.translate(-scroll);
            BlockDecorations(*views.qt.document())
                .paint(p, QRectF(scroll, shots[0].size()), Qt::black);
            p.end();
            // The markers' strip, where one out of place stands out of the text's noise.
            QVERIFY2(visibleDifference(shots[0], shots[1]) < 0.005,
                     qPrintable(QString::number(part)));
            const QRect strip(0, 0, 70, shots[0].height());
            const double share = visibleDifference(shots[0].copy(strip), shots[1].copy(strip));
            QVERIFY2(share < 0.005, qPrintable(QStringLiteral("%1: %2").arg(part).arg(share)));
        }
    }

    // What a user sees: the two views' pixels, compared, on a document of lists, pictures,
    // alignment, colours and a table, with a selection. Glyphs are drawn by the same engine at
    // the same places, so a difference beyond anti-aliasing noise is a misplaced line, marker,
    // picture, fill or border.
    void looksLikeQtsLayout()
    {
        Pair views(mixedWithTable);
        const int end = views.qt.document()->characterCount() - 1;
        // The top, a list with a picture, and the end with the table.
        for (const int position : {0, 160, end}) {
            for (QTextEdit* e : {&views.qt, &views.lazy}) {
                moveTo(*e, position);
                QTextCursor c = e->textCursor();
                c.setPosition(std::max(0, position - 90), QTextCursor::KeepAnchor);
                e->setTextCursor(c);
                QApplication::processEvents();
            }
            QImage shots[2];
            for (int i = 0; i < 2; ++i) {
                QTextEdit& e = i ? views.lazy : views.qt;
                e.setCursorWidth(0); // no caret blinking into the picture
                shots[i] = e.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            }
            const QImage& a = shots[0];
            const QImage& b = shots[1];
            QCOMPARE(a.size(), b.size());
            const double share = visibleDifference(a, b);
            QVERIFY2(share < 0.005,
                     qPrintable(QStringLiteral("at %1: %2").arg(position).arg(share)));
        }
        // After edits on screen that add lines and a paragraph, as shown (not painted afresh),
        // the two still agree. That each edit paints again all it changed is checked against
        // the view painted afresh in tst_lazyrepaint.
        for (QTextEdit* e : {&views.qt, &views.lazy}) {
            moveTo(*e, 40);
            e->viewport()->repaint();
            e->insertPlainText(words(30));
            QApplication::processEvents();
            e->insertPlainText(QStringLiteral("\n") + words(5));
            QApplication::processEvents();
        }
        QImage shots[2];
        for (int i = 0; i < 2; ++i) {
            // What is on screen, not painted afresh.
            QTextEdit& e = i ? views.lazy : views.qt;
            const QRect v = e.viewport()->geometry();
            shots[i] = QGuiApplication::primaryScreen()
                           ->grabWindow(e.winId(), v.x(), v.y(), v.width(), v.height())
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
            QCOMPARE(shots[i].size(), v.size());
        }
        const double share = visibleDifference(shots[0], shots[1]);
        QVERIFY2(share < 0.005, qPrintable(QStringLiteral("after edits: %1").arg(share)));
    }
};

QTEST_MAIN(LazyDocumentLayoutTest)
#include "tst_lazydocumentlayout.moc"
