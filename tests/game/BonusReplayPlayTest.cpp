// The extras' mini-game replay list once the bonus chapter is won, in a game started on the sample
// tree and played with real mouse events from the main menu: the bonus chapter's two games are
// listed unlocked, and each starts from its button in the emptied replay slot and is played to its
// win by its rules (the Atlantis device with the solver's placements, the portable radio with the
// programs found for its wall), after which the player is back at the main menu with the replay list.
// The main game's games after the first (the mermaid's elevator, the lift panel, the tile box, the
// fish gate, the tablet doors, the billiards) each start from their button, take their first move by
// their rules and are left by their way back for the list again, the player's own saves as they were.
#include "app/AppScreenState.h"
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "core/SaveSlotWindow.h"
#include "core/UserAccounts.h"
#include "content/chapter1/CH1_CityOutscirts_MermaidMG.h"
#include "content/chapter1/CH1_VaskoRoomBilliards_MG.h"
#include "content/chapter1/CH1_VaskoRoomBilliards_MGBall.h"
#include "content/chapter2/CH2_ElevatorMG.h"
#include "content/chapter2/CH2_ElevatorMGButton.h"
#include "content/chapter2/CH2_ForcesofNatureMG.h"
#include "content/chapter2/CH2_ForcesofNatureMGFishka.h"
#include "content/chapter3/CH3_AquapolisCenterMGTablets.h"
#include "content/chapter3/CH3_AquapolisEntranceMG.h"
#include "content/chapter3/CH3_AquapolisEntranceMGFish.h"
#include "extras/CeMG.h"
#include "extras/CeMGMgBtn.h"
#include "extras/CeMain.h"
#include "extras/CeMainBtn.h"
#include "menus/MainMenuScene.h"
#include "menus/MainMenuSceneVaoBtn.h"
#include "scenes/MgToolButtonExt.h"
#include "scenes/MiniGameSceneBase.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/SceneManager.h"
#include "tests/content/chapter2/TileBoxSolution.h"
#include "tests/support/AquapolisGamesData.h"
#include "tests/support/AquapolisGamesPlay.h"
#include "tests/support/AtlantisPlay.h"
#include "tests/support/BilliardsPlay.h"
#include "tests/support/BilliardsPlayData.h"
#include "tests/support/CryptBoxElevatorData.h"
#include "tests/support/FishGatePlay.h"
#include "tests/support/FishGateSolution.h"
#include "tests/support/PortableRadioPlay.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;
using Tide::CeMain;
using Tide::CeMG;

