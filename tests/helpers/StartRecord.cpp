#include "StartRecord.h"

#include <fstream>

namespace testing_support {

namespace {

std::string unescaped(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            out += text[i + 1] == 'n' ? '\n' : text[i + 1];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::vector<StartRecord> readStartRecords(const std::string& recordFile)
{
    std::vector<StartRecord> records;
    std::ifstream in(recordFile);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? std::string() : unescaped(line.substr(space + 1));
        if (key == "start") {
            records.emplace_back();
            continue;
        }
        if (records.empty())
            continue;
        StartRecord& record = records.back();
        if (key == "monotonic_ns")
            record.monotonicNs = std::stoll(value);
        else if (key == "realtime_ns")
            record.realtimeNs = std::stoll(value);
        else if (key == "pid")
            record.pid = std::stol(value);
        else if (key == "ppid")
            record.parentPid = std::stol(value);
        else if (key == "sid")
            record.sessionId = std::stol(value);
        else if (key == "cwd")
            record.currentDirectory = value;
        else if (key == "arg")
            record.arguments.push_back(value);
        else if (key == "fd") {
            const std::size_t equals = value.find('=');
            record.descriptors[std::stoi(value.substr(0, equals))] = value.substr(equals + 1);
        } else if (key == "sigblk")
            record.blockedSignals = value;
        else if (key == "sigign")
            record.ignoredSignals = value;
        else if (key == "orphaned")
            record.orphanedParentPid = std::stol(value.substr(value.find(' ') + 1));
    }
    return records;
}

std::string recordFileOf(const std::string& recorderPath)
{
    return recorderPath + ".record";
}

std::vector<int> userSignalsIn(const std::string& mask)
{
    std::vector<int> signals;
    int signal = 1;
    for (auto digit = mask.rbegin(); digit != mask.rend(); ++digit) {
        const int value = std::stoi(std::string(1, *digit), nullptr, 16);
        for (int bit = 0; bit < 4; ++bit, ++signal) {
            if ((value & (1 << bit)) != 0 && signal != 32 && signal != 33)
                signals.push_back(signal);
        }
    }
    return signals;
}

}  // namespace testing_support
