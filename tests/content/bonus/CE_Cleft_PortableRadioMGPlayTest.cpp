// The portable radio of the cleft in one started game on the sample tree, in the bonus chapter's save
// slot, played with real mouse events on its tool buttons: the first visit that plays at once and
// the wall cleared by the kept programs, with the win, the way back and a second visit that leaves at
// once; a table of programs (the claw's way, stones lifted or found blocked, aborted programs, steps
// refused and taken back); every saved state entered again, damaged ones among them; the reset, the
// skip, and both refused while a program runs.
#include "content/bonus/CE_Cleft_PortableRadioMG.h"
#include "content/bonus/CE_Cleft_PortableRadioMGAction.h"
#include "content/bonus/CE_Cleft_PortableRadioMGBoard.h"
#include "content/bonus/CE_Cleft_PortableRadioMGButton.h"
#include "content/bonus/CE_Cleft_PortableRadioMGCell.h"
#include "content/bonus/CE_Cleft_PortableRadioMGElevator.h"
#include "content/bonus/CE_Cleft_PortableRadioMGStone.h"

#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "hud/AchievementThresholds.h"
#include "hud/HintPanelBtn.h"
#include "platform/TextCodec.h"
#include "scenes/HintButtonBase.h"
#include "scenes/MiniGameSceneBaseButton.h"
#include "tests/support/PortableRadioPlay.h"
#include "tests/support/SuiteScenePlay.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using Tide::CE_Cleft_PortableRadioMG;

namespace {

using Radio = CE_Cleft_PortableRadioMG;
using Cells = std::vector<std::pair<int, int>>;
constexpr int L = Radio::kLeft;
constexpr int R = Radio::kRight;
constexpr int D = Radio::kDown;
constexpr int G = Radio::kGrab;

std::wstring Key(const std::wstring& name) {
    return std::wstring(L"CE-Cleft-PortableRadioMG_") + name;
}

class PortableRadioPlay : public testsupport::SuiteScenePlay<PortableRadioPlay, Tide::MiniGameSceneBase> {
protected:
    friend class testsupport::SuiteGame<PortableRadioPlay>;
    static constexpr const char* kGameTag = "portable-radio";
    void SetUp() override {
        SuiteScenePlay::SetUp();
        m_closePopUpsOnEntry = true; // an earlier win's achievement may greet the player first
    }

