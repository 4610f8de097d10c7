#pragma once

namespace platform {

// Ends the process when its teardown does not: once the game has saved what it must keep, the
// release of the window and its OpenGL context, the libraries' exit handlers and the rest may
// still block (a driver waiting on its own threads), and a process that never ends keeps the game's
// single-instance name, so that no new start gets past it. Armed once, it waits on a thread of its
// own; when the time runs out before the process has ended, it calls `onExpiry` (which logs; it
// gets a second, in case it waits on a lock the blocked teardown holds) and ends the process at
// once with `status`, running nothing else.
class ExitWatchdog {
public:
    using ExpiryHandler = void (*)(int timeoutMs);

    // Starts the wait; a second call while one waits does nothing. False when no thread could be
    // started (the process then ends, or not, as its teardown goes).
    static bool arm(int timeoutMs, int status, ExpiryHandler onExpiry);
};

} // namespace platform
