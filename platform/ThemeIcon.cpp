#include "platform/ThemeIcon.h"

#include "platform/StyleIconEngine.h"

namespace platform {

QIcon themeIcon(const QString& name, QStyle::StandardPixmap fallback, const QWidget* widget)
{
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    return QIcon(new StyleIconEngine(fallback, widget));
}

}  // namespace platform
