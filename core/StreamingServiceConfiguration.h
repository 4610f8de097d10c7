#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Tide {

// One logo the streaming service wants shown at start-up. The order number is handed on as it is
// read; the splash screens decide what it means.
struct SplashScreenEntry {
    int32_t order = 0;
    std::wstring fileName;
};

// What "streaming_config.xml" decides for a streaming session: the frame-rate cap, the cursor policy,
// the splash logos, which option controls are offered, the default player name and where the log
// goes. One program-wide record, filled on first use (see GetStreamingConfig) and never reloaded.
// The members start at the values used when the file says nothing about them.
struct StreamingServiceConfiguration {
    // Frames per second; 0 or less leaves the application's own cap.
    int32_t fps = -1;
    bool defaultCursorIsCustom = true;
    bool forceCustomCursorEnabled = false;
    bool forceSystemCursorEnabled = false;
    bool useRightBottomImagesOnSystemCursor = false;
    // In file order.
    std::vector<SplashScreenEntry> splashScreens;
    bool optionsMenuButton = true;
    bool soundVolumeEnabled = true;
    bool musicVolumeEnabled = true;
    bool fullScreenEnabled = true;
    // Read and kept; nothing in the game asks for it.
    bool eternalLinksEnabled = true;
    std::wstring defaultUserNamePrefix = L"Keeper";
    bool logsEnabled = true;
    // Empty: the log stays in the application-data folder.
    std::wstring logsPath;
};

} // namespace Tide