namespace {

constexpr int kReplayBonusSlot = 1;

struct BonusReplay {
    int button;
    const char* sceneId;
    void (*play)(ScriptedVelkorGame& game);
};

void PlayAtlantisInReplay(ScriptedVelkorGame& game) {
    testsupport::PlayAtlantisToItsWin(game, false);
}

void PlayRadioInReplay(ScriptedVelkorGame& game) {
    testsupport::PlayRadioToItsWin(game, false);
}

const BonusReplay kBonusReplays[] = {
    {7, "CE-AquapolisCenter-AtlantisMG", &PlayAtlantisInReplay},
    {8, "CE-Cleft-PortableRadioMG", &PlayRadioInReplay},
};

// ---- The main game's games: each one's first move by its rules, then its way back ----

using Tide::MiniGameSceneBase;

// Waits until the game takes input, with nothing of a move still under way.
void WaitForInput(ScriptedPlayer& player, MiniGameSceneBase& scene) {
    ASSERT_TRUE(player.WaitUntil(
        [&] { return scene.GetGuiLevel() == 0 && !scene.HasDelayedGuiLevel() && scene.GetEvents().empty(); },
        600, "the game takes input"))
        << player.LastError();
}

// The way back out of the game, pressed as a player does.
void LeaveByBack(ScriptedPlayer& player, MiniGameSceneBase& scene) {
    ASSERT_NO_FATAL_FAILURE(WaitForInput(player, scene));
    ASSERT_NE(scene.GetBackCatcher(), nullptr) << "the game has a way back";
    ASSERT_TRUE(player.Click("back")) << player.LastError();
}

// A player on the game whose own names `find` gives, with "back" its back catcher.
template <class Scene>
std::unique_ptr<ScriptedPlayer> PlayerOn(ScriptedVelkorGame& game, Scene& scene,
                                         Tide::BaseGameObj* (*find)(Scene&, const std::string&)) {
    return std::make_unique<ScriptedPlayer>(game.app(), scene,
                                            [&scene, find](const std::string& name) -> Tide::BaseGameObj* {
                                                if (name == "back") return scene.GetBackCatcher();
                                                return find(scene, name);
                                            });
}

// The game, come in on screen and played by its own class `Scene`, stands in play (`inPlay` says
// what that means for it); `scene` and `player` are set for the moves.
template <class Scene>
void EnterInPlay(ScriptedVelkorGame& game, MiniGameSceneBase& base,
                 Tide::BaseGameObj* (*find)(Scene&, const std::string&), const char* inPlay, Scene*& scene,
                 std::unique_ptr<ScriptedPlayer>& player) {
    scene = dynamic_cast<Scene*>(&base);
    ASSERT_NE(scene, nullptr) << "played by its own class";
    player = PlayerOn(game, *scene, find);
    ASSERT_TRUE(player->WaitForEntry()) << player->LastError();
    ASSERT_TRUE(game.WaitForScreenFades());
    ASSERT_EQ(scene->GetGameState(), Scene::kPlaying) << inPlay;
}

Tide::BaseGameObj* FindMermaidButton(Tide::CH1_CityOutscirts_MermaidMG& scene, const std::string& name) {
    return scene.GetButton(name);
}

// The mermaid's elevator, its platform up already: the carriage rides left, as the rules move it.
void MermaidFirstMove(ScriptedVelkorGame& game, MiniGameSceneBase& base) {
    using Mermaid = Tide::CH1_CityOutscirts_MermaidMG;
    Mermaid* scene = nullptr;
    std::unique_ptr<ScriptedPlayer> player;
    ASSERT_NO_FATAL_FAILURE(
        EnterInPlay(game, base, &FindMermaidButton, "the figure stands on its mounting", scene, player));
    ASSERT_NO_FATAL_FAILURE(WaitForInput(*player, *scene));
    Mermaid::Layout expected = scene->Snapshot();
    ASSERT_EQ(expected.Key(), Mermaid::Layout::Initial().Key()) << "the starting layout";
    ASSERT_EQ(expected.Ride(Mermaid::kLeft), Mermaid::Layout::kMoved);
    Tide::MgToolButtonExt* left = scene->GetButton("CH1-CityOutscirts-MermaidMG_button-left_f");
    ASSERT_NE(left, nullptr);
    ASSERT_TRUE(player->Click("CH1-CityOutscirts-MermaidMG_button-left_f")) << player->LastError();
    ASSERT_TRUE(player->WaitUntil([&] { return !left->IsBusy() && scene->GetGuiLevel() != 0; }, 100,
                                  "the carriage answers the press"))
        << player->LastError();
    ASSERT_TRUE(player->WaitUntil(
        [&] {
            const Mermaid::Board* board = scene->GetBoard();
            return board != nullptr && scene->GetGuiLevel() == 0 && !board->GetElevator()->IsPathRunning() &&
                   board->GetElevator()->PendingTimers() == 0;
        },
        300, "the carriage stands still"))
        << player->LastError();
    EXPECT_EQ(scene->Snapshot().Key(), expected.Key()) << "the carriage rode left";
    ASSERT_NO_FATAL_FAILURE(LeaveByBack(*player, *scene));
}

Tide::BaseGameObj* FindLiftButton(Tide::CH2_ElevatorMG& scene, const std::string& name) {
    // "button:<U|D|L|R>": a direction button.
    if (name.rfind("button:", 0) == 0 && name.size() == 8)
        return scene.GetButton(testsupport::ElevatorDirection(name[7]));
    return nullptr;
}

// The lift panel, its cover open: the snake's head goes the kept first way.
void LiftFirstMove(ScriptedVelkorGame& game, MiniGameSceneBase& base) {
    using Lift = Tide::CH2_ElevatorMG;
    Lift* scene = nullptr;
    std::unique_ptr<ScriptedPlayer> player;
    ASSERT_NO_FATAL_FAILURE(EnterInPlay(game, base, &FindLiftButton, "the cover is open", scene, player));
    ASSERT_NO_FATAL_FAILURE(WaitForInput(*player, *scene));
    const int tokens = scene->GetBoard().TokenCount();
    const Lift::Spot head = scene->GetBoard().Head();
    ASSERT_TRUE(player->Click(std::string("button:") + testsupport::ElevatorSolution().front()))
        << player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitForInput(*player, *scene));
    EXPECT_FALSE(scene->GetBoard().Head() == head) << "the head moved";
    EXPECT_LE(scene->GetBoard().TokenCount(), tokens);
    ASSERT_NO_FATAL_FAILURE(LeaveByBack(*player, *scene));
}

