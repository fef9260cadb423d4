#include "platform/ThemeIcon.h"

#include "platform/StyleIconEngine.h"
#include "platform/ThemeIconLookahead.h"

#include <QPointer>
#include <QWidget>

namespace platform {

QIcon themeIcon(const QString& name, QStyle::StandardPixmap fallback, const QWidget* widget)
{
    // The widget may be gone by the time the fallback is made.
    return ThemeIconLookahead::iconOr(name, [fallback, owner = QPointer<const QWidget>(widget)] {
        return QIcon(new StyleIconEngine(fallback, owner.data()));
    });
}

}  // namespace platform
