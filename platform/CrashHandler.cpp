#include "platform/CrashHandler.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <signal.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace platform {
namespace {

// Windows exception codes the report names faults by.
constexpr unsigned kAccessViolation = 0xC0000005;
constexpr unsigned kArrayBoundsExceeded = 0xC000008C;
constexpr unsigned kDatatypeMisalignment = 0x80000002;
constexpr unsigned kFltDivideByZero = 0xC000008E;
constexpr unsigned kFltInexactResult = 0xC000008F;
constexpr unsigned kFltInvalidOperation = 0xC0000090;
constexpr unsigned kFltOverflow = 0xC0000091;
constexpr unsigned kFltUnderflow = 0xC0000093;
constexpr unsigned kIllegalInstruction = 0xC000001D;
constexpr unsigned kInPageError = 0xC0000006;
constexpr unsigned kIntDivideByZero = 0xC0000094;
constexpr unsigned kIntOverflow = 0xC0000095;
constexpr unsigned kPrivInstruction = 0xC0000096;
// What Windows reports when the C library's abort ends a program; the report has no name for it.
constexpr unsigned kFatalAppExit = 0x40000015;

constexpr int kSignals[] = {SIGSEGV, SIGFPE, SIGILL, SIGBUS, SIGABRT};

// Seconds a report may take before the process is ended anyway (a report stuck on a lock that
// the crashed thread held must not keep a dead game on the screen).
constexpr unsigned kReportTimeLimit = 10;

std::atomic<CrashHandler::Callback> g_callback{nullptr};
std::atomic<int> g_logDescriptor{-1};
// Local time offset for the entry's time stamp, taken outside the signal handler (the C
// library's local-time functions are not safe inside one).
std::atomic<long> g_utcOffsetSeconds{0};
std::atomic<long> g_crashOwner{0};
bool g_altStackSet = false;
alignas(16) char g_altStack[256 * 1024];

void refreshUtcOffset() {
    time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    g_utcOffsetSeconds.store(local.tm_gmtoff);
}

void writeAllText(int fd, const char* data, size_t length) {
    while (length > 0) {
        ssize_t written = write(fd, data, length);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;
        }
        data += written;
        length -= size_t(written);
    }
}

void* instructionOf(void* context) {
    if (!context) return nullptr;
    const ucontext_t* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    return reinterpret_cast<void*>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__i386__)
    return reinterpret_cast<void*>(uc->uc_mcontext.gregs[REG_EIP]);
#elif defined(__aarch64__)
    return reinterpret_cast<void*>(uc->uc_mcontext.pc);
#else
    (void)uc;
    return nullptr;
#endif
}

void onFatalSignal(int signal, siginfo_t* info, void* context) {
    // A sent signal (kill, raise, abort) carries no fault address.
    const bool fault = info && info->si_code > 0;
    CrashHandler::Fault f = CrashHandler::describe(signal, fault ? info->si_code : 0,
                                                   fault ? reinterpret_cast<uintptr_t>(info->si_addr) : 0);
    f.instruction = instructionOf(context);
    alarm(kReportTimeLimit);
    if (CrashHandler::Callback callback = g_callback.load()) callback(f);
    CrashHandler::terminate(CrashHandler::exitCodeFor(signal));
}

} // namespace

bool CrashHandler::install(Callback callback) {
    // The first call of backtrace loads the unwinder; do it now, never inside the handler.
    void* warm[4];
    backtrace(warm, 4);
    refreshUtcOffset();
    g_callback.store(callback);

    if (!g_altStackSet) {
        stack_t stack{};
        stack.ss_sp = g_altStack;
        stack.ss_size = sizeof(g_altStack);
        g_altStackSet = sigaltstack(&stack, nullptr) == 0;
    }
    bool ok = true;
    for (int signal : kSignals) {
        struct sigaction action {};
        action.sa_sigaction = onFatalSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        ok = sigaction(signal, &action, nullptr) == 0 && ok;
    }
    return ok;
}

