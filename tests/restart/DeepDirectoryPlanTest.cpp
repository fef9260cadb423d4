// A relative program from a working directory deeper than the system's path
// limit: the library refuses it for the same cause as Boomerun would.

#include "restart/RestartPlan.h"

#include "common/paths/AbsolutePath.h"

#include "DeepCurrentDirectory.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <variant>

namespace {

using testing_support::DeepCurrentDirectory;
using testing_support::TempDirectory;

TEST(RestartPlanBeyondThePathLimit, ARelativeProgramIsRefusedForItsFullPathsLength)
{
    const TempDirectory dir;
    const DeepCurrentDirectory deep(dir.path(), common::longestPath());
    ASSERT_TRUE(deep.entered());
    std::ofstream("target") << "a program\n";

    boomerun::RestartOptions options;
    options.program = "./target";
    const auto planned = boomerun::planRestart(options, boomerun::RestartContext{},
                                               [](const std::string&) { return std::string(); });

    ASSERT_TRUE(std::holds_alternative<boomerun::RestartResult>(planned));
    const boomerun::RestartResult& result = std::get<boomerun::RestartResult>(planned);
    EXPECT_EQ(result.status, boomerun::RestartStatus::programNotFound);
    EXPECT_NE(result.errorText.find("full path is longer"), std::string::npos) << result.errorText;
}

}  // namespace
