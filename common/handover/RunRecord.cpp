/*
 * Renders one run as a single line of JSON. Text values pass through jsonString for quoting and
 * escaping, while numbers and booleans are appended bare and an absent optional becomes null. The
 * enum words and the formatted time are made by the functions above runRecordLine, which only puts
 * the pieces together in order.
 */
#include "common/handover/RunRecord.h"

#include "common/handover/JsonText.h"

#include <cstdio>

namespace common {

namespace {

std::string numberOrNull(const std::optional<long long>& number)
{
    return number ? std::to_string(*number) : std::string("null");
}

std::string numberOrNull(const std::optional<int>& number)
{
    return number ? std::to_string(*number) : std::string("null");
}

}  // namespace

const char* runWaitName(RunWait wait)
{
    // There is no default label, so a compiler that checks switches can report an enumerator left
    // out here.
    switch (wait) {
    case RunWait::OldInstance:
        return "old instance";
    case RunWait::Pause:
        return "pause";
    case RunWait::None:
        break;
    }
    return "none";
}

const char* runOutcomeName(RunOutcome outcome)
{
    switch (outcome) {
    case RunOutcome::Started:
        return "started";
    case RunOutcome::Confirmed:
        return "confirmed";
    case RunOutcome::StoppedAtOnce:
        return "stopped at once";
    case RunOutcome::DidNotClose:
        return "did not close";
    case RunOutcome::Cancelled:
        return "cancelled";
    // Leaves the switch for the return at the end, which also answers for a value outside the
    // enumerators.
    case RunOutcome::CallLineRefused:
        break;
    case RunOutcome::StartFailed:
        return "start failed";
    }
    return "call line refused";
}

std::string recordTime(std::chrono::system_clock::time_point time)
{
    using namespace std::chrono;
    // floor rounds towards the earlier time, which keeps the time of day from going negative
    // before 1970: one millisecond before the epoch gives 1969-12-31 and 23:59:59.999.
    const auto milliseconds = floor<std::chrono::milliseconds>(time);
    const auto day = floor<days>(milliseconds);
    const year_month_day date {day};
    const hh_mm_ss clock {milliseconds - day};
    // A four-digit year makes 24 characters and a terminating zero, so the buffer has room to
    // spare.
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
    return text;
}

std::string runRecordLine(const RunRecord& record)
{
    // jsonString escapes line breaks inside the values, so the newline appended last is the only
    // one and a record stays one line.
    std::string line = "{\"time\":" + jsonString(recordTime(record.began));
    line += ",\"program\":" + jsonString(record.program);
    line += ",\"message\":" + jsonString(record.message);
    line += ",\"visibility\":" + jsonString(record.visibility);
    line += ",\"pause\":" + jsonString(record.pause);
    line += std::string(",\"handover\":") + (record.handOver ? "true" : "false");
    line += ",\"waited_ms\":" + std::to_string(record.waitedMilliseconds);
    line += ",\"waited_for\":" + jsonString(runWaitName(record.waitedFor));
    line += ",\"outcome\":" + jsonString(runOutcomeName(record.outcome));
    line += ",\"status\":" + std::to_string(record.status);
    line += ",\"program_status\":" + numberOrNull(record.programStatus);
    line += ",\"program_signal\":" + numberOrNull(record.programSignal);
    line += ",\"pid\":" + numberOrNull(record.pid);
    line += "}\n";
    return line;
}

}  // namespace common
