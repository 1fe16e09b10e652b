#include "editingfixture.h"
#include "support/timebudget.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <csignal>
#include <cstdio>

using namespace editing;

namespace {

const QString kDocument = QStringLiteral("one two three");
const qsizetype kHugeChars = 50 * 1024 * 1024;

// The clipboard as the test wants it; the text of the huge one is one repeated letter.
void fillClipboard(const QString& kind)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (kind == QLatin1String("empty")) {
        clipboard->clear();
    } else if (kind == QLatin1String("picture")) {
        QImage image(5, 3, QImage::Format_RGB32);
        image.fill(Qt::blue);
        clipboard->setImage(image);
    } else if (kind == QLatin1String("huge")) {
        clipboard->setText(QString(kHugeChars, u'x'));
    } else {
        // What another program may leave: formats of its own, none of them text or picture.
        auto* data = new QMimeData;
        data->setData(QStringLiteral("application/x-other-program"), "private bytes");
        if (kind == QLatin1String("rich"))
            data->setHtml(QStringLiteral("<b>rich only</b>"));
        clipboard->setMimeData(data);
    }
}

// An X server of the test's own, so that another process can own the clipboard.
class XServer
{
public:
    XServer()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return;
        m_process.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"),
                               QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                               QStringLiteral("-screen"), QStringLiteral("0"),
                               QStringLiteral("640x480x24")});
        while (m_process.waitForReadyRead(10000) && !m_process.canReadLine()) {
        }
        if (m_process.canReadLine())
            m_display = QLatin1Char(':') + QString::fromLatin1(m_process.readLine().trimmed());
    }
    ~XServer()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    // Empty when no X server could be started.
    QString display() const { return m_display; }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return env;
    }

private:
    QProcess m_process;
    QString m_display;
};

// The other program: owns the clipboard with the text given until it is killed.
int holdClipboard(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QGuiApplication::clipboard()->setText(QString::fromLocal8Bit(argv[2]));
    QCoreApplication::processEvents();
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    return app.exec();
}

const char* const kChildMode = "TOLVANPAD_CLIPBOARD_CHILD";

} // namespace

class ClipboardEdgesTest : public QObject
{
    Q_OBJECT
private slots:
    void editCommandsOnAnOddClipboard_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("command");
        // The document's characters; "#" stands for the huge text. A picture takes the
        // selection's place, as typed text would.
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<QString>("clipboardAfter"); // "#" for the huge text again

