/*
 * Puts off making an icon until something asks about it or draws it: those calls go through
 * icon(), which runs the settle function once and keeps the result. A clone made before that
 * carries the function and settles by itself; one made later carries the settled icon.
 */
#include "platform/DeferredThemeIconEngine.h"

#include <utility>

namespace platform {

DeferredThemeIconEngine::DeferredThemeIconEngine(std::function<QIcon()> settle)
    : settle_(std::move(settle))
{
}

QIconEngine* DeferredThemeIconEngine::clone() const
{
    return new DeferredThemeIconEngine(*this);
}

bool DeferredThemeIconEngine::isNull()
{
    return icon().isNull();
}

QString DeferredThemeIconEngine::iconName()
{
    return icon().name();
}

QPixmap DeferredThemeIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    // The size is in device pixels already.
    return icon().pixmap(size, 1.0, mode, state);
}

QPixmap DeferredThemeIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    // The settled icon gets the same request: its own choice of image for a
    // scaled screen holds.
    if (scale <= 1.0)
        return pixmap(size, mode, state);
    // QIcon::pixmap multiplies the size by the ratio again, so it is divided first: 64x64 at scale
    // 2 is asked for as 32x32 at ratio 2.
    return icon().pixmap(size / scale, scale, mode, state);
}

QSize DeferredThemeIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return icon().actualSize(size, mode, state);
}

void DeferredThemeIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QList<QSize> DeferredThemeIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return icon().availableSizes(mode, state);
}

const QIcon& DeferredThemeIconEngine::icon()
{
    if (!settled_) {
        // A flag rather than a null check, as an empty icon is a settled answer too. It is set
        // after the call, so a settle function that throws is run again at the next use.
        icon_ = settle_();
        settled_ = true;
    }
    return icon_;
}

}  // namespace platform
