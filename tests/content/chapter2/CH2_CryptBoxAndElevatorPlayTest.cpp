// Chapter 2's crypt box and lift panel in one started game on the sample tree, played with real mouse
// events: each opened from its locked state with its item from the inventory (an empty hand and
// another item only talk), played to its win with the moves kept for it, each drum's buttons pressed once, left for its location and
// entered again on its solved board. Then saved states entered again: boards in play, damaged saved
// values (a log line and a fresh board), a stuck snake, the solved box; the reset button and the skip.
#include "content/chapter2/CH2_CryptBoxMG.h"
#include "content/chapter2/CH2_CryptBoxMGApplyObj.h"
#include "content/chapter2/CH2_CryptBoxMGButtonObj.h"
#include "content/chapter2/CH2_CryptBoxMGRollObject.h"
#include "content/chapter2/CH2_ElevatorMG.h"
#include "content/chapter2/CH2_ElevatorMGApplyObj.h"
#include "content/chapter2/CH2_ElevatorMGButton.h"

#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "framework/AnimSprite.h"
#include "framework/TextML.h"
#include "hints/HintSystem.h"
#include "hud/HintPanelBtn.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "scenes/HintButtonBase.h"
#include "scenes/MiniGameSceneBaseButton.h"
#include "scenes/SceneManager.h"
#include "tests/support/CryptBoxElevatorData.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PanelStrip.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/SuiteGame.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;
using Tide::CH2_CryptBoxMG;
using Tide::CH2_ElevatorMG;

namespace {

// Entry i belongs to drum i + 1, so drum 2 is the second number. Positions run from 1 to 5, and a
// new or reset box has every drum in the middle, at 3.
constexpr CH2_CryptBoxMG::Drums kNewBox = {3, 3, 3, 3, 3, 3};
// The box is solved when all six drums stand at 2; the skip sets them there directly.
constexpr CH2_CryptBoxMG::Drums kSolvedBox = {2, 2, 2, 2, 2, 2};

// Both lock games share one started game and one set of visit pointers. Enter puts either scene on
// screen, and Box() or Lift() then gives it its own type. Saved values stay from visit to visit
// unless the prepare function changes them, so a test that needs a known state calls ClearBox or
// ClearLift, while one that passes nullptr goes on from what the last visit saved.
class Chapter2LockGamesPlay : public testsupport::SuiteGame<Chapter2LockGamesPlay> {
protected:
    friend class testsupport::SuiteGame<Chapter2LockGamesPlay>;
    static constexpr const char* kGameTag = "ch2-lock-games";
    void TearDown() override { m_player.reset(); }

    // Enters `sceneId` with the inventory `items` and the saved values `prepare` writes (after the
    // scene's own values are cleared by `clear`).
    void Enter(const char* sceneId, const std::vector<std::wstring>& items,
               const std::function<void()>& prepare) {
        m_player.reset();
        m_scene = nullptr;
        // The items fill the numbered slots from 0, and the count written after them tells how
        // many slots hold. Two items give slots 0 and 1 and a count of 2; an empty list writes no
        // slot, and a count of 0 empties the inventory.
        for (size_t i = 0; i < items.size(); ++i)
            Tide::SetProfileString(L"INVENTORY_POS_" + std::to_wstring(i), items[i]);
        Tide::SetProfileInt(L"INVENTORY_ITEMS_COUNT", int(items.size()));
        if (prepare) prepare();
        const Tide::QuenScene* before = s_game->CurrentScene();
        // The first test to run finds no scene yet, because this fixture does not enter one when
        // the game starts. The scene is then named as the saved current one; later tests change
        // over from wherever the last one ended.
        if (before == nullptr) {
            Tide::SetProfileString(Tide::kCurrentSceneKey, testsupport::wide(sceneId));
            s_game->app().EnterCurrentScene(nullptr);
        } else {
            Tide::ChangeScene(sceneId, 0.0f);
        }
        // The row loops go from one box or panel to the same scene id again, so it is the new
        // object, not the id, that tells that the change has happened.
        m_scene = dynamic_cast<Tide::MiniGameSceneBase*>(s_game->WaitForScene(before));
        ASSERT_NE(m_scene, nullptr) << sceneId << " is on screen";
        ASSERT_EQ(s_game->app().GetSceneManager()->GetCurrentSceneId(), sceneId);
        m_panel = dynamic_cast<Tide::InventoryPanel*>(m_scene->GetInventoryPanel());
        ASSERT_NE(m_panel, nullptr);
        m_player = std::make_unique<ScriptedPlayer>(s_game->app(), *m_scene,
                                                    [this](const std::string& name) { return Find(name); });
        ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
        ASSERT_TRUE(s_game->WaitForScreenFades());
    }
    // Waits until the game has sent the player back to `backSceneId`.
    void WaitLeaves(const char* backSceneId) {
        // The scene's address is taken first, then the player and m_scene are dropped, since both
        // refer to the scene being left. After this call Box() and Lift() must not be used until
        // Enter has run again.
        const Tide::QuenScene* game = s_game->CurrentScene();
        m_player.reset();
        m_scene = nullptr;
        ASSERT_NE(s_game->WaitForScene(game, 800), nullptr) << "the game sends the player back";
        EXPECT_EQ(s_game->app().GetSceneManager()->GetCurrentSceneId(), backSceneId);
    }

    // Turns a scripted name into an object: the shared buttons first, then the names of the game
    // on screen, and last the general lookup, which also serves names such as "back". A name for
    // the other game falls through to that lookup as well.
    Tide::BaseGameObj* Find(const std::string& name) {
        if (name == "reset") return m_scene->GetResetButton();
        if (name == "skull")
            return m_scene->GetPuzzleHintButton() != nullptr
                       ? m_scene->GetPuzzleHintButton()->GetButtonObject()
                       : nullptr;
        if (auto* box = dynamic_cast<CH2_CryptBoxMG*>(m_scene)) {
            if (name == "apply") return box->GetApplyObj();
            // "up:<n>" and "down:<n>": drum n's buttons.
            if (name.rfind("up:", 0) == 0) return box->FindButton(std::stoi(name.substr(3)), false);
            // Drum numbers in these names count from 1. "down:2" leaves "2" after five characters
            // and asks for drum 2 with the flag true, which means down.
            if (name.rfind("down:", 0) == 0) return box->FindButton(std::stoi(name.substr(5)), true);
            if (name == "rune") return box->FindObject(CH2_CryptBoxMG::kRuneNode);
        }
        if (auto* lift = dynamic_cast<CH2_ElevatorMG*>(m_scene)) {
            if (name == "apply") return lift->GetApplyObj();
            // "button:<U|D|L|R>": a direction button.
            if (name.rfind("button:", 0) == 0 && name.size() == 8)
                return lift->GetButton(testsupport::ElevatorDirection(name[7]));
        }
        return testsupport::findInKeyScene(*m_scene, *m_panel, name);
    }

