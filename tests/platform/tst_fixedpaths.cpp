/*
 * Opens file dialogs by command in a test window and checks the folder each one was given to start
 * in: the row's own folder while it exists, otherwise the temporary home folder. Each data row
 * sets up the folder on disk before the window is built and the command triggered, then reads the
 * recorded dialog.
 */
#include "document/filefixture.h"

using namespace filetest;

// Where the file dialogs start when the folders they are told of are missing.
class FixedPathsTest : public QObject
{
    Q_OBJECT
    TemporaryHome home;

private slots:
    void dialogsStartInTheHomeFolderWhenTheirsIsMissing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("present");
        QTest::newRow("Picture From File, pictures folder present") << "FromFilePicture"
                                                                    << "Pictures" << true;
        // It used to start in the working folder.
        QTest::newRow("Picture From File, pictures folder missing") << "FromFilePicture"
                                                                    << "Pictures" << false;
        QTest::newRow("Open, documents folder present") << "open"
                                                        << "Documents" << true;
        QTest::newRow("Open, documents folder missing") << "open"
                                                        << "Documents" << false;
    }

    void dialogsStartInTheHomeFolderWhenTheirsIsMissing()
    {
        QFETCH(QString, command);
        QFETCH(QString, folder);
        QFETCH(bool, present);
        const QString path = QDir(home.dir.path()).filePath(folder);
        // The rows share one home, so each makes its own starting state: mkpath also succeeds when
        // the folder exists, removeRecursively when it doesn't.
        if (present)
            QVERIFY(QDir().mkpath(path));
        else
            QVERIFY(QDir(path).removeRecursively());
        WindowFixture f;
        f.seam.cancel();
        f.trigger(qPrintable(command));
        QCOMPARE(f.seam.shown().constFirst().initDir, present ? path : home.dir.path());
    }
};

QTEST_MAIN(FixedPathsTest)
#include "tst_fixedpaths.moc"
