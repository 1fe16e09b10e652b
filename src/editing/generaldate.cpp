#include "generaldate.h"

#include <QDateTime>
#include <QLocale>

namespace {

// Qt's long time format names the time zone ("t"), which the general form has no place for.
QString withoutTimeZone(const QString& format)
{
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        out += c;
    }
    return out.trimmed();
}

} // namespace

QString generalDateTime(const QDateTime& moment, const QLocale& locale)
{
    const QString date = locale.toString(moment.date(), QLocale::ShortFormat);
    const QTime t = moment.time();
    const QTime time(t.hour(), t.minute(), t.second());
    if (time == QTime(0, 0))
        return date;
    return date + u' ' +
           locale.toString(time, withoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
}
