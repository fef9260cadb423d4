// Where Boomerun is looked for when the caller names none, and in what order.

#include "restart/search/RelauncherSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using boomerun::RelauncherPlace;
using boomerun::RelauncherSources;

// In sources stand, in this order, the variable's value, the calling program's path, the
// installation's binary directory, the PATH text and the recorded places. Empty text means that
// the source is not known.
struct SearchCase {
    const char* name;
    RelauncherSources sources;
    std::vector<RelauncherPlace> places;  // a directory's candidate ends in Boomerun's name, added below
};

class RelauncherSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(RelauncherSearch, VariableBesideInstalledThenPath)
{
    // A copy, because the parameter is const and the candidates are completed below.
    std::vector<RelauncherPlace> expected = GetParam().places;
    for (RelauncherPlace& place : expected) {
        // back() needs a candidate that is not empty, so each expected place must name at least a
        // separator.
        const char last = place.candidate.back();
        // A candidate ending in a separator is a directory and gets the file name: /usr/bin/
        // becomes /usr/bin/Boomerun on Linux. One without, such as /opt/tools/Boomerun-2, is
        // expected exactly as written.
        if (last == '/' || last == '\\')
            place.candidate += boomerun::relauncherFileName();
    }
    // Whole lists are compared, so the order, the number of places and the label of each must all
    // match.
    EXPECT_EQ(boomerun::relauncherPlaces(GetParam().sources), expected);
}

// These labels are part of the places compared, so they must match the library's wording letter
// for letter.
const char* const variable = "BOOMERUN_RELAUNCHER";
const char* const beside = "beside this program";
const char* const installed = "the installation's binary directory";

const char* const userRecord = "App Paths of the current user";
const char* const machineRecord = "App Paths of the machine";