Tide::BaseGameObj* FindTile(Tide::CH2_ForcesofNatureMG& scene, const std::string& name) {
    if (name.rfind("tile:", 0) == 0) {
        const size_t index = std::stoul(name.substr(5));
        return index < scene.GetTiles().size() ? scene.GetTiles()[index] : nullptr;
    }
    return nullptr;
}

// The tile box, its latch open on the fresh board: the kept first pair is taken off.
void TileBoxFirstMove(ScriptedVelkorGame& game, MiniGameSceneBase& base) {
    using TileBox = Tide::CH2_ForcesofNatureMG;
    TileBox* scene = nullptr;
    std::unique_ptr<ScriptedPlayer> player;
    ASSERT_NO_FATAL_FAILURE(EnterInPlay(game, base, &FindTile, "the latch is open", scene, player));
    ASSERT_NO_FATAL_FAILURE(WaitForInput(*player, *scene));
    const auto [first, second] = testsupport::kTileBoxSolution.front();
    for (const TileBox::Tile& tile : scene->GetBoard())
        ASSERT_FALSE(tile.removed) << "a full board";
    ASSERT_TRUE(player->Click("tile:" + std::to_string(first))) << player->LastError();
    EXPECT_EQ(scene->GetSelectedCount(), 1);
    ASSERT_TRUE(player->Click("tile:" + std::to_string(second))) << player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitForInput(*player, *scene));
    EXPECT_TRUE(scene->GetBoard()[size_t(first)].removed);
    EXPECT_TRUE(scene->GetBoard()[size_t(second)].removed);
    ASSERT_NO_FATAL_FAILURE(LeaveByBack(*player, *scene));
}

// The fish gate, its ball and grass in already: the kept first fish is fed along.
void FishGateFirstMove(ScriptedVelkorGame& game, MiniGameSceneBase& base) {
    using Gate = Tide::CH3_AquapolisEntranceMG;
    Gate* scene = nullptr;
    std::unique_ptr<ScriptedPlayer> player;
    ASSERT_NO_FATAL_FAILURE(
        EnterInPlay(game, base, &testsupport::FindFishGatePart, "the gate is open to play", scene, player));
    ASSERT_TRUE(testsupport::WaitForFishGate(*player, *scene)) << player->LastError();
    const testsupport::FishGateMove& move = testsupport::FishGateSolution().front();
    Gate::Board expected = scene->GetBoard();
    ASSERT_TRUE(testsupport::PlayFishGateMove(expected, move));
    Gate::Fish* fish = scene->FishAt(move.column, move.row);
    ASSERT_NE(fish, nullptr);
    if (!fish->IsSelected()) {
        ASSERT_TRUE(player->Click("fish:" + std::to_string(move.column) + ":" + std::to_string(move.row)))
            << player->LastError();
        EXPECT_TRUE(fish->IsSelected());
    }
    ASSERT_TRUE(player->Click(move.direction == Gate::kUp ? "feeder:up" : "feeder:down")) << player->LastError();
    ASSERT_TRUE(testsupport::WaitForFishGate(*player, *scene)) << player->LastError();
    EXPECT_TRUE(scene->GetBoard().fish == expected.fish) << "the fish swam as the rules say";
    ASSERT_NO_FATAL_FAILURE(LeaveByBack(*player, *scene));
}

