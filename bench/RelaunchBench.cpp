// Times the relaunch with real processes and the recorder as the program to
// call back. The recorder notes its start on the monotonic clock the moment its
// main begins; this program compares that with a moment of its own choosing:
//
//   relaunch_bench precision <boomerun_countdown> <recorder> <pause> <runs>
//       the launch's lateness: the recorder's start minus the moment the
//       countdown started (told by boomerun_countdown, bounded by its ticks)
//       minus pause x 400 ms
//       and of that, how late the last tick arrived in Boomerun
//   relaunch_bench spawn <recorder> <runs>
//       the floor under any launch: the recorder's start minus the moment just
//       before this program started it itself
//   relaunch_bench roundtrip <bench_caller> <Boomerun> <recorder> <pause> <runs>
//       the round trip: the recorder's start minus the moment just before the
//       caller was started; the caller starts Boomerun, which starts the recorder
//   relaunch_bench handover <late_caller> <Boomerun> <recorder> <pause> <linger ms> <runs>
//       the wait for the old instance: the recorder's start minus the moment
//       the caller, which restarts through the library and stays on for the
//       linger time, told it ended (a negative figure is a start before then)
//
// Prints one line: "median_ms <m> max_ms <x> min_ms <n> early <count>" (with
// precision also "tick_median_ms <m> tick_max_ms <x>" and "to_countdown_ms
// <median>", from just before Boomerun was started to its countdown's start),
// and one line per run on standard error. Every wait is bounded; a run that does not
// finish in time ends the benchmark with exit status 1.
#include "MonotonicClock.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr long long tickNs = 400'000'000;
constexpr long long graceNs = 15'000'000'000;

// Starts a program with the given arguments; its standard output goes to the
// given descriptor when there is one. Returns the process id, or 0.
pid_t spawn(const std::vector<std::string>& arguments, int outputFd = -1)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawnattr_init(&attributes);
    if (outputFd >= 0)
        ::posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
    sigset_t noSignals;
    sigemptyset(&noSignals);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    ::posix_spawnattr_setsigmask(&attributes, &noSignals);
    pid_t child = 0;
    const int error = ::posix_spawn(&child, argv.front(), &actions, &attributes, argv.data(), environ);
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? child : 0;
}

// Waits until the deadline for a child (any when pid is -1) to end. Returns the
// id of the child that ended, 0 when the time ran out, -1 when there is none.
pid_t awaitChild(pid_t pid, long long deadlineNs)
{
    sigset_t childSignal;
    sigemptyset(&childSignal);
    sigaddset(&childSignal, SIGCHLD);
    for (;;) {
        const pid_t ended = ::waitpid(pid, nullptr, WNOHANG);
        if (ended != 0)
            return ended;
        const long long left = deadlineNs - bench::monotonicNs();
        if (left <= 0)
            return 0;
        const timespec wait{static_cast<time_t>(left / 1'000'000'000), static_cast<long>(left % 1'000'000'000)};
        ::sigtimedwait(&childSignal, nullptr, &wait);
    }
}

// Reaps every child, orphans handed to this process included, until none is
// left. Returns false when the deadline came first.
bool awaitNoChildren(long long deadlineNs)
{
    for (;;) {
        const pid_t ended = awaitChild(-1, deadlineNs);
        if (ended < 0)
            return errno == ECHILD;
        if (ended == 0)
            return false;
    }
}

