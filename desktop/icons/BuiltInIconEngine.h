#pragma once

#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QList>
#include <QSize>
#include <QString>

#include <utility>

namespace desktop {

// One drawing as images of several square sizes, each image read only when a
// size it serves is drawn. An icon made with QIcon::addFile reads every image
// as it is added, which for a program icon of seven sizes is a cost before
// the first paint that most screens never draw. The image chosen for a size,
// and how it is scaled and greyed, are those of an icon made with addFile.
class BuiltInIconEngine final : public QIconEngine {
public:
    // Each image with its size in pixels; the order is the one availableSizes
    // gives.
    explicit BuiltInIconEngine(QList<std::pair<int, QString>> images);

    QIconEngine* clone() const override;
    bool isNull() override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;

private:
    // The icon of the one image that serves this size: the smallest at least
    // as large, else the largest.
    const QIcon& imageFor(const QSize& size);

    QList<std::pair<int, QString>> images_;
    QHash<int, QIcon> read_;
};

}  // namespace desktop
