#pragma once

#include "desktop/icons/ForwardingIconEngine.h"

namespace desktop {

// Another icon, listing only those of its sizes up to a largest; any size is
// still drawn as that icon draws it. For a window's icon: on X11 the window
// system is handed a copy of every size the icon lists as the window is
// first shown, before its first paint.
class CappedSizesIconEngine final : public ForwardingIconEngine {
public:
    CappedSizesIconEngine(QIcon icon, int largestListed);

    QIconEngine* clone() const override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;

protected:
    const QIcon& icon() override;

private:
    QIcon icon_;
    int largestListed_;
};

}  // namespace desktop
