#pragma once
#include <string>

namespace platform {

// Where the program's modal message boxes go. The default sink shows an SDL box when a display
// is there and answers false otherwise, so that the caller logs the box instead; tests install a
// recording sink. Nothing here ever blocks without a display. While the default sink's box is up,
// the system's request to end the program ends it, through ExitSave, without waiting for an answer.
class MessageBoxSink {
public:
    virtual ~MessageBoxSink() = default;
    // Shows the box (UTF-8 texts); false when it could not be shown.
    virtual bool show(const std::string& caption, const std::string& text) = 0;

    // The sink in force; never null.
    static MessageBoxSink& current();
    // Installs a sink (not owned); null restores the default one.
    static void install(MessageBoxSink* sink);
};

} // namespace platform
