/*
 * Checks both conversions between a help document's bytes and the text in the field. On the way in
 * CR LF, a lone CR and a lone LF each become one line feed; on the way out each line feed becomes
 * CR LF. A load and save therefore gives back the same bytes only when the document's line ends
 * are all CR LF.
 */
#include "relauncher/model/HelpText.h"

#include <gtest/gtest.h>

#include <string>

using relauncher::fieldTextOf;
using relauncher::helpFileTextOf;

TEST(HelpText, LineEndsBecomeLineFeedsInTheField)
{
    struct Case {
        std::string document;
        std::string field;
    };
    // In the mixed case the first \r stands alone and the second pairs with \n, which gives two
    // line feeds; \n\r is two line ends as well.
    const Case cases[] = {
        {"", ""},
        {"one\r\ntwo\r\n", "one\ntwo\n"},
        {"one\ntwo", "one\ntwo"},
        {"\r\n\r\n\tbody\r\n", "\n\n\tbody\n"},
        {"lone\rcarriage\r", "lone\ncarriage\n"},
        {"mixed\r\r\nends\n\r", "mixed\n\nends\n\n"},
        {"caf\xc3\xa9 \xff\r\n", "caf\xc3\xa9 \xff\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fieldTextOf(c.document), c.field) << c.document;
}

TEST(HelpText, EachLineOfTheFileEndsWithCarriageReturnAndLineFeed)
{
    struct Case {
        std::string field;
        std::string file;
    };
    const Case cases[] = {
        {"", ""},
        {"one\ntwo\n", "one\r\ntwo\r\n"},
        // An edit that removed the last line end: saved without one.
        {"one\ntwo", "one\r\ntwo"},
        {"\n\n", "\r\n\r\n"},
        // A line the field only wraps on screen is one line, whatever its length.
        {std::string(300, 'w') + "\n", std::string(300, 'w') + "\r\n"},
        {"\tbody \xff\n", "\tbody \xff\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(helpFileTextOf(c.field), c.file) << c.field;
}

TEST(HelpText, ADocumentLoadedAndSavedUnchangedKeepsItsBytes)
{
    const std::string document = "*****\r\n\tBoomerun & Test\r\n\r\n** END **\r\n";
    EXPECT_EQ(helpFileTextOf(fieldTextOf(document)), document);
}
