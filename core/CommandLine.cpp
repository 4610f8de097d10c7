/*
 * Detects streaming mode from the stored command line and turns an XML file into one cached
 * configuration record that the rest of the code queries. The command line has to be stored first,
 * since the mode test searches that text on each call and nothing else records the mode. The first
 * configuration request fills the record with defaults, then walks the file: start tags set flags
 * and open splash entries, text supplies values. The option queries and start-up steps test the
 * mode before touching the record, so an ordinary run does no file reading.
 */
#include "core/CommandLine.h"

#include "core/CommonHelpers.h"
#include "core/GameNames.h"
#include "core/TideProperties.h"
#include "core/UserAccounts.h"
#include "core/XMLElement.h"
#include "core/XMLParser.h"
#include "engine/KMiscTools.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace Tide {

namespace {

std::string& commandLine() {
    static std::string line;
    return line;
}

std::optional<StreamingServiceConfiguration>& configRecord() {
    static std::optional<StreamingServiceConfiguration> record;
    return record;
}

const std::wstring kRoot = L"StreamingServiceConfiguration";
// Built from kRoot, so it must stay below it: globals in one source file are initialised in order
// of definition.
const std::wstring kSplashSection = kRoot + L"/SplashScreens";

// The elements whose "enabled" attribute sets a flag, by the section they must stand in.
struct FlagElement {
    // Path of the enclosing elements, without the element itself. OptionsMenuButton therefore
    // serves both as a flag directly under the root and as the section of the three flags nested
    // in it.
    const wchar_t* section;
    const wchar_t* name;
    bool StreamingServiceConfiguration::*flag;
};
using Config = StreamingServiceConfiguration;
const FlagElement kFlagElements[] = {
    {L"StreamingServiceConfiguration/CursorConfiguration", L"DefaultCursorIsCustom",
     &Config::defaultCursorIsCustom},
    {L"StreamingServiceConfiguration/CursorConfiguration", L"ForceCustomCursorEnabled",
     &Config::forceCustomCursorEnabled},
    {L"StreamingServiceConfiguration/CursorConfiguration", L"ForceSystemCursorEnabled",
     &Config::forceSystemCursorEnabled},
    {L"StreamingServiceConfiguration/CursorConfiguration", L"UseRightBottomImagesOnSystemCursor",
     &Config::useRightBottomImagesOnSystemCursor},
    {L"StreamingServiceConfiguration", L"OptionsMenuButton", &Config::optionsMenuButton},
    {L"StreamingServiceConfiguration/OptionsMenuButton", L"SoundVolumeEnabled", &Config::soundVolumeEnabled},
    {L"StreamingServiceConfiguration/OptionsMenuButton", L"MusicVolumeEnabled", &Config::musicVolumeEnabled},
    {L"StreamingServiceConfiguration/OptionsMenuButton", L"FullScreenEnabled", &Config::fullScreenEnabled},
    {L"StreamingServiceConfiguration", L"EternalLinksEnabled", &Config::eternalLinksEnabled},
};

void ApplyStartTag(const XMLElement& element, StreamingServiceConfiguration& config) {
    // Any start tag directly inside the splash section opens an entry, whatever its name. The file
    // name stays empty until the element's text arrives.
    if (element.section == kSplashSection) {
        config.splashScreens.push_back({element.GetAttributeInt(L"order", 0), std::wstring()});
        return;
    }
    if (element.section == kRoot && element.value == L"Logs") {
        config.logsPath = element.GetAttribute(L"path", L"");
        // Unlike the table's flags, a Logs element without "enabled" switches logging on.
        config.logsEnabled = element.GetAttributeInt(L"enabled", 1) != 0;
        return;
    }
    for (const FlagElement& flag : kFlagElements) {
        if (element.section != flag.section || element.value != flag.name) continue;
        // A missing attribute leaves the flag as it is.
        if (XMLElement::HasAttribute(&element, L"enabled"))
            config.*flag.flag = element.GetAttributeInt(L"enabled", 0) != 0;
        return;
    }
}

void ApplyText(const XMLElement& element, StreamingServiceConfiguration& config) {
    // For text, the section includes the element that holds it, hence the extra "/FPS" here,
    // whereas a start tag is matched by its parent's path.
    if (element.section == kRoot + L"/FPS") {
        int fps = 0;
        // Text that is not a whole number yields 0, which ApplyStreamingFrameRate treats as no
        // frame rate given.
        StringToIntW(element.value, fps);
        config.fps = fps;
    } else if (element.section == kSplashSection + L"/SplashScreen") {
        // The text belongs to the entry most recently opened by ApplyStartTag; back() on an empty
        // list would be undefined.
        if (!config.splashScreens.empty()) config.splashScreens.back().fileName = element.value;
    } else if (element.section == kRoot + L"/DefaultUserNamePrefix") {
        config.defaultUserNamePrefix = element.value;
    }
}

} // namespace

void StoreCommandLine(const char* line) {
    commandLine() = line ? line : "";
}