// The tablet doors, their tablets in already: the kept first medal goes to the empty place.
void TabletsFirstMove(ScriptedVelkorGame& game, MiniGameSceneBase& base) {
    using Tablets = Tide::CH3_AquapolisCenterMGTablets;
    Tablets* scene = nullptr;
    std::unique_ptr<ScriptedPlayer> player;
    ASSERT_NO_FATAL_FAILURE(
        EnterInPlay(game, base, &testsupport::FindTabletsPart, "the doors are open", scene, player));
    ASSERT_NO_FATAL_FAILURE(WaitForInput(*player, *scene));
    const int medal = testsupport::kTabletsSolution.front();
    const int empty = scene->EmptySlot() + 1;
    ASSERT_NE(medal, empty);
    ASSERT_TRUE(player->Click("medal:" + std::to_string(medal))) << player->LastError();
    ASSERT_TRUE(player->Click("medal:" + std::to_string(empty))) << player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitForInput(*player, *scene));
    EXPECT_EQ(scene->EmptySlot() + 1, medal) << "the medal moved to the empty place";
    ASSERT_NO_FATAL_FAILURE(LeaveByBack(*player, *scene));
}

// The billiards, its ball on the table already: the kept first shot of the first round.
void BilliardsFirstMove(ScriptedVelkorGame& game, MiniGameSceneBase& base) {
    using Billiards = Tide::CH1_VaskoRoomBilliards_MG;
    ASSERT_NE(dynamic_cast<Billiards*>(&base), nullptr) << "played by its own class";
    struct Seeded {
        Seeded() { Billiards::SetRandomSeed(testsupport::kBilliardsSeed); }
        ~Seeded() { Billiards::ClearRandomSeed(); }
    } seeded;
    testsupport::BilliardsPlay play(game);
    ASSERT_TRUE(play.ok());
    ASSERT_TRUE(play.Player().WaitForEntry()) << play.Player().LastError();
    ASSERT_TRUE(game.WaitForScreenFades());
    ASSERT_EQ(play.Scene().GetGameState(), Billiards::kPlaying) << "the ball is on the table";
    ASSERT_EQ(Billiards::GetLevel(), 0) << "the first round";
    ASSERT_NO_FATAL_FAILURE(play.WaitForTurn());
    const testsupport::BilliardsDrag& drag = testsupport::BilliardsWinningDrags(0).front();
    const float x = play.Scene().GetBalls()[size_t(drag.ball)]->GetBody().x;
    ASSERT_NO_FATAL_FAILURE(play.Shoot(drag));
    ASSERT_NO_FATAL_FAILURE(play.WaitForTurn());
    EXPECT_NE(play.Scene().GetBalls()[size_t(drag.ball)]->GetBody().x, x) << "the shot ball ran";
    ASSERT_NO_FATAL_FAILURE(LeaveByBack(play.Player(), play.Scene()));
}

struct MainReplay {
    int button;
    const char* sceneId;
    // Makes the game's first move with real clicks, checks that the game took it, and leaves.
    void (*firstMoveAndBack)(ScriptedVelkorGame& game, MiniGameSceneBase& scene);
};

