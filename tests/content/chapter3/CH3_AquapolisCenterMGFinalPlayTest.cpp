// The final gem puzzle in one started game on the sample tree, played with real mouse events: the
// seal answered with an empty hand and opened with the sceptre, the four boards cleared with the kept
// clicks (a visit left and entered again between them), each board finished once, the ending run to
// the credits with its counters and its win key; the won puzzle entered again; saved boards entered
// again, damaged ones; and a board that runs out of drops.
#include "content/chapter3/CH3_AquapolisCenterMGFinal.h"
#include "content/chapter3/CH3_AquapolisCenterMGFinalDiamond.h"

#include "core/CommonHelpers.h"
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "app/AppScreenState.h"
#include "framework/WidgetManager.h"
#include "menus/CreditsScene.h"
#include "framework/TextML.h"
#include "hints/HintSystem.h"
#include "hud/AchievementThresholds.h"
#include "hud/HoMsg.h"
#include "scenes/SceneManager.h"
#include "tests/support/AchievementPopUp.h"
#include "tests/support/FinalGemPlay.h"
#include "tests/support/FinalGemClicks.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/SuiteGame.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Tide::CH3_AquapolisCenterMGFinal;

namespace {

class FinalGemPlay : public testsupport::SuiteGame<FinalGemPlay> {
protected:
    friend class testsupport::SuiteGame<FinalGemPlay>;
    static constexpr const char* kGameTag = "final-gems";

    static void SetItems(const std::vector<std::wstring>& items) {
        for (size_t i = 0; i < items.size(); ++i)
            Tide::SetProfileString(L"INVENTORY_POS_" + std::to_wstring(i), items[i]);
        Tide::SetProfileInt(L"INVENTORY_ITEMS_COUNT", int(items.size()));
    }
    static std::wstring Key(const std::wstring& name) {
        return Tide::StringToWString(CH3_AquapolisCenterMGFinal::kSceneId) + L"_" + name;
    }
    static void SaveBoard(int state, int level, int drops, const CH3_AquapolisCenterMGFinal::Board& grades) {
        Tide::SetProfileInt(Key(L"GAME_STATE"), state);
        Tide::SetProfileBool(Key(L"MG_SAVE"), true);
        Tide::SetProfileInt(Key(L"MG_LEVEL"), level);
        Tide::SetProfileInt(Key(L"MG_DROP_COUNT"), drops);
        for (int cell = 0; cell < CH3_AquapolisCenterMGFinal::kCells; ++cell)
            Tide::SetProfileInt(Key(CH3_AquapolisCenterMGFinal::CellKey(cell)), grades[size_t(cell)]);
    }
    // Enters the puzzle (from wherever the game is) after `prepare` wrote the saved state, and attaches
    // a player to it.
    CH3_AquapolisCenterMGFinal* Enter(const std::function<void()>& prepare = {}) {
        m_puzzle.reset();
        Tide::QuenScene* before = s_game->CurrentScene();
        if (prepare) prepare();
        if (LeaveTheCredits()) {
            before = nullptr;
        } else if (before == nullptr) {
            Tide::SetProfileString(Tide::kCurrentSceneKey,
                                   Tide::StringToWString(CH3_AquapolisCenterMGFinal::kSceneId));
            s_game->app().EnterCurrentScene(nullptr);
        } else {
            Tide::ChangeScene(CH3_AquapolisCenterMGFinal::kSceneId, 0.0f);
        }
        EXPECT_NE(s_game->WaitForScene(before), nullptr);
        m_puzzle = std::make_unique<testsupport::FinalGemPlayer>(*s_game);
        testsupport::FinalGemPlayer& puzzle = *m_puzzle;
        [&] { ASSERT_NO_FATAL_FAILURE(puzzle.Attach()); }();
        auto* scene = dynamic_cast<CH3_AquapolisCenterMGFinal*>(s_game->CurrentScene());
        // The pop-up of an earlier test's win that greets the player is clicked away first.
        if (scene != nullptr) {
            EXPECT_TRUE(puzzle.Player().WaitTicks(5));
            testsupport::CloseAchievementPopUps(puzzle.Player(), *scene);
        }
        return scene;
    }
    // A test that ended on the credits screen: the game goes on at the puzzle as a continued game does.
    static bool LeaveTheCredits() {
        for (Tide::Widget* w : s_game->app().GetWidgetManager()->Children()) {
            if (dynamic_cast<Tide::CreditsScene*>(w) == nullptr) continue;
            Tide::SetProfileString(Tide::kCurrentSceneKey,
                                   Tide::StringToWString(CH3_AquapolisCenterMGFinal::kSceneId));
            s_game->app().SetNextScreen(Tide::kScreenContinue, false);
            s_game->app().ChangeScreen(w);
            return true;
        }
        return false;
    }
    static bool Done(int id) { return s_game->app().GetHintSystem()->IsDone(id); }
    static std::wstring MessageKey() {
        Tide::HoMsg* line = Tide::HoMsg::GetCurrent();
        return line != nullptr && line->GetText() != nullptr ? line->GetText()->GetTextId() : L"";
    }
    static int LightAlpha(CH3_AquapolisCenterMGFinal& puzzle, int n) {
        Tide::BaseGameObj* light = puzzle.FindObject(CH3_AquapolisCenterMGFinal::LevelLight(n));
        return light != nullptr ? int(light->GetColor().a) : -1;
    }

