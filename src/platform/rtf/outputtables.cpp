/*
 * Collects the fonts and colours the text uses and writes them as RTF's two tables. Each lookup
 * returns an existing index or appends an entry, so an index already written into the text stays
 * right as the tables grow. Kept RTF goes through the same lookups and can add entries too.
 */
#include "outputtables.h"

#include "rtfoutput.h"

namespace rtf {
namespace {

// What kept RTF names for a font the file's table did not have.
constexpr int kNoFont = 32000;

constexpr const char* kFontKinds[] = {"\\fnil",    "\\froman", "\\fswiss", "\\fmodern",
                                      "\\fscript", "\\fdecor", "\\ftech",  "\\fbidi"};

} // namespace

// Traits that are still at their defaults give way to the first others that come with the family;
// the index does not change.
int OutputTables::fontIndex(const QString& family, const FontTraits& traits)
{
    auto found = m_fontIndexes.constFind(family);
    if (found != m_fontIndexes.constEnd()) {
        FontEntry& entry = m_fonts[*found];
        if (entry.traits == FontTraits{} && !(traits == FontTraits{}))
            entry.traits = traits;
        return *found;
    }
    m_fonts.append(FontEntry{family, traits});
    return *m_fontIndexes.insert(family, int(m_fonts.size() - 1));
}

int OutputTables::colourIndex(const QColor& colour)
{
    // Without the alpha byte, colours that differ only in transparency share one entry.
    const QRgb rgb = colour.rgb() & 0xffffff;
    auto found = m_colourIndexes.constFind(rgb);
    if (found != m_colourIndexes.constEnd())
        return *found;
    m_colours.append(rgb);
    // The size is taken after the append, so the first colour gets 1.
    return *m_colourIndexes.insert(rgb, int(m_colours.size()));
}

QByteArray OutputTables::kept(const KeptRtf& kept)
{
    // Asked for at the end of every paragraph, and mostly of nothing.
    if (kept.isEmpty())
        return {};
    return keptRtfText(
        kept,
        [this](const QString& font) {
            // A font the file's table lacked stays one that ours lacks too.
            const auto [family, traits] = keptFontFamily(font);
            return family.isEmpty() ? kNoFont : fontIndex(family, traits);
        },
        [this](const QColor& colour) { return colourIndex(colour); });
}

QByteArray OutputTables::fontTable() const
{
    QByteArray out = "{\\fonttbl";
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        const FontTraits& traits = m_fonts[i].traits;
        // The mask keeps the kind within the eight words of kFontKinds.
        out += "{\\f" + QByteArray::number(i) + kFontKinds[traits.kind & 7] + "\\fcharset" +
               QByteArray::number(traits.charset);
        if (traits.pitch != 0)
            out += "\\fprq" + QByteArray::number(traits.pitch);
        out += ' ' + RtfOutput::escapedName(m_fonts[i].family) + ";}";
        if (i + 1 < m_fonts.size())
            out += '\n';
    }
    return out + '}';
}

QByteArray OutputTables::colourTable() const
{
    // The lone semicolon is entry 0, the automatic colour; leaving it out would shift every index
    // by one.
    QByteArray out = "{\\colortbl ;";
    for (QRgb rgb : m_colours) {
        out += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" +
               QByteArray::number(qGreen(rgb)) + "\\blue" + QByteArray::number(qBlue(rgb)) + ';';
    }
    return out + '}';
}

} // namespace rtf
