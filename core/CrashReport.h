#pragma once
#include <cstdint>

namespace platform {
class CrashHandler;
}

// The crash report: when a fault or a failed internal check ends the game, the log gets the
// exception's name, where it happened and the stack that led there, so that a player's log is
// enough to find the fault. Everything on this path runs inside a signal handler: it formats into
// fixed buffers and writes with the platform's signal-safe log entry, never through logMessage.

namespace Tide {

constexpr int kCrashStackFrames = 40;
constexpr int kCrashModuleNameSize = 260;
// Exit status of a process ended by a failed internal check (what the C library's abort gave on
// the platform the game first shipped on).
constexpr int kAssertExitCode = 3;

// (is assertion, exception code, exception name, access violation, inaccessible address, source
// file name, line, frame count, module file names, return addresses)
using CrashCallback = void (*)(bool isAssert, unsigned code, const char* name, bool accessViolation,
                               uintptr_t address, const char* file, int line, int frameCount,
                               const char (*modules)[kCrashModuleNameSize], void* const* addresses);

// The global crash callback; null until the main loop starts (a crash before that has no report).
void SetCrashCallback(CrashCallback callback);
CrashCallback GetCrashCallback();

// The Windows constant name of an exception code, "UNKNOWN" for a code the game never names.
const char* ExceptionName(unsigned code);

// Fills at most kCrashStackFrames return addresses and their modules' file names, beginning at
// the frame of `start` when it is on the calling thread's stack, otherwise `skip` frames above the
// caller. Returns the count.
int CaptureStackTrace(char (*names)[kCrashModuleNameSize], void* start, void** addresses, int skip);

// Writes the report lines to the log.
void LogCrashReport(bool isAssert, unsigned code, const char* name, bool accessViolation, uintptr_t address,
                    const char* file, int line, int frameCount, const char (*modules)[kCrashModuleNameSize],
                    void* const* addresses);

// Ends the process with a report of the failed check at `path` (its file name is reported) and
// `line`. Does not return.
[[noreturn]] void ReportAssert(const char* path, int line);

// What the main loop installs before its first frame: the crash callback becomes LogCrashReport
// and every fatal signal of the process ends in the report.
void InstallCrashReport();

} // namespace Tide
