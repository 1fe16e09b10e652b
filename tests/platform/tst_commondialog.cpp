/*
 * Runs the common dialogs against a scripted seam instead of real windows. A test queues an answer
 * or a cancel, calls a Show method, then compares the dialog object's properties with that answer
 * and with the request the seam recorded. The answer has to be queued first, because the Show call
 * takes it and returns at once. The font dialog's access keys are tried in a real window, and the
 * filter parser and the dispatcher's error box are checked too. No test keeps state in the class,
 * so none depends on another having run.
 */
#include "platform/commondialog.h"
#include "platform/dispatcher.h"
#include "platform/filefilter.h"
#include "platform/fontdialog.h"
#include "platform/platformerror.h"
#include "support/scriptedseam.h"

#include <QAction>
#include <QLabel>
#include <QTest>

class CommonDialogTest : public QObject
{
    Q_OBJECT
private slots:
    void propertiesPersistFromOneDialogToTheNext()
    {
        ScriptedSeam seam;
        CommonDialog cd(seam);
        // Labels and patterns alternate between the bars, so this is two entries; counted from 1,
        // the index 2 answered below is TEXT FILES.
        cd.Filter = QStringLiteral("TPD Files|*.tpd|TEXT FILES|*.TXT");
        cd.DialogTitle = QStringLiteral("Save as");
        cd.InitDir = QStringLiteral("/tmp");
        cd.FileName = QStringLiteral("first.tpd");
        // Meant for the save dialog: the open request is expected to carry 0, although nothing
        // here sets Flags back.
        cd.Flags = 2;
        seam.answerFile(QStringLiteral("/tmp/chosen.txt"), 2);
        QVERIFY(cd.ShowSave());
        QCOMPARE(cd.FileName, QStringLiteral("/tmp/chosen.txt"));
        QCOMPARE(cd.FilterIndex, 2);

        // The next dialog starts where the last one left: title, filter, entry, name.
        seam.cancel();
        QVERIFY(!cd.ShowOpen());
        // A cancelled dialog is recorded as well, so the last request is the open one and the
        // first is the save.
        const auto& open = seam.shown().last();
        QCOMPARE(open.kind, QStringLiteral("open"));
        QCOMPARE(open.title, QStringLiteral("Save as"));
        QCOMPARE(open.filterIndex, 2);
        QCOMPARE(open.fileName, QStringLiteral("/tmp/chosen.txt"));
        QCOMPARE(open.initDir, QStringLiteral("/tmp"));
        QCOMPARE(cd.FileName, QStringLiteral("/tmp/chosen.txt")); // a Cancel changes nothing
        QCOMPARE(seam.shown().first().flags, 2); // the save dialog asked about overwriting
        QCOMPARE(open.flags, 0);
    }

    void cancelErrorRaisesTheCancelNumber()
    {
        ScriptedSeam seam;
        CommonDialog cd(seam);
        cd.Color = 123;
        // With this set a cancel comes out of ShowColor as an exception, not as the false that the
        // first test gets.
        cd.CancelError = true;
        seam.cancel();
        try {
            cd.ShowColor();
            // Reached only when ShowColor returns normally, so a missing exception cannot pass
            // unnoticed.
            QFAIL("no error raised");
        } catch (const PlatformError& e) {
            QCOMPARE(e.number(), 32755);
        }
        QCOMPARE(cd.Color, OleColor(123));
        // CancelError is still on: an accepted dialog has to return true without raising anything.
        seam.answerColor(456);
        QVERIFY(cd.ShowColor());
        QCOMPARE(cd.Color, OleColor(456));
    }

    void fontDialogGivesItsChoiceAndColourOnlyWithEffects()
    {
        ScriptedSeam seam;
        CommonDialog cd(seam);
        cd.Color = 7;
        cd.Flags = 1;
        // The four booleans come back as bold, italic, underline and strikethru. Their values
        // alternate, so two neighbours swapped on the way would fail the check.
        seam.answerFont({QStringLiteral("DejaVu Serif"), 16, true, false, true, false, 255});
        QVERIFY(cd.ShowFont());
        QCOMPARE(cd.FontName, QStringLiteral("DejaVu Serif"));
        QCOMPARE(cd.FontSize, 16.0);
        QVERIFY(cd.FontBold && !cd.FontItalic && cd.FontUnderline && !cd.FontStrikethru);
        // The answer carried 255, but under Flags 1 the old 7 has to stay.
        QCOMPARE(cd.Color, OleColor(7));
        // 259 is 256 + 2 + 1; under these flags the same 255 does replace the 7.
        cd.Flags = 259;
        seam.answerFont({QStringLiteral("DejaVu Sans"), 10, false, false, false, false, 255});
        QVERIFY(cd.ShowFont());
        QCOMPARE(cd.Color, OleColor(255));
    }

