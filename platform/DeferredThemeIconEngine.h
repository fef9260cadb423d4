#pragma once

#include <QIcon>
#include <QIconEngine>

#include <functional>

namespace platform {

// An icon that is settled the first time it is used: measured, drawn, or
// asked whether it is empty. Until then it costs nothing, so an icon whose
// look-up is still running elsewhere can be handed to a widget at once.
// Copies settle on their own, each with the same answer.
class DeferredThemeIconEngine final : public QIconEngine {
public:
    explicit DeferredThemeIconEngine(std::function<QIcon()> settle);

    QIconEngine* clone() const override;
    bool isNull() override;
    QString iconName() override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;

private:
    const QIcon& icon();

    std::function<QIcon()> settle_;
    bool settled_ = false;
    QIcon icon_;
};

}  // namespace platform