const MainReplay kMainReplays[] = {
    {1, "CH1-CityOutscirts-MermaidMG", &MermaidFirstMove},
    {2, "CH2-ElevatorMG", &LiftFirstMove},
    {3, "CH2-ForcesofNatureMG", &TileBoxFirstMove},
    {4, "CH3-AquapolisEntranceMG", &FishGateFirstMove},
    {5, "CH3-AquapolisCenterMGTablets", &TabletsFirstMove},
    {6, "CH1-VaskoRoomMGBilliards", &BilliardsFirstMove},
};

class BonusReplayPlay : public testsupport::SampleTreeTest {
protected:
    void SetUp() override {
        SampleTreeTest::SetUp();
        ASSERT_TRUE(TreeWritten());
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "bonus-replay");
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        Tide::CreateUser(L"Ann");
        // The main game and the bonus chapter won: the first in the shared slot's copy, the second in
        // the bonus chapter's own slot.
        {
            Tide::SaveSlotWindow shared;
            Tide::SetProfileInt(L"IS_GAME_WIN_1113", 1);
        }
        Tide::SetSaveSlot(kReplayBonusSlot);
        Tide::SetProfileInt(L"IS_GAME_WIN_1113", 1);
        Tide::SetSaveSlot(0);
        m_game->app().SetNeedsUserName(false);
        m_game->app().SetNextScreen(Tide::kScreenMainMenu, false);
        m_game->app().ChangeScreen(nullptr);
    }
    void TearDown() override {
        m_player.reset();
        if (m_game != nullptr)
            for (const std::string& gap : m_game->DataGaps())
                ADD_FAILURE() << gap;
        m_game.reset();
        SampleTreeTest::TearDown();
    }

    Tide::MainMenuScene* Menu() const { return m_game->app().GetMainMenu(); }
    template <class T> T* Open() const {
        if (Menu() == nullptr) return nullptr;
        for (Tide::BaseGameObj* obj : Menu()->GetGuiLevelObjects(CeMain::kGuiLevel))
            if (auto* found = dynamic_cast<T*>(obj); found != nullptr && !obj->IsRemoved()) return found;
        return nullptr;
    }
    // Waits for a main menu that takes input (with `list` the replay list open over it) and plays on it.
    void WaitForMenu(bool list) {
        m_player.reset();
        for (int i = 0; i < 900 && (Menu() == nullptr || m_game->CurrentScene() != nullptr ||
                                    (list && Open<CeMG>() == nullptr));
             ++i)
            m_game->Frames(1);
        ASSERT_NE(Menu(), nullptr) << "the main menu";
        m_player = std::make_unique<ScriptedPlayer>(m_game->app(), *Menu(), [this](const std::string& n) {
            return Find(n);
        });
        ASSERT_TRUE(m_player->WaitTicks(2));
        ASSERT_TRUE(m_game->WaitForScreenFades());
    }
    Tide::BaseGameObj* Find(const std::string& name) {
        if (name == "extras") return Menu()->GetExtrasButton()->GetNormalPicture();
        if (CeMain* extras = Open<CeMain>(); extras != nullptr && name == "mini-games")
            return extras->GetButton(CeMain::kMiniGames);
        if (CeMG* games = Open<CeMG>(); games != nullptr && name.rfind("game ", 0) == 0)
            return games->GetButton(std::stoi(name.substr(5)));
        return nullptr;
    }
    void Click(const std::string& name, int settle) {
        ASSERT_TRUE(m_player->Click(name)) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitTicks(settle));
    }
    // From the main menu through the extras menu to the mini-game replay list.
    void OpenReplayList() {
        ASSERT_NO_FATAL_FAILURE(WaitForMenu(false));
        Click("extras", 5);
        ASSERT_TRUE(m_player->WaitUntil([&] { return Open<CeMain>() != nullptr; }, 150, "the extras menu"))
            << m_player->LastError();
        ASSERT_TRUE(m_game->WaitForScreenFades());
        ASSERT_TRUE(m_player->WaitUntil([&] { return Open<CeMain>()->GetColor().a == 255; }, 60, "faded in"))
            << m_player->LastError();
        Click("mini-games", 40);
        ASSERT_NE(Open<CeMG>(), nullptr) << "the replay list";
    }
    // Starts the listed game `button` from the replay list: it opens as `sceneId`, in the replay slot.
    void StartListed(int button, const char* sceneId, Tide::QuenScene*& scene) {
        ASSERT_EQ(std::string(CeMG::kGames[button].sceneId), sceneId);
        Click("game " + std::to_string(button), 1);
        m_player.reset();
        scene = m_game->WaitForScene(nullptr, 800);
        ASSERT_NE(scene, nullptr) << "the game opens";
        ASSERT_EQ(m_game->app().GetSceneManager()->GetCurrentSceneId(), sceneId);
        EXPECT_EQ(Tide::Profile::GetInstance()->GetSaveSlot(), CeMG::kReplaySlot);
    }
    // Back at the main menu with the replay list open, no game on, the player's own slot in use.
    void BackAtList() {
        ASSERT_NO_FATAL_FAILURE(WaitForMenu(true));
        ASSERT_NE(Open<CeMG>(), nullptr) << "back at the replay list";
        EXPECT_EQ(m_game->CurrentScene(), nullptr);
        EXPECT_EQ(Tide::Profile::GetInstance()->GetSaveSlot(), 0);
    }

    std::unique_ptr<ScriptedVelkorGame> m_game;
    std::unique_ptr<ScriptedPlayer> m_player;
};

