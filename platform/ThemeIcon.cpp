#include "platform/ThemeIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace platform {

namespace {

// The style's standard icon, read only when it is drawn. The style's icons
// come with images of several sizes, all read at once, while a button draws
// one size only. The style's standard pixmap is its icon's image of that
// image's own size, so that size is drawn from it alone; any other size reads
// the whole icon. (An image a pixel off its nominal square is drawn from the
// whole icon too: Qt's choice among the sizes then decides what it looks like.)
class StyleIconEngine final : public QIconEngine {
public:
    StyleIconEngine(QStyle::StandardPixmap which, const QWidget* widget) : which_(which), widget_(widget) {}

    QIconEngine* clone() const override { return new StyleIconEngine(*this); }

    bool isNull() override { return standardImage().isNull() && wholeIcon().isNull(); }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // The size is in device pixels already.
        const QIcon& icon = standardImageFits(size) ? standardIcon_ : wholeIcon();
        return icon.pixmap(size, 1.0, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (standardImageFits(size))
            return size;
        const QIcon& icon = wholeIcon();
        // QIcon scales the size for the screen only where it has to.
        if (qApp->devicePixelRatio() <= 1.0)
            return icon.actualSize(size, mode, state);
        return icon.pixmap(size, 1.0, mode, state).size();
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice* device = painter->device();
        const qreal ratio = device != nullptr ? device->devicePixelRatio() : qApp->devicePixelRatio();
        QPixmap image = pixmap(rect.size() * ratio, mode, state);
        image.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, image);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return wholeIcon().availableSizes(mode, state);
    }

private:
    const QStyle* style() const { return widget_ != nullptr ? widget_->style() : QApplication::style(); }

    const QPixmap& standardImage()
    {
        if (!standardRead_) {
            standardImage_ = style()->standardPixmap(which_, nullptr, widget_);
            standardIcon_ = QIcon(standardImage_);
            standardRead_ = true;
        }
        return standardImage_;
    }

    const QIcon& wholeIcon()
    {
        if (!wholeRead_) {
            wholeIcon_ = style()->standardIcon(which_, nullptr, widget_);
            wholeRead_ = true;
        }
        return wholeIcon_;
    }

    bool standardImageFits(const QSize& size)
    {
        const QPixmap& image = standardImage();
        return !image.isNull() && image.size() == size;
    }

    QStyle::StandardPixmap which_;
    QPointer<const QWidget> widget_;
    bool standardRead_ = false;
    QPixmap standardImage_;
    QIcon standardIcon_;
    bool wholeRead_ = false;
    QIcon wholeIcon_;
};

}  // namespace

QIcon themeIcon(const QString& name, QStyle::StandardPixmap fallback, const QWidget* widget)
{
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    return QIcon(new StyleIconEngine(fallback, widget));
}

}  // namespace platform
