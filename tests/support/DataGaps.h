#pragma once
#include <string>

namespace testsupport {

// Whether a line of the game's log tells of a resource or text missing from the data tree: what the
// game writes for a picture, animation, sound, font or vertex animation it cannot find ("not
// found", "Can't find"), for a key missing from the string table ("no string") and for an item
// without a name ("Not txt"). The player's own settings file, which a first start does not have
// yet, is not part of the tree: its "not found" line is no gap.
inline bool IsDataGapLine(const std::string& line) {
    bool marked = false;
    for (const char* mark : {"not found", "no string", "Not txt", "Can't find"})
        marked = marked || line.find(mark) != std::string::npos;
    if (!marked) return false;
    const size_t settings = line.find("Properties File not found: \"");
    if (settings != std::string::npos) {
        const std::string path = line.substr(settings + 28);
        return path.rfind("res/", 0) == 0 || path.rfind("Res/", 0) == 0;
    }
    return true;
}

} // namespace testsupport