    // The bonus chapter's slot, with the game's state and the stones `gone` (ids) saved as lifted.
    static void Prepare(int state, const std::set<int>& gone) {
        Tide::SetSaveSlot(1);
        Tide::SetProfileInt(Key(L"GAME_STATE"), state);
        Tide::SetProfileBool(Key(L"Is_Skip_This_MG___ACHIEVE"), false);
        for (int id = 1; id <= Radio::kStones; ++id)
            Tide::SetProfileBool(Key(Radio::StoneKey(id - 1)), gone.count(id) == 0);
    }
    Radio* EnterRadio(int state, const std::set<int>& gone, const std::function<void()>& more = {}) {
        return Enter<Radio>(Radio::kSceneId, [&] {
            Prepare(state, gone);
            if (more) more();
        });
    }
    static void ReadySkip() {
        Tide::SetProfileInt(std::wstring(L"CE-Cleft-PortableRadioMG_HINT_PANEL_BTN_STATE"),
                            Tide::HintPanelBtn::kReady);
        Tide::SetProfileFloat(std::wstring(L"CE-Cleft-PortableRadioMG_HINT_PANEL_BTN_FILL"), 360.0f);
    }
    static bool SavedPresent(int id) { return Tide::GetProfileBool(Key(Radio::StoneKey(id - 1)), true); }
    static int SavedState() { return Tide::GetProfileInt(Key(L"GAME_STATE"), -100); }
    static std::string GameLog() {
        std::ifstream in(platform::TextCodec::toUtf8(Tide::GetAppDataFolder()) + "log.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    Tide::BaseGameObj* Find(const std::string& name) override {
        if (auto* radio = dynamic_cast<Radio*>(m_scene))
            if (Tide::BaseGameObj* part = testsupport::FindRadioPart(*radio, name)) return part;
        return SuiteScenePlay::Find(name);
    }
    Radio* radio() const { return dynamic_cast<Radio*>(m_scene); }
    void Press(const std::string& name) {
        ASSERT_NO_FATAL_FAILURE(testsupport::PressRadioButton(*m_player, *radio(), name));
    }
    void Run(testsupport::RadioRun& seen, bool wins = false) {
        ASSERT_NO_FATAL_FAILURE(testsupport::RunRadioProgram(*m_player, *radio(), seen, wins));
    }
    // The wall as the scene shows it: each stone present at home or lifted 1000 px above it, the
    // cells free where no present stone lies, the claw on its start cell.
    void ExpectWall(const Radio::Presence& present) {
        Radio::Board* board = radio()->GetBoard();
        ASSERT_NE(board, nullptr);
        ASSERT_EQ(board->GetStones().size(), size_t(Radio::kStones));
        for (const Radio::Stone* stone : board->GetStones()) {
            const bool there = present[size_t(stone->GetId() - 1)];
            EXPECT_EQ(stone->IsPresent(), there) << "stone " << stone->GetId();
            EXPECT_EQ(stone->GetX(), stone->GetHomeX()) << "stone " << stone->GetId();
            EXPECT_EQ(stone->GetY(), stone->GetHomeY() - (there ? 0.0f : 1000.0f))
                << "stone " << stone->GetId();
        }
        EXPECT_EQ(board->GetFreeGrid(), Radio::FreeCells(present));
        const Tide::FPoint start = Radio::CellToPos(Radio::kStartColumn, Radio::kStartRow);
        EXPECT_EQ(radio()->GetClaw()->GetX(), start.x);
        EXPECT_EQ(radio()->GetClaw()->GetY(), start.y);
    }
    static Radio::Presence Without(const std::set<int>& gone) {
        Radio::Presence present = Radio::AllPresent();
        for (int id : gone)
            present[size_t(id - 1)] = false;
        return present;
    }
};

// ---- The first visit, won ----

TEST_F(PortableRadioPlay, TheFirstVisitPlaysAtOnceAndTheKeptProgramsClearTheWall) {
    Radio* game = EnterRadio(Radio::kLocked, {});
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetGameState(), Radio::kPlaying) << "nothing is missing: the game is played at once";
    EXPECT_EQ(SavedState(), 0);
    EXPECT_EQ(game->GetGuiLevel(), 0);
    EXPECT_TRUE(game->IsGamePanelShown());
    ASSERT_NE(game->GetPuzzleHintButton(), nullptr);
    EXPECT_FALSE(game->GetPuzzleHintButton()->IsHintMode()) << "the hint button skips";
    EXPECT_EQ(game->GetButtons().size(), 6u);
    ASSERT_NO_FATAL_FAILURE(ExpectWall(Radio::AllPresent()));
    EXPECT_EQ(game->GetBoard()->GetCells().size(), size_t(Radio::kColumns * Radio::kRows));
    // The designer's pictures give way to the game's own objects.
    for (const char* name :
         {"CE-Cleft-PortableRadioMG_01-stone_f", "CE-Cleft-PortableRadioMG_mesh_f",
          "CE-Cleft-PortableRadioMG_start-button-light_f", "CE-Cleft-PortableRadioMG_position-icon-08_f",
          "CE-Cleft-PortableRadioMG_black-tongs-center_f"}) {
        Tide::BaseGameObj* obj = game->FindObject(name);
        ASSERT_NE(obj, nullptr) << name;
        EXPECT_EQ(obj->GetColor().a, 0) << name;
    }
    Radio::Elevator* claw = game->GetClaw();
    EXPECT_EQ(claw->GetTongsColor(), Radio::Elevator::kBlack);
    EXPECT_EQ(claw->GetLeftTongs()->GetRotation(), 30.0f) << "the tongs stand open";
    EXPECT_EQ(claw->GetRightTongs()->GetRotation(), -30.0f);
    // The pointer over a button lights it; leaving shows its own picture again.
    ASSERT_TRUE(m_player->MoveTo("grab")) << m_player->LastError();
    Radio::Button* grab = game->FindButton(Radio::kGrabButton);
    EXPECT_EQ(grab->GetImageId(), L"IMAGE_CE-Cleft-PortableRadioMG_tongs-button-light_f");
    ASSERT_TRUE(m_player->MoveTo("start")) << m_player->LastError();
    EXPECT_EQ(grab->GetImageId(), L"IMAGE_CE-Cleft-PortableRadioMG_tongs-button-normal_f");

