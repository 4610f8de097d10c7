// The fish gate and the harpoon gun in one started game on the sample tree, played with real mouse
// events: each unlocked from the inventory at its lock area (the gate's two items in their order, the
// wrong ones refused) and won by the kept play, its state going 2 -> 0 -> 1 and the mini-game
// achievement counted once; a second visit shows the solved board, counts nothing and leaves; saved
// boards are entered again, a damaged one starts afresh, and the replay slot starts the gate fresh.
#include "content/chapter3/CH3_AquapolisEntranceMG.h"
#include "content/chapter3/CH3_AquapolisEntranceMGFish.h"
#include "content/chapter3/CH3_WharfMG_Harpoon.h"
#include "content/chapter3/CH3_WharfMG_HarpoonHarpoon.h"

#include "core/CommonHelpers.h"
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "framework/TextML.h"
#include "hints/HintSystem.h"
#include "hud/AchievementThresholds.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "scenes/SceneManager.h"
#include "tests/support/AchievementPopUp.h"
#include "tests/support/FishGatePlay.h"
#include "tests/support/FishGateSolution.h"
#include "tests/support/HarpoonPlay.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/PanelStrip.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/SuiteScenePlay.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using Tide::CH3_AquapolisEntranceMG;
using Tide::CH3_WharfMG_Harpoon;

namespace {

constexpr const wchar_t* kGate = L"CH3-AquapolisEntranceMG_";
constexpr const wchar_t* kGun = L"CH3-Wharf-MG-Harpoon_";

class FishGateAndHarpoonPlay : public testsupport::SuiteScenePlay<FishGateAndHarpoonPlay> {
protected:
    friend class testsupport::SuiteGame<FishGateAndHarpoonPlay>;
    static constexpr const char* kGameTag = "fish-gate-and-harpoon";

    // The suite's tests run in any order, and a win of an earlier one may greet the next entry with
    // its achievement's pop-up: each test's first entry clicks such a pop-up away.
    template <class T> T* Enter(const char* id, const std::function<void()>& prepare = {}) {
        const bool closePopUps = m_closePopUpsOnEntry;
        if (!m_entered) m_closePopUpsOnEntry = true;
        m_entered = true;
        T* scene = SuiteScenePlay::Enter<T>(id, prepare);
        m_closePopUpsOnEntry = closePopUps;
        return scene;
    }
    // Enters `id` and hands it to a play helper, which starts from the scene just entered.
    void EnterForHelper(const char* id, const std::function<void()>& prepare) {
        m_player.reset();
        m_scene = nullptr;
        Tide::QuenScene* before = s_game->CurrentScene();
        prepare();
        // The suite's first test finds no scene yet to change from: the game enters it as a continued
        // game does.
        if (before == nullptr) {
            Tide::SetProfileString(Tide::kCurrentSceneKey, Tide::StringToWString(id));
            s_game->app().EnterCurrentScene(nullptr);
        } else {
            Tide::ChangeScene(id, 0.0f);
        }
        ASSERT_NE(s_game->WaitForScene(before), nullptr);
    }
    Tide::BaseGameObj* Find(const std::string& name) override {
        if (auto* gate = dynamic_cast<CH3_AquapolisEntranceMG*>(m_scene))
            if (Tide::BaseGameObj* part = testsupport::FindFishGatePart(*gate, name)) return part;
        if (auto* gun = dynamic_cast<CH3_WharfMG_Harpoon*>(m_scene))
            if (Tide::BaseGameObj* part = testsupport::FindHarpoonPart(*gun, name)) return part;
        return SuiteScenePlay::Find(name);
    }
    // Holds `item` over the lock area and clicks: the item is answered and goes back to the panel.
    void Refused(const std::wstring& item) {
        ASSERT_NO_FATAL_FAILURE(testsupport::HoldFromPanel(*m_player, *m_panel, item));
        ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
        EXPECT_EQ(MessageKey(), L"bb_you_must_try_something_else");
        ASSERT_TRUE(
            m_player->WaitUntil([&] { return m_panel->GetHandItem() == L"NOTHING" && m_panel->IsIdle(); },
                                300, "the item goes back"))
            << m_player->LastError();
        EXPECT_TRUE(m_panel->HasItem(item)) << "nothing is taken";
    }
    static int Solved() {
        return Tide::AchievementThresholds::GetAchievementCounter(Tide::MiniGameSceneBase::kSolvedCounter);
    }
    static int Alpha(Tide::KeySceneBase* scene, const std::string& name) {
        Tide::BaseGameObj* obj = scene->FindObject(name);
        return obj != nullptr ? obj->GetColor().a : -1;
    }
    // A fresh gate: locked, no item in, no board saved.
    static void FreshGate() {
        Tide::SetProfileInt(std::wstring(kGate) + L"GAME_STATE", 2);
        for (const wchar_t* key : {L"PM_isGlassBallUsed", L"PM_isSeaGrassUsed", L"Is_Skip_This_MG___ACHIEVE"})
            Tide::SetProfileBool(std::wstring(kGate) + key, false);
    }
    // Writes `board` as the gate saves it (the sample scene makes red 1..5, then blue 1..5).
    static void SaveGateBoard(const CH3_AquapolisEntranceMG::Board& board) {
        for (int id = 1; id <= CH3_AquapolisEntranceMG::kFish; ++id) {
            const auto& p = board.fish[size_t(id - 1)];
            Tide::SetProfileInt(kGate + CH3_AquapolisEntranceMG::FishColumnKey(id - 1), p.column);
            Tide::SetProfileInt(kGate + CH3_AquapolisEntranceMG::FishRowKey(id - 1), p.row);
            Tide::SetProfileBool(kGate + CH3_AquapolisEntranceMG::FishParkedKey(id - 1), p.parked);
        }
        for (int cell = 0; cell < 50; ++cell)
            Tide::SetProfileBool(kGate + CH3_AquapolisEntranceMG::CellKey(cell),
                                 board.occupied[size_t(cell)]);
    }
    bool m_entered = false;

