/*
 * Speaks enough HTTP and IPP over a Unix socket to act as a print server. An acceptor thread gives
 * each connection a thread of its own, which reads request after request, parses the IPP message
 * and answers it; misbehaviour on a connection shows at Send-Document. The list of cancelled jobs
 * is guarded by a mutex, as a test may read it while connections run, while the lists of
 * connections and threads are filled by the acceptor alone. The destructor therefore joins the
 * acceptor first, then shuts down the connections, joins their threads and closes the descriptors
 * last.
 */
#include "FakePrintServer.h"

#include <cups/cups.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <strings.h>

namespace testing_support {

namespace {

using Bytes = std::string;

// How long the slow answers wait between bytes.
constexpr int trickleMs = 100;

// send may take just part of the data, hence the loop. MSG_NOSIGNAL makes a client that has gone a
// failed call instead of a SIGPIPE, which by default ends the test process.
bool sendAll(int connection, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t sent = ::send(connection, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

bool sendAll(int connection, const Bytes& bytes)
{
    return sendAll(connection, bytes.data(), bytes.size());
}

// Sends one byte, then waits, unless the client has gone meanwhile.
bool sendSlowly(int connection, char byte)
{
    if (!sendAll(connection, &byte, 1))
        return false;
    // poll doubles as the pause: it returns 0 after the full 100 ms, and something else at once
    // when the client closes or the socket is shut down. POLLIN is left out so that bytes from the
    // client do not cut the pause short.
    pollfd gone{connection, POLLRDHUP, 0};
    return ::poll(&gone, 1, trickleMs) == 0;
}

// The bytes of one connection, read as a request needs them.
class Reader {
public:
    explicit Reader(int connection) : connection_(connection) {}

    // Reads byte by byte so that nothing past the newline is taken from the socket, as the body
    // follows the head directly. The ending, LF or CRLF, is dropped; a line cut off by the end of
    // the connection counts as none.
    bool line(Bytes& text)
    {
        text.clear();
        char byte = 0;
        while (read(&byte, 1)) {
            if (byte == '\n') {
                if (!text.empty() && text.back() == '\r')
                    text.pop_back();
                return true;
            }
            text += byte;
        }
        return false;
    }

    // Appends, so that the chunks of a body gather in one string. After a failure the string has
    // already grown by bytes that did not come, so the callers give up the connection.
    bool exactly(size_t size, Bytes& into)
    {
        const size_t start = into.size();
        into.resize(start + size);
        return read(into.data() + start, size);
    }

private:
    bool read(char* data, size_t size)
    {
        while (size > 0) {
            const ssize_t got = ::recv(connection_, data, size, 0);
            // 0 means the client closed; with bytes still needed that is a failure like an error.
            if (got <= 0)
                return false;
            data += got;
            size -= static_cast<size_t>(got);
        }
        return true;
    }

    int connection_;
};

struct IppDelete {
    void operator()(ipp_t* message) const { ippDelete(message); }
};
using Ipp = std::unique_ptr<ipp_t, IppDelete>;

// The IPP message at the start of the bytes, or nullptr while it is not all there.
Ipp parsed(const Bytes& bytes)
{
    struct Source {
        const Bytes& bytes;
        size_t at = 0;
    } source{bytes};
    Ipp message(ippNew());
    // Plays the part of a socket for ippReadIO: hands out the next bytes, and 0 once they run out,
    // so an incomplete message does not reach IPP_STATE_DATA.
    const auto read = [](void* context, ipp_uchar_t* buffer, size_t size) -> ssize_t {
        auto& from = *static_cast<Source*>(context);
        const size_t count = std::min(size, from.bytes.size() - from.at);
        std::memcpy(buffer, from.bytes.data() + from.at, count);
        from.at += count;
        return static_cast<ssize_t>(count);
    };
    // This state comes at the end of the attributes, so document bytes after them do no harm.
    if (ippReadIO(&source, read, 1, nullptr, message.get()) != IPP_STATE_DATA)
        return nullptr;
    return message;
}

Bytes serialized(ipp_t* message)
{
    Bytes bytes;
    const auto write = [](void* context, ipp_uchar_t* buffer, size_t size) -> ssize_t {
        static_cast<Bytes*>(context)->append(reinterpret_cast<const char*>(buffer), size);
        return static_cast<ssize_t>(size);
    };
    ippWriteIO(&bytes, write, 1, nullptr, message);
    return bytes;
}

Bytes httpAnswer(const Bytes& body)
{
    // The length tells the client where the answer ends, so the connection can carry further
    // requests.
    return "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: " + std::to_string(body.size())
           + "\r\n\r\n" + body;
}

// The printer's description: a raw queue, with no paper sizes.
void describePrinter(ipp_t* answer)
{
    const std::string uri = std::string("ipp://localhost/printers/") + FakePrintServer::printerName;
    ippAddSeparator(answer);
    ippAddString(answer, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr, FakePrintServer::printerName);
    ippAddString(answer, IPP_TAG_PRINTER, IPP_TAG_URI, "printer-uri-supported", nullptr, uri.c_str());
    ippAddInteger(answer, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
    ippAddBoolean(answer, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
    ippAddInteger(answer, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-type", CUPS_PRINTER_LOCAL);
}

}  // namespace

FakePrintServer::FakePrintServer(Behaviour behaviour) : behaviour_(behaviour)
{
    // Saved ahead of the early returns, because the destructor restores the variable even when the
    // server does not listen.
    if (const char* server = std::getenv("CUPS_SERVER"))
        previousServer_ = server;
    const std::string path = directory_.file("print-server");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The final zero needs room too: with the 108 bytes Linux has here, a path of 107 fits and one
    // of 108 is refused.
    if (path.size() >= sizeof address.sun_path)
        return;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The backlog holds every connection a test makes, for a server that
    // never accepts one.
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::listen(socket_, 64) != 0) {
        if (socket_ >= 0)
            ::close(socket_);
        socket_ = -1;
        return;
    }
    ::setenv("CUPS_SERVER", path.c_str(), 1);
    // Without an acceptor, connections stay in the backlog: a client can connect and send, then
    // waits for an answer.
    if (behaviour_ != Behaviour::NeverAnswering)
        acceptor_ = std::thread(&FakePrintServer::acceptConnections, this);
}

FakePrintServer::~FakePrintServer()
{
    if (previousServer_)
        ::setenv("CUPS_SERVER", previousServer_->c_str(), 1);
    else
        ::unsetenv("CUPS_SERVER");
    if (socket_ < 0)
        return;
    stopping_ = true;
    // Joined before the lists are walked, since a connection accepted later would be neither shut
    // down nor joined. The acceptor looks at the flag at least about every 50 ms while it waits.
    if (acceptor_.joinable())
        acceptor_.join();
    {
        // Every wait of a connection's thread ends when its socket does.
        const std::lock_guard lock(mutex_);
        for (int connection : connections_)
            ::shutdown(connection, SHUT_RDWR);
    }
    // Done without the lock, because a thread that records a cancelled job needs it to finish.
    for (std::thread& server : servers_)
        server.join();
    // Closed after the joins: a number closed earlier could be reused for another file while a
    // thread still works with it.
    for (int connection : connections_)
        ::close(connection);
    ::close(socket_);
}

std::vector<int> FakePrintServer::cancelledJobs() const
{
    const std::lock_guard lock(mutex_);
    return cancelledJobs_;
}

void FakePrintServer::acceptConnections()
{
    while (!stopping_) {
        pollfd waiting{socket_, POLLIN, 0};
        // The time limit lets the loop see stopping_; accept alone would block until a client
        // came.
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int connection = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        const std::lock_guard lock(mutex_);
        connections_.push_back(connection);
        servers_.emplace_back(&FakePrintServer::serve, this, connection);
    }
}

void FakePrintServer::serve(int connection)
{
    answer(connection);
    // Ends the connection; its descriptor is closed with the server.
    ::shutdown(connection, SHUT_RDWR);
}

void FakePrintServer::answer(int connection)
{
    Reader reader(connection);
    Bytes line;
    // The request line is read but not looked at, as the IPP operation in the body decides the
    // answer. The loop serves further requests on the same connection until the client closes it.
    while (reader.line(line)) {
        // The request's head.
        long long length = 0;
        bool chunked = false;
        bool expectsContinue = false;
        while (reader.line(line) && !line.empty()) {
            if (::strncasecmp(line.c_str(), "Content-Length:", 15) == 0)
                length = std::atoll(line.c_str() + 15);
            else if (::strncasecmp(line.c_str(), "Transfer-Encoding: chunked", 26) == 0)
                chunked = true;
            else if (::strncasecmp(line.c_str(), "Expect: 100-continue", 20) == 0)
                expectsContinue = true;
        }
        // A client that sends this header may hold its body back until it gets the answer, so this
        // comes before the body is read.
        if (expectsContinue && !sendAll(connection, "HTTP/1.1 100 Continue\r\n\r\n"))
            return;

        // The body: the IPP request, then any document.
        Bytes body;
        Ipp request;
        if (chunked) {
            for (;;) {
                if (!reader.line(line))
                    return;
                // Chunk sizes are hexadecimal: "1f4" is 500 bytes.
                const size_t size = std::strtoul(line.c_str(), nullptr, 16);
                if (size == 0) {
                    // Takes the blank line after the last chunk, which would otherwise be read as
                    // the next request's first line.
                    reader.line(line);
                    break;
                }
                // The extra line is the line ending after the chunk's data, which its size does
                // not count.
                if (!reader.exactly(size, body) || !reader.line(line))
                    return;
                // Tried after each chunk until the IPP message is whole, so that ClosedAtItsStart
                // can hang up while the rest of the document is still to come.
                if (!request) {
                    request = parsed(body);
                    if (request && ippGetOperation(request.get()) == IPP_OP_SEND_DOCUMENT
                        && behaviour_ == Behaviour::ClosedAtItsStart)
                        return;
                }
            }
        } else if (!reader.exactly(static_cast<size_t>(length), body)) {
            return;
        }
        // A body sent with a Content-Length is parsed here, once it is all read.
        if (!request)
            request = parsed(body);
        if (!request)
            return;

        // The response takes over the request's id, by which a client matches the two.
        const Ipp answer(ippNewResponse(request.get()));
        ippSetStatusCode(answer.get(), IPP_STATUS_OK);
        const ipp_op_t operation = ippGetOperation(request.get());
        switch (operation) {
        case IPP_OP_CUPS_GET_DEFAULT:
        case IPP_OP_GET_PRINTER_ATTRIBUTES:
            describePrinter(answer.get());
            break;
        case IPP_OP_CREATE_JOB:
        case IPP_OP_SEND_DOCUMENT:
            ippAddInteger(answer.get(), IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", jobId);
            ippAddInteger(answer.get(), IPP_TAG_JOB, IPP_TAG_ENUM, "job-state", IPP_JSTATE_PENDING);
            break;
        case IPP_OP_CANCEL_JOB: {
            ipp_attribute_t* job = ippFindAttribute(request.get(), "job-id", IPP_TAG_INTEGER);
            const std::lock_guard lock(mutex_);
            // A cancel that names no job-id is recorded as 0, so it still shows in the list.
            cancelledJobs_.push_back(job ? ippGetInteger(job, 0) : 0);
            break;
        }
        default:
            // The HTTP status stays 200, as IPP carries its own status in the body.
            ippSetStatusCode(answer.get(), IPP_STATUS_ERROR_OPERATION_NOT_SUPPORTED);
        }
        const Bytes reply = httpAnswer(serialized(answer.get()));

        // Requests other than Send-Document get a proper answer under each behaviour that reaches
        // this point, so a print gets as far as its document.
        if (operation != IPP_OP_SEND_DOCUMENT || behaviour_ == Behaviour::Taken) {
            if (!sendAll(connection, reply))
                return;
            continue;
        }
        switch (behaviour_) {
        case Behaviour::AnsweredByteByByte:
            // At 100 ms a byte, an answer of 200 bytes takes about 20 seconds though data keeps
            // arriving, so a limit on silence alone does not end the wait.
            for (char byte : reply) {
                if (!sendSlowly(connection, byte))
                    return;
            }
            break;
        case Behaviour::AnsweredWithEndlessSlowHeaders: {
            const Bytes header = "HTTP/1.1 200 OK\r\n";
            const Bytes more = "X-Wait: 1\r\n";
            for (char byte : header) {
                if (!sendSlowly(connection, byte))
                    return;
            }
            // The blank line that would end the head is not sent. The loop is left when the client
            // goes or the destructor shuts the connection down.
            for (;;) {
                for (char byte : more) {
                    if (!sendSlowly(connection, byte))
                        return;
                }
            }
        }
        case Behaviour::AnsweredWithAHugeBody: {
            // An answer the client reads to its end before it looks at it.
            if (!sendAll(connection,
                         "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 1000000000000\r\n\r\n"))
                return;
            const Bytes block(64 * 1024, 'x');
            // Does not count up to the announced length; it ends when a send fails, because the
            // client hung up or the destructor shut the connection down.
            while (sendAll(connection, block)) {
            }
            return;
        }
        // Reached under ClosedAtItsStart when the document came with a Content-Length instead of
        // in chunks: the connection ends without an answer.
        default:
            return;
        }
    }
}

}  // namespace testing_support
