#include "platform/ProgramIcon.h"

#include "platform/BuiltInIconEngine.h"
#include "platform/ThemeIconLookahead.h"

#include <QDir>

namespace platform {

namespace {

QIcon builtInIcon(const QString& builtInDirectory, const QString& imageName)
{
    QList<std::pair<int, QString>> images;
    const QDir sizes(builtInDirectory);
    for (const QString& size : sizes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const int pixels = size.toInt(&isNumber);
        if (isNumber)
            images.append({pixels, sizes.filePath(size + QLatin1Char('/') + imageName)});
    }
    // Each image is read when a size it serves is first drawn.
    return QIcon(new BuiltInIconEngine(std::move(images)));
}

}  // namespace

QIcon programIcon(const QString& applicationId, const QString& builtInDirectory, const QString& imageName)
{
    return ThemeIconLookahead::iconOr(applicationId,
                                      [builtInDirectory, imageName] { return builtInIcon(builtInDirectory, imageName); });
}

}  // namespace platform
