#include "platform/ProgramIcon.h"

#include "platform/BuiltInIconEngine.h"
#include "platform/ThemeIconLookahead.h"

#include <QDir>

#include <memory>
#include <utility>

namespace platform {

namespace {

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
    // Each image is read when a size it serves is first drawn, unless a
    // lookahead reads them all first: on X11 the window system is handed
    // every size as the window is first shown, before its first paint.
    auto readAhead = std::make_shared<QHash<int, QImage>>();
    return ThemeIconLookahead::iconOr(
        applicationId,
        [builtInDirectory, imageName, readAhead] {
            // Handed over rather than shared, so that each image is held once.
            return QIcon(
                new BuiltInIconEngine(builtInImages(builtInDirectory, imageName), std::exchange(*readAhead, {})));
        },
        [builtInDirectory, imageName, readAhead] {
            *readAhead = BuiltInIconEngine::readImages(builtInImages(builtInDirectory, imageName));
        });
}

}  // namespace platform
