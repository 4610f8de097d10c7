#include "platform/SingleInstance.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// Runs the probe in the background and reads its output lines.
class Probe {
public:
    Probe(const std::string& name, int waitSeconds) {
        std::string cmd = std::string(INSTANCE_PROBE) + " '" + name + "' " + std::to_string(waitSeconds);
        m_pipe = popen(cmd.c_str(), "r");
    }
    ~Probe() {
        if (m_pipe) pclose(m_pipe);
    }
    std::string line() {
        char buffer[64] = {};
        if (!m_pipe || !fgets(buffer, sizeof buffer, m_pipe)) return "";
        std::string s(buffer);
        if (!s.empty() && s.back() == '\n') s.pop_back();
        return s;
    }

private:
    FILE* m_pipe = nullptr;
};

std::string uniqueName(const char* tag) {
    return std::string("tide-test-") + tag + "-" + std::to_string(getpid());
}

} // namespace

TEST(SingleInstance, SecondProcessFindsFirstAndRaisesIt) {
    const std::string name = uniqueName("same");
    Probe first(name, 20);
    ASSERT_EQ(first.line(), "first");
    Probe second(name, 0);
    EXPECT_EQ(second.line(), "other");
    EXPECT_EQ(first.line(), "raised");
}

TEST(SingleInstance, DifferentNamesBothRun) {
    Probe a(uniqueName("a"), 1);
    Probe b(uniqueName("b"), 1);
    EXPECT_EQ(a.line(), "first");
    EXPECT_EQ(b.line(), "first");
}

TEST(SingleInstance, InProcessClaimAndSignal) {
    const std::string name = uniqueName("self");
    EXPECT_FALSE(platform::SingleInstance::claimOrSignal(name));
    EXPECT_FALSE(platform::SingleInstance::takeRaiseRequest());
    Probe other(name, 0);
    EXPECT_EQ(other.line(), "other");
    bool raised = false;
    for (int i = 0; i < 200 && !raised; ++i) {
        raised = platform::SingleInstance::takeRaiseRequest();
        if (!raised) usleep(10000);
    }
    EXPECT_TRUE(raised);
    platform::SingleInstance::release();
    // Once released, the name is free for someone else.
    Probe after(name, 0);
    EXPECT_EQ(after.line(), "first");
}

// A first copy that never takes its callers (stuck in a long frame) fills its queue; a copy started
// then must learn that the game runs and stop, not wait in connect() for ever.
TEST(SingleInstance, FirstCopyThatNeverAnswersStillStopsTheSecondPromptly) {
    const std::string name = uniqueName("busy");
    // The first copy holds the name from a child process that never looks at its requests.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        close(ready[0]);
        const bool other = platform::SingleInstance::claimOrSignal(name);
        const char answer = other ? 'o' : 'f';
        ssize_t ignored = write(ready[1], &answer, 1);
        (void)ignored;
        pause();
        _exit(0);
    }
    close(ready[1]);
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    close(ready[0]);
    ASSERT_EQ(answer, 'f');

    // Later copies come and go until the holder's queue is full; each of them finds the first.
    const int status = testsupport::runInChild([&] {
        alarm(20); // a copy stuck in connect() ends here, with a signal instead of a pass
        for (int copy = 0; copy < 12; ++copy) { // the queue holds 9 callers
            if (!platform::SingleInstance::claimOrSignal(name)) return 1;
        }
        return 0;
    });
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(status, 0) << "a later copy claimed the name or never came back";
}

// The running copy is asked to end: it gives the name up but holds its ending mark until it has
// gone. A copy started then neither hands over to it (it would be raised no more) nor runs beside
// it: it waits for it to go, and then holds the name itself.
TEST(SingleInstance, ACopyStartedWhileTheRunningOneEndsWaitsForItToGoAndRuns) {
    const std::string name = uniqueName("ending");
    int toHolder[2], fromHolder[2];
    ASSERT_EQ(pipe(toHolder), 0);
    ASSERT_EQ(pipe(fromHolder), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        close(toHolder[1]);
        close(fromHolder[0]);
        const char claimed = platform::SingleInstance::claimOrSignal(name) ? 'o' : 'f';
        ssize_t ignored = write(fromHolder[1], &claimed, 1);
        char go = 0;
        ignored = read(toHolder[0], &go, 1);
        platform::SingleInstance::markEnding();
        ignored = write(fromHolder[1], "m", 1);
        // Still ending a while (its saves), knocked at by the new copy meanwhile; then it goes, its
        // last word written before the system frees the mark.
        usleep(1500 * 1000);
        const char raised = platform::SingleInstance::takeRaiseRequest() ? 'r' : 'n';
        ignored = write(fromHolder[1], &raised, 1);
        (void)ignored;
        _exit(0);
    }
    close(toHolder[0]);
    close(fromHolder[1]);
    char answer = 0;
    ASSERT_EQ(read(fromHolder[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'f');
    ASSERT_EQ(write(toHolder[1], "g", 1), 1);
    ASSERT_EQ(read(fromHolder[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'm');

    const int readEnd = fromHolder[0];
    static int s_fromHolder = -1;
    static std::string s_name;
    s_fromHolder = readEnd;
    // The holder's name: the new copy runs in a process of its own, whose own unique name differs.
    s_name = name;
    const int status = testsupport::runInChild([] {
        alarm(60); // a copy that never stops waiting ends here, with a signal instead of a pass
        if (platform::SingleInstance::claimOrSignal(s_name)) return 1; // handed over
        // The ending copy had gone when the name came free: its last word is there to read at once
        // (it writes it before it goes), and it was never asked to come to the front.
        if (fcntl(s_fromHolder, F_SETFL, O_NONBLOCK) != 0) return 4;
        char last = 0;
        if (read(s_fromHolder, &last, 1) != 1) return 2;
        return last == 'n' ? 0 : 3;
    });
    int holderStatus = 0;
    waitpid(holder, &holderStatus, 0);
    close(toHolder[1]);
    close(readEnd);
    EXPECT_EQ(status, 0) << "1: handed over to the ending copy; 2, 3: ran before it had gone or raised it";
}
