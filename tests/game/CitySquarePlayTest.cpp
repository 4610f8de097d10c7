// The city square played with real clicks in the started game on the sample tree, in the bonus
// chapter's save slot: the crowbar, the figurine, the kraken driven off with the portable radio, and
// the crown that ends the bonus game on the credits, counting achievements 3 and 5 once. Then the
// ending as a player of the game's own accounts meets it: with the main game's slot file missing,
// the bonus game's win is kept in its slot, the counters are written, and an entry after the end
// shows the credits again without counting anything again.
#include "tests/support/CitySquareSteps.h"

#include "app/AppScreenState.h"
#include "app/GameAppServices.h"
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "core/UserAccounts.h"
#include "content/bonus/CE_CitySquare.h"
#include "hud/AchievementThresholds.h"
#include "framework/WidgetManager.h"
#include "menus/CreditsScene.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using testsupport::HintRange;

namespace {

using Square = Tide::CE_CitySquare;
constexpr int kBonusSlot = 1;

class CitySquarePlay : public testsupport::CitySquareSteps {
protected:
    static int Counter(int counter) { return Tide::AchievementThresholds::GetAchievementCounter(counter); }
    // From the credits back into the game at the square, as a continued game goes on.
    void LeaveTheCreditsInto(const std::string& sceneId) {
        for (Tide::Widget* w : m_game->app().GetWidgetManager()->Children()) {
            if (dynamic_cast<Tide::CreditsScene*>(w) == nullptr) continue;
            Tide::SetProfileString(Tide::kCurrentSceneKey, testsupport::wide(sceneId));
            m_game->app().SetNextScreen(Tide::kScreenContinue, false);
            m_game->app().ChangeScreen(w);
            return;
        }
        FAIL() << "the credits are not up";
    }
    // The slot-0 main file of the current player, and its backup.
    static std::vector<std::filesystem::path> MainSlotFiles() {
        const std::wstring main = Tide::GetUserFileName(Tide::Profile::GetInstance()->GetUserId());
        std::wstring backup = main;
        backup.replace(backup.rfind(L"users/"), 6, L"users/bcp/");
        return {std::filesystem::path(main), std::filesystem::path(backup)};
    }
};

TEST_F(CitySquarePlay, TheKrakenDrivenOffAndTheCrownEndTheBonusGameOnTheCredits) {
    // ---- The first visit, from the ancient city with nothing for the square ----
    ASSERT_NO_FATAL_FAILURE(
        ArriveAt("city-square-play", Square::kSceneId, {}, {342, 345}, [] { Tide::SetSaveSlot(kBonusSlot); }));
    const int third = Counter(Square::kFirstAchievement);
    const int fifth = Counter(Square::kSecondAchievement);
    EXPECT_FALSE(Answers(Square::kStatueCloseUpCatcher));
    ASSERT_NO_FATAL_FAILURE(CitySquareFigurine());
    ASSERT_NO_FATAL_FAILURE(CitySquareCrowbar());
    ExpectInventory({Square::kCrowbar, Square::kFigurine});
    ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftIn(Square::kSceneId));

    // ---- Back with the radio from the cleft and the crown from the temple ruins ----
    ASSERT_NO_FATAL_FAILURE(WaitPanelSettled());
    SetInventory({Square::kRadio, Square::kCrown});
    ASSERT_NO_FATAL_FAILURE(ReturnTo(Square::kSceneId));
    EXPECT_FALSE(Answers(Square::kCrowbarCatcher)) << "the crowbar stays taken";
    EXPECT_FALSE(Shows("inv_CE-BOREAN-FIGURINE1_o"));
    ASSERT_NO_FATAL_FAILURE(CitySquareKraken());
    ExpectInventory({Square::kCrown});

