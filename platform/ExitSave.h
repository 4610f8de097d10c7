#pragma once

namespace platform {

// The way out when the program must end without going through its own shutdown: the system asked
// it to end while a modal box stood in the way, or its display connection is gone and nothing that
// touches the display may run again. The application registers what it writes before it goes
// (its profile and settings, through files alone) and the status it ends with; `saveAndEnd` runs
// that once and ends the process at once, running nothing else. The exit watchdog bounds the saves,
// so that a save blocked for good still ends the process.
class ExitSave {
public:
    // Writes what must survive, touching no display, and answers the exit status. `reason` says
    // what ended the program, for the log.
    using Handler = int (*)(const char* reason);

    // Replaces the handler; null removes it.
    static void setHandler(Handler handler);

    // Runs the handler (from any thread) and ends the process with its status; without a handler
    // the process ends with kNoHandlerStatus. A second caller, while the first saves, waits for the
    // end the first makes.
    [[noreturn]] static void saveAndEnd(const char* reason);

    // Whether the end has begun: nothing may wait on a person any more (a box the saves raise is
    // not shown).
    static bool isEnding();

    static constexpr int kNoHandlerStatus = 1;
    // The time the saves get before the watchdog ends the process with kNoHandlerStatus.
    static constexpr int kSaveTimeoutMs = 5000;
};

} // namespace platform