bool IsStreamingMode() {
    return commandLine().find("-streaming") != std::string::npos;
}

const StreamingServiceConfiguration& GetStreamingConfig() {
    std::optional<StreamingServiceConfiguration>& record = configRecord();
    if (!record) {
        // The record exists before the file is read, so a failed load leaves the defaults in place
        // and later calls neither retry nor show the box again.
        record.emplace();
        LoadStreamingConfigDefaults(*record);
        LoadStreamingConfig(*record);
    }
    // The reference stays good only until ResetStreamingConfig destroys the record.
    return *record;
}

void ResetStreamingConfig() {
    configRecord().reset();
}

void LoadStreamingConfigDefaults(StreamingServiceConfiguration& config) {
    // This also empties the splash list. Loading only appends to that list, so a second load
    // without this step would add its entries after the old ones.
    config = StreamingServiceConfiguration();
}

bool LoadStreamingConfig(StreamingServiceConfiguration& config, const std::wstring& path) {
    XMLParser parser;
    if (!parser.OpenFile(path)) {
        // The wide box on purpose: it shows even in silent mode, since a streaming session without
        // its configuration is a set-up mistake someone must see.
        KMiscTools::messageBoxW(L"Streaming error",
                                StrFormatW(L"Can't open streaming file: %s", path.c_str()).c_str());
        return false;
    }
    XMLElement element;
    while (parser.NextElement(&element)) {
        if (element.type == XMLElement::kStartTag)
            ApplyStartTag(element, config);
        else if (element.type == XMLElement::kText)
            ApplyText(element, config);
    }
    return true;
}

bool IsOptionsMenuButtonEnabled() {
    return !IsStreamingMode() || GetStreamingConfig().optionsMenuButton;
}

bool IsSoundVolumeOptionEnabled() {
    return !IsStreamingMode() || GetStreamingConfig().soundVolumeEnabled;
}

bool IsMusicVolumeOptionEnabled() {
    return !IsStreamingMode() || GetStreamingConfig().musicVolumeEnabled;
}

bool IsFullScreenOptionEnabled() {
    return !IsStreamingMode() || GetStreamingConfig().fullScreenEnabled;
}

bool IsCustomCursorOptionEnabled() {
    if (!IsStreamingMode()) return true;
    const StreamingServiceConfiguration& config = GetStreamingConfig();
    return !config.forceCustomCursorEnabled && !config.forceSystemCursorEnabled;
}

bool ApplyStreamingFrameRate(int& frameCap) {
    // A zero or negative rate leaves the caller's cap untouched.
    if (!IsStreamingMode() || GetStreamingConfig().fps <= 0) return false;
    frameCap = GetStreamingConfig().fps;
    return true;
}

bool ApplyStreamingDefaultCursor(TideProperties& appProperties) {
    if (!IsStreamingMode()) return false;
    if (appProperties.GetBoolean(L"streaming_default_cursor", false)) return false;
    appProperties.SetBoolean(kCustomCursorsSetting, GetStreamingConfig().defaultCursorIsCustom);
    appProperties.SetBoolean(L"streaming_default_cursor", true);
    return true;
}

bool ApplyStreamingLogOptions(std::wstring& logFolder, bool& loggingEnabled) {
    if (!IsStreamingMode()) return false;
    logFolder = GetStreamingConfig().logsPath;
    loggingEnabled = GetStreamingConfig().logsEnabled;
    return true;
}

bool ApplyStreamingSilentMode() {
    if (!IsStreamingMode()) return false;
    KMiscTools::setSilentMode(true);
    return true;
}

bool ApplyStreamingWindowedLock(bool& windowedLocked) {
    // Outside streaming mode the option counts as enabled, so the lock can only be set in
    // streaming mode.
    if (IsFullScreenOptionEnabled()) return false;
    windowedLocked = true;
    return true;
}

namespace Parser {

std::wstring GenerateUserName() {
    if (!IsStreamingMode()) return std::wstring();
    const std::wstring prefix = GetStreamingConfig().defaultUserNamePrefix;
    std::vector<std::wstring> names;
    GetUserNames(names);
    // Both sides of the comparison are lowered, but only A to Z are folded; other letters must
    // match exactly.
    for (std::wstring& name : names)
        name = StringToLowerW(name);
    auto taken = [&names](const std::wstring& candidate) {
        return std::find(names.begin(), names.end(), StringToLowerW(candidate)) != names.end();
    };
    if (!taken(prefix)) return prefix;
    // Numbering starts at 2 because the bare prefix counts as the first. With prefix "Player" and
    // accounts "player" and "PLAYER2", the result is "Player3".
    for (int n = 2; n <= 99; ++n) {
        const std::wstring candidate = StrFormatW(L"%s%d", prefix.c_str(), n);
        if (!taken(candidate)) return candidate;
    }
    // Reached only when the prefix and all 98 numbered names are taken.
    return L"Parser::GenerateUserName bug name";
}

} // namespace Parser

} // namespace Tide
