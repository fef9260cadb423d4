// The checks made before anything starts, and the call they compose: each
// refusal names its cause, and an accepted restart reads back exactly the
// values asked for, by the rule Boomerun reads its call line.

#include "restart/RestartPlan.h"

#include "restart/search/RelauncherSearch.h"

#include "common/CallLineRules.h"
#include "common/process/CommandLine.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using boomerun::RestartContext;
using boomerun::RestartOptions;
using boomerun::RestartPlan;
using boomerun::RestartResult;
using boomerun::RestartStatus;
using boomerun::Visibility;
using testing_support::TempDirectory;

#ifdef _WIN32
// Appended to the names of installed programs, and to the folder "other/folder" as well, so that
// on Windows the directory case is refused for being a directory and not for lacking the suffix.
const std::string executableSuffix = ".exe";
#else
const std::string executableSuffix;
#endif

// A caller's installation: the program beside its Boomerun, a second
// Boomerun in an installation's binary directory, and files that are not
// programs. Files in notBoomerun answer --version as something else.
struct Installation {
    // Lays out app/, bin/ and other/ afresh for each test, so a case may delete or replace files
    // without touching its neighbours. The body can already use startArguments, although that is
    // declared last, because members are initialised before the body runs.
    Installation()
    {
        program = dir.installProgram(RECORDER_PATH, "app/program" + executableSuffix);
        // The Boomeruns here are only the recorder under Boomerun's file name. That is enough, as
        // the question whether a file is Boomerun is answered by the function that plan() passes
        // in, not by running the file.
        besideRelauncher = dir.installProgram(RECORDER_PATH, "app/" + boomerun::relauncherFileName());
        installedRelauncher = dir.installProgram(RECORDER_PATH, "bin/" + boomerun::relauncherFileName());
        otherProgram = dir.installProgram(RECORDER_PATH, "other/program" + executableSuffix);
        plainFile = dir.writeFile("other/notes.txt", "not a program");
        directory = dir.makeDirectory("other/folder" + executableSuffix);
        // The caller is app/program, so the place beside it is app/. Cases change single fields of
        // this context afterwards, before plan() reads it.
        context = RestartContext{program, "", "", "", startArguments, dir.path()};
    }

    // With no arguments this leaves the program and the relauncher empty, so the caller itself is
    // restarted and Boomerun is searched for. bin/ is set as the installation's directory in each
    // case, so one that needs the search to fail there has to change or clear it.
    RestartOptions options(const std::string& program = "", const std::string& relauncher = "") const
    {
        RestartOptions options;
        options.program = program;
        options.relauncher = relauncher;
        options.packageBinDirectory = dir.file("bin");
        return options;
    }

    // The file beside the program replaced by one that is not a program.
    void spoilBesideRelauncher()
    {
        // Removed first because on POSIX writing into an existing file keeps its permission bits,
        // and the text could then still count as executable.
        std::filesystem::remove(besideRelauncher);
        dir.writeFile("app/" + boomerun::relauncherFileName(), "not a program");
    }

    std::variant<RestartPlan, RestartResult> plan(const RestartOptions& options) const
    {
        // Takes the place of asking a file for its version. An empty answer accepts the file, and
        // any other text is the reason it is refused, which ends up in the error text. The lookup
        // compares path strings exactly, so notBoomerun must hold a path spelled as the search
        // composes it.
        return boomerun::planRestart(options, context, [this](const std::string& relauncher) {
            return notBoomerun.count(relauncher) > 0 ? std::string("answers --version with \"true\"") : std::string();
        });
    }

    // Declared first, so it exists before any path is made in it and is destroyed after the other
    // members.
    TempDirectory dir;
    std::string program;
    std::string besideRelauncher;
    std::string installedRelauncher;
    std::string otherProgram;
    std::string plainFile;
    std::string directory;
    RestartContext context;
    // Empty at the start, which means each file offered as Boomerun is accepted until a case
    // inserts its path here.
    std::set<std::string> notBoomerun;
    // What the caller was started with, as recorded.
    const std::vector<std::string> startArguments{"--flag", "two words"};
};

