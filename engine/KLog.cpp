#include "engine/KLog.h"

#include "platform/CrashHandler.h"
#include "platform/GamePath.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>

namespace {

constexpr size_t kPendingSize = 8192;
constexpr size_t kMessageSize = 2048;
constexpr size_t kLineSize = 2060;

struct LogState {
    std::recursive_mutex lock;
    FILE* file = nullptr;
    char pending[kPendingSize];
    size_t pendingUsed = 0;
    // When the first of the lines waiting for the file was logged.
    time_t pendingSince = 0;
    char message[kMessageSize];
    char line[kLineSize];
    bool exitHookRegistered = false;
};

LogState& state() {
    static LogState* s = new LogState; // never destroyed: threads may log during exit
    return *s;
}

void writeLine(LogState& s, const char* message, time_t now = time(nullptr)) {
    tm local{};
    localtime_r(&now, &local);
    snprintf(s.line, kLineSize, "%02d:%02d:%02d: %s\n", local.tm_hour, local.tm_min, local.tm_sec, message);
    s.line[kLineSize - 1] = '\0';
    if (s.file) {
        fputs(s.line, s.file);
        fflush(s.file);
        return;
    }
    if (s.pendingUsed == 0) s.pendingSince = now;
    size_t length = strlen(s.line);
    size_t room = kPendingSize - s.pendingUsed;
    if (room == 0) return;
    const bool cut = length > room;
    if (cut) length = room;
    memcpy(s.pending + s.pendingUsed, s.line, length);
    s.pendingUsed += length;
    // A line cut at the buffer's end still ends the buffer with a line break, so the first line
    // written after the waiting ones starts a line of its own instead of running on from the cut.
    if (cut) s.pending[s.pendingUsed - 1] = '\n';
}

void closeAtExit() {
    closeLogFile();
}

} // namespace

void logMessage(const char* format, ...) {
    LogState& s = state();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    va_list args;
    va_start(args, format);
    vsnprintf(s.message, kMessageSize, format, args);
    va_end(args);
    s.message[kMessageSize - 1] = '\0';
    writeLine(s, s.message);
}

void closeLogFile() {
    LogState& s = state();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (!s.file) return;
    writeLine(s, "End log");
    platform::CrashHandler::setLogFile(nullptr);
    fclose(s.file);
    s.file = nullptr;
}

void openLogFile(const std::wstring& path, const char* text1, const char* text2) {
    LogState& s = state();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    closeLogFile();
    const std::string fileName = platform::GamePath::toFileSystem(path);
    // A new file, never the old one cut short: a copy of the game still ending (its teardown gets a
    // few seconds after it has let a new start in) goes on writing at its own offset into the file
    // it opened, which would leave its lines and a run of zero bytes in this copy's log.
    std::remove(fileName.c_str());
    FILE* f = fopen(fileName.c_str(), "w");
    if (!f) return;
    s.file = f;
    // A crash report goes straight to this file, past the lock a crashed thread may hold.
    platform::CrashHandler::setLogFile(f);
    // The log began with the first line that waited for the file: the start line carries that
    // line's time, so that the lines stand in time order.
    snprintf(s.message, kMessageSize, "Start log: %s %s", text1 ? text1 : "", text2 ? text2 : "");
    s.message[kMessageSize - 1] = '\0';
    writeLine(s, s.message, s.pendingUsed > 0 ? s.pendingSince : time(nullptr));
    fwrite(s.pending, 1, s.pendingUsed, s.file);
    fflush(s.file);
    s.pendingUsed = 0;
    if (!s.exitHookRegistered) {
        s.exitHookRegistered = true;
        atexit(closeAtExit);
    }
}
