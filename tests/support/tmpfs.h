/*
 * Ties a mount to an object's lifetime: the constructor makes the folder and mounts on it, the
 * destructor unmounts, each by running the system's command. Where the mount fails, the folder
 * stays an ordinary one without the size limit, so a test must ask mounted() first.
 */
#pragma once

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <unistd.h>

// A small file system of the test's own, mounted while it lives. Only root can mount.
class Tmpfs
{
public:
    explicit Tmpfs(const QString& dir, const QString& size = QStringLiteral("1m")) : m_dir(dir)
    {
        QDir().mkpath(dir);
        m_mounted = ::geteuid() == 0 &&
                    run(QStringLiteral("mount"),
                        {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                         QStringLiteral("size=") + size, QStringLiteral("tmpfs"), dir});
    }
    ~Tmpfs()
    {
        if (m_mounted)
            run(QStringLiteral("umount"), {m_dir});
    }
    // A copy would unmount the same folder a second time.
    Tmpfs(const Tmpfs&) = delete;
    Tmpfs& operator=(const Tmpfs&) = delete;

    bool mounted() const { return m_mounted; }
    bool remountReadOnly()
    {
        return run(QStringLiteral("mount"),
                   {QStringLiteral("-o"), QStringLiteral("remount,ro"), m_dir});
    }

private:
    static bool run(const QString& program, const QStringList& arguments)
    {
        QProcess p;
        p.start(program, arguments);
        // Failing to start, taking over 10 seconds, crashing and a non-zero exit all give false.
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit &&
               p.exitCode() == 0;
    }

    QString m_dir;
    bool m_mounted = false;
};
