/*
 * Checks four sets of rules by calling them with plain values and comparing the results: when a
 * path field offers Accept or beeps, when a message can be accepted, which program path is derived
 * from the own one, and where the main panel goes for a given outer size. The path and placement
 * rules run from tables, with one generated test per row. The other two are written out as single
 * tests.
 */
#include "test_caller/model/DefaultCallProgram.h"
#include "test_caller/model/EntryRules.h"
#include "test_caller/model/PanelPlacement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

struct PathEntryCase {
    const char* name;
    std::string fieldText;
    bool acceptEnabled;
    bool beep;
};

class PathEntry : public ::testing::TestWithParam<PathEntryCase> {};

TEST_P(PathEntry, EnablesAcceptOrBeeps)
{
    const auto state = test_caller::pathEntryState(GetParam().fieldText);
    EXPECT_EQ(state.acceptEnabled, GetParam().acceptEnabled);
    EXPECT_EQ(state.beep, GetParam().beep);
}

// Accept and beep are not opposites: an empty field gives neither. The last two rows are both 40
// characters long and differ in bytes, 38 * 2 + 2 = 78 against 39 * 2 + 1 = 79, so a limit counted
// in characters would fail the last one.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathEntry,
    ::testing::Values(PathEntryCase{"Empty", "", false, false},
                      PathEntryCase{"OneCharacter", "/", true, false},
                      PathEntryCase{"SeventyEight", std::string(78, 'a'), true, false},
                      PathEntryCase{"SeventyNine", std::string(79, 'a'), false, true},
                      PathEntryCase{"EightyFour", std::string(84, 'a'), false, true},
                      PathEntryCase{"SeventyEightBytesOfFortyCharacters", repeated("\xc3\xa9", 38) + "ab", true, false},
                      PathEntryCase{"SeventyNineBytesOfFortyCharacters", repeated("\xc3\xa9", 39) + "a", false, true}),
    [](const ::testing::TestParamInfo<PathEntryCase>& info) { return std::string(info.param.name); });

TEST(MessageEntry, AcceptNeedsANewNonEmptyText)
{
    // The second argument is the message accepted before, and an empty one means that there is
    // none yet.
    EXPECT_FALSE(test_caller::messageAcceptEnabled("", ""));
    EXPECT_TRUE(test_caller::messageAcceptEnabled("Hello", ""));
    EXPECT_FALSE(test_caller::messageAcceptEnabled("Hello", "Hello"));
    EXPECT_TRUE(test_caller::messageAcceptEnabled("Hello!", "Hello"));
    // The accepted message cannot be removed: an empty field never enables Accept.
    EXPECT_FALSE(test_caller::messageAcceptEnabled("", "Hello"));
}

TEST(DefaultCallProgram, BoomerunInTheOwnDirectory)
{
#ifdef _WIN32
    EXPECT_EQ(test_caller::executableSuffix(), ".exe");
    EXPECT_EQ(test_caller::defaultCallProgram("C:\\Tools\\Boomprobe.exe"), "C:\\Tools\\Boomerun.exe");
#else
    EXPECT_EQ(test_caller::executableSuffix(), "");
#endif
    // The expectations from here on run on Windows too, so forward slashes must count as
    // separators there as well; only the suffix differs.
    const std::string boomerun = "Boomerun" + test_caller::executableSuffix();
    EXPECT_EQ(test_caller::defaultCallProgram("/opt/tools/Boomprobe"), "/opt/tools/" + boomerun);
    EXPECT_EQ(test_caller::defaultCallProgram("/opt/my tools/Boomprobe"), "/opt/my tools/" + boomerun);
    EXPECT_EQ(test_caller::defaultCallProgram("/Boomprobe"), "/" + boomerun);
    // A path ending in a slash is all directory, while one without a slash has no directory and
    // leaves the bare program name.
    EXPECT_EQ(test_caller::defaultCallProgram("/opt/tools/"), "/opt/tools/" + boomerun);
    EXPECT_EQ(test_caller::defaultCallProgram("Boomprobe"), boomerun);
}

struct PlacementCase {
    int outerWidth;
    int outerHeight;
    int left;
    int top;
};

class PanelPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PanelPlacement, PlacesTheMainPanel)
{
    const auto position = test_caller::mainPanelPosition(GetParam().outerWidth, GetParam().outerHeight);
    EXPECT_EQ(position.left, GetParam().left);
    EXPECT_EQ(position.top, GetParam().top);
}

// Up to a width of 628 the panel sits at 4, 4, however tall the area is. Above that the rows fit
// left = (width - 610) / 2 and top = (height - 425) / 2 in integer division: 800 by 600 gives 190
// / 2 = 95 and 175 / 2 = 87. A height of 300 gives -125 / 2 = -62, where rounding down would give
// -63.
INSTANTIATE_TEST_SUITE_P(Cases, PanelPlacement,
                         ::testing::Values(PlacementCase{620, 418, 4, 4},
                                           PlacementCase{628, 2000, 4, 4},
                                           PlacementCase{629, 450, 9, 12},
                                           PlacementCase{800, 600, 95, 87},
                                           PlacementCase{1920, 1080, 655, 327},
                                           // Only the width is tested; the top truncates toward zero.
                                           PlacementCase{1000, 300, 195, -62}));

}  // namespace
