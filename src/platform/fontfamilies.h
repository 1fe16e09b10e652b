#pragma once

#include <QStringList>

// The font families to offer a user, each once by its plain name, sorted for reading. Qt names
// a family with its foundry ("Nimbus Sans [URW ]") when several foundries have it; asking for
// the plain name gets one of them.
QStringList plainFontFamilies(const QStringList& families);
QStringList plainFontFamilies();