    const int counted = Tide::AchievementThresholds::GetAchievementCounter(Radio::kSolvedCounter);
    m_player.reset();
    m_scene = nullptr;
    ASSERT_NO_FATAL_FAILURE(testsupport::PlayRadioToItsWin(*s_game));
    EXPECT_EQ(SavedState(), 1);
    EXPECT_TRUE(Done(Radio::kHintWon));
    EXPECT_EQ(Tide::AchievementThresholds::GetAchievementCounter(Radio::kSolvedCounter), counted + 1);
    for (int id = 1; id <= Radio::kStones; ++id)
        EXPECT_FALSE(SavedPresent(id)) << id;

    // A second visit shows the cleared wall, takes no input and leaves at once.
    game = Enter<Radio>(Radio::kSceneId);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetGuiLevel(), 1);
    ASSERT_NO_FATAL_FAILURE(ExpectWall(Without({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})));
    ASSERT_NO_FATAL_FAILURE(WaitBack(Radio::kBackSceneId));
    EXPECT_EQ(Tide::AchievementThresholds::GetAchievementCounter(Radio::kSolvedCounter), counted + 1);
}

// ---- Programs ----

TEST_F(PortableRadioPlay, ProgramsPlayedOnTheButtonsMoveTheClawAndLiftOrRefuse) {
    struct Case {
        const char* name;
        std::set<int> gone;             // stones lifted before
        std::vector<std::string> edits; // buttons pressed before start
        const wchar_t* message;         // the last line shown by the edits or the run, null for none
        std::vector<int> program;       // the program the edits leave
        Cells way;                      // the claw's cells during the run
        int lifted;                     // the stone the run lifts
        bool blocked;                   // the claw closes on a blocked stone
        int crosses;                    // steps crossed out when the program aborts
    };
    const Case cases[] = {
        {"four rights and a grab lift stone 1",
         {},
         {"right", "right", "right", "right", "grab"},
         nullptr,
         {R, R, R, R, G},
         {{4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {4, 0}},
         1,
         false,
         0},
        {"stone 2 is blocked while stone 1 lies on it",
         {},
         {"down", "grab"},
         Radio::kBlockedText,
         {D, G},
         {{4, 0}, {4, 1}, {4, 0}},
         0,
         true,
         0},
        {"stone 2 lifts once stone 1 is gone",
         {1},
         {"down", "grab"},
         nullptr,
         {D, G},
         {{4, 0}, {4, 1}, {4, 0}},
         2,
         false,
         0},
        {"a move into a stone aborts and crosses out the steps left",
         {},
         {"right", "right", "right", "right", "down", "left", "grab"},
         nullptr,
         {R, R, R, R, D, L, G},
         {{4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {4, 0}},
         0,
         false,
         3},
        {"the edge of the grid aborts",
         {},
         {"left", "left", "left", "left", "left"},
         nullptr,
         {L, L, L, L, L},
         {{4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}, {4, 0}},
         0,
         false,
         1},
        {"a grab over an empty cell closes on nothing", {}, {"grab"}, nullptr, {G}, {{4, 0}}, 0, false, 0},
        {"a grab on the bottom row aborts",
         {2, 6, 11, 1, 3, 4, 8, 5},
         {"down", "down", "down", "down", "down", "grab"},
         nullptr,
         {D, D, D, D, D, G},
         {{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 0}},
         0,
         false,
         1},
        {"a ninth step is refused",
         {},
         {"right", "left", "right", "left", "right", "left", "right", "left", "down"},
         Radio::kFullText,
         {R, L, R, L, R, L, R, L},
         {{4, 0}, {5, 0}, {4, 0}, {5, 0}, {4, 0}, {5, 0}, {4, 0}, {5, 0}, {4, 0}},
         0,
         false,
         0},
        {"nothing follows a grab until it is taken back",
         {},
         {"grab", "right", "back", "right", "right", "grab"},
         Radio::kGrabUsedText,
         {R, R, G},
         {{4, 0}, {5, 0}, {6, 0}, {4, 0}},
         1,
         false,
         0},
        {"taking back more steps than there are leaves an empty program",
         {},
         {"down", "back", "back"},
         nullptr,
         {},
         {{4, 0}},
         0,
         false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Radio* game = EnterRadio(Radio::kPlaying, c.gone);
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(testsupport::RadioAtRest(*game));
        for (const std::string& button : c.edits)
            ASSERT_NO_FATAL_FAILURE(Press(button));
        EXPECT_EQ(testsupport::RadioProgramShown(*game), c.program);
        // The newest step stands at the left end of the row, each older one a place further right.
        const auto& actions = game->GetBoard()->GetActions();
        for (size_t i = 0; i < actions.size(); ++i)
            EXPECT_NEAR(actions[i]->GetX(), 170.0f + 107.0f * float(actions.size() - i), 0.01f)
                << "step " << i;
        testsupport::RadioRun seen;
        ASSERT_NO_FATAL_FAILURE(Run(seen));
        EXPECT_EQ(seen.way, c.way);
        EXPECT_EQ(seen.stepCrosses, c.crosses);
        EXPECT_EQ(seen.clawCross, c.blocked);
        EXPECT_EQ(seen.red, c.blocked);
        EXPECT_EQ(seen.orange, c.lifted != 0);
        EXPECT_EQ(MessageKey(), std::wstring(c.message != nullptr ? c.message : L""));
        // The wall as it is now, on the scene and in the saved values.
        std::set<int> gone = c.gone;
        if (c.lifted != 0) gone.insert(c.lifted);
        ASSERT_NO_FATAL_FAILURE(ExpectWall(Without(gone)));
        for (int id = 1; id <= Radio::kStones; ++id)
            EXPECT_EQ(SavedPresent(id), gone.count(id) == 0) << "stone " << id;
        EXPECT_EQ(game->GetGameState(), Radio::kPlaying);
    }
}

// ---- Saved states ----

TEST_F(PortableRadioPlay, EveryEntryShowsTheWallAsSavedAndADamagedValueIsToldAndPlayed) {
    struct Case {
        const char* name;
        int state;
        std::set<int> gone;
        bool shown; // the saved stones are applied
        int stateAfter;
        bool leaves;
        const char* logLine; // a warning the entry writes, null for none
    };
    const std::set<int> all = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const Case cases[] = {
        {"never entered", Radio::kLocked, {}, true, Radio::kPlaying, false, nullptr},
        {"one stone lifted", Radio::kPlaying, {1}, true, Radio::kPlaying, false, nullptr},
        {"half the wall lifted", Radio::kPlaying, {1, 2, 3, 4, 5, 6}, true, Radio::kPlaying, false, nullptr},
        {"one stone left",
         Radio::kPlaying,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         true,
         Radio::kPlaying,
         false,
         nullptr},
        {"won", Radio::kSolved, all, true, Radio::kSolved, true, nullptr},
        {"won by a skip, the wall as it was", Radio::kSolved, {1, 2}, true, Radio::kSolved, true, nullptr},
        {"a stone saved as lifted under one still there",
         Radio::kPlaying,
         {11},
         true,
         Radio::kPlaying,
         false,
         "stone 11 is saved as lifted while stone 6 over it is still there"},
        {"a state the game never stores", 7, {1}, false, 7, false, "GAME_STATE 7 is none this game stores"},
        {"a negative state", -3, {}, false, -3, false, "GAME_STATE -3 is none this game stores"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Radio* game = EnterRadio(c.state, c.gone);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->GetGameState(), c.stateAfter);
        EXPECT_EQ(SavedState(), c.stateAfter);
        ASSERT_NO_FATAL_FAILURE(ExpectWall(c.shown ? Without(c.gone) : Radio::AllPresent()));
        EXPECT_TRUE(testsupport::RadioProgramShown(*game).empty());
        if (c.logLine != nullptr) {
            EXPECT_NE(GameLog().find(c.logLine), std::string::npos) << c.logLine;
        }
        if (c.leaves) {
            EXPECT_EQ(game->GetGuiLevel(), 1);
            ASSERT_NO_FATAL_FAILURE(WaitBack(Radio::kBackSceneId));
            continue;
        }
        EXPECT_EQ(game->GetGuiLevel(), 0);
    }
    // The damaged wall is still won: the program for the stone left over lifts it.
    Radio* game = EnterRadio(Radio::kPlaying, {11, 1, 2, 3, 4, 5, 7, 8, 9, 10});
    ASSERT_NE(game, nullptr);
    const auto programs = testsupport::RadioSolution(Without({11, 1, 2, 3, 4, 5, 7, 8, 9, 10}));
    ASSERT_EQ(programs.size(), 1u);
    for (int type : programs[0])
        ASSERT_NO_FATAL_FAILURE(Press(testsupport::RadioStepButton(type)));
    testsupport::RadioRun seen;
    ASSERT_NO_FATAL_FAILURE(Run(seen, true));
    EXPECT_EQ(SavedState(), 1);
    ASSERT_NO_FATAL_FAILURE(WaitBack(Radio::kBackSceneId));
}

// ---- Reset, skip and the empty program ----

TEST_F(PortableRadioPlay, ResetBringsTheStonesBackAndSkipWinsButNeitherActsWhileAProgramRuns) {
    // The reset: the lifted stones come back, the program is emptied, the claw stays.
    Radio* game = EnterRadio(Radio::kPlaying, {1, 2});
    ASSERT_NE(game, nullptr);
    ASSERT_NO_FATAL_FAILURE(Press("right"));
    ASSERT_NO_FATAL_FAILURE(Press("down"));
    ASSERT_TRUE(m_player->Click("reset")) << m_player->LastError();
    EXPECT_TRUE(SavedPresent(1) && SavedPresent(2)) << "saved at once";
    EXPECT_EQ(game->GetGuiLevel(), 1);
    ASSERT_TRUE(m_player->WaitUntil(
        [&] {
            const Radio::Stone* first = game->GetBoard()->GetStones()[0];
            return testsupport::RadioAtRest(*game) && first->GetY() == first->GetHomeY();
        },
        200, "the stones are back"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(ExpectWall(Radio::AllPresent()));
    EXPECT_TRUE(testsupport::RadioProgramShown(*game).empty());

    // While a program runs neither the reset nor the skip acts.
    game = EnterRadio(Radio::kPlaying, {}, [] { ReadySkip(); });
    ASSERT_NE(game, nullptr);
    for (const char* button : {"right", "right", "grab"})
        ASSERT_NO_FATAL_FAILURE(Press(button));
    auto* start = game->FindButton(Radio::kStartButton);
    ASSERT_TRUE(m_player->Click("start")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return !start->IsBusy() && game->GetGuiLevel() == 1; }, 100,
                                    "the program runs"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->Click("skip")) << m_player->LastError();
    ASSERT_TRUE(m_player->Click("reset")) << m_player->LastError();
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return testsupport::RadioAtRest(*game); }, 1000, "the program ends"))
        << m_player->LastError();
    EXPECT_EQ(game->GetGameState(), Radio::kPlaying);
    EXPECT_FALSE(SavedPresent(1)) << "the lift stands";
    ASSERT_NO_FATAL_FAILURE(ExpectWall(Without({1})));

    // An empty program saves the wall and holds input for a second.
    Tide::SetProfileBool(Key(Radio::StoneKey(3)), false);
    ASSERT_TRUE(m_player->Click("start")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return game->GetGuiLevel() == 1; }, 50, "the run starts"))
        << m_player->LastError();
    EXPECT_TRUE(SavedPresent(4)) << "saved by the end of the program";
    ASSERT_TRUE(m_player->WaitTicks(90));
    EXPECT_EQ(game->GetGuiLevel(), 1);
    ASSERT_TRUE(m_player->WaitTicks(15));
    EXPECT_EQ(game->GetGuiLevel(), 0);

    // The skip: won at once, the stones fly off, the saved wall stays as it was, back to the cleft.
    ASSERT_TRUE(m_player->WaitUntil([&] { return testsupport::RadioAtRest(*game); }, 200, "at rest"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->Click("skip")) << m_player->LastError();
    EXPECT_EQ(SavedState(), 1);
    EXPECT_TRUE(Done(Radio::kHintWon));
    EXPECT_TRUE(Tide::GetProfileBool(Key(L"Is_Skip_This_MG___ACHIEVE"), false));
    EXPECT_EQ(game->GetGuiLevel(), 1);
    EXPECT_FALSE(SavedPresent(1));
    for (int id = 2; id <= Radio::kStones; ++id)
        EXPECT_TRUE(SavedPresent(id)) << id;
    ASSERT_NO_FATAL_FAILURE(WaitBack(Radio::kBackSceneId));

    // A wall saved empty in play is won by the next end of a program, an empty one too.
    game = EnterRadio(Radio::kPlaying, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    ASSERT_NE(game, nullptr);
    testsupport::RadioRun seen;
    ASSERT_NO_FATAL_FAILURE(Run(seen, true));
    EXPECT_EQ(SavedState(), 1);
    ASSERT_NO_FATAL_FAILURE(WaitBack(Radio::kBackSceneId));
}

} // namespace