    void Hold(const std::wstring& item) {
        ASSERT_NO_FATAL_FAILURE(testsupport::HoldFromPanel(*m_player, *m_panel, item));
    }
    void WaitHandBack() {
        // An empty hand reads as the item name NOTHING. The panel must be idle as well, or the
        // next item could be picked up while the refused one is still on its way back.
        ASSERT_TRUE(
            m_player->WaitUntil([&] { return m_panel->GetHandItem() == L"NOTHING" && m_panel->IsIdle(); },
                                300, "the item is back in the panel"))
            << m_player->LastError();
    }
    // Gives the text's key, not its wording, so the checks do not depend on the language. It is
    // empty when no message is up.
    static std::wstring MessageKey() {
        Tide::HoMsg* line = Tide::HoMsg::GetCurrent();
        return line != nullptr && line->GetText() != nullptr ? line->GetText()->GetTextId() : L"";
    }
    // The lift panel may refuse an item with any of several lines, so the test accepts the whole
    // set instead of one key.
    static bool IsWrongItemLine(const std::wstring& key) {
        return key == L"bb_its_not_what_i_need" || key == L"bb_you_must_try_something_else" ||
               key == L"!bb_this_wont_help" || key == L"bb_this_wont_help";
    }
    // A missing object gives -1, so it cannot pass for a hidden one with alpha 0.
    int Alpha(const std::string& name) {
        Tide::BaseGameObj* obj = m_scene->FindObject(name);
        return obj != nullptr ? obj->GetColor().a : -1;
    }
    bool Done(int id) { return s_game->app().GetHintSystem()->IsDone(id); }
    // Charges the skull for the given scene with both its state and a full fill of 360. It is
    // called from a prepare function, so the values are there when the scene is entered.
    void ReadySkip(const std::wstring& sceneId) {
        Tide::SetProfileInt(sceneId + L"_HINT_PANEL_BTN_STATE", Tide::HintPanelBtn::kReady);
        Tide::SetProfileFloat(sceneId + L"_HINT_PANEL_BTN_FILL", 360.0f);
    }

    // ---- The crypt box ----

    CH2_CryptBoxMG& Box() { return *dynamic_cast<CH2_CryptBoxMG*>(m_scene); }
    static void SetBox(const std::wstring& key, int value) {
        Tide::SetProfileInt(L"CH2-CryptBoxMG_" + key, value);
    }
    static void FlagBox(const std::wstring& key, bool on) {
        Tide::SetProfileBool(L"CH2-CryptBoxMG_" + key, on);
    }
    static int SavedBox(const std::wstring& key) { return Tide::GetProfileInt(L"CH2-CryptBoxMG_" + key, -1); }
    // Puts the box back to locked (state 2) with its marks off and every drum at 3. Callers write
    // their own state after it, since it would overwrite theirs. The rune's inventory flag is not
    // among the values cleared.
    static void ClearBox() {
        SetBox(L"GAME_STATE", 2);
        for (const wchar_t* key :
             {CH2_CryptBoxMG::kRunWinKey, CH2_CryptBoxMG::kSolvedKey, CH2_CryptBoxMG::kOneTimeKey,
              CH2_CryptBoxMG::kAltarMovedKey, L"Is_Skip_This_MG___ACHIEVE"})
            FlagBox(key, false);
        for (int slot = 0; slot < 6; ++slot)
            SetBox(CH2_CryptBoxMG::DrumKey(slot), 3);
    }
    // Writes the numbers without any range check, so the same helper can save damaged drums such
    // as 9 or -7.
    static void SaveBoxDrums(const CH2_CryptBoxMG::Drums& drums) {
        for (int slot = 0; slot < 6; ++slot)
            SetBox(CH2_CryptBoxMG::DrumKey(slot), drums[size_t(slot)]);
    }
    CH2_CryptBoxMG::Drums SavedDrums() {
        CH2_CryptBoxMG::Drums drums{};
        // A key that was never written gives -1, which is no drum position, so a missing save
        // cannot look like a right one.
        for (int slot = 0; slot < 6; ++slot)
            drums[size_t(slot)] = SavedBox(CH2_CryptBoxMG::DrumKey(slot));
        return drums;
    }
    // True only when every button takes the mouse. PressDrum waits for this before each press, so
    // that a press is not lost while the drums are still turning.
    bool ButtonsAnswer() {
        for (CH2_CryptBoxMG::ButtonObj* button : Box().GetButtons())
            if (!button->IsMouseEnabled()) return false;
        return true;
    }
    // Every drum stands at the height of its position.
    bool DrumsInPlace() {
        // A drum's position number changes with the press, but its picture has to travel to the
        // new height. Comparing the two tells whether the turn has finished, with half a unit of
        // play.
        for (CH2_CryptBoxMG::RollObject* drum : Box().GetDrumList())
            if (std::fabs(drum->GetY() - drum->SlotPosition(drum->GetPosition())) > 0.5f) return false;
        return true;
    }
    // Waits before the press and not after it, so a caller can check the new positions at once
    // while the drums still move, and the next call waits for that turn to end.
    void PressDrum(int number, bool down) {
        ASSERT_TRUE(m_player->WaitUntil([&] { return ButtonsAnswer(); }, 100, "the buttons answer"))
            << m_player->LastError();
        ASSERT_TRUE(m_player->Click((down ? "down:" : "up:") + std::to_string(number)))
            << m_player->LastError();
    }

    // ---- The lift panel ----

