/*
 * Checks that the default error box ends its message with exactly one full stop, adding it only
 * where missing, and that the box has the expected title, critical icon and single button.
 */
#include "platform/DefaultErrorBox.h"

#include "ModalWatcher.h"

#include <gtest/gtest.h>

namespace {

TEST(DefaultErrorBox, ShowsTheMessageWithItsFullStopUnderTheApplicationName)
{
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"I/O error 5", "I/O error 5."},
        {"There is no default printer currently selected", "There is no default printer currently selected."},
        {"Already stopped.", "Already stopped."},
    };
    for (const auto& c : cases) {
        // The closer exists before the box opens, and what it saw is read afterwards.
        testing_support::MessageBoxCloser closer;
        platform::showDefaultErrorBox(nullptr, c.message);
        ASSERT_TRUE(closer.box().seen) << c.message;
        EXPECT_EQ(closer.box().text, c.shown);
        EXPECT_EQ(closer.box().title, "Window Tests");
        EXPECT_EQ(closer.box().icon, QMessageBox::Critical);
        EXPECT_EQ(closer.box().buttonCount, 1);
    }
}

}  // namespace
