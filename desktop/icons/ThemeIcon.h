#pragma once

// desktop/icons: the desktop theme's icons and the program icon, looked up by
// Qt's own loader, with the style's icons or the built-in images when the
// theme has none.

#include <QIcon>
#include <QStyle>

namespace desktop {

// The desktop theme's icon of that name, or the style's standard icon when the
// theme has none. The style's icon is read when it is first drawn, and only at
// the size drawn where the style has an image of that size.
QIcon themeIcon(const QString& name, QStyle::StandardPixmap fallback, const QWidget* widget = nullptr);

}  // namespace desktop
