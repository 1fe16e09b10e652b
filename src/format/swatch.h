#pragma once

#include "platform/olecolor.h"

class QFrame;

// The format bar's colour swatch shows a colour as its background.
void paintSwatch(QFrame& swatch, OleColor color);
OleColor swatchColor(const QFrame& swatch);