    std::unique_ptr<testsupport::FinalGemPlayer> m_puzzle;
};

TEST_F(FinalGemPlay, TheSceptreOpensItTheFourBoardsAreClearedOnceEachAndTheEndingReachesTheCredits) {
    const int wonBefore =
        Tide::AchievementThresholds::GetAchievementCounter(CH3_AquapolisCenterMGFinal::kGameWonCounter);
    const int gamesBefore =
        Tide::AchievementThresholds::GetAchievementCounter(Tide::MiniGameSceneBase::kSolvedCounter);
    // A puzzle never opened and a game never won, whatever the suite's other tests left.
    CH3_AquapolisCenterMGFinal* puzzle = Enter([] {
        SetItems({CH3_AquapolisCenterMGFinal::kScepter});
        Tide::SetProfileInt(Key(L"GAME_STATE"), CH3_AquapolisCenterMGFinal::kLocked);
        Tide::SetProfileBool(Key(CH3_AquapolisCenterMGFinal::kSavedKey), false);
        Tide::SetProfileBool(Key(CH3_AquapolisCenterMGFinal::kScepterUsedKey), false);
        Tide::SetProfileInt(CH3_AquapolisCenterMGFinal::kGameWonKey, 0);
        for (int hint : {CH3_AquapolisCenterMGFinal::kHintScepter, CH3_AquapolisCenterMGFinal::kHintWon})
            Tide::SetProfileInt(L"HINT_OBJ_" + std::to_wstring(hint), 0);
    });
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(puzzle->GetGameState(), CH3_AquapolisCenterMGFinal::kLocked);
    EXPECT_FALSE(Done(CH3_AquapolisCenterMGFinal::kHintScepter));
    ASSERT_NE(puzzle->GetApplyObj(), nullptr);
    EXPECT_TRUE(puzzle->GetDiamonds().empty()) << "no board under the seal";
    // An empty hand on the seal.
    ASSERT_TRUE(m_puzzle->Player().Click("apply")) << m_puzzle->Player().LastError();
    EXPECT_EQ(MessageKey(), CH3_AquapolisCenterMGFinal::kUseScepterText);
    EXPECT_EQ(puzzle->GetGameState(), CH3_AquapolisCenterMGFinal::kLocked);

    ASSERT_NO_FATAL_FAILURE(m_puzzle->PutInScepter());
    EXPECT_EQ(Tide::GetProfileInt(Key(L"GAME_STATE"), -1), 0);
    EXPECT_TRUE(Done(CH3_AquapolisCenterMGFinal::kHintScepter));
    EXPECT_FALSE(m_puzzle->Panel().HasItem(CH3_AquapolisCenterMGFinal::kScepter))
        << "the sceptre stays in the seal";
    EXPECT_EQ(puzzle->GetGrades(), CH3_AquapolisCenterMGFinal::LevelBoard(0));
    EXPECT_EQ(puzzle->GetDropsLeft(), 4);

    ASSERT_NO_FATAL_FAILURE(m_puzzle->ClearBoard());
    EXPECT_EQ(puzzle->GetLevel(), 1);
    EXPECT_EQ(puzzle->GetFinishedBoards(), 1);
    EXPECT_EQ(LightAlpha(*puzzle, 1), 255);
    EXPECT_EQ(LightAlpha(*puzzle, 2), 0);

    // Left and entered again: the second board, whole, with its light for the first.
    puzzle = Enter();
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(puzzle->GetGameState(), CH3_AquapolisCenterMGFinal::kPlaying);
    EXPECT_EQ(puzzle->GetLevel(), 1);
    EXPECT_EQ(puzzle->GetDropsLeft(), 6);
    EXPECT_EQ(puzzle->GetGrades(), CH3_AquapolisCenterMGFinal::LevelBoard(1));
    EXPECT_EQ(LightAlpha(*puzzle, 1), 255);

    for (int level = 1; level < CH3_AquapolisCenterMGFinal::kLevels; ++level) {
        SCOPED_TRACE(level);
        ASSERT_NO_FATAL_FAILURE(m_puzzle->ClearBoard());
        EXPECT_EQ(puzzle->GetFinishedBoards(), level) << "each board is finished once";
        EXPECT_EQ(puzzle->GetLevel(), std::min(level + 1, CH3_AquapolisCenterMGFinal::kLevels - 1));
    }
    EXPECT_EQ(Tide::GetProfileInt(Key(L"GAME_STATE"), -1), 1);
    EXPECT_TRUE(Done(CH3_AquapolisCenterMGFinal::kHintWon));
    ASSERT_NO_FATAL_FAILURE(m_puzzle->WaitForTheCredits());
    EXPECT_EQ(Tide::GetProfileInt(CH3_AquapolisCenterMGFinal::kGameWonKey, 0), 1);
    EXPECT_EQ(Tide::AchievementThresholds::GetAchievementCounter(CH3_AquapolisCenterMGFinal::kGameWonCounter),
              wonBefore + 1);
    EXPECT_EQ(Tide::AchievementThresholds::GetAchievementCounter(Tide::MiniGameSceneBase::kSolvedCounter),
              gamesBefore + 1);
}

// The won puzzle entered again plays its ending again. The main game's win is counted once: by the
// ending that reaches its close first, which is this one when the game was quit during the ending
// that began it (the puzzle saved as won, the win key not yet written).
TEST_F(FinalGemPlay, TheWonPuzzleEnteredAgainPlaysItsEndingAndCountsTheWinOnlyIfNoEndingClosedBefore) {
    const struct {
        const char* name;
        int wonKey;     // the win key as the save holds it
        int wonCounted; // what the ending adds to the main game's win counter
    } cases[] = {
        {"the game quit during the ending", 0, 1},
        {"the ending seen to its close before", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int wonBefore =
            Tide::AchievementThresholds::GetAchievementCounter(CH3_AquapolisCenterMGFinal::kGameWonCounter);
        const int gamesBefore =
            Tide::AchievementThresholds::GetAchievementCounter(Tide::MiniGameSceneBase::kSolvedCounter);
        CH3_AquapolisCenterMGFinal* puzzle = Enter([&] {
            Tide::SetProfileInt(CH3_AquapolisCenterMGFinal::kGameWonKey, c.wonKey);
            SaveBoard(CH3_AquapolisCenterMGFinal::kSolved, 3, 0, CH3_AquapolisCenterMGFinal::Board{});
        });
        ASSERT_NE(puzzle, nullptr);
        EXPECT_EQ(puzzle->GetGameState(), CH3_AquapolisCenterMGFinal::kSolved);
        EXPECT_EQ(puzzle->GetApplyObj(), nullptr);
        ASSERT_NO_FATAL_FAILURE(m_puzzle->WaitForTheCredits());
        EXPECT_EQ(Tide::GetProfileInt(CH3_AquapolisCenterMGFinal::kGameWonKey, 0), 1);
        EXPECT_EQ(
            Tide::AchievementThresholds::GetAchievementCounter(CH3_AquapolisCenterMGFinal::kGameWonCounter),
            wonBefore + c.wonCounted);
        EXPECT_EQ(Tide::AchievementThresholds::GetAchievementCounter(Tide::MiniGameSceneBase::kSolvedCounter),
                  gamesBefore)
            << "the puzzle was counted as solved when it was solved";
    }
}

TEST_F(FinalGemPlay, SavedBoardsComeBackExactlyAndDamagedOnesGiveALineAndAFreshBoard) {
    CH3_AquapolisCenterMGFinal::Board midBoard = CH3_AquapolisCenterMGFinal::LevelBoard(2);
    midBoard[0] = CH3_AquapolisCenterMGFinal::kBurst;
    midBoard[1] = 2;
    CH3_AquapolisCenterMGFinal::Board badCell = CH3_AquapolisCenterMGFinal::LevelBoard(1);
    badCell[7] = 6;
    CH3_AquapolisCenterMGFinal::Board negativeCell = CH3_AquapolisCenterMGFinal::LevelBoard(1);
    negativeCell[29] = -1;
    const struct {
        const char* name;
        int level, drops;
        CH3_AquapolisCenterMGFinal::Board saved;
        bool damaged;
        int shownLevel, shownDrops;
        CH3_AquapolisCenterMGFinal::Board shown;
    } cases[] = {
        {"a board in play", 2, 1, midBoard, false, 2, 1, midBoard},
        {"the first board with drops spent", 0, 2, CH3_AquapolisCenterMGFinal::LevelBoard(0), false, 0, 2,
         CH3_AquapolisCenterMGFinal::LevelBoard(0)},
        {"a level past the last", 9, 1, midBoard, true, 3, 5, CH3_AquapolisCenterMGFinal::LevelBoard(3)},
        {"a level below the first", -2, 1, midBoard, true, 0, 4, CH3_AquapolisCenterMGFinal::LevelBoard(0)},
        {"a grade past a burst", 1, 3, badCell, true, 1, 6, CH3_AquapolisCenterMGFinal::LevelBoard(1)},
        {"a grade below empty", 1, 3, negativeCell, true, 1, 6, CH3_AquapolisCenterMGFinal::LevelBoard(1)},
        {"more drops than the board has", 2, 9, midBoard, true, 2, 1,
         CH3_AquapolisCenterMGFinal::LevelBoard(2)},
        {"fewer drops than none", 2, -1, midBoard, true, 2, 1, CH3_AquapolisCenterMGFinal::LevelBoard(2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture log;
        CH3_AquapolisCenterMGFinal* puzzle = Enter([&] { SaveBoard(0, c.level, c.drops, c.saved); });
        ASSERT_NE(puzzle, nullptr);
        EXPECT_EQ(puzzle->GetGameState(), CH3_AquapolisCenterMGFinal::kPlaying);
        EXPECT_EQ(puzzle->GetLevel(), c.shownLevel);
        EXPECT_EQ(puzzle->GetDropsLeft(), c.shownDrops);
        EXPECT_EQ(puzzle->GetGrades(), c.shown);
        for (int n = 1; n <= CH3_AquapolisCenterMGFinal::kLevels; ++n)
            EXPECT_EQ(LightAlpha(*puzzle, n), n <= c.shownLevel ? 255 : 0) << n;
        bool said = false;
        for (const std::string& line : log.lines())
            said = said || line.find("CH3_AquapolisCenterMGFinal::LoadBoard : WARNING : the saved board") !=
                               std::string::npos;
        EXPECT_EQ(said, c.damaged);
        // What is shown is what is saved now.
        EXPECT_EQ(Tide::GetProfileInt(Key(L"MG_LEVEL"), -5), c.shownLevel);
        EXPECT_EQ(Tide::GetProfileInt(Key(L"MG_DROP_COUNT"), -5), c.shownDrops);
    }
}

TEST_F(FinalGemPlay, AClickRaisesItsGemAndEachBurstSendsADropToTheNearestGemInEachDirection) {
    using Board = CH3_AquapolisCenterMGFinal::Board;
    auto with = [](std::initializer_list<std::pair<int, int>> gems) {
        Board board{};
        for (const auto& [cell, grade] : gems)
            board[size_t(cell)] = grade;
        return board;
    };
    // Boards and what one click leaves of them, as the game's design states the chain: the clicked gem
    // rises a grade; past the fourth it bursts and sends a drop along its row and column to the nearest
    // gem each way (passing empty cells and burst gems), which rises in turn; a drop that reaches a gem
    // burst meanwhile flies on to the next gem, or vanishes. Each board keeps a gem out of every chain
    // (on cell 29) so that it is not cleared.
    const struct {
        const char* name;
        Board before;
        int click;
        Board after;
    } cases[] = {
        {"a raise", with({{0, 1}, {29, 1}}), 0, with({{0, 2}, {29, 1}})},
        {"a lone burst", with({{7, 4}, {29, 1}}), 7, with({{7, 5}, {29, 1}})},
        {"a burst raises its four neighbours", with({{14, 4}, {2, 1}, {26, 3}, {12, 2}, {17, 1}, {29, 1}}), 14,
         with({{14, 5}, {2, 2}, {26, 4}, {12, 3}, {17, 2}, {29, 1}})},
        {"a chain: the neighbour bursts in turn", with({{0, 4}, {1, 4}, {2, 1}, {7, 2}, {29, 1}}), 0,
         with({{0, 5}, {1, 5}, {2, 2}, {7, 3}, {29, 1}})},
        // Row 1: the burst on 8 bursts 7 and 9 at once; 7's drop to the right reaches 9 long after 9
        // burst and flies on to 11, which 9's own drop raises too; 9's drop to the left passes the burst
        // 8 and 7 and reaches 6, as 7's does.
        {"a drop to a burst gem flies on", with({{6, 1}, {7, 4}, {8, 4}, {9, 4}, {11, 1}, {29, 1}}), 8,
         with({{6, 3}, {7, 5}, {8, 5}, {9, 5}, {11, 3}, {29, 1}})},
        // The same row without 11: the drop that reaches the burst 9 finds nothing beyond and vanishes.
        {"a drop with nothing beyond vanishes", with({{6, 1}, {7, 4}, {8, 4}, {9, 4}, {29, 1}}), 8,
         with({{6, 3}, {7, 5}, {8, 5}, {9, 5}, {29, 1}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CH3_AquapolisCenterMGFinal* puzzle = Enter([&] { SaveBoard(0, 0, 4, c.before); });
        ASSERT_NE(puzzle, nullptr);
        ASSERT_EQ(puzzle->GetGrades(), c.before);
        ASSERT_NO_FATAL_FAILURE(m_puzzle->ClickGem(c.click));
        EXPECT_EQ(puzzle->GetGrades(), c.after);
        EXPECT_EQ(puzzle->GetDropsLeft(), 3);
    }
}

TEST_F(FinalGemPlay, ABoardSavedClearWhenTheGameWasLeftInThePauseGoesOnToTheNextBoard) {
    CH3_AquapolisCenterMGFinal::Board clear{};
    clear.fill(CH3_AquapolisCenterMGFinal::kEmpty);
    CH3_AquapolisCenterMGFinal* puzzle = Enter([&] { SaveBoard(0, 1, 2, clear); });
    ASSERT_NE(puzzle, nullptr);
    ASSERT_TRUE(m_puzzle->Player().WaitUntil(
        [&] { return puzzle->GetLevel() == 2 && puzzle->GetGuiLevel() == 0; }, 300, "the next board comes"))
        << m_puzzle->Player().LastError();
    EXPECT_EQ(puzzle->GetGrades(), CH3_AquapolisCenterMGFinal::LevelBoard(2));
    EXPECT_EQ(puzzle->GetFinishedBoards(), 1);
    EXPECT_EQ(puzzle->GetGameState(), CH3_AquapolisCenterMGFinal::kPlaying);
}

TEST_F(FinalGemPlay, ABoardOutOfDropsWithGemsLeftStartsAgain) {
    // Board 1's violet gem on cell 18 clicked four times bursts late and leaves gems.
    const std::vector<int> clicks = {18, 18, 18, 18};
    CH3_AquapolisCenterMGFinal* puzzle =
        Enter([] { SaveBoard(0, 0, 4, CH3_AquapolisCenterMGFinal::LevelBoard(0)); });
    ASSERT_NE(puzzle, nullptr);
    for (int cell : clicks)
        ASSERT_NO_FATAL_FAILURE(m_puzzle->ClickGem(cell));
    EXPECT_EQ(puzzle->GetDropsLeft(), 0);
    EXPECT_EQ(MessageKey(), CH3_AquapolisCenterMGFinal::kTryAgainText);
    ASSERT_TRUE(m_puzzle->Player().WaitUntil(
        [&] { return puzzle->GetDropsLeft() == 4 && puzzle->GetGuiLevel() == 0; }, 300,
        "the board starts again"))
        << m_puzzle->Player().LastError();
    EXPECT_EQ(puzzle->GetGrades(), CH3_AquapolisCenterMGFinal::LevelBoard(0));
    EXPECT_EQ(puzzle->GetLevel(), 0);
    EXPECT_EQ(puzzle->GetFinishedBoards(), 0);
}

} // namespace