        const QString kept = kDocument;
        const QString cut = QStringLiteral("one  three");
        const QStringList kinds{"empty", "picture", "huge", "foreign", "rich"};
        const QStringList names{"empty", "a picture only", "50 MB of text",
                                "another program's format only", "rich text only"};
        for (int k = 0; k < kinds.size(); ++k) {
            const QString& kind = kinds[k];
            const QByteArray name = names[k].toUtf8();
            const bool picture = kind == QLatin1String("picture");
            const bool huge = kind == QLatin1String("huge");
            const QString untouched = huge ? QStringLiteral("#") : QString();
            QTest::newRow(name + ": Paste")
                << kind << "paste" << (huge ? QStringLiteral("one # three") : kept) << 0
                << untouched;
            QTest::newRow(name + ": Cut") << kind << "cut" << cut << 0 << "two";
            QTest::newRow(name + ": Copy") << kind << "copy" << kept << 0 << "two";
            QTest::newRow(name + ": Paste Special")
                << kind << "PasteSpecial" << (picture ? cut : kept) << (picture ? 1 : 0)
                << untouched;
            QTest::newRow(name + ": From ClipBoard")
                << kind << "fromClipboard" << (picture ? cut : kept) << (picture ? 1 : 0)
                << untouched;
        }
    }

    // Each command as the user reaches it, its menu opened first; none may hang or fail.
    void editCommandsOnAnOddClipboard()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, command);
        QFETCH(QString, expected);
        QFETCH(int, pictures);
        QFETCH(QString, clipboardAfter);
        const bool huge = clipboard == QLatin1String("huge");
        if (huge && command == QLatin1String("paste") &&
            qEnvironmentVariableIsSet("TOLVANPAD_SANITIZED"))
            QSKIP("pasting 50 MB takes too long under the sanitizers");

        WindowFixture f;
        frmword& w = *f.window;
        RichTextControl& rt = *w.RT;
        rt.setText(kDocument);
        select(rt, 4, 3);
        fillClipboard(clipboard);

        QElapsedTimer clock;
        clock.start();
        const bool inserts = command == QLatin1String("fromClipboard");
        emit w.menu(inserts ? QStringLiteral("Insert") : QStringLiteral("edit"))->aboutToShow();
        w.action(command)->trigger();
        QVERIFY2(clock.elapsed() < timeBudget(20000), qPrintable(QString::number(clock.elapsed())));

        const QString hugeText(huge ? kHugeChars : 0, u'x');
        QString document = rt.Text();
        document.remove(QChar::ObjectReplacementCharacter);
        if (huge)
            document.replace(hugeText, QStringLiteral("#"));
        QCOMPARE(document, expected);
        QCOMPARE(pictureCount(*rt.document()), pictures);
        QString after = QGuiApplication::clipboard()->text();
        if (huge)
            after.replace(hugeText, QStringLiteral("#"));
        QCOMPARE(after, clipboardAfter);
        QCOMPARE(f.seam.shown().size(), 0);

        // Whatever the command changed, Undo takes back.
        if (rt.Text() != kDocument) {
            w.action(QStringLiteral("Undo"))->trigger();
            QCOMPARE(rt.Text(), kDocument);
        }
    }

    void pasteWhileAnotherProgramHoldsTheClipboard_data()
    {
        QTest::addColumn<bool>("answering");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the other program answers") << true << "one theirs three";
        QTest::newRow("the other program never answers") << false << kDocument;
    }

    // Under X the clipboard belongs to whichever program copied last. The window runs in a
    // child process on an X server of the test's own; the owner is another child.
    void pasteWhileAnotherProgramHoldsTheClipboard()
    {
        QFETCH(bool, answering);
        QFETCH(QString, expected);
        if (qEnvironmentVariableIsSet(kChildMode)) {
            WindowFixture f;
            RichTextControl& rt = *f.window->RT;
            rt.setText(kDocument);
            select(rt, 4, 3);
            QElapsedTimer clock;
            clock.start();
            f.window->action(QStringLiteral("paste"))->trigger();
            qInfo("paste: %lld ms", clock.elapsed());
            // Qt gives up on a silent owner after a few timeouts of 5 s.
            QVERIFY2(clock.elapsed() < timeBudget(30000),
                     qPrintable(QString::number(clock.elapsed())));
            QCOMPARE(rt.Text(), expected);
            QCOMPARE(f.seam.shown().size(), 0);
            return;
        }

        XServer x;
        if (x.display().isEmpty())
            QSKIP("no X server (Xvfb) to give the clipboard to another program");
        QProcess owner;
        owner.setProcessEnvironment(x.environment());
        owner.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--hold-clipboard"), QStringLiteral("theirs")});
        auto stop = qScopeGuard([&] {
            ::kill(pid_t(owner.processId()), SIGCONT);
            owner.kill();
            owner.waitForFinished();
        });
        QVERIFY2(owner.waitForReadyRead(10000), "the other program did not take the clipboard");
        if (!answering)
            QCOMPARE(::kill(pid_t(owner.processId()), SIGSTOP), 0);

        QProcess child;
        QProcessEnvironment env = x.environment();
        env.insert(QString::fromLatin1(kChildMode), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("pasteWhileAnotherProgramHoldsTheClipboard:") +
                     QString::fromUtf8(QTest::currentDataTag())});
        const bool finished = child.waitForFinished(60000);
        const QByteArray output = child.readAll();
        QVERIFY2(finished, "the window hung on the clipboard");
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 output.constData());
        // The row ran in the child, not some other selection of tests.
        QVERIFY2(output.contains("PASS   : ClipboardEdgesTest::pasteWhileAnotherProgram"),
                 output.constData());
        if (const qsizetype at = output.indexOf("paste: "); at >= 0)
            qInfo("%s", output.mid(at, output.indexOf('\n', at) - at).constData());
    }
};

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--hold-clipboard") == 0)
        return holdClipboard(argc, argv);
    QApplication app(argc, argv);
    ClipboardEdgesTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_clipboardedges.moc"
