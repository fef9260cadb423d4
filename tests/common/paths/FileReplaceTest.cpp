#include "common/paths/FileReplace.h"

#include "FileSizeLimit.h"
#include "TempDirectory.h"
#include "UnprivilegedFileAccess.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using testing_support::TempDirectory;

const std::string fileName = "BoomerunHelp.txt";
const std::string newText = "The new text\r\nin two lines\r\n";
const std::string outsideText = "Outside the directory\n";

std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::set<std::string> namesIn(const std::string& directory)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

// The picked directory and, beside it, a directory the save must never touch.
struct Place {
    TempDirectory root;
    std::string picked = root.makeDirectory("picked");
    std::string outside = root.makeDirectory("outside");
    std::string target = picked + "/" + fileName;
    std::string outsideFile = root.writeFile("outside/kept.txt", outsideText);
};

struct EntryCase {
    const char* what;
    std::function<void(const Place&)> make;
    bool replaced;
};

void PrintTo(const EntryCase& entry, std::ostream* out)
{
    *out << entry.what;
}

class WhatStandsAtTheName : public ::testing::TestWithParam<EntryCase> {};

TEST_P(WhatStandsAtTheName, OnlyThatEntryChangesAndOnlyToARegularFile)
{
    const EntryCase& entry = GetParam();
    const Place place;
    entry.make(place);
    const bool wasDirectory = fs::is_directory(fs::symlink_status(place.target));
    const fs::file_type before = fs::symlink_status(place.target).type();

    EXPECT_EQ(common::replaceFile(place.picked, fileName, newText), entry.replaced);

    if (entry.replaced) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(place.target)));
        EXPECT_EQ(bytesOf(place.target), newText);
    } else {
        EXPECT_EQ(fs::symlink_status(place.target).type(), before);
        if (wasDirectory) {
            EXPECT_TRUE(fs::is_empty(place.target));
        }
    }
    // Nothing outside the picked directory changed, and no temporary file stayed.
    EXPECT_EQ(bytesOf(place.outsideFile), outsideText);
    EXPECT_EQ(namesIn(place.outside), (std::set<std::string>{"kept.txt"}));
    EXPECT_EQ(namesIn(place.picked), (std::set<std::string>{fileName}));
}

INSTANTIATE_TEST_SUITE_P(
    FileReplace, WhatStandsAtTheName,
    ::testing::Values(
        EntryCase{"nothing yet", [](const Place&) {}, true},
        EntryCase{"an earlier file",
                  [](const Place& place) { std::ofstream(place.target) << "an earlier, longer text than the new one"; },
                  true},
        EntryCase{"a link to a file in another directory",
                  [](const Place& place) { fs::create_symlink(place.outsideFile, place.target); }, true},
        EntryCase{"a link to where a file would be made in another directory",
                  [](const Place& place) { fs::create_symlink(place.outside + "/made.txt", place.target); }, true},
        EntryCase{"a link to another directory",
                  [](const Place& place) { fs::create_directory_symlink(place.outside, place.target); }, true},
        EntryCase{"a directory", [](const Place& place) { fs::create_directory(place.target); }, false},
        EntryCase{"a named pipe", [](const Place& place) { ASSERT_EQ(::mkfifo(place.target.c_str(), 0600), 0); },
                  false}));

