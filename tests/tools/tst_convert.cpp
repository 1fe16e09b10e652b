#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The converter as users run it: a separate process, its files, its exit status and messages.

namespace {

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

const QByteArray kRtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}"
                        "\\pard caf\\'e9 {\\b bold}\\par\\pard\\qc second \\u937?\\par}";

} // namespace

class tst_Convert : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void convertsRtfToText();
    void convertsTextToRtf();
    void formatOptionWinsOverTheName();
    void writesToStandardOutput();
    void readsStandardInput();
    void reportsFailures_data();
    void reportsFailures();
    void answersHelpAndVersion();

private:
    Run convert(const QStringList& arguments, const QByteArray& input = {});
    QString path(const QString& name) const { return m_dir.filePath(name); }
    void writeFile(const QString& name, const QByteArray& bytes);
    QByteArray readFile(const QString& name);

    QTemporaryDir m_dir;
    QString m_program;
};

void tst_Convert::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_program = QStringLiteral(TOLVANPAD_BIN_DIR "/tolvanpad-convert");
    QVERIFY2(QFile::exists(m_program), qPrintable(m_program + " is not built"));
    writeFile("in.rtf", kRtf);
}

Run tst_Convert::convert(const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    process.start(m_program, arguments);
    process.write(input);
    process.closeWriteChannel();
    Run run;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

void tst_Convert::writeFile(const QString& name, const QByteArray& bytes)
{
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray tst_Convert::readFile(const QString& name)
{
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void tst_Convert::convertsRtfToText()
{
    const Run run = convert({path("in.rtf"), path("out.txt")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(readFile("out.txt"), QByteArray("caf\xc3\xa9 bold\nsecond \xce\xa9"));
}

void tst_Convert::convertsTextToRtf()
{
    writeFile("latin.txt", "caf\xe9 {x}\r\nnext");
    const Run run = convert({path("latin.txt"), path("out.rtf")});
    QCOMPARE(run.exitCode, 0);
    const QByteArray rtf = readFile("out.rtf");
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi"));
    QVERIFY2(rtf.contains("caf\\'e9 \\{x\\}") && rtf.contains("next"), rtf.constData());
    QCOMPARE(rtf.count("\\par"), 2 + 2); // two paragraphs, two \pard

    // And back: the same text.
    QCOMPARE(convert({path("out.rtf"), path("back.txt")}).exitCode, 0);
    QCOMPARE(readFile("back.txt"), QByteArray("caf\xc3\xa9 {x}\nnext"));
}

void tst_Convert::formatOptionWinsOverTheName()
{
    QCOMPARE(convert({"--to", "txt", path("in.rtf"), path("named.rtf")}).exitCode, 0);
    QVERIFY(readFile("named.rtf").startsWith("caf\xc3\xa9"));
    QCOMPARE(convert({"--to=rtf", path("in.rtf"), path("named.txt")}).exitCode, 0);
    QVERIFY(readFile("named.txt").startsWith("{\\rtf1"));
}

void tst_Convert::writesToStandardOutput()
{
    Run run = convert({path("in.rtf"), "-"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.startsWith("{\\rtf1") && run.out.endsWith("}\n"));
    run = convert({"--to", "txt", path("in.rtf"), "-"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray("caf\xc3\xa9 bold\nsecond \xce\xa9"));
}

void tst_Convert::readsStandardInput()
{
    const Run run = convert({"-", path("stdin.txt")}, kRtf);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(readFile("stdin.txt"), QByteArray("caf\xc3\xa9 bold\nsecond \xce\xa9"));
}

void tst_Convert::reportsFailures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    const QString in = path("in.rtf");
    QTest::newRow("missing input") << QStringList{path("missing.rtf"), path("x.rtf")} << 1
                                   << "cannot read " + path("missing.rtf");
    QTest::newRow("input is a folder")
        << QStringList{m_dir.path(), path("x.rtf")} << 1 << "cannot read " + m_dir.path();
    QTest::newRow("output cannot be written") << QStringList{in, path("no/such/folder/x.rtf")} << 1
                                              << "cannot write " + path("no/such/folder/x.rtf");
    QTest::newRow("no arguments") << QStringList{} << 2 << "usage: tolvanpad-convert";
    QTest::newRow("one file") << QStringList{in} << 2 << "usage: tolvanpad-convert";
    QTest::newRow("three files") << QStringList{in, in, in} << 2 << "usage: tolvanpad-convert";
    QTest::newRow("unknown format")
        << QStringList{"--to", "doc", in, path("x")} << 2 << "usage: tolvanpad-convert";
    QTest::newRow("format missing")
        << QStringList{in, path("x"), "--to"} << 2 << "usage: tolvanpad-convert";
    QTest::newRow("unknown option")
        << QStringList{"--fast", in, path("x")} << 2 << "usage: tolvanpad-convert";
}

void tst_Convert::reportsFailures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const Run run = convert(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY(run.out.isEmpty());
}

void tst_Convert::answersHelpAndVersion()
{
    Run run = convert({"--help"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.startsWith("usage: tolvanpad-convert [--to rtf|txt] INPUT OUTPUT\n"));
    run = convert({"--version"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.startsWith("tolvanpad-convert "));
}

QTEST_GUILESS_MAIN(tst_Convert)
#include "tst_convert.moc"
