/*
 * Parses one line in a single forward pass: readRunRecordLine drives a LineReader over the text,
 * checks the form of each value, and keeps only the four it needs. The time goes through
 * timeFromText and daysSinceEpoch to become milliseconds since 1970. The first departure from the
 * expected form ends the parse with std::nullopt, so a caller never gets a half-filled run.
 */
#include "restart/handover/RunRecordLine.h"

#include <cstddef>
#include <set>

namespace boomerun {

namespace {

// A cursor over the line; every read either takes what it names or fails.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    bool take(char expected)
    {
        if (at_ < text_.size() && text_[at_] == expected) {
            ++at_;
            return true;
        }
        return false;
    }

    // Compares a prefix only: of "trueish" it takes "true", and the caller then refuses the line
    // because neither a comma nor a brace follows.
    bool takeWord(std::string_view word)
    {
        if (text_.substr(at_, word.size()) != word)
            return false;
        at_ += word.size();
        return true;
    }

    // A JSON string's text between its quotes, escapes left as they are.
    // Takes nothing when there is none.
    std::optional<std::string_view> rawString()
    {
        const std::size_t before = at_;
        if (!take('"'))
            return std::nullopt;
        const std::size_t start = at_;
        while (at_ < text_.size()) {
            const unsigned char c = static_cast<unsigned char>(text_[at_]);
            if (c == '"')
                return text_.substr(start, at_++ - start);
            // escape() moves past the whole escape, so an escaped quote does not end the string; c
            // still holds the backslash, which keeps the step below from skipping one more
            // character.
            if (c < 0x20 || (c == '\\' && !escape()))
                break;
            if (c != '\\')
                ++at_;
        }
        // Going back to the opening quote lets the caller try another kind of value from the same
        // place.
        at_ = before;
        return std::nullopt;
    }

    // Checks a number's form without working out its value. A failure may leave the cursor moved,
    // so this has to be the last alternative tried.
    bool number()
    {
        take('-');
        if (!digits())
            return false;
        if (take('.') && !digits())
            return false;
        if (take('e') || take('E')) {
            if (!take('+'))
                take('-');
            return digits();
        }
        return true;
    }

    void skipSpace()
    {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r'))
            ++at_;
    }

    bool atEnd() const { return at_ == text_.size(); }

private:
    bool escape()
    {
        ++at_;
        if (at_ >= text_.size())
            return false;
        const char kind = text_[at_++];
        if (std::string_view("\"\\/bfnrt").find(kind) != std::string_view::npos)
            return true;
        if (kind != 'u')
            return false;
        for (int count = 0; count < 4; ++count, ++at_)
            if (at_ >= text_.size() || std::string_view("0123456789abcdefABCDEF").find(text_[at_]) == std::string_view::npos)
                return false;
        return true;
    }

    bool digits()
    {
        const std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9')
            ++at_;
        return at_ > start;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// Days from 1970-01-01 to the given date of the proleptic Gregorian calendar.
long long daysSinceEpoch(long long year, long long month, long long day)
{
    // The year is counted from March, which puts the leap day at its end. For 1970-01-01 the year
    // becomes 1969, the era 4, the year of the era 369 and the day of the year 306; the day of the
    // era is then 135080, and 4 * 146097 + 135080 - 719468 = 0.
    year -= month <= 2 ? 1 : 0;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

bool isLeapYear(long long year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// "2026-12-18T03:40:00.123Z", exactly so, as Boomerun writes it.
std::optional<long long> timeFromText(std::string_view text)
{
    // A 'd' stands for any digit; every other character must match itself. The fixed positions are
    // what the offsets given to field() below rely on.
    constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd.dddZ";
    if (text.size() != shape.size())
        return std::nullopt;
    for (std::size_t index = 0; index < shape.size(); ++index) {
        const bool digit = text[index] >= '0' && text[index] <= '9';
        if (shape[index] == 'd' ? !digit : text[index] != shape[index])
            return std::nullopt;
    }
    const auto field = [&](std::size_t start, std::size_t length) {
        long long value = 0;
        for (std::size_t index = start; index < start + length; ++index)
            value = value * 10 + (text[index] - '0');
        return value;
    };
    const long long year = field(0, 4), month = field(5, 2), day = field(8, 2);
    const long long hour = field(11, 2), minute = field(14, 2), second = field(17, 2), milli = field(20, 3);
    constexpr int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked first because it indexes monthDays. February 29 passes in 2024 (28 + 1)
    // and is refused in 2023; a leap second, 60, is refused too.
    if (month < 1 || month > 12 || day < 1
        || day > monthDays[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0) || hour > 23 || minute > 59
        || second > 59)
        return std::nullopt;
    // 1970-01-02T00:00:01.500Z gives 1 day, 24 hours, 1440 minutes, then 86400000 + 1000 + 500 =
    // 86401500.
    return ((daysSinceEpoch(year, month, day) * 24 + hour) * 60 + minute) * 60'000 + second * 1000 + milli;
}

}  // namespace

std::optional<RecordedRun> readRunRecordLine(std::string_view line)
{
    LineReader reader(line);
    RecordedRun run;
    // Holds views into the line, not copies. Keys are compared with their escapes unresolved.
    std::set<std::string_view> seen;
    if (!reader.take('{'))
        return std::nullopt;
    // The body runs before any comma is looked for, so "{}" is refused, and so is a space between
    // a key, a colon and a value.
    do {
        const auto key = reader.rawString();
        // A repeated key refuses the line, as there would be no telling which value counts.
        if (!key || !seen.insert(*key).second || !reader.take(':'))
            return std::nullopt;
        if (*key == "handover") {
            if (reader.takeWord("true"))
                run.handOver = true;
            else if (!reader.takeWord("false"))
                return std::nullopt;
        } else if (*key == "time" || *key == "program" || *key == "outcome") {
            const auto value = reader.rawString();
            if (!value)
                return std::nullopt;
            if (*key == "time") {
                const auto time = timeFromText(*value);
                if (!time)
                    return std::nullopt;
                run.timeMilliseconds = *time;
            } else {
                (*key == "program" ? run.program : run.outcome) = std::string(*value);
            }
        } else if (!reader.rawString() && !reader.takeWord("true") && !reader.takeWord("false")
                   && !reader.takeWord("null") && !reader.number()) {
            // Nested objects and arrays end up here, so even under an unknown key they refuse the
            // whole line.
            return std::nullopt;
        }
    } while (reader.take(','));
    if (!reader.take('}'))
        return std::nullopt;
    // Allows the carriage return that is left when lines ending in CR LF are split at the line
    // feed.
    reader.skipSpace();
    if (!reader.atEnd())
        return std::nullopt;
    // Without this check a missing key would pass with its default, such as time 0 or handOver
    // false.
    for (const char* required : {"time", "program", "handover", "outcome"})
        if (seen.count(required) == 0)
            return std::nullopt;
    return run;
}

}  // namespace boomerun
