#pragma once

#include <QString>
#include <QStringList>

// n words from a small pool, varied by n, so that paragraphs of different lengths wrap
// differently: what the layout tests fill their documents with.
inline QString words(int n)
{
    static const QStringList pool =
        QStringLiteral("the quick brown fox jumps over a lazy dog while seven "
                       "wizards quietly judge boxing matches")
            .split(QLatin1Char(' '));
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << pool[(i * 7 + n) % pool.size()];
    return out.join(QLatin1Char(' '));
}
