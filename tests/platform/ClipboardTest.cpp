/*
 * Checks that clipboard text survives a round trip while a video subsystem runs, and that reads
 * fail with an empty result when there is no text or no subsystem.
 */
#include "platform/Clipboard.h"
#include "tests/support/VideoSubsystem.h"

#include <gtest/gtest.h>

using platform::Clipboard;

TEST(Clipboard, RoundTripsUtf8Text) {
    testsupport::VideoSubsystem video;
    ASSERT_TRUE(video.started());
    for (const std::string text : {"plain", "caf\xc3\xa9", "\xd0\x96\xf0\x9f\x98\x80", "line\nbreak"}) {
        ASSERT_TRUE(Clipboard::setText(text)) << text;
        // Filled beforehand, so a read that leaves its output untouched is noticed.
        std::string got = "stale";
        EXPECT_TRUE(Clipboard::getText(got)) << text;
        EXPECT_EQ(got, text);
    }
}

TEST(Clipboard, EmptyClipboardReadsAsNoText) {
    testsupport::VideoSubsystem video;
    ASSERT_TRUE(video.started());
    // Real text goes in first, so the empty one has something to replace.
    ASSERT_TRUE(Clipboard::setText("something"));
    ASSERT_TRUE(Clipboard::setText(""));
    std::string got = "stale";
    EXPECT_FALSE(Clipboard::getText(got));
    EXPECT_EQ(got, "");
}

TEST(Clipboard, FailsWhileNoVideoSubsystemRuns) {
    EXPECT_FALSE(Clipboard::setText("x"));
    std::string got = "stale";
    EXPECT_FALSE(Clipboard::getText(got));
    EXPECT_EQ(got, "");
}
