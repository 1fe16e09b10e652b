#include "editing/undosnapshot.h"
#include "editingfixture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QToolBar>
#include <QUrl>

using namespace editing;

namespace {

// "alpha beta", alpha bold, the caret at the end; and the snapshot taken there.
void boldAlphaBeta(const WindowFixture& f)
{
    RichTextControl& rt = f.rt();
    rt.setText(QStringLiteral("alpha beta"));
    select(rt, 0, 5);
    rt.setSelBold(true);
    rt.setSelStart(10);
    f.window->undo().TakeRtfSnapshot();
}

void undo(const WindowFixture& f)
{
    f.action(QStringLiteral("Undo"))->trigger();
}

// Drags data over the widget and drops it at pos, as the window system would.
void drop(QWidget* target, QMimeData* data, QPoint pos)
{
    QDragEnterEvent enter(pos, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(pos, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &move);
    QDropEvent dropped(pos, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &dropped);
}

// Where the character at position sits in the view, for a drop that lands just before it.
QPoint pointBefore(const RichTextControl& rt, int position)
{
    QTextCursor c(rt.document());
    c.setPosition(position);
    return rt.cursorRect(c).center() + QPoint(1, 0);
}

QMimeData* urlsData(const QStringList& paths)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    data->setUrls(urls);
    data->setText(paths.join(u'\n')); // as file managers also offer
    return data;
}

} // namespace

