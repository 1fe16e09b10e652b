/*
 * Runs message boxes, the page-setup dialog and the progress wait as real widgets. The dialog and
 * the wait block their caller, so their tests queue a single-shot timer first; it fires in the
 * event loop that runs while the call blocks, finds the box as the active modal widget and answers
 * it. The results travel back through locals captured by reference, which outlive the blocking
 * call.
 */
#include "platform/qtmodalseam.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>

class QtModalSeamTest : public QObject
{
    Q_OBJECT
private slots:
    // The "Invaild Path " box used to break its path over four lines.
    void aPathInTheDetailStaysOnOneLine()
    {
        const QString path =
            QStringLiteral("/home/someone/Documents/letters/2026/december/to-the-neighbours.rtf");
        QMessageBox box;
        box.setText(QStringLiteral("Invaild Path "));
        box.setInformativeText(path + QStringLiteral(": File not found"));
        box.setIcon(QMessageBox::Information);
        box.setWindowTitle(QStringLiteral("Path not available"));
        fitMessageBox(box);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Qt gives this object name to the label it makes for the informative text, so the label
        // can be found only after that text is set.
        auto* detail = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
        QVERIFY(detail);
        // Room for the whole detail on one line.
        const int needed = detail->fontMetrics().horizontalAdvance(detail->text());
        QVERIFY2(detail->contentsRect().width() >= needed,
                 qPrintable(QStringLiteral("%1 pixels for %2")
                                .arg(detail->contentsRect().width())
                                .arg(needed)));
        // The widening must stop at the screen: a box wider than the available area would fail
        // here.
        QVERIFY(box.screen()->availableGeometry().width() >= box.width());
    }

    // The page-setup dialog starts from the page it is given and, accepted, gives it back.
    void pageSetupDialogGivesBackThePage()
    {
        rtf::PageSetup page;
        // The width exceeds the height to agree with the landscape flag, and the side margins, the
        // top and bottom margins and the gutter hold three different values.
        page.paperWidth = 16838;
        page.paperHeight = 11906;
        page.landscape = true;
        page.marginLeft = page.marginRight = 720;
        page.marginTop = page.marginBottom = 1000;
        page.gutter = 360;
        QString title;
        // Has to be queued before the blocking call, or nothing would accept the dialog.
        QTimer::singleShot(0, this, [&title] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                title = dialog->windowTitle();
                dialog->accept();
            }
        });
        QtModalSeam seam;
        const auto chosen = seam.pageSetupDialog(QStringLiteral("Page Setup"), page);
        QCOMPARE(title, QStringLiteral("Page Setup"));
        // An empty optional, as from a dialog that gave no page, fails this comparison too.
        QCOMPARE(chosen, std::optional(page));
    }

    // The progress box goes when its work is done, and its Cancel button ends the wait.
    void progressBoxWaitsForTheWorkOrItsCancel_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("work done") << false;
        QTest::newRow("cancelled") << true;
    }

    void progressBoxWaitsForTheWorkOrItsCancel()
    {
        QFETCH(bool, cancel);
        bool done = false;
        QString text;
        // Without a box the work is marked done, so the wait can still end; the label comparison
        // below then fails instead of the test hanging.
        QTimer::singleShot(100, this, [&] {
            auto* box = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            text = box ? box->labelText() : QString();
            if (box && cancel)
                box->cancel();
            else
                done = true;
        });
        QtModalSeam seam;
        const bool finished = seam.waitWithProgress(
            {QStringLiteral("Opening big.rtf"), [&] { return done; }, [] { return 0.5; }});
        QCOMPARE(text, QStringLiteral("Opening big.rtf"));
        // Done work returns true, a cancelled wait false, though done is still false then.
        QCOMPARE(finished, !cancel);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(QtModalSeamTest)
#include "tst_qtmodalseam.moc"
