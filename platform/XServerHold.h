#pragma once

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
    ~XServerHold();
    XServerHold(const XServerHold&) = delete;
    XServerHold& operator=(const XServerHold&) = delete;

    // The server took the connection and did not answer in time: a connection made now may hang.
    bool silent() const { return m_silent; }
    // The server answered.
    bool answered() const { return m_answered; }

private:
    int m_fd = -1;
    bool m_silent = false;
    bool m_answered = false;
};

} // namespace platform
