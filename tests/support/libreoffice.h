#pragma once

#include <QString>
#include <QStringList>

// LibreOffice as a peer the tests hand files to.

// Runs a LibreOffice command; false if it failed or took longer than the time given.
bool runLibreOffice(const QString& program, const QStringList& arguments, int milliseconds);

// Converts the inputs into outDir in one run, with a profile of its own in profileDir.
bool convertWithLibreOffice(const QString& program, const QString& profileDir,
                            const QString& format, const QStringList& inputs, const QString& outDir,
                            int milliseconds);
