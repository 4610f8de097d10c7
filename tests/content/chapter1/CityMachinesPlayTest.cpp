// The mermaid's elevator (city outskirts) and the dolphin cage's lock (fishing village) in the started
// game on the sample tree, with real clicks: each played from its locked state to its win (the wrong
// hand first, then the missing part from the inventory) and visited again once won; and both entered
// at every saved state, where the board, the carriage, the key and the locks are rebuilt from the
// saved values alone, the reset button lays the start out again and a charged skull solves the game.
#include "content/chapter1/CH1_CityOutscirts_MermaidMG.h"
#include "content/chapter1/CH1_FishingVillage_DolphinCage_MiniGame.h"

#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "framework/AppServices.h"
#include "framework/SoundEffectTable.h"
#include "framework/SoundManager.h"
#include "framework/TextML.h"
#include "hud/HintPanelBtn.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "hud/InventoryPanelItemInInventory.h"
#include "scenes/MiniGameSceneBaseButton.h"
#include "scenes/VertexAnimObj.h"
#include "tests/support/DolphinCagePlay.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/MermaidElevatorPlay.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;
using Mermaid = Tide::CH1_CityOutscirts_MermaidMG;
using Cage = Tide::CH1_FishingVillage_DolphinCage_MiniGame;

namespace {

// The game's sound effects, counted while the test runs.
class MachinesCountingSounds : public Tide::SoundManager {
public:
    void PlaySample(int id) override { played.push_back(id); }
    std::vector<int> played;
};

std::wstring Key(const char* scene, const std::wstring& name) {
    return std::wstring(scene, scene + std::char_traits<char>::length(scene)) + L"_" + name;
}

class CityMachines : public testsupport::SampleTreeTest {
protected:
    void SetUp() override { ASSERT_TRUE(TreeWritten()); }
    void TearDown() override {
        if (m_realSounds != nullptr) Tide::AppServices::SetSoundManager(m_realSounds);
        m_player.reset();
        m_game.reset();
    }

