// The library as another project uses it: the build is installed into a
// fresh prefix, the examples are built against it through find_package (the C
// one also by a project with no C++ compiler) and through pkg-config (in C99
// and in C++14), and each restarts itself through the installed Boomerun.

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

using testing_support::TempDirectory;

struct Finished {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

// Runs a program (found on PATH when the name has no slash), no shell, and
// waits for it.
Finished run(const std::vector<std::string>& command, const std::string& outputFile)
{
    std::vector<char*> argv;
    for (const std::string& argument : command)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    Finished finished;
    if (::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        if (::waitpid(child, &status, 0) == child && WIFEXITED(status))
            finished.exitCode = WEXITSTATUS(status);
    }
    ::posix_spawn_file_actions_destroy(&actions);
    std::ostringstream output;
    output << std::ifstream(outputFile).rdbuf();
    finished.output = output.str();
    return finished;
}

// The words of pkg-config's answer as a shell takes them: a backslash keeps
// the character after it.
std::vector<std::string> shellWords(const std::string& text)
{
    std::vector<std::string> list;
    std::string word;
    bool inWord = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            word += text[++i];
            inWord = true;
        } else if (c == ' ' || c == '\n' || c == '\t') {
            if (inWord)
                list.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        list.push_back(word);
    return list;
}

std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> list;
    std::istringstream stream(text);
    for (std::string word; stream >> word;)
        list.push_back(word);
    return list;
}

// Waits for every process that came to this one (the example's Boomerun and
// what it started) to end; how many there were, or -1 if one did not end well.
int endedDescendants()
{
    int ended = 0;
    bool clean = true;
    for (int status = 0; ::waitpid(-1, &status, 0) > 0; ++ended)
        clean = clean && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return clean && errno == ECHILD ? ended : -1;
}

// The last line of Boomerun's run record: how its last run ended, and how
// the program it started had ended within the settle time.
std::string lastRunRecord()
{
    std::ifstream record(std::string(std::getenv("XDG_STATE_HOME")) + "/boomerun/runs.jsonl");
    std::string line;
    for (std::string next; std::getline(record, next);)
        line = next;
    return line;
}

// Boomerun, started with a hand-over, and the program it restarted both ended
// well. Boomerun comes to this process; so does the program when it outlived
// the settle time, else Boomerun collected it and recorded how it ended.
void expectBoomerunAndTheRestartedProgramEndedWell()
{
    const int ended = endedDescendants();
    const std::string record = lastRunRecord();
    EXPECT_NE(record.find("\"handover\":true,"), std::string::npos) << record;
    EXPECT_NE(record.find("\"outcome\":\"confirmed\",\"status\":0,"), std::string::npos) << record;
    const bool collectedByBoomerun = record.find("\"program_status\":0,") != std::string::npos;
    EXPECT_TRUE(collectedByBoomerun || record.find("\"program_status\":null,") != std::string::npos) << record;
    EXPECT_EQ(ended, collectedByBoomerun ? 1 : 2) << "Boomerun and the restarted program, each ending well";
}

