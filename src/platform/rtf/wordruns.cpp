/*
 * Cuts runs of RTF control words at their backslashes to look up a word or replace its value.
 * forEachWord makes the cuts for both hasWord and withWord, which compare the names nameAt finds,
 * so values take no part in a match.
 */
#include "wordruns.h"

#include "rtftokenizer.h"

#include <cctype>

namespace rtf {
namespace {

// The name of the word that starts at, its backslash included.
QByteArrayView nameAt(QByteArrayView run, qsizetype at)
{
    // Only letters belong to the name, so a digit, minus sign or space ends it. The cast keeps
    // isalpha defined for bytes above 127.
    qsizetype end = at + 1;
    while (end < run.size() && std::isalpha(static_cast<unsigned char>(run[end])))
        ++end;
    return run.sliced(at, end - at);
}

// Calls visit(name, word) for each word of the run.
template <typename Visit> void forEachWord(QByteArrayView run, Visit visit)
{
    for (qsizetype at = run.indexOf('\\'); at >= 0 && at < run.size();) {
        qsizetype next = run.indexOf('\\', at + 1);
        if (next < 0)
            next = run.size();
        visit(nameAt(run, at), run.sliced(at, next - at));
        at = next;
    }
}

} // namespace

QByteArray writtenWord(const Token& token)
{
    QByteArray word = '\\' + QByteArray(token.word.data(), qsizetype(token.word.size()));
    if (token.hasParameter)
        word += QByteArray::number(token.parameter);
    return word;
}

bool hasWord(QByteArrayView run, QByteArrayView name)
{
    bool found = false;
    forEachWord(run, [&](QByteArrayView each, QByteArrayView) { found = found || each == name; });
    return found;
}

QByteArray withWord(QByteArrayView run, QByteArrayView word)
{
    const QByteArrayView name = nameAt(word, 0);
    QByteArray out;
    // Putting \lang1041 into \lang1031\noproof drops the first word and gives \noproof\lang1041.
    forEachWord(run, [&](QByteArrayView each, QByteArrayView text) {
        if (each != name)
            out += text;
    });
    out += word;
    return out;
}

} // namespace rtf
