// The achievement table: the 23 (counter, threshold) pairs, the counters of save slot 2 and their
// exact thresholds, the names and pictures by counter and tier, and the pop-up rectangles.
#include "hud/AchievementThresholds.h"

#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "core/UserAccounts.h"
#include "hud/AchievementNames.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using testsupport::narrow;
using Tide::AchievementThresholds;

namespace {

// Gives every test that touches counters a profile sandbox and a user named Tester, because
// Advance and GetAchievementCounter work on stored profile values and not on the table object.
// Tests that need nothing but the fixed pairs, the key format, names or rectangles go without it.
class AchievementThresholdsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Tide::CreateUser(L"Tester")); }

    testsupport::ProfileSandbox box;
};

} // namespace

// The vectors are compared element by element, so a moved pair fails as well as a missing one.
// Fifteen counters have one threshold and counters 4 and 6 have four each: 15 + 8 = 23. A
// threshold's place among its counter's pairs is also its tier: for counter 4, threshold 3 is tier
// 1 and threshold 10 is tier 3.
TEST(AchievementTable, HoldsTheTwentyThreePairsInTheirOrder) {
    const std::vector<std::pair<int, int>> expected = {
        {0, 1},  {1, 1}, {2, 1}, {3, 1}, {4, 1},  {4, 3},  {4, 5},  {4, 10}, {5, 1},  {6, 1},  {6, 3}, {6, 5},
        {6, 10}, {7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}, {16, 1}};
    EXPECT_EQ(AchievementThresholds().GetPairs(), expected);
}

TEST(AchievementTable, CounterKeysAreZeroPadded) {
    EXPECT_EQ(narrow(AchievementThresholds::CounterKey(4)), "Achieve-004");
    EXPECT_EQ(narrow(AchievementThresholds::CounterKey(16)), "Achieve-016");
}

TEST_F(AchievementThresholdsTest, OnlyExactEqualityWithAThresholdFires) {
    AchievementThresholds table;
    // Counter 4 has the thresholds 1, 3, 5 and 10.
    std::vector<int> fired;
    // The loop variable mirrors the stored counter, which starts at 0 and is 1 after the first
    // call. Twelve calls run two past the last threshold, so a test of "at least" instead of
    // "equal" would also report 2, 4 and 11.
    for (int value = 1; value <= 12; ++value)
        if (table.Advance(4)) fired.push_back(value);
    EXPECT_EQ(fired, (std::vector<int>{1, 3, 5, 10}));
    // The count goes on after the last threshold has fired.
    EXPECT_EQ(AchievementThresholds::GetAchievementCounter(4), 12);
}

TEST_F(AchievementThresholdsTest, TheThirtySixthTurtleCountsWithoutAnAchievement) {
    AchievementThresholds table;
    EXPECT_TRUE(table.Advance(0));
    // Counter 0 has the single threshold 1, so the step from 1 to 2 is stored but reports nothing.
    EXPECT_FALSE(table.Advance(0));
    EXPECT_EQ(AchievementThresholds::GetAchievementCounter(0), 2);
}

TEST_F(AchievementThresholdsTest, CountersLiveInSlotTwoWhateverSlotIsPlayed) {
    Tide::SetSaveSlot(1);
    // A marker in slot 1 shows whether Advance, which has to reach slot 2, comes back without
    // disturbing the slot being played.
    Tide::SetProfileInt(L"SOMETHING_OF_SLOT_ONE", 7);
    AchievementThresholds table;
    EXPECT_TRUE(table.Advance(7));
    // Back in the slot being played, which keeps its own values and not the counter.
    EXPECT_EQ(Tide::Profile::GetInstance()->GetSaveSlot(), 1);
    EXPECT_EQ(Tide::GetProfileInt(L"SOMETHING_OF_SLOT_ONE", 0), 7);
    // The default of -1 tells a missing key from a stored 0, so this proves that nothing was
    // written to slot 1.
    EXPECT_EQ(Tide::GetProfileInt(L"Achieve-007", -1), -1);
    EXPECT_EQ(AchievementThresholds::GetAchievementCounter(7), 1);
    // The slot-2 file holds it.
    Tide::SetSaveSlot(2);
    EXPECT_EQ(Tide::GetProfileInt(L"Achieve-007", 0), 1);
    Tide::SetSaveSlot(0);
    // The same count is read with slot 0 active, so the getter does not depend on the current slot
    // either.
    EXPECT_EQ(AchievementThresholds::GetAchievementCounter(7), 1);
}

