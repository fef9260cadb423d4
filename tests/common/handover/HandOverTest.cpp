/*
 * Fixes the byte format of a hand-over: a sequence of key=value records, each ended by a NUL, in a
 * set order from the header to "end=1". Round-trip rows show which values survive encoding and
 * decoding, one test compares the exact bytes, and a table of altered encodings shows what
 * decodeHandOver must refuse. The altered rows are put together from single-record constants, and
 * a test of the unaltered sequence confirms that those constants are valid to begin with.
 */
#include "common/handover/HandOver.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

struct RoundTripCase {
    const char* name;
    // Filled by position in the table: caller pid, caller start, wait, settle, directory,
    // arguments. Reordering the struct's fields would change what the rows mean.
    common::HandOver handOver;
};

// Keeps failure messages to the row's name; the values may hold control bytes and invalid UTF-8.
void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.name; }

class HandOverRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(HandOverRoundTrip, DecodesToWhatWasEncoded)
{
    const common::HandOver& handOver = GetParam().handOver;
    const std::optional<common::HandOver> decoded = common::decodeHandOver(common::encodeHandOver(handOver));
    // An empty optional must end the test before it is dereferenced below.
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, handOver);
}

// Bounds and LongestWaitAndSettle sit on the edges of the accepted ranges: pid 1 to 4294967295,
// wait 1 to 3600000, settle 0 to 60000. Their neighbours 0, 4294967296, 3600001 and 60001 are
// refused in the malformed table. ArgumentLooksLikeARecord shows that only the first equals sign
// splits a record: "argument=a=b=c" must give back "a=b=c", and an argument reading "end=1" must
// not end the list.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandOverRoundTrip,
    ::testing::Values(
        RoundTripCase {"NoArguments", {1234, "98765", 60000, 2000, "/home/user", {}}},
        RoundTripCase {"Bounds", {4294967295LL, "0", 1, 0, "/", {}}},
        RoundTripCase {"LongestWaitAndSettle", {1, "18446744073709551615", 3600000, 60000, "/", {}}},
        RoundTripCase {"ArgumentsWithSpacesAndQuotes",
                       {42, "7", 3000, 500, "/tmp/a dir", {"two words", "say \"hi\"", "back\\slash\\\""}}},
        RoundTripCase {"EmptyArguments", {42, "7", 3000, 500, "/tmp", {"", "x", ""}}},
        RoundTripCase {"NonUtf8Bytes", {42, "7", 3000, 500, "/tmp/\xff\xfe", {"caf\xe9", "\x80", "\xc3\xa9"}}},
        RoundTripCase {"ArgumentLooksLikeARecord", {42, "7", 3000, 500, "/", {"end=1", "argument=x", "=", "a=b=c"}}},
        RoundTripCase {"ControlBytes", {42, "7", 3000, 500, "C:\\Users\\me", {"line\nbreak", "\t\x01\x7f"}}}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

TEST(HandOverEncoding, WritesTheRecordsInOrder)
{
    const common::HandOver handOver {77, "123", 5000, 250, "/work", {"a b", ""}};
    // The s suffix is needed because the text holds NULs: it takes the literal's full length,
    // where a plain C string would stop after "boomerun-handover=1". The empty second argument
    // still has its own record, "argument=".
    EXPECT_EQ(common::encodeHandOver(handOver),
              "boomerun-handover=1\0caller-pid=77\0caller-start=123\0wait-ms=5000\0settle-ms=250\0"
              "directory=/work\0argument=a b\0argument=\0end=1\0"s);
}

// One minute of waiting and two seconds of settling, for a value whose fields nobody has set.
TEST(HandOverEncoding, DefaultsAreTheDocumentedOnes)
{
    const common::HandOver handOver;
    EXPECT_EQ(handOver.waitMilliseconds, 60000);
    EXPECT_EQ(handOver.settleMilliseconds, 2000);
}

// A NUL ends a record, so the value "a\0b" would read as the record "argument=a" followed by "b",
// which has no equals sign. The round trip must fail instead of yielding a shortened argument.
TEST(HandOverEncoding, AValueHoldingANulCannotTravel)
{
    const common::HandOver handOver {77, "123", 5000, 250, "/work", {"a\0b"s}};
    EXPECT_FALSE(common::decodeHandOver(common::encodeHandOver(handOver)).has_value());
}

struct MalformedCase {
    const char* name;
    // A std::string and not a C string, since the NULs between records are part of the input.
    std::string bytes;
};

void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

class HandOverMalformed : public ::testing::TestWithParam<MalformedCase> {};

// The decoder gives no reason, only an empty optional, so a row must be wrong in just one way to
// prove its point.
TEST_P(HandOverMalformed, IsRefused)
{
    EXPECT_FALSE(common::decodeHandOver(GetParam().bytes).has_value());
}

// One record per constant, with its closing NUL, so that a row can leave out, repeat, swap or
// replace a record by changing one term of the sum. The s suffix keeps that NUL in the string.
const std::string header = "boomerun-handover=1\0"s;
const std::string pid = "caller-pid=77\0"s;
const std::string start = "caller-start=123\0"s;
const std::string wait = "wait-ms=5000\0"s;
const std::string settle = "settle-ms=250\0"s;
const std::string directory = "directory=/work\0"s;
const std::string argument = "argument=x\0"s;
const std::string end = "end=1\0"s;
// Must stay below the constants it adds up: objects at namespace scope in one file are initialised
// from top to bottom, and an earlier place would join strings not yet constructed.
const std::string wellFormed = header + pid + start + wait + settle + directory + argument + end;

// Guards the table below. If the shared records were themselves refused, for instance after a
// change of key, the malformed rows would still pass while proving nothing.
TEST(HandOverDecoding, TheTableBaseIsWellFormed)
{
    const std::optional<common::HandOver> decoded = common::decodeHandOver(wellFormed);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, (common::HandOver {77, "123", 5000, 250, "/work", {"x"}}));
}

