#pragma once

// The font and colour tables of the file being written, numbered as the text first uses them.

#include "keptrtf.h"
#include "textformats.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

namespace rtf {

class OutputTables
{
public:
    // One entry per family: the first traits the document gives it.
    int fontIndex(const QString& family, const FontTraits& traits);
    const FontTraits& fontTraits(int index) const { return m_fonts[index].traits; }
    // 0 is the automatic colour, so the first one used is 1.
    int colourIndex(const QColor& colour);
    // Kept RTF with its fonts and colours numbered in these tables.
    QByteArray kept(const KeptRtf& kept);

    // {\fonttbl ...}, complete once the body and every kept part have been written.
    QByteArray fontTable() const;
    // {\colortbl ...}
    QByteArray colourTable() const;

private:
    struct FontEntry
    {
        QString family;
        FontTraits traits;
    };
    QList<FontEntry> m_fonts;
    QHash<QString, int> m_fontIndexes;
    QList<QRgb> m_colours;
    QHash<QRgb, int> m_colourIndexes;
};

} // namespace rtf
