/*
 * Feeds the Open and insert commands paths that cannot be read as a document, then readable files
 * with odd bytes, and checks what the user is shown and what stays unchanged. makeBadFile puts one
 * kind of bad file in the fixture's folder, or says why this machine cannot. A test then queues
 * its answers in the seam, triggers the command and compares boxes, text, state and settings.
 * Answers must be queued before the trigger, in the order the program asks. FifoUnblocker runs
 * beside the commands, so that a blocked open ends as a failed check.
 */
#include "filefixture.h"
#include "platform/platformerror.h"
#include "support/permissionsbind.h"
#include "support/timebudget.h"

#include <QElapsedTimer>
#include <QFile>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace filetest;

namespace {

const QString kKept = QStringLiteral("the document that must stay");

// Should opening a FIFO block, this opens its writing end after a while so the test fails
// instead of hanging.
class FifoUnblocker
{
public:
    // The path is encoded once here, so the thread only reads finished bytes.
    explicit FifoUnblocker(const QString& path) : m_path(QFile::encodeName(path))
    {
        // Started in the body, when the mutex, condition variable and flags that the thread uses
        // have all been constructed.
        m_thread = std::thread([this] {
            std::unique_lock lock(m_mutex);
            // Returns true as soon as the destructor sets m_stopped, and the thread then ends
            // without touching the path. False means that 5 seconds passed with the guarded code
            // still running.
            if (m_done.wait_for(lock, std::chrono::seconds(5), [this] { return m_stopped; }))
                return;
            // Without O_NONBLOCK this open would itself block on a FIFO that nobody reads. With it
            // the call fails when there is no reader, so a valid descriptor on a FIFO means that
            // someone has its reading end open or is waiting for it.
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                // Set before the close, so the flag is already up when the released reader meets
                // the end of the file.
                m_fired = true;
                ::close(fd);
            }
        });
    }
    // Ends the wait early, so a passing test doesn't pay the 5 seconds, and joins the thread
    // before the members it uses are destroyed.
    ~FifoUnblocker()
    {
        {
            // The flag changes under the mutex, or the thread could check it, miss the
            // notification and sleep out its full time. The inner scope releases the lock before
            // the thread is woken.
            std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_done.notify_one();
        m_thread.join();
    }
    bool fired() const { return m_fired; }

private:
    QByteArray m_path;
    std::mutex m_mutex;
    std::condition_variable m_done;
    // Guarded by m_mutex, unlike m_fired, which is atomic because fired() reads it without the
    // lock while the thread may still run.
    bool m_stopped = false;
    std::atomic<bool> m_fired = false;
    std::thread m_thread;
};

} // namespace

// The home folder is a member, so the environment points to it before the first test function runs
// and until the test object is destroyed.
class BadFilesTest : public QObject
{
    Q_OBJECT
    TemporaryHome home;

    // Makes the file of the given kind and returns its path; empty when it cannot be made
    // here, with the reason in skip.
    static QString makeBadFile(WindowFixture& f, const QString& kind, QString& skip)
    {
        const QString p = f.path(QStringLiteral("bad.txt"));
        if (kind == QLatin1String("folder")) {
            QDir().mkpath(p);
        } else if (kind == QLatin1String("unreadable")) {
            f.writeFile(QStringLiteral("bad.txt"), "secret");
            // Leaves the owner write permission only. Root reads such a file all the same, so the
            // probe below tries it and skips the row if it opens.
            QFile::setPermissions(p, QFileDevice::WriteOwner);
            QFile probe(p);
            if (probe.open(QIODevice::ReadOnly)) {
                skip = QStringLiteral("this user reads files without read permission (root)");
                return {};
            }
        } else if (kind == QLatin1String("below a file")) {
            f.writeFile(QStringLiteral("bad.txt"), "a file, not a folder");
            // The parent in this path is a regular file, so the path can never lead to anything.
            return p + QStringLiteral("/inside.txt");
        } else if (kind == QLatin1String("fifo")) {
            if (::mkfifo(QFile::encodeName(p).constData(), 0600) != 0) {
                skip = QStringLiteral("no FIFOs here");
                return {};
            }
        } else if (kind == QLatin1String("loop")) {
            // Each link names the other, bad.txt to loop2 and loop2 to bad.txt, so following
            // either never ends at a file.
            QFile::link(f.path(QStringLiteral("loop2")), p);
            QFile::link(p, f.path(QStringLiteral("loop2")));
        } else if (kind == QLatin1String("dangling")) {
            QFile::link(f.path(QStringLiteral("nowhere.txt")), p);
        } else if (kind == QLatin1String("device")) {
            // The one kind that lies outside the fixture's folder; reading it never reaches an
            // end.
            return QStringLiteral("/dev/zero");
        } else if (kind == QLatin1String("huge")) {
            // Sparse: it costs no disk and no time to make.
            QFile file(p);
            // 200 * 1024 * 1024 is 209715200 bytes, 8 MB above the 192 MB that the expected error
            // names.
            if (!file.open(QIODevice::WriteOnly) || !file.resize(200LL * 1024 * 1024)) {
                skip = QStringLiteral("cannot make a 200 MB sparse file here");
                return {};
            }
        }
        return p;
    }

private slots:
    void refusedFileLeavesTheDocumentAsItWas_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason"); // in the error the document control raises