    // Starts the game with `items` in the inventory; sounds are counted from here on.
    void Start(const std::string& tag, const std::vector<std::wstring>& items) {
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), tag, m_home.path());
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        Tide::SetProfileInt(L"INVENTORY_ITEMS_COUNT", int(items.size()));
        for (size_t i = 0; i < items.size(); ++i) {
            Tide::SetProfileString(L"INVENTORY_POS_" + std::to_wstring(i), items[i]);
            Tide::SetProfileInt(L"INVENTORY_ITEM_COUNTQQ_" + items[i], 1);
        }
        m_realSounds = Tide::AppServices::GetSoundManager();
        Tide::AppServices::SetSoundManager(&m_sounds);
    }
    // Enters `sceneId` as a saved game would, after `prepare` has written the saved state.
    template <class Prepare> void Enter(const char* sceneId, Prepare prepare) {
        m_player.reset();
        Tide::QuenScene* from = m_game->CurrentScene();
        prepare();
        Tide::SetProfileString(Tide::kCurrentSceneKey, std::wstring(sceneId, sceneId + strlen(sceneId)));
        m_game->app().EnterCurrentScene(nullptr);
        m_scene = dynamic_cast<Tide::MiniGameSceneBase*>(m_game->WaitForScene(from));
        ASSERT_NE(m_scene, nullptr) << sceneId << " is played by its own class";
        m_panel = dynamic_cast<Tide::InventoryPanel*>(m_scene->GetInventoryPanel());
        ASSERT_NE(m_panel, nullptr);
        m_player = std::make_unique<ScriptedPlayer>(m_game->app(), *m_scene,
                                                    [this](const std::string& name) { return Find(name); });
        ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
    }
    Tide::BaseGameObj* Find(const std::string& name) {
        if (name == "reset") return m_scene->GetResetButton();
        if (name == "skull")
            return m_scene->GetPuzzleHintButton() != nullptr
                       ? m_scene->GetPuzzleHintButton()->GetButtonObject()
                       : nullptr;
        if (name == "apply") {
            if (auto* mermaid = dynamic_cast<Mermaid*>(m_scene)) return mermaid->GetApplyObj();
            if (auto* cage = dynamic_cast<Cage*>(m_scene)) return cage->GetApplyObj();
        }
        return testsupport::findInKeyScene(*m_scene, *m_panel, name);
    }
    // Opens the panel by moving to its strip and takes the item in hand.
    void Hold(const std::wstring& id) {
        ASSERT_TRUE(m_player->MoveTo("panel")) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->IsOpen(); }, 80, "the panel opens"))
            << m_player->LastError();
        ASSERT_TRUE(m_player->Click("cell:" + testsupport::narrow(id))) << m_player->LastError();
        ASSERT_EQ(m_panel->GetHandItem(), id);
    }
    // The locked machine: an empty hand and another item only hear the message line.
    void TryWrongHands(const std::wstring& emptyHandText, const std::wstring& otherItem) {
        ASSERT_TRUE(m_game->WaitForScreenFades());
        ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
        EXPECT_EQ(MessageKey(), emptyHandText);
        ASSERT_NO_FATAL_FAILURE(Hold(otherItem));
        ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
        EXPECT_EQ(MessageKey(), L"bb_you_must_try_something_else");
        ASSERT_TRUE(
            m_player->WaitUntil([&] { return m_panel->GetHandItem() == L"NOTHING" && m_panel->IsIdle(); },
                                200, "the item is back"))
            << m_player->LastError();
        EXPECT_TRUE(m_panel->HasItem(otherItem));
        EXPECT_EQ(m_scene->GetGameState(), Tide::MiniGameSceneBase::kLocked);
    }
    std::wstring MessageKey() {
        Tide::HoMsg* line = Tide::HoMsg::GetCurrent();
        return line != nullptr && line->GetText() != nullptr ? line->GetText()->GetTextId() : L"";
    }
    int WinSounds() const {
        const auto& table = Tide::GetSoundEffectTable();
        const auto it = table.find("MISC/MINIGAME_WIN");
        if (it == table.end()) return -1;
        return int(std::count(m_sounds.played.begin(), m_sounds.played.end(), it->second.sampleId));
    }
    // Waits until the scene has gone and the next one is `sceneId`.
    void ExpectLeavesFor(const char* sceneId) {
        Tide::QuenScene* from = m_scene;
        m_player.reset();
        m_scene = nullptr;
        auto* next = dynamic_cast<Tide::KeySceneBase*>(m_game->WaitForScene(from));
        ASSERT_NE(next, nullptr) << "the game leaves by itself";
        EXPECT_EQ(next->GetLocationName(), sceneId);
    }
    // Gives the skull a full charge under the game's own keys.
    static void ChargeSkull(const char* sceneId) {
        Tide::SetProfileInt(Key(sceneId, L"HINT_PANEL_BTN_STATE"), Tide::HintPanelBtn::kReady);
        Tide::SetProfileFloat(Key(sceneId, L"HINT_PANEL_BTN_FILL"), 360.0f);
    }
    bool GameIdle() {
        return m_scene->GetGuiLevel() == 0 && m_scene->IsGamePanelShown() &&
               m_scene->GetPanelPicture()->GetY() == Tide::MiniGameSceneBase::kPanelY;
    }

    testsupport::TempDir m_home;
    MachinesCountingSounds m_sounds;
    Tide::SoundManager* m_realSounds = nullptr;
    std::unique_ptr<ScriptedVelkorGame> m_game;
    std::unique_ptr<ScriptedPlayer> m_player;
    Tide::MiniGameSceneBase* m_scene = nullptr;
    Tide::InventoryPanel* m_panel = nullptr;
};

