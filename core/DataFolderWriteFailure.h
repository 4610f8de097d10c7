#pragma once
#include <string>

namespace Tide {

// The data folder (settings, player accounts, profiles) may refuse every write of a run: it is
// read-only, or its disk is full. The first refused write of a run tells the player once, with a
// message box, and the log names the file; play goes on without saving. Every writer still logs
// its own line for each failure.
class DataFolderWriteFailure {
public:
    static constexpr const char* kCaption = "Cannot save";

    // A file of the data folder could not be written.
    static void Report(const std::string& fileName);
    // Whether this run has told the player.
    static bool WasReported();
    // A new run, as far as the report goes.
    static void Reset();
    // The text of the box for the file `fileName`.
    static std::string MessageText(const std::string& fileName);
};

} // namespace Tide
