#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

// Why a file of this size, starting with these bytes, is not read; empty to read it.
using FileRefusal = std::function<QString(qint64 size, const QByteArray& head)>;
// Puts the bytes into the file being written and returns how many it took.
using FileWriter = std::function<qint64(QIODevice& file, const QByteArray& bytes)>;

// Reads a regular file whole. Raises PlatformError with the path and the reason when it is
// missing, a folder, a FIFO or device, unreadable, refused, or fails part-way.
QByteArray readDocumentFile(const QString& path, const FileRefusal& refuse);

// Writes bytes beside path and renames them over it once complete, so a failure never leaves
// a half-written file where the old one was. writer may be empty. Raises PlatformError.
void writeDocumentFile(const QString& path, const QByteArray& bytes, const FileWriter& writer);

// Raises PlatformError with the path and the reason.
[[noreturn]] void fileError(const QString& path, const QString& reason, int number);
