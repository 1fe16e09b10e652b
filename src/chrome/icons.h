#pragma once

#include <QIcon>

// The desktop theme's icon, or the one bundled with the program where the theme has none.
QIcon themedIcon(const QString& themeName);
