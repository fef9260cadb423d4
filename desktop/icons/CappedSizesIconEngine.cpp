/*
 * Wraps an icon and shortens the list of sizes it reports; drawing and measuring reach it through
 * icon().
 */
#include "desktop/icons/CappedSizesIconEngine.h"

#include <utility>

namespace desktop {

CappedSizesIconEngine::CappedSizesIconEngine(QIcon icon, int largestListed)
    : icon_(std::move(icon)), largestListed_(largestListed)
{
}

QIconEngine* CappedSizesIconEngine::clone() const
{
    return new CappedSizesIconEngine(*this);
}

QList<QSize> CappedSizesIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    QList<QSize> listed = ForwardingIconEngine::availableSizes(mode, state);
    listed.removeIf([this](const QSize& size) {
        // Either side over the cap drops a size: a cap of 48 keeps 48 by 48.
        return size.width() > largestListed_ || size.height() > largestListed_;
    });
    return listed;
}

const QIcon& CappedSizesIconEngine::icon()
{
    return icon_;
}

}  // namespace desktop