// One row for each way a restart can be refused. Each starts from an installation that would be
// accepted and spoils one thing, so the status can be traced to that one cause.
struct RefusalCase {
    const char* name;
    // Gets both objects because causes lie on both sides: a pause of 1 is set in the options, an
    // unknown own path in the installation's context. It runs before the plan is made.
    std::function<void(Installation&, RestartOptions&)> arrange;
    RestartStatus status;
    std::string textPart;  // a piece of the error text the caller shows
};

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST(RestartOptions, DefaultPauseIsTheCallLines)
{
    // The acceptance rows below write the default pause out as "4", so a change of this constant
    // must be followed there too.
    EXPECT_EQ(boomerun::RestartOptions().pause, common::call_line::defaultPause);
}

TEST_P(Refusal, NamesItsCause)
{
    Installation installation;
    RestartOptions options = installation.options();
    GetParam().arrange(installation, options);
    const auto planned = installation.plan(options);
    // An assertion that ends the test here, since std::get on a variant holding a plan would throw
    // instead of reporting a plain failure.
    ASSERT_TRUE(std::holds_alternative<RestartResult>(planned));
    const RestartResult& result = std::get<RestartResult>(planned);
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_FALSE(result.started());
    // Only a part of the text is searched for, because many messages also hold paths in the
    // temporary directory, which the table cannot know.
    EXPECT_NE(result.errorText.find(GetParam().textPart), std::string::npos) << result.errorText;
}

