#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace platform {

// The process's last line of defence: fatal signals (SEGV, FPE, ILL, BUS, ABRT) are caught on an
// alternate stack and described in the terms of the game's crash report (the Windows exception
// codes its log has always shown), then handed to one callback that writes the report and ends the
// process. Everything reachable from the callback must be async-signal-safe, which is why the log
// descriptor is registered in advance and the report is written with plain write calls.
class CrashHandler {
public:
    // What went wrong, as the crash report names it.
    struct Fault {
        int signal = 0;
        unsigned code = 0; // Windows exception code the signal corresponds to
        bool accessViolation = false;
        uintptr_t address = 0;       // the inaccessible address of an access violation
        void* instruction = nullptr; // where the faulting thread stood
    };
    using Callback = void (*)(const Fault& fault);

    // Exit status of a process ended by a fault: 128 + the signal, as a shell reports it.
    static int exitCodeFor(int signal) { return 128 + signal; }

    // Catches the fatal signals from now on and sends them to `callback`. Safe to call again (the
    // callback is replaced). When the callback returns, the process ends with exitCodeFor(signal).
    static bool install(Callback callback);
    // Puts the default actions back.
    static void uninstall();

    // Describes a signal as the crash report names it (public so that the mapping can be tested
    // without crashing).
    static Fault describe(int signal, int signalCode, uintptr_t faultAddress);

    // The file the report goes to: the open log, or null when none is open (then a crash writes
    // nothing). The log sets it as it opens and closes; the file must flush every entry it writes.
    static void setLogFile(std::FILE* file);
    // Writes one log entry "HH:MM:SS: <text>\n" to the log descriptor with plain writes.
    static void writeLogEntry(const char* text, size_t length);

    // Return addresses of the calling thread, innermost first, beginning at the frame of
    // `start` when it is among them (the faulting instruction of a signal), otherwise at the
    // caller's own frame with `skip` frames left out. Returns the number stored, at most `capacity`.
    static int captureStack(void* start, int skip, void** addresses, int capacity);
    // The file name (without folders) of the module holding `address` into `out`, or "????" when
    // no module holds it.
    static void moduleName(const void* address, char* out, size_t size);

    // The crash lock: the first thread to crash owns it for good; any other thread that crashes
    // meanwhile waits here until the first one ends the process. A second fault on the owning
    // thread (the report itself crashing) ends the process at once with `exitCode`.
    static void enterCrashLock(int exitCode);
    // Ends the process at once with `code`, running no exit handlers.
    [[noreturn]] static void terminate(int code);
};

} // namespace platform
