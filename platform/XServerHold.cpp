#include "platform/XServerHold.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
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
    if (m_fd < 0) {
        m_absent = true;
        return;
    }
    // The connection's opening: byte order, protocol 11.0, no authorisation.
    const uint16_t one = 1;
    uint8_t setup[12] = {};
    setup[0] = *reinterpret_cast<const uint8_t*>(&one) == 1 ? 'l' : 'B';
    const uint16_t major = 11;
    std::memcpy(setup + 2, &major, sizeof major);
    // A server resetting itself may have closed the connection already: that is no reason for the
    // signal that ends a process writing to a closed socket.
    if (send(m_fd, setup, sizeof setup, MSG_NOSIGNAL) != ssize_t(sizeof setup)) {
        m_dropped = true;
        return;
    }
    m_silent = true;
    awaitAnswer(answerMs);
}

bool XServerHold::isLocal(const char* display) {
    return localDisplayNumber(display) >= 0;
}

bool XServerHold::waitLonger(int answerMs) {
    if (m_silent) awaitAnswer(answerMs);
    return m_answered;
}

void XServerHold::awaitAnswer(int answerMs) {
    pollfd wait{m_fd, POLLIN, 0};
    // A signal the program handles (its end requested) cuts the wait short; the caller asks again.
    if (poll(&wait, 1, answerMs < 0 ? 0 : answerMs) != 1) return;
    // The first byte of the answer: success, failure or a request for authorisation, all from a
    // server that is there. None (the connection closed) is a server resetting itself.
    uint8_t status = 0;
    m_silent = false;
    if (read(m_fd, &status, 1) != 1) {
        m_dropped = true;
        return;
    }
    m_answered = true;
    // 1 lets the client in; 0 (failed) and 2 (more authentication wanted) do not.
    if (status == 1) return;
    m_refused = true;
    // The rest of a refusal: the reason's length, protocol version, length of what follows, then the
    // reason. Read as far as it comes within a moment; the reason only makes the message clearer.
    constexpr int kReasonWaitMs = 200;
    uint8_t answer[7 + 255] = {};
    size_t have = 0;
    while (have < sizeof answer) {
        pollfd more{m_fd, POLLIN, 0};
        if (poll(&more, 1, kReasonWaitMs) != 1) break;
        const ssize_t got = read(m_fd, answer + have, sizeof answer - have);
        if (got <= 0) break;
        have += size_t(got);
        if (have >= 7 && have >= 7 + size_t(answer[0])) break;
    }
    if (status == 0 && have > 7) {
        const size_t length = std::min(size_t(answer[0]), have - 7);
        m_refusal.assign(reinterpret_cast<const char*>(answer + 7), length);
        while (!m_refusal.empty() && (m_refusal.back() == '\n' || m_refusal.back() == '\0'))
            m_refusal.pop_back();
    }
}

XServerHold::~XServerHold() {
    if (m_fd >= 0) close(m_fd);
}

} // namespace platform
