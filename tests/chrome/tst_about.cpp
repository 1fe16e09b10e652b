/*
 * Opens the About notice from the menu and from the toolbar, answers it with OK or Cancel, and
 * checks that all four combinations show the same box and leave the document alone. The fixture's
 * seam stands in for the real message box: it takes the answer beforehand and records what would
 * have been shown.
 */
#include "support/windowfixture.h"

#include <QAction>
#include <QTest>

class AboutTest : public QObject
{
    Q_OBJECT
private slots:
    void showsTheNoticeAndChangesNothing_data()
    {
        QTest::addColumn<bool>("fromToolbar");
        QTest::addColumn<int>("answer");
        QTest::newRow("About Tolvanpad, OK") << false << int(AnswerOK);
        QTest::newRow("About Tolvanpad, Cancel") << false << int(AnswerCancel);
        QTest::newRow("toolbar help button, OK") << true << int(AnswerOK);
        QTest::newRow("toolbar help button, Cancel") << true << int(AnswerCancel);
    }

    void showsTheNoticeAndChangesNothing()
    {
        QFETCH(bool, fromToolbar);
        QFETCH(int, answer);
        WindowFixture f;
        f.rt().setText(QStringLiteral("Unchanged"));
        // A caret away from 0 makes a reset of the selection visible as well as a change of the
        // text.
        f.rt().setSelStart(3);
        const QString title = f.window->windowTitle();

        // The answer is queued first, because the command asks for it before trigger() or the
        // click returns.
        f.seam.answerBox(answer);
        if (fromToolbar)
            f.clickToolbarButton(14);
        else
            f.action(QStringLiteral("About"))->trigger();

        // Exactly one box is expected, so neither answer may lead to a second one.
        QCOMPARE(f.seam.shown().size(), 1);
        const auto& box = f.seam.shown().constFirst();
        QCOMPARE(box.kind, QStringLiteral("box"));
        QCOMPARE(box.text,
                 QStringLiteral("TOLVANPAD WORD PROCESSOR\r\nVERSION " TOLVANPAD_VERSION));
        QCOMPARE(box.title, QStringLiteral("INFORMATION"));
        QCOMPARE(box.icon, MsgIcon::Information);
        QCOMPARE(box.buttons, MsgButtons::OKCancel);
        QCOMPARE(f.rt().Text(), QStringLiteral("Unchanged"));
        QCOMPARE(f.rt().SelStart(), 3);
        QCOMPARE(f.window->windowTitle(), title);
    }
};

QTEST_MAIN(AboutTest)
#include "tst_about.moc"
