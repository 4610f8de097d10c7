/*
 * Checks crash reports by letting child processes really fault and then examining what they leave
 * behind. Each child installs the crash handlers and then triggers a fault or a failed check, most
 * of them after opening a log. The parent compares the exit status, which is 128 plus the signal
 * number for a fault and kAssertExitCode for a failed check, and takes the log apart with logLines
 * and parseReport. The functions that fault are kept out of line so that the first stack address
 * can be matched to their code.
 */
#include "core/CrashReport.h"
#include "engine/KLog.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

using testsupport::TempDir;

namespace {

// The arithmetic fault must reach the processor: the sanitizers' own check of integer division
// would otherwise stop the program before the signal does.
#if defined(__clang__)
__attribute__((noinline, no_sanitize("integer-divide-by-zero")))
#else
__attribute__((noinline))
#endif
int divideBy(int value, volatile int* divisor) {
    // The volatile read hides the zero from the compiler, which could otherwise work out the
    // result or drop the division.
    return value / *divisor;
}

// Kept out of line so that it has a code range of its own for the first frame to fall into. The
// path mixes both separators, and the report must cut it at the last one.
__attribute__((noinline)) void failCheck() {
    Tide::ReportAssert("engine\\gl/KWindowGL.cpp", 757);
}

// The volatile store can't be optimized away, so the write really reaches the given address.
__attribute__((noinline)) void writeTo(uintptr_t address) {
    *reinterpret_cast<volatile int*>(address) = 1;
}

// The lines of the log after the "Start log" line, time stamps kept.
std::vector<std::string> logLines(const std::string& path) {
    // Lines are dropped by what they contain, not by position, so every line holding that text
    // goes, wherever it stands.
    std::vector<std::string> lines;
    std::istringstream in(TempDir::read(path));
    for (std::string line; std::getline(in, line);)
        if (line.find("Start log: ") == std::string::npos) lines.push_back(line);
    return lines;
}

// Lines of the report: the first one without its time stamp, then the tab-led ones.
struct Report {
    std::vector<std::string> header; // up to and including "\tBegin Stack Dump:"
    std::vector<std::string> frames; // "\t0x... @ module"
};

// Skips ahead to the headline, then collects tab-led lines until the first line without a tab. If
// there is no headline, both lists stay empty and the caller's comparison fails.
Report parseReport(const std::vector<std::string>& lines) {
    Report r;
    bool inReport = false;
    for (const std::string& line : lines) {
        if (!inReport) {
            // The time stamp takes the first ten characters. The length is tested first because
            // substr throws when the start lies beyond the end.
            if (line.size() > 10 && line.substr(10) == "Tide: EXCEPTION CAUGHT: ") {
                inReport = true;
                r.header.push_back(line.substr(10));
            }
            continue;
        }
        if (line.empty() || line[0] != '\t') break;
        // Lines go to the header until "\tBegin Stack Dump:" is its last entry; from then on they
        // are frames. The header already holds the headline here, so back() has an element to
        // return.
        if (r.frames.empty() && r.header.back() != "\tBegin Stack Dump:")
            r.header.push_back(line);
        else
            r.frames.push_back(line);
    }
    return r;
}

uintptr_t frameAddress(const std::string& frame) {
    // Skips the tab and "0x"; the base-16 read then stops by itself at the space before '@'. It
    // throws if no hexadecimal digit follows.
    return std::stoull(frame.substr(3), nullptr, 16);
}

bool within(uintptr_t address, void (*fn)()) {
    // A function's length isn't available at run time, so 512 bytes from its start are taken as
    // its range. Helpers checked this way have to stay small.
    const uintptr_t start = reinterpret_cast<uintptr_t>(fn);
    return address >= start && address < start + 512;
}

} // namespace

TEST(CrashReport, ExceptionNamesComeFromTheTableAndUnknownOtherwise) {
    // The last two rows are codes without an entry. Code 0 gives "UNKNOWN" here, while the log of
    // a failed check shows "(null)" for it.
    const struct {
        unsigned code;
        const char* name;
    } cases[] = {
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
        {0, "UNKNOWN"},
        {0x40000015, "UNKNOWN"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(Tide::ExceptionName(c.code), c.name) << std::hex << c.code;
}

TEST(CrashReport, IntegerDivisionByZeroIsLoggedAndEndsTheProcessWithFailure) {
    TempDir dir;
    const std::string log = dir.file("log.txt");
    const int status = testsupport::runInChild([&] {
        // Opened before the handlers are installed, so the report has somewhere to go. The path is
        // widened byte by byte, which is right only for ASCII paths.
        openLogFile(std::wstring(log.begin(), log.end()), "crash", "");
        logMessage("before");
        Tide::InstallCrashReport();
        volatile int zero = 0;
        // The quotient is used in the return value so that the division is needed. Either number
        // would differ from the expected status if the fault didn't end the process.
        return divideBy(7, &zero) == 0 ? 10 : 11; // never reached
    });
    // SIGFPE is 8 on Linux, so the status is 136.
    EXPECT_EQ(status, 128 + SIGFPE);

    const std::vector<std::string> lines = logLines(log);
    ASSERT_FALSE(lines.empty());
    // The message written just before the crash must have reached the file, not been lost in a
    // buffer.
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& line) { return line.substr(10) == "before"; }),
              lines.end());
    const Report r = parseReport(lines);
    // A processor fault has no source position, so the file shows as "(null)" and the line as 0.
    const std::vector<std::string> header = {"Tide: EXCEPTION CAUGHT: ",   "\tIsAssert = false",
                                             "\tException Code: C0000094", "\tEXCEPTION_INT_DIVIDE_BY_ZERO",
                                             "\tOccurred in (null)",       "\tOn Line: 0",
                                             "\tBegin Stack Dump:"};
    EXPECT_EQ(r.header, header);
    // At least the dividing function and one caller; a single frame would mean that the walk up
    // the stack failed.
    ASSERT_GE(r.frames.size(), 2u);
    EXPECT_LE(r.frames.size(), 40u);
    // The dump starts where the fault happened, not inside the crash handler.
    EXPECT_TRUE(within(frameAddress(r.frames[0]), reinterpret_cast<void (*)()>(&divideBy))) << r.frames[0];
    EXPECT_NE(r.frames[0].find(" @ app_core_tests"), std::string::npos) << r.frames[0];
    // Comparing the length pins the address to sixteen digits, padded with zeros, and shows that
    // nothing follows the module name.
    EXPECT_EQ(r.frames[0].size(), std::string("\t0x0123456789ABCDEF @ app_core_tests").size());
    // Nothing after the report: the process ended without closing the log.
    EXPECT_EQ(lines.back().find("End log"), std::string::npos);
}