// Writes a board of the elevator as the game saves it.
void SaveMermaidBoard(const Mermaid::Layout& layout) {
    for (int i = 0; i < Mermaid::kGemCount; ++i) {
        const std::wstring index = std::to_wstring(i);
        Tide::SetProfileInt(Key(Mermaid::kSceneId, index + L"GemPos_x"), layout.gems[size_t(i)].row);
        Tide::SetProfileInt(Key(Mermaid::kSceneId, index + L"GemPos_y"), layout.gems[size_t(i)].column);
        Tide::SetProfileInt(Key(Mermaid::kSceneId, index + L"GemType"), layout.gems[size_t(i)].colour);
    }
    Tide::SetProfileInt(Key(Mermaid::kSceneId, L"ElevatorPos_x"), layout.elevatorColumn);
    Tide::SetProfileInt(Key(Mermaid::kSceneId, L"ElevatorPos_y"), layout.elevatorRow);
    Tide::SetProfileInt(Key(Mermaid::kSceneId, L"ElevatorDirection"), layout.direction);
    Tide::SetProfileBool(Key(Mermaid::kSceneId, L"ElevatorState"), layout.carried >= 0);
    Tide::SetProfileInt(Key(Mermaid::kSceneId, L"CatchGemId"), layout.carried);
    Tide::SetProfileBool(Key(Mermaid::kSceneId, L"isGameSta"), true);
}

void SaveCageBoard(const Cage::Grid& grid) {
    for (int column = 0; column < Cage::kColumns; ++column)
        for (int row = 0; row < Cage::kRows; ++row)
            Tide::SetProfileInt(
                Key(Cage::kSceneId, L"DATA " + std::to_wstring(column) + std::to_wstring(row)),
                grid[size_t(column)][size_t(row)]);
}

int Alpha(Tide::XmlScene* scene, const char* name) {
    Tide::BaseGameObj* obj = scene->FindObject(name);
    return obj != nullptr ? obj->GetColor().a : -1;
}

} // namespace

TEST_F(CityMachines, TheMermaidsElevatorIsPlayedFromItsLockToItsWinAndStaysWon) {
    ASSERT_NO_FATAL_FAILURE(Start("mermaid-mg", {L"CH1-MERMAID", L"CH1-NET"}));
    ASSERT_NO_FATAL_FAILURE(Enter(Mermaid::kSceneId, [] {}));
    {
        // Never visited: locked under the dark overlay, no board yet.
        auto* mermaid = dynamic_cast<Mermaid*>(m_scene);
        EXPECT_EQ(mermaid->GetBoard(), nullptr);
        ASSERT_NE(mermaid->GetDarkOverlay(), nullptr);
        EXPECT_EQ(mermaid->GetDarkOverlay()->GetColor().a, 150);
        EXPECT_GT(Alpha(mermaid, "CH1-CityOutscirts-MermaidMG_marmaid-patch_f"), 0);
    }
    ASSERT_NO_FATAL_FAILURE(TryWrongHands(L"bb_there_is_an_item_missing_here", L"CH1-NET"));
    m_player.reset();
    ASSERT_NO_FATAL_FAILURE(testsupport::PlayMermaidElevatorToItsWin(*m_game));
    EXPECT_EQ(WinSounds(), 1);
    EXPECT_FALSE(Tide::GetProfileBool(Key(Mermaid::kSceneId, L"Is_Skip_This_MG___ACHIEVE"), false));

    // A second visit shows the sorted board, takes no input and goes back by itself.
    ASSERT_NO_FATAL_FAILURE(Enter(Mermaid::kSceneId, [] {}));
    auto* mermaid = dynamic_cast<Mermaid*>(m_scene);
    EXPECT_EQ(mermaid->GetGameState(), Mermaid::kSolved);
    EXPECT_EQ(mermaid->GetGuiLevel(), 1);
    ASSERT_NE(mermaid->GetBoard(), nullptr);
    EXPECT_TRUE(
        Mermaid::IsSorted([&](int row, int column) { return mermaid->Snapshot().ColourAt(row, column); }));
    EXPECT_EQ(mermaid->GetApplyObj(), nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectLeavesFor(Mermaid::kParentId));
    EXPECT_EQ(WinSounds(), 1) << "entering a won game is silent";
}