TEST_F(AchievementThresholdsTest, CountersWithoutAdvancesReadZero) {
    // Counters 2 and 13 are never advanced by the game: they read 0.
    EXPECT_EQ(AchievementThresholds::GetAchievementCounter(2), 0);
    EXPECT_EQ(AchievementThresholds::GetAchievementCounter(13), 0);
    // Counter 13 has the threshold 1, and an untouched count of 0 must not pass for a reached one.
    EXPECT_FALSE(AchievementThresholds().IsThreshold(13, 0));
}

// ---- Names and pictures ----

struct NameCase {
    // The tier counts from 0 within the counter's thresholds, so {4, 1} is the second one,
    // threshold 3. An empty name and image stand for a pair that has no achievement.
    int counter, tier;
    const char* name;
    const char* image;
};

class AchievementNameTable : public ::testing::TestWithParam<NameCase> {};

TEST_P(AchievementNameTable, NameAndPictureByCounterAndTier) {
    const NameCase& c = GetParam();
    // The two lookups take their arguments in opposite order: tier first for the name, counter
    // first for the picture. Both are ints, so a swap compiles without complaint and shows up just
    // in cases such as {4, 1}.
    EXPECT_EQ(narrow(Tide::AchievementName(c.tier, c.counter)), c.name);
    EXPECT_EQ(narrow(Tide::AchievementImageName(c.counter, c.tier)), c.image);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AchievementNameTable,
    ::testing::Values(NameCase{0, 0, "TT_ACHIEVE_COLLECTED_ALL_HIDDEN_ITEMS", "IMAGE_25turtles_f_rect"},
                      NameCase{4, 0, "TT_ACHIEVE_COMPLETE_HO_WITHOUT_HINT_1", "IMAGE_HO_noSkip_f_rect"},
                      NameCase{4, 1, "TT_ACHIEVE_COMPLETE_HO_WITHOUT_HINT_3", "IMAGE_3HO_noSkip_f_rect"},
                      NameCase{4, 3, "TT_ACHIEVE_COMPLETE_HO_WITHOUT_HINT_10", "IMAGE_10HO_noSkip_f_rect"},
                      NameCase{6, 2, "TT_ACHIEVE_COMPLETE_MG_WITHOUT_SKIP_5", "IMAGE_5MG_noSkip_f_rect"},
                      // other counters ignore the tier
                      NameCase{7, 3, "TT_ACHIEVE_FRIENDS_WITH_DOLPHINS", "IMAGE_friendship_dolphin_f_rect"},
                      NameCase{2, 0, "TT_ACHIEVE_COLLECTED_ALL_ACHIEVEMENTS", "IMAGE_all_achives_f_rect"},
                      NameCase{13, 0, "TT_ACHIEVE_REMEMBERED_BALTHAZAR", "IMAGE_remember_Baltazar_f_rect"},
                      NameCase{16, 0, "TT_ACHIEVE_VASCO_DEFEATED", "IMAGE_win_Vasco_f_rect"},
                      // out of range: nothing
                      NameCase{4, 4, "", ""}, NameCase{6, -1, "", ""}, NameCase{17, 0, "", ""},
                      NameCase{-1, 0, "", ""}));

TEST(AchievementPictures, RectanglesOfPicturesAndWindow) {
    float x, y, w, h;
    // The rectangle comes back through four reference parameters. ASSERT stops the test on
    // failure, since x, y, w and h have no values of their own before this call.
    ASSERT_TRUE(Tide::AchievementImageRect(L"IMAGE_found_crystall_f_rect", x, y, w, h));
    EXPECT_EQ(x, 847.0f);
    EXPECT_EQ(y, 140.0f);
    EXPECT_EQ(w, 134.0f);
    EXPECT_EQ(h, 172.0f);
    EXPECT_EQ(Tide::GetAchievementImagePos(L"IMAGE_found_achive_score_window_f_rect").x, 967.0f);
    EXPECT_EQ(Tide::GetAchievementImageSize(L"IMAGE_found_achive_score_window_f_rect").y, 248.0f);
    EXPECT_EQ(Tide::GetAchievementImageSize(L"IMAGE_10MG_noSkip_f_rect").y, 104.0f);
    EXPECT_FALSE(Tide::AchievementImageRect(L"IMAGE_nothing", x, y, w, h));
    // The width was 134 from the successful lookup above, so 0 here shows that a failed lookup
    // clears it rather than leaving the old value.
    EXPECT_EQ(w, 0.0f);
}
