/*
 * Checks the two parts behind the text panels: the offset that each help entry jumps to, and the
 * parser that turns marked-up text into boxes of a heading and its paragraphs. The offsets are
 * compared one by one, with an empty optional for an index outside the list. The parser runs from
 * a table, and the whole list of boxes is compared, so an extra or lost paragraph fails as well as
 * a changed one.
 */
#include "test_caller/model/HelpContents.h"
#include "test_caller/model/PanelText.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using test_caller::PanelTextBox;

TEST(HelpContents, EachEntryJumpsToItsSection)
{
    EXPECT_EQ(test_caller::helpSectionOffset(0), 0);
    EXPECT_EQ(test_caller::helpSectionOffset(1), 193);
    EXPECT_EQ(test_caller::helpSectionOffset(2), 457);
    EXPECT_EQ(test_caller::helpSectionOffset(3), 679);
    // No entry chosen, or one past the list: the box stays where it is.
    for (const int index : {-1, 4, -2147483647 - 1, 2147483647})
        EXPECT_EQ(test_caller::helpSectionOffset(index), std::nullopt) << index;
}

struct TextCase {
    const char* name;
    std::string text;
    std::vector<PanelTextBox> boxes;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const TextCase& textCase, std::ostream* out)
{
    *out << textCase.name;
}

class TextBoxes : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextBoxes, ReadsHeadingsAndParagraphs)
{
    EXPECT_EQ(test_caller::parsePanelText(GetParam().text), GetParam().boxes);
}

// A line starting with a hash and a space opens a box, and a blank line or the next heading ends a
// paragraph. Several blank lines in a row add no empty paragraphs, and the carriage return of a
// Windows line end is dropped with the trailing spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextBoxes,
    ::testing::Values(
        TextCase{"Empty", "", {}},
        TextCase{"TextBeforeAnyHeadingIsLeftOut", "stray\n\n# One\nline\n", {{"One", {"line"}}}},
        TextCase{"HeadingWithoutParagraphs", "# One\n# Two\n", {{"One", {}}, {"Two", {}}}},
        TextCase{"LinesOfAParagraphAreJoined",
                 "# One\nfirst part\nsecond part\n\nnext\n",
                 {{"One", {"first part second part", "next"}}}},
        TextCase{"InnerSpacesAreKeptTrailingOnesDropped",
                 "# Two\n1.   The full name & address.   \n\n\n2.   Quoted \"it's\".\r\n",
                 {{"Two", {"1.   The full name & address.", "2.   Quoted \"it's\"."}}}},
        TextCase{"NoFinalNewLine", "# A\nx\n# B\ny", {{"A", {"x"}}, {"B", {"y"}}}},
        TextCase{"AHashWithoutASpaceIsText", "# A\n#1 in line\n", {{"A", {"#1 in line"}}}},
        TextCase{"AHeadingEndsTheParagraph", "# A\nx\n# B\n", {{"A", {"x"}}, {"B", {}}}}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

}  // namespace
