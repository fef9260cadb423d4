#pragma once

#include <QIcon>
#include <QStyle>

namespace platform {

// The desktop theme's icon of that name, or the style's standard icon when the
// theme has none.
QIcon themeIcon(const QString& name, QStyle::StandardPixmap fallback, const QWidget* widget = nullptr);

}  // namespace platform
