/*
 * Answers each request from one of two caches, the style's standard pixmap or its whole icon, with
 * an exact size match deciding which. Painting converts its rectangle to device pixels and goes
 * through the same choice as pixmap(). Each cache is filled at its first use and kept for the
 * engine's life.
 */
#include "desktop/icons/StyleIconEngine.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace desktop {

StyleIconEngine::StyleIconEngine(QStyle::StandardPixmap which, const QWidget* widget)
    : which_(which), widget_(widget)
{
}

QIconEngine* StyleIconEngine::clone() const
{
    return new StyleIconEngine(*this);
}

bool StyleIconEngine::isNull()
{
    // The whole icon is read only when the standard pixmap is null.
    return standardImage().isNull() && wholeIcon().isNull();
}

QPixmap StyleIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    // The size is in device pixels already.
    const QIcon& icon = standardImageFits(size) ? standardIcon_ : wholeIcon();
    return icon.pixmap(size, 1.0, mode, state);
}

QSize StyleIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    if (standardImageFits(size))
        return size;
    const QIcon& icon = wholeIcon();
    // QIcon scales the size for the screen only where it has to.
    if (qApp->devicePixelRatio() <= 1.0)
        return icon.actualSize(size, mode, state);
    return icon.pixmap(size, 1.0, mode, state).size();
}

void StyleIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    const QPaintDevice* device = painter->device();
    const qreal ratio = device != nullptr ? device->devicePixelRatio() : qApp->devicePixelRatio();
    // At ratio 2, a 16 by 16 rectangle asks for 32 by 32 pixels.
    QPixmap image = pixmap(rect.size() * ratio, mode, state);
    image.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, image);
}

QList<QSize> StyleIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return wholeIcon().availableSizes(mode, state);
}

const QStyle* StyleIconEngine::style() const
{
    // The QPointer turns null when the widget is destroyed, so a later read uses the application's
    // style.
    return widget_ != nullptr ? widget_->style() : QApplication::style();
}

const QPixmap& StyleIconEngine::standardImage()
{
    if (!standardRead_) {
        standardImage_ = style()->standardPixmap(which_, nullptr, widget_);
        standardIcon_ = QIcon(standardImage_);
        // Set even when the style gave a null pixmap, so it is not asked again.
        standardRead_ = true;
    }
    return standardImage_;
}

const QIcon& StyleIconEngine::wholeIcon()
{
    if (!wholeRead_) {
        wholeIcon_ = style()->standardIcon(which_, nullptr, widget_);
        wholeRead_ = true;
    }
    return wholeIcon_;
}

bool StyleIconEngine::standardImageFits(const QSize& size)
{
    // This call also fills standardIcon_, which pixmap() relies on after a match.
    const QPixmap& image = standardImage();
    // A null pixmap measures 0 by 0 and would otherwise match an empty request.
    return !image.isNull() && image.size() == size;
}

}  // namespace desktop
