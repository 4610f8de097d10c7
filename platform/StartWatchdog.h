#pragma once

namespace platform {

// Ends a start that does not get its window shown: opening the window goes through the display's
// server, the X library and the OpenGL driver, any of which may wait or spin for good on a machine
// under load, where neither the program's own error path nor its handling of an end request would
// ever run again. Armed before the window is made and disarmed once it shows; when the time runs out
// first, it calls `onExpiry` on a thread of its own (which logs and tells the terminal; it gets a
// second, in case it waits on a lock the stuck start holds) and ends the process at once with
// `status`. Nothing has been written for the player at that point of the start, so nothing is lost.
class StartWatchdog {
public:
    using ExpiryHandler = void (*)(int timeoutMs);

    // Starts the wait, replacing one armed before. False when no thread could be started (the start
    // then goes unguarded).
    static bool arm(int timeoutMs, int status, ExpiryHandler onExpiry);
    // The window shows: the wait ends without a word.
    static void disarm();
};

} // namespace platform
