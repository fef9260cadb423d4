// The path a program was started by, as the library records it when the
// program starts, and when the program really runs from an AppImage.

#include "restart/search/StartPath.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct StartCase {
    const char* name;
    std::string firstArgument;
    std::string pathVariable;
    std::string runningFilePath;       // as the system reports it
    std::set<std::string> leadToFile;  // the paths that lead to the running file
    std::string expected;
};

class StartedProgramPath : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartedProgramPath, IsTheFirstArgumentAsTheShellFoundIt)
{
    const StartCase& c = GetParam();
    const auto leads = [&](const std::string& path) { return c.leadToFile.count(path) > 0; };
    EXPECT_EQ(boomerun::startedProgramPath(c.firstArgument, "/home/u/work", c.pathVariable, c.runningFilePath, leads),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartedProgramPath,
    ::testing::Values(
        // A link switched by an update is restarted by the link, not by its old target.
        StartCase{"AbsoluteLinkIsKept", "/opt/app/current/app", "/usr/bin", "/opt/app/v1/app",
                  {"/opt/app/current/app", "/opt/app/v1/app"}, "/opt/app/current/app"},
        StartCase{"RelativeIsMadeAbsolute", "./bin/app", "", "/home/u/work/bin/app",
                  {"/home/u/work/./bin/app", "/home/u/work/bin/app"}, "/home/u/work/./bin/app"},
        StartCase{"ParentDirectoryKeptAsWritten", "../app", "", "/home/u/app", {"/home/u/work/../app", "/home/u/app"},
                  "/home/u/work/../app"},
        StartCase{"BareNameFoundOnPath", "app", "/usr/local/bin:/opt/app/bin:/usr/bin", "/opt/app/v1/app",
                  {"/opt/app/bin/app", "/usr/bin/app", "/opt/app/v1/app"}, "/opt/app/bin/app"},
        StartCase{"EmptyPathEntryIsTheStartDirectory", "app", "/usr/bin::/bin", "/home/u/work/app",
                  {"/home/u/work/./app", "/home/u/work/app"}, "/home/u/work/./app"},
        StartCase{"RelativePathEntryFromTheStartDirectory", "app", "tools", "/home/u/work/tools/app",
                  {"/home/u/work/tools/app"}, "/home/u/work/tools/app"},
        // A first argument chosen by whoever started the program is not trusted.
        StartCase{"ArgumentLeadingElsewhereFallsBack", "/usr/bin/other", "", "/opt/app/app", {"/opt/app/app"},
                  "/opt/app/app"},
        StartCase{"LoginShellStyleNameFallsBack", "-app", "/usr/bin", "/opt/app/app", {"/opt/app/app"},
                  "/opt/app/app"},
        StartCase{"EmptyArgumentFallsBack", "", "/usr/bin", "/opt/app/app", {"/opt/app/app"}, "/opt/app/app"},
        // The file was replaced before the program recorded its start: the
        // system's " (deleted)" name leads nowhere and is never taken.
        StartCase{"NothingLeadsToTheRunningFile", "/opt/app/app", "", "/opt/app/app (deleted)", {}, ""},
        StartCase{"DeletedNameIsNeverTaken", "/usr/bin/other", "", "/opt/app/app (deleted)", {"/opt/app/other"}, ""}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST(StartedProgramPath, WithoutAStartDirectoryOnlyTheRunningFile)
{
    const auto leads = [](const std::string& path) { return path == "/opt/app/app"; };
    EXPECT_EQ(boomerun::startedProgramPath("app", "", "/opt/app", "/opt/app/app", leads), "/opt/app/app");
}

TEST(RunsFromAppImage, OnlyWhenTheRunningFileIsInsideTheImagesMount)
{
    const struct {
        const char* runningFile;
        const char* appDirectory;
        bool inside;
    } cases[] = {
        {"/tmp/.mount_EditorAb12/usr/bin/editor", "/tmp/.mount_EditorAb12", true},
        {"/tmp/.mount_EditorAb12/usr/bin/editor", "/tmp/.mount_EditorAb12/", true},
        // A program the image's program started inherits the variables.
        {"/usr/bin/other", "/tmp/.mount_EditorAb12", false},
        {"/tmp/.mount_EditorAb12x/editor", "/tmp/.mount_EditorAb12", false},
        {"/tmp/.mount_EditorAb12/usr/bin/editor", "", false},
        {"/tmp/.mount_EditorAb12/usr/bin/editor", "/", false},
        {"/tmp/.mount_EditorAb12/usr/bin/editor", "tmp/.mount_EditorAb12", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(boomerun::runsFromAppImage(c.runningFile, c.appDirectory), c.inside)
            << c.runningFile << " in " << c.appDirectory;
}

}  // namespace
