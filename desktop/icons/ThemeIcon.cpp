#include "desktop/icons/ThemeIcon.h"

#include "desktop/icons/StyleIconEngine.h"
#include "desktop/icons/ThemeIconLookahead.h"

#include <QPointer>
#include <QWidget>

namespace desktop {

QIcon themeIcon(const QString& name, QStyle::StandardPixmap fallback, const QWidget* widget)
{
    // The widget may be gone by the time the fallback is made.
    return ThemeIconLookahead::iconOr(name, [fallback, owner = QPointer<const QWidget>(widget)] {
        return QIcon(new StyleIconEngine(fallback, owner.data()));
    });
}

}  // namespace desktop
