// The restart as a caller makes it: with a recorder standing in for Boomerun,
// an accepted restart starts it once with the call line Boomerun reads as
// asked, and a refused one returns its error having started nothing.

#include "restart/handover/CallerIdentity.h"
#include "restart/RecordedStart.h"
#include "restart/RestartContext.h"

#include <boomerun_restart/restart.h>
#include <boomerun_restart/restart.hpp>

#include "relauncher/model/CallLineCheck.h"

#include "common/paths/AbsolutePath.h"
#include "common/handover/HandOver.h"
#include "common/paths/OwnPath.h"
#include "common/handover/RunRecord.h"

#include "RelauncherStandIn.h"
#include "StartRecord.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using boomerun::RestartOptions;
using boomerun::RestartResult;
using boomerun::RestartStatus;
using boomerun::Visibility;
using testing_support::awaitLaunchedRecorders;
using testing_support::readStartRecords;
using testing_support::recordFileOf;
using testing_support::TempDirectory;

#ifdef _WIN32
// Appended to the name under which the recorder is installed as the program to restart, giving
// app/program.exe here and plain app/program on other systems.
const std::string executableSuffix = ".exe";
#else
const std::string executableSuffix;
#endif

// Sets an environment variable (or removes it) for the life of the object.
class EnvironmentVariable {
public:
    // Keeps the pointer it is given as the name, so the name must outlive the object; the callers
    // here pass string literals. The old value is saved before the new one is set.
    EnvironmentVariable(const char* name, const std::optional<std::string>& value) : name_(name)
    {
        // The value is copied into a string at once, because the pointer getenv returns may be
        // changed or left dangling by the setenv or _putenv_s that follows. A variable that was
        // not set leaves previous_ empty.
        if (const char* previous = std::getenv(name))
            previous_ = previous;
        set(value);
    }
    // An empty previous_ removes the variable again, so one that did not exist before does not
    // stay behind as an empty one.
    ~EnvironmentVariable() { set(previous_); }
    // A copy would restore the variable a second time, at the end of its own life, and could undo
    // a value set in between.
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

    // May be called again during the object's life: previous_ is not touched, so the destructor
    // still restores the value from before construction. HandOverPlace and the noDisplay refusal
    // rely on this to change a variable the fixture has already set.
    void set(const std::optional<std::string>& value)
    {
#ifdef _WIN32
        // An empty value removes the variable.
        ::_putenv_s(name_, value ? value->c_str() : "");
#else
        // Here no value and an empty value differ: nullopt unsets the variable, while an empty
        // string leaves it set and empty.
        if (value)
            ::setenv(name_, value->c_str(), 1);
        else
            ::unsetenv(name_);
#endif
    }

private:

    const char* name_;
    std::optional<std::string> previous_;
};

class Restart : public ::testing::Test {
protected:
    // The one start of the stand-in: parameters 1 to 4 as Boomerun reads them.
    std::vector<std::string> parametersBoomerunReceived()
    {
        // The relauncher runs as a process of its own, so its record may appear some time after
        // restart() has returned; this waits for it.
        const auto records = awaitLaunchedRecorders(relauncherRecord, 1);
        // A fatal ASSERT cannot be used in a function that returns a value. The empty list
        // returned below makes the caller's comparison fail instead of letting front() run on an
        // empty vector.
        EXPECT_EQ(records.size(), 1u);
        if (records.empty())
            return {};
#ifndef _WIN32
        EXPECT_EQ(records.front().arguments.front(), relauncher);
        // A process that leads its own session has a session id equal to its process id, so
        // equality shows that the relauncher was detached from the session of the test.
        EXPECT_EQ(records.front().sessionId, records.front().pid) << "started in a session of its own";
        // The first part of a descriptor entry is its number. Exactly 0, 1 and 2 must be open, so
        // a file or pipe the caller held open and leaked into the relauncher shows up as an extra
        // number.
        std::set<int> descriptors;
        for (const auto& descriptor : records.front().descriptors)
            descriptors.insert(descriptor.first);
        EXPECT_EQ(descriptors, (std::set<int>{0, 1, 2})) << "inherited a descriptor";
#endif
        return records.front().parameters;
    }

