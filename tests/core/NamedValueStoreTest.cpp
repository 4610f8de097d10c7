/*
 * Checks the free functions that read and write named values in the current player's profile. The
 * scene forms put the scene prefix and an underscore before the name, the plain forms use the name
 * alone, and both lower-case the key; the string and exact forms keep its case. Each test first
 * makes a ProfileSandbox, whose profile is the one these functions work on, and tests that set a
 * prefix also hold a guard that clears it.
 */
#include "core/NamedValueStore.h"

#include "core/Profile.h"
#include "tests/support/ProfileSandbox.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Tide;
using testsupport::ProfileSandbox;

namespace {
// Leaves the scene prefix as the next test expects to find it: empty.
struct PrefixGuard {
    // The prefix outlives a single test, and the first check of the key test relies on it being
    // empty. A destructor clears it even when a failed assertion leaves the test early.
    ~PrefixGuard() { SetScenePrefix(""); }
};
} // namespace

TEST(NamedValueStore, SceneScopedKeysJoinPrefixAndNameInLowerCase) {
    ProfileSandbox box;
    PrefixGuard guard;
    EXPECT_EQ(SceneScopedKey(L"IS_OPEN"), L"_is_open") << "before any scene was loaded";
    // The underscore is added even when both parts are empty. Byte 0xC4 in the scene name comes
    // out as U+00C4 and keeps its upper case.
    const struct {
        const char* scene;
        const wchar_t* name;
        const wchar_t* key;
    } cases[] = {
        {"CH1-SmallIsland", L"IS_OPEN", L"ch1-smallisland_is_open"},
        {"CH1-DamMG", L"GAME_STATE", L"ch1-dammg_game_state"},
        {"Bonus\xC4Scene", L"\u00C4x", L"bonus\u00C4scene_\u00C4x"}, // only ASCII letters change case
        {"", L"", L"_"},
    };
    for (const auto& c : cases) {
        SetScenePrefix(c.scene);
        EXPECT_EQ(SceneScopedKey(c.name), c.key) << c.scene;
    }
    SetScenePrefix("CH1-SmallIsland");
    EXPECT_EQ(GetScenePrefix(), L"ch1-smallisland");
}

// Locations learn the state of the scenes they open by writing the scene's prefix out.
TEST(NamedValueStore, SceneValuesAreReadBackUnderTheirPlainKey) {
    ProfileSandbox box;
    PrefixGuard guard;
    SetScenePrefix("CH1-SmallIsland");
    SetSceneBool(L"IS_OPEN", true);
    // From here on the scene forms use this prefix, so GetSceneBool(L"IS_OPEN") below looks for
    // ch1-dammg_is_open, finds nothing and returns its default, although the first scene's value
    // is still stored.
    SetScenePrefix("CH1-DamMG");
    SetSceneInt(L"GAME_STATE", 2);
    SetSceneFloat(L"Angle", 0.1f);

    EXPECT_TRUE(box.profile().GetBool(L"ch1-smallisland_is_open", false));
    EXPECT_TRUE(GetProfileBool(L"CH1-SMALLISLAND_IS_OPEN", false));
    EXPECT_EQ(GetProfileInt(L"CH1-DamMG_GAME_STATE", 0), 2);
    EXPECT_EQ(GetProfileFloat(L"ch1-dammg_angle", 0.0f), 0.1f);
    // Case does not matter in the scene-scoped and plain forms.
    EXPECT_EQ(GetSceneInt(L"game_state", 0), 2);
    SetProfileInt(L"Chapter", 3);
    EXPECT_EQ(GetProfileInt(L"CHAPTER", 0), 3);
    // Values of another scene stay apart.
    EXPECT_FALSE(GetSceneBool(L"IS_OPEN", false));
    // The float accessors give back exactly the single-precision value stored.
    EXPECT_EQ(GetSceneFloat(L"ANGLE", 0.0f), 0.1f);
    SetProfileFloat(L"Volume", 0.7f);
    EXPECT_EQ(GetProfileFloat(L"volume", 0.0f), 0.7f);
}

TEST(NamedValueStore, StringAndExactKeysKeepTheirCase) {
    ProfileSandbox box;
    SetProfileString(L"CURENT_SCENE", L"CH1-Beach");
    EXPECT_EQ(GetProfileString(L"CURENT_SCENE", L"none"), L"CH1-Beach");
    EXPECT_EQ(GetProfileString(L"curent_scene", L"none"), L"none");

    SetProfileIntExact(L"Lily_Count", 4);
    EXPECT_EQ(GetProfileIntExact(L"Lily_Count"), 4);
    // Only Lily_Count exists so far, and this call looks for lily_count, so it returns the
    // default.
    EXPECT_EQ(GetProfileInt(L"Lily_Count", -1), -1) << "the plain form looks up the lower-cased key";
    EXPECT_EQ(GetProfileIntExact(L"absent"), 0);
    // This adds a second entry, lily_count = 9, beside Lily_Count = 4; the two checks below show
    // that neither overwrites the other.
    SetProfileInt(L"Lily_Count", 9);
    EXPECT_EQ(GetProfileIntExact(L"lily_count"), 9);
    EXPECT_EQ(GetProfileIntExact(L"Lily_Count"), 4);
}

TEST(NamedValueStore, TypesLiveApartAndGettersNeverCreateKeys) {
    ProfileSandbox box;
    PrefixGuard guard;
    SetScenePrefix("Room");
    // All three setters use the key room_v, yet each value survives because integers, booleans and
    // floats are kept apart. The string lookup of the same key still finds nothing.
    SetSceneInt(L"v", 1);
    SetSceneBool(L"v", true);
    SetSceneFloat(L"v", 2.5f);
    EXPECT_EQ(GetSceneInt(L"v", 0), 1);
    EXPECT_TRUE(GetSceneBool(L"v", false));
    EXPECT_EQ(GetSceneFloat(L"v", 0), 2.5f);
    EXPECT_EQ(GetProfileString(L"room_v", L"-"), L"-");

    // The total over the four stores must be the same after the failed lookups; a getter that
    // inserted its default would raise it.
    const size_t before = box.profile().Integers().size() + box.profile().Booleans().size() +
                          box.profile().Doubles().size() + box.profile().Strings().size();
    EXPECT_EQ(GetSceneInt(L"missing", 7), 7);
    EXPECT_FALSE(GetProfileBool(L"missing", false));
    EXPECT_EQ(GetProfileFloat(L"missing", 1.5f), 1.5f);
    EXPECT_EQ(GetProfileString(L"missing", L"d"), L"d");
    EXPECT_EQ(box.profile().Integers().size() + box.profile().Booleans().size() +
                  box.profile().Doubles().size() + box.profile().Strings().size(),
              before);
    // Nothing here writes the file.
    EXPECT_FALSE(std::ifstream(box.userFile(0)).good());
}
