/*
 * These tests run the print system's calls against a fake print server, against a socket that does
 * not exist, or past their deadline. A PrintSystem is built from a deadline and a cancel flag. Its
 * calls hand back a message, where an empty one means success. Tests that start a server first
 * confirm that it listens, so a failure to start is not taken for a print error. Job tests also
 * read the server's list of cancelled jobs, and the last two check which paper is chosen.
 */
#include "desktop/printing/posix/PrintSystem.h"

#include "FakePrintServer.h"
#include "TempDirectory.h"
#include "TimingSlack.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using desktop::PrintSystem;
using Clock = PrintSystem::Clock;
using namespace std::chrono_literals;

// A cancelled request is expected to end with this same text, so the message alone does not tell a
// cancel from a missed deadline.
const std::string timedOut = "Connection timed out";

// One request to the print system, as a print makes it; returns its message.
struct Request {
    const char* what;
    // Reduces calls with different results to one message, so the same tests can run on both.
    std::function<std::string(const PrintSystem&)> ask;
};

// GoogleTest finds this by argument-dependent lookup and names the parameter with it; otherwise it
// would fall back to dumping the struct's bytes.
void PrintTo(const Request& request, std::ostream* out)
{
    *out << request.what;
}

const Request defaultPrinter{"the default printer",
                             [](const PrintSystem& system) { return system.defaultPrinter().error; }};
const Request job{"a job", [](const PrintSystem& system) { return system.printPdf("Printer", "Job", "%PDF-1.4\n"); }};

class UnansweredRequest : public ::testing::TestWithParam<Request> {};

TEST_P(UnansweredRequest, GivesUpAtTheDeadline)
{
    const testing_support::FakePrintServer server(testing_support::FakePrintServer::Behaviour::NeverAnswering);
    ASSERT_TRUE(server.listening());
    const std::atomic<bool> cancelled{false};
    // Taken before the deadline is computed from it, so a request that really waits cannot measure
    // less than 1s.
    const Clock::time_point start = Clock::now();
    const PrintSystem system(start + 1s, cancelled);
    EXPECT_EQ(GetParam().ask(system), timedOut);
    const auto took = Clock::now() - start;
    // The lower bound rules out a request that fails at once with the same text.
    EXPECT_GE(took, 1s);
    EXPECT_LT(took, 1s + 2s * testing_support::timingSlack());
}

TEST_P(UnansweredRequest, GivesUpSoonAfterACancel)
{
    const testing_support::FakePrintServer server(testing_support::FakePrintServer::Behaviour::NeverAnswering);
    ASSERT_TRUE(server.listening());
    std::atomic<bool> cancelled{false};
    const Clock::time_point start = Clock::now();
    // The deadline is far off, so an early return can only come from the flag. With a slack of 1
    // the limit below is 2.3s, against 60s.
    const PrintSystem system(start + 60s, cancelled);
    std::thread canceller([&cancelled] {
        std::this_thread::sleep_for(300ms);
        // Set while the request is already waiting, so the flag has to be looked at during the
        // wait and not just at its start.
        cancelled = true;
    });
    EXPECT_EQ(GetParam().ask(system), timedOut);
    // The thread holds a reference to the local flag and must end before the flag does; a joinable
    // std::thread that is destroyed ends the program.
    canceller.join();
    EXPECT_LT(Clock::now() - start, 300ms + 2s * testing_support::timingSlack());
}

TEST_P(UnansweredRequest, PastTheDeadlineNothingIsAsked)
{
    const std::atomic<bool> cancelled{false};
    // The deadline has passed before the call and no server is started here, so the time-out must
    // be reported ahead of any connection error.
    const PrintSystem system(Clock::now() - 1ms, cancelled);
    EXPECT_EQ(GetParam().ask(system), timedOut);
}

INSTANTIATE_TEST_SUITE_P(PrintSystem, UnansweredRequest, ::testing::Values(defaultPrinter, job));

