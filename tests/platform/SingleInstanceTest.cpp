#include "platform/SingleInstance.h"

#include <gtest/gtest.h>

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

std::string uniqueName(const char* tag) { return std::string("tide-test-") + tag + "-" + std::to_string(getpid()); }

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