class PointerInputTest : public QObject
{
    Q_OBJECT
private slots:
    // Shift+Delete, Ctrl+Insert and Shift+Insert are Cut, Copy and Paste: the clipboard
    // carries characters only, and Undo takes back the change.
    void clipboardKeysRunTheEditCommands_data()
    {
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("Shift+Delete cuts")
            << QKeyCombination(Qt::ShiftModifier, Qt::Key_Delete) << 0 << 6 << "beta"
            << "alpha ";
        QTest::newRow("Ctrl+Insert copies")
            << QKeyCombination(Qt::ControlModifier, Qt::Key_Insert) << 0 << 5 << "alpha beta"
            << "alpha";
        QTest::newRow("Shift+Insert pastes plain text")
            << QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert) << 6 << 4 << "alpha theirs"
            << "theirs";
    }
    void clipboardKeysRunTheEditCommands()
    {
        QFETCH(QKeyCombination, key);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, document);
        QFETCH(QString, clipboard);
        WindowFixture f;
        showAndFocus(f);
        boldAlphaBeta(f);
        RichTextControl& rt = f.rt();
        const QByteArray before = rt.TextRTF();
        // Another program's rich text, which Paste must not bring in.
        auto* theirs = new QMimeData;
        theirs->setText(QStringLiteral("theirs"));
        theirs->setHtml(QStringLiteral("<b><i>theirs</i></b>"));
        QGuiApplication::clipboard()->setMimeData(theirs);
        select(rt, start, length);
        QTest::keyClick(&rt, key.key(), key.keyboardModifiers());
        QCOMPARE(rt.Text(), document);
        const QMimeData* now = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(now->text(), clipboard);
        if (key.key() != Qt::Key_Insert || key.keyboardModifiers() != Qt::ShiftModifier) {
            QVERIFY2(!now->hasHtml(), "the clipboard got rich text");
        } else {
            select(rt, 6, 6);
            QCOMPARE(rt.SelItalic(), std::optional<bool>(false));
            QCOMPARE(rt.SelBold(), std::optional<bool>(false));
        }
        if (rt.Text() != QLatin1String("alpha beta")) {
            undo(f);
            QCOMPARE(rt.TextRTF(), before);
        }
    }

    // Text dropped from another program goes in at the drop point as plain text; Undo takes
    // back the drop and only the drop.
    void textDroppedFromAnotherProgramGoesInAsPlainText()
    {
        WindowFixture f;
        showAndFocus(f);
        boldAlphaBeta(f);
        RichTextControl& rt = f.rt();
        const QByteArray before = rt.TextRTF();
        QSignalSpy changes(&rt, &RichTextControl::Change);
        auto* data = new QMimeData;
        data->setText(QStringLiteral("dropped\r\n"));
        data->setHtml(QStringLiteral("<i>dropped</i><br>"));
        drop(rt.viewport(), data, pointBefore(rt, 6));
        delete data;
        QCOMPARE(rt.Text(), QStringLiteral("alpha dropped\nbeta"));
        QVERIFY(!changes.isEmpty());
        select(rt, 6, 7);
        QCOMPARE(rt.SelItalic(), std::optional<bool>(false));
        undo(f);
        QCOMPARE(rt.TextRTF(), before);
    }

    // Composed text is a change of characters like a key press: one snapshot before it.
    void inputMethodCommitIsOneUndoStep()
    {
        WindowFixture f;
        showAndFocus(f);
        boldAlphaBeta(f);
        RichTextControl& rt = f.rt();
        QTest::keyClicks(&rt, QStringLiteral("xy"));
        const QByteArray typed = rt.TextRTF();
        QSignalSpy changes(&rt, &RichTextControl::Change);
        QInputMethodEvent compose;
        compose.setCommitString(QStringLiteral("\u00e9"));
        QCoreApplication::sendEvent(&rt, &compose);
        QCOMPARE(rt.Text(), QStringLiteral("alpha betaxy\u00e9"));
        QVERIFY(!changes.isEmpty());
        undo(f);
        QCOMPARE(rt.TextRTF(), typed);
    }

    // A picture file dropped on the document goes in where it was dropped; any other file is
    // opened as Open opens it; more than one other file is refused.
    void droppedFiles_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<bool>("opened");
        QTest::newRow("a picture") << QStringList{"red.png"} << "alpha \ufffcbeta" << 1 << false;
        QTest::newRow("two pictures")
            << QStringList{"red.png", "blue.bmp"} << "alpha \ufffc\ufffcbeta" << 2 << false;
        QTest::newRow("a document") << QStringList{"letter.rtf"} << "Dear Sir" << 0 << true;
        QTest::newRow("two documents")
            << QStringList{"letter.rtf", "notes.txt"} << "alpha beta" << 0 << false;
    }
    void droppedFiles()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, text);
        QFETCH(int, pictures);
        QFETCH(bool, opened);
        WindowFixture f;
        showAndFocus(f);
        boldAlphaBeta(f);
        writePicture(f, QStringLiteral("red.png"), "PNG");
        writePicture(f, QStringLiteral("blue.bmp"), "BMP", Qt::blue);
        f.writeFile(QStringLiteral("letter.rtf"), "{\\rtf1 Dear {\\b Sir}\\par}");
        f.writeFile(QStringLiteral("notes.txt"), "notes");
        RichTextControl& rt = f.rt();
        const QByteArray before = rt.TextRTF();
        QStringList paths;
        for (const QString& name : files)
            paths << f.path(name);
        // Opening another file offers to save the document first.
        if (opened) {
            f.state().CurrentFile = f.path(QStringLiteral("own.rtf"));
            f.seam.answerBox(AnswerNo);
        }
        QMimeData* data = urlsData(paths);
        drop(rt.viewport(), data, pointBefore(rt, 6));
        delete data;
        QCOMPARE(rt.Text(), text);
        QCOMPARE(pictureCount(*rt.document()), pictures);
        if (opened) {
            QCOMPARE(f.state().CurrentFile, paths.first());
            QCOMPARE(f.window->windowTitle(), paths.first() + QStringLiteral(" -  tolvanpad"));
        } else {
            QCOMPARE(f.state().CurrentFile, QString());
            QCOMPARE(f.seam.shown().size(), 0);
        }
        if (pictures > 0) {
            undo(f);
            QCOMPARE(rt.TextRTF(), before);
        }
    }

    // Cancel at the offer to save keeps the document and opens nothing.
    void cancelKeepsTheDocumentWhenAFileIsDropped()
    {
        WindowFixture f;
        showAndFocus(f);
        const QString own = f.writeFile(QStringLiteral("own.rtf"), "{\\rtf1 mine\\par}");
        f.rt().LoadFile(own);
        f.state().CurrentFile = own;
        QTest::keyClicks(&f.rt(), QStringLiteral("q"));
        const QString text = f.rt().Text();
        f.seam.answerBox(AnswerCancel);
        QMimeData* data = urlsData({f.writeFile(QStringLiteral("other.txt"), "other")});
        drop(f.rt().viewport(), data, QPoint(5, 5));
        delete data;
        QCOMPARE(f.rt().Text(), text);
        QCOMPARE(f.state().CurrentFile, own);
    }

    // A file dropped on the window's bars is opened too.
    void fileDroppedOnTheToolbarIsOpened()
    {
        WindowFixture f;
        showAndFocus(f);
        const QString path = f.writeFile(QStringLiteral("notes.txt"), "notes");
        QMimeData* data = urlsData({path});
        QToolBar* bar = &f.toolBar();
        drop(bar, data, bar->rect().bottomRight() - QPoint(2, 2));
        delete data;
        QCOMPARE(f.rt().Text(), QStringLiteral("notes"));
        QCOMPARE(f.state().CurrentFile, path);
    }
};

QTEST_MAIN(PointerInputTest)
#include "tst_pointerinput.moc"