    void onlyFileDialogsTakeTheDialogTitle_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("title");
        QTest::newRow("colour") << "color"
                                << "Color";
        QTest::newRow("font") << "font"
                              << "Font";
        QTest::newRow("printer") << "printer"
                                 << "Print";
        QTest::newRow("page setup") << "pagesetup"
                                    << "Page Setup";
    }
    // The last file dialog's title used to stand on the others ("save file as" on Font).
    void onlyFileDialogsTakeTheDialogTitle()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, title);
        ScriptedSeam seam;
        CommonDialog cd(seam);
        cd.DialogTitle = QStringLiteral("save file as");
        // One cancel is enough, as a row opens one dialog. CancelError is left off, so the Show
        // calls return and their results can be ignored.
        seam.cancel();
        if (dialog == QLatin1String("color"))
            cd.ShowColor();
        else if (dialog == QLatin1String("font"))
            cd.ShowFont();
        else if (dialog == QLatin1String("printer"))
            cd.ShowPrinter();
        else
            cd.ShowPageSetup();
        // Checked first because constFirst() needs a list that is not empty.
        QCOMPARE(seam.shown().size(), 1);
        QCOMPARE(seam.shown().constFirst().kind, dialog);
        QCOMPARE(seam.shown().constFirst().title, title);
    }

    void fontDialogLabelsAreAccessKeys_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("key");
        QTest::newRow("Font") << "Font:" << int(Qt::Key_F);
        // Font and Font style begin with the same letter, so the style answers to Y.
        QTest::newRow("Font style") << "Font style:" << int(Qt::Key_Y);
        QTest::newRow("Size") << "Size:" << int(Qt::Key_S);
        QTest::newRow("Color") << "Color:" << int(Qt::Key_C);
    }
    // The labels used to show their ampersands ("&Font:") and lead nowhere.
    void fontDialogLabelsAreAccessKeys()
    {
        QFETCH(QString, label);
        QFETCH(int, key);
        FontDialog dialog({QStringLiteral("Serif"), 12}, true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QLabel* found = nullptr;
        // Ampersands are taken out before comparing, so a row names the plain label and the key
        // press alone tests which letter is marked.
        for (QLabel* l : dialog.findChildren<QLabel*>())
            if (QString(l->text()).remove(u'&') == label)
                found = l;
        QVERIFY(found);
        // Without a buddy the last check would compare with null, which a dialog that has no focus
        // widget would satisfy.
        QVERIFY(found->buddy());
        // Qt acts on a label's shortcut only in the active window, so this has to come before the
        // key press.
        dialog.activateWindow();
        QTest::keyClick(&dialog, Qt::Key(key), Qt::AltModifier);
        QCOMPARE(dialog.focusWidget(), found->buddy());
    }

    void filtersPairLabelsWithTheirPatterns()
    {
        QStringList filters;
        // Blanks around a pattern go, semicolons become spaces and *.* becomes *: "*.bmp;*.gif"
        // gives "(*.bmp *.gif)". Joining label and filter with = checks both halves, and their
        // pairing, in one comparison.
        for (const NameFilter& f : nameFiltersFromPairs(QStringLiteral(
                 "TPD Files|*.tpd|TEXT FILES| *.TXT |Pictures|*.bmp;*.gif|ALL FILES(*.*)| *.*")))
            filters << f.label + QLatin1Char('=') + f.filter;
        QCOMPARE(filters, (QStringList{QStringLiteral("TPD Files=TPD Files (*.tpd)"),
                                       QStringLiteral("TEXT FILES=TEXT FILES (*.TXT)"),
                                       QStringLiteral("Pictures=Pictures (*.bmp *.gif)"),
                                       QStringLiteral("ALL FILES(*.*)=ALL FILES(*.*) (*)")}));
    }

    void dispatcherTurnsAFailureIntoABox()
    {
        ScriptedSeam seam;
        Dispatcher dispatcher(seam);
        QAction action;
        // Exceptions must not travel through Qt's signal delivery, so the dispatcher has to catch
        // this one around the handler.
        dispatcher.connect(&action, QStringLiteral("Save_Click"),
                           [] { throw PlatformError(76, QStringLiteral("Path not found")); });
        // The handler runs inside trigger(), so the box's answer has to be waiting by then.
        seam.answerBox(AnswerOK);
        action.trigger();
        QCOMPARE(seam.boxes().size(), 1);
        QVERIFY(seam.boxes()[0].text.contains(QStringLiteral("Path not found")));
        QVERIFY(seam.boxes()[0].text.contains(QStringLiteral("76")));
        QCOMPARE(seam.boxes()[0].title, QStringLiteral("Tolvanpad"));
        QCOMPARE(seam.boxes()[0].icon, MsgIcon::Error);

        seam.answerBox(AnswerOK);
        // A standard exception is caught like a PlatformError and makes run() return false. The
        // call after it succeeds and shows nothing, so the count ends at 2, not 3.
        QVERIFY(!dispatcher.run(QStringLiteral("x"), [] { throw std::runtime_error("boom"); }));
        QVERIFY(dispatcher.run(QStringLiteral("y"), [] {}));
        QCOMPARE(seam.boxes().size(), 2);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(CommonDialogTest)
#include "tst_commondialog.moc"