TEST_F(BonusReplayPlay, EachBonusGameOfTheReplayListPlaysToItsWin) {
    ASSERT_NO_FATAL_FAILURE(OpenReplayList());

    for (const BonusReplay& replay : kBonusReplays) {
        SCOPED_TRACE(replay.sceneId);
        ASSERT_FALSE(Open<CeMG>()->GetButton(replay.button)->IsLock())
            << "listed once the bonus chapter is won";
        Tide::QuenScene* scene = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartListed(replay.button, replay.sceneId, scene));
        ASSERT_NO_FATAL_FAILURE(replay.play(*m_game));
        // The won game leads back to the main menu with the replay list.
        ASSERT_NO_FATAL_FAILURE(BackAtList());
    }
}

TEST_F(BonusReplayPlay, EachMainGameOfTheReplayListTakesItsFirstMoveAndLeavesForTheList) {
    ASSERT_NO_FATAL_FAILURE(OpenReplayList());

    for (const MainReplay& replay : kMainReplays) {
        SCOPED_TRACE(replay.sceneId);
        Tide::QuenScene* scene = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartListed(replay.button, replay.sceneId, scene));
        auto* game = dynamic_cast<MiniGameSceneBase*>(scene);
        ASSERT_NE(game, nullptr) << "a mini-game";
        ASSERT_NO_FATAL_FAILURE(replay.firstMoveAndBack(*m_game, *game));
        // The way back leads to the main menu with the replay list, the player's own saves untouched.
        ASSERT_NO_FATAL_FAILURE(BackAtList());
        for (int i = 0; i < CeMG::kGameCount; ++i)
            EXPECT_FALSE(Open<CeMG>()->GetButton(i)->IsLock()) << CeMG::kGames[i].sceneId;
        {
            Tide::SaveSlotWindow shared;
            EXPECT_EQ(Tide::GetProfileInt(L"IS_GAME_WIN_1113", 0), 1)
                << "the shared slot keeps the main game's win";
        }
        Tide::SetSaveSlot(kReplayBonusSlot);
        EXPECT_EQ(Tide::GetProfileInt(L"IS_GAME_WIN_1113", 0), 1) << "the bonus slot keeps its win";
        Tide::SetSaveSlot(0);
    }
}

} // namespace
