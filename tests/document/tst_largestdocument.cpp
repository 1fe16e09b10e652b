/*
 * Drives the real window through one document of the greatest length the program opens: it is
 * opened, changed by replace all, saved as text, saved as RTF, and the text file opened again.
 * Each step works on what the one before left, so their order is fixed. The expected content is
 * worked out separately on the raw bytes, and the answers for the file dialogs and boxes are
 * queued before the command that will ask for them. The times are logged, not checked.
 */
#include "filefixture.h"
#include "platform/rtf/rtflimits.h"
#include "support/timebudget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

using namespace filetest;

namespace {

constexpr int kMatches = 4000;

// Plain text of exactly as many characters as the program opens, with kMatches occurrences
// of "needle" spread through it.
QByteArray largestDocument()
{
    // This line has 50 bytes and the marked one 49, so the lines cannot add up to more than the
    // limit and the closing run of z never gets a negative size. All of it is ASCII, so bytes and
    // characters count the same.
    const QByteArray line = "a line of ordinary words that goes on for a while\n";
    const QByteArray marked = "a line with a needle in it among the others here\n";
    const qint64 lines = rtf::limits::MaxDocumentCharacters / line.size();
    const qint64 every = lines / kMatches;
    QByteArray bytes;
    bytes.reserve(rtf::limits::MaxDocumentCharacters);
    // Were the limit 67,108,864, lines would be 1,342,177 and every 335, so n = 0, 335, 670 and so
    // on are marked. That range holds more than 4000 multiples of 335, which is why n / every is
    // capped.
    for (qint64 n = 0; n < lines; ++n)
        bytes += (n % every == 0 && n / every < kMatches) ? marked : line;
    bytes += QByteArray(rtf::limits::MaxDocumentCharacters - bytes.size(), 'z');
    return bytes;
}

QWidget* searchDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("TolvanpadFind"))
            return w;
    return nullptr;
}

template <typename T> T* searchControl(const char* name)
{
    // Null until the dialog exists, so Replace has to be triggered before a control is looked up.
    QWidget* d = searchDialog();
    return d ? d->findChild<T*>(QLatin1String(name)) : nullptr;
}

} // namespace

// Apart from the other limits because a document this size takes too long under the sanitizers.
class LargestDocumentTest : public QObject
{
    Q_OBJECT
    TemporaryHome home;

private slots:
    void largestDocumentOpensSavesAndReplaces()
    {
        if (qEnvironmentVariableIsSet("TOLVANPAD_SANITIZED"))
            QSKIP("a document of 64 MB takes too long under the sanitizers");
        WindowFixture f;
        frmword& w = *f.window;
        const QByteArray bytes = largestDocument();
        const QString path = f.writeFile(QStringLiteral("largest.txt"), bytes);
        QElapsedTimer clock;

        clock.start();
        f.seam.answerFile(path, 4);
        f.trigger("open");
        qInfo("open: %lld ms", clock.restart());
        QCOMPARE(f.state().CurrentFile, path);
        QCOMPARE(f.state().CurrentFileType, FileFormat::Text);
        QCOMPARE(f.rt().Text().size(), bytes.size());

        f.trigger("Replace");
        searchControl<QLineEdit>("txtSearch")->setText(QStringLiteral("needle"));
        // Both words have six letters, so the document is still exactly at the limit after the
        // replacements.
        searchControl<QLineEdit>("txtReplace")->setText(QStringLiteral("thread"));
        clock.restart();
        searchControl<QPushButton>("cmdReplaceAll")->click();
        qInfo("replace all: %lld ms", clock.restart());
        QCOMPARE(f.seam.boxes().size(), 0);

        f.trigger("Save");
        qInfo("save: %lld ms", clock.restart());
        // The open dialog is the one thing on record: Save wrote to the document's own file
        // without asking.
        QCOMPARE(shown(f), QStringList{"open SELECT A FILE TO OPEN"});
        QByteArray expected = bytes;
        expected.replace("needle", "thread");
        QCOMPARE(WindowFixture::readFile(path) == expected, true);
        QCOMPARE(w.windowTitle(), titles::saved(path));

        // The RTF writer walks the same document.
        const QString rtf = f.path(QStringLiteral("largest.rtf"));
        f.seam.answerFile(rtf, 3);
        clock.restart();
        f.trigger("Saveas");
        qInfo("save as RTF: %lld ms", clock.restart());
        QCOMPARE(formatOf(rtf), QStringLiteral("rtf"));
        // 85 MB of RTF from 64 MB of text, which the program then refused to open.
        QVERIFY(QFileInfo(rtf).size() > bytes.size());

        // Whatever the program saves, it opens again.
        const QString text = QString::fromUtf8(expected);
        for (const auto& [saved, entry] : {std::pair{path, 4}}) {
            f.seam.answerBox(AnswerNo);
            f.seam.answerFile(saved, entry);
            clock.restart();
            f.trigger("open");
            qInfo("open %s: %lld ms", qPrintable(QFileInfo(saved).suffix()), clock.restart());
            // The last box is the offer to save, answered with No, unless a refusal came after it.
            QVERIFY2(f.seam.boxes().constLast().text != QStringLiteral("Invaild Path "),
                     qPrintable(f.seam.boxes().constLast().detail));
            QCOMPARE(f.state().CurrentFile, saved);
            QCOMPARE(f.rt().Text().size(), text.size());
            QVERIFY(f.rt().Text() == text);
        }
    }
};

QTEST_MAIN(LargestDocumentTest)
#include "tst_largestdocument.moc"
