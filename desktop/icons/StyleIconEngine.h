#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QPixmap>
#include <QPointer>
#include <QStyle>

class QWidget;

namespace desktop {

// The style's standard icon, read only when it is drawn. The style's icons
// come with images of several sizes, all read at once, while a button draws
// one size only. The style's standard pixmap is its icon's image of that
// image's own size, so that size is drawn from it alone; any other size reads
// the whole icon. (An image a pixel off its nominal square is drawn from the
// whole icon too: Qt's choice among the sizes then decides what it looks like.)
class StyleIconEngine final : public QIconEngine {
public:
    StyleIconEngine(QStyle::StandardPixmap which, const QWidget* widget);

    QIconEngine* clone() const override;
    bool isNull() override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;

private:
    const QStyle* style() const;
    const QPixmap& standardImage();
    const QIcon& wholeIcon();
    bool standardImageFits(const QSize& size);

    QStyle::StandardPixmap which_;
    QPointer<const QWidget> widget_;
    bool standardRead_ = false;
    QPixmap standardImage_;
    QIcon standardIcon_;
    bool wholeRead_ = false;
    QIcon wholeIcon_;
};

}  // namespace desktop
