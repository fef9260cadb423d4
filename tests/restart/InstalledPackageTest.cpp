// The library as another project uses it: the build is installed into a
// fresh prefix, the examples are built against it through find_package (and
// one through pkg-config), and each restarts itself through the installed
// Boomerun. The recorder stands in for the restarted program as the AppImage
// file that $APPIMAGE names, so its record shows the restart.

#include "StartRecord.h"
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
#include <vector>

extern char** environ;

namespace {

using testing_support::readStartRecords;
using testing_support::recordFileOf;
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

std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> list;
    std::istringstream stream(text);
    for (std::string word; stream >> word;)
        list.push_back(word);
    return list;
}

// Waits for every process that came to this one (the examples' Boomerun and
// what it started) to end; false if one did not end well.
bool allDescendantsEnded()
{
    bool clean = true;
    for (int status = 0; ::waitpid(-1, &status, 0) > 0;)
        clean = clean && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return clean && errno == ECHILD;
}

class InstalledPackage : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Orphans come to this process: Boomerun outlives the example that
        // started it, and the restarted program outlives Boomerun.
        ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
        work = new TempDirectory;
        prefix = work->makeDirectory("prefix");
        const std::string log = work->file("steps.log");
        const std::vector<std::vector<std::string>> steps{
            {CMAKE_COMMAND, "--install", BUILD_DIR, "--prefix", prefix},
            {CMAKE_COMMAND, "-S", EXAMPLES_DIR, "-B", work->file("examples"), "-G", GENERATOR,
             "-DCMAKE_MAKE_PROGRAM=" MAKE_PROGRAM, "-DCMAKE_PREFIX_PATH=" + prefix,
             "-DCMAKE_BUILD_TYPE=" BUILD_TYPE, "-DCMAKE_C_COMPILER=" C_COMPILER, "-DCMAKE_CXX_COMPILER=" CXX_COMPILER,
             "-DCMAKE_C_FLAGS=" CXX_FLAGS, "-DCMAKE_CXX_FLAGS=" CXX_FLAGS, "-DCMAKE_EXE_LINKER_FLAGS=" LINKER_FLAGS},
            {CMAKE_COMMAND, "--build", work->file("examples")},
            {CMAKE_COMMAND, "--install", work->file("examples"), "--prefix", prefix},
        };
        for (const auto& step : steps) {
            const Finished finished = run(step, log);
            ASSERT_EQ(finished.exitCode, 0) << step[1] << " " << step[2] << " failed:\n" << finished.output;
        }
    }

    static void TearDownTestSuite()
    {
        delete work;
        work = nullptr;
    }

    void TearDown() override { ::unsetenv("APPIMAGE"); }

    // Runs an installed example as an AppImage would run it: $APPIMAGE names
    // the file to start again (here a recorder beside the installed Boomerun).
    Finished runAsAppImage(const std::string& example, const std::string& appImage)
    {
        ::setenv("APPIMAGE", appImage.c_str(), 1);
        return run({prefix + "/bin/" + example, "--restart"}, work->file(example + ".out"));
    }

    static TempDirectory* work;
    static std::string prefix;
};

TempDirectory* InstalledPackage::work = nullptr;
std::string InstalledPackage::prefix;

TEST_F(InstalledPackage, ExamplesRestartThemselvesThroughTheInstalledBoomerun)
{
    const struct {
        const char* example;
        const char* appImage;
    } cases[] = {{"restart_self", "Editor.AppImage"}, {"restart_self_c", "Viewer.AppImage"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.example);
        const std::string appImage = work->installProgram(RECORDER_PATH, "prefix/bin/" + std::string(c.appImage));
        const Finished example = runAsAppImage(c.example, appImage);
        EXPECT_EQ(example.exitCode, 0) << example.output;
        EXPECT_NE(example.output.find("closes"), std::string::npos) << example.output;
        EXPECT_TRUE(allDescendantsEnded());

        const auto records = readStartRecords(recordFileOf(appImage));
        ASSERT_EQ(records.size(), 1u) << "the restarted program did not start once";
        EXPECT_EQ(records.front().arguments, std::vector<std::string>{appImage});
    }
}

TEST_F(InstalledPackage, RefusedRestartLeavesTheExampleRunningWithItsError)
{
    const std::string longName = "prefix/bin/" + std::string(60, 'a') + ".AppImage";
    const struct {
        std::string appImage;
        const char* error;
    } cases[] = {
        {work->installProgram(RECORDER_PATH, longName), "bytes long; Boomerun starts programs whose path is at most 78"},
        {work->writeFile("prefix/bin/Notes.AppImage", "text"), "is not executable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.appImage);
        const Finished example = runAsAppImage("restart_self", c.appImage);
        EXPECT_EQ(example.exitCode, 1);
        EXPECT_NE(example.output.find(c.error), std::string::npos) << example.output;
        EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "something was started";
        EXPECT_TRUE(readStartRecords(recordFileOf(c.appImage)).empty());
    }
}

TEST_F(InstalledPackage, PkgConfigBuildsTheCExample)
{
    ::setenv("PKG_CONFIG_PATH", (prefix + "/" LIBDIR "/pkgconfig").c_str(), 1);
    const Finished flags = run({"pkg-config", "--cflags", "--libs", "boomerun-restart"}, work->file("pkg-config.out"));
    ::unsetenv("PKG_CONFIG_PATH");
    ASSERT_EQ(flags.exitCode, 0) << flags.output;

    const std::string program = work->file("restart_self_pc");
    std::vector<std::string> compile{C_COMPILER, EXAMPLES_DIR "/restart_self.c", "-o", program};
    for (const std::string& flag : words(std::string(CXX_FLAGS) + " " + LINKER_FLAGS + " " + flags.output))
        compile.push_back(flag);
    const Finished built = run(compile, work->file("compile.out"));
    ASSERT_EQ(built.exitCode, 0) << built.output;

    // It runs, and its refusals come through: nothing is started.
    ::setenv("APPIMAGE", work->writeFile("Notes.AppImage", "text").c_str(), 1);
    const Finished example = run({program, "--restart"}, work->file("restart_self_pc.out"));
    EXPECT_EQ(example.exitCode, 1);
    EXPECT_NE(example.output.find("is not executable"), std::string::npos) << example.output;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "something was started";
}

}  // namespace
