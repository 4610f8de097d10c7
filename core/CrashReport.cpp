/*
 * Reports a crash from fixed static buffers and then ends the process. A fault arrives at onFault
 * and a failed check at ReportAssert; both take the crash lock before they touch the shared frame
 * arrays, fill those through CaptureStackTrace, pass them to the stored callback and terminate.
 * LogCrashReport, the callback that InstallCrashReport stores, builds its text in g_report and
 * hands it over as a single log entry. While no callback is stored, the process ends with the same
 * exit code but no report.
 */
#include "core/CrashReport.h"

#include "platform/CrashHandler.h"

#include <atomic>
#include <cstddef>

namespace Tide {
namespace {

struct ExceptionNameEntry {
    unsigned code;
    const char* name;
};

// Searched in this order.
constexpr ExceptionNameEntry kExceptionNames[] = {
    {0xC0000005, "EXCEPTION_ACCESS_VIOLATION"},
    {0xC000008C, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED"},
    {0x80000003, "EXCEPTION_BREAKPOINT"},
    {0x80000002, "EXCEPTION_DATATYPE_MISALIGNMENT"},
    {0xC000008D, "EXCEPTION_FLT_DENORMAL_OPERAND"},
    {0xC000008E, "EXCEPTION_FLT_DIVIDE_BY_ZERO"},
    {0xC000008F, "EXCEPTION_FLT_INEXACT_RESULT"},
    {0xC0000090, "EXCEPTION_FLT_INVALID_OPERATION"},
    {0xC0000091, "EXCEPTION_FLT_OVERFLOW"},
    {0xC0000092, "EXCEPTION_FLT_STACK_CHECK"},
    {0xC0000093, "EXCEPTION_FLT_UNDERFLOW"},
    {0xC000001D, "EXCEPTION_ILLEGAL_INSTRUCTION"},
    {0xC0000006, "EXCEPTION_IN_PAGE_ERROR"},
    {0xC0000094, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
    {0xC0000095, "EXCEPTION_INT_OVERFLOW"},
    {0xC0000026, "EXCEPTION_INVALID_DISPOSITION"},
    {0xC0000025, "EXCEPTION_NONCONTINUABLE_EXCEPTION"},
    {0xC0000096, "EXCEPTION_PRIV_INSTRUCTION"},
    {0x80000004, "EXCEPTION_SINGLE_STEP"},
    {0xC00000FD, "EXCEPTION_STACK_OVERFLOW"},
};

// Atomic because a fault can read it on one thread while another is storing it.
std::atomic<CrashCallback> g_crashCallback{nullptr};

// The stack of the crash being reported; static so that a report needs no room on a stack that
// may be exhausted, and guarded by the crash lock.
char g_moduleNames[kCrashStackFrames][kCrashModuleNameSize];
void* g_returnAddresses[kCrashStackFrames];

// Appends text to a fixed buffer without the C library's formatting, which is not safe in a
// signal handler. Text that does not fit is cut.
class ReportText {
public:
    // A null prints as "(null)", since a fault brings no source file and a failed check no
    // exception name.
    void append(const char* text) {
        if (!text) text = "(null)";
        while (*text && m_length < sizeof(m_buffer))
            m_buffer[m_length++] = *text++;
    }
    // Digits are gathered lowest first and copied out backwards: 0x1F with minDigits 4 gathers F,
    // 1, 0, 0 and prints "001F". The do loop gives a zero value its one digit.
    void appendHex(uintptr_t value, int minDigits) {
        char digits[2 * sizeof(value)];
        int count = 0;
        do {
            digits[count++] = "0123456789ABCDEF"[value & 0xF];
            value >>= 4;
        } while (value != 0);
        while (count < minDigits && count < int(sizeof(digits)))
            digits[count++] = '0';
        while (count > 0 && m_length < sizeof(m_buffer))
            m_buffer[m_length++] = digits[--count];
    }
    // For -120 the remainders are 0, -2 and -1, and subtracting each from '0' gives the digits 0,
    // 2, 1, which come out as "-120" once the sign is written and the order reversed.
    void appendDecimal(int value) {
        char digits[12];
        int count = 0;
        // Work in negative numbers so that the smallest int has a magnitude too.
        int rest = value < 0 ? value : -value;
        do {
            digits[count++] = char('0' - rest % 10);
            rest /= 10;
        } while (rest != 0);
        if (value < 0) append("-");
        while (count > 0 && m_length < sizeof(m_buffer))
            m_buffer[m_length++] = digits[--count];
    }
    void clear() { m_length = 0; }
    // The text has no terminating zero, so it must be read together with length().
    const char* data() const { return m_buffer; }
    size_t length() const { return m_length; }

private:
    // Header, 40 frames of at most "\n\t0x" + 16 digits + " @ " + a module name: room enough.
    char m_buffer[kCrashStackFrames * (kCrashModuleNameSize + 24) + 512];
    size_t m_length = 0;
};

// One report at a time (the crash lock sees to it), so its text can live here.
ReportText g_report;

// Returns a pointer into `path`, not a copy: "ui/Menu.cpp" gives "Menu.cpp", and a path without a
// separator comes back whole.
const char* fileNamePart(const char* path) {
    if (!path) return nullptr;
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\') name = p + 1;
    return name;
}

void onFault(const platform::CrashHandler::Fault& fault) {
    const char* name = ExceptionName(fault.code);
    const int exitCode = platform::CrashHandler::exitCodeFor(fault.signal);
    platform::CrashHandler::enterCrashLock(exitCode);
    // Starting at the faulting instruction keeps the signal handler's own frames out of the
    // report.
    const int count = CaptureStackTrace(g_moduleNames, fault.instruction, g_returnAddresses, 0);
    // The pointer is loaded once, so the one tested is the one called even if it is replaced
    // meanwhile.
    if (CrashCallback callback = g_crashCallback.load())
        callback(false, fault.code, name, fault.accessViolation, fault.address, nullptr, 0, count,
                 g_moduleNames, g_returnAddresses);
    platform::CrashHandler::terminate(exitCode);
}

} // namespace

void SetCrashCallback(CrashCallback callback) {
    g_crashCallback.store(callback);
}

CrashCallback GetCrashCallback() {
    return g_crashCallback.load();
}

const char* ExceptionName(unsigned code) {
    for (const ExceptionNameEntry& entry : kExceptionNames)
        if (entry.code == code) return entry.name;
    return "UNKNOWN";
}

// Both arrays need room for kCrashStackFrames entries. Entries from the returned count on are not
// written and may hold old data, so readers must stop at the count.
int CaptureStackTrace(char (*names)[kCrashModuleNameSize], void* start, void** addresses, int skip) {
    // One more frame to skip: this function's own.
    const int count = platform::CrashHandler::captureStack(start, skip + 1, addresses, kCrashStackFrames);
    for (int i = 0; i < count; ++i)
        platform::CrashHandler::moduleName(addresses[i], names[i], kCrashModuleNameSize);
    return count;
}

void LogCrashReport(bool isAssert, unsigned code, const char* name, bool /*accessViolation*/,
                    uintptr_t /*address*/, const char* file, int line, int frameCount,
                    const char (*modules)[kCrashModuleNameSize], void* const* addresses) {
    // The buffer is shared, so callers must already hold the crash lock, as onFault and
    // ReportAssert do.
    ReportText& text = g_report;
    text.clear();
    text.append("Tide: EXCEPTION CAUGHT: \n\tIsAssert = ");
    text.append(isAssert ? "true" : "false");
    text.append("\n\tException Code: ");
    text.appendHex(code, 1);
    text.append("\n\t");
    text.append(name);
    text.append("\n\tOccurred in ");
    text.append(file);
    text.append("\n\tOn Line: ");
    text.appendDecimal(line);
    text.append("\n\t");
    text.append("Begin Stack Dump:");
    for (int i = 0; i < frameCount && i < kCrashStackFrames; ++i) {
        text.append("\n\t0x");
        // Padded to the full pointer width, 16 digits on a 64-bit build, so that the module names
        // line up.
        text.appendHex(reinterpret_cast<uintptr_t>(addresses[i]), 2 * int(sizeof(void*)));
        text.append(" @ ");
        text.append(modules[i]);
    }
    platform::CrashHandler::writeLogEntry(text.data(), text.length());
}

// With no start address the trace relies on the skip count, where 1 passes over this function's
// own frame. Code 0 and a null name tell the callback that there was no exception.
void ReportAssert(const char* path, int line) {
    platform::CrashHandler::enterCrashLock(kAssertExitCode);
    const int count = CaptureStackTrace(g_moduleNames, nullptr, g_returnAddresses, 1);
    if (CrashCallback callback = g_crashCallback.load())
        callback(true, 0, nullptr, false, 0, fileNamePart(path), line, count, g_moduleNames,
                 g_returnAddresses);
    platform::CrashHandler::terminate(kAssertExitCode);
}

void InstallCrashReport() {
    // Stored before the handlers go in, so that a signal arriving right after install already
    // finds a callback.
    SetCrashCallback(LogCrashReport);
    platform::CrashHandler::install(onFault);
}

} // namespace Tide
