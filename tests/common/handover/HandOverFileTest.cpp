/*
 * Checks which files readHandOverFile accepts, which reason it gives for refusing the others, and
 * whether the file is gone afterwards. A table row carries a function that prepares a file in a
 * temporary directory and returns the path to read; one shared test body then reads it and
 * compares refusal, value and removal. Rows that make a file call it "handover", because the
 * removal check looks for that name and not for the path that was read. A separate test covers
 * fetching the path from the environment.
 */
#include "common/handover/HandOverFile.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

namespace {

using testing_support::TempDirectory;

// The arguments hold a space, nothing at all, and a lone 0xE9 byte that is not valid UTF-8, so
// comparing the value read with this one shows that raw bytes survive the file.
const common::HandOver sample {4321, "98765", 5000, 250, "/srv/work", {"a b", "", "caf\xe9"}};

// The stream is a temporary, so it is flushed and closed before chmod runs. The explicit chmod
// makes the mode exact whatever the umask is: under umask 022 a mode such as 0620 could not come
// from creation alone.
void writeBytes(const std::string& path, const std::string& bytes, mode_t mode)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    ::chmod(path.c_str(), mode);
}

// A hand-over file made one way or another, and what reading it gives.
struct FileCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* name;
    // Makes the file and returns the path to read.
    std::function<std::string(const TempDirectory&)> make;
    const char* refusal;  // empty: read
    // Whether "handover" is absent after the read. This is also true where no file was made, as in
    // Missing and RelativePath.
    bool removed;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

class HandOverFileReading : public ::testing::TestWithParam<FileCase> {};

TEST_P(HandOverFileReading, TakesOnlyAVerifiedFile)
{
    const TempDirectory dir;
    const std::string path = GetParam().make(dir);
    const common::HandOverReading reading = common::readHandOverFile(path);
    EXPECT_EQ(reading.refusal, GetParam().refusal);
    if (reading.refusal.empty()) {
        // Stops the test here when there is no value, since the next line dereferences the
        // optional.
        ASSERT_TRUE(reading.handOver.has_value());
        EXPECT_EQ(*reading.handOver, sample);
    } else {
        EXPECT_FALSE(reading.handOver.has_value());
    }
    // exists() follows links, and the name is fixed: in the SymbolicLink row this shows that the
    // target is still there, not the link.
    EXPECT_EQ(!std::filesystem::exists(dir.file("handover")), GetParam().removed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HandOverFileReading,
    ::testing::Values(
        FileCase {"WellFormed",
                  [](const TempDirectory& dir) {
                      writeBytes(dir.file("handover"), common::encodeHandOver(sample), 0600);
                      return dir.file("handover");
                  },
                  "", true},
        FileCase {"OthersMayRead",
                  [](const TempDirectory& dir) {
                      // 0604 adds only read permission for others to the owner's own, and that
                      // alone is enough for refusal.
                      writeBytes(dir.file("handover"), common::encodeHandOver(sample), 0604);
                      return dir.file("handover");
                  },
                  "others may read or change it", false},
        FileCase {"GroupMayWrite",
                  [](const TempDirectory& dir) {
                      // 0620 adds only write permission for the group; the refusal has the same
                      // wording as for others reading.
                      writeBytes(dir.file("handover"), common::encodeHandOver(sample), 0620);
                      return dir.file("handover");
                  },
                  "others may read or change it", false},
        FileCase {"TwoLinks",
                  [](const TempDirectory& dir) {
                      writeBytes(dir.file("handover"), common::encodeHandOver(sample), 0600);
                      // A hard link is a second name for the same file, which raises its link
                      // count to 2 while content and mode stay acceptable.
                      std::filesystem::create_hard_link(dir.file("handover"), dir.file("second"));
                      return dir.file("handover");
                  },
                  "it has more than one link", false},
        FileCase {"SymbolicLink",
                  [](const TempDirectory& dir) {
                      writeBytes(dir.file("handover"), common::encodeHandOver(sample), 0600);
                      // The target would be accepted under its own name, so the refusal can only
                      // come from the link.
                      std::filesystem::create_symlink(dir.file("handover"), dir.file("link"));
                      return dir.file("link");
                  },
                  "it is a symbolic link", false},
        FileCase {"Directory",
                  [](const TempDirectory& dir) {
                      ::mkdir(dir.file("handover").c_str(), 0700);
                      return dir.file("handover");
                  },
                  "it is not a regular file", false},
        FileCase {"Fifo",
                  [](const TempDirectory& dir) {
                      ::mkfifo(dir.file("handover").c_str(), 0600);
                      return dir.file("handover");
                  },
                  "it is not a regular file", false},
        FileCase {"TooLarge",
                  [](const TempDirectory& dir) {
                      // One byte over the bound. The bytes are no valid hand-over either, so the
                      // expected text also fixes that size is reported ahead of content.
                      writeBytes(dir.file("handover"), std::string(common::handOverLargestFile + 1, 'x'), 0600);
                      return dir.file("handover");
                  },
                  "it is too large", false},
        FileCase {"Malformed",
                  [](const TempDirectory& dir) {
                      // One stray byte after a complete encoding. Unlike the rows refused for
                      // mode, links or size, a file refused for its content is expected to be
                      // removed.
                      writeBytes(dir.file("handover"), common::encodeHandOver(sample) + "x", 0600);
                      return dir.file("handover");
                  },
                  "it is malformed", true},
        FileCase {"RelativeDirectory",
                  [](const TempDirectory& dir) {
                      // Changes only the directory, so the row shows that a relative one has a
                      // refusal of its own, apart from "it is malformed".
                      common::HandOver relative = sample;
                      relative.workingDirectory = "work";
                      writeBytes(dir.file("handover"), common::encodeHandOver(relative), 0600);
                      return dir.file("handover");
                  },
                  "its directory is not absolute", true},
        FileCase {"Missing", [](const TempDirectory& dir) { return dir.file("handover"); }, "it could not be opened",
                  true},
        FileCase {"RelativePath", [](const TempDirectory&) { return std::string("handover"); },
                  "its path is not absolute", true}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST(HandOverVariable, IsTakenOutOfTheEnvironment)
{
    ::setenv(common::handOverVariable, "/run/user/1000/boomerun/boomerun-handover-x", 1);
    EXPECT_EQ(common::takeHandOverPath(), "/run/user/1000/boomerun/boomerun-handover-x");
    // Taking the path also unsets the variable, so programs started later do not inherit it. A
    // second call therefore finds nothing and gives an empty string.
    EXPECT_EQ(std::getenv(common::handOverVariable), nullptr);
    EXPECT_EQ(common::takeHandOverPath(), "");
}

}  // namespace
