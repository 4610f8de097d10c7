#pragma once
#include "platform/ExitWatchdog.h"

namespace platform {

// The request to end the game, heard at every moment from its start to its end: the system's
// (SIGTERM, SIGINT, and SIGHUP when the terminal that started the game closes) and the program's
// own (its window closed, its shutdown begun). The first request, from a thread of its own, gives
// the single-instance name up (a copy started from then on waits for this one to go instead of
// handing over to it) and starts the exit watchdog's bound, so that the process ends within it
// whatever it is doing when the request comes: loading, saving or tearing down. The system's
// request reaches the event loop as a close of the window (`takeSystemRequest`), and the start-up
// asks `requested` between its steps. Only the program's entry listens; without it, nothing here
// acts, so that tests that start the application in their own process keep their signals.
class EndRequest {
public:
    // Holds the signals for the rest of the process (before the video starts, SDL then leaves them
    // to us) and starts the thread that answers the first request with the watchdog's bound
    // (`boundMs`, `status`, `onExpiry`, as ExitWatchdog::arm takes them). False when it could not
    // start (the signals then act as they would have).
    static bool listen(int boundMs, int status, ExitWatchdog::ExpiryHandler onExpiry);

    // The program's own request (its window closed, its shutdown begun). Any thread, any number of
    // times; nothing without a listener.
    static void request();

    // Whether the system or the program asked to end since the listener started.
    static bool requested();

    // True once after the system's request: the event loop makes it a close of the window.
    static bool takeSystemRequest();
};

} // namespace platform
