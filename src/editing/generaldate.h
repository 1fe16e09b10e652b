#pragma once

#include <QString>

class QDateTime;
class QLocale;

// The general date-and-time text: the short date, a space and the long time; a moment at
// exactly midnight gives the date alone.
QString generalDateTime(const QDateTime& moment, const QLocale& locale);
