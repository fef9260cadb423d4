#pragma once

#include "desktop/icons/ForwardingIconEngine.h"

#include <functional>

namespace desktop {

// An icon that is settled the first time it is used: measured, drawn, or
// asked whether it is empty. Until then it costs nothing, so an icon whose
// look-up is still running elsewhere can be handed to a widget at once.
// Copies settle on their own, each with the same answer.
class DeferredThemeIconEngine final : public ForwardingIconEngine {
public:
    explicit DeferredThemeIconEngine(std::function<QIcon()> settle);

    QIconEngine* clone() const override;

protected:
    const QIcon& icon() override;

private:
    std::function<QIcon()> settle_;
    bool settled_ = false;
    QIcon icon_;
};

}  // namespace desktop
