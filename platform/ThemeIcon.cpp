#include "platform/ThemeIcon.h"

#include <QApplication>
#include <QWidget>

namespace platform {

QIcon themeIcon(const QString& name, QStyle::StandardPixmap fallback, const QWidget* widget)
{
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    return style->standardIcon(fallback, nullptr, widget);
}

}  // namespace platform
