/*
 * Calls settle_ on the first use of icon() and keeps the answer.
 */
#include "desktop/icons/DeferredThemeIconEngine.h"

#include <utility>

namespace desktop {

DeferredThemeIconEngine::DeferredThemeIconEngine(std::function<QIcon()> settle)
    : settle_(std::move(settle))
{
}

QIconEngine* DeferredThemeIconEngine::clone() const
{
    // A copy made after settling carries the icon along.
    return new DeferredThemeIconEngine(*this);
}

const QIcon& DeferredThemeIconEngine::icon()
{
    if (!settled_) {
        icon_ = settle_();
        settled_ = true;
    }
    return icon_;
}

}  // namespace desktop