    void expectNothingStarted()
    {
#ifndef _WIN32
        // With no child at all, waitpid returns -1 and sets errno to ECHILD. A running child would
        // give 0 and an exited one its process id, so even a start that failed early and wrote no
        // record is noticed. errno has to be read before another call can change it.
        EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD) << "a process was started";
#endif
        // Both records are checked, since the program could also have been started directly,
        // without the relauncher.
        EXPECT_TRUE(readStartRecords(relauncherRecord).empty());
        EXPECT_TRUE(readStartRecords(recordFileOf(program)).empty());
    }

    // The smallest set of options that is accepted: the program and the relauncher are named and
    // the rest stays at its default. Tests change single fields of it, so a different outcome
    // comes from that change.
    RestartOptions options() const
    {
        RestartOptions options;
        options.program = program;
        options.relauncher = relauncher;
        return options;
    }

    TempDirectory dir;
    RelauncherStandIn standIn{dir};
    std::string relauncher = standIn.path;
    std::string relauncherRecord = standIn.recordFile;
    std::string program = dir.installProgram(RECORDER_PATH, "app/program" + executableSuffix);
    // Boomerun's window needs no display on the offscreen platform.
    EnvironmentVariable platform{"QT_QPA_PLATFORM", std::string("offscreen")};
    // Stays empty unless a test needs DISPLAY changed. As a member it keeps the change in force
    // until the test ends and then restores the old value.
    std::optional<EnvironmentVariable> display;

    // The hand-over files left in this test's own place (the stand-in does
    // not take them as Boomerun does).
    std::vector<std::string> handOverFiles() const
    {
        std::vector<std::string> files;
        // With an error code, a folder that does not exist gives an iterator equal to the end
        // instead of an exception, so the list is empty when no hand-over was ever written.
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(dir.file(handOverFolder), ignored))
            files.push_back(entry.path().string());
        return files;
    }

    // Boomerun's run record and the hand-overs in places of this test's own.
#ifdef _WIN32
    const std::string recordFolder = "local/Boomerun/";
    const std::string handOverFolder = "local/Boomerun/handover";
    EnvironmentVariable localAppData{"LOCALAPPDATA", dir.makeDirectory("local")};
#else
    // The fixture makes just the runtime directory above it. The boomerun folder inside is left to
    // the restart, or to a HandOverPlace case that prepares it in a particular state.
    const std::string handOverFolder = "runtime/boomerun";
    // Ends in a slash because tests append file names such as runs.jsonl directly to it.
    const std::string recordFolder = "state/boomerun/";
    EnvironmentVariable stateHome{"XDG_STATE_HOME", dir.makeDirectory("state")};
    // Not const, so that HandOverPlace can point it elsewhere or unset it within a test.
    EnvironmentVariable runtimeDirectory{"XDG_RUNTIME_DIR", dir.makeDirectory("runtime")};
#endif
};

TEST_F(Restart, EmptyMessageHiddenPauseTwoReachBoomerunAsComposed)
{
    RestartOptions hiddenQuick = options();
    hiddenQuick.visibility = Visibility::hidden;
    hiddenQuick.pause = 2;
    const RestartResult result = boomerun::restart(hiddenQuick);
    ASSERT_TRUE(result.started()) << result.errorText;
    EXPECT_TRUE(result.errorText.empty());

    const std::vector<std::string> parameters = parametersBoomerunReceived();
    // The order is program, message, visibility, pause. A missing message travels as "0" in the
    // second place, and the "0" in the third means hidden.
    ASSERT_EQ(parameters, (std::vector<std::string>{program, "0", "0", "2"}));
    // Boomerun's own checks take them as no message, hidden, 2 ticks.
    const auto outcome = relauncher::checkCallLine({parameters[0], parameters[1], parameters[2], parameters[3]},
                                                   dir.file("installed/Boomerun"));
    // Has to be fatal: std::get on the next line throws if the outcome holds something other than
    // CallAccepted.
    ASSERT_TRUE(std::holds_alternative<relauncher::CallAccepted>(outcome));
    // The second field is true for hidden, the reverse of the call line, where hidden is "0". The
    // message parameter "0" has become an empty message.
    EXPECT_EQ(std::get<relauncher::CallAccepted>(outcome),
              (relauncher::CallAccepted{"", true, 2, common::absolutePath(program)}));
    EXPECT_TRUE(readStartRecords(recordFileOf(program)).empty()) << "only Boomerun starts the program";
}

TEST_F(Restart, MessageVisibilityAndPauseReachBoomerunAsComposed)
{
    // Fields are given by position, so this depends on the order message, visibility, pause,
    // program, relauncher in RestartOptions. The message holds spaces, a two-byte UTF-8 character
    // and the shell characters & and ;, which would be split or altered if a shell or a wrong
    // encoding came between.
    const RestartResult result = boomerun::restart(
        RestartOptions{"Back in a moment, with \xc3\xa9 & ;", Visibility::visible, 20, program, relauncher});
    ASSERT_TRUE(result.started()) << result.errorText;
    const std::vector<std::string> parameters = parametersBoomerunReceived();
    // Visible is "1" on the call line and comes back as false in the hidden field of CallAccepted
    // below.
    ASSERT_EQ(parameters, (std::vector<std::string>{program, "Back in a moment, with \xc3\xa9 & ;", "1", "20"}));
    const auto outcome = relauncher::checkCallLine({parameters[0], parameters[1], parameters[2], parameters[3]},
                                                   dir.file("installed/Boomerun"));
    EXPECT_EQ(std::get<relauncher::CallAccepted>(outcome),
              (relauncher::CallAccepted{"Back in a moment, with \xc3\xa9 & ;", false, 20,
                                        common::absolutePath(program)}));
}