    CH2_ElevatorMG& Lift() { return *dynamic_cast<CH2_ElevatorMG*>(m_scene); }
    static void SetLift(const std::wstring& key, int value) {
        Tide::SetProfileInt(L"CH2-ElevatorMG_" + key, value);
    }
    static void FlagLift(const std::wstring& key, bool on) {
        Tide::SetProfileBool(L"CH2-ElevatorMG_" + key, on);
    }
    static int SavedLift(const std::wstring& key) {
        return Tide::GetProfileInt(L"CH2-ElevatorMG_" + key, -1);
    }
    // Drops the mark that a board is saved and leaves the single row and column values as they
    // were. SaveLiftBoard sets the mark again when a test wants a board restored.
    static void ClearLift() {
        SetLift(L"GAME_STATE", 2);
        FlagLift(CH2_ElevatorMG::kSavedKey, false);
        FlagLift(L"Is_Skip_This_MG___ACHIEVE", false);
    }
    // Writes a board's saved values as the panel writes them.
    static void SaveLiftBoard(const CH2_ElevatorMG::Saved& saved) {
        // The length and the token count are saved apart from the lists they describe, so a test
        // can save a good board first and then spoil a single value. The head is stored twice, in
        // its own keys and as segment 0, and the two have to agree.
        FlagLift(CH2_ElevatorMG::kSavedKey, true);
        SetLift(CH2_ElevatorMG::kLengthKey, saved.length);
        SetLift(CH2_ElevatorMG::kHeadRowKey, saved.headRow);
        SetLift(CH2_ElevatorMG::kHeadColumnKey, saved.headColumn);
        for (size_t k = 0; k < saved.segments.size(); ++k) {
            SetLift(CH2_ElevatorMG::SegmentRowKey(int(k)), saved.segments[k].row);
            SetLift(CH2_ElevatorMG::SegmentColumnKey(int(k)), saved.segments[k].column);
        }
        for (size_t n = 0; n < saved.tokens.size(); ++n) {
            SetLift(CH2_ElevatorMG::TokenRowKey(int(n)), saved.tokens[n].row);
            SetLift(CH2_ElevatorMG::TokenColumnKey(int(n)), saved.tokens[n].column);
        }
        SetLift(CH2_ElevatorMG::kTokenCountKey, int(saved.tokens.size()));
    }
    // Plays the moves on the rules alone, without a scene, and so gives the board that the same
    // clicks must produce on screen.
    static CH2_ElevatorMG::Board ModelAfter(const std::string& moves) {
        CH2_ElevatorMG::Board board = CH2_ElevatorMG::Board::Start();
        for (char move : moves)
            board.Move(testsupport::ElevatorDirection(move));
        return board;
    }
    // The board on screen agrees with `board`: the cells' names and token pictures, the segments'
    // places, head first.
    void ExpectShows(const CH2_ElevatorMG::Board& board) {
        // The scene's own model is compared first and the drawn objects after it, so a failure
        // tells whether the rules or the picture went wrong.
        const CH2_ElevatorMG& lift = Lift();
        EXPECT_EQ(lift.GetBoard().snake, board.snake);
        EXPECT_EQ(lift.GetBoard().cells, board.cells);
        int tokensShown = 0;
        for (int r = 0; r < CH2_ElevatorMG::kRows; ++r)
            for (int c = 0; c < CH2_ElevatorMG::kColumns; ++c) {
                Tide::AnimSprite* cell = lift.GetCell(r, c);
                ASSERT_NE(cell, nullptr);
                const char state = board.At(r, c);
                // The cell's name follows its state: "fishka" with a token, "pusto" when empty,
                // and "block" for every other state.
                const std::wstring name = testsupport::wide(state == CH2_ElevatorMG::kToken   ? "fishka"
                                                            : state == CH2_ElevatorMG::kEmpty ? "pusto"
                                                                                              : "block");
                EXPECT_EQ(cell->GetName(), name) << r << ", " << c;
                // Only tokens drawn at full alpha count. A cell with the right name but a hidden
                // picture leaves the sum below TokenCount and fails the check after the loop.
                tokensShown += state == CH2_ElevatorMG::kToken && cell->GetColor().a == 255;
            }
        EXPECT_EQ(tokensShown, board.TokenCount());
        // Fatal on a mismatch, because the loop below indexes the drawn segments by the model's
        // length.
        ASSERT_EQ(lift.GetSegments().size(), board.snake.size());
        for (size_t k = 0; k < board.snake.size(); ++k) {
            // Each segment must stand exactly on its cell, with no tolerance for a movement still
            // under way.
            EXPECT_FLOAT_EQ(lift.GetSegments()[k]->GetX(), CH2_ElevatorMG::CellX(board.snake[k].column)) << k;
            EXPECT_FLOAT_EQ(lift.GetSegments()[k]->GetY(), CH2_ElevatorMG::CellY(board.snake[k].row)) << k;
        }
    }
    // A click made while the GUI level is above 0 would be lost, so the helper waits for level 0
    // first. It does not wait after the click; the next move does.
    void MoveSnake(char move) {
        ASSERT_TRUE(
            m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0; }, 200, "the board answers"))
            << m_player->LastError();
        ASSERT_TRUE(m_player->Click(std::string("button:") + move)) << m_player->LastError();
    }

    // Held as the common base of both games, so that one fixture serves both. Borrowed from the
    // game and set by Enter.
    Tide::MiniGameSceneBase* m_scene = nullptr;
    Tide::InventoryPanel* m_panel = nullptr;
    std::unique_ptr<ScriptedPlayer> m_player;
};

} // namespace