    static void FreshGun() {
        Tide::SetProfileInt(std::wstring(kGun) + L"GAME_STATE", 2);
        Tide::SetProfileBool(std::wstring(kGun) + L"Is_Skip_This_MG___ACHIEVE", false);
        for (const wchar_t* key : {CH3_WharfMG_Harpoon::kFirstHitKey, CH3_WharfMG_Harpoon::kSecondHitKey,
                                   CH3_WharfMG_Harpoon::kThirdHitKey})
            Tide::SetProfileBool(key, false);
    }
};

TEST_F(FishGateAndHarpoonPlay, TheFishGateTakesItsItemsInOrderAndIsWonOnce) {
    auto* gate = Enter<CH3_AquapolisEntranceMG>(CH3_AquapolisEntranceMG::kSceneId, [] {
        FreshGate();
        SetItems({CH3_AquapolisEntranceMG::kSeaGrass, CH3_AquapolisEntranceMG::kGlassBall});
    });
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->GetGameState(), CH3_AquapolisEntranceMG::kLocked);
    ASSERT_NE(gate->GetApplyObj(), nullptr);
    ASSERT_EQ(gate->GetFishes().size(), 10u);
    EXPECT_EQ(Alpha(gate, CH3_AquapolisEntranceMG::kBallPatch), 255) << "the ball socket is empty";
    // A right click does nothing; an empty hand asks for the ball.
    ASSERT_TRUE(m_player->Click("apply", 1)) << m_player->LastError();
    EXPECT_NE(MessageKey(), CH3_AquapolisEntranceMG::kAddBallText);
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), CH3_AquapolisEntranceMG::kAddBallText);
    // The grass before the ball is another item.
    ASSERT_NO_FATAL_FAILURE(Refused(CH3_AquapolisEntranceMG::kSeaGrass));
    EXPECT_FALSE(CH3_AquapolisEntranceMG::IsSeaGrassUsed());
    ASSERT_NO_FATAL_FAILURE(Apply(CH3_AquapolisEntranceMG::kGlassBall));
    EXPECT_TRUE(CH3_AquapolisEntranceMG::IsGlassBallUsed());
    EXPECT_TRUE(Done(CH3_AquapolisEntranceMG::kHintBall));
    EXPECT_EQ(gate->GetGameState(), CH3_AquapolisEntranceMG::kLocked);
    // Leaving and coming back: the lock again, with the ball in; an empty hand now asks for the grass.
    gate = Enter<CH3_AquapolisEntranceMG>(CH3_AquapolisEntranceMG::kSceneId);
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(gate->GetApplyObj(), nullptr);
    EXPECT_EQ(Alpha(gate, CH3_AquapolisEntranceMG::kBallPatch), 0);
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), CH3_AquapolisEntranceMG::kAddGrassText);
    const int solvedBefore = Solved();
    // The rest through the play helper: the grass, then the kept play, back to the entrance.
    m_player.reset();
    m_scene = nullptr;
    ASSERT_NO_FATAL_FAILURE(testsupport::PlayFishGateToItsWin(*s_game));
    EXPECT_EQ(Tide::GetProfileInt(std::wstring(kGate) + L"GAME_STATE", -1), 1);
    EXPECT_TRUE(Done(CH3_AquapolisEntranceMG::kHintGrass));
    EXPECT_TRUE(Done(CH3_AquapolisEntranceMG::kHintWon));
    EXPECT_EQ(Solved(), solvedBefore + 1) << "the win counts once";

    // A second visit shows the solved board, counts nothing and leaves.
    gate = Enter<CH3_AquapolisEntranceMG>(CH3_AquapolisEntranceMG::kSceneId);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->GetGuiLevel(), 1);
    EXPECT_TRUE(CH3_AquapolisEntranceMG::IsWon(gate->GetBoard()));
    for (CH3_AquapolisEntranceMG::Fish* fish : gate->GetFishes()) {
        const auto& p = gate->GetBoard().fish[size_t(fish->GetId() - 1)];
        EXPECT_EQ(fish->GetX(), CH3_AquapolisEntranceMG::PlaceX(p.column));
        EXPECT_FALSE(fish->IsMouseEnabled());
    }
    EXPECT_EQ(Alpha(gate, CH3_AquapolisEntranceMG::RedCover(1)), 255);
    EXPECT_EQ(Alpha(gate, CH3_AquapolisEntranceMG::BlueCover(5)), 255);
    ASSERT_NO_FATAL_FAILURE(WaitBack(CH3_AquapolisEntranceMG::kBackSceneId));
    EXPECT_EQ(Solved(), solvedBefore + 1) << "entering a won game counts nothing";
}

