#include "libreoffice.h"

#include <QProcess>
#include <QUrl>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

// LibreOffice runs as a tree of processes: one that is stuck goes with its whole group, or it
// outlives the test holding what it inherited (a lock, a pipe) and its profile.
bool runLibreOffice(const QString& program, const QStringList& arguments, int milliseconds)
{
    QProcess process;
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(program, arguments);
    if (!process.waitForFinished(milliseconds)) {
        if (process.processId() > 0)
            ::kill(-pid_t(process.processId()), SIGKILL);
        process.waitForFinished(5000);
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool convertWithLibreOffice(const QString& program, const QString& profileDir,
                            const QString& format, const QStringList& inputs, const QString& outDir,
                            int milliseconds)
{
    // A profile of its own, so that no running LibreOffice or earlier run gets in the way.
    return runLibreOffice(
        program,
        QStringList{"-env:UserInstallation=" + QUrl::fromLocalFile(profileDir).toString(),
                    "--headless", "--norestore", "--convert-to", format, "--outdir", outDir} +
            inputs,
        milliseconds);
}
