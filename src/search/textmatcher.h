#pragma once

#include <QString>
#include <QStringView>

// Finds a search text within one paragraph's text. Options: 2 whole word, 4 match case.
// A no-break space matches a space, as the user cannot tell them apart.
class TextMatcher
{
public:
    TextMatcher(const QString& pattern, int options);

    int length() const { return int(m_pattern.size()); }
    // The first match starting at or after from, or -1.
    int forward(QStringView text, int from) const;
    // The last match starting at or before lastStart, or -1.
    int backward(QStringView text, int lastStart) const;

    static QString normalized(QString text);

private:
    bool standsAlone(QStringView text, int at) const;

    QString m_pattern;
    bool m_wholeWord;
    Qt::CaseSensitivity m_case;
};
