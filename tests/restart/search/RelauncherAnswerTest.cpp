// Whether a relauncher is a Boomerun this library can speak to: its answer to
// --version names Boomerun and a version of the library's major number.

#include "restart/search/RelauncherAnswer.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <string>

namespace {

TEST(VersionAnswer, BoomerunOfTheSameMajorVersion)
{
    const struct {
        const char* answer;
        const char* refusal;  // a piece of it; empty: accepted
    } cases[] = {
        {"Boomerun 1.0.0\n", ""},
        {"Boomerun 1.12.3\n", ""},
        {"Boomerun 1\n", ""},
        {"Boomerun 1.0.0\nmore lines\n", ""},
        {"", "gives no answer to --version"},
        {"Boomerun 2.0.0\n", "answers --version with \"Boomerun 2.0.0\""},
        {"Boomerun 10.0.0\n", "answers --version with \"Boomerun 10.0.0\""},
        {"Boomerun\n", "answers --version with \"Boomerun\""},
        {"Boomprobe 1.0.0\n", "answers --version with \"Boomprobe 1.0.0\""},
        {"true (GNU coreutils) 9.1\n", "answers --version with \"true (GNU coreutils) 9.1\""},
        {"Boomerun 1x\n", "answers --version with"},
    };
    for (const auto& c : cases) {
        const std::string refusal = boomerun::versionAnswerRefusal(c.answer, 1);
        if (*c.refusal == '\0')
            EXPECT_EQ(refusal, "") << c.answer;
        else
            EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
    }
}

TEST(VersionAnswer, ALongAnswerIsShownCut)
{
    const std::string refusal = boomerun::versionAnswerRefusal(std::string(500, 'x'), 1);
    EXPECT_NE(refusal.find(std::string(60, 'x') + "...\""), std::string::npos);
    EXPECT_EQ(refusal.find(std::string(61, 'x')), std::string::npos);
}

#ifndef _WIN32
// Programs that are not Boomerun, asked for real.
TEST(RelauncherRefusal, ProgramsThatDoNotAnswerAsBoomerun)
{
    testing_support::TempDirectory dir;
    const struct {
        std::string program;
        const char* refusal;
    } cases[] = {
        {"/bin/true", "answers --version with \"true "},
        {dir.writeFile("quiet", "#!/bin/sh\nexit 0\n"), "gives no answer to --version"},
        {dir.writeFile("other", "#!/bin/sh\necho \"Boomerun 2.1.0\"\n"), "\"Boomerun 2.1.0\""},
        {dir.writeFile("wrong-name", "#!/bin/sh\necho \"Boomprobe 1.0.0\"\n"), "\"Boomprobe 1.0.0\""},
        {dir.writeFile("silent", "#!/bin/sh\nexec sleep 30\n"), "did not answer --version within"},
    };
    for (const auto& c : cases) {
        ::chmod(c.program.c_str(), 0700);
        const std::string refusal = boomerun::relauncherRefusal(c.program);
        EXPECT_NE(refusal.find(c.refusal), std::string::npos) << c.program << ": " << refusal;
    }
}

// Asked from the root directory, where no file named --version can make the
// question a call line.
TEST(RelauncherRefusal, AnAnswerAsBoomerunFromTheRootDirectoryIsAccepted)
{
    testing_support::TempDirectory dir;
    const std::string standIn =
        dir.writeFile("Boomerun", "#!/bin/sh\n[ \"$*\" = --version ] && [ \"$PWD\" = / ] && echo \"Boomerun 1.4.2\"\n");
    ::chmod(standIn.c_str(), 0700);
    EXPECT_EQ(boomerun::relauncherRefusal(standIn), "");
}
#endif

}  // namespace
