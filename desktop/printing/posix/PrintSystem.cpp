#include "desktop/printing/posix/PrintSystem.h"

#include <cups/cups.h>
#include <dlfcn.h>

#include <cerrno>
#include <memory>
#include <system_error>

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
    decltype(&::cupsFinishDocument) finishDocument = nullptr;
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
            && find(handle, cups->close, "httpClose") && find(handle, cups->lastErrorString, "cupsLastErrorString")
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
            && find(handle, cups->finishDocument, "cupsFinishDocument")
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

// How long libcups waits on the connection before asking whether to go on.
constexpr double askEverySeconds = 0.25;

// One connection to the print system, closed when it goes out of scope. Its
// every wait ends at the deadline or soon after a cancel, and marks the
// connection when it gives up, so a connection is never const.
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
    }
    ~Connection()
    {
        if (http_ != nullptr)
            cups_.close(http_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    http_t* http() const { return http_; }
    bool gaveUp() const { return gaveUp_; }

    // The message for a request that failed: the time-out when it came from
    // here, else the print system's own.
    std::string failure() const
    {
        if (gaveUp_)
            return std::generic_category().message(ETIMEDOUT);
        return cups_.lastErrorString();
    }

private:
    static int keepWaiting(http_t*, void* data)
    {
        auto& connection = *static_cast<Connection*>(data);
        if (connection.cancelled_ || PrintSystem::Clock::now() >= connection.deadline_) {
            connection.gaveUp_ = true;
            return 0;
        }
        return 1;
    }

    const Cups& cups_;
    PrintSystem::Clock::time_point deadline_;
    const std::atomic<bool>& cancelled_;
    http_t* http_ = nullptr;
    bool gaveUp_ = false;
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

}  // namespace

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
    if (!sized || size.width <= 0 || size.length <= 0)
        return {{}, {}, connection.failure()};
    return {destination->name, {size.width, size.length, size.left, size.right, size.top, size.bottom}, {}};
}

std::string PrintSystem::printPdf(const std::string& printer, const std::string& title, const std::string& pdf) const
{
    const Cups* cups = Cups::library();
    if (cups == nullptr)
        return printerNotValid;
    Connection connection(*cups, deadline_, cancelled_);
    if (connection.http() == nullptr)
        return connection.gaveUp() ? connection.failure() : printerNotValid;

    // The job is created by a request of our own on this connection: libcups's
    // calls that take a printer by its name alone look it up again on
    // connections of their own, which wait on a silent print system for minutes.
    const std::string resource = "/printers/" + printer;
    char uri[HTTP_MAX_URI];
    cups->assembleUri(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", cups->port(), "%s",
                      resource.c_str());
    ipp_t* request = cups->ippNewRequest(IPP_OP_CREATE_JOB);
    cups->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    cups->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups->user());
    cups->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
    const std::unique_ptr<ipp_t, IppFree> response(cups->doRequest(connection.http(), request, resource.c_str()));
    ipp_attribute_t* jobId = response ? cups->ippFindAttribute(response.get(), "job-id", IPP_TAG_INTEGER) : nullptr;
    if (cups->lastError() > IPP_STATUS_OK_EVENTS_COMPLETE || jobId == nullptr)
        return connection.failure();
    const int job = cups->ippGetInteger(jobId, 0);

    const bool sent =
        cups->startDocument(connection.http(), printer.c_str(), job, title.c_str(), CUPS_FORMAT_PDF, 1)
            == HTTP_STATUS_CONTINUE
        && cups->writeRequestData(connection.http(), pdf.data(), pdf.size()) == HTTP_STATUS_CONTINUE;
    // The document is finished even after a failed write: that ends the request.
    const ipp_status_t finished = cups->finishDocument(connection.http(), printer.c_str());
    if (sent && finished <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return {};
    const std::string failure = connection.failure();
    // What reached the print system of a job that failed is not printed.
    if (!connection.gaveUp())
        cups->cancelJob(connection.http(), printer.c_str(), job, 0);
    return failure;
}

}  // namespace desktop