TEST_F(CityMachines, TheDolphinCagesLockIsPlayedFromItsStoneToItsWinAndStaysWon) {
    // More items than the panel's strip shows, the stone last: the play pages the strip to it.
    ASSERT_NO_FATAL_FAILURE(Start("dolphin-cage-mg", {L"CH1-NET", L"CH1-WHISTLE", L"CH1-MEDALLION", L"CH1-BOLT",
                                                      L"CH1-JACK", L"CH1-WRENCH", L"CH1-RECORD",
                                                      L"CH1-YELLOW-STONE"}));
    ASSERT_NO_FATAL_FAILURE(Enter(Cage::kSceneId, [] {}));
    EXPECT_GT(Alpha(m_scene, "CH1-FishingVillage-DolphinCageMG_stone-patch_f"), 0);
    EXPECT_EQ(dynamic_cast<Cage*>(m_scene)->GetGrid(), Cage::StartGrid());
    // The lock says the same for an empty hand as for another item.
    ASSERT_NO_FATAL_FAILURE(TryWrongHands(L"bb_you_must_try_something_else", L"CH1-NET"));
    m_player.reset();
    ASSERT_NO_FATAL_FAILURE(testsupport::PlayDolphinCageToItsWin(*m_game));
    EXPECT_EQ(WinSounds(), 1);

    // A second visit shows the won board with the key on the dolphin's chip and goes back by itself.
    Cage::Grid won = Cage::StartGrid();
    for (int id : testsupport::kDolphinCageSolution)
        Cage::Push(won, id);
    ASSERT_NO_FATAL_FAILURE(Enter(Cage::kSceneId, [] {}));
    auto* cage = dynamic_cast<Cage*>(m_scene);
    EXPECT_EQ(cage->GetGameState(), Cage::kSolved);
    EXPECT_EQ(cage->GetGuiLevel(), 1);
    EXPECT_EQ(cage->GetGrid(), won);
    EXPECT_TRUE(cage->HasKey());
    Tide::BaseGameObj* key = cage->FindObject("CH1-FishingVillage-DolphinCageMG_key_f");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetParent(), cage->GetChip(Cage::kDoorColumn, Cage::kDoorRow));
    EXPECT_EQ(cage->GetApplyObj(), nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectLeavesFor(Cage::kParentId));
    EXPECT_EQ(WinSounds(), 1) << "entering a won game is silent";
}

