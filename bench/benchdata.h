#pragma once

// Shared by the benchmark programs: where bench/run put the generated documents.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdlib>

inline QString benchDataDir()
{
    const char* dir = std::getenv("TOLVANPAD_BENCH_DATA");
    return dir ? QString::fromLocal8Bit(dir) : QStringLiteral("build-release/bench-data");
}

inline QByteArray benchFile(const QString& name)
{
    QFile f(benchDataDir() + QLatin1Char('/') + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
