// New: the save prompt's answers and the fixed document it loads.

#include "newopenfixture.h"

#include <QFile>
using namespace filetest;

class NewCommandTest : public QObject
{
    Q_OBJECT
    TemporaryHome home;

    void setFixedDocument(bool present)
    {
        QFile::remove(home.untitled());
        if (present) {
            QFile file(home.untitled());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(kFixedText.toUtf8());
        }
    }

private slots:
    void initTestCase()
    {
        // New's fixed file must come from the temporary home, never the user's own.
        QVERIFY2(home.untitled().startsWith(home.dir.path()), qPrintable(home.untitled()));
    }

    void newDocument_data()
    {
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fixedPresent");
        QTest::addColumn<bool>("cancelError");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expectedShown");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<bool>("started"); // the new document's title and white background
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("lastAnswer");
        QTest::addColumn<QString>("fileName"); // the dialog's, after New

        const QString withFile =
            QStringLiteral("box save as: do you want to save the document  a.rtf");
        const QString withoutFile =
            QStringLiteral("box save file as: do you want to save the document  ");
        const QString loop = QStringLiteral("save save file as ");
        const QString overB = QStringLiteral("box Save as: b.rtfalready exists ! Over Ride?");
        // Mapped: the next save dialog proposed "c:\my documents\untitled.txt" as a name.
        const QString untitled = home.untitled();

        QTest::newRow("empty document: only the own file is forgotten")
            << "a.rtf"
            << "" << true << false << QStringList{} << QStringList{} << QStringList{"a.rtf=old"}
            << "" << false << ""
            << "2"
            << "before.rtf";
        QTest::newRow("own file, Yes writes it back, then the fixed document")
            << "a.rtf"
            << "hello" << true << false << QStringList{"Yes"} << QStringList{withFile}
            << QStringList{"a.rtf=rtf"} << kFixedText << true << ""
            << "6" << untitled;
        QTest::newRow("own file, No")
            << "a.rtf"
            << "hello" << true << false << QStringList{"No"} << QStringList{withFile}
            << QStringList{"a.rtf=old"} << kFixedText << true << ""
            << "7" << untitled;
        QTest::newRow("own file, Cancel changes nothing")
            << "a.rtf"
            << "hello" << true << false << QStringList{"Cancel"} << QStringList{withFile}
            << QStringList{"a.rtf=old"} << "hello" << false << "a.rtf"
            << "2"
            << "before.rtf";
        QTest::newRow("no own file, Yes saves apart, then the fixed document")
            << ""
            << "hello" << true << false << QStringList{"Yes", "file:c.txt:2"}
            << QStringList{withoutFile, loop} << QStringList{"c.txt=text hello"} << kFixedText
            << true << ""
            << "2" << untitled;
        QTest::newRow("no own file, Yes, dialog cancelled: the document stays")
            << ""
            << "hello" << true << false << QStringList{"Yes", "Escape"}
            << QStringList{withoutFile, loop} << QStringList{"before.rtf=absent"} << "hello"
            << false << ""
            << "2"
            << "before.rtf";
        QTest::newRow("no own file, CancelError on: a failed dialog ends the loop")
            << ""
            << "hello" << true << true << QStringList{"Yes", "Escape"}
            << QStringList{withoutFile, loop} << QStringList{"before.rtf=absent"} << "hello"
            << false << ""
            << "2"
            << "before.rtf";
        QTest::newRow("no own file, overwrite No asks again, Cancel ends New")
            << ""
            << "hello" << true << false
            << QStringList{"Yes", "file:b.rtf:1", "No", "file:b.rtf:1", "Cancel"}
            << QStringList{withoutFile, loop, overB, loop, overB} << QStringList{"b.rtf=old"}
            << "hello" << false << ""
            << "2"
            << "b.rtf";
        QTest::newRow("no own file, overwrite Yes replaces, then the fixed document")
            << ""
            << "hello" << true << false << QStringList{"Yes", "file:b.rtf:1", "Yes"}
            << QStringList{withoutFile, loop, overB} << QStringList{"b.rtf=rtf"} << kFixedText
            << true << ""
            << "2" << untitled;
        QTest::newRow("no own file, No starts the fixed document")
            << ""
            << "hello" << true << false << QStringList{"No"} << QStringList{withoutFile}
            << QStringList{} << kFixedText << true << ""
            << "2"
            << "before.rtf";
        QTest::newRow("no own file, Cancel changes nothing")
            << ""
            << "hello" << true << false << QStringList{"Cancel"} << QStringList{withoutFile}
            << QStringList{} << "hello" << false << ""
            << "2"
            << "before.rtf";
        QTest::newRow("fixed file missing: an empty document, nothing reported")
            << ""
            << "hello" << false << false << QStringList{"No"} << QStringList{withoutFile}
            << QStringList{} << "" << true << ""
            << "2"
            << "before.rtf";
        QTest::newRow("fixed file missing, own file, No")
            << "a.rtf"
            << "hello" << false << false << QStringList{"No"} << QStringList{withFile}
            << QStringList{"a.rtf=old"} << "" << true << ""
            << "7" << untitled;
    }

    void newDocument()
    {
        QFETCH(QString, own);
        QFETCH(QString, text);
        QFETCH(bool, fixedPresent);
        QFETCH(bool, cancelError);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expectedShown);
        QFETCH(QStringList, files);
        QFETCH(QString, expectedText);
        QFETCH(bool, started);
        QFETCH(QString, current);
        QFETCH(QString, lastAnswer);
        QFETCH(QString, fileName);

        setFixedDocument(fixedPresent);
        WindowFixture f;
        frmword& w = *f.window;
        f.writeFile(QStringLiteral("b.rtf"), kOld);
        if (!own.isEmpty())
            f.writeFile(own, kOld);
        giveDocument(f, text, own.isEmpty() ? QString() : f.path(own));
        f.rt().setBackColor(kRed);
        f.cd().FileName = f.path(QStringLiteral("before.rtf"));
        f.cd().CancelError = cancelError;
        script(f, steps);
        f.trigger("New");

        QCOMPARE(shown(f), expectedShown);
        QVERIFY(f.seam.allAnswered());
        checkFiles(f, files);
        QCOMPARE(f.rt().Text(), expectedText);
        QCOMPARE(w.windowTitle(),
                 started ? QStringLiteral("untitled.txt -  tolvanpad") : titles::startup());
        QCOMPARE(f.rt().BackColor(), started ? kWhite : kRed);
        QCOMPARE(relative(f, f.state().CurrentFile), current);
        QCOMPARE(f.state().LastAnswer, lastAnswer);
        QCOMPARE(relative(f, f.cd().FileName), fileName);
        QCOMPARE(recentSlots(f), (QStringList{"", "", "", ""}));
    }
};

QTEST_MAIN(NewCommandTest)
#include "tst_newcommand.moc"
