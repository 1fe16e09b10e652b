// Kills a process in the middle of saving a large document, again and again: the file on disk
// is always the complete old file or the complete new one.

#include "platform/richtextcontrol.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QThread>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The child: builds a large formatted document and saves it with the program's own SaveFile,
// saying "ready" just before it starts writing and "saved" once the file is in place.
int saveChild(const QString& target, const QString& format)
{
    RichTextControl rt;
    QTextCursor c(rt.document());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (int i = 0; i < 40000; ++i) {
        c.insertText(QStringLiteral("Paragraph %1 with some words in it, ").arg(i));
        c.insertText(QStringLiteral("bold words"), bold);
        c.insertBlock();
    }
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    rt.SaveFile(target, format == QLatin1String("txt") ? FileFormat::Text : FileFormat::Rtf);
    std::fputs("saved\n", stdout);
    std::fflush(stdout);
    return 0;
}

} // namespace

class KilledSaveTest : public QObject
{
    Q_OBJECT
private slots:
    void fileIsAlwaysTheOldOrTheNewOne_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("rtf") << "rtf";
        QTest::newRow("text") << "txt";
    }

    void fileIsAlwaysTheOldOrTheNewOne()
    {
        QFETCH(QString, format);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("letter.") + format);
        const QByteArray old = QByteArray("the old letter, which must survive\n").repeated(1000);

        // The new file, written by a run that is left to finish; how long its save takes tells
        // when to kill the others, so that most kills land while they write.
        qint64 saveMicroseconds = 0;
        {
            QProcess p;
            p.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--save-child"), dir.filePath(QStringLiteral("full")), format});
            QVERIFY(p.waitForReadyRead(60000));
            QElapsedTimer save;
            save.start();
            while (!p.readAll().contains("saved") && p.waitForReadyRead(60000)) {
            }
            saveMicroseconds = save.nsecsElapsed() / 1000;
            QVERIFY(p.waitForFinished(60000));
            QCOMPARE(p.exitCode(), 0);
        }
        const QByteArray complete = readAll(dir.filePath(QStringLiteral("full")));
        QVERIFY(complete.size() > 1000000);

        auto* random = QRandomGenerator::global();
        int killedMidway = 0;
        for (int round = 0; round < 10; ++round) {
            {
                QFile f(target);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(old);
            }
            QProcess p;
            p.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--save-child"), target, format});
            QVERIFY(p.waitForReadyRead(60000));
            QThread::usleep(random->bounded(qint64(0), qMax(qint64(1000), saveMicroseconds)));
            p.kill();
            p.waitForFinished(10000);
            const QByteArray now = readAll(target);
            QVERIFY2(now == old || now == complete,
                     qPrintable(
                         QStringLiteral("round %1: %2 bytes on disk").arg(round).arg(now.size())));
            killedMidway += now == old;
        }
        qInfo("%d of 10 kills landed before the new file was in place", killedMidway);
        QVERIFY(killedMidway > 0);
    }
};

int main(int argc, char** argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--save-child") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return saveChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QApplication app(argc, argv);
    KilledSaveTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_killedsave.moc"