// While it lives, the print system named is a socket that is not there.
class AbsentPrintServer {
public:
    AbsentPrintServer()
    {
        // Copied into a string because the pointer from getenv may not survive the setenv that
        // follows.
        if (const char* server = ::getenv("CUPS_SERVER"))
            previous_ = server;
        ::setenv("CUPS_SERVER", directory_.file("no-server").c_str(), 1);
    }
    ~AbsentPrintServer()
    {
        // An unset variable and one set to an empty string are different states; the optional
        // keeps them apart, so each is restored as it was.
        if (previous_)
            ::setenv("CUPS_SERVER", previous_->c_str(), 1);
        else
            ::unsetenv("CUPS_SERVER");
    }
    AbsentPrintServer(const AbsentPrintServer&) = delete;
    AbsentPrintServer& operator=(const AbsentPrintServer&) = delete;

private:
    // A fresh directory in which "no-server" is never created. It is removed after the
    // destructor's body has restored the variable.
    testing_support::TempDirectory directory_;
    std::optional<std::string> previous_;
};

TEST(PrintSystem, WithoutAPrintSystemThereIsNoDefaultPrinterAndNoJob)
{
    const AbsentPrintServer absent;
    const std::atomic<bool> cancelled{false};
    const PrintSystem system(Clock::now() + 10s, cancelled);
    // The 10s deadline leaves ample time, so the reason itself is expected here and not the
    // time-out text.
    EXPECT_EQ(system.defaultPrinter().error, "There is no default printer currently selected");
    EXPECT_EQ(system.printPdf("Printer", "Job", "%PDF-1.4\n"), "Printer selected is not valid");
}

using Behaviour = testing_support::FakePrintServer::Behaviour;

// A document larger than the connection's buffers, so its sending goes on
// after the server has stopped reading.
const std::string largeDocument = "%PDF-1.4\n" + std::string(4 * 1024 * 1024, ' ');

TEST(PrintSystem, AJobWhoseDocumentWasCutOffFailsAndIsCancelled)
{
    const testing_support::FakePrintServer server(Behaviour::ClosedAtItsStart);
    ASSERT_TRUE(server.listening());
    const std::atomic<bool> cancelled{false};
    const PrintSystem system(Clock::now() + 10s, cancelled);
    const std::string failure = system.printPdf(testing_support::FakePrintServer::printerName, "Job", largeDocument);
    EXPECT_FALSE(failure.empty());
    // The exact wording is left open, but it must not be the time-out: the cut connection has to
    // be noticed before the 10s are over.
    EXPECT_NE(failure, timedOut);
    // Comparing the whole list also shows that the job was cancelled exactly once and no other was
    // touched.
    EXPECT_EQ(server.cancelledJobs(), std::vector<int>{testing_support::FakePrintServer::jobId});
}

TEST(PrintSystem, AJobTheServerTakesSucceeds)
{
    const testing_support::FakePrintServer server(Behaviour::Taken);
    ASSERT_TRUE(server.listening());
    const std::atomic<bool> cancelled{false};
    const PrintSystem system(Clock::now() + 10s, cancelled);
    // The same large document as in the cut-off case, so the size alone must not make a job fail.
    EXPECT_EQ(system.printPdf(testing_support::FakePrintServer::printerName, "Job", largeDocument), "");
    EXPECT_TRUE(server.cancelledJobs().empty());
}

}  // namespace

namespace testing_support {

// This has to stand in the enum's own namespace, where argument-dependent lookup searches; the
// alias Behaviour above does not change that namespace.
void PrintTo(FakePrintServer::Behaviour behaviour, std::ostream* out)
{
    switch (behaviour) {
    case Behaviour::NeverAnswering:
        *out << "no answer at all";
        break;
    case Behaviour::AnsweredByteByByte:
        *out << "an answer one byte every 100 ms";
        break;
    case Behaviour::AnsweredWithEndlessSlowHeaders:
        *out << "header lines without end, one byte every 100 ms";
        break;
    case Behaviour::AnsweredWithAHugeBody:
        *out << "an answer of a terabyte";
        break;
    default:
        *out << "a document the server takes";
    }
}

}  // namespace testing_support