// Everything the descriptor delivers until it is closed or the deadline passes.
std::string readAll(int fd, long long deadlineNs)
{
    std::string text;
    char buffer[256];
    for (;;) {
        const long long left = deadlineNs - bench::monotonicNs();
        if (left <= 0)
            break;
        pollfd watched{fd, POLLIN, 0};
        if (::poll(&watched, 1, static_cast<int>(left / 1'000'000) + 1) <= 0)
            continue;
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

// The numbers of the "<key> <number>" lines of a text, in order.
std::vector<long long> valuesOf(const std::string& text, const std::string& key)
{
    std::vector<long long> values;
    std::istringstream lines(text);
    std::string name;
    long long value = 0;
    while (lines >> name >> value) {
        if (name == key)
            values.push_back(value);
    }
    return values;
}

// The monotonic start time of the recorder's only start, if it recorded one.
std::optional<long long> recordedStart(const std::string& recordFile)
{
    std::ifstream in(recordFile);
    std::string key;
    long long value = 0;
    std::optional<long long> start;
    int starts = 0;
    while (in >> key) {
        if (key == "start")
            ++starts;
        else if (key == "monotonic_ns" && in >> value)
            start = value;
    }
    return starts == 1 ? start : std::nullopt;
}

// When the countdown started, as closely as the harness can tell without
// touching Boomerun: the moment the window's creation returned, or earlier. The
// timer is switched on during that creation, which goes on afterwards (the font
// database loads then), and tick k can arrive no sooner than k x 400 ms after
// the start, so each tick bounds the start too. The smallest bound is taken.
// It is never before the true start, so a launch can look earlier than it was
// by at most the most punctual tick's delay, and an early launch always shows.
long long countdownStart(long long creationReturned, const std::vector<long long>& ticks)
{
    long long start = creationReturned;
    for (std::size_t index = 0; index < ticks.size(); ++index)
        start = std::min(start, ticks[index] - static_cast<long long>(index + 1) * tickNs);
    return start;
}

struct Figures {
    double median = 0;
    double max = 0;
    double min = 0;
    int early = 0;
};

Figures summarise(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    Figures figures;
    const std::size_t n = values.size();
    figures.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    figures.max = values.back();
    figures.min = values.front();
    figures.early = static_cast<int>(std::count_if(values.begin(), values.end(), [](double v) { return v < 0; }));
    return figures;
}

int usage()
{
    std::fprintf(stderr,
                 "usage: relaunch_bench precision <boomerun_countdown> <recorder> <pause> <runs>\n"
                 "       relaunch_bench spawn <recorder> <runs>\n"
                 "       relaunch_bench roundtrip <bench_caller> <Boomerun> <recorder> <pause> <runs>\n"
                 "       relaunch_bench handover <late_caller> <Boomerun> <recorder> <pause> <linger ms> <runs>\n");
    return 2;
}

}  // namespace

int main(int argc, char* argv[])
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool precision = args.size() == 5 && args[0] == "precision";
    const bool roundTrip = args.size() == 6 && args[0] == "roundtrip";
    const bool floor = args.size() == 3 && args[0] == "spawn";
    const bool handOver = args.size() == 7 && args[0] == "handover";
    if (!precision && !roundTrip && !floor && !handOver)
        return usage();
    // The arguments before the runs: the recorder, the pause, and with
    // handover the linger time.
    const std::size_t tail = handOver ? 2 : 1;
    const std::string pause = floor ? "2" : args[args.size() - tail - 1];
    const long long lingerNs = handOver ? std::atoll(args[5].c_str()) * 1'000'000LL : 0;
    const int pauseCount = std::atoi(pause.c_str());
    const int runs = std::atoi(args.back().c_str());
    if (pauseCount < 2 || pauseCount > 20 || runs < 1 || lingerNs < 0)
        return usage();

    // Boomerun and the program it starts outlive their parents; as orphans they
    // come to this process, which can then wait for them. SIGCHLD stays blocked
    // so that the waits can take it with a time limit.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    sigset_t childSignal;
    sigemptyset(&childSignal);
    sigaddset(&childSignal, SIGCHLD);
    ::sigprocmask(SIG_BLOCK, &childSignal, nullptr);

    std::string directory = (std::filesystem::temp_directory_path() / "relaunch-bench-XXXXXX").string();
    if (::mkdtemp(directory.data()) == nullptr)
        return 1;
    const std::string recorder = directory + "/recorder";
    std::filesystem::copy_file(args[args.size() - (floor ? 2 : tail + 2)], recorder);
    const std::string recordFile = recorder + ".record";

    std::vector<double> results;
    std::vector<double> toCountdown;
    std::vector<double> tickLate;
    bool finished = true;
    for (int run = 0; run < runs && finished; ++run) {
        std::filesystem::remove(recordFile);
        const long long deadline = bench::monotonicNs() + pauseCount * tickNs + lingerNs + graceNs;
        long long from = 0;
        if (precision) {
            int pipeFds[2];
            if (::pipe2(pipeFds, O_CLOEXEC) != 0)
                return 1;
            const long long spawned = bench::monotonicNs();
            const pid_t harness = spawn({args[1], recorder, "0", "1", pause}, pipeFds[1]);
            ::close(pipeFds[1]);
            const std::string told = harness > 0 ? readAll(pipeFds[0], deadline) : std::string();
            ::close(pipeFds[0]);
            const auto started = valuesOf(told, "countdown_started_ns");
            const auto ticks = valuesOf(told, "tick_ns");
            finished = started.size() == 1 && static_cast<int>(ticks.size()) == pauseCount;
            from = finished ? countdownStart(started.front(), ticks) : 0;
            toCountdown.push_back(static_cast<double>(from - spawned) / 1e6);
            if (finished)
                tickLate.push_back(static_cast<double>(ticks.back() - from - pauseCount * tickNs) / 1e6);
        } else if (handOver) {
            int pipeFds[2];
            if (::pipe2(pipeFds, O_CLOEXEC) != 0)
                return 1;
            const pid_t caller = spawn({args[1], args[2], recorder, pause, args[5]}, pipeFds[1]);
            ::close(pipeFds[1]);
            const auto ended = valuesOf(caller > 0 ? readAll(pipeFds[0], deadline) : std::string(), "ended_ns");
            ::close(pipeFds[0]);
            finished = ended.size() == 1;
            from = finished ? ended.front() : 0;
        } else if (roundTrip) {
            from = bench::monotonicNs();
            finished = spawn({args[1], args[2], recorder, pause}) > 0;
        } else {
            from = bench::monotonicNs();
            finished = spawn({recorder}) > 0;
        }
        finished = awaitNoChildren(deadline) && finished;
        const auto recorded = recordedStart(recordFile);
        if (!finished || !recorded) {
            std::fprintf(stderr, "run %d did not finish: no launch recorded in time\n", run + 1);
            finished = false;
            break;
        }
        const double ms = static_cast<double>(*recorded - from - (precision ? pauseCount * tickNs : 0)) / 1e6;
        std::fprintf(stderr, "run %d: %.2f ms\n", run + 1, ms);
        results.push_back(ms);
    }
    std::filesystem::remove_all(directory);
    if (!finished)
        return 1;

    const Figures figures = summarise(results);
    std::printf("median_ms %.2f max_ms %.2f min_ms %.2f early %d", figures.median, figures.max, figures.min,
                figures.early);
    if (precision) {
        const Figures ticks = summarise(tickLate);
        std::printf(" tick_median_ms %.2f tick_max_ms %.2f to_countdown_ms %.2f", ticks.median, ticks.max,
                    summarise(toCountdown).median);
    }
    std::printf("\n");
    return 0;
}