// The path this test program was started by: its first argument made
// absolute (ctest starts it by its full path).
std::string startedBy()
{
#ifdef _WIN32
    return common::ownExecutablePath();
#else
    std::string firstArgument;
    // Arguments in this file are separated by zero bytes, so reading up to the first one gives
    // exactly the first argument, even if the path contains spaces or line breaks.
    std::getline(std::ifstream("/proc/self/cmdline"), firstArgument, '\0');
    return common::absolutePath(firstArgument);
#endif
}

// With no program named, the one restarted is the path this program was
// started by, recorded as it started; an AppImage's variables that this
// process merely inherited change nothing.
TEST_F(Restart, DefaultProgramIsThePathThisProgramWasStartedBy)
{
    // Names a real executable file, so a restart that did follow APPIMAGE would find a usable
    // program there and return a path different from the expected one.
    const EnvironmentVariable appImage("APPIMAGE", dir.installProgram(RECORDER_PATH, "Editor.AppImage"));
    const EnvironmentVariable appDirectory("APPDIR", dir.file(""));
    const std::string expected = startedBy();
    EXPECT_EQ(boomerun::currentRestartContext().programPath, expected);

    RestartOptions restartSelf;
    restartSelf.relauncher = relauncher;
    const RestartResult result = boomerun::restart(restartSelf);
    ASSERT_TRUE(result.started()) << result.errorText;
    const std::vector<std::string> parameters = parametersBoomerunReceived();
    ASSERT_FALSE(parameters.empty());
    EXPECT_EQ(parameters.front(), expected);
}

#ifndef _WIN32
TEST_F(Restart, AStartTheSystemRefusesNamesItsCause)
{
    // One argument over the system's limit of 128 KiB.
    RestartOptions tooLong = options();
    // 128 * 1024 is 131072 characters; with its terminating zero the argument takes 131073 bytes,
    // one more than the system accepts for a single argument.
    tooLong.message = std::string(128 * 1024, 'm');
    const RestartResult result = boomerun::restart(tooLong);
    EXPECT_EQ(result.status, RestartStatus::launchFailed);
    // The message may be repeated in a long error text, so the failure output is cut to 200
    // characters.
    EXPECT_NE(result.errorText.find("the call line is longer than the system lets a program's arguments be"),
              std::string::npos) << result.errorText.substr(0, 200);
    expectNothingStarted();
    EXPECT_TRUE(handOverFiles().empty()) << "the hand-over of a Boomerun that did not start was left behind";
}
#endif

