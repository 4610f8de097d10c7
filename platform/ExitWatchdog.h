#pragma once

namespace platform {

// Ends the process when its teardown does not: once the game has saved what it must keep, the
// release of the window and its OpenGL context, the libraries' exit handlers and the rest may
// still block (a driver waiting on its own threads), and a process that never ends keeps the game's
// single-instance name, so that no new start gets past it. Each arming waits on a thread of its
// own: the bound from the request to end, and the shorter one from the saves, may both be set, and
// the first to run out before the process has ended calls its `onExpiry` (which logs; it gets a
// second, in case it waits on a lock the blocked teardown holds) and ends the process at once with
// its `status`, running nothing else; the others then do nothing.
class ExitWatchdog {
public:
    using ExpiryHandler = void (*)(int timeoutMs);

    // Starts a wait beside any other. False when no thread could be started (the process then ends,
    // or not, as its teardown goes, or by another bound).
    static bool arm(int timeoutMs, int status, ExpiryHandler onExpiry);
    // Gives `onExpiry` (when set) a thread of its own and at most a second to run (it may wait on a
    // lock a stuck thread holds, the log's), then ends the process with `status`, running nothing
    // else. The start watchdog ends the same way.
    [[noreturn]] static void endAfterHandler(ExpiryHandler onExpiry, int timeoutMs, int status);
};

} // namespace platform
