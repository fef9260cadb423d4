#include "platform/ProgramIcon.h"

#include "platform/ThemeIconLookahead.h"

#include <QDir>
#include <QSize>

namespace platform {

namespace {

QIcon builtInIcon(const QString& builtInDirectory, const QString& imageName)
{
    QIcon icon;
    const QDir sizes(builtInDirectory);
    for (const QString& size : sizes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const int pixels = size.toInt(&isNumber);
        // Given with its size, an image is read only when it is drawn.
        if (isNumber)
            icon.addFile(sizes.filePath(size + QLatin1Char('/') + imageName), QSize(pixels, pixels));
    }
    return icon;
}

}  // namespace

QIcon programIcon(const QString& applicationId, const QString& builtInDirectory, const QString& imageName)
{
    return ThemeIconLookahead::iconOr(applicationId,
                                      [builtInDirectory, imageName] { return builtInIcon(builtInDirectory, imageName); });
}

}  // namespace platform
