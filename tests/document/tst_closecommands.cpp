#include "filefixture.h"

using namespace filetest;

namespace {

const QByteArray kOld = "old bytes that must survive\n";
const QString kApp = QStringLiteral("Tolvanpad");
const QString kSettings = QStringLiteral("Settings");

QStringList mainKeys(const WindowFixture& f)
{
    QStringList out;
    for (const char* key : {"MainLeft", "MainTop", "MainWidth", "MainHeight"})
        out << f.settings->GetSetting(kApp, kSettings, QString::fromLatin1(key));
    return out;
}

bool allStored(const QStringList& values)
{
    for (const QString& v : values)
        if (v.isEmpty())
            return false;
    return true;
}

} // namespace

class CloseCommandsTest : public QObject
{
    Q_OBJECT
    TemporaryHome home;

private slots:
    // exit2, from the close box and from the Exit entry alike.
    void quitPrompt_data()
    {
        QTest::addColumn<QString>("via");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cancelError");
        QTest::addColumn<bool>("failingWrite");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expectedShown");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("ended");

        const QString withFile =
            QStringLiteral("box save as: do you want to save the document as a.rtf");
        const QString withoutFile =
            QStringLiteral("box save as: do you want to save the document  ");
        const QString overB = QStringLiteral("box Save as: b.rtfalready exists ! Over Ride?");
        const QString again = QStringLiteral("box save again: Error Occured Please save again");
        for (const char* via : {"close", "exit"}) {
            const auto row = [&](const char* name) {
                return std::ref(QTest::addRow("%s: %s", via, name) << QString::fromLatin1(via));
            };
            row("empty document ends at once") << "a.rtf"
                                               << "" << false << false << QStringList{}
                                               << QStringList{} << QStringList{"a.rtf=old"} << true;
            row("own file, Yes writes it and ends")
                << "a.rtf"
                << "hello" << false << false << QStringList{"6"} << QStringList{withFile}
                << QStringList{"a.rtf=rtf"} << true;
            row("own file, No ends without writing")
                << "a.rtf"
                << "hello" << false << false << QStringList{"7"} << QStringList{withFile}
                << QStringList{"a.rtf=old"} << true;
            row("own file, Cancel stays")
                << "a.rtf"
                << "hello" << false << false << QStringList{"2"} << QStringList{withFile}
                << QStringList{"a.rtf=old"} << false;
            row("own file, Yes but the write fails: reported, stays")
                << "a.rtf"
                << "hello" << false << true << QStringList{"6", "1"}
                << QStringList{withFile, "box Tolvanpad: The document was not saved.\n\na.rtf*"}
                << QStringList{"a.rtf=old"} << false;
            row("no own file, Yes and a new name writes and ends")
                << ""
                << "hello" << false << false << QStringList{"6", "file:c.txt:2"}
                << QStringList{withoutFile, "save"} << QStringList{"c.txt=text hello"} << true;
            row("no own file, Yes, dialog cancelled: nothing written, stays")
                << ""
                << "hello" << false << false << QStringList{"6", "cancel"}
                << QStringList{withoutFile, "save"} << QStringList{"b.rtf=absent"} << false;
            row("no own file, existing name, No then Cancel")
                << "b.rtf"
                << "hello" << false << false << QStringList{"6", "file:b.rtf:1", "7", "cancel"}
                << QStringList{withoutFile, "save", overB, "save"} << QStringList{"b.rtf=old"}
                << false;
            row("no own file, existing name, Yes replaces and ends")
                << "b.rtf"
                << "hello" << false << false << QStringList{"6", "file:b.rtf:1", "6"}
                << QStringList{withoutFile, "save", overB} << QStringList{"b.rtf=rtf"} << true;
            row("no own file, No ends") << ""
                                        << "hello" << false << false << QStringList{"7"}
                                        << QStringList{withoutFile} << QStringList{} << true;
            row("no own file, Cancel stays") << ""
                                             << "hello" << false << false << QStringList{"2"}
                                             << QStringList{withoutFile} << QStringList{} << false;
            row("CancelError on: a failed dialog is never followed by a write")
                << ""
                << "hello" << true << false << QStringList{"6", "cancel", "2"}
                << QStringList{withoutFile, "save", again} << QStringList{"b.rtf=absent"} << false;
            row("CancelError on, existing name: overwrite Yes asks to save again")
                << "b.rtf"
                << "hello" << true << false << QStringList{"6", "cancel", "6", "2"}
                << QStringList{withoutFile, "save", overB, again} << QStringList{"b.rtf=old"}
                << false;
            row("CancelError on: save again OK, then a name")
                << ""
                << "hello" << true << false << QStringList{"6", "cancel", "1", "file:c.rtf:1"}
                << QStringList{withoutFile, "save", again, "save"}
                << QStringList{"b.rtf=absent", "c.rtf=rtf"} << true;
        }
    }

