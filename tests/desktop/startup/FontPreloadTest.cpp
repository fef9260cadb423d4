#include "desktop/startup/FontPreload.h"

#include <gtest/gtest.h>

namespace {

// A preload is joined however the program's start goes: waited for once (the
// usual start), twice, or not at all when the start is abandoned early.
TEST(FontPreload, EndsItsThreadWhetherOrNotItWasWaitedFor)
{
    {
        desktop::FontPreload waitedOnce;
        waitedOnce.wait();
    }
    {
        desktop::FontPreload waitedTwice;
        waitedTwice.wait();
        waitedTwice.wait();
    }
    {
        desktop::FontPreload neverWaited;
    }
    SUCCEED() << "no preload was left running when it was destroyed";
}

}  // namespace