TEST_F(FishGateAndHarpoonPlay, TheFishGateRestoresItsBoardAndStartsADamagedOneAfresh) {
    // A board in play with two red and one blue fish parked, selected and moved by real clicks after.
    CH3_AquapolisEntranceMG::Board played = CH3_AquapolisEntranceMG::StartBoard();
    const auto& play = testsupport::FishGateSolution();
    size_t moves = 0;
    while (moves < play.size() && (CH3_AquapolisEntranceMG::ParkedCount(played, true) < 2 ||
                                   CH3_AquapolisEntranceMG::ParkedCount(played, false) < 1))
        ASSERT_TRUE(testsupport::PlayFishGateMove(played, play[moves++]));
    auto* gate = Enter<CH3_AquapolisEntranceMG>(CH3_AquapolisEntranceMG::kSceneId, [&] {
        FreshGate();
        Tide::SetProfileInt(std::wstring(kGate) + L"GAME_STATE", 0);
        Tide::SetProfileBool(std::wstring(kGate) + L"PM_isGlassBallUsed", true);
        Tide::SetProfileBool(std::wstring(kGate) + L"PM_isSeaGrassUsed", true);
        SaveGateBoard(played);
    });
    ASSERT_NE(gate, nullptr);
    // A pop-up of an achievement counted before may still be waiting for a scene.
    ASSERT_NO_FATAL_FAILURE(testsupport::CloseAchievementPopUps(*m_player, *gate));
    EXPECT_EQ(gate->GetGameState(), CH3_AquapolisEntranceMG::kPlaying);
    EXPECT_EQ(gate->GetApplyObj(), nullptr);
    for (int id = 1; id <= CH3_AquapolisEntranceMG::kFish; ++id) {
        const auto& want = played.fish[size_t(id - 1)];
        const auto& got = gate->GetBoard().fish[size_t(id - 1)];
        EXPECT_EQ(got.column, want.column) << id;
        EXPECT_EQ(got.row, want.row) << id;
        EXPECT_EQ(got.parked, want.parked) << id;
        CH3_AquapolisEntranceMG::Fish* fish = gate->FindFish(id);
        EXPECT_EQ(fish->GetY(), CH3_AquapolisEntranceMG::PlaceY(want.row)) << id;
        EXPECT_EQ(fish->IsMouseEnabled(), !want.parked) << id;
    }
    EXPECT_EQ(gate->GetRedParked(), 2);
    EXPECT_EQ(Alpha(gate, CH3_AquapolisEntranceMG::RedCover(4)), 255);
    EXPECT_EQ(Alpha(gate, CH3_AquapolisEntranceMG::RedCover(3)), 0);
    EXPECT_EQ(Alpha(gate, CH3_AquapolisEntranceMG::BlueCover(1)), 255);
    // The next moves of the kept play with real clicks; the board follows the rules.
    for (size_t i = moves; i < moves + 6; ++i) {
        const auto& move = play[i];
        ASSERT_TRUE(testsupport::WaitForFishGate(*m_player, *gate))
            << m_player->LastError() << " gui " << gate->GetGuiLevel() << " events "
            << gate->GetEvents().size() << " selected " << (gate->GetSelected() != nullptr);
        if (!gate->FishAt(move.column, move.row)->IsSelected()) {
            ASSERT_TRUE(
                m_player->Click("fish:" + std::to_string(move.column) + ":" + std::to_string(move.row)));
        }
        ASSERT_TRUE(
            m_player->Click(move.direction == CH3_AquapolisEntranceMG::kUp ? "feeder:up" : "feeder:down"));
        ASSERT_TRUE(testsupport::PlayFishGateMove(played, move));
    }
    ASSERT_TRUE(testsupport::WaitForFishGate(*m_player, *gate)) << m_player->LastError();
    EXPECT_EQ(gate->GetBoard().fish, played.fish);
    // The reset button's board: the start, saved.
    gate->Reset();
    EXPECT_EQ(gate->GetBoard().fish, CH3_AquapolisEntranceMG::StartBoard().fish);
    EXPECT_EQ(Tide::GetProfileInt(kGate + CH3_AquapolisEntranceMG::FishColumnKey(5), -1), 4);

    // Damaged saved values: a fish off the board; the board starts afresh and is saved so.
    gate = Enter<CH3_AquapolisEntranceMG>(CH3_AquapolisEntranceMG::kSceneId, [&] {
        SaveGateBoard(played);
        Tide::SetProfileInt(kGate + CH3_AquapolisEntranceMG::FishColumnKey(2), 17);
        Tide::SetProfileBool(kGate + CH3_AquapolisEntranceMG::CellKey(44), true);
    });
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->GetBoard().fish, CH3_AquapolisEntranceMG::StartBoard().fish);
    EXPECT_EQ(Tide::GetProfileInt(kGate + CH3_AquapolisEntranceMG::FishColumnKey(2), -1), 0);
    EXPECT_FALSE(Tide::GetProfileBool(kGate + CH3_AquapolisEntranceMG::CellKey(44), true));

    // The replay slot starts the board fresh at every entry.
    Tide::Profile::GetInstance()->SetSaveSlot(3);
    gate = Enter<CH3_AquapolisEntranceMG>(CH3_AquapolisEntranceMG::kSceneId, [&] {
        Tide::SetProfileInt(std::wstring(kGate) + L"GAME_STATE", 0);
        SaveGateBoard(played);
    });
    Tide::Profile::GetInstance()->SetSaveSlot(0);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->GetBoard().fish, CH3_AquapolisEntranceMG::StartBoard().fish);
}