class InstalledPackage : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Orphans come to this process: Boomerun outlives the example that
        // started it, and the restarted program outlives Boomerun.
        ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
        work = new TempDirectory;
        // Boomerun's run record of these runs alone.
        ::setenv("XDG_STATE_HOME", work->makeDirectory("state").c_str(), 1);
        prefix = work->makeDirectory("prefix");
        const std::string log = work->file("steps.log");
        const std::vector<std::string> configure{"-G", GENERATOR, "-DCMAKE_MAKE_PROGRAM=" MAKE_PROGRAM,
            "-DCMAKE_PREFIX_PATH=" + prefix, "-DCMAKE_BUILD_TYPE=" BUILD_TYPE, "-DCMAKE_C_COMPILER=" C_COMPILER,
            "-DCMAKE_CXX_COMPILER=" CXX_COMPILER, "-DCMAKE_C_FLAGS=" CXX_FLAGS, "-DCMAKE_CXX_FLAGS=" CXX_FLAGS,
            "-DCMAKE_EXE_LINKER_FLAGS=" LINKER_FLAGS};
        std::vector<std::vector<std::string>> steps{{CMAKE_COMMAND, "--install", BUILD_DIR, "--prefix", prefix}};
        const std::string examples = work->file("examples");
        const std::string cOnly = work->file("c-only");
        for (const auto& [project, build] : {std::pair{std::string(EXAMPLES_DIR), examples},
                                             std::pair{std::string(CONSUMERS_DIR "/consumer-c"), cOnly}}) {
            std::vector<std::string> configureStep{CMAKE_COMMAND, "-S", project, "-B", build};
            configureStep.insert(configureStep.end(), configure.begin(), configure.end());
            steps.push_back(configureStep);
            steps.push_back({CMAKE_COMMAND, "--build", build});
        }
        steps.push_back({CMAKE_COMMAND, "--install", examples, "--prefix", prefix});
        for (const auto& step : steps) {
            const Finished finished = run(step, log);
            ASSERT_EQ(finished.exitCode, 0) << step[1] << " " << step[2] << " failed:\n" << finished.output;
        }
        cOnlyExample = cOnly + "/restart_self_c";
    }

    static void TearDownTestSuite()
    {
        delete work;
        work = nullptr;
    }

    void TearDown() override
    {
        ::unsetenv("PKG_CONFIG_PATH");
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }

    Finished runRestart(const std::string& program)
    {
        return run({program, "--restart"}, work->file("program.out"));
    }

    static TempDirectory* work;
    static std::string prefix;
    static std::string cOnlyExample;  // built by a project with no C++ compiler
};

TempDirectory* InstalledPackage::work = nullptr;
std::string InstalledPackage::prefix;
std::string InstalledPackage::cOnlyExample;

TEST_F(InstalledPackage, ExamplesRestartThemselvesThroughTheInstalledBoomerun)
{
    for (const std::string& example :
         {prefix + "/bin/restart_self", prefix + "/bin/restart_self_c", cOnlyExample}) {
        SCOPED_TRACE(example);
        const Finished finished = runRestart(example);
        EXPECT_EQ(finished.exitCode, 0) << finished.output;
        EXPECT_NE(finished.output.find("closes"), std::string::npos) << finished.output;
        expectBoomerunAndTheRestartedProgramEndedWell();
    }
}

TEST_F(InstalledPackage, RefusedRestartLeavesTheExampleRunningWithItsError)
{
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::unsetenv("DISPLAY");
    for (const std::string& example : {prefix + "/bin/restart_self", cOnlyExample}) {
        SCOPED_TRACE(example);
        const Finished finished = runRestart(example);
        EXPECT_EQ(finished.exitCode, 1);
        EXPECT_NE(finished.output.find("There is no display for Boomerun's window"), std::string::npos)
            << finished.output;
        EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "something was started";
    }
}

// Built by pkg-config's flags alone, away from the installation: the
// installation's Boomerun is found through the directory those flags name.
TEST_F(InstalledPackage, PkgConfigBuildsCAndCxx14ProgramsThatRestart)
{
    ::setenv("PKG_CONFIG_PATH", (prefix + "/" LIBDIR "/pkgconfig").c_str(), 1);
    const Finished flags = run({"pkg-config", "--cflags", "--libs", "boomerun_restart"}, work->file("pkg-config.out"));
    ASSERT_EQ(flags.exitCode, 0) << flags.output;

    const struct {
        std::vector<std::string> compile;
        const char* program;
    } cases[] = {
        {{C_COMPILER, "-std=c99", "-pedantic-errors", EXAMPLES_DIR "/restart_self.c"}, "restart_self_pc"},
        {{CXX_COMPILER, "-std=c++14", "-pedantic-errors", "-DRESTARTABLE_VERSION=1", CONSUMERS_DIR "/consumer/Restartable.cpp"},
         "restartable_pc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const std::string program = work->file(c.program);
        std::vector<std::string> compile = c.compile;
        compile.insert(compile.end(), {"-o", program});
        for (const std::string& flag : words(std::string(CXX_FLAGS) + " " + LINKER_FLAGS))
            compile.push_back(flag);
        for (const std::string& flag : shellWords(flags.output))
            compile.push_back(flag);
        const Finished built = run(compile, work->file("compile.out"));
        ASSERT_EQ(built.exitCode, 0) << built.output;

        const Finished finished = runRestart(program);
        EXPECT_EQ(finished.exitCode, 0) << finished.output;
        expectBoomerunAndTheRestartedProgramEndedWell();
    }
}

}  // namespace
