#pragma once

#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>
#include <cmath>

// Lengths in twips (1440 to the inch) and pixels at a logical DPI.
inline int twipsToPixels(double twips, double dpi)
{
    return int(std::lround(twips * dpi / 1440.0));
}

inline double pixelsToTwips(double pixels, double dpi)
{
    return pixels * 1440.0 / dpi;
}

// The document's own lengths (margins, indents, widths) are pixels at the screen's logical
// DPI: Qt's text layout scales them by that to any other device, paper included, while it
// takes font sizes in points as they are. Without a screen (the converter) it is 96.
inline double documentUnitsPerInch()
{
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96.0;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return std::round(screen->logicalDotsPerInchY());
    }
    return 96.0;
}

// RTF's lengths and the document's: one inch in the file is one inch on paper. Whole twips
// come back whole.
inline double twipsToDocument(double twips)
{
    return twips * documentUnitsPerInch() / 1440.0;
}

// How much Qt's text layout scales the document's lengths when it lays out for device (none:
// for the screen): all of them but paragraphs' side margins and first-line indents.
inline double documentScale(const QPaintDevice* device)
{
    return device ? device->logicalDpiY() / documentUnitsPerInch() : 1.0;
}

inline int documentToTwips(double length)
{
    return int(std::lround(length * 1440.0 / documentUnitsPerInch()));
}
