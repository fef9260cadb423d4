#include "platform/FontPreload.h"

#include <gtest/gtest.h>

namespace {

// A preload is joined however the program's start goes: waited for once (the
// usual start), twice, or not at all when the start is abandoned early.
TEST(FontPreload, EndsItsThreadWhetherOrNotItWasWaitedFor)
{
    {
        platform::FontPreload waitedOnce;
        waitedOnce.wait();
    }
    {
        platform::FontPreload waitedTwice;
        waitedTwice.wait();
        waitedTwice.wait();
    }
    {
        platform::FontPreload neverWaited;
    }
    SUCCEED() << "no preload was left running when it was destroyed";
}

}  // namespace
