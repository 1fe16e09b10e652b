#pragma once

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The converter as users run it: a separate process, its files, its exit status and messages.

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// A small document every test may convert: in.rtf in the fixture's folder.
inline const QByteArray kRtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}"
                               "\\pard caf\\'e9 {\\b bold}\\par\\pard\\qc second \\u937?\\par}";

class ConvertFixture
{
protected:
    // For the test's initTestCase: the folder, the built program and in.rtf.
    void startConverter()
    {
        QVERIFY(m_dir.isValid());
        m_program = QStringLiteral(TOLVANPAD_BIN_DIR "/tolvanpad-convert");
        QVERIFY2(QFile::exists(m_program), qPrintable(m_program + " is not built"));
        writeFile("in.rtf", kRtf);
    }

    Run convert(const QStringList& arguments, const QByteArray& input = {})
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

    QString folder() const { return m_dir.path(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readFile(const QString& name)
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
    QString m_program;
};
