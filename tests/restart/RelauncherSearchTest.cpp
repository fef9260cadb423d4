// Where Boomerun is looked for when the caller names none.

#include "restart/RelauncherSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using boomerun::relauncherCandidates;

// Holds one row of the table below: the two inputs to the search and the list they must give. The
// order of that list counts, because whole vectors are compared.
struct SearchCase {
    const char* name;
    std::string callerPath;
    std::string installBinDirectory;
    std::vector<std::string> directories;  // each candidate's directory, Boomerun's name follows
};

class RelauncherSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(RelauncherSearch, BesideTheCallerThenInstalled)
{
    std::vector<std::string> expected;
    // Each listed directory must end in its separator, as the name is appended directly:
    // "/opt/editor/bin/" becomes "/opt/editor/bin/Boomerun" on POSIX. An empty list expects no
    // candidate at all.
    for (const std::string& directory : GetParam().directories)
        expected.push_back(directory + boomerun::relauncherFileName());
    EXPECT_EQ(relauncherCandidates(GetParam().callerPath, GetParam().installBinDirectory), expected);
}

// The array stands outside the macro below because a preprocessor conditional inside macro
// arguments is undefined behaviour. In SameDirectoryOnce both inputs lead to "/usr/local/bin/",
// which must come back once, not twice.
const SearchCase searchCases[] = {
#ifdef _WIN32
        SearchCase{"BackslashPaths", "C:\\Apps\\Editor\\editor.exe", "C:\\Program Files\\Boomerun\\bin",
                   {"C:\\Apps\\Editor\\", "C:\\Program Files\\Boomerun\\bin\\"}},
        SearchCase{"ForwardSlashesToo", "C:/Apps/editor.exe", "C:/Boomerun/bin/", {"C:/Apps/", "C:/Boomerun/bin/"}},
#endif
        SearchCase{"BesideThenInstalled", "/opt/editor/bin/editor", "/usr/local/bin",
                   {"/opt/editor/bin/", "/usr/local/bin/"}},
        SearchCase{"InstalledWithTrailingSeparator", "/opt/editor/editor", "/usr/bin/",
                   {"/opt/editor/", "/usr/bin/"}},
        SearchCase{"SameDirectoryOnce", "/usr/local/bin/editor", "/usr/local/bin", {"/usr/local/bin/"}},
        SearchCase{"CallerAtTheRoot", "/editor", "/usr/bin", {"/", "/usr/bin/"}},
        SearchCase{"BareCallerNameHasNoDirectory", "editor", "/usr/bin", {"/usr/bin/"}},
        SearchCase{"NoInstallDirectory", "/opt/editor/editor", "", {"/opt/editor/"}},
        SearchCase{"NothingKnown", "", "", {}},
};

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RelauncherSearch, ::testing::ValuesIn(searchCases),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST(RelauncherFileName, HasTheSystemsExecutableSuffix)
{
#ifdef _WIN32
    EXPECT_EQ(boomerun::relauncherFileName(), "Boomerun.exe");
#else
    EXPECT_EQ(boomerun::relauncherFileName(), "Boomerun");
#endif
}

}  // namespace
