/*
 * Reads the style names out of a style sheet's RTF and pairs two sheets by them. styleNames walks
 * the tokens once, using group depth to tell where a style begins and ends, and files its number
 * under its name. mapStyles joins two such results into number-to-number maps, keeping paragraph
 * and character styles apart.
 */
#include "stylenames.h"

#include "rtftokenizer.h"

#include <tuple>

namespace rtf {

StyleNames styleNames(QByteArrayView styleSheet)
{
    StyleNames names;
    RtfTokenizer tokens(styleSheet);
    // Depth 1 is the \stylesheet group, 2 a style; groups within a style hold no name.
    int depth = 0;
    bool character = false, otherKind = false;
    int number = 0;
    QString name;
    for (Token token = tokens.next(); token.type != Token::Type::End; token = tokens.next()) {
        switch (token.type) {
        case Token::Type::GroupStart:
            if (++depth == 2) {
                character = otherKind = false;
                // A style that gives no \s or \cs word counts as paragraph style 0.
                number = 0;
                name.clear();
            }
            break;
        case Token::Type::GroupEnd:
            if (--depth == 1 && !otherKind) {
                // The name ends at the first semicolon: "Heading 1;" is filed as "Heading 1".
                const QString trimmed = name.section(u';', 0, 0).trimmed();
                QHash<QString, int>& kind = character ? names.character : names.paragraph;
                if (!trimmed.isEmpty() && !kind.contains(trimmed))
                    kind.insert(trimmed, number);
            }
            // The sheet's own group has closed, so whatever follows it is not read.
            if (depth <= 0)
                return names;
            break;
        case Token::Type::ControlWord:
            if (depth != 2)
                break;
            if (token.word == "s" || token.word == "cs") {
                character = token.word == "cs";
                number = token.parameter;
            } else if (token.word == "ds" || token.word == "ts") {
                otherKind = true;
            }
            break;
        case Token::Type::Text:
            if (depth == 2)
                name += QString::fromLatin1(token.word.data(), qsizetype(token.word.size()));
            break;
        case Token::Type::HexByte:
            // The byte becomes the character of the same code, as fromLatin1 does above, so
            // escaped and plain spellings of a name match.
            if (depth == 2)
                name += QChar(token.byte);
            break;
        default:
            break;
        }
    }
    return names;
}

StyleMap mapStyles(const StyleNames& from, const StyleNames& to)
{
    StyleMap map;
    for (const auto& [names, into, kind] :
         {std::tuple(&from.paragraph, &to.paragraph, &map.paragraph),
          std::tuple(&from.character, &to.character, &map.character)}) {
        // With "Quote" as 5 in from and 12 in to, 5 maps to 12; without it in to, 5 maps to -1.
        for (auto it = names->cbegin(); it != names->cend(); ++it)
            kind->insert(it.value(), into->value(it.key(), -1));
    }
    return map;
}

} // namespace rtf