TEST_F(FishGateAndHarpoonPlay, TheHarpoonIsOiledAndWonTargetByTarget) {
    auto* gun = Enter<CH3_WharfMG_Harpoon>(CH3_WharfMG_Harpoon::kSceneId, [] {
        FreshGun();
        SetItems({CH3_AquapolisEntranceMG::kGlassBall, CH3_WharfMG_Harpoon::kOil});
    });
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->GetGameState(), CH3_WharfMG_Harpoon::kLocked);
    ASSERT_NE(gun->GetApplyObj(), nullptr);
    ASSERT_EQ(gun->GetLevers().size(), 5u);
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), CH3_WharfMG_Harpoon::kLockedText);
    ASSERT_NO_FATAL_FAILURE(Refused(CH3_AquapolisEntranceMG::kGlassBall));
    EXPECT_EQ(gun->GetGameState(), CH3_WharfMG_Harpoon::kLocked);
    const int solvedBefore = Solved();
    ASSERT_NO_FATAL_FAILURE(Apply(CH3_WharfMG_Harpoon::kOil));
    EXPECT_EQ(gun->GetGameState(), CH3_WharfMG_Harpoon::kPlaying);
    EXPECT_EQ(Tide::GetProfileInt(std::wstring(kGun) + L"GAME_STATE", -1), 0);
    EXPECT_TRUE(Done(CH3_WharfMG_Harpoon::kHintOil));
    ASSERT_TRUE(m_player->WaitUntil([&] { return Alpha(gun, CH3_WharfMG_Harpoon::kRust) == 0; }, 900,
                                    "the oil takes the rust"))
        << m_player->LastError();
    ASSERT_TRUE(testsupport::WaitForHarpoon(*m_player, *gun)) << m_player->LastError();
    // A lever pressed twice turns the gun back.
    ASSERT_TRUE(m_player->Click("lever:2")) << m_player->LastError();
    ASSERT_TRUE(testsupport::WaitForHarpoon(*m_player, *gun)) << m_player->LastError();
    EXPECT_EQ(gun->GetGun()->GetRotation(), 5.0f);
    ASSERT_TRUE(m_player->Click("lever:2")) << m_player->LastError();
    ASSERT_TRUE(testsupport::WaitForHarpoon(*m_player, *gun)) << m_player->LastError();
    EXPECT_EQ(gun->GetGun()->GetRotation(), 0.0f);
    // The second target first: a miss that names the first.
    ASSERT_NO_FATAL_FAILURE(testsupport::ShootHarpoonTarget(*m_player, *gun, 2));
    EXPECT_EQ(MessageKey(), CH3_WharfMG_Harpoon::kFirstTargetText);
    EXPECT_FALSE(CH3_WharfMG_Harpoon::IsSecondHit());
    ASSERT_TRUE(testsupport::WaitForHarpoon(*m_player, *gun)) << m_player->LastError();
    EXPECT_EQ(gun->GetGun()->GetRotation(), 0.0f) << "after a shot the gun turns back";
    // The first two targets, then leave and come back: their girder stage stays.
    for (int target = 1; target <= 2; ++target)
        ASSERT_NO_FATAL_FAILURE(testsupport::ShootHarpoonTarget(*m_player, *gun, target));
    EXPECT_TRUE(CH3_WharfMG_Harpoon::IsFirstHit());
    EXPECT_TRUE(CH3_WharfMG_Harpoon::IsSecondHit());
    gun = Enter<CH3_WharfMG_Harpoon>(CH3_WharfMG_Harpoon::kSceneId);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->GetGameState(), CH3_WharfMG_Harpoon::kPlaying);
    EXPECT_EQ(Alpha(gun, CH3_WharfMG_Harpoon::kTargets[0]), 0);
    EXPECT_EQ(Alpha(gun, CH3_WharfMG_Harpoon::kTargets[1]), 0);
    EXPECT_EQ(Alpha(gun, CH3_WharfMG_Harpoon::kRopes[1]), 0);
    EXPECT_EQ(Alpha(gun, CH3_WharfMG_Harpoon::kRopes[2]), 255);
    EXPECT_EQ(Alpha(gun, CH3_WharfMG_Harpoon::kGirders[0]), 0);
    EXPECT_EQ(Alpha(gun, CH3_WharfMG_Harpoon::kGirders[1]), 255);
    ASSERT_TRUE(testsupport::WaitForHarpoon(*m_player, *gun)) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(testsupport::ShootHarpoonTarget(*m_player, *gun, 3));
    ASSERT_TRUE(m_player->WaitUntil([&] { return gun->GetGameState() == CH3_WharfMG_Harpoon::kSolved; }, 1200,
                                    "the girder is laid"))
        << m_player->LastError();
    EXPECT_TRUE(Done(CH3_WharfMG_Harpoon::kHintWon));
    EXPECT_EQ(Solved(), solvedBefore + 1);
    ASSERT_NO_FATAL_FAILURE(WaitBack(CH3_WharfMG_Harpoon::kBackSceneId));
    // A second visit shows the laid girder, counts nothing and leaves.
    gun = Enter<CH3_WharfMG_Harpoon>(CH3_WharfMG_Harpoon::kSceneId);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->GetGuiLevel(), 1);
    EXPECT_EQ(Alpha(gun, CH3_WharfMG_Harpoon::kTargets[2]), 0);
    EXPECT_EQ(Alpha(gun, CH3_WharfMG_Harpoon::kRust), 0);
    ASSERT_NO_FATAL_FAILURE(WaitBack(CH3_WharfMG_Harpoon::kBackSceneId));
    EXPECT_EQ(Solved(), solvedBefore + 1) << "entering a won game counts nothing";
}