TEST_F(Chapter2LockGamesPlay, TheCryptBoxOpensIsSolvedGivesItsRuneAndComesBackSolved) {
    ASSERT_NO_FATAL_FAILURE(
        Enter(CH2_CryptBoxMG::kSceneId, {CH2_CryptBoxMG::kCylinder, CH2_ElevatorMG::kResistor}, ClearBox));
    EXPECT_EQ(Box().GetGameState(), CH2_CryptBoxMG::kLocked);
    ASSERT_NE(Box().GetApplyObj(), nullptr);
    EXPECT_EQ(Box().GetDrums(), kNewBox);
    EXPECT_EQ(Alpha(CH2_CryptBoxMG::kCover), 255);

    // The lock takes every click: an empty hand talks, a button under it turns nothing.
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), CH2_CryptBoxMG::kLockedText);
    ASSERT_TRUE(m_player->Click("down:2")) << m_player->LastError();
    EXPECT_EQ(Box().GetDrums(), kNewBox);
    // Another item is refused and goes back.
    ASSERT_NO_FATAL_FAILURE(Hold(CH2_ElevatorMG::kResistor));
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"bb_you_must_try_something_else");
    // The refused item has to be back in the panel before another can be taken into the hand.
    ASSERT_NO_FATAL_FAILURE(WaitHandBack());
    EXPECT_EQ(Box().GetGameState(), CH2_CryptBoxMG::kLocked);

    // The cylinder opens the box.
    ASSERT_NO_FATAL_FAILURE(Hold(CH2_CryptBoxMG::kCylinder));
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    EXPECT_EQ(Box().GetGameState(), CH2_CryptBoxMG::kPlaying);
    // The opened state is saved at the moment the cylinder is used, before the cover has faded, so
    // leaving during the opening would not lock the box again.
    EXPECT_EQ(SavedBox(L"GAME_STATE"), 0);
    EXPECT_TRUE(Done(CH2_CryptBoxMG::kHintCylinder));
    EXPECT_FALSE(m_panel->HasItem(CH2_CryptBoxMG::kCylinder));
    // Opening has two parts, the lock object going away and the cover fading out, and the box
    // counts as open when both are done.
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return Box().GetApplyObj() == nullptr && Alpha(CH2_CryptBoxMG::kCover) == 0; }, 300,
        "the box is open"))
        << m_player->LastError();
    // While the box is locked, the inventory is needed for the cylinder. Once it plays, the game's
    // own panel takes that place, and the presses wait for it.
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_scene->IsGamePanelShown(); }, 300, "the game's panel is up"))
        << m_player->LastError();

    // One press: drum 2 down, drum 3 up along; saved by list slot.
    ASSERT_NO_FATAL_FAILURE(PressDrum(2, true));
    // Drum 2 goes down from 3 to 4 while its coupled drum 3 goes the other way, from 3 to 2. The
    // new positions are saved with the press itself.
    EXPECT_EQ(Box().GetDrums(), (CH2_CryptBoxMG::Drums{3, 4, 2, 3, 3, 3}));
    EXPECT_EQ(SavedDrums(), (CH2_CryptBoxMG::Drums{3, 4, 2, 3, 3, 3}));
    // The opposite press undoes both changes, 4 to 3 and 2 to 3. This also matters for what
    // follows, since the kept solution starts from a new box.
    ASSERT_NO_FATAL_FAILURE(PressDrum(2, false));
    EXPECT_EQ(Box().GetDrums(), kNewBox);

    // The kept presses solve it: the altar rises with the rune, the buttons go deaf.
    for (const auto& [drum, down] : testsupport::CryptBoxSolution())
        ASSERT_NO_FATAL_FAILURE(PressDrum(drum, down));
    EXPECT_EQ(Box().GetDrums(), kSolvedBox);
    // The positions are right straight after the last press, but the solved state follows about a
    // second later, so it is waited for.
    ASSERT_TRUE(m_player->WaitUntil([&] { return Box().GetGameState() == CH2_CryptBoxMG::kHandedBack; }, 300,
                                    "the box is solved"))
        << m_player->LastError();
    EXPECT_EQ(SavedBox(L"GAME_STATE"), 4);
    EXPECT_TRUE(Tide::GetProfileBool(L"CH2-CryptBoxMG_WIN_WIN_WIN", false));
    Tide::BaseGameObj* rune = Box().FindObject(CH2_CryptBoxMG::kRuneNode);
    ASSERT_NE(rune, nullptr);
    // The rune rides up with the altar and comes to rest at (638, 507). Both axes are compared
    // with half a unit of play.
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return std::fabs(rune->GetX() - 638.0f) < 0.5f && std::fabs(rune->GetY() - 507.0f) < 0.5f; },
        600, "the altar has risen"))
        << m_player->LastError();
    for (CH2_CryptBoxMG::ButtonObj* button : Box().GetButtons())
        EXPECT_FALSE(button->IsMouseEnabled());
    ASSERT_TRUE(m_player->WaitTicks(60));
    // The light may still be fading in after 60 ticks, so any alpha above 0 is enough.
    EXPECT_GT(Alpha(CH2_CryptBoxMG::kLight), 0) << "the light shines on the altar";

    // The rune is taken: the game is won and sends the player back.
    ASSERT_TRUE(m_player->Click("rune")) << m_player->LastError();
    // Taking the rune, not solving the drums, moves the game on from kHandedBack (saved as 4) to
    // kSolved (saved as 1), and only then does it send the player away.
    ASSERT_TRUE(m_player->WaitUntil([&] { return Box().GetGameState() == CH2_CryptBoxMG::kSolved; }, 300,
                                    "the rune is taken"))
        << m_player->LastError();
    EXPECT_TRUE(Done(CH2_CryptBoxMG::kHintRune));
    ASSERT_NO_FATAL_FAILURE(WaitLeaves(CH2_CryptBoxMG::kBackSceneId));
    EXPECT_EQ(SavedBox(L"GAME_STATE"), 1);

    // A second visit shows the solved box and leaves.
    ASSERT_NO_FATAL_FAILURE(Enter(CH2_CryptBoxMG::kSceneId, {}, nullptr));
    EXPECT_EQ(Box().GetGameState(), CH2_CryptBoxMG::kSolved);
    EXPECT_EQ(Box().GetDrums(), kSolvedBox);
    EXPECT_TRUE(DrumsInPlace());
    EXPECT_EQ(Alpha(CH2_CryptBoxMG::kCover), 0);
    EXPECT_EQ(Box().GetApplyObj(), nullptr);
    ASSERT_NO_FATAL_FAILURE(WaitLeaves(CH2_CryptBoxMG::kBackSceneId));
}