void CrashHandler::uninstall() {
    for (int signal : kSignals) {
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
    g_callback.store(nullptr);
}

CrashHandler::Fault CrashHandler::describe(int signal, int signalCode, uintptr_t faultAddress) {
    Fault f;
    f.signal = signal;
    switch (signal) {
    case SIGSEGV:
        f.code = kAccessViolation;
        f.accessViolation = signalCode > 0;
        f.address = f.accessViolation ? faultAddress : 0;
        break;
    case SIGFPE:
        switch (signalCode) {
        case FPE_INTOVF:
            f.code = kIntOverflow;
            break;
        case FPE_FLTDIV:
            f.code = kFltDivideByZero;
            break;
        case FPE_FLTOVF:
            f.code = kFltOverflow;
            break;
        case FPE_FLTUND:
            f.code = kFltUnderflow;
            break;
        case FPE_FLTRES:
            f.code = kFltInexactResult;
            break;
        case FPE_FLTINV:
            f.code = kFltInvalidOperation;
            break;
        case FPE_FLTSUB:
            f.code = kArrayBoundsExceeded;
            break;
        // The only arithmetic fault integer code raises on our processors.
        default:
            f.code = kIntDivideByZero;
            break;
        }
        break;
    case SIGILL:
        f.code = signalCode == ILL_PRVOPC ? kPrivInstruction : kIllegalInstruction;
        break;
    case SIGBUS:
        f.code = signalCode == BUS_ADRALN ? kDatatypeMisalignment : kInPageError;
        break;
    case SIGABRT:
        f.code = kFatalAppExit;
        break;
    default:
        f.code = 0;
        break;
    }
    return f;
}

void CrashHandler::setLogFile(std::FILE* file) {
    if (file) refreshUtcOffset();
    g_logDescriptor.store(file ? fileno(file) : -1);
}

void CrashHandler::writeLogEntry(const char* text, size_t length) {
    const int fd = g_logDescriptor.load();
    if (fd < 0) return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    long seconds = long((now.tv_sec + g_utcOffsetSeconds.load()) % 86400);
    if (seconds < 0) seconds += 86400;
    const long parts[3] = {seconds / 3600, seconds / 60 % 60, seconds % 60};
    char stamp[10];
    for (int i = 0; i < 3; ++i) {
        stamp[i * 3] = char('0' + parts[i] / 10);
        stamp[i * 3 + 1] = char('0' + parts[i] % 10);
        stamp[i * 3 + 2] = ':';
    }
    stamp[9] = ' ';
    writeAllText(fd, stamp, sizeof(stamp));
    writeAllText(fd, text, length);
    writeAllText(fd, "\n", 1);
}

int CrashHandler::captureStack(void* start, int skip, void** addresses, int capacity) {
    constexpr int kRoom = 128;
    void* frames[kRoom];
    const int count = backtrace(frames, kRoom);
    // The caller's own frame is the one this call returns to; frames before it belong to this
    // function and to whatever sits between it and the unwinder (a sanitizer's wrapper, say).
    void* const caller = __builtin_return_address(0);
    int first = 1;
    for (int i = 0; i < count; ++i) {
        if (frames[i] == caller) {
            first = i;
            break;
        }
    }
    first += skip > 0 ? skip : 0;
    for (int i = 0; start && i < count; ++i) {
        if (frames[i] == start) {
            first = i;
            break;
        }
    }
    int stored = 0;
    for (int i = first; i < count && stored < capacity; ++i) addresses[stored++] = frames[i];
    return stored;
}

void CrashHandler::moduleName(const void* address, char* out, size_t size) {
    if (size == 0) return;
    Dl_info info{};
    const char* name = "????";
    if (dladdr(address, &info) != 0 && info.dli_fname && info.dli_fname[0]) {
        name = info.dli_fname;
        if (const char* slash = strrchr(name, '/')) name = slash + 1;
    }
    size_t length = strlen(name);
    if (length >= size) length = size - 1;
    memcpy(out, name, length);
    out[length] = '\0';
}

void CrashHandler::enterCrashLock(int exitCode) {
    const long self = long(syscall(SYS_gettid));
    long owner = 0;
    if (g_crashOwner.compare_exchange_strong(owner, self)) return;
    if (owner == self) terminate(exitCode);
    for (;;)
        pause();
}

void CrashHandler::terminate(int code) {
    _exit(code);
}

} // namespace platform
