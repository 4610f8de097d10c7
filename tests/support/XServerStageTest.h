#pragma once
#include "tests/support/OwnXServer.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace testsupport {

// The base of the suites that play the game program on X servers of their own: they run only in the
// test command's X server stage (TIDE_TEST_X_DISPLAY names its display), which must have Xvfb and
// xdotool.
class XServerStageTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("TIDE_TEST_X_DISPLAY");
        if (display == nullptr || *display == '\0') GTEST_SKIP() << "no X server for this stage";
        ASSERT_FALSE(OwnXServer::findProgram("xdotool").empty()) << "the X server stage needs xdotool";
        ASSERT_FALSE(OwnXServer::findProgram("Xvfb").empty()) << "the X server stage needs Xvfb";
    }
};

} // namespace testsupport
