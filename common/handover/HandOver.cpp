#include "common/handover/HandOver.h"

#include <cstddef>

namespace common {

namespace {

void appendRecord(std::string& bytes, std::string_view key, std::string_view value)
{
    bytes.append(key);
    bytes.push_back('=');
    bytes.append(value);
    bytes.push_back('\0');
}

// Reads the records one by one, in order; every step names the key it
// expects, so a missing, repeated, unknown or misplaced key is refused alike.
class RecordReader {
public:
    explicit RecordReader(std::string_view bytes) : rest_(bytes) {}

    // The value of the next record when its key is the given one.
    std::optional<std::string_view> take(std::string_view key)
    {
        const std::optional<std::string_view> value = peek(key);
        if (value)
            rest_.remove_prefix(key.size() + 1 + value->size() + 1);
        return value;
    }

    bool atEnd() const { return rest_.empty(); }

private:
    std::optional<std::string_view> peek(std::string_view key) const
    {
        const std::size_t end = rest_.find('\0');
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::string_view record = rest_.substr(0, end);
        if (record.size() <= key.size() || record.substr(0, key.size()) != key || record[key.size()] != '=')
            return std::nullopt;
        return record.substr(key.size() + 1);
    }

    std::string_view rest_;
};

bool isDecimal(std::string_view text)
{
    if (text.empty())
        return false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// A decimal number within [lowest, highest]: digits only, no sign, no spaces.
std::optional<long long> decimalIn(std::optional<std::string_view> text, long long lowest, long long highest)
{
    if (!text || !isDecimal(*text))
        return std::nullopt;
    long long value = 0;
    for (const char c : *text) {
        value = value * 10 + (c - '0');
        if (value > highest)
            return std::nullopt;
    }
    if (value < lowest)
        return std::nullopt;
    return value;
}

}  // namespace

std::string encodeHandOver(const HandOver& handOver)
{
    std::string bytes;
    appendRecord(bytes, "boomerun-handover", "1");
    appendRecord(bytes, "caller-pid", std::to_string(handOver.callerPid));
    appendRecord(bytes, "caller-start", handOver.callerStart);
    appendRecord(bytes, "wait-ms", std::to_string(handOver.waitMilliseconds));
    appendRecord(bytes, "settle-ms", std::to_string(handOver.settleMilliseconds));
    appendRecord(bytes, "directory", handOver.workingDirectory);
    for (const std::string& argument : handOver.arguments)
        appendRecord(bytes, "argument", argument);
    appendRecord(bytes, "end", "1");
    return bytes;
}

std::optional<HandOver> decodeHandOver(std::string_view bytes)
{
    if (bytes.size() > handOverLargestFile)
        return std::nullopt;
    RecordReader reader(bytes);
    if (reader.take("boomerun-handover") != std::optional<std::string_view>("1"))
        return std::nullopt;

    HandOver handOver;
    const std::optional<long long> pid = decimalIn(reader.take("caller-pid"), 1, handOverLargestPid);
    const std::optional<std::string_view> start = reader.take("caller-start");
    if (!pid || !start || !isDecimal(*start) || start->size() > 20)
        return std::nullopt;
    handOver.callerPid = *pid;
    handOver.callerStart = std::string(*start);

    const std::optional<long long> wait = decimalIn(reader.take("wait-ms"), 1, handOverLongestWait);
    const std::optional<long long> settle = decimalIn(reader.take("settle-ms"), 0, handOverLongestSettle);
    const std::optional<std::string_view> directory = reader.take("directory");
    if (!wait || !settle || !directory)
        return std::nullopt;
    handOver.waitMilliseconds = *wait;
    handOver.settleMilliseconds = *settle;
    handOver.workingDirectory = std::string(*directory);

    while (const std::optional<std::string_view> argument = reader.take("argument"))
        handOver.arguments.emplace_back(*argument);
    if (reader.take("end") != std::optional<std::string_view>("1") || !reader.atEnd())
        return std::nullopt;
    return handOver;
}

}  // namespace common
