#pragma once
#include "core/StreamingServiceConfiguration.h"

#include <string>

namespace Tide {

class TideProperties;

// The command line and the streaming mode it can switch on. The program entry stores the command
// line before anything else; "-streaming" anywhere in it selects streaming mode, in which
// "streaming_config.xml" (in the current folder, the program's folder once start-up ran) shapes
// the session. Outside streaming mode every accessor answers with the ordinary behaviour and the
// file is never read.

// The file the streaming mode reads.
inline constexpr const wchar_t* kStreamingConfigFile = L"streaming_config.xml";

// Keeps a copy of the command-line text (without the program name). Null stores an empty line.
void StoreCommandLine(const char* commandLine);
// "-streaming" appears anywhere in the stored command line (letter case counts).
bool IsStreamingMode();

// The program-wide record: the first call fills it with the defaults and then from the file;
// later calls hand it out as it is.
const StreamingServiceConfiguration& GetStreamingConfig();
// Forgets the record, so that the next GetStreamingConfig reads the file again. The game never
// needs this; tests do.
void ResetStreamingConfig();

// Puts every member back to its default.
void LoadStreamingConfigDefaults(StreamingServiceConfiguration& config);
// Reads the file over `config`. A file that cannot be opened shows the "Streaming error" box and
// leaves `config` alone; an XML error stops the reading, keeping what was read before it. Answers
// whether the file could be opened.
bool LoadStreamingConfig(StreamingServiceConfiguration& config,
                         const std::wstring& path = kStreamingConfigFile);

// Which controls the options menu offers: all of them outside streaming mode.
bool IsOptionsMenuButtonEnabled();
bool IsSoundVolumeOptionEnabled();
bool IsMusicVolumeOptionEnabled();
bool IsFullScreenOptionEnabled();
// False in streaming mode when the configuration forces the custom or the system cursor.
bool IsCustomCursorOptionEnabled();

// The start-up steps. Each answers whether it changed anything; the application passes the values
// it keeps and applies them afterwards.
//
// Streaming mode with a positive FPS: `frameCap` becomes that FPS.
bool ApplyStreamingFrameRate(int& frameCap);
// Streaming mode, once per settings table: while "streaming_default_cursor" is false (or missing),
// "custom_cursors" becomes the configuration's default cursor choice and "streaming_default_cursor"
// becomes true, so that a player's later choice wins from then on.
bool ApplyStreamingDefaultCursor(TideProperties& appProperties);
// Streaming mode: the log folder and the logging flag come from the configuration.
bool ApplyStreamingLogOptions(std::wstring& logFolder, bool& loggingEnabled);
// Streaming mode: narrow message boxes are switched off for the whole run.
bool ApplyStreamingSilentMode();
// The full-screen option is disabled: `windowedLocked` is set.
bool ApplyStreamingWindowedLock(bool& windowedLocked);

namespace Parser {
// The name offered for a new player: empty outside streaming mode; else the configured prefix, or
// the prefix followed by the first number from 2 to 99 that no account uses (letter case ignored).
std::wstring GenerateUserName();
} // namespace Parser

} // namespace Tide