// A file reached by several sources is kept once, under the first that named it. In
// AFileNamedTwiceIsTriedOnce the variable gives /usr/bin/Boomerun and the caller's directory
// /usr/local/bin/Boomerun; the installation's directory and both PATH entries lead to these same
// two files, so two places remain. Relative and empty PATH entries are skipped, as they would
// depend on the current directory, while the variable may be relative. On Windows the recorded
// places come before the installation's directory, and PATH is not used.
const SearchCase searchCases[] = {
#ifdef _WIN32
    SearchCase{"BackslashPaths", {"", "C:\\Apps\\Editor\\editor.exe", "C:\\Program Files\\Boomerun\\bin", "", {}},
               {{beside, "C:\\Apps\\Editor\\"}, {installed, "C:\\Program Files\\Boomerun\\bin\\"}}},
    SearchCase{"ForwardSlashesToo", {"", "C:/Apps/editor.exe", "C:/Boomerun/bin/", "", {}},
               {{beside, "C:/Apps/"}, {installed, "C:/Boomerun/bin/"}}},
    SearchCase{"PathIsNotSearched", {"", "C:/Apps/editor.exe", "", "C:\\Windows;C:\\Tools", {}}, {{beside, "C:/Apps/"}}},
    SearchCase{"EveryPlaceInOrder",
               {"D:\\Tools\\Boomerun.exe", "C:\\Apps\\Editor\\editor.exe", "\\\\server\\share\\bin", "",
                {{userRecord, "C:\\Users\\\xce\xa9\\AppData\\Local\\Programs\\Boomerun\\Boomerun.exe"},
                 {machineRecord, "C:\\Program Files\\Boomerun\\Boomerun.exe"}}},
               {{variable, "D:\\Tools\\Boomerun.exe"},
                {beside, "C:\\Apps\\Editor\\"},
                {userRecord, "C:\\Users\\\xce\xa9\\AppData\\Local\\Programs\\Boomerun\\Boomerun.exe"},
                {machineRecord, "C:\\Program Files\\Boomerun\\Boomerun.exe"},
                {installed, "\\\\server\\share\\bin\\"}}},
    // A cross build's binary directory is a path of the machine it was built
    // on; here it would name a folder of the current drive.
    SearchCase{"BuildMachinesDirectoryIsNotSearched",
               {"", "C:/Apps/editor.exe", "/usr/local/bin", "", {}}, {{beside, "C:/Apps/"}}},
    SearchCase{"DriveRelativeDirectoryIsNotSearched", {"", "C:/Apps/editor.exe", "C:bin", "", {}}, {{beside, "C:/Apps/"}}},
    SearchCase{"RecordedBesideThisProgramIsTriedOnce",
               {"", "C:\\Program Files\\Boomerun\\Boomprobe.exe", "", "",
                {{machineRecord, "C:\\Program Files\\Boomerun\\Boomerun.exe"}}},
               {{beside, "C:\\Program Files\\Boomerun\\"}}},
    SearchCase{"OnlyRecorded", {"", "", "", "", {{machineRecord, "C:\\B\\Boomerun.exe"}}},
               {{machineRecord, "C:\\B\\Boomerun.exe"}}},
#else
    SearchCase{"EveryPlaceInOrder",
               {"/opt/tools/Boomerun-2", "/opt/editor/bin/editor", "/usr/local/bin", "/usr/bin:/bin", {}},
               {{variable, "/opt/tools/Boomerun-2"},
                {beside, "/opt/editor/bin/"},
                {installed, "/usr/local/bin/"},
                {"PATH", "/usr/bin/"},
                {"PATH", "/bin/"}}},
    SearchCase{"VariableIsUsedAsGiven", {"tools/Boom", "", "", "", {}}, {{variable, "tools/Boom"}}},
    SearchCase{"EmptyAndRelativePathEntriesAreSkipped",
               {"", "/opt/editor/editor", "", ":bin:/usr/bin::.:./tools:/opt/bin/:", {}},
               {{beside, "/opt/editor/"}, {"PATH", "/usr/bin/"}, {"PATH", "/opt/bin/"}}},
    SearchCase{"AFileNamedTwiceIsTriedOnce",
               {"/usr/bin/Boomerun", "/usr/local/bin/editor", "/usr/local/bin/", "/usr/local/bin:/usr/bin", {}},
               {{variable, "/usr/bin/Boomerun"}, {beside, "/usr/local/bin/"}}},
    SearchCase{"CallerAtTheRoot", {"", "/editor", "/usr/bin", "", {}}, {{beside, "/"}, {installed, "/usr/bin/"}}},
    SearchCase{"BareCallerNameHasNoDirectory", {"", "editor", "/usr/bin", "", {}}, {{installed, "/usr/bin/"}}},
    SearchCase{"NoInstallDirectory", {"", "/opt/editor/editor", "", "", {}}, {{beside, "/opt/editor/"}}},
    SearchCase{"LettersBeyondAscii",
               {"", "/home/\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1/editor", "/opt/\xe6\x97\xa5\xe6\x9c\xac", "", {}},
               {{beside, "/home/\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1/"},
                {installed, "/opt/\xe6\x97\xa5\xe6\x9c\xac/"}}},
    // Setup programs record nothing here.
    SearchCase{"RecordsAreNotLookedAt", {"", "", "", "", {{"App Paths", "/opt/Boomerun"}}}, {}},
#endif
    SearchCase{"NothingKnown", {"", "", "", "", {}}, {}},
};

// The case names become parts of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RelauncherSearch, ::testing::ValuesIn(searchCases),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

// The search cases build their expected paths with relauncherFileName itself and would pass with
// any name it returned. Only this test ties it to the literal text.
TEST(RelauncherFileName, HasTheSystemsExecutableSuffix)
{
#ifdef _WIN32
    EXPECT_EQ(boomerun::relauncherFileName(), "Boomerun.exe");
#else
    EXPECT_EQ(boomerun::relauncherFileName(), "Boomerun");
#endif
}

}  // namespace
