// The builder's picture words and destinations.

#include "fieldinstruction.h"
#include "rtfbuilder.h"
#include "rtflimits.h"

#include <algorithm>

namespace rtf {

// Collects what the words of a \pict group say about the picture into m_picture, which \pict has
// reset. Only a group whose destination is the picture is served; elsewhere the word is left to
// the caller with false.
bool RtfBuilder::pictureWord(Word word, const Token& token)
{
    if (state().destination != Destination::Picture)
        return false;
    using F = PictureCollector::Format;
    // A negative size or scale counts as 0, so \picw-5 gives a width of 0.
    const int value = std::clamp(token.parameter, 0, int(limits::MaxParameter));
    switch (word) {
    case Word::pngblip:
        m_picture.format = F::Png;
        return true;
    case Word::jpegblip:
        m_picture.format = F::Jpeg;
        return true;
    case Word::emfblip:
        m_picture.format = F::Emf;
        return true;
    case Word::wmetafile:
        m_picture.format = F::Wmf;
        return true;
    case Word::dibitmap:
        m_picture.format = F::DeviceIndependent;
        return true;
    case Word::wbitmap:
        m_picture.format = F::DeviceDependent;
        return true;
    case Word::macpict:
        // The word is still taken as handled, with the format marked as one that is not supported.
        // If a picture names several formats, the last one stands.
        m_picture.format = F::Unsupported;
        return true;
    case Word::picw:
        m_picture.pixelWidth = value;
        return true;
    case Word::pich:
        m_picture.pixelHeight = value;
        return true;
    case Word::picwgoal:
        m_picture.goalWidth = value;
        return true;
    case Word::pichgoal:
        m_picture.goalHeight = value;
        return true;
    case Word::picscalex:
        m_picture.scaleX = value;
        return true;
    case Word::picscaley:
        m_picture.scaleY = value;
        return true;
    case Word::picbpp:
        m_picture.bitsPerPixel = value;
        return true;
    case Word::picwbmp:
        m_picture.bytesPerLine = value;
        return true;
    default:
        return false;
    }
}

// Sets where the text of the innermost group goes. Words that only make sense inside another
// destination check the current one first; out of place, some leave it as it was, while the text
// words of numbers skip their group.
void RtfBuilder::destinationWord(Word word)
{
    GroupState& group = state();
    const Destination current = group.destination;
    switch (word) {
    case Word::fonttbl:
        group.destination = Destination::FontTable;
        m_fontEntry = -1;
        break;
    case Word::colortbl:
        group.destination = Destination::ColourTable;
        // Colours are numbered by their place in the table, so a second table has to start from an
        // empty one. Fonts are stored under their own numbers, and \fonttbl clears none of them.
        m_colours.clear();
        m_colourGiven = false;
        m_red = m_green = m_blue = 0;
        break;
    case Word::stylesheet:
        group.destination = Destination::StyleSheet;
        break;
    case Word::listtable:
        group.destination = Destination::ListTable;
        break;
    case Word::list:
        if (current == Destination::ListTable) {
            group.destination = Destination::List;
            m_lists.beginList();
        }
        break;
    case Word::listlevel:
        if (current == Destination::List) {
            group.destination = Destination::ListLevel;
            m_lists.beginLevel();
        }
        break;
    case Word::pntxtb:
    case Word::pntxta:
        if (current == Destination::Numbering) {
            group.destination =
                word == Word::pntxtb ? Destination::NumberTextBefore : Destination::NumberTextAfter;
            // \pntxtb, \pntxta and \leveltext collect into the same string, so each has to empty
            // it before its own text arrives.
            m_levelText.clear();
        } else {
            skipGroup();
        }
        break;
    case Word::leveltext:
        if (current == Destination::ListLevel) {
            group.destination = Destination::LevelText;
            m_levelText.clear();
        } else {
            skipGroup();
        }
        break;
    case Word::listoverridetable:
        group.destination = Destination::ListOverrideTable;
        break;
    case Word::listoverride:
        if (current == Destination::ListOverrideTable) {
            group.destination = Destination::ListOverride;
            m_lists.beginOverride();
        }
        break;
    case Word::pict:
        group.destination = Destination::Picture;
        m_picture.reset();
        break;
    case Word::shp:
        // The count before the shape lets the pictures read inside it be told from earlier ones. A
        // shape within a shape finds Shape as the current destination and leaves the outer one's
        // mark alone.
        if (current == Destination::Body && m_stack.size() > 2)
            m_picturesBeforeShape = m_picturesRead;
        group.destination = Destination::Shape;
        break;
    case Word::shppict:
    case Word::shpinst:
    case Word::sp:
    case Word::sn:
    case Word::sv:
        group.destination = Destination::Ignore;
        break;
    case Word::object:
        // One object is open at a time: an object within the result of another does not replace
        // the outer one, whose start is still set.
        if (current == Destination::Body && m_stack.size() > 2 && m_object.start < 0)
            beginObject();
        group.destination = Destination::Object;
        break;
    case Word::result:
        group.destination = Destination::Body;
        break;
    case Word::field:
        // A \field directly in another field's group, outside its result, takes the body as its
        // outer destination, because Field itself is no place for result text. The text size and
        // the two counts record where the field began.
        m_fields.push_back(Field{QString(),
                                 current == Destination::Field ? Destination::Body : current,
                                 m_paragraph.text.size(), KeptRtf(), m_paragraphs, m_picturesRead});
        // Counted with this field: 1 for an outermost one, 2 for one inside it.
        group.openFields = int(m_fields.size());
        group.destination = Destination::Field;
        break;
    case Word::fldinst:
        group.destination = Destination::FieldInstruction;
        break;
    case Word::fldrslt:
        // The link is decided here, so the instruction has to be read before the result starts.
        // The result's text then goes where the field itself stood.
        if (current == Destination::Field && !m_fields.empty()) {
            const Field& field = m_fields.back();
            group.destination = field.outer;
            const QString target = hyperlinkTarget(field.instruction);
            if (!target.isEmpty()) {
                // A link in a kept field's result, as a table of contents' entries are, stays
                // in that field.
                const int outer = group.chars.link;
                // One index serves m_links and m_linkFields, so both must grow together. If a
                // table of contents has link 0, with no target but its instruction, an entry
                // inside it gets link 1 with its own target and a copy of that instruction.
                m_links.push_back(target);
                m_linkFields.push_back(outer >= 0 ? m_linkFields[size_t(outer)] : KeptRtf());
                group.chars.link = int(m_links.size() - 1);
            } else if (m_fields.size() == 1 && isTextField(field.instruction) &&
                       !field.instructionRtf.isEmpty()) {
                // The result is what shows; the instruction goes with it.
                m_links.emplace_back();
                // The empty target keeps the two lists level, and makeCharFormat makes no anchor
                // of it. Only an outermost field comes here; one nested in its result stays under
                // the outer link.
                m_linkFields.push_back(field.instructionRtf);
                group.chars.link = int(m_links.size() - 1);
            }
        }
        break;
    case Word::pn:
        group.destination = Destination::Numbering;
        break;
    case Word::upr:
        group.uprOuter = current;
        group.destination = Destination::Upr;
        break;
    case Word::ud:
        if (current == Destination::Upr)
            group.destination = group.uprOuter;
        break;
    default:
        break;
    }
}

} // namespace rtf
