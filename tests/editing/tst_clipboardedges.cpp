/*
 * Runs Cut, Copy, Paste, Paste Special and From ClipBoard with "two" selected in a short document
 * while the clipboard is empty or holds a picture, a huge text, a foreign format or HTML. The data
 * function crosses the clipboard kinds with the commands, and the test function runs once for each
 * row in a window of its own. It compares the characters, the picture count and the clipboard text
 * left behind, then checks that one Undo brings the document back.
 */
#include "editingfixture.h"
#include "support/timebudget.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMenu>
#include <QMimeData>

using namespace editing;

namespace {

const QString kDocument = QStringLiteral("one two three");
// 52,428,800 characters, which QString keeps as UTF-16, so one copy takes about 100 MB. The
// product still fits an int.
const qsizetype kHugeChars = 50 * 1024 * 1024;

// The clipboard as the test wants it; the text of the huge one is one repeated letter.
void fillClipboard(const QString& kind)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (kind == QLatin1String("empty")) {
        clipboard->clear();
    } else if (kind == QLatin1String("picture")) {
        QImage image(5, 3, QImage::Format_RGB32);
        image.fill(Qt::blue);
        clipboard->setImage(image);
    } else if (kind == QLatin1String("huge")) {
        clipboard->setText(QString(kHugeChars, u'x'));
    } else {
        // What another program may leave: formats of its own, none of them text or picture.
        auto* data = new QMimeData;
        // Both "foreign" and "rich" come here, so the rich clipboard carries the foreign format
        // too, and neither offers plain text.
        data->setData(QStringLiteral("application/x-other-program"), "private bytes");
        if (kind == QLatin1String("rich"))
            data->setHtml(QStringLiteral("<b>rich only</b>"));
        // The clipboard takes ownership of data, so nothing here deletes it.
        clipboard->setMimeData(data);
    }
}

} // namespace

class ClipboardEdgesTest : public QObject
{
    Q_OBJECT
private slots:
    void editCommandsOnAnOddClipboard_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("command");
        // The document's characters; "#" stands for the huge text. A picture takes the
        // selection's place, as typed text would.
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<QString>("clipboardAfter"); // "#" for the huge text again

        const QString kept = kDocument;
        // Taking out "two" leaves the spaces on both sides of it, hence two in a row.
        const QString cut = QStringLiteral("one  three");
        const QStringList kinds{"empty", "picture", "huge", "foreign", "rich"};
        const QStringList names{"empty", "a picture only", "50 MB of text",
                                "another program's format only", "rich text only"};
        for (int k = 0; k < kinds.size(); ++k) {
            const QString& kind = kinds[k];
            const QByteArray name = names[k].toUtf8();
            const bool picture = kind == QLatin1String("picture");
            const bool huge = kind == QLatin1String("huge");
            // What text() reads back when the command leaves the clipboard alone: the huge text,
            // or nothing for a kind without plain text.
            const QString untouched = huge ? QStringLiteral("#") : QString();
            // Pasting the huge text is tst_hugepaste's.
            if (!huge)
                QTest::newRow(name + ": Paste") << kind << "paste" << kept << 0 << untouched;
            QTest::newRow(name + ": Cut") << kind << "cut" << cut << 0 << "two";
            QTest::newRow(name + ": Copy") << kind << "copy" << kept << 0 << "two";
            QTest::newRow(name + ": Paste Special")
                << kind << "PasteSpecial" << (picture ? cut : kept) << (picture ? 1 : 0)
                << untouched;
            QTest::newRow(name + ": From ClipBoard")
                << kind << "fromClipboard" << (picture ? cut : kept) << (picture ? 1 : 0)
                << untouched;
        }
    }

    // Each command as the user reaches it, its menu opened first; none may hang or fail.
    void editCommandsOnAnOddClipboard()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, command);
        QFETCH(QString, expected);
        QFETCH(int, pictures);
        QFETCH(QString, clipboardAfter);
        const bool huge = clipboard == QLatin1String("huge");

        WindowFixture f;
        RichTextControl& rt = f.rt();
        rt.setText(kDocument);
        select(rt, 4, 3);
        fillClipboard(clipboard);

        QElapsedTimer clock;
        clock.start();
        const bool inserts = command == QLatin1String("fromClipboard");
        emit f.menu(inserts ? QStringLiteral("Insert") : QStringLiteral("edit"))->aboutToShow();
        f.action(command)->trigger();
        QVERIFY2(clock.elapsed() < timeBudget(20000), qPrintable(QString::number(clock.elapsed())));

        const QString hugeText(huge ? kHugeChars : 0, u'x');
        QString document = rt.Text();
        // An embedded picture stands in the text as an object replacement character. With it
        // removed, a picture pasted over "two" compares equal to the cut text, and pictureCount
        // checks the picture itself.
        document.remove(QChar::ObjectReplacementCharacter);
        // Outside the huge case hugeText is empty, and replacing an empty string would put "#"
        // between the characters.
        if (huge)
            document.replace(hugeText, QStringLiteral("#"));
        QCOMPARE(document, expected);
        QCOMPARE(pictureCount(*rt.document()), pictures);
        QString after = QGuiApplication::clipboard()->text();
        if (huge)
            after.replace(hugeText, QStringLiteral("#"));
        QCOMPARE(after, clipboardAfter);
        QCOMPARE(f.seam.shown().size(), 0);

        // Whatever the command changed, Undo takes back.
        if (rt.Text() != kDocument) {
            // For a pasted picture, this one step has to remove it and bring back "two".
            f.action(QStringLiteral("Undo"))->trigger();
            QCOMPARE(rt.Text(), kDocument);
        }
    }
};

QTEST_MAIN(ClipboardEdgesTest)
#include "tst_clipboardedges.moc"