    void quitPrompt()
    {
        QFETCH(QString, via);
        QFETCH(QString, own);
        QFETCH(QString, text);
        QFETCH(bool, cancelError);
        QFETCH(bool, failingWrite);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expectedShown);
        QFETCH(QStringList, files);
        QFETCH(bool, ended);

        WindowFixture f;
        frmword& w = *f.window;
        // "a.rtf" is the document's own file; "b.rtf" only the name the dialog proposes.
        if (!own.isEmpty())
            f.writeFile(own, kOld);
        giveDocument(f, text, own == QLatin1String("a.rtf") ? f.path(own) : QString());
        f.cd().FileName = f.path(QStringLiteral("b.rtf"));
        f.cd().CancelError = cancelError;
        if (failingWrite)
            f.rt().saveWriter = [](QIODevice&, const QByteArray&) { return qint64(-1); };
        script(f, steps);
        if (via == QLatin1String("close"))
            QCOMPARE(w.close(), ended);
        else
            f.trigger("exit");

        QCOMPARE(shownAs(f, expectedShown), expectedShown);
        QVERIFY(f.seam.allAnswered());
        QCOMPARE(f.programEnded, ended);
        for (const QString& entry : files) {
            const QString name = entry.section(QLatin1Char('='), 0, 0);
            const QString format = entry.section(QLatin1Char('='), 1);
            if (format == QLatin1String("old"))
                QCOMPARE(WindowFixture::readFile(f.path(name)), kOld);
            else
                QCOMPARE(formatOf(f.path(name)), format);
        }
        QCOMPARE(f.rt().Text(), text);
    }

    void closeStoresTheMainKeysBeforeThePrompt_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("prompt cancelled") << int(AnswerCancel);
        QTest::newRow("prompt ends the program") << int(AnswerNo);
    }

    void closeStoresTheMainKeysBeforeThePrompt()
    {
        QFETCH(int, answer);
        WindowFixture f;
        giveDocument(f, QStringLiteral("hello"));
        QVERIFY(!allStored(mainKeys(f)));
        f.seam.answerBox(answer);
        f.window->close();
        // Ending the program runs no unload, so the close request itself stored them.
        QVERIFY(allStored(mainKeys(f)));
        QCOMPARE(f.programEnded, answer == AnswerNo);
    }

    void cancelledCloseDoesNotRefuseTheNextOne()
    {
        WindowFixture f;
        frmword& w = *f.window;
        giveDocument(f, QStringLiteral("hello"));
        f.seam.answerBox(AnswerCancel);
        QVERIFY(!w.close());
        QVERIFY(!f.programEnded);
        // Saved under a new name: the document is safe, so the close goes ahead.
        script(f, {"6", "file:new.rtf:1"});
        QVERIFY(w.close());
        QVERIFY(f.programEnded);
        QCOMPARE(formatOf(f.path(QStringLiteral("new.rtf"))), QStringLiteral("rtf"));
    }

    void cancelledCloseThenNoCloses()
    {
        WindowFixture f;
        giveDocument(f, QStringLiteral("hello"), f.path(QStringLiteral("a.rtf")));
        f.seam.answerBox(AnswerCancel);
        QVERIFY(!f.window->close());
        f.seam.answerBox(AnswerNo);
        QVERIFY(f.window->close());
        QVERIFY(f.programEnded);
    }

    void exitStoresNoGeometry()
    {
        WindowFixture f;
        f.trigger("exit");
        QVERIFY(f.programEnded);
        QCOMPARE(mainKeys(f), (QStringList{"", "", "", ""}));
    }
};

QTEST_MAIN(CloseCommandsTest)
#include "tst_closecommands.moc"
