/*
 * Tells whether a display can be reached, from the display variables in the environment and from
 * trial connections to local sockets. currentDisplayRefusal gathers the variables and hands them
 * to displayRefusal, with socketAnswers as the probe.
 */
#include "restart/DisplayReach.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace boomerun {

namespace {

std::string environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// A server that listens accepts the connection at once; nothing is sent.
bool socketAnswers(const std::string& socketName)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // A name that fills sun_path is refused too, which keeps room for the null that ends a path;
    // the zeroed address supplies it.
    if (socketName.empty() || socketName.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, socketName.data(), socketName.size());
    socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + socketName.size());
    // A leading @ means Linux's abstract namespace: the first byte becomes null and the length
    // covers exactly the name, since each byte counts there. For a path the length includes the
    // closing null, so the 6 bytes of /tmp/x count as 7.
    if (socketName.front() == '@')
        address.sun_path[0] = '\0';
    else
        ++length;
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return false;
    const bool connected = ::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    ::close(descriptor);
    return connected;
}

}  // namespace

std::string currentDisplayRefusal()
{
    const common::DisplaySetting setting{environmentValue("QT_QPA_PLATFORM"), environmentValue("DISPLAY"),
                                         environmentValue("WAYLAND_DISPLAY"), environmentValue("XDG_SESSION_TYPE")};
    return displayRefusal(setting, environmentValue("XDG_RUNTIME_DIR"), socketAnswers);
}

}  // namespace boomerun
