#pragma once
#include <string>

namespace platform {

// A connection of our own to the local X server that DISPLAY names, held while SDL makes its own.
// An X server with no other client (no window manager) resets itself when its last client leaves,
// and drops the connections being made meanwhile; now and then it even takes one of them and never
// answers it, and a connection waiting on that answer waits for good. Held open and answered, this
// connection is a client, so the server does not reset while SDL connects. It speaks only the
// protocol's opening and asks for nothing; an answer that is a refusal (a server that wants
// authorisation) still tells that the server is there. Used by the video start.
class XServerHold {
public:
    // Connects when `display` names a local server (":N", ":N.S", "unix:N") and waits at most
    // `answerMs` for the server's answer; does nothing for any other display.
    XServerHold(const char* display, int answerMs);
    // Whether `display` is one this class connects to.
    static bool isLocal(const char* display);
    ~XServerHold();
    XServerHold(const XServerHold&) = delete;
    XServerHold& operator=(const XServerHold&) = delete;

    // While silent, waits at most `answerMs` more for the answer; whether it came.
    bool waitLonger(int answerMs);

    // The server took the connection and did not answer in time: a connection made now may hang.
    bool silent() const { return m_silent; }
    // The server answered.
    bool answered() const { return m_answered; }
    // It answered with a refusal (the client is not let in: no authorisation, too many clients).
    bool refused() const { return m_refused; }
    // The reason a refusal gave, as far as it came at once; may be empty.
    const std::string& refusal() const { return m_refusal; }
    // A local display with nothing listening on its socket: no server is there.
    bool absent() const { return m_absent; }
    // The server took the connection and closed it without an answer (it was resetting itself).
    bool dropped() const { return m_dropped; }

private:
    void awaitAnswer(int answerMs);

    int m_fd = -1;
    bool m_silent = false;
    bool m_answered = false;
    bool m_absent = false;
    bool m_dropped = false;
    bool m_refused = false;
    std::string m_refusal;
};

} // namespace platform
