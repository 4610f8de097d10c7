#include "core/GameNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Saved games, settings files and the music folder of existing installations use these exact
// numbers and spellings; a change here would lose the player's place or mix up the music.
TEST(GameNames, StreamNumbersMatchTheMusicTable) {
    struct Case {
        const char* name;
        int value;
        int expected;
    };
    const Case cases[] = {
        {"ambient", Tide::kAmbientStream, 0},        {"voice", Tide::kVoiceStream, 1},
        {"first music", Tide::kFirstMusicStream, 4}, {"last music", Tide::kLastMusicStream, 23},
        {"menu", Tide::kMenuMusicStream, 4},         {"intro movie", Tide::kIntroMovieMusicStream, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value, c.expected);
    }
    // The ambient and voice streams never fall inside the music tracks the fades work on.
    EXPECT_LT(Tide::kVoiceStream, Tide::kFirstMusicStream);
    EXPECT_LE(Tide::kFirstMusicStream, Tide::kIntroMovieMusicStream);
    EXPECT_LE(Tide::kIntroMovieMusicStream, Tide::kLastMusicStream);
}

TEST(GameNames, KeysAreSpelledAsSavedFilesHaveThem) {
    EXPECT_EQ(std::wstring(Tide::kCurrentSceneKey), L"CURENT_SCENE");
    EXPECT_EQ(std::string(Tide::kFirstSceneId), "CH1-SmallIsland");
    EXPECT_EQ(std::wstring(Tide::kCustomCursorsSetting), L"custom_cursors");
}

} // namespace
