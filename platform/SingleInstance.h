#pragma once
#include <string>

namespace platform {

// One running copy per instance name. The first process to claim a name listens on an abstract
// UNIX socket of that name; a later process with the same name connects, asks the first to raise
// its window and learns that it should stop. A copy that has been asked to end gives the name up
// and holds a mark of its own instead until its saves are done: a copy started then does not hand
// over to a game that is going away, it waits for it to go and runs.
class SingleInstance {
public:
    // True when another process holds `name` (it has been asked to come to the front); false when
    // this process now holds it. While a copy that is ending holds its mark for the name, this waits
    // for it to go (at most kEndingWaitMs, then it goes on as if it had gone). A process holds one
    // name at a time: claiming another releases it. A process that is ending itself claims nothing
    // and answers false at once.
    static bool claimOrSignal(const std::string& name);

    // Non-blocking: true when at least one raise request arrived since the last call.
    static bool takeRaiseRequest();

    // This process is ending: the name is given up and the ending mark held until release (or the
    // process's end). Safe to call from any thread, more than once.
    static void markEnding();

    // Gives the name and the ending mark up (also done at exit by the system); a later claim in this
    // process may take a name again.
    static void release();

    // Longer than the bound an ending copy gets before its watchdog ends it.
    static constexpr int kEndingWaitMs = 30000;
};

} // namespace platform
