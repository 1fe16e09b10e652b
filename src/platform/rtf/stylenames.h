#pragma once

// The styles of a style sheet by name, to move text from one file's styles to another's.

#include <QByteArrayView>
#include <QHash>
#include <QString>

namespace rtf {

struct StyleNames
{
    QHash<QString, int> paragraph; // \sN
    QHash<QString, int> character; // \csN
};

// The names of a \stylesheet group, as 8-bit text; a name given twice keeps its first number.
StyleNames styleNames(QByteArrayView styleSheet);

// From the numbers of the inserted file's styles to those of the document's styles of the same
// names; -1 where the document has no style of that name.
struct StyleMap
{
    QHash<int, int> paragraph;
    QHash<int, int> character;
};
StyleMap mapStyles(const StyleNames& from, const StyleNames& to);

} // namespace rtf