TEST(FileReplace, AFileThatMayNotBeWrittenStaysAsItWas)
{
    const Place place;
    std::ofstream(place.target) << "read only";
    fs::permissions(place.target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Anyone may write the directory itself: only the file's own permissions refuse.
    fs::permissions(place.picked, fs::perms::all);
    const UnprivilegedFileAccess ordinaryUser;
    ASSERT_TRUE(ordinaryUser.active());
    EXPECT_FALSE(common::replaceFile(place.picked, fileName, newText));
    EXPECT_EQ(bytesOf(place.target), "read only");
    EXPECT_EQ(namesIn(place.picked), (std::set<std::string>{fileName}));
}

TEST(FileReplace, AReplacedFileKeepsItsPermissionsAndANewOneFollowsTheUmask)
{
    const Place place;
    std::ofstream(place.target) << "earlier";
    fs::permissions(place.target, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(common::replaceFile(place.picked, fileName, newText));
    EXPECT_EQ(fs::status(place.target).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    fs::remove(place.target);
    const mode_t mask = ::umask(027);
    const bool made = common::replaceFile(place.picked, fileName, newText);
    ::umask(mask);
    ASSERT_TRUE(made);
    EXPECT_EQ(fs::status(place.target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A directory name that is not valid UTF-8 must not be confused with the one
// its text conversion would give.
TEST(FileReplace, TheDirectoryIsTakenByItsRawBytes)
{
    const TempDirectory root;
    const std::string raw = root.makeDirectory("d\xff" "x");
    const std::string converted = root.makeDirectory("d\xEF\xBF\xBD" "x");
    ASSERT_TRUE(common::replaceFile(raw, fileName, newText));
    EXPECT_EQ(bytesOf(raw + "/" + fileName), newText);
    EXPECT_TRUE(fs::is_empty(converted));
}

// What happens to the held directory's path between the hold and the write.
struct SwapCase {
    const char* what;
    std::function<void(const Place&, const std::string& moved)> swap;
};

void PrintTo(const SwapCase& swap, std::ostream* out)
{
    *out << swap.what;
}

class HeldDirectoryPath : public ::testing::TestWithParam<SwapCase> {};

TEST_P(HeldDirectoryPath, ChangedAfterTheHoldTheFileGoesIntoTheHeldDirectory)
{
    const Place place;
    const common::HeldDirectory held(place.picked);
    ASSERT_TRUE(held.held());
    const std::string moved = place.root.file("moved");
    fs::rename(place.picked, moved);
    GetParam().swap(place, moved);

    ASSERT_TRUE(common::replaceFile(held, fileName, newText));

    EXPECT_EQ(bytesOf(moved + "/" + fileName), newText);
    EXPECT_FALSE(fs::exists(place.picked + "/" + fileName)) << "written where the path leads now";
    EXPECT_EQ(namesIn(place.outside), (std::set<std::string>{"kept.txt"}));
}

INSTANTIATE_TEST_SUITE_P(
    FileReplace, HeldDirectoryPath,
    ::testing::Values(
        SwapCase{"swapped for a link elsewhere",
                 [](const Place& place, const std::string&) { fs::create_directory_symlink(place.outside, place.picked); }},
        SwapCase{"swapped for a link to the parent",
                 [](const Place& place, const std::string&) { fs::create_directory_symlink("..", place.picked); }},
        SwapCase{"renamed away", [](const Place&, const std::string&) {}},
        SwapCase{"given another directory", [](const Place& place, const std::string&) { fs::create_directory(place.picked); }}),
    [](const auto& info) {
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(FileReplace, NoHeldDirectoryFails)
{
    EXPECT_FALSE(common::replaceFile(common::HeldDirectory(), fileName, newText));
}

TEST(FileReplace, OddDirectoriesAndNamesFail)
{
    const Place place;
    for (const auto& [directory, name] : {std::pair<std::string, std::string>{place.root.file("missing"), fileName},
                                         {place.outsideFile, fileName},
                                         {place.picked, "../" + fileName},
                                         {place.picked, ""},
                                         {place.picked, "."},
                                         {place.picked, ".."},
                                         {place.picked, std::string("a\0b", 3)},
                                         {place.picked + std::string("\0", 1), fileName}}) {
        EXPECT_FALSE(common::replaceFile(directory, name, newText)) << directory << " / " << name;
    }
    EXPECT_TRUE(fs::is_empty(place.picked));
    EXPECT_EQ(namesIn(place.root.path()), (std::set<std::string>{"picked", "outside"}));
}

bool fileSizeSignalBlocked()
{
    sigset_t mask;
    ::pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    return ::sigismember(&mask, SIGXFSZ) == 1;
}

TEST(FileReplace, AWritePastTheFileSizeLimitFailsAndTheProcessGoesOn)
{
    const Place place;
    std::ofstream(place.target) << "earlier";
    const std::string longText(20000, 'x');
    {
        FileSizeLimit limit(4096, SIG_DFL);
        ASSERT_TRUE(limit.active());
        EXPECT_FALSE(common::replaceFile(place.picked, fileName, longText));
        // The signal is neither left blocked nor left waiting.
        EXPECT_FALSE(fileSizeSignalBlocked());
        sigset_t pending;
        ::sigpending(&pending);
        EXPECT_EQ(::sigismember(&pending, SIGXFSZ), 0);
    }
    EXPECT_EQ(bytesOf(place.target), "earlier");
    EXPECT_EQ(namesIn(place.picked), (std::set<std::string>{fileName}));
}

}  // namespace
