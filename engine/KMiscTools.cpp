#include "engine/KMiscTools.h"

#include "engine/KLog.h"
#include "engine/KResource.h"
#include "engine/KTrueText.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/MessageBoxSink.h"
#include "platform/SystemInfo.h"
#include "platform/GamePath.h"
#include "platform/TextCodec.h"

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <vector>

namespace {

// Paths and names keep at most this many characters, like the buffers the game's data was made for.
constexpr size_t kMiscMaxPath = 259;
constexpr size_t kMaxOsName = 260;
constexpr size_t kMaxDescription = 255;

struct SystemState {
    bool started = false;
    bool timerStarted = false;
    bool silent = false;
    std::string osName;
    std::string description;
    std::string dataPath;
    std::wstring dataPathW;
    void (*beforeBox)() = nullptr;
    void (*afterBox)() = nullptr;
};

SystemState& systemState() {
    static SystemState state;
    return state;
}

void showBox(const std::string& caption, const std::string& text) {
    SystemState& s = systemState();
    // Every box writes its line, shown or not: the log tells what stopped the player, and without
    // a display the line is all there is of the box.
    logMessage("System: message box '%s': %s", caption.c_str(), text.c_str());
    if (s.beforeBox) s.beforeBox();
    platform::MessageBoxSink::current().show(caption, text);
    if (s.afterBox) s.afterBox();
}

bool isSeparator(char c) {
    return c == '/';
}

// The process-wide instance: building it runs the start-up during static construction.
KMiscTools g_miscTools;

} // namespace

KMiscTools::KMiscTools() {
    initialize();
}

KMiscTools::~KMiscTools() {
    KResource::shutdown();
    KTrueText::shutdown();
}

void KMiscTools::initialize() {
    SystemState& s = systemState();
    if (s.started) return;
    s.started = true;

    // Linux has no version table to name; the kernel's own name and release say the same thing.
    s.osName = platform::SystemInfo::osName().substr(0, kMaxOsName);
    s.description = platform::SystemInfo::osDescription().substr(0, kMaxDescription);
    logMessage("System: running on %s", s.description.c_str());

    initializeTimer();

    s.dataPath = platform::FileSystem::executableFolder().substr(0, kMiscMaxPath);
    s.dataPathW = platform::GamePath::fromFileSystem(s.dataPath);
    logMessage("System: data path is %s", s.dataPath.c_str());

    KResource::createFileSystemArchive();
}

void KMiscTools::initializeTimer() {
    SystemState& s = systemState();
    if (s.timerStarted) return;
    s.timerStarted = true;
    // The monotonic clock is always there and fine-grained, so the fallback to a coarse timer and
    // the binding to one processor that kept old counters consistent are not needed.
    platform::Clock::milliseconds();
    logMessage("System: using high-performance counter");
}

int KMiscTools::getMilliseconds() {
    // Wraps at 32 bits like the 32-bit millisecond counters callers were written for.
    return int(uint32_t(uint64_t(platform::Clock::milliseconds())));
}

void KMiscTools::messageBox(const char* caption, const char* text) {
    if (systemState().silent) return;
    showBox(caption ? caption : "", text ? text : "");
}

void KMiscTools::messageBoxW(const wchar_t* caption, const wchar_t* text) {
    showBox(platform::TextCodec::toUtf8(caption ? caption : L""),
            platform::TextCodec::toUtf8(text ? text : L""));
}

void KMiscTools::setSilentMode(bool silent) {
    systemState().silent = silent;
}

bool KMiscTools::isSilentMode() {
    return systemState().silent;
}

void KMiscTools::setMessageBoxHooks(void (*before)(), void (*after)()) {
    systemState().beforeBox = before;
    systemState().afterBox = after;
}

void KMiscTools::cleanPath(std::string& path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    if (path.find("..") == std::string::npos) return;

    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t end = start;
        while (end < path.size() && !isSeparator(path[end]))
            ++end;
        parts.push_back(path.substr(start, end - start));
        if (end >= path.size()) break;
        start = end + 1;
    }

    // Only a whole ".." component steps back, and only over a component it can undo: not over
    // another "..", a "." or the root of an absolute path. Whatever cannot be undone stays.
    std::vector<std::string> out;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        const bool undoable =
            !out.empty() && out.back() != ".." && out.back() != "." && !(out.size() == 1 && out[0].empty());
        if (part == ".." && undoable) {
            out.pop_back();
            // A ".." at the end leaves the separator before the removed component.
            if (i + 1 == parts.size() && !out.empty()) out.push_back("");
            continue;
        }
        out.push_back(part);
    }
    std::string result;
    for (size_t i = 0; i < out.size(); ++i) {
        if (i > 0) result += '/';
        result += out[i];
    }
    path = result;
}

void KMiscTools::cleanPath(char* path) {
    if (!path) return;
    std::string text(path);
    cleanPath(text);
    // Never longer than the input, so it fits where the input was.
    std::memcpy(path, text.c_str(), text.size() + 1);
}

size_t KMiscTools::convertSlashesW(wchar_t* path) {
    if (!path) return 0;
    size_t length = 0;
    for (; path[length]; ++length)
        if (path[length] == L'\\') path[length] = L'/';
    return length;
}

size_t KMiscTools::convertSlashesW(std::wstring& path) {
    for (wchar_t& c : path)
        if (c == L'\\') c = L'/';
    return path.size();
}

void KMiscTools::enumerateFolder(const char* folder, KMiscToolsEnumCallback callback) {
    if (!folder || !callback) return;
    std::vector<platform::FileSystem::Entry> entries;
    if (!platform::FileSystem::listFolder(std::string(folder).substr(0, kMiscMaxPath), entries)) return;
    for (const auto& entry : entries)
        if (!callback(entry.name.c_str(), entry.isFolder, nullptr)) return;
}

void KMiscTools::enumerateFolderW(const wchar_t* folder, KMiscToolsEnumCallbackW callback, void* userData) {
    if (!folder || !callback) return;
    std::vector<platform::FileSystem::Entry> entries;
    const std::string narrow = platform::GamePath::toFileSystem(std::wstring(folder).substr(0, kMiscMaxPath));
    if (!platform::FileSystem::listFolder(narrow, entries)) return;
    for (const auto& entry : entries) {
        const std::wstring name = platform::GamePath::fromFileSystem(entry.name);
        if (!callback(name.c_str(), entry.isFolder, userData)) return;
    }
}

const char* KMiscTools::getDataPath() {
    initialize();
    return systemState().dataPath.c_str();
}

const wchar_t* KMiscTools::getDataPathW() {
    initialize();
    return systemState().dataPathW.c_str();
}

const char* KMiscTools::getOSName() {
    initialize();
    return systemState().osName.c_str();
}

const char* KMiscTools::getOSDescription() {
    initialize();
    return systemState().description.c_str();
}
