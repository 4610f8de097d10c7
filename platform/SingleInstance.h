#pragma once
#include <string>

namespace platform {

// One running copy per instance name. The first process to claim a name listens on an abstract
// UNIX socket of that name; a later process with the same name connects, asks the first to raise
// its window and learns that it should stop.
class SingleInstance {
public:
    // True when another process holds `name` (it has been asked to come to the front); false when
    // this process now holds it. A process holds one name at a time: claiming another releases it.
    static bool claimOrSignal(const std::string& name);

    // Non-blocking: true when at least one raise request arrived since the last call.
    static bool takeRaiseRequest();

    // Gives the name up (also done at exit by the system).
    static void release();
};

} // namespace platform
