#pragma once

#include <QList>
#include <QString>

// One entry of a file dialog's list: what the user reads, and the name filter behind it.
struct NameFilter
{
    QString label;  // "TPD Files"
    QString filter; // "TPD Files (*.tpd)"
};

// "TPD Files|*.tpd|TEXT FILES|*.TXT" as file-dialog name filters, patterns trimmed. "*.*"
// stands for every file, a name without a dot too.
QList<NameFilter> nameFiltersFromPairs(const QString& pairs);
