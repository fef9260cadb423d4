#include "desktop/icons/ProgramIcon.h"

#include "desktop/icons/BuiltInIconEngine.h"
#include "desktop/icons/CappedSizesIconEngine.h"
#include "desktop/icons/ThemeIconLookahead.h"

#include <QDir>

#include <memory>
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

QList<std::pair<int, QString>> listedImages(QList<std::pair<int, QString>> images)
{
    images.removeIf([](const std::pair<int, QString>& image) { return image.first > largestListedSize; });
    return images;
}

}  // namespace

QIcon programIcon(const QString& applicationId, const QString& builtInDirectory, const QString& imageName)
{
    // Each image is read when a size it serves is first drawn, unless a
    // lookahead reads those of the listed sizes first: the window system's
    // copy draws each of them before the first paint.
    auto readAhead = std::make_shared<QHash<int, QImage>>();
    const QIcon icon = ThemeIconLookahead::iconOr(
        applicationId,
        [builtInDirectory, imageName, readAhead] {
            // Handed over rather than shared, so that each image is held once.
            return QIcon(
                new BuiltInIconEngine(builtInImages(builtInDirectory, imageName), std::exchange(*readAhead, {})));
        },
        [builtInDirectory, imageName, readAhead] {
            *readAhead = BuiltInIconEngine::readImages(listedImages(builtInImages(builtInDirectory, imageName)));
        });
    return QIcon(new CappedSizesIconEngine(icon, largestListedSize));
}

}  // namespace desktop
