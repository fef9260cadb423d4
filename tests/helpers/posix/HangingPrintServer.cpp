/*
 * Points CUPS_SERVER at a local socket that listens but never accepts, so a client can connect but
 * gets no answer. The constructor changes the variable only once the socket is listening. The
 * destructor restores the earlier value, or unsets the variable if there was none, and then closes
 * the socket.
 */
#include "HangingPrintServer.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace testing_support {

HangingPrintServer::HangingPrintServer()
{
    if (const char* server = std::getenv("CUPS_SERVER"))
        previousServer_ = server;
    const std::string path = directory_.file("print-server");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The terminating zero has to fit too, so a path exactly as long as the field is refused.
    if (path.size() >= sizeof address.sun_path)
        return;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The backlog holds every connection the tests make: none is ever accepted.
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::listen(socket_, 64) != 0) {
        if (socket_ >= 0)
            ::close(socket_);
        socket_ = -1;
        return;
    }
    ::setenv("CUPS_SERVER", path.c_str(), 1);
}

HangingPrintServer::~HangingPrintServer()
{
    if (previousServer_)
        ::setenv("CUPS_SERVER", previousServer_->c_str(), 1);
    else
        ::unsetenv("CUPS_SERVER");
    if (socket_ >= 0)
        ::close(socket_);
}

}  // namespace testing_support
