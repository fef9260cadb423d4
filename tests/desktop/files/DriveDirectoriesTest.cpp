/*
 * Checks how a path is assigned to one of several drive roots, and how each drive keeps a current
 * directory of its own. The roots are passed in as a list, so the tests do not depend on what the
 * machine has mounted.
 */
#include "desktop/files/DriveDirectories.h"

#include <gtest/gtest.h>

namespace {

using desktop::DriveDirectories;
using desktop::driveOf;

TEST(DriveOf, TakesTheLongestWholeComponentPrefix)
{
    const std::vector<std::string> roots = {"/", "/home", "/home/user/usb", "/mnt/data"};
    EXPECT_EQ(driveOf("/", roots), "/");
    EXPECT_EQ(driveOf("/etc", roots), "/");
    EXPECT_EQ(driveOf("/home", roots), "/home");
    EXPECT_EQ(driveOf("/home/user", roots), "/home");
    // As text "/home" begins this path too, but not as a whole component, so the path belongs to
    // "/".
    EXPECT_EQ(driveOf("/homework", roots), "/");
    EXPECT_EQ(driveOf("/home/user/usb/bin", roots), "/home/user/usb");
    EXPECT_EQ(driveOf("/mnt/database", roots), "/");
    // With no root above the path the answer is an empty string.
    EXPECT_EQ(driveOf("/x", std::vector<std::string>{"/mnt"}), "");
}

TEST(DriveDirectories, EachDriveKeepsItsOwnDirectory)
{
    const std::vector<std::string> roots = {"/", "/home", "/mnt/data"};
    DriveDirectories directories("/home/user/work");

    // The drive holding the starting directory starts there, the others at their root.
    EXPECT_EQ(directories.directoryOf("/home", roots), "/home/user/work");
    EXPECT_EQ(directories.directoryOf("/", roots), "/");
    EXPECT_EQ(directories.directoryOf("/mnt/data", roots), "/mnt/data");

    directories.remember("/mnt/data", "/mnt/data/tools");
    directories.remember("/", "/usr/bin");
    EXPECT_EQ(directories.directoryOf("/mnt/data", roots), "/mnt/data/tools");
    EXPECT_EQ(directories.directoryOf("/", roots), "/usr/bin");
    EXPECT_EQ(directories.directoryOf("/home", roots), "/home/user/work");

    // A drive's root can be remembered like any other directory, and it replaces the starting one.
    directories.remember("/home", "/home");
    EXPECT_EQ(directories.directoryOf("/home", roots), "/home");
}

}  // namespace
