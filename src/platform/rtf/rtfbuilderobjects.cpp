// The builder's embedded objects: the object goes with the picture of its result, which is
// all the window shows of it, and is written back around that picture.

#include "rtfbuilder.h"

#include <algorithm>
#include <utility>

namespace rtf {

void RtfBuilder::beginObject()
{
    m_object = OpenObject{state().groupStart,      m_stack.size(), -1, -1, m_paragraphs,
                          m_paragraph.text.size(), m_picturesRead, -1};
}

void RtfBuilder::endObjectResult(const GroupState& result)
{
    if (m_object.start < 0 || m_object.resultStart >= 0)
        return;
    m_object.resultStart = result.groupStart;
    m_object.resultEnd = m_tokens.position();
}

void RtfBuilder::endObject(const GroupState& closed)
{
    const OpenObject object = std::exchange(m_object, OpenObject{});
    if (object.start < 0)
        return;
    const bool sameParagraph = object.paragraph == m_paragraphs;
    if (object.picture >= 0 && sameParagraph && object.resultStart >= object.start &&
        size_t(object.picture) < m_paragraph.pictures.size()) {
        // The result is written from the picture as it stands when saved, after the rest.
        qsizetype end = std::min(m_tokens.position(), m_data.size());
        if (end > object.resultEnd && m_data[end - 1] == '}')
            --end;
        const qsizetype resultEnd = std::clamp(object.resultEnd, object.resultStart, end);
        QByteArray raw =
            m_data.sliced(object.start, object.resultStart - object.start).toByteArray();
        raw += m_data.sliced(resultEnd, end - resultEnd);
        m_paragraph.pictures[size_t(object.picture)].object = keep(raw);
    } else if (sameParagraph && m_picturesRead == object.picturesBefore &&
               m_paragraph.text.size() == object.textBefore && !state().chars.hidden) {
        // Nothing of it shows: the whole object is kept.
        keepInPlace(keptGroup(closed));
    }
}

} // namespace rtf
