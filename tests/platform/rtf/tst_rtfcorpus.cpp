// Real files written by other programs: each opens quickly, and its text is what LibreOffice
// reads from it, once white space and list markers are set aside.

#include "platform/rtf/plaintext.h"
#include "platform/rtf/rtfreader.h"
#include "support/timebudget.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>
#include <QtTest>

namespace {

QString corpusDir()
{
    return QStringLiteral(TOLVANPAD_CORPUS_DIR "/rtf");
}

QString oracleDir()
{
    return QStringLiteral(TOLVANPAD_CORPUS_DIR "/rtf-oracle");
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// LibreOffice's text export writes each list item's marker, which our text leaves to the
// list format; such markers are taken off the start of every line on both sides. Soft
// hyphens and the object replacement character of pictures are dropped likewise.
QString normalised(QString text)
{
    static const QRegularExpression marker(QStringLiteral(
        "^\\s*(?:[\\x{2022}\\x{25e6}\\x{25aa}\\x{25a0}\\x{25cf}\\x{25cb}\\x{2013}\\x{2014}\\x{00b7}"
        "\\x{27a2}\\x{2713}\\x{2714}\\x{2666}\\x{00a7}\\x{2023}\\x{2043}\\-*]|[\\x{f000}-\\x{f0ff}]"
        "|"
        "\\(?[0-9]{1,3}(?:\\.[0-9]{1,3})*[.)]?|\\(?(?:[a-zA-Z]|[ivxlcdmIVXLCDM]{1,6})[.)])(?="
        "\\s)"));
    text.remove(QChar(0xfeff));
    text.remove(QChar(0x00ad));
    text.remove(QChar::ObjectReplacementCharacter);
    text.replace(QChar::LineSeparator, u'\n');
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        line.replace(QChar::Nbsp, u' ');
        line.remove(marker);
    }
    return lines.join(u' ').simplified();
}

// data/corpus-exceptions.tsv: file, tab, why its text differs from LibreOffice's.
QHash<QString, QString> exceptions()
{
    QHash<QString, QString> list;
    const QString path =
        QStringLiteral(TOLVANPAD_TESTS_DIR "/platform/rtf/data/corpus-exceptions.tsv");
    const QString text = QString::fromUtf8(readAll(path));
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'#'))
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        if (tab > 0)
            list.insert(line.left(tab), line.mid(tab + 1));
    }
    return list;
}

} // namespace

class RtfCorpusTest : public QObject
{
    Q_OBJECT

private slots:
    void matchesLibreOffice_data();
    void matchesLibreOffice();
};

void RtfCorpusTest::matchesLibreOffice_data()
{
    QTest::addColumn<QString>("file");
    QDirIterator it(corpusDir(), {QStringLiteral("*.rtf"), QStringLiteral("*.RTF")}, QDir::Files,
                    QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files.append(QDir(corpusDir()).relativeFilePath(it.next()));
    files.sort();
    if (files.isEmpty())
        QSKIP(
            qPrintable(QStringLiteral("no corpus in %1 (TOLVANPAD_CORPUS_DIR)").arg(corpusDir())));
    for (const QString& file : files)
        QTest::newRow(qPrintable(file)) << file;
}

void RtfCorpusTest::matchesLibreOffice()
{
    QFETCH(QString, file);
    const QByteArray bytes = readAll(corpusDir() + u'/' + file);

    QTextDocument document;
    QElapsedTimer timer;
    timer.start();
    QString text;
    if (rtf::looksLikeRtf(bytes)) {
        rtf::readRtf(document, bytes);
        text = document.toPlainText();
    } else {
        text = rtf::decodePlainText(bytes);
    }
    QVERIFY2(timer.elapsed() < timeBudget(1000),
             qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));

    const QString oraclePath =
        oracleDir() + u'/' + file.left(file.lastIndexOf(u'.')) + QStringLiteral(".txt");
    static const QHash<QString, QString> listed = exceptions();
    const auto exception = listed.constFind(file);
    if (!QFile::exists(oraclePath)) {
        QVERIFY2(exception != listed.constEnd(), "LibreOffice has no reading of this file");
        return;
    }
    const QString expected = normalised(QString::fromUtf8(readAll(oraclePath)));
    const QString actual = normalised(text);
    if (exception != listed.constEnd())
        QEXPECT_FAIL("", qPrintable(*exception), Abort);
    // Where the two first part, rather than the first hundred characters of each.
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    const qsizetype from = std::max<qsizetype>(0, at - 40);
    QCOMPARE(actual.mid(from, 120), expected.mid(from, 120));
    QCOMPARE(actual.size(), expected.size());
}

QTEST_MAIN(RtfCorpusTest)
#include "tst_rtfcorpus.moc"
