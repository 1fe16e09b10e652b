#include "documentfiles.h"

#include "platformerror.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

void fileError(const QString& path, const QString& reason, int number)
{
    throw PlatformError(number, QStringLiteral("%1: %2").arg(path, reason));
}

QByteArray readDocumentFile(const QString& path, const FileRefusal& refuse)
{
    const QFileInfo info(path);
    if (!info.exists())
        fileError(path,
                  info.isSymLink()
                      ? QStringLiteral("The link leads to no file (it dangles or loops)")
                      : QStringLiteral("File not found"),
                  errors::FileNotFound);
    if (info.isDir())
        fileError(path, QStringLiteral("Is a folder, not a file"), errors::PathNotFound);
    // Opening a FIFO would wait for a writer, and a device may never end.
    if (!info.isFile())
        fileError(path, QStringLiteral("Not a regular file"), errors::DeviceIoError);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fileError(path, file.errorString(), errors::PermissionDenied);
    if (file.isSequential())
        fileError(path, QStringLiteral("Not a regular file"), errors::DeviceIoError);
    // Refused before it is read: reading a large file alone takes seconds.
    if (const QString refusal = refuse(file.size(), file.peek(4096)); !refusal.isEmpty())
        fileError(path, refusal, errors::DeviceIoError);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fileError(path, file.errorString(), errors::DeviceIoError);
    return bytes;
}

void writeDocumentFile(const QString& path, const QByteArray& bytes, const FileWriter& writer)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fileError(path, file.errorString(), errors::PathNotFound);
    qint64 written = 0;
    if (writer) {
        written = writer(file, bytes);
    } else {
        // A full disk first takes part of the bytes without a reason; the next write gives it.
        while (written < bytes.size()) {
            const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
            if (n <= 0)
                break;
            written += n;
        }
    }
    // Flushed here because a commit that fails on buffered bytes loses the reason and says
    // "Unknown error".
    if (written != bytes.size() || !file.flush())
        fileError(path, file.errorString(), errors::DeviceIoError);
    if (!file.commit())
        fileError(path, file.errorString(), errors::DeviceIoError);
}
