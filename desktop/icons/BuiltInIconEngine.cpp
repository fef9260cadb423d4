/*
 * Serves one drawing from several square images. Requests to draw or measure go through imageFor,
 * which picks an image by area, wraps it in a QIcon of its own on first use and keeps that in
 * read_; the QIcon then does the scaling and the mode's look. isNull and availableSizes answer
 * from the list alone.
 */
#include "desktop/icons/BuiltInIconEngine.h"

#include <QPainter>

namespace desktop {

BuiltInIconEngine::BuiltInIconEngine(QList<std::pair<int, QString>> images) : images_(std::move(images)) {}

QIconEngine* BuiltInIconEngine::clone() const
{
    return new BuiltInIconEngine(*this);
}

bool BuiltInIconEngine::isNull()
{
    return images_.isEmpty();
}

QPixmap BuiltInIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    // The size is in device pixels already.
    return imageFor(size).pixmap(size, 1.0, mode, state);
}

QPixmap BuiltInIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    if (scale <= 1.0)
        return pixmap(size, mode, state);
    // QIcon::pixmap takes a size before scaling: 48 device pixels at scale 2 become 24 at ratio 2,
    // while the image is still chosen for 48.
    return imageFor(size).pixmap(size / scale, scale, mode, state);
}

QSize BuiltInIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return imageFor(size).actualSize(size, mode, state);
}

void BuiltInIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    // The rect is in logical units; the ratio only serves to choose a fine enough image.
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatio() : 1.0;
    imageFor(rect.size() * ratio).paint(painter, rect, Qt::AlignCenter, mode, state);
}

QList<QSize> BuiltInIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    // The images are the normal, off ones; the other modes are made from them.
    QList<QSize> sizes;
    if (mode != QIcon::Normal || state != QIcon::Off)
        return sizes;
    for (const auto& [pixels, file] : images_)
        sizes.append(QSize(pixels, pixels));
    return sizes;
}

const QIcon& BuiltInIconEngine::imageFor(const QSize& size)
{
    static const QIcon none;
    if (images_.isEmpty())
        return none;
    // 64-bit, so that large sides can't overflow the product.
    const qint64 wanted = qint64(size.width()) * size.height();
    const auto area = [](const std::pair<int, QString>& image) { return qint64(image.first) * image.first; };
    const std::pair<int, QString>* smallestFitting = nullptr;
    const std::pair<int, QString>* largest = nullptr;
    for (const auto& image : images_) {
        if (area(image) >= wanted && (smallestFitting == nullptr || area(image) < area(*smallestFitting)))
            smallestFitting = &image;
        if (largest == nullptr || area(image) > area(*largest))
            largest = &image;
    }
    // With images of 16, 32 and 48, a request of 20 by 20 wants 400 and gets 32 (1024); 64 by 64
    // wants 4096, which none reaches, so 48 serves.
    const std::pair<int, QString>* chosen = smallestFitting != nullptr ? smallestFitting : largest;
    auto known = read_.find(chosen->first);
    if (known == read_.end()) {
        QIcon icon;
        icon.addFile(chosen->second, QSize(chosen->first, chosen->first));
        known = read_.insert(chosen->first, icon);
    }
    // Points into read_, where a later insert may move it, so callers use it at once.
    return *known;
}

}  // namespace desktop
