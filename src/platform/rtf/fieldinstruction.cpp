/*
 * Reads the instruction text of a field: a link's target, a symbol's character and font, and
 * whether the field's kind is on a list of text fields. The public functions keep no state between
 * calls; each splits the instruction afresh through fieldWords and works on the words by position,
 * the first being the field's kind, matched whatever its case.
 */
#include "fieldinstruction.h"

#include <QStringList>

namespace rtf {

namespace {

// Splits a field instruction into words; quoted words keep their blanks.
QStringList fieldWords(const QString& instruction)
{
    QStringList words;
    qsizetype i = 0;
    const qsizetype size = instruction.size();
    while (i < size) {
        while (i < size && instruction[i].isSpace())
            ++i;
        if (i >= size)
            break;
        QString word;
        if (instruction[i] == u'"') {
            ++i;
            while (i < size && instruction[i] != u'"') {
                // Inside quotes a doubled backslash stands for one.
                if (instruction[i] == u'\\' && i + 1 < size && instruction[i + 1] == u'\\')
                    ++i;
                word += instruction[i++];
            }
            // Steps over the closing quote. Where that is missing, i ends one past size, which the
            // i < size tests still take as the end.
            ++i;
        } else {
            // A quote ends a bare word too, so \l"top" gives the two words \l and top.
            while (i < size && !instruction[i].isSpace() && instruction[i] != u'"')
                word += instruction[i++];
        }
        // Empty quotes add an empty word, so an option's argument keeps its place.
        words.append(word);
    }
    return words;
}

} // namespace

// HYPERLINK "a.htm" \l "top" gives a.htm#top, and with \l "top" alone the result is #top.
QString hyperlinkTarget(const QString& instruction)
{
    const QStringList words = fieldWords(instruction);
    if (words.isEmpty() ||
        words.front().compare(QLatin1String("HYPERLINK"), Qt::CaseInsensitive) != 0)
        return {};
    QString url;
    QString place;
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString& word = words[i];
        if (word.size() == 2 && word[0] == u'\\') {
            const QChar option = word[1].toLower();
            // \l names a place in the document; \o, \t and \m take an argument we do not use.
            if (option == u'l' && i + 1 < words.size())
                place = words[++i];
            else if ((option == u'o' || option == u't' || option == u'm') && i + 1 < words.size())
                ++i;
            continue;
        }
        // The first word that is not empty wins; later ones are dropped.
        if (url.isEmpty())
            url = word;
    }
    if (!place.isEmpty())
        url += u'#' + place;
    return url;
}

int fieldSymbol(const QString& instruction)
{
    const QStringList words = fieldWords(instruction);
    if (words.size() < 2 ||
        words.front().compare(QLatin1String("SYMBOL"), Qt::CaseInsensitive) != 0)
        return -1;
    bool ok = false;
    // Base 0 follows C's prefixes: 74 and 0x4A both give 74.
    const int value = words[1].toInt(&ok, 0);
    return ok && value > 0 && value <= 0xffff ? value : -1;
}

QString fieldSymbolFont(const QString& instruction)
{
    const QStringList words = fieldWords(instruction);
    // The search starts after the kind and the character, and stops where \f would have no word
    // after it.
    for (qsizetype i = 2; i + 1 < words.size(); ++i) {
        if (words[i].compare(QLatin1String("\\f"), Qt::CaseInsensitive) == 0)
            return words[i + 1].trimmed();
    }
    return {};
}

bool isTextField(const QString& instruction)
{
    static const QStringList kinds = {
        "PAGE",        "NUMPAGES",    "SECTIONPAGES", "SECTION",      "DATE",         "TIME",
        "CREATEDATE",  "SAVEDATE",    "PRINTDATE",    "EDITTIME",     "AUTHOR",       "TITLE",
        "SUBJECT",     "KEYWORDS",    "COMMENTS",     "TEMPLATE",     "FILENAME",     "FILESIZE",
        "REVNUM",      "NUMWORDS",    "NUMCHARS",     "LASTSAVEDBY",  "USERNAME",     "INFO",
        "DOCPROPERTY", "DOCVARIABLE", "REF",          "PAGEREF",      "NOTEREF",      "STYLEREF",
        "SEQ",         "LISTNUM",     "MERGEFIELD",   "QUOTE",        "CITATION",     "FILLIN",
        "MACROBUTTON", "GOTOBUTTON",  "FORMTEXT",     "FORMDROPDOWN", "FORMCHECKBOX", "TOC",
        "INDEX",       "TOA",         "BIBLIOGRAPHY"};
    const QStringList words = fieldWords(instruction);
    return !words.isEmpty() && kinds.contains(words.first(), Qt::CaseInsensitive);
}

} // namespace rtf
