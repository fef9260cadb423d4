#include "platform/PrintSystem.h"

#include <cups/cups.h>

#include <cerrno>
#include <memory>
#include <system_error>

namespace platform {

namespace {

const std::string noDefaultPrinter = "There is no default printer currently selected";
const std::string printerNotValid = "Printer selected is not valid";

// How long libcups waits on the connection before asking whether to go on.
constexpr double askEverySeconds = 0.25;

// One connection to the print system, closed when it goes out of scope. Its
// every wait ends at the deadline or soon after a cancel, and marks the
// connection when it gives up, so a connection is never const.
class Connection {
public:
    Connection(PrintSystem::Clock::time_point deadline, const std::atomic<bool>& cancelled)
        : deadline_(deadline), cancelled_(cancelled)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - PrintSystem::Clock::now());
        if (left.count() <= 0 || cancelled_) {
            gaveUp_ = true;
            return;
        }
        // libcups keeps the server a thread first asked for; this asks for
        // the one the environment names now.
        cupsSetServer(nullptr);
        http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                             static_cast<int>(left.count()), nullptr);
        if (http_ == nullptr) {
            // Out of time, or nothing there to answer.
            gaveUp_ = PrintSystem::Clock::now() >= deadline_;
            return;
        }
        httpSetTimeout(http_, askEverySeconds, &Connection::keepWaiting, this);
    }
    ~Connection()
    {
        if (http_ != nullptr)
            httpClose(http_);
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
        return cupsLastErrorString();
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

    PrintSystem::Clock::time_point deadline_;
    const std::atomic<bool>& cancelled_;
    http_t* http_ = nullptr;
    bool gaveUp_ = false;
};

struct DestinationFree {
    void operator()(cups_dest_t* destination) const { cupsFreeDests(1, destination); }
};
struct IppFree {
    void operator()(ipp_t* message) const { ippDelete(message); }
};
struct DestinationInfoFree {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};

}  // namespace

PrintSystem::PrintSystem(Clock::time_point deadline, const std::atomic<bool>& cancelled)
    : deadline_(deadline), cancelled_(cancelled)
{
}

DefaultPrinter PrintSystem::defaultPrinter() const
{
    Connection connection(deadline_, cancelled_);
    if (connection.http() == nullptr)
        return {{}, {}, connection.gaveUp() ? connection.failure() : noDefaultPrinter};

    const std::unique_ptr<cups_dest_t, DestinationFree> destination(
        cupsGetNamedDest(connection.http(), nullptr, nullptr));
    if (!destination) {
        if (connection.gaveUp())
            return {{}, {}, connection.failure()};
        return {{}, {}, noDefaultPrinter};
    }

    const std::unique_ptr<cups_dinfo_t, DestinationInfoFree> info(
        cupsCopyDestInfo(connection.http(), destination.get()));
    cups_size_t size{};
    bool sized = false;
    if (info) {
        // The paper the printer is set to use, else the one libcups picks.
        ipp_attribute_t* media = cupsFindDestDefault(connection.http(), destination.get(), info.get(), "media");
        const char* mediaName = media ? ippGetString(media, 0, nullptr) : nullptr;
        sized = (mediaName != nullptr
                 && cupsGetDestMediaByName(connection.http(), destination.get(), info.get(), mediaName, 0, &size))
                || cupsGetDestMediaDefault(connection.http(), destination.get(), info.get(), 0, &size);
    }
    if (!sized || size.width <= 0 || size.length <= 0)
        return {{}, {}, connection.failure()};
    return {destination->name, {size.width, size.length, size.left, size.right, size.top, size.bottom}, {}};
}

std::string PrintSystem::printPdf(const std::string& printer, const std::string& title, const std::string& pdf) const
{
    Connection connection(deadline_, cancelled_);
    if (connection.http() == nullptr)
        return connection.gaveUp() ? connection.failure() : printerNotValid;

    // The job is created by a request of our own on this connection: libcups's
    // calls that take a printer by its name alone look it up again on
    // connections of their own, which wait on a silent print system for minutes.
    const std::string resource = "/printers/" + printer;
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "%s",
                     resource.c_str());
    ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
    const std::unique_ptr<ipp_t, IppFree> response(cupsDoRequest(connection.http(), request, resource.c_str()));
    ipp_attribute_t* jobId = response ? ippFindAttribute(response.get(), "job-id", IPP_TAG_INTEGER) : nullptr;
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE || jobId == nullptr)
        return connection.failure();
    const int job = ippGetInteger(jobId, 0);

    const bool sent =
        cupsStartDocument(connection.http(), printer.c_str(), job, title.c_str(), CUPS_FORMAT_PDF, 1)
            == HTTP_STATUS_CONTINUE
        && cupsWriteRequestData(connection.http(), pdf.data(), pdf.size()) == HTTP_STATUS_CONTINUE;
    // The document is finished even after a failed write: that ends the request.
    const ipp_status_t finished = cupsFinishDocument(connection.http(), printer.c_str());
    if (sent && finished <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return {};
    const std::string failure = connection.failure();
    // What reached the print system of a job that failed is not printed.
    if (!connection.gaveUp())
        cupsCancelJob2(connection.http(), printer.c_str(), job, 0);
    return failure;
}

}  // namespace platform
