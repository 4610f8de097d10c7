#pragma once
#include <string>

namespace platform {

// The desktop session's clipboard, through SDL. SDL keeps the clipboard with its video subsystem,
// so both calls fail while no video subsystem runs (the game's window starts it).
class Clipboard {
public:
    // Offers UTF-8 text; false when the clipboard cannot be reached.
    static bool setText(const std::string& utf8);
    // The clipboard's text as UTF-8; false (and "") when it cannot be reached or holds no text.
    static bool getText(std::string& utf8);
};

} // namespace platform
