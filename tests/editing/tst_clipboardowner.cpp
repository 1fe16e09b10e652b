#include "editingfixture.h"
#include "support/timebudget.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <csignal>
#include <cstdio>

using namespace editing;

namespace {

const QString kDocument = QStringLiteral("one two three");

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

// Apart from the other clipboard cases because it needs an X server (Xvfb).
class ClipboardOwnerTest : public QObject
{
    Q_OBJECT
private slots:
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
            RichTextControl& rt = f.rt();
            rt.setText(kDocument);
            select(rt, 4, 3);
            QElapsedTimer clock;
            clock.start();
            f.action(QStringLiteral("paste"))->trigger();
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
        QVERIFY2(output.contains("PASS   : ClipboardOwnerTest::pasteWhileAnotherProgram"),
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
    ClipboardOwnerTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_clipboardowner.moc"
