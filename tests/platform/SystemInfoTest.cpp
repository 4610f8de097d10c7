/*
 * Checks that the system's description opens with its name, and that a second thread can change
 * its own nice level while the main thread's stays put.
 */
#include "platform/SystemInfo.h"

#include <gtest/gtest.h>

#include <thread>

TEST(SystemInfo, DescriptionNamesTheSystemFirst) {
    const std::string name = platform::SystemInfo::osName();
    const std::string description = platform::SystemInfo::osDescription();
    ASSERT_FALSE(name.empty());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(description.rfind(name + " ", 0), 0u) << description;
    EXPECT_EQ(description.back(), ')') << description;
}

TEST(SystemInfo, ThreadsHaveTheirOwnIdAndNiceLevel) {
    const long mainId = platform::SystemInfo::currentThreadId();
    const int mainNice = platform::SystemInfo::currentThreadNice();
    long otherId = 0;
    int otherNice = 0;
    bool lowered = false;
    std::thread other([&] {
        otherId = platform::SystemInfo::currentThreadId();
        // Lowering one's own priority is always allowed and touches no other thread.
        lowered = platform::SystemInfo::setThreadNice(otherId, mainNice + 3);
        otherNice = platform::SystemInfo::currentThreadNice();
    });
    // The thread writes plain locals, so they may be read only after this join.
    other.join();
    EXPECT_NE(otherId, mainId);
    EXPECT_GT(otherId, 0);
    ASSERT_TRUE(lowered);
    EXPECT_EQ(otherNice, mainNice + 3);
    EXPECT_EQ(platform::SystemInfo::currentThreadNice(), mainNice);
    // A negative id names no thread, so the call must report failure.
    EXPECT_FALSE(platform::SystemInfo::setThreadNice(-5, 0));
}
