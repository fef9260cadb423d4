#include "desktop/icons/ForwardingIconEngine.h"

namespace desktop {

bool ForwardingIconEngine::isNull()
{
    return icon().isNull();
}

QString ForwardingIconEngine::iconName()
{
    return icon().name();
}

QPixmap ForwardingIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    // The size is in device pixels already.
    return icon().pixmap(size, 1.0, mode, state);
}

QPixmap ForwardingIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    // The icon forwarded to gets the same request: its own choice of image
    // for a scaled screen holds.
    if (scale <= 1.0)
        return pixmap(size, mode, state);
    return icon().pixmap(size / scale, scale, mode, state);
}

QSize ForwardingIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return icon().actualSize(size, mode, state);
}

void ForwardingIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QList<QSize> ForwardingIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return icon().availableSizes(mode, state);
}

}  // namespace desktop
