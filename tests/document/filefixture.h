#pragma once

#include "support/windowfixture.h"

#include <QAction>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Shared by the file commands' tests: a home folder of their own and a compact view of what
// the user was shown.
namespace filetest {

// The user's documents folder, where New finds its fixed file, lies in a temporary home for
// the life of the test program; the real one is never touched.
struct TemporaryHome
{
    TemporaryHome()
    {
        qputenv("HOME", dir.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral(".config")).toLocal8Bit());
        QDir().mkpath(documents());
    }
    QString documents() const
    {
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    QString untitled() const { return QDir(documents()).filePath(QStringLiteral("untitled.txt")); }

    QTemporaryDir dir;
};

inline QString relative(const WindowFixture& f, QString s)
{
    return s.replace(f.dir.path() + QLatin1Char('/'), QString());
}

// "box <title>: <text>" for a message box, "<kind> <title>" for a file dialog; paths in the
// fixture's folder are given by their names alone.
inline QStringList shown(const WindowFixture& f)
{
    QStringList out;
    for (const ScriptedSeam::Shown& s : f.seam.shown()) {
        if (s.kind == QLatin1String("box"))
            out << relative(f, QStringLiteral("box %1: %2").arg(s.title, s.text));
        else
            out << (s.title.isEmpty() ? s.kind : s.kind + QLatin1Char(' ') + s.title);
    }
    return out;
}

// shown(), with each actual entry that starts as an expected "prefix*" entry given as that
// entry, for texts that end in a reason of the system's own.
inline QStringList shownAs(const WindowFixture& f, const QStringList& expected)
{
    QStringList actual = shown(f);
    for (int i = 0; i < actual.size() && i < expected.size(); ++i)
        if (expected[i].endsWith(QLatin1Char('*')) && actual[i].startsWith(expected[i].chopped(1)))
            actual[i] = expected[i];
    return actual;
}

// Steps in the order the program meets them: "Yes", "No", "OK" or "Cancel" answer a box with
// that button, "Escape" cancels the next box or dialog, "file:NAME:ENTRY" picks NAME in the
// fixture's folder.
inline void script(WindowFixture& f, const QStringList& steps)
{
    const QHash<QString, int> answers = {{QStringLiteral("Yes"), AnswerYes},
                                         {QStringLiteral("No"), AnswerNo},
                                         {QStringLiteral("OK"), AnswerOK},
                                         {QStringLiteral("Cancel"), AnswerCancel}};
    for (const QString& step : steps) {
        if (step == QLatin1String("Escape")) {
            f.seam.cancel();
        } else if (step.startsWith(QLatin1String("file:"))) {
            const QStringList parts = step.split(QLatin1Char(':'));
            f.seam.answerFile(parts[1].isEmpty() ? QString() : f.path(parts[1]), parts[2].toInt());
        } else {
            QVERIFY2(answers.contains(step), qPrintable(step));
            f.seam.answerBox(answers.value(step));
        }
    }
}

inline QStringList recentSlots(const WindowFixture& f)
{
    QStringList out;
    for (int n = 1; n <= 4; ++n)
        out << relative(f, f.settings->GetSetting(QStringLiteral("Tolvanpad"),
                                                  QStringLiteral("RecFiles"),
                                                  QStringLiteral("Filename%1").arg(n)));
    return out;
}

inline void setSlots(WindowFixture& f, const QStringList& values)
{
    for (int n = 1; n <= values.size(); ++n)
        f.settings->SaveSetting(QStringLiteral("Tolvanpad"), QStringLiteral("RecFiles"),
                                QStringLiteral("Filename%1").arg(n), values[n - 1]);
}

// "absent", "rtf" or "text", with the text's first line for a text file.
inline QString formatOf(const QString& path)
{
    if (!QFileInfo::exists(path))
        return QStringLiteral("absent");
    const QByteArray bytes = WindowFixture::readFile(path);
    if (bytes.startsWith("{\\rtf"))
        return QStringLiteral("rtf");
    return QStringLiteral("text ") + QString::fromUtf8(bytes.split('\n').constFirst());
}

// A document with something in it that came from, or will go to, the file given.
inline void giveDocument(WindowFixture& f, const QString& text, const QString& currentFile = {},
                         FileFormat type = FileFormat::Rtf)
{
    f.rt().setText(text);
    f.state().CurrentFile = currentFile;
    f.state().CurrentFileType = type;
}

// What was in a file before the command, which it must not have touched.
inline const QByteArray kOld = "old bytes that must survive\n";

// Each "name=old", "name=rtf", "name=absent" or "name=text <first line>" holds on disk.
inline void checkFiles(const WindowFixture& f, const QStringList& files)
{
    for (const QString& entry : files) {
        const QString name = entry.section(QLatin1Char('='), 0, 0);
        const QString format = entry.section(QLatin1Char('='), 1);
        if (format == QLatin1String("old"))
            QCOMPARE(WindowFixture::readFile(f.path(name)), kOld);
        else
            QCOMPARE(formatOf(f.path(name)), format);
    }
}

} // namespace filetest