TEST_F(Chapter2LockGamesPlay, EachCryptBoxButtonTurnsItsDrumAndTheCoupledOneTheOtherWay) {
    using Drums = CH2_CryptBoxMG::Drums;
    // The drums before and after one press, as the game's design states them.
    struct Row {
        int drum;
        bool down;
        Drums from;
        Drums to;
    };
    // The first twelve rows press every button once from the middle position; the last four press
    // at the ends of the range. With drums 2 and 3 at 5 and 1, pressing 2 down takes drum 2 from 5
    // to 1 and drum 3 from 1 to 5.
    const Row rows[] = {
        {2, true, kNewBox, {3, 4, 2, 3, 3, 3}}, // 2 turns 3
        {2, false, kNewBox, {3, 2, 4, 3, 3, 3}},
        {3, true, kNewBox, {2, 3, 4, 3, 3, 3}}, // 3 turns 1
        {3, false, kNewBox, {4, 3, 2, 3, 3, 3}},
        {4, true, kNewBox, {3, 3, 3, 4, 3, 2}}, // 4 turns 6
        {4, false, kNewBox, {3, 3, 3, 2, 3, 4}},
        {5, true, kNewBox, {3, 3, 3, 2, 4, 3}}, // 5 turns 4
        {5, false, kNewBox, {3, 3, 3, 4, 2, 3}},
        {1, true, kNewBox, {4, 3, 3, 3, 3, 3}}, // 1 and 6 turn alone
        {1, false, kNewBox, {2, 3, 3, 3, 3, 3}},
        {6, true, kNewBox, {3, 3, 3, 3, 3, 4}},
        {6, false, kNewBox, {3, 3, 3, 3, 3, 2}},
        // The wrap round: down from 5 to 1, up from 1 to 5, for the pressed and the coupled drum.
        {1, true, {5, 3, 3, 3, 3, 3}, {1, 3, 3, 3, 3, 3}},
        {6, false, {3, 3, 3, 3, 3, 1}, {3, 3, 3, 3, 3, 5}},
        {2, true, {3, 5, 1, 3, 3, 3}, {3, 1, 5, 3, 3, 3}},
        {5, false, {3, 3, 3, 5, 1, 3}, {3, 3, 3, 1, 5, 3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("drum " + std::to_string(row.drum) + (row.down ? " down" : " up"));
        // Each row starts from a box already in play, with its own drums saved. Capturing the row
        // by reference is fine, because Enter runs the function before it returns.
        ASSERT_NO_FATAL_FAILURE(Enter(CH2_CryptBoxMG::kSceneId, {}, [&] {
            ClearBox();
            SetBox(L"GAME_STATE", 0);
            SaveBoxDrums(row.from);
        }));
        // Fatal, because a wrong start would make the result of the press meaningless.
        ASSERT_EQ(Box().GetDrums(), row.from);
        ASSERT_NO_FATAL_FAILURE(PressDrum(row.drum, row.down));
        EXPECT_EQ(Box().GetDrums(), row.to);
        EXPECT_EQ(SavedDrums(), row.to);
        // The positions above were read at once; this wait shows that the pictures also arrive and
        // that the buttons take presses again.
        ASSERT_TRUE(m_player->WaitUntil([&] { return DrumsInPlace() && ButtonsAnswer(); }, 300,
                                        "the drums have turned"))
            << m_player->LastError();
        // No row ends with every drum at 2, so a single press must leave the game in play.
        EXPECT_EQ(Box().GetGameState(), CH2_CryptBoxMG::kPlaying);
    }
}

TEST_F(Chapter2LockGamesPlay, TheCryptBoxComesBackFromEverySavedStateAndResetsAndSkips) {
    testsupport::LogCapture log;
    // One saved state and what the box must make of it. `altarUp` means the rune waits to be
    // taken, and `warned` that the drums were unreadable and have to be reported and replaced.
    struct Row {
        const char* name;
        std::function<void()> prepare;
        int state;
        CH2_CryptBoxMG::Drums drums;
        bool altarUp;
        bool warned;
    };
    const std::vector<Row> rows = {
        {"in play",
         [] {
             ClearBox();
             SetBox(L"GAME_STATE", 0);
             SaveBoxDrums({1, 2, 3, 4, 5, 5});
         },
         CH2_CryptBoxMG::kPlaying,
         {1, 2, 3, 4, 5, 5},
         false,
         false},
        {"in play with a drum off its marks",
         [] {
             ClearBox();
             SetBox(L"GAME_STATE", 0);
             // 9 and -7 lie outside 1 to 5. The whole set goes back to 3, including the drums
             // whose saved numbers were good.
             SaveBoxDrums({1, 2, 9, 4, -7, 5});
         },
         CH2_CryptBoxMG::kPlaying, kNewBox, false, true},
        {"skipped, read back as solved",
         [] {
             ClearBox();
             // 3 is the saved state of a skip. The box must read it back as kHandedBack, so that
             // the rune can still be taken.
             SetBox(L"GAME_STATE", 3);
             FlagBox(CH2_CryptBoxMG::kRunWinKey, true);
             FlagBox(CH2_CryptBoxMG::kSolvedKey, true);
             FlagBox(CH2_CryptBoxMG::kAltarMovedKey, true);
             SaveBoxDrums(kSolvedBox);
         },
         CH2_CryptBoxMG::kHandedBack, kSolvedBox, true, false},
        {"solved with damaged drums",
         [] {
             ClearBox();
             SetBox(L"GAME_STATE", 4);
             FlagBox(CH2_CryptBoxMG::kRunWinKey, true);
             FlagBox(CH2_CryptBoxMG::kSolvedKey, true);
             FlagBox(CH2_CryptBoxMG::kAltarMovedKey, true);
             // For a solved box the replacement is all 2 and not all 3. Otherwise the altar would
             // stand raised over drums that do not show the solution.
             SaveBoxDrums({2, 2, 2, 2, 2, 100000});
         },
         CH2_CryptBoxMG::kHandedBack, kSolvedBox, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The log is shared by all rows, so each row counts only the lines added after this mark.
        const size_t before = log.lines().size();
        ASSERT_NO_FATAL_FAILURE(Enter(CH2_CryptBoxMG::kSceneId, {}, row.prepare));
        ASSERT_TRUE(m_player->WaitTicks(5));
        EXPECT_EQ(Box().GetGameState(), row.state);
        EXPECT_EQ(Box().GetDrums(), row.drums);
        EXPECT_TRUE(DrumsInPlace());
        EXPECT_EQ(Box().GetApplyObj(), nullptr);
        EXPECT_EQ(Alpha(CH2_CryptBoxMG::kCover), 0);
        int warnings = 0;
        const std::vector<std::string> lines = log.lines();
        for (size_t i = before; i < lines.size(); ++i)
            warnings += lines[i].rfind("CH2_CryptBoxMG::LoadDrums : WARNING", 0) == 0;
        // Exactly one line is expected per damaged board, even where two drums are bad, as with 9
        // and -7.
        EXPECT_EQ(warnings, row.warned ? 1 : 0);
        if (row.warned) {
            EXPECT_EQ(SavedDrums(), row.drums) << "the fresh drums are saved";
        }
        Tide::BaseGameObj* rune = Box().FindObject(CH2_CryptBoxMG::kRuneNode);
        ASSERT_NE(rune, nullptr);
        EXPECT_EQ(rune->IsMouseEnabled(), row.altarUp);
        if (row.altarUp) {
            // At once, without the rise, and the light with it.
            EXPECT_NEAR(rune->GetY(), 507.0f, 0.5f);
            EXPECT_GT(Alpha(CH2_CryptBoxMG::kLight), 0);
            for (CH2_CryptBoxMG::ButtonObj* button : Box().GetButtons())
                EXPECT_FALSE(button->IsMouseEnabled());
            // The rune waits to be taken: the inventory is up, not the game's panel with its reset.
            EXPECT_FALSE(m_scene->IsGamePanelShown());
        } else if (!row.warned) {
            // The reset button sets every drum to 3 again.
            ASSERT_TRUE(m_player->Click("reset")) << m_player->LastError();
            // The reset changes and saves the numbers at once, while the drums' pictures need the
            // wait below to get back.
            EXPECT_EQ(Box().GetDrums(), kNewBox);
            EXPECT_EQ(SavedDrums(), kNewBox);
            ASSERT_TRUE(m_player->WaitUntil([&] { return DrumsInPlace(); }, 300, "the drums are back"))
                << m_player->LastError();
        }
    }

    // The skip: every drum to 2 at once, a second later the altar rises.
    ASSERT_NO_FATAL_FAILURE(Enter(CH2_CryptBoxMG::kSceneId, {}, [this] {
        ClearBox();
        SetBox(L"GAME_STATE", 0);
        ReadySkip(L"CH2-CryptBoxMG");
    }));
    ASSERT_TRUE(m_player->WaitTicks(40));
    ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
    EXPECT_TRUE(Tide::GetProfileBool(L"CH2-CryptBoxMG_Is_Skip_This_MG___ACHIEVE", false));
    EXPECT_EQ(Box().GetDrums(), kSolvedBox);
    // There is no wait between the click and this check: the skip puts the drums in place
    // directly, while a press has them turn.
    EXPECT_TRUE(DrumsInPlace());
    ASSERT_TRUE(m_player->WaitUntil([&] { return Box().GetGameState() == CH2_CryptBoxMG::kHandedBack; }, 300,
                                    "the skip's solution is told"))
        << m_player->LastError();
    EXPECT_EQ(SavedBox(L"GAME_STATE"), 4);
    EXPECT_EQ(SavedDrums(), kSolvedBox);
    // The solved state comes first and the rise after it. The rune takes the mouse only at the
    // end, so it gets a wait of its own.
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return Box().FindObject(CH2_CryptBoxMG::kRuneNode)->IsMouseEnabled(); }, 300, "the rune waits"))
        << m_player->LastError();
}

