#pragma once
// Fuzz targets feed damaged data on purpose, and the game answers some of it with a message box; a
// fuzz run has nobody to click them, so the targets switch the boxes off on their first input.
#include "engine/KMiscTools.h"

namespace fuzzsupport {

inline void SilenceMessageBoxes() {
    static const bool silent = [] {
        KMiscTools::setSilentMode(true);
        return true;
    }();
    (void)silent;
}

} // namespace fuzzsupport
