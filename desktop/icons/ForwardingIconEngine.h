#pragma once

#include <QIcon>
#include <QIconEngine>

namespace desktop {

// An icon engine that draws, measures and names another icon: what a subclass
// changes is which icon that is, or what it answers besides.
class ForwardingIconEngine : public QIconEngine {
public:
    bool isNull() override;
    QString iconName() override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;

protected:
    // The icon every answer comes from.
    virtual const QIcon& icon() = 0;
};

}  // namespace desktop