// The box tells its solution (and a skip) a second after the last press: a player who leaves by the
// bottom edge in that second finds the box solved when he comes back, its altar up with the rune,
// instead of dead buttons (after presses) or an altar that never rises (after the skip).
TEST_F(Chapter2LockGamesPlay, TheCryptBoxLeftInTheSecondBeforeItsSolutionIsToldIsSolvedWhenEnteredAgain) {
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "solved by its presses");
        ASSERT_NO_FATAL_FAILURE(Enter(CH2_CryptBoxMG::kSceneId, {}, [this, skip] {
            ClearBox();
            SetBox(L"GAME_STATE", 0);
            if (skip) ReadySkip(L"CH2-CryptBoxMG");
        }));
        ASSERT_TRUE(m_player->WaitTicks(40));
        if (skip) {
            ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
        } else {
            for (const auto& [drum, down] : testsupport::CryptBoxSolution())
                ASSERT_NO_FATAL_FAILURE(PressDrum(drum, down));
        }
        EXPECT_EQ(Box().GetDrums(), kSolvedBox);
        // Makes sure the test is really inside the short gap. If the solution were told straight
        // away, leaving now would no longer test anything.
        EXPECT_NE(Box().GetGameState(), CH2_CryptBoxMG::kHandedBack) << "the solution is not told yet";
        ASSERT_TRUE(m_player->Click("back")) << m_player->LastError();
        ASSERT_NO_FATAL_FAILURE(WaitLeaves(CH2_CryptBoxMG::kBackSceneId));
        // Shows that the first visit ended without the telling, so the mark found set after the
        // next entry must come from that entry.
        EXPECT_FALSE(Tide::GetProfileBool(L"CH2-CryptBoxMG_WIN_WIN_WIN", false)) << "left before the telling";

        // Nothing is prepared here: the box has to work out that it is solved from what the
        // interrupted visit left behind.
        ASSERT_NO_FATAL_FAILURE(Enter(CH2_CryptBoxMG::kSceneId, {}, nullptr));
        EXPECT_EQ(Box().GetGameState(), CH2_CryptBoxMG::kHandedBack);
        EXPECT_EQ(SavedBox(L"GAME_STATE"), 4);
        EXPECT_TRUE(Tide::GetProfileBool(L"CH2-CryptBoxMG_WIN_WIN_WIN", false));
        EXPECT_EQ(Box().GetDrums(), kSolvedBox);
        EXPECT_EQ(SavedDrums(), kSolvedBox);
        EXPECT_TRUE(DrumsInPlace());
        // Unlike a box whose altar is marked as moved, this one has yet to raise it after the
        // entry, which is why the wait is long.
        ASSERT_TRUE(m_player->WaitUntil(
            [&] { return Box().FindObject(CH2_CryptBoxMG::kRuneNode)->IsMouseEnabled(); }, 600,
            "the altar has risen with the rune"))
            << m_player->LastError();
        ASSERT_TRUE(m_player->WaitTicks(60));
        ASSERT_TRUE(m_player->Click("rune")) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil([&] { return Box().GetGameState() == CH2_CryptBoxMG::kSolved; }, 300,
                                        "the rune is taken"))
            << m_player->LastError();
        EXPECT_TRUE(Done(CH2_CryptBoxMG::kHintRune));
        ASSERT_NO_FATAL_FAILURE(WaitLeaves(CH2_CryptBoxMG::kBackSceneId));
    }
}

// A save written by an earlier build: the solution reached ("run_win_event", state 4) and the altar
// marked shown ("one_time"), but the telling never written ("WIN_WIN_WIN"), the rune not yet taken. The
// first entry tells it and raises the altar with the rune; the player takes the rune and is sent back.
TEST_F(Chapter2LockGamesPlay, AnEarlierBuildsSolvedButUntoldBoxRaisesItsAltarOnTheFirstEntry) {
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "the altar marked moved" : "the altar never moved");
        ASSERT_NO_FATAL_FAILURE(Enter(CH2_CryptBoxMG::kSceneId, {}, [moved] {
            // ClearBox runs first and leaves kSolvedKey false. The lines after it set the other
            // marks again, which gives the solved but untold save.
            ClearBox();
            SetBox(L"GAME_STATE", 4);
            FlagBox(CH2_CryptBoxMG::kRunWinKey, true);
            FlagBox(CH2_CryptBoxMG::kOneTimeKey, true);
            FlagBox(CH2_CryptBoxMG::kAltarMovedKey, moved);
            // The suite shares one game, and other tests in it take the rune, so its inventory
            // flag is put back to make the rune available again.
            FlagBox(std::wstring(L"Inventory_") + testsupport::wide(CH2_CryptBoxMG::kRuneNode), false);
            SaveBoxDrums(kSolvedBox);
        }));
        EXPECT_EQ(Box().GetGameState(), CH2_CryptBoxMG::kHandedBack);
        EXPECT_TRUE(Tide::GetProfileBool(L"CH2-CryptBoxMG_WIN_WIN_WIN", false));
        EXPECT_EQ(Box().GetDrums(), kSolvedBox);
        Tide::BaseGameObj* rune = Box().FindObject(CH2_CryptBoxMG::kRuneNode);
        ASSERT_NE(rune, nullptr);
        ASSERT_TRUE(m_player->WaitUntil(
            [&] { return rune->IsMouseEnabled() && std::fabs(rune->GetY() - 507.0f) < 0.5f; }, 600,
            "the altar has risen with the rune on the first entry"))
            << m_player->LastError();
        EXPECT_GT(Alpha(CH2_CryptBoxMG::kLight), 0);
        // Whether or not the save had the altar marked as moved, the mark must be set once it has
        // risen.
        EXPECT_TRUE(
            Tide::GetProfileBool(L"CH2-CryptBoxMG_" + std::wstring(CH2_CryptBoxMG::kAltarMovedKey), false));
        ASSERT_TRUE(m_player->WaitTicks(60));
        ASSERT_TRUE(m_player->Click("rune")) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil([&] { return Box().GetGameState() == CH2_CryptBoxMG::kSolved; }, 300,
                                        "the rune is taken"))
            << m_player->LastError();
        EXPECT_EQ(SavedBox(L"GAME_STATE"), CH2_CryptBoxMG::kSolved);
        ASSERT_NO_FATAL_FAILURE(WaitLeaves(CH2_CryptBoxMG::kBackSceneId));
    }
}

