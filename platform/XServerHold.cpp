#include "platform/XServerHold.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace platform {
namespace {

// The display number of a local display name; -1 for any other.
int localDisplayNumber(const char* display) {
    if (display == nullptr) return -1;
    std::string name = display;
    if (name.rfind("unix:", 0) == 0) name.erase(0, 4);
    if (name.size() < 2 || name[0] != ':') return -1;
    int number = 0;
    size_t i = 1;
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
        number = number * 10 + (name[i] - '0');
        if (number > 65535) return -1;
    }
    if (i == 1 || (i < name.size() && name[i] != '.')) return -1;
    return number;
}

// Connects to the server's socket: the abstract one Linux servers listen on, else the file.
int connectTo(int number) {
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    for (bool abstract : {true, false}) {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) return -1;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const size_t offset = abstract ? 1 : 0;
        std::memcpy(address.sun_path + offset, path.c_str(), path.size());
        const socklen_t length =
            socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0) return fd;
        close(fd);
    }
    return -1;
}

} // namespace

XServerHold::XServerHold(const char* display, int answerMs) {
    const int number = localDisplayNumber(display);
    if (number < 0) return;
    m_fd = connectTo(number);
    if (m_fd < 0) return;
    // The connection's opening: byte order, protocol 11.0, no authorisation.
    const uint16_t one = 1;
    uint8_t setup[12] = {};
    setup[0] = *reinterpret_cast<const uint8_t*>(&one) == 1 ? 'l' : 'B';
    const uint16_t major = 11;
    std::memcpy(setup + 2, &major, sizeof major);
    // A server resetting itself may have closed the connection already: that is no reason for the
    // signal that ends a process writing to a closed socket.
    if (send(m_fd, setup, sizeof setup, MSG_NOSIGNAL) != ssize_t(sizeof setup)) return;
    m_silent = true;
    pollfd wait{m_fd, POLLIN, 0};
    if (poll(&wait, 1, answerMs) != 1) return;
    // The first byte of the answer: success, failure or a request for authorisation, all from a
    // server that is there. None (the connection closed) is a server resetting itself.
    uint8_t status = 0;
    if (read(m_fd, &status, 1) != 1) {
        m_silent = false;
        return;
    }
    m_silent = false;
    m_answered = true;
}

XServerHold::~XServerHold() {
    if (m_fd >= 0) close(m_fd);
}

} // namespace platform