TEST_F(CityMachines, EverySavedStateOfBothMachinesIsRebuiltAndResetAndSkipWork) {
    // The locked and the won states are entered by the two play tests; here the states in play.
    ASSERT_NO_FATAL_FAILURE(Start("city-machines-saved", {}));

    // ---- The mermaid's elevator ----

    // A board in play: a violet gem on the claws, which point up.
    Mermaid::Layout played = Mermaid::Layout::Initial();
    played.Ride(Mermaid::kRight);
    played.Turn();
    played.Throw();
    ASSERT_GE(played.carried, 0);
    struct MermaidRow {
        const char* what;
        bool board; // a board is saved (else none was laid out yet)
    };
    const MermaidRow mermaidRows[] = {{"opened from the extras: the platform up, the start laid out", false},
                                      {"in play with a gem on the claws", true}};
    for (const MermaidRow& row : mermaidRows) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(Enter(Mermaid::kSceneId, [&] {
            Tide::SetProfileBool(Key(Mermaid::kSceneId, L"isGameSta"), false);
            Tide::SetProfileInt(Key(Mermaid::kSceneId, L"GAME_STATE"), 0);
            Tide::SetProfileBool(Key(Mermaid::kSceneId, L"isMermaidUsed"), true);
            Tide::SetProfileBool(Key(Mermaid::kSceneId, L"isAnimPlayed"), true);
            if (row.board) SaveMermaidBoard(played);
            ChargeSkull(Mermaid::kSceneId);
        }));
        auto* mermaid = dynamic_cast<Mermaid*>(m_scene);
        ASSERT_NE(mermaid, nullptr);
        EXPECT_EQ(mermaid->GetGameState(), Mermaid::kPlaying);
        EXPECT_EQ(mermaid->GetApplyObj(), nullptr);
        ASSERT_NE(mermaid->GetDarkOverlay(), nullptr);
        EXPECT_EQ(mermaid->GetDarkOverlay()->GetColor().a, 0);
        EXPECT_EQ(Alpha(mermaid, "CH1-CityOutscirts-MermaidMG_marmaid-patch_f"), 0);
        EXPECT_EQ(Alpha(mermaid, "CH1-CityOutscirts-MermaidMG_close-panel_f"), 0);
        EXPECT_EQ(Alpha(mermaid, "CH1-CityOutscirts-MermaidMG_button-top_f"), 0);
        ASSERT_NE(mermaid->GetBoard(), nullptr);
        const Mermaid::Layout expected = row.board ? played : Mermaid::Layout::Initial();
        EXPECT_EQ(mermaid->Snapshot().Key(), expected.Key());
        EXPECT_TRUE(Tide::GetProfileBool(Key(Mermaid::kSceneId, L"isGameSta"), false));
        EXPECT_EQ(Tide::GetProfileInt(Key(Mermaid::kSceneId, L"5GemPos_x"), -1), expected.gems[5].row)
            << "the gem keys hold the row in x";
        EXPECT_EQ(Tide::GetProfileInt(Key(Mermaid::kSceneId, L"ElevatorPos_x"), -1), expected.elevatorColumn)
            << "the carriage's key holds the column in x";
        if (!row.board) continue;

        // The carried gem hangs on the claws again with its light on, its old cell free.
        const Mermaid::Elevator* elevator = mermaid->GetBoard()->GetElevator();
        ASSERT_NE(elevator->GetCarried(), nullptr);
        EXPECT_EQ(elevator->GetCarried()->GetParent(), elevator);
        ASSERT_NE(elevator->GetLight(), nullptr);
        EXPECT_EQ(elevator->GetLight()->GetColor().a, 255);
        EXPECT_EQ(elevator->GetLight()->GetParent(), elevator->GetCarried());
        const Mermaid::Gem* carried = elevator->GetCarried();
        EXPECT_EQ(mermaid->GetBoard()->CellAt(carried->GetColumn(), carried->GetRow())->type, Mermaid::kFree);
        EXPECT_EQ(elevator->GetRotation(), 180.0f) << "claws up";

        // The reset button lays the start out again; the game stays in play.
        ASSERT_TRUE(m_player->WaitUntil([&] { return GameIdle(); }, 100, "the game panel is up"))
            << m_player->LastError();
        ASSERT_TRUE(m_player->Click("reset")) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil([&] { return mermaid->GetGuiLevel() == 0; }, 100, "reset is over"))
            << m_player->LastError();
        EXPECT_EQ(mermaid->Snapshot().Key(), Mermaid::Layout::Initial(Mermaid::kClawsUp).Key())
            << "the start, the claws as last saved";
        EXPECT_EQ(Tide::GetProfileInt(Key(Mermaid::kSceneId, L"CatchGemId"), 0), -1);
        EXPECT_EQ(Tide::GetProfileInt(Key(Mermaid::kSceneId, L"1GemType"), 0), Mermaid::kViolet);
        EXPECT_EQ(mermaid->GetGameState(), Mermaid::kPlaying);

        // A charged skull sorts the gems and wins once; the game leaves by itself.
        const int before = WinSounds();
        ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
        EXPECT_EQ(mermaid->GetGameState(), Mermaid::kSolved);
        EXPECT_TRUE(Tide::GetProfileBool(Key(Mermaid::kSceneId, L"Is_Skip_This_MG___ACHIEVE"), false));
        // The gems fade out and come back drawn sorted, each on its colour's shaft.
        const auto shaftX = [](int colour) {
            return Mermaid::GridPosition(0, colour == Mermaid::kBlue    ? 0
                                            : colour == Mermaid::kGreen ? 5
                                                                        : 10)
                .x;
        };
        ASSERT_TRUE(m_player->WaitUntil(
            [&] {
                for (const Mermaid::Gem* gem : mermaid->GetBoard()->GetGems())
                    if (gem->GetColor().a != 255 || gem->GetX() != shaftX(gem->GetColour())) return false;
                return true;
            },
            250, "the gems are back, sorted"))
            << m_player->LastError();
        EXPECT_EQ(WinSounds() - before, 1) << "the win sound plays once, at the skip";
        ASSERT_NO_FATAL_FAILURE(ExpectLeavesFor(Mermaid::kParentId));
    }

    // ---- The dolphin cage's lock ----

    Cage::Grid pushed = Cage::StartGrid();
    for (int id : {6, 20, 9})
        Cage::Push(pushed, id);
    Cage::Grid withHead = pushed;
    withHead[2][1] = withHead[2][1] == Cage::kEmpty ? Cage::kHead : withHead[2][1];
    struct CageRow {
        const char* what;
        const Cage::Grid* grid;
        bool key;
    };
    const CageRow cageRows[] = {{"in play, a piston's head left in a cell", &withHead, false},
                                {"in play, the key taken", &pushed, true}};
    for (const CageRow& row : cageRows) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(Enter(Cage::kSceneId, [&] {
            Tide::SetProfileInt(Key(Cage::kSceneId, L"GAME_STATE"), 0);
            SaveCageBoard(*row.grid);
            Tide::SetProfileBool(Key(Cage::kSceneId, L"isWithKey"), row.key);
            ChargeSkull(Cage::kSceneId);
        }));
        auto* cage = dynamic_cast<Cage*>(m_scene);
        ASSERT_NE(cage, nullptr);
        EXPECT_EQ(cage->GetGameState(), Cage::kPlaying);
        EXPECT_EQ(cage->GetApplyObj(), nullptr);
        EXPECT_EQ(Alpha(cage, "CH1-FishingVillage-DolphinCageMG_stone-patch_f"), 0);
        for (int id = 0; id < Cage::kPistonCount; ++id) {
            ASSERT_NE(cage->GetPiston(id), nullptr);
            EXPECT_EQ(cage->GetPiston(id)->GetX(), Cage::PistonAt(id).restX) << "piston " << id << " at rest";
        }
        Cage::Grid expected = *row.grid;
        expected[2][1] = expected[2][1] == Cage::kHead ? Cage::kEmpty : expected[2][1];
        EXPECT_EQ(cage->GetGrid(), expected) << "a head left in a cell is cleared";
        // Every chip of the board has its picture on its cell, and only those.
        for (int column = 1; column <= 7; ++column)
            for (int r = 1; r <= 5; ++r) {
                const int cell = expected[size_t(column)][size_t(r)];
                const Cage::Fishka* chip = cage->GetChip(column, r);
                EXPECT_EQ(chip != nullptr, cell == Cage::kChip || cell == Cage::kDolphin)
                    << column << "," << r;
                if (chip != nullptr) {
                    EXPECT_EQ(chip->IsDolphin(), cell == Cage::kDolphin);
                }
            }
        EXPECT_EQ(cage->HasKey(), row.key);
        ASSERT_NE(cage->GetCoverVao(), nullptr);
        EXPECT_FALSE(cage->GetCoverVao()->IsPlaying()) << "the cover stands on its last frame";
        Tide::BaseGameObj* key = cage->FindObject("CH1-FishingVillage-DolphinCageMG_key_f");
        ASSERT_NE(key, nullptr);
        if (!row.key) {
            EXPECT_EQ(key->GetParent(), nullptr);
            continue;
        }
        int column = 0, r = 0;
        ASSERT_TRUE(Cage::FindDolphin(expected, column, r));
        EXPECT_EQ(key->GetParent(), cage->GetChip(column, r)) << "the key rides on the dolphin's chip";

        // The reset button: the start again, the key back on its cell and no longer held.
        ASSERT_TRUE(m_player->WaitUntil([&] { return GameIdle(); }, 100, "the game panel is up"))
            << m_player->LastError();
        ASSERT_TRUE(m_player->Click("reset")) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil([&] { return cage->GetGrid() == Cage::StartGrid() && GameIdle(); },
                                        300, "a new board"))
            << m_player->LastError();
        EXPECT_FALSE(cage->HasKey());
        EXPECT_FALSE(Tide::GetProfileBool(Key(Cage::kSceneId, L"isWithKey"), true));
        EXPECT_EQ(key->GetParent(), nullptr);
        EXPECT_EQ(key->GetX(), Cage::CellPosition(Cage::kKeyColumn, Cage::kKeyRow).x);
        EXPECT_EQ(Tide::GetProfileInt(Key(Cage::kSceneId, L"DATA 54"), -1), Cage::kDolphin);

        // A charged skull: the dolphin's chip is drawn on the door cell and the game is won once.
        const int before = WinSounds();
        ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
        EXPECT_EQ(cage->GetGameState(), Cage::kSolved);
        ASSERT_TRUE(m_player->WaitUntil([&] { return Tide::GetProfileInt(L"HINT_OBJ_127", 0) == 1; }, 200,
                                        "the skipped lock opens"))
            << m_player->LastError();
        ASSERT_TRUE(Cage::FindDolphin(cage->GetGrid(), column, r));
        const Cage::Fishka* dolphin = cage->GetChip(column, r);
        ASSERT_NE(dolphin, nullptr);
        const Tide::FPoint door = Cage::CellPosition(Cage::kDoorColumn, Cage::kDoorRow);
        EXPECT_EQ(dolphin->GetX(), door.x);
        EXPECT_EQ(dolphin->GetY(), door.y);
        EXPECT_NE(Tide::GetProfileInt(Key(Cage::kSceneId, L"DATA 31"), -1), Cage::kDolphin)
            << "the saved board keeps the dolphin where it was";
        EXPECT_EQ(WinSounds() - before, 1) << "the win sound plays once, at the skip";
        ASSERT_NO_FATAL_FAILURE(ExpectLeavesFor(Cage::kParentId));
    }
}

