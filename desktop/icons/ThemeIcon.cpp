/*
 * The fallback engine's constructor reads nothing, so handing it over costs no style look-up.
 */
#include "desktop/icons/ThemeIcon.h"

#include "desktop/icons/StyleIconEngine.h"

namespace desktop {

QIcon themeIcon(const QString& name, QStyle::StandardPixmap fallback, const QWidget* widget)
{
    return QIcon::fromTheme(name, QIcon(new StyleIconEngine(fallback, widget)));
}

}  // namespace desktop
