/*
 * Checks that processParameters keeps the non-empty arguments after the program, and that
 * parameterAt counts them from 1 and gives an empty string outside that range. One test also
 * compares the result with commandLineToken on the same text.
 */
#include "common/process/ProcessParameters.h"

#include "common/process/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ProcessParameters, AreTheNonEmptyArgumentsAfterTheProgram)
{
    // Of seven entries, the program and three empty ones fall away, so "1" becomes parameter 2 and
    // "4" parameter 3.
    const char* argv[] = {"/opt/Boomerun", "", "/opt/tool", "", "", "1", "4"};
    const auto parameters = common::processParameters(7, argv);
    EXPECT_EQ(parameters, (std::vector<std::string>{"/opt/tool", "1", "4"}));
    EXPECT_EQ(common::parameterAt(parameters, 1), "/opt/tool");
    EXPECT_EQ(common::parameterAt(parameters, 3), "4");
    EXPECT_EQ(common::parameterAt(parameters, 4), "");
    EXPECT_EQ(common::parameterAt(parameters, 0), "");
}

TEST(ProcessParameters, MatchTheSplittingRuleForTheSameLine)
{
    // A launch turns the text into arguments by the rule; reading them back
    // must give what the rule gives for parameters 1 and on.
    const std::string line = "\"/opt/Boomerun\" \"/opt/my tool\" \"\" 0 \"say \"hi\" now\"";
    std::vector<std::string> tokens = common::splitCommandLine(line);
    // Holds pointers into the strings of tokens, which must stay unchanged while argv is in use.
    std::vector<const char*> argv;
    for (const std::string& token : tokens)
        argv.push_back(token.c_str());
    const auto parameters = common::processParameters(static_cast<int>(argv.size()), argv.data());
    for (std::size_t n = 1; n <= 5; ++n)
        EXPECT_EQ(common::parameterAt(parameters, n), common::commandLineToken(line, n)) << n;
}

TEST(ProcessParameters, NoArgumentsGiveNone)
{
    // With a count of 0 the null array must not be read.
    EXPECT_TRUE(common::processParameters(0, nullptr).empty());
    const char* argv[] = {"/opt/Boomerun"};
    EXPECT_TRUE(common::processParameters(1, argv).empty());
}

}  // namespace