std::string fileText(const std::string& path)
{
    // Binary mode keeps the bytes as written, which decodeHandOver and the path comparisons need.
    // A file that cannot be opened reads as an empty string, so a missing file shows as a failed
    // comparison in the caller.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// What Boomerun is handed beside the call line: this very process, the
// times, and the program's directory and arguments, those recorded as it
// started unless others are given.
struct HandOverCase {
    // Becomes part of the test's name, so it must be unique within the suite and made of letters
    // and digits, as GoogleTest demands.
    const char* name;
    // Called in the test body, when the temporary directory exists; it may both change the options
    // and create what they refer to.
    std::function<void(RestartOptions&, const TempDirectory&)> arrange;
    // A function rather than a value, because the test's directory is not yet known when the cases
    // are listed. The test fills in the caller's process id and start mark afterwards, as these
    // are the same for all cases.
    std::function<common::HandOver(const TempDirectory&)> expected;  // less the caller
};

class HandOver : public Restart, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(HandOver, ReachesBoomerunInAFileOfThisUsersOnly)
{
    RestartOptions o = options();
    GetParam().arrange(o, dir);
    const RestartResult result = boomerun::restart(o);
    ASSERT_TRUE(result.started()) << result.errorText;
    EXPECT_EQ(parametersBoomerunReceived().size(), 4u);
    // The variable has to reach the relauncher through the environment given to it; setting it in
    // this process would pass it on to unrelated children as well.
    EXPECT_EQ(std::getenv("BOOMERUN_HANDOVER"), nullptr) << "set in the caller's own environment";

    const std::vector<std::string> files = handOverFiles();
    ASSERT_EQ(files.size(), 1u);
    const std::string name = std::filesystem::path(files.front()).filename().string();
    // rfind with position 0 can match just at the start, so a result of 0 means the name begins
    // with this prefix.
    EXPECT_EQ(name.rfind("boomerun-handover-", 0), 0u) << name;
#ifndef _WIN32
    EXPECT_EQ(fileText(standIn.handOverVariableFile), files.front()) << "Boomerun was not told where it is";
    // lstat does not follow links, so a link in place of the folder, or of the file below, would
    // be judged as a link and fail the checks.
    struct stat folder {};
    ASSERT_EQ(::lstat(dir.file(handOverFolder).c_str(), &folder), 0);
    // The mask 07777 takes in the set-id and sticky bits too, so the mode must be exactly 0700 and
    // not merely include it.
    EXPECT_EQ(folder.st_mode & 07777, 0700u);
    struct stat file {};
    ASSERT_EQ(::lstat(files.front().c_str(), &file), 0);
    EXPECT_TRUE(S_ISREG(file.st_mode));
    EXPECT_EQ(file.st_mode & 07777, 0600u);
    EXPECT_EQ(file.st_uid, ::geteuid());
    // A count of 1 means no second hard link gives the same file another name.
    EXPECT_EQ(file.st_nlink, 1u);
#endif
    common::HandOver expected = GetParam().expected(dir);
    const boomerun::CallerIdentity caller = boomerun::ownCallerIdentity();
    expected.callerPid = caller.processId;
    expected.callerStart = caller.startMark;
    // Without this, a start mark that could not be determined would be empty on both sides and the
    // comparison below would still pass.
    EXPECT_FALSE(expected.callerStart.empty());
    EXPECT_EQ(common::decodeHandOver(fileText(files.front())), expected);
}

// The wait and settle times keep the defaults of common::HandOver. Cases built on this therefore
// also fail if those defaults and the ones in RestartOptions drift apart.
common::HandOver recordedHandOver()
{
    common::HandOver handOver;
    handOver.workingDirectory = boomerun::recordedStart().workingDirectory;
    handOver.arguments = boomerun::recordedStart().arguments;
    return handOver;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HandOver,
    ::testing::Values(
        HandOverCase{"DefaultsAreTheStartsDirectoryAndArguments", [](RestartOptions&, const TempDirectory&) {},
                     [](const TempDirectory&) { return recordedHandOver(); }},
        HandOverCase{"GivenOnesInstead",
                     [](RestartOptions& o, const TempDirectory& d) {
                         // Marks the arguments as given. The NoArguments case sets this flag
                         // alone, and its empty list then means no arguments instead of a
                         // fall-back to the recorded ones.
                         o.replaceArguments = true;
                         // The argument with a space must stay one argument and the empty one must
                         // not be dropped, so three go in and three are expected back.
                         o.arguments = {"--flag", "two words", ""};
                         o.workingDirectory = d.makeDirectory("work");
                         // Given in seconds but handed over in milliseconds, hence the 5000
                         // expected below. A settle time of 0 is a valid value and must not be
                         // replaced by the default.
                         o.waitBound = std::chrono::seconds(5);
                         o.settleTime = std::chrono::milliseconds(0);
                     },
                     [](const TempDirectory& d) {
                         common::HandOver handOver;
                         handOver.waitMilliseconds = 5000;
                         handOver.settleMilliseconds = 0;
                         handOver.workingDirectory = d.file("work");
                         handOver.arguments = {"--flag", "two words", ""};
                         return handOver;
                     }},
        HandOverCase{"NoArguments",
                     [](RestartOptions& o, const TempDirectory&) { o.replaceArguments = true; },
                     [](const TempDirectory&) {
                         common::HandOver handOver = recordedHandOver();
                         handOver.arguments.clear();
                         return handOver;
                     }}),
    [](const ::testing::TestParamInfo<HandOverCase>& info) { return std::string(info.param.name); });

#ifndef _WIN32
// Where the hand-over is written: the runtime directory's own folder when it
// is this user's and safe, else /tmp, where it is made exclusively.
struct PlaceCase {
    const char* name;
    std::function<std::optional<std::string>(const TempDirectory&)> runtimeDirectory;  // none: unset
    // True expects the file in runtime/boomerun of the test's directory, false expects it in /tmp.
    bool inRuntimeDirectory;
};

class HandOverPlace : public Restart, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(HandOverPlace, IsThisUsersOwn)
{
    // Replaces the value the fixture set. The call also prepares the folder the case describes, so
    // it has to come before the restart.
    runtimeDirectory.set(GetParam().runtimeDirectory(dir));
    const RestartResult result = boomerun::restart(options());
    ASSERT_TRUE(result.started()) << result.errorText;
    EXPECT_EQ(parametersBoomerunReceived().size(), 4u);
    const std::string path = fileText(standIn.handOverVariableFile);
    const std::string folder = GetParam().inRuntimeDirectory ? dir.file("runtime/boomerun") : "/tmp";
    EXPECT_EQ(path.rfind(folder + "/boomerun-handover-", 0), 0u) << path;
    struct stat file {};
    // Not fatal, so that the test still gets to the removal of the file below.
    EXPECT_EQ(::lstat(path.c_str(), &file), 0);
    EXPECT_EQ(file.st_mode & 07777, 0600u);
    // A file in /tmp lies outside the test's own directory and would otherwise remain after the
    // run.
    if (!GetParam().inRuntimeDirectory)
        ::unlink(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HandOverPlace,
    ::testing::Values(
        PlaceCase{"RuntimeDirectory", [](const TempDirectory& d) { return d.file("runtime"); }, true},
        PlaceCase{"ItsFolderThereAlready",
                  [](const TempDirectory& d) {
                      // The mode is set explicitly, since the one a new directory gets depends on
                      // the umask of the process running the tests.
                      std::filesystem::permissions(d.makeDirectory("runtime/boomerun"),
                                                   std::filesystem::perms(0700));
                      return d.file("runtime");
                  },
                  true},
        PlaceCase{"Unset", [](const TempDirectory&) { return std::nullopt; }, false},
        PlaceCase{"Relative", [](const TempDirectory&) { return std::string("runtime"); }, false},
        PlaceCase{"Missing", [](const TempDirectory& d) { return d.file("gone"); }, false},
        PlaceCase{"ItsFolderIsALink",
                  [](const TempDirectory& d) {
                      const std::string elsewhere = d.makeDirectory("elsewhere");
                      // The target has the right owner and mode, so the link itself is the sole
                      // reason left for falling back to /tmp.
                      std::filesystem::permissions(elsewhere, std::filesystem::perms(0700));
                      std::filesystem::create_directory_symlink(elsewhere, d.file("runtime/boomerun"));
                      return d.file("runtime");
                  },
                  false},
        PlaceCase{"ItsFolderIsOpenToOthers",
                  [](const TempDirectory& d) {
                      // Mode 0755 lets others list the folder, though not write to it; that is
                      // already enough for the restart to use /tmp.
                      std::filesystem::permissions(d.makeDirectory("runtime/boomerun"),
                                                   std::filesystem::perms(0755));
                      return d.file("runtime");
                  },
                  false}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });
#endif

TEST_F(Restart, AHandOverLargerThanBoomerunTakesIsRefused)
{
    RestartOptions o = options();
    o.replaceArguments = true;
    // The argument alone is 16 * 1024 * 1024 bytes, exactly the limit, and whatever else the
    // hand-over holds takes it over.
    o.arguments = {std::string(16 * 1024 * 1024, 'a')};
    const RestartResult result = boomerun::restart(o);
    EXPECT_EQ(result.status, RestartStatus::valueNotCarried);
    EXPECT_EQ(result.errorText,
              "The arguments and the directory to hand over come to more than the 16 MiB Boomerun takes.");
    expectNothingStarted();
    EXPECT_TRUE(handOverFiles().empty());
}

// What a refused restart reports, through both interfaces.
struct RefusedCase {
    const char* name;
    RestartStatus status;
    boomerun_restart_status cStatus;
};

class RefusedRestart : public Restart, public ::testing::WithParamInterface<RefusedCase> {
protected:
    // Starts from acceptable options and spoils one thing for the wanted status. For noDisplay it
    // changes the environment as well, so it must be called before the restart and its effect
    // lasts until the fixture is destroyed.
    RestartOptions refusedOptions()
    {
        RestartOptions o = options();
        switch (GetParam().status) {
        // One above 20, which an earlier test shows being accepted.
        case RestartStatus::pauseOutOfRange: o.pause = 21; break;
        // A slash and 78 letters make 79 characters. No such file exists either, so the expected
        // status also requires the length to be checked before the file is looked for.
        case RestartStatus::programPathTooLong: o.program = "/" + std::string(78, 'p'); break;
        case RestartStatus::programNotFound: o.program = dir.file("app/gone"); break;
        case RestartStatus::programNotExecutable: o.program = dir.writeFile("app/readme.txt", "text"); break;
        case RestartStatus::relauncherNotFound: o.relauncher = dir.file("nowhere/Boomerun"); break;
        case RestartStatus::relauncherNotExecutable: o.relauncher = dir.writeFile("stand-in/notes.txt", "text"); break;
        case RestartStatus::programIsRelauncher: o.program = relauncher; break;
        case RestartStatus::valueNotCarried: o.message = "a \"quoted\" word"; break;
        // An existing executable that is not the relauncher, so the checks for a missing or
        // non-executable file pass and the refusal has to come from telling what the program is.
        case RestartStatus::relauncherNotBoomerun: o.relauncher = "/bin/true"; break;
        case RestartStatus::waitOutOfRange: o.waitBound = std::chrono::hours(2); break;
        case RestartStatus::settleOutOfRange: o.settleTime = std::chrono::milliseconds(-5); break;
        case RestartStatus::loopGuardOutOfRange: o.loopWindow = std::chrono::milliseconds(0); break;
        case RestartStatus::directoryNotFound: o.workingDirectory = dir.file("gone"); break;
        // The fixture's offscreen platform needs no display, so it is switched to xcb, which does,
        // and DISPLAY is then removed.
        case RestartStatus::noDisplay:
            platform.set("xcb");
            display.emplace("DISPLAY", std::nullopt);
            break;
        // A status added to the cases without a way to cause it fails here, rather than running an
        // acceptable restart by accident.
        default: ADD_FAILURE() << "no way to bring about this refusal";
        }
        return o;
    }
};

TEST_P(RefusedRestart, ReturnsItsErrorAndStartsNothing)
{
    const RestartResult result = boomerun::restart(refusedOptions());
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.errorText.empty());
    expectNothingStarted();
}

TEST_P(RefusedRestart, CInterfaceReturnsTheSameErrorAndText)
{
    // Must stay a named object: the C options below borrow pointers into its strings, which have
    // to be valid until the call has returned.
    const RestartOptions o = refusedOptions();
    const RestartResult expected = boomerun::restart(o);

    // Fields not set in o are passed as empty strings rather than null pointers, so the test also
    // requires the C interface to treat an empty path or message as not given.
    boomerun_restart_options cOptions;
    boomerun_restart_options_init(&cOptions);
    cOptions.message = o.message.c_str();
    cOptions.pause = o.pause;
    cOptions.program = o.program.c_str();
    cOptions.relauncher = o.relauncher.c_str();
    cOptions.working_directory = o.workingDirectory.c_str();
    cOptions.wait_ms = static_cast<long>(o.waitBound.count());
    cOptions.settle_ms = static_cast<long>(o.settleTime.count());
    cOptions.loop_limit = o.loopLimit;
    cOptions.loop_window_ms = static_cast<long>(o.loopWindow.count());
    // Large enough for the whole text, since the C interface cuts what does not fit and the
    // comparison is with the full C++ text.
    char errorText[512];
    EXPECT_EQ(boomerun_restart_with_options(&cOptions, errorText, sizeof errorText), GetParam().cStatus);
    EXPECT_EQ(std::string(errorText), expected.errorText);
    expectNothingStarted();
}

// The cases stand in an array because some depend on the platform, and a preprocessor condition
// inside the arguments of a macro such as INSTANTIATE_TEST_SUITE_P has undefined behaviour.
const RefusedCase refusedCases[] = {
        RefusedCase{"PauseOutOfRange", RestartStatus::pauseOutOfRange, BOOMERUN_RESTART_PAUSE_OUT_OF_RANGE},
        RefusedCase{"ProgramPathTooLong", RestartStatus::programPathTooLong, BOOMERUN_RESTART_PROGRAM_PATH_TOO_LONG},
        RefusedCase{"ProgramNotFound", RestartStatus::programNotFound, BOOMERUN_RESTART_PROGRAM_NOT_FOUND},
        RefusedCase{"ProgramNotExecutable", RestartStatus::programNotExecutable,
                    BOOMERUN_RESTART_PROGRAM_NOT_EXECUTABLE},
        RefusedCase{"RelauncherNotFound", RestartStatus::relauncherNotFound, BOOMERUN_RESTART_RELAUNCHER_NOT_FOUND},
        RefusedCase{"RelauncherNotExecutable", RestartStatus::relauncherNotExecutable,
                    BOOMERUN_RESTART_RELAUNCHER_NOT_EXECUTABLE},
        RefusedCase{"ProgramIsRelauncher", RestartStatus::programIsRelauncher,
                    BOOMERUN_RESTART_PROGRAM_IS_RELAUNCHER},
        RefusedCase{"ValueNotCarried", RestartStatus::valueNotCarried, BOOMERUN_RESTART_VALUE_NOT_CARRIED},
        RefusedCase{"WaitOutOfRange", RestartStatus::waitOutOfRange, BOOMERUN_RESTART_WAIT_OUT_OF_RANGE},
        RefusedCase{"SettleOutOfRange", RestartStatus::settleOutOfRange, BOOMERUN_RESTART_SETTLE_OUT_OF_RANGE},
        RefusedCase{"LoopGuardOutOfRange", RestartStatus::loopGuardOutOfRange,
                    BOOMERUN_RESTART_LOOP_GUARD_OUT_OF_RANGE},
        RefusedCase{"DirectoryNotFound", RestartStatus::directoryNotFound, BOOMERUN_RESTART_DIRECTORY_NOT_FOUND},
#ifndef _WIN32
        RefusedCase{"RelauncherNotBoomerun", RestartStatus::relauncherNotBoomerun,
                    BOOMERUN_RESTART_RELAUNCHER_NOT_BOOMERUN},
        RefusedCase{"NoDisplay", RestartStatus::noDisplay, BOOMERUN_RESTART_NO_DISPLAY},
#endif
};

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedRestart, ::testing::ValuesIn(refusedCases),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// The loop guard, as the run record shows the program's earlier restarts.
struct LoopCase {
    const char* name;
    int current;     // recent restarts of the program in runs.jsonl
    int rotated;     // and in runs.jsonl.1
    bool linked;     // runs.jsonl is a link to the file that holds them
    int limit;
    bool refused;
};

class LoopGuard : public Restart, public ::testing::WithParamInterface<LoopCase> {
protected:
    // Returns the given number of identical records in the format of the run record, or an empty
    // text for 0. They name this test's program, began 5 s ago and so lie within the default
    // window of 60 s, and are marked as confirmed hand-overs.
    std::string restartLines(int count) const
    {
        common::RunRecord record;
        record.began = std::chrono::system_clock::now() - std::chrono::seconds(5);
        record.program = program;
        record.handOver = true;
        record.outcome = common::RunOutcome::Confirmed;
        std::string lines;
        for (int index = 0; index < count; ++index)
            lines += common::runRecordLine(record);
        return lines;
    }
};

TEST_P(LoopGuard, RefusesTheRestartThatWouldPassTheLimit)
{
    const LoopCase& c = GetParam();
    if (c.linked) {
#ifdef _WIN32
        GTEST_SKIP() << "links need a privilege on Windows";
#else
        const std::string target = dir.writeFile("elsewhere/runs.jsonl", restartLines(c.current));
        // symlink does not create missing parent directories, so the folder must exist before the
        // link is made.
        dir.makeDirectory(recordFolder);
        ASSERT_EQ(::symlink(target.c_str(), dir.file(recordFolder + "runs.jsonl").c_str()), 0);
#endif
    } else {
        dir.writeFile(recordFolder + "runs.jsonl", restartLines(c.current));
    }
    // Written in all cases; with a count of 0 it is an empty file, which must add nothing.
    dir.writeFile(recordFolder + "runs.jsonl.1", restartLines(c.rotated));
    RestartOptions o = options();
    o.loopLimit = c.limit;
    const RestartResult result = boomerun::restart(o);
    if (c.refused) {
        EXPECT_EQ(result.status, RestartStatus::restartLoop);
        // The number reported is the sum of both files: with 1 current and 2 rotated the text says
        // 3 times.
        EXPECT_EQ(result.errorText, "This program was restarted " + std::to_string(c.current + c.rotated)
                                        + " times in the last 60 s; restarting it again was refused to stop a "
                                          "restart loop.");
        expectNothingStarted();
    } else {
        EXPECT_TRUE(result.started()) << result.errorText;
        EXPECT_EQ(parametersBoomerunReceived().size(), 4u);
    }
}

// A restart is refused once the recorded ones have reached the limit: 2 against 3 starts, 1 + 2
// against 3 is refused, and 3 + 1 against 5 starts. In the link case the 3 records behind the link
// count as 0, so the restart goes ahead.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoopGuard,
    ::testing::Values(LoopCase{"TwoRestartsAreBelowTheLimit", 2, 0, false, 3, false},
                      LoopCase{"ThreeRestartsReachIt", 3, 0, false, 3, true},
                      LoopCase{"TheRotatedFileCounts", 1, 2, false, 3, true},
                      LoopCase{"ALimitOfOne", 1, 0, false, 1, true},
                      LoopCase{"AHigherLimit", 3, 1, false, 5, false},
                      LoopCase{"ARecordReachedByALinkIsNotRead", 3, 0, true, 3, false}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

// A status alone carries no count or window, so this text is worded generally where the result of
// a restart gives the numbers.
TEST(CInterface, TheLoopStatusHasTheGuardsText)
{
    EXPECT_STREQ(boomerun_restart_status_text(BOOMERUN_RESTART_LOOP),
                 "This program was restarted too often in a short time; restarting it again was refused to stop a "
                 "restart loop.");
}

TEST_F(Restart, CInterfaceStartsWithNoMessageHiddenPauseTwo)
{
    boomerun_restart_options cOptions;
    boomerun_restart_options_init(&cOptions);
    cOptions.visible = BOOMERUN_HIDDEN;
    cOptions.pause = 2;
    cOptions.program = program.c_str();
    cOptions.relauncher = relauncher.c_str();
    // Filled beforehand so that the check below proves a successful call empties the buffer and
    // does not merely leave it alone.
    char errorText[64] = "left over";
    ASSERT_EQ(boomerun_restart_with_options(&cOptions, errorText, sizeof errorText), BOOMERUN_RESTART_STARTED);
    EXPECT_STREQ(errorText, "");
    EXPECT_EQ(parametersBoomerunReceived(), (std::vector<std::string>{program, "0", "0", "2"}));
}

TEST_F(Restart, CInterfaceCutsTheErrorTextToTheBuffer)
{
    boomerun_restart_options cOptions;
    boomerun_restart_options_init(&cOptions);
    cOptions.pause = 30;
    // Holds seven characters and the terminating zero, so the text is cut after "The pau".
    char errorText[8];
    ASSERT_EQ(boomerun_restart_with_options(&cOptions, errorText, sizeof errorText),
              BOOMERUN_RESTART_PAUSE_OUT_OF_RANGE);
    EXPECT_STREQ(errorText, "The pau");
    // A caller that does not want the text may pass a null pointer with size 0 and still gets the
    // status.
    EXPECT_EQ(boomerun_restart_with_options(&cOptions, nullptr, 0), BOOMERUN_RESTART_PAUSE_OUT_OF_RANGE);
    // Tries the other end of the range: 1 is too short, while other tests start with a pause of 2.
    EXPECT_EQ(boomerun_restart(nullptr, BOOMERUN_VISIBLE, 1), BOOMERUN_RESTART_PAUSE_OUT_OF_RANGE);
    expectNothingStarted();
}

TEST(CInterface, DefaultOptionsAreVisibleFourTicksNoMessageThisProgram)
{
    boomerun_restart_options cOptions;
    boomerun_restart_options_init(&cOptions);
    EXPECT_EQ(cOptions.message, nullptr);
    EXPECT_EQ(cOptions.visible, BOOMERUN_VISIBLE);
    EXPECT_EQ(cOptions.pause, 4);
    EXPECT_EQ(cOptions.program, nullptr);
    EXPECT_EQ(cOptions.relauncher, nullptr);
    EXPECT_STREQ(cOptions.package_bindir, "");
    EXPECT_EQ(cOptions.arguments, nullptr);
    EXPECT_EQ(cOptions.argument_count, 0u);
    EXPECT_EQ(cOptions.working_directory, nullptr);
    // The C options carry times as plain milliseconds, so 60000 is one minute and 2000 two
    // seconds.
    EXPECT_EQ(cOptions.wait_ms, 60000);
    EXPECT_EQ(cOptions.settle_ms, 2000);
    EXPECT_EQ(cOptions.loop_limit, 3);
    EXPECT_EQ(cOptions.loop_window_ms, 60000);
}

TEST(CInterface, ANullArgumentIsRefused)
{
    const char* const arguments[] = {"--flag", nullptr};
    boomerun_restart_options cOptions;
    boomerun_restart_options_init(&cOptions);
    cOptions.arguments = arguments;
    // The count covers the null entry at index 1. The error text counts from one and so calls it
    // argument 2.
    cOptions.argument_count = 2;
    char errorText[128];
    EXPECT_EQ(boomerun_restart_with_options(&cOptions, errorText, sizeof errorText),
              BOOMERUN_RESTART_VALUE_NOT_CARRIED);
    EXPECT_STREQ(errorText, "Argument 2 for the program is a null pointer.");
}

// Equal texts would collapse in the set and make it smaller than the number of statuses. The loop
// runs up to the last status by name, so one added after it is not covered until both bounds here
// are moved, and a gap in the values would bring up the text for unknown statuses.
TEST(CInterface, EveryStatusHasItsOwnText)
{
    std::set<std::string> texts;
    for (int status = BOOMERUN_RESTART_STARTED; status <= BOOMERUN_RESTART_HANDOVER_NOT_WRITTEN; ++status)
        texts.insert(boomerun_restart_status_text(static_cast<boomerun_restart_status>(status)));
    EXPECT_EQ(texts.size(), static_cast<std::size_t>(BOOMERUN_RESTART_HANDOVER_NOT_WRITTEN + 1));
    EXPECT_EQ(texts.count("Unknown restart status."), 0u);
}

}  // namespace
