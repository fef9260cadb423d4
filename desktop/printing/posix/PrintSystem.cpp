#include "desktop/printing/posix/PrintSystem.h"

#include <cups/cups.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <langinfo.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace desktop {

namespace {

const std::string noDefaultPrinter = "There is no default printer currently selected";
const std::string printerNotValid = "Printer selected is not valid";

// libcups, loaded the first time a print needs it. Linked to the programs, it
// and the libraries it needs (TLS, Kerberos, service discovery: nineteen in
// all) would be loaded and set up at every start, before the first window,
// for a print that most runs never make.
class Cups {
public:
    // The library, or nullptr when it cannot be loaded; every caller then
    // finds no print system.
    static const Cups* library()
    {
        static const std::unique_ptr<const Cups> loaded = load();
        return loaded.get();
    }

    decltype(&::cupsSetServer) setServer = nullptr;
    decltype(&::cupsServer) server = nullptr;
    decltype(&::ippPort) port = nullptr;
    decltype(&::cupsEncryption) encryption = nullptr;
    decltype(&::httpConnect2) connect = nullptr;
    decltype(&::httpSetTimeout) setTimeout = nullptr;
    decltype(&::httpClose) close = nullptr;
    decltype(&::httpGetFd) getFd = nullptr;
    decltype(&::httpError) error = nullptr;
    decltype(&::cupsLastErrorString) lastErrorString = nullptr;
    decltype(&::cupsLastError) lastError = nullptr;
    decltype(&::cupsFreeDests) freeDests = nullptr;
    decltype(&::ippDelete) ippDelete = nullptr;
    decltype(&::cupsFreeDestInfo) freeDestInfo = nullptr;
    decltype(&::cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&::cupsCopyDestInfo) copyDestInfo = nullptr;
    decltype(&::cupsFindDestDefault) findDestDefault = nullptr;
    decltype(&::ippGetString) ippGetString = nullptr;
    decltype(&::cupsGetDestMediaByName) getDestMediaByName = nullptr;
    decltype(&::cupsGetDestMediaDefault) getDestMediaDefault = nullptr;
    decltype(&::httpAssembleURIf) assembleUri = nullptr;
    decltype(&::ippNewRequest) ippNewRequest = nullptr;
    decltype(&::ippAddString) ippAddString = nullptr;
    decltype(&::cupsUser) user = nullptr;
    decltype(&::cupsDoRequest) doRequest = nullptr;
    decltype(&::ippFindAttribute) ippFindAttribute = nullptr;
    decltype(&::ippGetInteger) ippGetInteger = nullptr;
    decltype(&::cupsStartDocument) startDocument = nullptr;
    decltype(&::cupsWriteRequestData) writeRequestData = nullptr;
    decltype(&::cupsGetResponse) getResponse = nullptr;
    decltype(&::ippGetStatusCode) ippGetStatusCode = nullptr;
    decltype(&::cupsCancelJob2) cancelJob = nullptr;

private:
    static std::unique_ptr<const Cups> load()
    {
        // The library's name by its interface version, as the linker would record it.
        void* handle = ::dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
            return nullptr;
        auto cups = std::make_unique<Cups>();
        const bool complete =
            find(handle, cups->setServer, "cupsSetServer") && find(handle, cups->server, "cupsServer")
            && find(handle, cups->port, "ippPort") && find(handle, cups->encryption, "cupsEncryption")
            && find(handle, cups->connect, "httpConnect2") && find(handle, cups->setTimeout, "httpSetTimeout")
            && find(handle, cups->close, "httpClose") && find(handle, cups->getFd, "httpGetFd")
            && find(handle, cups->error, "httpError") && find(handle, cups->lastErrorString, "cupsLastErrorString")
            && find(handle, cups->lastError, "cupsLastError") && find(handle, cups->freeDests, "cupsFreeDests")
            && find(handle, cups->ippDelete, "ippDelete") && find(handle, cups->freeDestInfo, "cupsFreeDestInfo")
            && find(handle, cups->getNamedDest, "cupsGetNamedDest")
            && find(handle, cups->copyDestInfo, "cupsCopyDestInfo")
            && find(handle, cups->findDestDefault, "cupsFindDestDefault")
            && find(handle, cups->ippGetString, "ippGetString")
            && find(handle, cups->getDestMediaByName, "cupsGetDestMediaByName")
            && find(handle, cups->getDestMediaDefault, "cupsGetDestMediaDefault")
            && find(handle, cups->assembleUri, "httpAssembleURIf")
            && find(handle, cups->ippNewRequest, "ippNewRequest") && find(handle, cups->ippAddString, "ippAddString")
            && find(handle, cups->user, "cupsUser") && find(handle, cups->doRequest, "cupsDoRequest")
            && find(handle, cups->ippFindAttribute, "ippFindAttribute")
            && find(handle, cups->ippGetInteger, "ippGetInteger")
            && find(handle, cups->startDocument, "cupsStartDocument")
            && find(handle, cups->writeRequestData, "cupsWriteRequestData")
            && find(handle, cups->getResponse, "cupsGetResponse")
            && find(handle, cups->ippGetStatusCode, "ippGetStatusCode")
            && find(handle, cups->cancelJob, "cupsCancelJob2");
        if (!complete) {
            ::dlclose(handle);
            return nullptr;
        }
        // The library stays loaded for the life of the process, as a linked one would.
        return cups;
    }

