#pragma once

#include <QIcon>

// The desktop theme's icon, or the one bundled with the program. The toolbars' icons come
// from the theme only when it has all of them, so the bars never mix two styles.
QIcon themedIcon(const QString& themeName);
