#pragma once
#include <string>

namespace Tide {

// One line of a monologue: its text key ("TT_..." or "BB_..."; empty or a single space shows no
// text), seconds from its start to its end, seconds to its pre-end notice (negative: just before
// the end), whether a click may complete its typing or end it, and seconds until its text is typed
// (negative: at once). A duration of 1000 s is how scenes write a line that waits for a click.
struct MonologLine {
    std::wstring textKey;
    float duration = 0.0f;
    float preEndTime = -1.0f;
    bool clickable = false;
    float textDelay = -1.0f;
};

} // namespace Tide