TEST_F(Chapter2LockGamesPlay, TheLiftPanelOpensIsWonByTheSnakeAndComesBackWon) {
    ASSERT_NO_FATAL_FAILURE(
        Enter(CH2_ElevatorMG::kSceneId, {CH2_ElevatorMG::kResistor, CH2_CryptBoxMG::kCylinder}, ClearLift));
    EXPECT_EQ(Lift().GetGameState(), CH2_ElevatorMG::kLocked);
    ASSERT_NE(Lift().GetApplyObj(), nullptr);
    EXPECT_EQ(Lift().GetCell(0, 0), nullptr) << "no board under the closed cover";
    EXPECT_EQ(Alpha(CH2_ElevatorMG::kCoverClosed), 255);

    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), CH2_ElevatorMG::kLockedText);
    ASSERT_NO_FATAL_FAILURE(Hold(CH2_CryptBoxMG::kCylinder));
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    EXPECT_TRUE(IsWrongItemLine(MessageKey())) << testsupport::narrow(MessageKey());
    ASSERT_NO_FATAL_FAILURE(WaitHandBack());
    EXPECT_EQ(Lift().GetGameState(), CH2_ElevatorMG::kLocked);

    // The resistor opens the panel on the starting board.
    ASSERT_NO_FATAL_FAILURE(Hold(CH2_ElevatorMG::kResistor));
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    EXPECT_EQ(Lift().GetGameState(), CH2_ElevatorMG::kPlaying);
    EXPECT_EQ(SavedLift(L"GAME_STATE"), 0);
    EXPECT_TRUE(Done(CH2_ElevatorMG::kHintResistor));
    EXPECT_FALSE(m_panel->HasItem(CH2_ElevatorMG::kResistor));
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0 && Lift().GetApplyObj() == nullptr; },
                            600, "the panel has opened"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_EQ(Alpha(CH2_ElevatorMG::kCoverClosed), 0);
    EXPECT_EQ(Alpha(CH2_ElevatorMG::kCoverOpen), 255);
    ExpectShows(CH2_ElevatorMG::Board::Start());
    EXPECT_EQ(SavedLift(CH2_ElevatorMG::kLengthKey), 4);

    // A press released off the button moves nothing.
    int x = 0, y = 0;
    ASSERT_TRUE(m_player->FindPoint("button:L", x, y)) << m_player->LastError();
    // The button is pressed on its own point but let go 200 pixels away on both axes. A move needs
    // the release on the button as well, so the board must stay as it was.
    m_player->DragWindow(x, y, x + 200, y + 200);
    ASSERT_TRUE(m_player->WaitTicks(2));
    ExpectShows(CH2_ElevatorMG::Board::Start());

    // Into its own body: nothing moves.
    ASSERT_NO_FATAL_FAILURE(MoveSnake('R'));
    ExpectShows(CH2_ElevatorMG::Board::Start());

    // The kept moves: part of the way checked against the rules, then to the last token.
    const std::string& moves = testsupport::ElevatorSolution();
    for (size_t i = 0; i < 10; ++i)
        ASSERT_NO_FATAL_FAILURE(MoveSnake(moves[i]));
    ExpectShows(ModelAfter(moves.substr(0, 10)));
    // The saved length and token count are compared with the model too, which shows that the moves
    // are saved during play and not just on leaving.
    EXPECT_EQ(SavedLift(CH2_ElevatorMG::kLengthKey), int(ModelAfter(moves.substr(0, 10)).snake.size()));
    EXPECT_EQ(SavedLift(CH2_ElevatorMG::kTokenCountKey), ModelAfter(moves.substr(0, 10)).TokenCount());
    for (size_t i = 10; i < moves.size(); ++i)
        ASSERT_NO_FATAL_FAILURE(MoveSnake(moves[i]));
    // The last token is gone straight after the last click, while the solved state follows later
    // and is waited for.
    EXPECT_TRUE(Lift().AllTokensEaten());
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return Lift().GetGameState() == CH2_ElevatorMG::kSolved; }, 300, "won"))
        << m_player->LastError();
    EXPECT_TRUE(Done(CH2_ElevatorMG::kHintWon));
    EXPECT_EQ(Alpha(CH2_ElevatorMG::kWinLamp), 255);
    EXPECT_EQ(Alpha(CH2_ElevatorMG::kWrongLamp), 0);
    ASSERT_NO_FATAL_FAILURE(WaitLeaves(CH2_ElevatorMG::kBackSceneId));
    EXPECT_EQ(SavedLift(L"GAME_STATE"), 1);

    // A second visit shows the won board with the win lamp and leaves.
    ASSERT_NO_FATAL_FAILURE(Enter(CH2_ElevatorMG::kSceneId, {}, nullptr));
    EXPECT_EQ(Lift().GetGameState(), CH2_ElevatorMG::kSolved);
    EXPECT_EQ(Alpha(CH2_ElevatorMG::kWinLamp), 255);
    EXPECT_EQ(Alpha(CH2_ElevatorMG::kWrongLamp), 0);
    EXPECT_EQ(Alpha(CH2_ElevatorMG::kCoverClosed), 0);
    EXPECT_EQ(Lift().GetBoard().TokenCount(), 0);
    // The won board comes back as it was, with no token and the full snake of 76 segments, and not
    // as the starting board with its 4.
    EXPECT_EQ(Lift().GetBoard().snake.size(), 76u);
    ASSERT_NO_FATAL_FAILURE(WaitLeaves(CH2_ElevatorMG::kBackSceneId));
}

