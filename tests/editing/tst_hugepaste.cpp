/*
 * Pastes 50 × 1024 × 1024 characters over a selected word through the window's own menu and
 * action. The test bounds the time taken, then checks the text, the clipboard, that no dialog
 * appeared and that one Undo brings the old text back.
 */
#include "editingfixture.h"
#include "support/timebudget.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMenu>

using namespace editing;

// Apart from the other clipboard cases because 50 MB takes too long under the sanitizers.
class HugePasteTest : public QObject
{
    Q_OBJECT
private slots:
    void pasteOf50MegabytesTakesTheSelectionsPlace()
    {
        if (qEnvironmentVariableIsSet("TOLVANPAD_SANITIZED"))
            QSKIP("pasting 50 MB takes too long under the sanitizers");
        const QString huge(50 * 1024 * 1024, u'x');
        WindowFixture f;
        RichTextControl& rt = f.rt();
        rt.setText(QStringLiteral("one two three"));
        // Selects "two", so the spaces on both sides must survive the paste.
        select(rt, 4, 3);
        QGuiApplication::clipboard()->setText(huge);

        // Started after the clipboard is filled, so only opening the menu and pasting count.
        QElapsedTimer clock;
        clock.start();
        emit f.menu(QStringLiteral("edit"))->aboutToShow();
        f.action(QStringLiteral("paste"))->trigger();
        QVERIFY2(clock.elapsed() < timeBudget(20000), qPrintable(QString::number(clock.elapsed())));

        QVERIFY(rt.Text() == QStringLiteral("one ") + huge + QStringLiteral(" three"));
        QVERIFY(QGuiApplication::clipboard()->text() == huge);
        QCOMPARE(f.seam.shown().size(), 0);
        f.action(QStringLiteral("Undo"))->trigger();
        QCOMPARE(rt.Text(), QStringLiteral("one two three"));
    }
};

QTEST_MAIN(HugePasteTest)
#include "tst_hugepaste.moc"
