#pragma once

#include <QString>
#include <QStringView>

enum class SearchDirection { Neither, Up, Down };

// What one step reads from the dialog's controls.
struct SearchRequest
{
    QString text;
    bool wholeWord = false;
    bool matchCase = false;
    SearchDirection direction = SearchDirection::Neither;
};

// The dialog's values; they outlive every showing of the dialog.
struct SearchState
{
    QString Strr;      // the search text of the last step, as typed
    int LastFound = 0; // where the last step's match starts, -1 when it found nothing
    int Options = 0;   // the last step's options, which the main window's Find Next repeats
    bool lastStepUp = false;
};

// 2 whole word, 4 match case, 6 both.
constexpr int findOptions(bool wholeWord, bool matchCase)
{
    return (wholeWord ? 2 : 0) | (matchCase ? 4 : 0);
}

// Only spaces count: a tab or a no-break space is something to search for.
inline bool isBlank(QStringView text)
{
    for (QChar c : text)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}
