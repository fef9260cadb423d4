#include "desktop/icons/ProgramIcon.h"

#include "desktop/icons/BuiltInIconEngine.h"
#include "desktop/icons/CappedSizesIconEngine.h"

#include <QDir>

#include <utility>

namespace desktop {

namespace {

// The largest size the icon lists. On X11 the window system is handed a copy
// of each size listed as the window is first shown, before its first paint;
// Qt itself hands over 16 to 128 pixels for an icon that lists none. The
// 256-pixel image would be three quarters of that copy and most of the
// reading before the first paint.
constexpr int largestListedSize = 128;

QList<std::pair<int, QString>> builtInImages(const QString& builtInDirectory, const QString& imageName)
{
    QList<std::pair<int, QString>> images;
    const QDir sizes(builtInDirectory);
    for (const QString& size : sizes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const int pixels = size.toInt(&isNumber);
        if (isNumber)
            images.append({pixels, sizes.filePath(size + QLatin1Char('/') + imageName)});
    }
    return images;
}

}  // namespace

QIcon programIcon(const QString& applicationId, const QString& builtInDirectory, const QString& imageName)
{
    const QIcon icon =
        QIcon::fromTheme(applicationId, QIcon(new BuiltInIconEngine(builtInImages(builtInDirectory, imageName))));
    return QIcon(new CappedSizesIconEngine(icon, largestListedSize));
}

}  // namespace desktop