TEST(CrashReport, FailedCheckReportsFileNameAndLine) {
    TempDir dir;
    const std::string log = dir.file("log.txt");
    const int status = testsupport::runInChild([&] {
        openLogFile(std::wstring(log.begin(), log.end()), "crash", "");
        Tide::InstallCrashReport();
        // Must not come back: if it did, the child would return 10 and the status check would
        // fail.
        failCheck();
        return 10;
    });
    EXPECT_EQ(status, Tide::kAssertExitCode);
    // Whatever value the constant has, it must not be 0, or the parent would take a failed check
    // for success.
    EXPECT_NE(status, 0);

    const Report r = parseReport(logLines(log));
    // Only the file name is left of "engine\\gl/KWindowGL.cpp". No exception took place, so the
    // code is 0 and the name "(null)".
    const std::vector<std::string> header = {
        "Tide: EXCEPTION CAUGHT: ",    "\tIsAssert = true", "\tException Code: 0", "\t(null)",
        "\tOccurred in KWindowGL.cpp", "\tOn Line: 757",    "\tBegin Stack Dump:"};
    EXPECT_EQ(r.header, header);
    ASSERT_FALSE(r.frames.empty());
    // The first frame is the code that found the impossible state, not the reporter.
    EXPECT_TRUE(within(frameAddress(r.frames[0]), &failCheck)) << r.frames[0];
}

TEST(CrashReport, NoReportWithoutCallbackOrWithTheLogClosed) {
    TempDir dir;
    const std::string log = dir.file("log.txt");
    // The log closed: the process still ends with the fault's status, and the file keeps its lines.
    int status = testsupport::runInChild([&] {
        openLogFile(std::wstring(log.begin(), log.end()), "crash", "");
        Tide::InstallCrashReport();
        // Closing writes the "End log" line looked for below; the handlers stay installed, and the
        // fault then finds no open log.
        closeLogFile();
        volatile int zero = 0;
        return divideBy(1, &zero);
    });
    EXPECT_EQ(status, 128 + SIGFPE);
    std::string text = TempDir::read(log);
    EXPECT_EQ(text.find("EXCEPTION"), std::string::npos) << text;
    EXPECT_NE(text.find("End log"), std::string::npos);

    // Handlers in place but no callback: the process ends without a report.
    status = testsupport::runInChild([&] {
        openLogFile(std::wstring(log.begin(), log.end()), "crash", "");
        Tide::InstallCrashReport();
        // Cleared after InstallCrashReport, so the handlers still catch the signal and only the
        // reporting step is missing.
        Tide::SetCrashCallback(nullptr);
        volatile int zero = 0;
        return divideBy(1, &zero);
    });
    EXPECT_EQ(status, 128 + SIGFPE);
    text = TempDir::read(log);
    EXPECT_EQ(text.find("EXCEPTION"), std::string::npos) << text;
}

namespace {
// The callback is a plain function and can't capture anything, so the file reaches it through this
// global, which is set inside the child.
std::FILE* g_record = nullptr;
// Writes its arguments as one line of text for the parent to compare. A null file becomes "-", and
// the frame count is reduced to 0 or 1 because its exact value depends on the build.
void recordCrash(bool isAssert, unsigned code, const char* name, bool accessViolation, uintptr_t address,
                 const char* file, int line, int frameCount, const char (*)[Tide::kCrashModuleNameSize],
                 void* const*) {
    // A test's callback may use the C library: nothing else runs in this dying child.
    std::fprintf(g_record, "%d %X %s %d %lx %s %d %d", isAssert, code, name, accessViolation,
                 static_cast<unsigned long>(address), file ? file : "-", line, frameCount > 0);
    // The process is about to end without a normal exit, which would lose text still held in the
    // stream's buffer.
    std::fflush(g_record);
}
} // namespace

TEST(CrashReport, AccessViolationPassesTheInaccessibleAddress) {
    TempDir dir;
    const std::string record = dir.file("record.txt");
    const int status = testsupport::runInChild([&] {
        g_record = std::fopen(record.c_str(), "w");
        Tide::InstallCrashReport();
        Tide::SetCrashCallback(recordCrash);
        // A low address that Linux normally leaves unmapped. It isn't zero, so the reported
        // address can be told from a field that was never filled in.
        writeTo(0x40);
        return 10;
    });
    EXPECT_EQ(status, 128 + SIGSEGV);
    EXPECT_EQ(TempDir::read(record), "0 C0000005 EXCEPTION_ACCESS_VIOLATION 1 40 - 0 1");
}
