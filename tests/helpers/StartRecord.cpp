/*
 * Turns the line-based text a recorder writes into StartRecord values. Each line is a key, a space
 * and an escaped value: a start line opens a record, the lines after it fill the newest one, and
 * an end line marks it complete. Two waiting functions sit on top of that reader: one polls the
 * file until enough records are complete, the other reaps child processes first and then reads.
 * The mask decoder stands apart and works on the hexadecimal text of the signal fields.
 */
#include "StartRecord.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

namespace testing_support {

namespace {

// A backslash before n gives a newline; before another character it gives that character, so two
// backslashes give one. A lone backslash at the very end is kept.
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
        // Without a space, find gives npos and substr takes the whole line, so a bare "start" is a
        // key with an empty value.
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? std::string() : unescaped(line.substr(space + 1));
        if (key == "start") {
            records.emplace_back();
            continue;
        }
        if (key == "end" && !records.empty()) {
            records.back().complete = true;
            continue;
        }
        // Lines ahead of the first start have no record to go to.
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
        else if (key == "param")
            record.parameters.push_back(value);
        else if (key == "cmdline")
            record.commandLine = value;
        else if (key == "fd") {
            const std::size_t equals = value.find('=');
            record.descriptors[std::stoi(value.substr(0, equals))] = value.substr(equals + 1);
        } else if (key == "sigblk")
            record.blockedSignals = value;
        else if (key == "sigign")
            record.ignoredSignals = value;
        else if (key == "env") {
            // Split at the first equals sign, since the value may hold more: "A=b=c" gives A and
            // "b=c".
            const std::size_t equals = value.find('=');
            record.environment[value.substr(0, equals)] = equals == std::string::npos ? "" : value.substr(equals + 1);
        } else if (key == "watched")
            record.watchedState = value;
        else if (key == "orphaned")
            record.orphanedParentPid = std::stol(value.substr(value.find(' ') + 1));
    }
    return records;
}

std::vector<StartRecord> awaitStartRecords(const std::string& recordFile, std::size_t count, int timeLimitMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeLimitMs);
    for (;;) {
        std::vector<StartRecord> records = readStartRecords(recordFile);
        const auto complete = static_cast<std::size_t>(
            std::count_if(records.begin(), records.end(), [](const StartRecord& r) { return r.complete; }));
        // The file is read before the clock is checked, so even a limit of 0 gives one look at it.
        // After the limit the result may hold incomplete records.
        if (complete >= count || std::chrono::steady_clock::now() >= deadline)
            return records;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::vector<StartRecord> awaitLaunchedRecorders(const std::string& recordFile, std::size_t count)
{
#ifndef _WIN32
    for (std::size_t reaped = 0; reaped < count; ++reaped) {
        // Takes whichever child ends first, so another child of this process that ends meanwhile
        // counts too. Stops early when waitpid fails, as it does with no children left.
        if (::waitpid(-1, nullptr, 0) <= 0)
            break;
    }
    return readStartRecords(recordFile);
#else
    return awaitStartRecords(recordFile, count);
#endif
}

std::string recordFileOf(const std::string& recorderPath)
{
    return recorderPath + ".record";
}

std::vector<int> userSignalsIn(const std::string& mask)
{
    std::vector<int> signals;
    int signal = 1;
    // The last digit holds signals 1 to 4, so the walk goes from right to left: "4001" gives 1
    // from its last digit and 15 from bit 2 of its first.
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