        QTest::newRow("a folder") << "folder"
                                  << "Is a folder";
        QTest::newRow("no read permission") << "unreadable"
                                            << "Permission denied";
        QTest::newRow("a path through a file") << "below a file"
                                               << "not found";
        QTest::newRow("a FIFO, never hangs") << "fifo"
                                             << "Not a regular file";
        QTest::newRow("a symbolic link loop") << "loop"
                                              << "link leads to no file";
        QTest::newRow("a link to nothing") << "dangling"
                                           << "link leads to no file";
        QTest::newRow("an endless device") << "device"
                                           << "Not a regular file";
        QTest::newRow("200 MB of text") << "huge"
                                        << "larger than 192 MB";
    }

    // Open traps every failure with its one fixed box, which names the file and the reason
    // under its text.
    void refusedFileLeavesTheDocumentAsItWas()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        // Declared before the fixture, so it is in place while the bad file is made and opened and
        // outlives the fixture's cleanup.
        const PermissionsBind bind;
        WindowFixture f;
        frmword& w = *f.window;
        QString skip;
        const QString bad = makeBadFile(f, kind, skip);
        if (bad.isEmpty())
            QSKIP(qPrintable(skip));
        // The file's bytes, the text in the window and the Text type all differ on purpose: a
        // reload or a save of this file would show in one of the checks below.
        const QString own = f.writeFile(QStringLiteral("own.rtf"), "{\\rtf1 old}");
        giveDocument(f, kKept, own, FileFormat::Text);
        setSlots(f, {"own.rtf"});
        const QString title = w.windowTitle();

        QElapsedTimer clock;
        clock.start();
        {
            // The scope ends the watch as soon as the command returns. A failing QVERIFY2 inside
            // it returns from the test, and the destructor still joins the thread.
            FifoUnblocker unblocker(bad);
            // The document has text, so Open shows a box before its dialog.
            // oddButReadableFilesOpen starts with an empty document and gets no such box.
            f.seam.answerBox(AnswerNo);
            f.seam.answerFile(bad, 5);
            f.seam.answerBox(AnswerOK);
            f.trigger("open");
            QVERIFY2(!unblocker.fired(), "opening the FIFO blocked");
        }
        // Catches a refusal that comes only after much reading, which the FIFO check alone would
        // not notice.
        QVERIFY2(clock.elapsed() < timeBudget(3000), qPrintable(QString::number(clock.elapsed())));

        const QList<ScriptedSeam::Shown> boxes = f.seam.boxes();
        QCOMPARE(boxes.size(), 2);
        // Compared character for character, trailing space included, so the program's string and
        // this one must change together.
        QCOMPARE(boxes[1].text, QStringLiteral("Invaild Path "));
        QCOMPARE(boxes[1].title, QStringLiteral("Tolvanpad"));
        QCOMPARE(boxes[1].icon, MsgIcon::Error);
        // The case of the reason must match here, while the direct load below ignores it.
        QVERIFY2(boxes[1].detail.contains(bad) && boxes[1].detail.contains(reason),
                 qPrintable(boxes[1].detail));
        QCOMPARE(f.rt().Text(), kKept);
        QCOMPARE(f.state().CurrentFile, own);
        QCOMPARE(f.state().CurrentFileType, FileFormat::Text);
        QCOMPARE(w.windowTitle(), title);
        // Slots 2 to 4 were never set and read as empty; a refused file must not enter the list.
        QCOMPARE(recentSlots(f), (QStringList{"own.rtf", "", "", ""}));
        QCOMPARE(WindowFixture::readFile(own), QByteArray("{\\rtf1 old}"));
        QVERIFY(f.seam.allAnswered());

        // Loads the same file without the command around it, to see the exception itself: its
        // message starts with the path, and the control keeps its text.
        RichTextControl scratch;
        scratch.setText(kKept);
        try {
            FifoUnblocker unblocker(bad);
            scratch.LoadFile(bad);
            QFAIL("the file was read");
        } catch (const PlatformError& e) {
            QVERIFY2(e.message().startsWith(bad + QStringLiteral(": ")) &&
                         e.message().contains(reason, Qt::CaseInsensitive),
                     qPrintable(e.message()));
        }
        QCOMPARE(scratch.Text(), kKept);
    }

    void insertingAFifoNeverHangs_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Insert From File") << "FromFile";
        QTest::newRow("Picture From File") << "FromFilePicture";
    }

    void insertingAFifoNeverHangs()
    {
        QFETCH(QString, command);
        WindowFixture f;
        QString skip;
        const QString fifo = makeBadFile(f, QStringLiteral("fifo"), skip);
        if (fifo.isEmpty())
            QSKIP(qPrintable(skip));
        giveDocument(f, kKept);
        {
            FifoUnblocker unblocker(fifo);
            f.seam.answerFile(fifo, 1);
            f.seam.answerBox(AnswerOK);
            // The temporary byte array lives until the whole call ends, so the pointer stays valid
            // while the command runs.
            f.trigger(command.toLatin1().constData());
            QVERIFY2(!unblocker.fired(), "opening the FIFO blocked");
        }
        const QList<ScriptedSeam::Shown> boxes = f.seam.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("Invalid Path"));
        QCOMPARE(boxes[0].title, QStringLiteral("Path not available"));
        QCOMPARE(f.rt().Text(), kKept);
    }

    void oddButReadableFilesOpen_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<FileFormat>("format");

        QByteArray junk;
        // Repeatable junk: i = 0 gives byte 0, i = 1 gives 7919 & 0xff = 239, and i = 13 gives
        // (102947 + 1) & 0xff = 36. Adding i / 13 keeps the bytes from simply repeating every 256.
        for (int i = 0; i < 64 * 1024; ++i)
            junk.append(char((i * 7919 + i / 13) & 0xff));
        QTest::newRow("0 bytes") << QByteArray() << FileFormat::Text;
        QTest::newRow("binary junk") << junk << FileFormat::Text;
        // The content decides the expected format, since every row is written to odd.txt and only
        // this one starts with an RTF header.
        QTest::newRow("junk behind an RTF header")
            << QByteArray("{\\rtf1 ") + junk << FileFormat::Rtf;
        QTest::newRow("NUL bytes only") << QByteArray(4096, '\0') << FileFormat::Text;
    }

    // Whatever the bytes, the file opens, the program goes on and the file is left alone.
    void oddButReadableFilesOpen()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(FileFormat, format);
        WindowFixture f;
        frmword& w = *f.window;
        const QString odd = f.writeFile(QStringLiteral("odd.txt"), bytes);
        f.seam.answerFile(odd, 5);
        f.trigger("open");
        QCOMPARE(shown(f), QStringList{"open SELECT A FILE TO OPEN"});
        QCOMPARE(f.state().CurrentFile, odd);
        QCOMPARE(f.state().CurrentFileType, format);
        QCOMPARE(w.windowTitle(), titles::opened(odd));
        QCOMPARE(WindowFixture::readFile(odd), bytes);
        // Only the empty file has its text checked; for the other rows the test does not fix how
        // the bytes are shown.
        if (bytes.isEmpty())
            QCOMPARE(f.rt().Text(), QString());

        // The program still works on what it read.
        f.seam.clearShown();
        f.rt().textCursor().insertText(QStringLiteral("more"));
        f.seam.answerFile(f.path(QStringLiteral("copy.rtf")), 3);
        f.trigger("Saveas");
        QCOMPARE(formatOf(f.path(QStringLiteral("copy.rtf"))), QStringLiteral("rtf"));
        // Checked again after the edit and Save As, which must write to the copy alone.
        QCOMPARE(WindowFixture::readFile(odd), bytes);
    }
};

QTEST_MAIN(BadFilesTest)
#include "tst_badfiles.moc"