// Many rows leave out the argument record, which is allowed, as NoArguments above shows, so their
// only flaw is the named one. Numbers must be plain decimal digits: a sign, a space, hex, a
// fraction or an empty value is refused. StartTooLong has 21 digits, one more than the longest
// start in the round-trip table. TrailingNul adds an empty record after the end. In Oversized the
// argument's value alone fills the largest file size, so the keys and other records push the whole
// beyond it.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandOverMalformed,
    ::testing::Values(
        MalformedCase {"Empty", ""},
        MalformedCase {"OnlyTheHeader", header},
        MalformedCase {"OtherVersion", "boomerun-handover=2\0"s + pid + start + wait + settle + directory + end},
        MalformedCase {"NoHeader", pid + start + wait + settle + directory + end},
        MalformedCase {"MissingPid", header + start + wait + settle + directory + end},
        MalformedCase {"MissingStart", header + pid + wait + settle + directory + end},
        MalformedCase {"MissingWait", header + pid + start + settle + directory + end},
        MalformedCase {"MissingSettle", header + pid + start + wait + directory + end},
        MalformedCase {"MissingDirectory", header + pid + start + wait + settle + end},
        MalformedCase {"MissingEnd", header + pid + start + wait + settle + directory + argument},
        MalformedCase {"RepeatedPid", header + pid + pid + start + wait + settle + directory + end},
        MalformedCase {"RepeatedDirectory", header + pid + start + wait + settle + directory + directory + end},
        MalformedCase {"RepeatedEnd", wellFormed + end},
        MalformedCase {"RepeatedHeader", header + wellFormed},
        MalformedCase {"OutOfOrder", header + start + pid + wait + settle + directory + end},
        MalformedCase {"SettleBeforeWait", header + pid + start + settle + wait + directory + end},
        MalformedCase {"ArgumentBeforeDirectory", header + pid + start + wait + settle + argument + directory + end},
        MalformedCase {"UnknownKey", header + pid + start + wait + settle + directory + "colour=red\0"s + end},
        MalformedCase {"UnknownKeyAtEnd", wellFormed + "extra=1\0"s},
        MalformedCase {"TrailingBytes", wellFormed + "x"},
        MalformedCase {"TrailingNul", wellFormed + "\0"s},
        MalformedCase {"EndNotOne", header + pid + start + wait + settle + directory + "end=2\0"s},
        MalformedCase {"RecordWithoutEquals", header + pid + start + wait + settle + directory + "argument\0"s + end},
        MalformedCase {"LastRecordUnterminated", header + pid + start + wait + settle + directory + "end=1"},
        MalformedCase {"KeyWithSpace", header + "caller-pid =77\0"s + start + wait + settle + directory + end},
        MalformedCase {"PidZero", header + "caller-pid=0\0"s + start + wait + settle + directory + end},
        MalformedCase {"PidNegative", header + "caller-pid=-5\0"s + start + wait + settle + directory + end},
        MalformedCase {"PidSigned", header + "caller-pid=+5\0"s + start + wait + settle + directory + end},
        MalformedCase {"PidEmpty", header + "caller-pid=\0"s + start + wait + settle + directory + end},
        MalformedCase {"PidHex", header + "caller-pid=0x10\0"s + start + wait + settle + directory + end},
        MalformedCase {"PidWithSpace", header + "caller-pid= 77\0"s + start + wait + settle + directory + end},
        MalformedCase {"PidTooLarge", header + "caller-pid=4294967296\0"s + start + wait + settle + directory + end},
        MalformedCase {"PidHuge",
                       header + "caller-pid=99999999999999999999999\0"s + start + wait + settle + directory + end},
        MalformedCase {"StartEmpty", header + pid + "caller-start=\0"s + wait + settle + directory + end},
        MalformedCase {"StartNotDecimal", header + pid + "caller-start=12a\0"s + wait + settle + directory + end},
        MalformedCase {"StartTooLong",
                       header + pid + "caller-start=123456789012345678901\0"s + wait + settle + directory + end},
        MalformedCase {"WaitZero", header + pid + start + "wait-ms=0\0"s + settle + directory + end},
        MalformedCase {"WaitTooLong", header + pid + start + "wait-ms=3600001\0"s + settle + directory + end},
        MalformedCase {"WaitNegative", header + pid + start + "wait-ms=-1\0"s + settle + directory + end},
        MalformedCase {"WaitFraction", header + pid + start + "wait-ms=1.5\0"s + settle + directory + end},
        MalformedCase {"SettleTooLong", header + pid + start + wait + "settle-ms=60001\0"s + directory + end},
        MalformedCase {"SettleEmpty", header + pid + start + wait + "settle-ms=\0"s + directory + end},
        MalformedCase {"Oversized", header + pid + start + wait + settle + directory +
                                        "argument=" + std::string(common::handOverLargestFile, 'a') + "\0"s + end}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

}  // namespace