TEST_F(Chapter2LockGamesPlay, TheLiftPanelComesBackFromSavedBoardsRefusesDamagedOnesResetsAndSkips) {
    testsupport::LogCapture log;
    // Counts the damage warnings from log line `from` on, so each visit is judged by its own lines
    // although one log serves the whole test.
    auto warnings = [&](size_t from) {
        int n = 0;
        const std::vector<std::string> lines = log.lines();
        for (size_t i = from; i < lines.size(); ++i)
            n += lines[i].rfind("CH2_ElevatorMG::BuildBoard : WARNING : the saved board is damaged", 0) == 0;
        return n;
    };
    // Five moves away from the start, so a restored board and a freshly laid one cannot be
    // mistaken for each other.
    const CH2_ElevatorMG::Board midway = ModelAfter("LLLLU");
    // The snake curled round the top left corner's walls, its head with no way on.
    CH2_ElevatorMG::Saved stuck;
    // The head is the first entry, at row 1, column 0. Above it is its own body at (0, 0), below
    // it its tail at (2, 0), and to the left the edge of the board. The tail's cell must count as
    // blocked for this snake to be stuck.
    stuck.segments = {{1, 0}, {0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {3, 1}, {3, 0}, {2, 0}};
    stuck.length = int(stuck.segments.size());
    stuck.headRow = 1;
    stuck.headColumn = 0;
    for (const CH2_ElevatorMG::Spot& token : CH2_ElevatorMG::Describe(CH2_ElevatorMG::Board::Start()).tokens)
        if (token.row > 3 || token.column > 2) stuck.tokens.push_back(token);
    // `shows` is the board expected on screen: the saved one if it is readable, otherwise the
    // starting board.
    struct Row {
        const char* name;
        std::function<void()> prepare;
        CH2_ElevatorMG::Board shows;
        bool warned;
    };
    // Every damaged row saves the same good board and then spoils one value, so each warning can
    // be traced to that value alone.
    const std::vector<Row> rows = {
        {"a board in play", [&] { SaveLiftBoard(CH2_ElevatorMG::Describe(midway)); }, midway, false},
        {"a segment's row off the board",
         [&] {
             SaveLiftBoard(CH2_ElevatorMG::Describe(midway));
             SetLift(CH2_ElevatorMG::SegmentRowKey(3), 40);
         },
         CH2_ElevatorMG::Board::Start(), true},
        {"a token's column below zero",
         [&] {
             SaveLiftBoard(CH2_ElevatorMG::Describe(midway));
             SetLift(CH2_ElevatorMG::TokenColumnKey(5), -2);
         },
         CH2_ElevatorMG::Board::Start(), true},
        {"a length beyond the board",
         [&] {
             SaveLiftBoard(CH2_ElevatorMG::Describe(midway));
             // A length like this has to be refused before it is used to count segments, or the
             // load would try to read two billion of them.
             SetLift(CH2_ElevatorMG::kLengthKey, 2000000000);
         },
         CH2_ElevatorMG::Board::Start(), true},
        {"a token count below zero",
         [&] {
             SaveLiftBoard(CH2_ElevatorMG::Describe(midway));
             SetLift(CH2_ElevatorMG::kTokenCountKey, -5);
         },
         CH2_ElevatorMG::Board::Start(), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const size_t before = log.lines().size();
        // The order matters: ClearLift takes away the mark of a saved board, and the row's own
        // function sets it again through SaveLiftBoard.
        ASSERT_NO_FATAL_FAILURE(Enter(CH2_ElevatorMG::kSceneId, {}, [&] {
            ClearLift();
            SetLift(L"GAME_STATE", 0);
            row.prepare();
        }));
        ASSERT_TRUE(m_player->WaitTicks(30));
        EXPECT_EQ(Lift().GetGameState(), CH2_ElevatorMG::kPlaying);
        EXPECT_EQ(Lift().GetApplyObj(), nullptr);
        EXPECT_EQ(Alpha(CH2_ElevatorMG::kCoverClosed), 0);
        ExpectShows(row.shows);
        EXPECT_EQ(warnings(before), row.warned ? 1 : 0);
        // What is shown is saved again, readable.
        EXPECT_EQ(SavedLift(CH2_ElevatorMG::kLengthKey), int(row.shows.snake.size()));
        EXPECT_EQ(SavedLift(CH2_ElevatorMG::kTokenCountKey), row.shows.TokenCount());
    }

    // The reset button lays the starting board out again.
    ASSERT_NO_FATAL_FAILURE(Enter(CH2_ElevatorMG::kSceneId, {}, [&] {
        ClearLift();
        SetLift(L"GAME_STATE", 0);
        SaveLiftBoard(CH2_ElevatorMG::Describe(midway));
    }));
    ASSERT_TRUE(m_player->WaitTicks(30));
    ExpectShows(midway);
    ASSERT_TRUE(m_player->Click("reset")) << m_player->LastError();
    // Checked without a wait: the reset lays out the cells, tokens and segments at once.
    ExpectShows(CH2_ElevatorMG::Board::Start());
    EXPECT_EQ(SavedLift(CH2_ElevatorMG::kLengthKey), 4);

    // A restored board with the snake stuck: the red lamp and the line, then the board starts over.
    {
        SCOPED_TRACE("stuck");
        const size_t before = log.lines().size();
        ASSERT_NO_FATAL_FAILURE(Enter(CH2_ElevatorMG::kSceneId, {}, [&] {
            ClearLift();
            SetLift(L"GAME_STATE", 0);
            SaveLiftBoard(stuck);
        }));
        // Being stuck is not damage. The board must load without a warning and then be found to
        // have no move left.
        EXPECT_EQ(warnings(before), 0);
        // The snake is compared first because the board starts over by itself, after a pause. The
        // lamp and the cells are checked only when the GUI level is 0 again.
        ASSERT_TRUE(m_player->WaitUntil(
            [&] { return Lift().GetBoard().snake == CH2_ElevatorMG::Board::Start().snake; }, 300,
            "the board starts over"))
            << m_player->LastError();
        EXPECT_EQ(MessageKey(), CH2_ElevatorMG::kStuckText);
        ASSERT_TRUE(
            m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0; }, 100, "the board answers again"))
            << m_player->LastError();
        EXPECT_EQ(Alpha(CH2_ElevatorMG::kWrongLamp), 0);
        ExpectShows(CH2_ElevatorMG::Board::Start());
    }

    // A board saved with its last token eaten, left before the win was told: the win is told now.
    {
        SCOPED_TRACE("the last token eaten");
        ASSERT_NO_FATAL_FAILURE(Enter(CH2_ElevatorMG::kSceneId, {}, [&] {
            ClearLift();
            SetLift(L"GAME_STATE", 0);
            // The rules play the whole solution, and the result is saved as a board still in play
            // (state 0), with no token left.
            SaveLiftBoard(CH2_ElevatorMG::Describe(ModelAfter(testsupport::ElevatorSolution())));
        }));
        ASSERT_TRUE(m_player->WaitUntil([&] { return Lift().GetGameState() == CH2_ElevatorMG::kSolved; }, 300,
                                        "the win is told"))
            << m_player->LastError();
        // The red lamp must stay off: a board without tokens counts as won, even if its long snake
        // has no way on.
        EXPECT_EQ(Alpha(CH2_ElevatorMG::kWrongLamp), 0);
        ASSERT_NO_FATAL_FAILURE(WaitLeaves(CH2_ElevatorMG::kBackSceneId));
        EXPECT_EQ(SavedLift(L"GAME_STATE"), 1);
    }

    // The skip wins at once and leaves.
    ASSERT_NO_FATAL_FAILURE(Enter(CH2_ElevatorMG::kSceneId, {}, [this] {
        ClearLift();
        SetLift(L"GAME_STATE", 0);
        ReadySkip(L"CH2-ElevatorMG");
    }));
    ASSERT_TRUE(m_player->WaitTicks(40));
    ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
    EXPECT_TRUE(Tide::GetProfileBool(L"CH2-ElevatorMG_Is_Skip_This_MG___ACHIEVE", false));
    // The skip saves the solved state 1 with the click itself. The crypt box goes through 4 first,
    // because its rune still has to be taken.
    EXPECT_EQ(SavedLift(L"GAME_STATE"), 1);
    ASSERT_NO_FATAL_FAILURE(WaitLeaves(CH2_ElevatorMG::kBackSceneId));
}
