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

// One row of a clipboard key: the selection it works on, then the document and the clipboard's
// text that follow.
struct KeyCase
{
    QKeyCombination key;
    int start = 0;
    int length = 0;
    QString document;
    QString clipboard;
};

// One row of files dropped on "alpha beta": the document that follows, the pictures in it and
// whether the file was opened in its place.
struct DropCase
{
    QStringList files;
    QString text;
    int pictures = 0;
    bool opened = false;
};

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

Q_DECLARE_METATYPE(KeyCase)
Q_DECLARE_METATYPE(DropCase)

class PointerInputTest : public QObject
{
    Q_OBJECT
private slots:
    // Shift+Delete, Ctrl+Insert and Shift+Insert are Cut, Copy and Paste: the clipboard
    // carries characters only, and Undo takes back the change.
    void clipboardKeysRunTheEditCommands_data()
    {
        QTest::addColumn<KeyCase>("c");
        const QList<std::pair<const char*, KeyCase>> cases = {
            {"Shift+Delete cuts",
             {.key = Qt::ShiftModifier | Qt::Key_Delete,
              .length = 6,
              .document = "beta",
              .clipboard = "alpha "}},
            {"Ctrl+Insert copies",
             {.key = Qt::ControlModifier | Qt::Key_Insert,
              .length = 5,
              .document = "alpha beta",
              .clipboard = "alpha"}},
            {"Shift+Insert pastes plain text",
             {.key = Qt::ShiftModifier | Qt::Key_Insert,
              .start = 6,
              .length = 4,
              .document = "alpha theirs",
              .clipboard = "theirs"}},
        };
        for (const auto& [name, c] : cases)
            QTest::newRow(name) << c;
    }
    void clipboardKeysRunTheEditCommands()
    {
        QFETCH(KeyCase, c);
        const QKeyCombination key = c.key;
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
        select(rt, c.start, c.length);
        QTest::keyClick(&rt, key.key(), key.keyboardModifiers());
        QCOMPARE(rt.Text(), c.document);
        const QMimeData* now = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(now->text(), c.clipboard);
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
        QTest::addColumn<DropCase>("c");
        const QList<std::pair<const char*, DropCase>> cases = {
            {"a picture", {.files = {"red.png"}, .text = "alpha \ufffcbeta", .pictures = 1}},
            {"two pictures",
             {.files = {"red.png", "blue.bmp"}, .text = "alpha \ufffc\ufffcbeta", .pictures = 2}},
            {"a document", {.files = {"letter.rtf"}, .text = "Dear Sir", .opened = true}},
            {"two documents", {.files = {"letter.rtf", "notes.txt"}, .text = "alpha beta"}},
        };
        for (const auto& [name, c] : cases)
            QTest::newRow(name) << c;
    }
    void droppedFiles()
    {
        QFETCH(DropCase, c);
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
        for (const QString& name : c.files)
            paths << f.path(name);
        // Opening another file offers to save the document first.
        if (c.opened) {
            f.state().CurrentFile = f.path(QStringLiteral("own.rtf"));
            f.seam.answerBox(AnswerNo);
        }
        QMimeData* data = urlsData(paths);
        drop(rt.viewport(), data, pointBefore(rt, 6));
        delete data;
        QCOMPARE(rt.Text(), c.text);
        QCOMPARE(pictureCount(*rt.document()), c.pictures);
        if (c.opened) {
            QCOMPARE(f.state().CurrentFile, paths.first());
            QCOMPARE(f.window->windowTitle(), paths.first() + QStringLiteral(" -  tolvanpad"));
        } else {
            QCOMPARE(f.state().CurrentFile, QString());
            QCOMPARE(f.seam.shown().size(), 0);
        }
        if (c.pictures > 0) {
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
