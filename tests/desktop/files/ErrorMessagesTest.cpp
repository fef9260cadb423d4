/*
 * Checks the wording shown for system error numbers, which are Win32 codes on Windows and errno
 * values elsewhere, and the rule for ending a message with a full stop.
 */
#include "desktop/files/ErrorMessages.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

namespace {

TEST(IoErrorMessage, MapsEachErrorNumber)
{
#ifdef _WIN32
    EXPECT_EQ(desktop::ioErrorMessage(ERROR_FILE_NOT_FOUND), "File not found");
    EXPECT_EQ(desktop::ioErrorMessage(ERROR_PATH_NOT_FOUND), "File not found");
    EXPECT_EQ(desktop::ioErrorMessage(ERROR_DIRECTORY), "File not found");
    EXPECT_EQ(desktop::ioErrorMessage(ERROR_ACCESS_DENIED), "File access denied");
    // A code without words of its own is shown by its decimal number.
    EXPECT_EQ(desktop::ioErrorMessage(ERROR_NOT_READY), "I/O error 21");
    EXPECT_EQ(desktop::ioErrorMessage(ERROR_SHARING_VIOLATION), "I/O error 32");
#else
    EXPECT_EQ(desktop::ioErrorMessage(ENOENT), "File not found");
    EXPECT_EQ(desktop::ioErrorMessage(ENOTDIR), "File not found");
    EXPECT_EQ(desktop::ioErrorMessage(EACCES), "File access denied");
    EXPECT_EQ(desktop::ioErrorMessage(EPERM), "File access denied");
    // The expected text is built from the constant, because errno values differ between systems.
    EXPECT_EQ(desktop::ioErrorMessage(EIO), "I/O error " + std::to_string(EIO));
    EXPECT_EQ(desktop::ioErrorMessage(ELOOP), "I/O error " + std::to_string(ELOOP));
#endif
}

TEST(WithFullStop, AppendsOnlyAfterACharacterAboveTheFullStop)
{
    // The last byte decides: '-' is 45 and '.' is 46, so neither gets a full stop, while '/' is 47
    // and does. An empty message has no last byte and stays empty.
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"File not found", "File not found."},
        {"I/O error 5", "I/O error 5."},  // '5' comes after '.'
        {"Done.", "Done."},
        {"Wait!", "Wait!"},  // '!' comes before '.'
        {"a-", "a-"},
        {"a/", "a/."},
        {"", ""},
        {"caf\xc3\xa9", "caf\xc3\xa9."},  // a byte above 127 counts as above '.'
    };
    for (const auto& c : cases)
        EXPECT_EQ(desktop::withFullStop(c.message), c.shown) << c.message;
}

}  // namespace