    template <typename Function>
    static bool find(void* handle, Function& function, const char* name)
    {
        function = reinterpret_cast<Function>(::dlsym(handle, name));
        return function != nullptr;
    }
};

// How long libcups waits on the connection before asking whether to go on,
// and how often the watch looks for a cancel.
constexpr double askEverySeconds = 0.25;
constexpr std::chrono::milliseconds lookEvery{250};

// While it lives, a peer that has gone does not end the process: libcups
// writes without asking the system to spare it the signal. The signal such a
// write raises is meant for this thread alone, so it is taken here.
class BrokenPipeHeld {
public:
    BrokenPipeHeld()
    {
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, &previous_);
    }
    ~BrokenPipeHeld()
    {
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        const timespec now{0, 0};
        while (sigtimedwait(&pipe, nullptr, &now) == SIGPIPE) {
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    BrokenPipeHeld(const BrokenPipeHeld&) = delete;
    BrokenPipeHeld& operator=(const BrokenPipeHeld&) = delete;

private:
    sigset_t previous_;
};

// One connection to the print system, closed when it goes out of scope. It
// ends at the deadline or soon after a cancel however the server sends its
// bytes: a watch of its own then shuts the socket, so that every wait of
// libcups on it ends at once.
class Connection {
public:
    Connection(const Cups& cups, PrintSystem::Clock::time_point deadline, const std::atomic<bool>& cancelled)
        : cups_(cups), deadline_(deadline), cancelled_(cancelled)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - PrintSystem::Clock::now());
        if (left.count() <= 0 || cancelled_) {
            gaveUp_ = true;
            return;
        }
        // libcups keeps the server a thread first asked for; this asks for
        // the one the environment names now.
        cups_.setServer(nullptr);
        http_ = cups_.connect(cups_.server(), cups_.port(), nullptr, AF_UNSPEC, cups_.encryption(), 1,
                              static_cast<int>(left.count()), nullptr);
        if (http_ == nullptr) {
            // Out of time, or nothing there to answer.
            gaveUp_ = PrintSystem::Clock::now() >= deadline_;
            return;
        }
        cups_.setTimeout(http_, askEverySeconds, &Connection::keepWaiting, this);
        // The watch holds a socket of its own to the same connection, so it
        // never shuts one that libcups has closed and the system reused.
        socket_ = ::fcntl(cups_.getFd(http_), F_DUPFD_CLOEXEC, 0);
        try {
            if (socket_ < 0)
                throw std::system_error(errno, std::generic_category());
            watch_ = std::thread(&Connection::watch, this);
        } catch (const std::system_error& error) {
            unwatched_ = error.code().message();
            cups_.close(http_);
            http_ = nullptr;
        }
    }
    ~Connection()
    {
        if (watch_.joinable()) {
            {
                const std::lock_guard lock(mutex_);
                closing_ = true;
            }
            wake_.notify_one();
            watch_.join();
        }
        if (socket_ >= 0)
            ::close(socket_);
        if (http_ != nullptr)
            cups_.close(http_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Moves the deadline earlier.
    void giveUpAt(PrintSystem::Clock::time_point deadline)
    {
        {
            const std::lock_guard lock(mutex_);
            deadline_ = std::min(deadline_, deadline);
        }
        wake_.notify_one();
    }

    http_t* http() const { return http_; }
    bool gaveUp() const { return gaveUp_ || !unwatched_.empty(); }

    // The message for a request that failed: the time-out when it came from
    // here, else the print system's own.
    std::string failure() const
    {
        if (!unwatched_.empty())
            return unwatched_;
        if (gaveUp_)
            return std::generic_category().message(ETIMEDOUT);
        return cups_.lastErrorString();
    }

    // The message for a connection that ended without its answer.
    std::string lostConnection() const
    {
        if (gaveUp())
            return failure();
        const int error = http_ != nullptr ? cups_.error(http_) : 0;
        return std::generic_category().message(error != 0 ? error : ECONNRESET);
    }

private:
    static int keepWaiting(http_t*, void* data)
    {
        auto& connection = *static_cast<Connection*>(data);
        const std::lock_guard lock(connection.mutex_);
        if (connection.gaveUp_ || connection.cancelled_ || PrintSystem::Clock::now() >= connection.deadline_) {
            connection.gaveUp_ = true;
            return 0;
        }
        return 1;
    }

    void watch()
    {
        std::unique_lock lock(mutex_);
        while (!closing_) {
            if (cancelled_ || PrintSystem::Clock::now() >= deadline_) {
                gaveUp_ = true;
                ::shutdown(socket_, SHUT_RDWR);
                return;
            }
            wake_.wait_until(lock, std::min(deadline_, PrintSystem::Clock::now() + lookEvery));
        }
    }

    const Cups& cups_;
    PrintSystem::Clock::time_point deadline_;
    const std::atomic<bool>& cancelled_;
    http_t* http_ = nullptr;
    std::atomic<bool> gaveUp_{false};
    int socket_ = -1;
    std::string unwatched_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool closing_ = false;
    std::thread watch_;
};

struct DestinationFree {
    void operator()(cups_dest_t* destination) const { Cups::library()->freeDests(1, destination); }
};
struct IppFree {
    void operator()(ipp_t* message) const { Cups::library()->ippDelete(message); }
};
struct DestinationInfoFree {
    void operator()(cups_dinfo_t* info) const { Cups::library()->freeDestInfo(info); }
};

// Creates the job (its id into `job`) and sends the document; empty when
// the print system confirmed both the job and the whole document.
std::string sendJob(const Cups& cups, Connection& connection, PrintSystem::Clock::time_point deadline,
                    const std::string& printer, const std::string& title, const std::string& pdf, int& job)
{
    // The job is created by a request of our own on this connection: libcups's
    // calls that take a printer by its name alone look it up again on
    // connections of their own, which wait on a silent print system for minutes.
    const std::string resource = "/printers/" + printer;
    char uri[HTTP_MAX_URI];
    cups.assembleUri(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", cups.port(), "%s",
                     resource.c_str());
    ipp_t* request = cups.ippNewRequest(IPP_OP_CREATE_JOB);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups.user());
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
    const std::unique_ptr<ipp_t, IppFree> created(cups.doRequest(connection.http(), request, resource.c_str()));
    ipp_attribute_t* jobId = created ? cups.ippFindAttribute(created.get(), "job-id", IPP_TAG_INTEGER) : nullptr;
    if (cups.lastError() > IPP_STATUS_OK_EVENTS_COMPLETE || jobId == nullptr)
        return connection.failure();
    job = cups.ippGetInteger(jobId, 0);

    // The last fifth of the time left is kept for cancelling the job if it fails.
    const PrintSystem::Clock::time_point now = PrintSystem::Clock::now();
    connection.giveUpAt(now + (deadline - now) * 4 / 5);
    if (connection.gaveUp())
        return connection.failure();
    if (cups.startDocument(connection.http(), printer.c_str(), job, title.c_str(), CUPS_FORMAT_PDF, 1)
            != HTTP_STATUS_CONTINUE
        || cups.writeRequestData(connection.http(), pdf.data(), pdf.size()) != HTTP_STATUS_CONTINUE)
        return connection.lostConnection();
    // The print counts only when the print system answers that it has the
    // whole document; a connection that ends first leaves no answer at all.
    const std::unique_ptr<ipp_t, IppFree> answer(cups.getResponse(connection.http(), resource.c_str()));
    if (!answer)
        return connection.lostConnection();
    if (cups.ippGetStatusCode(answer.get()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        return connection.failure();
    return {};
}

}  // namespace

Paper paperOfSize(int widthMillimetres, int lengthMillimetres)
{
    // Letter is given in whole millimetres, as the locales give it.
    if (widthMillimetres == 216 && lengthMillimetres == 279)
        return {21590, 27940, 0, 0, 0, 0};
    return {21000, 29700, 0, 0, 0, 0};
}

Paper localePaper()
{
#ifdef _NL_PAPER_WIDTH
    // These items hold numbers where others hold texts.
    const auto number = [](nl_item item) {
        return static_cast<int>(reinterpret_cast<std::intptr_t>(::nl_langinfo(item)));
    };
    return paperOfSize(number(_NL_PAPER_WIDTH), number(_NL_PAPER_HEIGHT));
#else
    return paperOfSize(0, 0);
#endif
}

PrintSystem::PrintSystem(Clock::time_point deadline, const std::atomic<bool>& cancelled)
    : deadline_(deadline), cancelled_(cancelled)
{
}

DefaultPrinter PrintSystem::defaultPrinter() const
{
    const Cups* cups = Cups::library();
    if (cups == nullptr)
        return {{}, {}, noDefaultPrinter};
    Connection connection(*cups, deadline_, cancelled_);
    if (connection.http() == nullptr)
        return {{}, {}, connection.gaveUp() ? connection.failure() : noDefaultPrinter};

    const std::unique_ptr<cups_dest_t, DestinationFree> destination(
        cups->getNamedDest(connection.http(), nullptr, nullptr));
    if (!destination) {
        if (connection.gaveUp())
            return {{}, {}, connection.failure()};
        return {{}, {}, noDefaultPrinter};
    }

    const std::unique_ptr<cups_dinfo_t, DestinationInfoFree> info(
        cups->copyDestInfo(connection.http(), destination.get()));
    cups_size_t size{};
    bool sized = false;
    if (info) {
        // The paper the printer is set to use, else the one libcups picks.
        ipp_attribute_t* media = cups->findDestDefault(connection.http(), destination.get(), info.get(), "media");
        const char* mediaName = media ? cups->ippGetString(media, 0, nullptr) : nullptr;
        sized = (mediaName != nullptr
                 && cups->getDestMediaByName(connection.http(), destination.get(), info.get(), mediaName, 0, &size))
                || cups->getDestMediaDefault(connection.http(), destination.get(), info.get(), 0, &size);
    }
    if (!info || connection.gaveUp())
        return {{}, {}, connection.failure()};
    // A printer that names no paper (a raw queue) prints on the locale's.
    if (!sized || size.width <= 0 || size.length <= 0)
        return {destination->name, localePaper(), {}};
    return {destination->name, {size.width, size.length, size.left, size.right, size.top, size.bottom}, {}};
}

std::string PrintSystem::printPdf(const std::string& printer, const std::string& title, const std::string& pdf) const
{
    const Cups* cups = Cups::library();
    if (cups == nullptr)
        return printerNotValid;
    const BrokenPipeHeld brokenPipeHeld;
    int job = 0;
    std::string failure;
    {
        Connection connection(*cups, deadline_, cancelled_);
        if (connection.http() == nullptr)
            return connection.gaveUp() ? connection.failure() : printerNotValid;
        failure = sendJob(*cups, connection, deadline_, printer, title, pdf, job);
    }
    // What reached the print system of a job that failed is not printed. The
    // job is cancelled even when the print was cancelled: the window that
    // asked for it may be gone.
    if (!failure.empty() && job != 0) {
        const std::atomic<bool> notCancelled{false};
        const Connection connection(*cups, deadline_, notCancelled);
        if (connection.http() != nullptr)
            cups->cancelJob(connection.http(), printer.c_str(), job, 0);
    }
    return failure;
}

}  // namespace desktop
