#include "platform/CrashHandler.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

using platform::CrashHandler;

namespace {

struct SignalCase {
    const char* label;
    int signal;
    int signalCode;
    unsigned code;
    bool accessViolation;
};

const SignalCase kSignalCases[] = {
    {"SegvFault", SIGSEGV, SEGV_MAPERR, 0xC0000005, true},
    {"SegvSent", SIGSEGV, 0, 0xC0000005, false},
    {"IntegerDivide", SIGFPE, FPE_INTDIV, 0xC0000094, false},
    {"IntegerOverflow", SIGFPE, FPE_INTOVF, 0xC0000095, false},
    {"FloatDivide", SIGFPE, FPE_FLTDIV, 0xC000008E, false},
    {"FloatOverflow", SIGFPE, FPE_FLTOVF, 0xC0000091, false},
    {"FloatUnderflow", SIGFPE, FPE_FLTUND, 0xC0000093, false},
    {"FloatInexact", SIGFPE, FPE_FLTRES, 0xC000008F, false},
    {"FloatInvalid", SIGFPE, FPE_FLTINV, 0xC0000090, false},
    {"Subscript", SIGFPE, FPE_FLTSUB, 0xC000008C, false},
    {"FpeSent", SIGFPE, 0, 0xC0000094, false},
    {"IllegalOpcode", SIGILL, ILL_ILLOPC, 0xC000001D, false},
    {"PrivilegedOpcode", SIGILL, ILL_PRVOPC, 0xC0000096, false},
    {"BusAlignment", SIGBUS, BUS_ADRALN, 0x80000002, false},
    {"BusObject", SIGBUS, BUS_OBJERR, 0xC0000006, false},
    {"Abort", SIGABRT, 0, 0x40000015, false},
};

class CrashHandlerSignals : public ::testing::TestWithParam<SignalCase> {};

} // namespace

TEST_P(CrashHandlerSignals, NamesTheSignalAsTheReportDoes) {
    const SignalCase& c = GetParam();
    CrashHandler::Fault f = CrashHandler::describe(c.signal, c.signalCode, 0x1234);
    EXPECT_EQ(f.signal, c.signal);
    EXPECT_EQ(f.code, c.code);
    EXPECT_EQ(f.accessViolation, c.accessViolation);
    EXPECT_EQ(f.address, c.accessViolation ? 0x1234u : 0u);
}

INSTANTIATE_TEST_SUITE_P(All, CrashHandlerSignals, ::testing::ValuesIn(kSignalCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(CrashHandler, LogEntryCarriesTimeStampAndEndsWithLineBreak) {
    testsupport::TempDir dir;
    const std::string path = dir.file("log.txt");
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    CrashHandler::setLogFile(file);
    const char text[] = "first\n\tsecond";
    CrashHandler::writeLogEntry(text, sizeof(text) - 1);
    CrashHandler::setLogFile(nullptr);
    CrashHandler::writeLogEntry("dropped", 7); // no log open: nothing written
    std::fclose(file);

    const std::string written = testsupport::TempDir::read(path);
    ASSERT_EQ(written.size(), 10u + 14u);
    for (int i : {0, 1, 3, 4, 6, 7})
        EXPECT_TRUE(written[i] >= '0' && written[i] <= '9') << written;
    EXPECT_EQ(written[2], ':');
    EXPECT_EQ(written[5], ':');
    EXPECT_EQ(written.substr(8), ": first\n\tsecond\n");
}

TEST(CrashHandler, ModuleNameIsTheFileNameOrQuestionMarks) {
    char name[260];
    CrashHandler::moduleName(reinterpret_cast<const void*>(&CrashHandler::describe), name, sizeof(name));
    EXPECT_STREQ(name, "platform_tests");

    CrashHandler::moduleName(reinterpret_cast<const void*>(uintptr_t(16)), name, sizeof(name));
    EXPECT_STREQ(name, "????");

    char tiny[3];
    CrashHandler::moduleName(reinterpret_cast<const void*>(uintptr_t(16)), tiny, sizeof(tiny));
    EXPECT_STREQ(tiny, "??");
}

namespace {
// A frame of its own whatever the optimiser does: the barrier after the call keeps the call from
// becoming a jump (which would drop this frame from the stack), and the test calls it only through
// a volatile pointer, so it is never inlined nor replaced by a specialised copy at another address.
__attribute__((noinline)) int captureStackHere(void* start, int skip, void** addresses, int capacity) {
    const int count = CrashHandler::captureStack(start, skip, addresses, capacity);
    asm volatile("" ::: "memory");
    return count;
}
int (*volatile const captureFrom)(void*, int, void**, int) = &captureStackHere;
} // namespace

TEST(CrashHandler, StackCaptureSkipsFramesAndStartsAtAGivenAddress) {
    void* all[8];
    const int count = captureFrom(nullptr, 0, all, 8);
    ASSERT_GE(count, 4);
    // The first frame lies inside the function that asked.
    const uintptr_t fn = reinterpret_cast<uintptr_t>(&captureStackHere);
    EXPECT_GT(reinterpret_cast<uintptr_t>(all[0]), fn);
    EXPECT_LT(reinterpret_cast<uintptr_t>(all[0]), fn + 4096);

    void* skipped[8];
    ASSERT_GE(captureFrom(nullptr, 1, skipped, 8), 3);
    EXPECT_NE(skipped[0], all[0]);
    EXPECT_EQ(skipped[1], all[2]); // the frame that called this test is the same for both

    // Starting at the caller of this test skips everything above it.
    void* fromStart[8];
    ASSERT_GE(captureFrom(all[2], 0, fromStart, 8), 1);
    EXPECT_EQ(fromStart[0], all[2]);
    EXPECT_EQ(fromStart[1], all[3]);

    void* limited[2];
    EXPECT_EQ(captureFrom(nullptr, 0, limited, 2), 2);
}

TEST(CrashHandler, SecondCrashingThreadWaitsForTheFirst) {
    const int status = testsupport::runInChild([] {
        CrashHandler::enterCrashLock(40);
        std::thread other([] {
            CrashHandler::enterCrashLock(41); // must never come back
            CrashHandler::terminate(42);
        });
        other.detach();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        CrashHandler::enterCrashLock(43); // the owner crashing again ends at once
        return 44;
    });
    EXPECT_EQ(status, 43);
}