// The numeric rows sit mostly one step outside a range, with the accepted ends tested further
// down: pauses 1 and 21 are refused here, while 2 and 20 pass in Acceptance. The own path in
// OwnPathOverSeventyEightBytes is "/" and 78 letters, so 79 bytes. No such file is created, yet
// the expected status is the one for length, so length must be judged before existence.
INSTANTIATE_TEST_SUITE_P(
    Cases, Refusal,
    ::testing::Values(
        RefusalCase{"PauseBelowTwo", [](Installation&, RestartOptions& o) { o.pause = 1; },
                    RestartStatus::pauseOutOfRange, "pause of 1 ticks is not in the range 2 to 20"},
        RefusalCase{"PauseAboveTwenty", [](Installation&, RestartOptions& o) { o.pause = 21; },
                    RestartStatus::pauseOutOfRange, "pause of 21 ticks"},
        RefusalCase{"NegativePause", [](Installation&, RestartOptions& o) { o.pause = -4; },
                    RestartStatus::pauseOutOfRange, "pause of -4 ticks"},
        RefusalCase{"OwnPathUnknown", [](Installation& i, RestartOptions&) { i.context.programPath.clear(); },
                    RestartStatus::ownPathUnknown, "The path this program was started by is not known"},
        RefusalCase{"ProgramPathOverSeventyEightBytes",
                    [](Installation& i, RestartOptions& o) { o.program = i.dir.file(std::string(79, 'p')); },
                    RestartStatus::programPathTooLong, "at most 78 bytes long"},
        RefusalCase{"OwnPathOverSeventyEightBytes",
                    [](Installation& i, RestartOptions&) { i.context.programPath = "/" + std::string(78, 'o'); },
                    RestartStatus::programPathTooLong, "is 79 bytes long"},
        RefusalCase{"ProgramMissing", [](Installation& i, RestartOptions& o) { o.program = i.dir.file("gone"); },
                    RestartStatus::programNotFound, "was not found"},
        RefusalCase{"ProgramIsADirectory", [](Installation& i, RestartOptions& o) { o.program = i.directory; },
                    RestartStatus::programNotFound, "was not found"},
        RefusalCase{"ProgramNotExecutable", [](Installation& i, RestartOptions& o) { o.program = i.plainFile; },
                    RestartStatus::programNotExecutable, "is not executable"},
        RefusalCase{"ExplicitRelauncherMissing",
                    [](Installation& i, RestartOptions& o) { o.relauncher = i.dir.file("nowhere/Boomerun"); },
                    RestartStatus::relauncherNotFound, "was not found at"},
        RefusalCase{"ExplicitRelauncherIsADirectory",
                    [](Installation& i, RestartOptions& o) { o.relauncher = i.directory; },
                    RestartStatus::relauncherNotFound, "was not found at"},
        RefusalCase{"NoRelauncherBesideOrInstalled",
                    [](Installation& i, RestartOptions& o) {
                        // Moves the caller to other/, where no Boomerun lies beside it. The line
                        // after it points the installation's directory to the same folder, so
                        // neither place can supply one.
                        i.context.programPath = i.otherProgram;
                        o.packageBinDirectory = i.dir.file("other");
                    },
                    RestartStatus::relauncherNotFound, "was not found at"},
        RefusalCase{"RelauncherNotExecutable",
                    [](Installation& i, RestartOptions& o) { o.relauncher = i.plainFile; },
                    RestartStatus::relauncherNotExecutable, "is not executable"},
        RefusalCase{"ExplicitRelauncherIsNotBoomerun",
                    [](Installation& i, RestartOptions& o) {
                        // This file is there and executable, so it passes the checks on the file
                        // itself and only its answer to --version can refuse it.
                        o.relauncher = i.otherProgram;
                        i.notBoomerun.insert(i.otherProgram);
                    },
                    RestartStatus::relauncherNotBoomerun, "is not a Boomerun this library can speak to: it answers"},
        // Found nowhere, but a file that will not do is what the status names.
        RefusalCase{"NoPlaceHoldsABoomerunThatAnswers",
                    [](Installation& i, RestartOptions&) {
                        // Both paths must be listed: with only the first, the search would go on
                        // to bin/ and succeed, as NotBoomerunBesideIsPassedOver shows.
                        i.notBoomerun = {i.besideRelauncher, i.installedRelauncher};
                    },
                    RestartStatus::relauncherNotBoomerun, "was not found at any place it is looked for"},
        RefusalCase{"NoDisplay",
                    [](Installation& i, RestartOptions&) { i.context.displayRefusal = "There is no display."; },
                    RestartStatus::noDisplay, "There is no display."},
        RefusalCase{"OneBytePath", [](Installation&, RestartOptions& o) { o.program = "a"; },
                    RestartStatus::valueNotCarried, "a path of fewer than 2 bytes stands for none there"},
        RefusalCase{"ProgramIsTheRelauncher",
                    [](Installation& i, RestartOptions& o) { o.program = i.besideRelauncher; },
                    RestartStatus::programIsRelauncher, "Boomerun itself"},
        RefusalCase{"MessageWithADoubleQuote",
                    [](Installation&, RestartOptions& o) { o.message = "say \"hi\" now"; },
                    RestartStatus::valueNotCarried, "cannot carry the message intact"},
        RefusalCase{"MessageWithALoneDoubleQuote",
                    [](Installation&, RestartOptions& o) { o.message = "5\" screen"; },
                    RestartStatus::valueNotCarried, "cannot carry the message intact"},
        RefusalCase{"MessageWithAZeroByte",
                    [](Installation&, RestartOptions& o) { o.message = std::string("cut\0off", 7); },
                    RestartStatus::valueNotCarried, "cannot carry the message intact"},
        RefusalCase{"MessageThatMeansNoMessage", [](Installation&, RestartOptions& o) { o.message = "0"; },
                    RestartStatus::valueNotCarried, "means no message"},
        RefusalCase{"NoWaitForTheCaller",
                    [](Installation&, RestartOptions& o) { o.waitBound = std::chrono::milliseconds(0); },
                    RestartStatus::waitOutOfRange, "The wait for this program to end of 0 ms is not in the range 1"},
        RefusalCase{"WaitOverAnHour",
                    [](Installation&, RestartOptions& o) { o.waitBound = std::chrono::milliseconds(3'600'001); },
                    RestartStatus::waitOutOfRange, "of 3600001 ms is not in the range 1 to 3600000 ms"},
        RefusalCase{"NegativeSettleTime",
                    [](Installation&, RestartOptions& o) { o.settleTime = std::chrono::milliseconds(-1); },
                    RestartStatus::settleOutOfRange, "The settle time of -1 ms is not in the range 0 to 60000 ms"},
        RefusalCase{"SettleTimeOverAMinute",
                    [](Installation&, RestartOptions& o) { o.settleTime = std::chrono::milliseconds(60'001); },
                    RestartStatus::settleOutOfRange, "The settle time of 60001 ms"},
        RefusalCase{"LoopLimitZero", [](Installation&, RestartOptions& o) { o.loopLimit = 0; },
                    RestartStatus::loopGuardOutOfRange, "The loop guard's limit of 0 restarts is not in the range 1 to 100"},
        RefusalCase{"LoopLimitOverAHundred", [](Installation&, RestartOptions& o) { o.loopLimit = 101; },
                    RestartStatus::loopGuardOutOfRange, "limit of 101 restarts"},
        RefusalCase{"LoopWindowZero",
                    [](Installation&, RestartOptions& o) { o.loopWindow = std::chrono::milliseconds(0); },
                    RestartStatus::loopGuardOutOfRange, "The loop guard's window of 0 ms is not in the range 1"},
        RefusalCase{"LoopWindowOverAnHour",
                    [](Installation&, RestartOptions& o) { o.loopWindow = std::chrono::hours(2); },
                    RestartStatus::loopGuardOutOfRange, "window of 7200000 ms"},
        RefusalCase{"ArgumentWithAZeroByte",
                    [](Installation&, RestartOptions& o) {
                        // Without this switch the given arguments would be ignored in favour of
                        // the recorded ones, and the zero byte would not come into play.
                        o.replaceArguments = true;
                        // The length 7 is passed because a string made from the literal alone
                        // would stop at the zero byte and hold just "cut". The message counts
                        // arguments from one, hence "Argument 2".
                        o.arguments = {"fine", std::string("cut\0off", 7)};
                    },
                    RestartStatus::valueNotCarried, "Argument 2 for the program holds a zero byte"},
        RefusalCase{"StartDirectoryUnknown",
                    [](Installation& i, RestartOptions&) { i.context.workingDirectory.clear(); },
                    RestartStatus::directoryNotFound, "The directory this program was started in is not known"},
        RefusalCase{"RelativeDirectory", [](Installation&, RestartOptions& o) { o.workingDirectory = "app"; },
                    RestartStatus::directoryNotFound, "The working directory is not an absolute path: app"},
        RefusalCase{"DirectoryMissing",
                    [](Installation& i, RestartOptions& o) { o.workingDirectory = i.dir.file("gone"); },
                    RestartStatus::directoryNotFound, "is not a directory that is there"},
        RefusalCase{"DirectoryIsAFile", [](Installation& i, RestartOptions& o) { o.workingDirectory = i.plainFile; },
                    RestartStatus::directoryNotFound, "is not a directory that is there"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

#ifndef _WIN32
// Names Windows does not allow, and links.
TEST(RefusalOfPaths, ADoubleQuoteInAPathCannotBeCarried)
{
    Installation installation;
    // Both files are really installed under these names, so the refusal cannot come from a missing
    // or non-executable file. It has to come from the double quote in the path.
    const std::string oddProgram = installation.dir.installProgram(RECORDER_PATH, "odd/say \"hi\"");
    const std::string oddRelauncher = installation.dir.installProgram(RECORDER_PATH, "odd/Boom\"erun");
    const struct {
        RestartOptions options;
        std::string textPart;
    } cases[] = {
        {installation.options(oddProgram), "the path of the program to restart"},
        {installation.options("", oddRelauncher), "Boomerun's path"},
    };
    for (const auto& c : cases) {
        const auto planned = installation.plan(c.options);
        ASSERT_TRUE(std::holds_alternative<RestartResult>(planned));
        EXPECT_EQ(std::get<RestartResult>(planned).status, RestartStatus::valueNotCarried);
        // The two rows share one status, so this text is what proves that the right path was
        // blamed.
        EXPECT_NE(std::get<RestartResult>(planned).errorText.find(c.textPart), std::string::npos);
    }
}

TEST(RefusalOfPaths, AProgramThatLeadsToBoomerunByALinkIsBoomerun)
{
    Installation installation;
    const std::string link = installation.dir.file("other/restart-me");
    // The link lies in another folder and has another name than Boomerun, so comparing path
    // strings would let it through. The refusal requires that both paths are resolved to the file
    // they lead to.
    std::filesystem::create_symlink(installation.besideRelauncher, link);
    const auto planned = installation.plan(installation.options(link));
    ASSERT_TRUE(std::holds_alternative<RestartResult>(planned));
    EXPECT_EQ(std::get<RestartResult>(planned).status, RestartStatus::programIsRelauncher);
}

TEST(RefusalOfPaths, WildcardsInTheProgramsNameAreRefusedForTheirRealCause)
{
    // Boomerun's exists rule takes '?' as a wildcard: a first match that is a
    // directory hides the program that is really there, and a match that is
    // a file of another name does not make a missing program executable.
    Installation installation;
    installation.dir.makeDirectory("wild/a1b");
    installation.dir.writeFile("text/a1b", "not a program");
    // The first row creates its program while the table is built, so wild/ then holds both the
    // directory a1b and the file "a?b". The second row only names a path: text/ holds nothing but
    // a1b. Both expect the same status, and the text tells the causes apart.
    const struct {
        std::string program;
        RestartStatus status;
        const char* textPart;
    } cases[] = {
        {installation.dir.installProgram(RECORDER_PATH, "wild/a?b"), RestartStatus::programNotFound,
         "Boomerun would not find the program to restart: it takes * and ? in a file name as wildcards"},
        {installation.dir.file("text/a?b"), RestartStatus::programNotFound, "The program to restart was not found"},
    };
    for (const auto& c : cases) {
        const auto planned = installation.plan(installation.options(c.program));
        ASSERT_TRUE(std::holds_alternative<RestartResult>(planned));
        EXPECT_EQ(std::get<RestartResult>(planned).status, c.status);
        EXPECT_NE(std::get<RestartResult>(planned).errorText.find(c.textPart), std::string::npos)
            << std::get<RestartResult>(planned).errorText;
    }
}
#endif

// The expected paths are functions of the installation, not strings, because the table is built
// before the temporary directory of a test exists.
struct AcceptanceCase {
    const char* name;
    std::function<void(Installation&, RestartOptions&)> arrange;
    std::function<std::string(const Installation&)> relauncher;
    std::function<std::string(const Installation&)> program;
    // In order these are the message, the visibility and the pause. {"0", "1", "4"} reads as no
    // message, visible, four ticks. An empty message still fills its place with "0", as the later
    // values are found by position.
    std::vector<std::string> laterParameters;  // parameters 2 to 4 as Boomerun reads them
};

class Acceptance : public ::testing::TestWithParam<AcceptanceCase> {};

TEST_P(Acceptance, BoomerunReadsBackTheValuesAskedFor)
{
    Installation installation;
    RestartOptions options = installation.options();
    GetParam().arrange(installation, options);
    const auto planned = installation.plan(options);
    // The text after << is evaluated only when the assertion fails, that is when the variant holds
    // a result, so this std::get does not throw on a plan.
    ASSERT_TRUE(std::holds_alternative<RestartPlan>(planned)) << std::get<RestartResult>(planned).errorText;
    const RestartPlan& plan = std::get<RestartPlan>(planned);

    const std::string relauncher = GetParam().relauncher(installation);
    const std::string program = GetParam().program(installation);
    EXPECT_EQ(plan.relauncher, relauncher);
    // Parameter 1 is the program, so the full list has four entries, and the comparison also
    // catches a missing or an additional one.
    std::vector<std::string> parameters{program};
    parameters.insert(parameters.end(), GetParam().laterParameters.begin(), GetParam().laterParameters.end());
    EXPECT_EQ(plan.parameters, parameters);

    // Splits the composed line again and expects the relauncher followed by the four parameters.
    // This catches quoting errors that the comparison of plan.parameters cannot see: were the
    // message "  back in a moment " not quoted, it would fall apart into several words and push
    // the visibility and the pause out of place.
    std::vector<std::string> readBack{relauncher};
    readBack.insert(readBack.end(), parameters.begin(), parameters.end());
    EXPECT_EQ(common::splitCommandLine(plan.callLine), readBack) << plan.callLine;
}

std::string programOf(const Installation& i) { return i.program; }
std::string besideRelauncherOf(const Installation& i) { return i.besideRelauncher; }

// Separate from the macro that uses it, since one row depends on the platform and a conditional
// inside macro arguments is undefined behaviour. Most rows change one thing against the defaults,
// so the expected relauncher shows the order of the search: the explicit path, the variable,
// beside the caller, then the installation's directory.
const AcceptanceCase acceptanceCases[] = {
        AcceptanceCase{"DefaultsRestartTheCallerVisiblyAfterFourTicks", [](Installation&, RestartOptions&) {},
                       besideRelauncherOf, programOf, {"0", "1", "4"}},
        AcceptanceCase{"EmptyMessageHiddenPauseTwoKeepTheirPlaces",
                       [](Installation&, RestartOptions& o) {
                           o.visibility = Visibility::hidden;
                           // The lowest pause that is accepted; the row PauseBelowTwo refuses 1.
                           o.pause = 2;
                       },
                       besideRelauncherOf, programOf, {"0", "0", "2"}},
        AcceptanceCase{"SpacesInTheMessageArePartOfIt",
                       [](Installation&, RestartOptions& o) {
                           // Two spaces in front and one at the end, all of which must survive the
                           // splitting of the line.
                           o.message = "  back in a moment ";
                           o.pause = 20;
                       },
                       besideRelauncherOf, programOf, {"  back in a moment ", "1", "20"}},
        AcceptanceCase{"MessageWithShellAndNonAsciiCharacters",
                       [](Installation&, RestartOptions& o) { o.message = "caf\xc3\xa9 & $(x) `y` ; | 1"; },
                       besideRelauncherOf, programOf, {"caf\xc3\xa9 & $(x) `y` ; | 1", "1", "4"}},
        AcceptanceCase{"InstalledRelauncherWhenNoneBesideTheCaller",
                       [](Installation& i, RestartOptions&) { i.context.programPath = i.otherProgram; },
                       [](const Installation& i) { return i.installedRelauncher; },
                       [](const Installation& i) { return i.otherProgram; }, {"0", "1", "4"}},
        // The search goes on past a place whose file will not do.
        AcceptanceCase{"NotExecutableBesideIsPassedOver",
                       [](Installation& i, RestartOptions&) { i.spoilBesideRelauncher(); },
                       [](const Installation& i) { return i.installedRelauncher; }, programOf, {"0", "1", "4"}},
        AcceptanceCase{"NotBoomerunBesideIsPassedOver",
                       [](Installation& i, RestartOptions&) { i.notBoomerun.insert(i.besideRelauncher); },
                       [](const Installation& i) { return i.installedRelauncher; }, programOf, {"0", "1", "4"}},
        AcceptanceCase{"VariableComesFirst",
                       [](Installation& i, RestartOptions&) { i.context.relauncherVariable = i.installedRelauncher; },
                       [](const Installation& i) { return i.installedRelauncher; }, programOf, {"0", "1", "4"}},
        AcceptanceCase{"VariableNotBoomerunIsPassedOver",
                       [](Installation& i, RestartOptions&) {
                           // The file is executable but listed as not being Boomerun, so the
                           // search moves on to the one beside the caller. An explicit relauncher
                           // with the same defect is refused instead, as
                           // ExplicitRelauncherIsNotBoomerun shows.
                           i.context.relauncherVariable = i.otherProgram;
                           i.notBoomerun.insert(i.otherProgram);
                       },
                       besideRelauncherOf, programOf, {"0", "1", "4"}},
#ifndef _WIN32
        AcceptanceCase{"PathWhenNoOtherPlaceHasOne",
                       [](Installation& i, RestartOptions& o) {
                           i.context.programPath = i.otherProgram;
                           // Has to be cleared because options() sets it to bin/, which holds the
                           // very file expected here. The case would then pass without PATH being
                           // read.
                           o.packageBinDirectory.clear();
                           // Four entries: a relative one, an empty one, a directory without a
                           // Boomerun, and the one that holds it. The first three must neither end
                           // the search nor be chosen, as the absolute path from the last entry is
                           // expected.
                           i.context.pathVariable = "bin::" + i.dir.file("other") + ":" + i.dir.file("bin");
                       },
                       [](const Installation& i) { return i.installedRelauncher; },
                       [](const Installation& i) { return i.otherProgram; }, {"0", "1", "4"}},
#endif
        AcceptanceCase{"ExplicitRelauncherWins",
                       [](Installation& i, RestartOptions& o) { o.relauncher = i.installedRelauncher; },
                       [](const Installation& i) { return i.installedRelauncher; }, programOf, {"0", "1", "4"}},
        AcceptanceCase{"ExplicitProgramRestartsAnotherProgram",
                       [](Installation& i, RestartOptions& o) {
                           // The program restarted need not be the caller. Boomerun is still
                           // searched for beside the caller in app/, not beside this program in
                           // other/, which is why the row expects besideRelauncherOf.
                           o.program = i.otherProgram;
                           o.message = "Hello";
                           o.pause = 6;
                           o.visibility = Visibility::hidden;
                       },
                       besideRelauncherOf, [](const Installation& i) { return i.otherProgram; },
                       {"Hello", "0", "6"}},
};

INSTANTIATE_TEST_SUITE_P(
    Cases, Acceptance, ::testing::ValuesIn(acceptanceCases),
    [](const ::testing::TestParamInfo<AcceptanceCase>& info) { return std::string(info.param.name); });

// What the plan hands over beside the call line: the program's arguments and
// directory (the recorded ones unless others are given) and the two times.
struct HandedOverCase {
    const char* name;
    std::function<void(Installation&, RestartOptions&)> arrange;
    std::vector<std::string> arguments;
    std::function<std::string(const Installation&)> directory;
    long long waitMilliseconds;
    long long settleMilliseconds;
};

class HandedOver : public ::testing::TestWithParam<HandedOverCase> {};

TEST_P(HandedOver, AreTheValuesAskedForOrThoseRecordedAtTheStart)
{
    Installation installation;
    RestartOptions options = installation.options();
    GetParam().arrange(installation, options);
    const auto planned = installation.plan(options);
    ASSERT_TRUE(std::holds_alternative<RestartPlan>(planned)) << std::get<RestartResult>(planned).errorText;
    const RestartPlan& plan = std::get<RestartPlan>(planned);
    EXPECT_EQ(plan.arguments, GetParam().arguments);
    EXPECT_EQ(plan.workingDirectory, GetParam().directory(installation));
    EXPECT_EQ(plan.waitMilliseconds, GetParam().waitMilliseconds);
    EXPECT_EQ(plan.settleMilliseconds, GetParam().settleMilliseconds);

    // As the file carries it to Boomerun, with the caller that asked.
    const common::HandOver handOver = boomerun::handOverOf(plan, boomerun::CallerIdentity{4321, "8812345"});
    // Written out from the row and not from the plan, so a field that handOverOf drops or swaps
    // shows up. The two identity values must come through unchanged.
    const common::HandOver expected{4321,
                                    "8812345",
                                    GetParam().waitMilliseconds,
                                    GetParam().settleMilliseconds,
                                    GetParam().directory(installation),
                                    GetParam().arguments};
    EXPECT_EQ(handOver, expected);
    // The round trip checks the encoding against its own decoder. It has to keep the number of
    // arguments as well as their bytes: ReplacedByNone has an empty list, while
    // ReplacedByOthersKeptExactly begins with an empty argument that must remain an entry.
    EXPECT_EQ(common::decodeHandOver(common::encodeHandOver(handOver)), expected);
}

std::string startDirectoryOf(const Installation& i) { return i.dir.path(); }

const HandedOverCase handedOverCases[] = {
        HandedOverCase{"DefaultsAreTheStartsArgumentsAndDirectoryAMinuteAndTwoSeconds",
                       [](Installation&, RestartOptions&) {}, {"--flag", "two words"}, startDirectoryOf, 60'000,
                       2'000},
        // Arguments given without saying they replace the recorded ones are
        // not taken.
        HandedOverCase{"ArgumentsAloneDoNotReplace",
                       [](Installation&, RestartOptions& o) { o.arguments = {"other"}; }, {"--flag", "two words"},
                       startDirectoryOf, 60'000, 2'000},
        HandedOverCase{"ReplacedByNone", [](Installation&, RestartOptions& o) { o.replaceArguments = true; }, {},
                       startDirectoryOf, 60'000, 2'000},
        HandedOverCase{"ReplacedByOthersKeptExactly",
                       [](Installation&, RestartOptions& o) {
                           o.replaceArguments = true;
                           // A double quote is accepted here though the same character in a
                           // message is refused, because arguments are not put on the call line.
                           o.arguments = {"", " spaced ", "\"quoted\"", "caf\xc3\xa9", "$(x) ; |"};
                       },
                       {"", " spaced ", "\"quoted\"", "caf\xc3\xa9", "$(x) ; |"}, startDirectoryOf, 60'000, 2'000},
        HandedOverCase{"DirectoryGiven",
                       [](Installation& i, RestartOptions& o) { o.workingDirectory = i.dir.file("other"); },
                       {"--flag", "two words"}, [](const Installation& i) { return i.dir.file("other"); }, 60'000,
                       2'000},
        HandedOverCase{"ShortestTimes",
                       [](Installation&, RestartOptions& o) {
                           o.waitBound = std::chrono::milliseconds(1);
                           // Zero is a valid settle time but not a valid wait: NoWaitForTheCaller
                           // refuses a wait of 0 ms, so 1 ms is the shortest.
                           o.settleTime = std::chrono::milliseconds(0);
                       },
                       {"--flag", "two words"}, startDirectoryOf, 1, 0},
        HandedOverCase{"LongestTimes",
                       [](Installation&, RestartOptions& o) {
                           // One hour is 3,600,000 ms and still accepted; WaitOverAnHour refuses
                           // 3,600,001. The settle time below ends in the same way at 60,000 ms.
                           o.waitBound = std::chrono::hours(1);
                           o.settleTime = std::chrono::minutes(1);
                       },
                       {"--flag", "two words"}, startDirectoryOf, 3'600'000, 60'000},
};

INSTANTIATE_TEST_SUITE_P(
    Cases, HandedOver, ::testing::ValuesIn(handedOverCases),
    [](const ::testing::TestParamInfo<HandedOverCase>& info) { return std::string(info.param.name); });

TEST(RestartOptions, LoopGuardDefaultsToThreeRestartsInAMinute)
{
    const RestartOptions options;
    EXPECT_EQ(options.loopLimit, 3);
    EXPECT_EQ(options.loopWindow, std::chrono::seconds(60));
    // These two defaults together mean that a plain restart repeats the recorded arguments in the
    // recorded directory, which the first HandedOver row checks through the plan.
    EXPECT_FALSE(options.replaceArguments);
    EXPECT_TRUE(options.workingDirectory.empty());
}

TEST(RelauncherSearch, TheRefusalListsEveryPlaceTriedAndWhyItWasPassedOver)
{
    // Sets up three places that fail in three different ways: the variable names a missing file,
    // the file beside the program is not executable, and the installed one gives a wrong answer.
    Installation installation;
    installation.context.relauncherVariable = installation.dir.file("nowhere/Boomerun");
    installation.spoilBesideRelauncher();
    installation.notBoomerun.insert(installation.installedRelauncher);
    const auto planned = installation.plan(installation.options());
    ASSERT_TRUE(std::holds_alternative<RestartResult>(planned));
    const RestartResult& result = std::get<RestartResult>(planned);
    // The status belongs to the second place. The missing file before it does not decide the
    // status, and neither does the installed one tried after it.
    EXPECT_EQ(result.status, RestartStatus::relauncherNotExecutable);
    // The whole text is compared, so the order of the places, the label in brackets and the reason
    // after each are fixed by this test.
    EXPECT_EQ(result.errorText, "Boomerun was not found at any place it is looked for: "
                                    + installation.dir.file("nowhere/Boomerun") + " (BOOMERUN_RELAUNCHER) is not there; "
                                    + installation.besideRelauncher + " (beside this program) is not executable; "
                                    + installation.installedRelauncher
                                    + " (the installation's binary directory) answers --version with \"true\".");
}

TEST(ProgramPathLength, SeventyEightBytesAreAccepted)
{
    Installation installation;
    // The length of this prefix differs between machines, so the file name is padded to fit. The
    // check below leaves room for at least one letter and keeps the unsigned subtraction from
    // wrapping around.
    const std::string directory = installation.dir.file("");
    if (directory.size() + executableSuffix.size() >= 78)
        GTEST_SKIP() << "the temporary directory's path is too long for this case";
    // With a prefix of 30 bytes the name gets 48 letters on POSIX, or 44 and ".exe" on Windows,
    // which makes 78 either way.
    const std::string program = installation.dir.installProgram(
        RECORDER_PATH, std::string(78 - directory.size() - executableSuffix.size(), 'p') + executableSuffix);
    // Confirms the arithmetic before the plan is judged, as a shorter path would pass without
    // testing the limit. One byte more is refused in OwnPathOverSeventyEightBytes.
    ASSERT_EQ(program.size(), 78u);
    const auto planned = installation.plan(installation.options(program));
    EXPECT_TRUE(std::holds_alternative<RestartPlan>(planned));
}

}  // namespace
