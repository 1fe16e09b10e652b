#pragma once

// A file just beyond what the program opens: its head, then the rest, made at no cost as the
// zeros of a sparse file, or written out as letters where zeros would not count.

#include <QByteArray>
#include <QFile>
#include <QMetaType>
#include <QString>

struct OversizedFile
{
    QString name;
    QByteArray head = {};
    qint64 rest = 0;    // bytes after the head
    bool sparse = true; // the rest as zeros; else as 'a's, which take time to write and read
    QString reason;     // the refusal's own words
};

Q_DECLARE_METATYPE(OversizedFile)

inline bool writeOversized(const QString& path, const OversizedFile& f)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(f.head) != f.head.size())
        return false;
    if (f.sparse)
        return file.resize(f.head.size() + f.rest);
    return file.write(QByteArray(f.rest, 'a')) == f.rest;
}
