#include "relauncher/model/CallLineCheck.h"

#include "common/paths/AbsolutePath.h"

#include "DeepCurrentDirectory.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <variant>

namespace {

using relauncher::CallRejected;
using relauncher::ErrorLine;

// A relative program that is there, from a current directory whose full path
// is longer than the system takes: error line A tells the real cause, not
// that the program does not exist.
TEST(CallLineCheck, ARelativeProgramWhoseFullPathIsTooLongSaysSo)
{
    const testing_support::TempDirectory dir;
    const testing_support::DeepCurrentDirectory deep(dir.path(), common::longestPath());
    ASSERT_TRUE(deep.entered());
    std::ofstream("target") << "a program\n";

    EXPECT_EQ(relauncher::checkCallLine({"./target", "", "", ""}, "/usr/bin/Boomerun"),
              relauncher::CallCheckOutcome(CallRejected{ErrorLine::A, "The full path is too long."}));
    EXPECT_EQ(relauncher::checkCallLine({"./missing", "", "", ""}, "/usr/bin/Boomerun"),
              relauncher::CallCheckOutcome(CallRejected{ErrorLine::A, "This program does not exist."}));
}

}  // namespace
