#pragma once

#include "TempDirectory.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A print server of the test's own on a local socket, with one printer that
// has no paper sizes (a raw queue). It answers the requests a print makes
// (the default printer, its attributes, a job, the job's document, a cancel),
// or misbehaves where the test says so: at the job's document, or from the
// first request on. While it lives, the CUPS_SERVER variable names it.
class FakePrintServer {
public:
    enum class Behaviour {
        // Takes the document and says so.
        Taken,
        // Takes every connection and never reads or answers a byte.
        NeverAnswering,
        // Closes the connection once the document's bytes start.
        ClosedAtItsStart,
        // Answers the document well, one byte every 100 ms.
        AnsweredByteByByte,
        // Answers the document with header lines one byte every 100 ms, without end.
        AnsweredWithEndlessSlowHeaders,
        // Answers the document with a terabyte, sent as fast as it can.
        AnsweredWithAHugeBody,
    };

    // The job the server makes for every Create-Job request.
    static constexpr int jobId = 7;
    static constexpr const char* printerName = "FakeRaw";

    explicit FakePrintServer(Behaviour behaviour = Behaviour::Taken);
    ~FakePrintServer();
    FakePrintServer(const FakePrintServer&) = delete;
    FakePrintServer& operator=(const FakePrintServer&) = delete;

    bool listening() const { return socket_ >= 0; }

    // The ids of the jobs cancelled so far.
    std::vector<int> cancelledJobs() const;

private:
    void acceptConnections();
    void serve(int connection);
    void answer(int connection);

    Behaviour behaviour_;
    TempDirectory directory_;
    int socket_ = -1;
    std::optional<std::string> previousServer_;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<int> connections_;
    std::vector<std::thread> servers_;
    std::vector<int> cancelledJobs_;
    std::thread acceptor_;
};

}  // namespace testing_support