namespace {

// A server that answers the job's document, but never in time.
class LateAnswer : public ::testing::TestWithParam<Behaviour> {};

// The server keeps sending, so a time limit that started afresh with every byte received would
// never run out. The deadline must cover the whole answer.
TEST_P(LateAnswer, TheJobGivesUpAtTheDeadline)
{
    const testing_support::FakePrintServer server(GetParam());
    ASSERT_TRUE(server.listening());
    const std::atomic<bool> cancelled{false};
    const Clock::time_point start = Clock::now();
    const PrintSystem system(start + 1s, cancelled);
    EXPECT_EQ(system.printPdf(testing_support::FakePrintServer::printerName, "Job", "%PDF-1.4\n"), timedOut);
    const auto took = Clock::now() - start;
    EXPECT_LT(took, 1s + 500ms * testing_support::timingSlack());
}

TEST_P(LateAnswer, TheJobThatGaveUpIsCancelled)
{
    const testing_support::FakePrintServer server(GetParam());
    ASSERT_TRUE(server.listening());
    const std::atomic<bool> cancelled{false};
    const PrintSystem system(Clock::now() + 1s, cancelled);
    system.printPdf(testing_support::FakePrintServer::printerName, "Job", "%PDF-1.4\n");
    // The cancel has to reach the server even though the job's own second is already used up.
    EXPECT_EQ(server.cancelledJobs(), std::vector<int>{testing_support::FakePrintServer::jobId});
}

INSTANTIATE_TEST_SUITE_P(PrintSystem, LateAnswer,
                         ::testing::Values(Behaviour::AnsweredByteByByte, Behaviour::AnsweredWithEndlessSlowHeaders,
                                           Behaviour::AnsweredWithAHugeBody));

TEST(PrintSystem, APrinterWithoutPaperSizesPrintsOnTheLocalesPaper)
{
    const testing_support::FakePrintServer server;
    ASSERT_TRUE(server.listening());
    const std::atomic<bool> cancelled{false};
    // The PrintSystem is a temporary that lives until the end of this statement; the printer is
    // kept as a value of its own.
    const desktop::DefaultPrinter printer = PrintSystem(Clock::now() + 10s, cancelled).defaultPrinter();
    EXPECT_EQ(printer.error, "");
    EXPECT_EQ(printer.name, testing_support::FakePrintServer::printerName);
    // The tests run in the C locale, whose paper is A4.
    EXPECT_EQ(printer.paper.width, 21000);
    EXPECT_EQ(printer.paper.length, 29700);
}

// The first pair is the locale's paper in whole millimetres, the second the expected paper in
// hundredths of a millimetre.
struct LocalePaper {
    int width;
    int length;
    int paperWidth;
    int paperLength;
};

TEST(PrintSystem, TheLocalesPaperIsLetterWhereItSaysSoElseA4)
{
    const LocalePaper cases[] = {
        {216, 279, 21590, 27940},  // Letter, as the locales give it
        {210, 297, 21000, 29700},  // A4
        {0, 0, 21000, 29700},      // a locale that names none
        {279, 216, 21000, 29700},  // not a portrait Letter
    };
    for (const LocalePaper& paper : cases) {
        const desktop::Paper chosen = desktop::paperOfSize(paper.width, paper.length);
        EXPECT_EQ(chosen.width, paper.paperWidth) << paper.width << " x " << paper.length;
        EXPECT_EQ(chosen.length, paper.paperLength) << paper.width << " x " << paper.length;
        EXPECT_EQ(chosen.left + chosen.right + chosen.top + chosen.bottom, 0);
    }
}

}  // namespace