// The board is saved as a throw lets go of a gem, while the carriage still rides back out of the
// shaft. A game closed at that moment and loaded later has its carriage in the corridor, and its next
// ride along the corridor and its next throw go as the rules say.
TEST_F(CityMachines, TheMermaidsCarriageSavedOnItsWayOutOfAShaftComesBackInTheCorridor) {
    ASSERT_NO_FATAL_FAILURE(Start("mermaid-shaft", {}));
    // In play, the green gem of the middle shaft's row 5 on the claws.
    Mermaid::Layout expected = Mermaid::Layout::Initial();
    expected.Throw();
    ASSERT_GE(expected.carried, 0);
    const auto inPlay = [&] {
        Tide::SetProfileInt(Key(Mermaid::kSceneId, L"GAME_STATE"), 0);
        Tide::SetProfileBool(Key(Mermaid::kSceneId, L"isMermaidUsed"), true);
        Tide::SetProfileBool(Key(Mermaid::kSceneId, L"isAnimPlayed"), true);
        SaveMermaidBoard(expected);
    };
    ASSERT_NO_FATAL_FAILURE(Enter(Mermaid::kSceneId, inPlay));
    auto* mermaid = dynamic_cast<Mermaid*>(m_scene);
    ASSERT_NE(mermaid, nullptr);
    const auto still = [&] {
        const Mermaid::Elevator* elevator = mermaid->GetBoard()->GetElevator();
        return mermaid->GetGuiLevel() == 0 && !elevator->IsPathRunning() && elevator->PendingTimers() == 0;
    };
    ASSERT_TRUE(m_player->WaitUntil(still, 100, "the game takes presses")) << m_player->LastError();

    // The gem goes back onto row 5; the saved board says so before the carriage is out of the shaft.
    ASSERT_TRUE(m_player->Click("CH1-CityOutscirts-MermaidMG_button-throw_f")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return Tide::GetProfileInt(Key(Mermaid::kSceneId, L"CatchGemId"), 0) == -1; }, 200,
        "the gem is put down and saved"))
        << m_player->LastError();
    expected.Throw();
    std::vector<std::pair<std::wstring, int>> saved;
    for (const wchar_t* name : {L"ElevatorPos_x", L"ElevatorPos_y", L"ElevatorDirection", L"CatchGemId"})
        saved.emplace_back(Key(Mermaid::kSceneId, name),
                           Tide::GetProfileInt(Key(Mermaid::kSceneId, name), -9));
    for (int i = 0; i < Mermaid::kGemCount; ++i)
        for (const wchar_t* field : {L"GemPos_x", L"GemPos_y", L"GemType"}) {
            const std::wstring key = Key(Mermaid::kSceneId, std::to_wstring(i) + field);
            saved.emplace_back(key, Tide::GetProfileInt(key, -9));
        }

    // The scene is left (finishing the ride), then the game closed at that moment is loaded.
    ASSERT_NO_FATAL_FAILURE(Enter(Mermaid::kSceneId, [] {}));
    ASSERT_NO_FATAL_FAILURE(Enter(Mermaid::kSceneId, [&] {
        for (const auto& [key, value] : saved)
            Tide::SetProfileInt(key, value);
    }));
    mermaid = dynamic_cast<Mermaid*>(m_scene);
    ASSERT_NE(mermaid, nullptr);
    const Mermaid::Elevator* elevator = mermaid->GetBoard()->GetElevator();
    EXPECT_EQ(elevator->GetRow(), Mermaid::kCorridorRow);
    EXPECT_EQ(elevator->GetColumn(), 5);
    EXPECT_FLOAT_EQ(elevator->GetY(), Mermaid::GridPosition(Mermaid::kCorridorRow, 5).y);
    EXPECT_EQ(mermaid->Snapshot().Key(), expected.Key());

    // Left rides the corridor to the left shaft; a throw there takes that shaft's row 5 gem.
    ASSERT_TRUE(m_player->WaitUntil(still, 100, "the game takes presses")) << m_player->LastError();
    for (const char* button :
         {"CH1-CityOutscirts-MermaidMG_button-left_f", "CH1-CityOutscirts-MermaidMG_button-throw_f"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(m_player->Click(button)) << m_player->LastError();
        ASSERT_TRUE(
            m_player->WaitUntil([&] { return mermaid->GetGuiLevel() != 0; }, 100, "the press is taken"))
            << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil(still, 300, "the carriage stands still")) << m_player->LastError();
    }
    expected.Ride(Mermaid::kLeft);
    expected.Throw();
    EXPECT_EQ(mermaid->Snapshot().Key(), expected.Key());
    EXPECT_EQ(elevator->GetRow(), Mermaid::kCorridorRow);
    EXPECT_EQ(elevator->GetColumn(), 0);
    EXPECT_FLOAT_EQ(elevator->GetY(), Mermaid::GridPosition(Mermaid::kCorridorRow, 0).y);
}
