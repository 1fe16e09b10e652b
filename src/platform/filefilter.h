#pragma once

#include <QString>
#include <QStringList>

// "TPD Files|*.tpd|TEXT FILES|*.TXT" as file-dialog name filters. Patterns are trimmed and
// spelled so that they match without regard to case ("*.[tT][xX][tT]").
QStringList nameFiltersFromPairs(const QString& pairs);