TEST_F(FishGateAndHarpoonPlay, TheHarpoonPlayHelperWinsFromTheLock) {
    ASSERT_NO_FATAL_FAILURE(EnterForHelper(CH3_WharfMG_Harpoon::kSceneId, [] {
        FreshGun();
        SetItems({CH3_WharfMG_Harpoon::kOil});
    }));
    ASSERT_NO_FATAL_FAILURE(testsupport::PlayHarpoonToItsWin(*s_game));
    EXPECT_EQ(Tide::GetProfileInt(std::wstring(kGun) + L"GAME_STATE", -1), 1);
    EXPECT_TRUE(CH3_WharfMG_Harpoon::IsThirdHit());
}

// The third target down, the game quit while its girder falls (this change of scene leaves the same
// save): entered again, the gun is won, counted and its action marked, instead of three targets down
// and every shot missing. A skip quit while its girder falls is marked at the next entry too.
TEST_F(FishGateAndHarpoonPlay, TheHarpoonQuitWhileItsLastGirderFallsIsWonWhenEnteredAgain) {
    // The win counted here may greet the next entry with an achievement's pop-up.
    m_closePopUpsOnEntry = true;
    auto* gun = Enter<CH3_WharfMG_Harpoon>(CH3_WharfMG_Harpoon::kSceneId, [] {
        FreshGun();
        Tide::SetProfileInt(std::wstring(kGun) + L"GAME_STATE", 0);
        Tide::SetProfileBool(CH3_WharfMG_Harpoon::kFirstHitKey, true);
        Tide::SetProfileBool(CH3_WharfMG_Harpoon::kSecondHitKey, true);
        Tide::SetProfileInt(L"HINT_OBJ_" + std::to_wstring(CH3_WharfMG_Harpoon::kHintWon), 0);
    });
    ASSERT_NE(gun, nullptr);
    ASSERT_EQ(gun->GetGameState(), CH3_WharfMG_Harpoon::kPlaying);
    const int solvedBefore = Solved();
    for (int lever : testsupport::HarpoonAim(3)) {
        ASSERT_TRUE(testsupport::WaitForHarpoon(*m_player, *gun)) << m_player->LastError();
        ASSERT_TRUE(m_player->Click("lever:" + std::to_string(lever))) << m_player->LastError();
    }
    ASSERT_TRUE(testsupport::WaitForHarpoon(*m_player, *gun)) << m_player->LastError();
    ASSERT_TRUE(m_player->Click("lever:0")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return CH3_WharfMG_Harpoon::IsThirdHit(); }, 600, "the third is hit"))
        << m_player->LastError();
    ASSERT_EQ(gun->GetGameState(), CH3_WharfMG_Harpoon::kPlaying) << "the girder is still falling";

    gun = Enter<CH3_WharfMG_Harpoon>(CH3_WharfMG_Harpoon::kSceneId);
    ASSERT_NE(gun, nullptr);
    ASSERT_TRUE(m_player->WaitUntil([&] { return gun->GetGameState() == CH3_WharfMG_Harpoon::kSolved; }, 300,
                                    "the gun is won"))
        << m_player->LastError();
    EXPECT_EQ(Tide::GetProfileInt(std::wstring(kGun) + L"GAME_STATE", -1), 1);
    EXPECT_TRUE(Done(CH3_WharfMG_Harpoon::kHintWon));
    EXPECT_EQ(Solved(), solvedBefore + 1);
    ASSERT_NO_FATAL_FAILURE(WaitBack(CH3_WharfMG_Harpoon::kBackSceneId));

    // Skipped, quit while the girder fell: the skip saved the gun won, its action not yet marked.
    gun = Enter<CH3_WharfMG_Harpoon>(CH3_WharfMG_Harpoon::kSceneId, [] {
        FreshGun();
        Tide::SetProfileInt(std::wstring(kGun) + L"GAME_STATE", 1);
        Tide::SetProfileBool(std::wstring(kGun) + L"Is_Skip_This_MG___ACHIEVE", true);
        Tide::SetProfileInt(L"HINT_OBJ_" + std::to_wstring(CH3_WharfMG_Harpoon::kHintWon), 0);
    });
    ASSERT_NE(gun, nullptr);
    EXPECT_TRUE(Done(CH3_WharfMG_Harpoon::kHintWon));
    ASSERT_NO_FATAL_FAILURE(WaitBack(CH3_WharfMG_Harpoon::kBackSceneId));
}

} // namespace