    // Entered again before the crown: the fight goes on, the statue's close-up stays open to it.
    ASSERT_NO_FATAL_FAILURE(WaitPanelSettled());
    ASSERT_NO_FATAL_FAILURE(ReturnTo(Square::kSceneId));
    EXPECT_EQ(OpenMonolog(), nullptr);
    EXPECT_FALSE(Answers(Square::kKrakenCatcher));
    EXPECT_TRUE(Answers(Square::kStatueCloseUpCatcher));
    EXPECT_GT(Alpha("VAO_SUBMARINE"), 0);
    EXPECT_EQ(Alpha("CE-CitySquare_crown-patch_f"), 0);

    ASSERT_NO_FATAL_FAILURE(CitySquareCrown());
    EXPECT_EQ(Tide::Profile::GetInstance()->GetSaveSlot(), kBonusSlot) << "back on the bonus slot";
    EXPECT_EQ(Counter(Square::kFirstAchievement), third + 1);
    EXPECT_EQ(Counter(Square::kSecondAchievement), fifth + 1);
    ExpectDone(HintRange(342, 345), true);
    ExpectNoDataGaps();
}

TEST_F(CitySquarePlay, AMissingMainSlotFileKeepsTheWinAndAnEntryAfterTheEndCountsNothingAgain) {
    m_savedPlayer = true;
    ASSERT_NO_FATAL_FAILURE(StartGame("city-square-ending"));
    // A bonus game whose crown is on the statue, played by a player without a main game's file.
    Tide::SetSaveSlot(kBonusSlot);
    Tide::SetProfileBool(L"CE-CitySquare_PM_isRadioUsed", true);
    Tide::SetProfileBool(L"CE-CitySquare_PM_isCrownUsed", true);
    Tide::SetProfileString(Tide::kCurrentSceneKey, testsupport::wide(Square::kSceneId));
    ASSERT_TRUE(Tide::Profile::GetInstance()->Save());
    for (const std::filesystem::path& file : MainSlotFiles())
        std::filesystem::remove(file);
    ASSERT_FALSE(std::filesystem::exists(MainSlotFiles()[0]));
    const int third = Counter(Square::kFirstAchievement);
    const int fifth = Counter(Square::kSecondAchievement);

    // The entry runs the ending at once.
    m_game->app().EnterCurrentScene(nullptr);
    ASSERT_NO_FATAL_FAILURE(WaitForCredits());
    EXPECT_EQ(Tide::Profile::GetInstance()->GetSaveSlot(), kBonusSlot);
    EXPECT_EQ(Tide::GetProfileInt(Square::kGameWonKey, 0), 1) << "the win is kept";
    EXPECT_EQ(Counter(Square::kFirstAchievement), third + 1);
    EXPECT_EQ(Counter(Square::kSecondAchievement), fifth + 1);
    EXPECT_TRUE(std::filesystem::exists(MainSlotFiles()[0])) << "the main slot is written again";
    // The win is in the bonus slot's file, not only in memory.
    Tide::SetSaveSlot(0);
    EXPECT_EQ(Tide::GetProfileInt(Square::kGameWonKey, 0), 0) << "the main game's slot is not marked won";
    Tide::SetSaveSlot(kBonusSlot);
    EXPECT_EQ(Tide::GetProfileInt(Square::kGameWonKey, 0), 1);

    // Entered again after the end: the credits once more, the counters left as they are.
    ASSERT_NO_FATAL_FAILURE(LeaveTheCreditsInto(Square::kSceneId));
    for (int frame = 0; frame < 200 && CreditsShown(); ++frame)
        m_game->Frames(1);
    ASSERT_NO_FATAL_FAILURE(WaitForCredits());
    EXPECT_EQ(Counter(Square::kFirstAchievement), third + 1) << "counted once";
    EXPECT_EQ(Counter(Square::kSecondAchievement), fifth + 1);
    EXPECT_EQ(Tide::Profile::GetInstance()->GetSaveSlot(), kBonusSlot);
    ExpectNoDataGaps();
}

} // namespace
