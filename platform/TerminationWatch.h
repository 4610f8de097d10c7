#pragma once

namespace platform {

// The system's request to end the program (SIGTERM, SIGINT, and SIGHUP, which the terminal that
// started the game sends when it closes) while the program cannot hear it the usual way: SDL turns
// SIGTERM and SIGINT into its quit event, which only a pumped event loop sees, and a modal box or
// the start-up's load keeps the loop from pumping. While a watch is held the signals are the
// watch's (the handlers in place before are put back when the last holder lets go), but for one
// the program was started ignoring (as nohup starts it, or a script's background job), which stays
// ignored; the holder polls `requested`, or waits for the byte the handler writes, and ends the
// program itself.
class TerminationWatch {
public:
    TerminationWatch();
    ~TerminationWatch();
    TerminationWatch(const TerminationWatch&) = delete;
    TerminationWatch& operator=(const TerminationWatch&) = delete;

    // Whether a termination request came while a watch was held.
    static bool requested();

    // A descriptor (a pipe's write end) the handler writes one byte to at each request, so that a
    // thread can sleep until the request comes instead of polling; -1 for none.
    static void notifyOnRequest(int descriptor);
};

} // namespace platform
