#include "tests/support/AquapolisEntranceSteps.h"
#include "tests/support/PanelStrip.h"

#include "content/chapter3/CH3_AquapolisEntrance.h"
#include "content/chapter3/CH3_AquapolisEntranceMG.h"
#include "hud/InventoryPanel.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MotionCatcher.h"
#include "tests/support/FishGatePlay.h"

namespace testsupport {

namespace {

using Entrance = Tide::CH3_AquapolisEntrance;

} // namespace

void AquapolisEntranceSteps::EntranceIntro() {
    ASSERT_NE(Here<Entrance>(), nullptr) << "the entrance's own class plays it";
    ASSERT_NE(OpenMonolog(), nullptr) << "the intro";
    EXPECT_EQ(OpenMonolog()->GetId(), Entrance::kIntroMonolog);
    EXPECT_TRUE(m_scene->hideWorld) << "the world waits under the intro";
    EXPECT_FALSE(Saved(Entrance::kIntroEndKey));
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    EXPECT_FALSE(m_scene->hideWorld);
    EXPECT_TRUE(Saved(Entrance::kIntroEndKey));
    EXPECT_TRUE(NoteAdded(Entrance::kNoteIntro));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
}

void AquapolisEntranceSteps::EntranceAnchor() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Entrance::kHintBoneSword, Entrance::kAnchorCatcher));
    ASSERT_NO_FATAL_FAILURE(Open(Entrance::kAnchorCatcher, Entrance::kAnchorCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH3_AQUAPOLIS_ENTRANCE_CU_ANCHOR");
    ASSERT_TRUE(m_player->Click("shelf:CU1_ANCHOR")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH3_AQUAPOLIS_ENTRANCE_CU_ANCHOR_USE_SAW") << "the grass holds it";
    const std::wstring other = OtherItem(Entrance::kBoneSword);
    ASSERT_FALSE(other.empty()) << "the test brings a second item";
    ASSERT_NO_FATAL_FAILURE(HoldInView(other));
    ASSERT_TRUE(m_player->Click("shelf:CU1_ANCHOR")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"bb_you_must_try_something_else");
    ASSERT_NO_FATAL_FAILURE(PutBack("shelf:CU1_ANCHOR"));
    EXPECT_FALSE(Entrance::IsBoneSawUsed());

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Entrance::kHintBoneSword, "shelf:CU1_ANCHOR"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Entrance::kBoneSword));
    ASSERT_TRUE(m_player->Click("shelf:CU1_ANCHOR")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the cut holds the input";
    EXPECT_FALSE(Done(Entrance::kHintBoneSword)) << "the grass counts once it is cut";
    ASSERT_TRUE(m_player->WaitUntil([&] { return Done(Entrance::kHintBoneSword); }, 1000, "the grass is cut"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Entrance::kSeaGrass));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(200));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(Entrance::kBoneSword)) << "the sword is used up";
    EXPECT_TRUE(Saved(Entrance::kBoneSawUsedKey));
    EXPECT_TRUE(Saved(Entrance::kSeaGrassTakenKey));
    EXPECT_EQ(Alpha("CH3-AquapolisEntrance_weed_f"), 0);
    ASSERT_EQ(m_scene->GetCurrentCloseUpName(), Entrance::kAnchorCloseUp) << "the anchor is still to take";
    Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
    ASSERT_NE(closeUp, nullptr);
    ASSERT_NE(closeUp->FindCatcher("CU1_ANCHOR"), nullptr);
    EXPECT_EQ(closeUp->FindCatcher("CU1_ANCHOR")->GetCursorKind(), 4) << "the take cursor";

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Entrance::kHintAnchor, "shelf:CU1_ANCHOR"));
    ASSERT_TRUE(m_player->Click("shelf:CU1_ANCHOR")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Entrance::kAnchor));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(Entrance::kHintAnchor));
    EXPECT_TRUE(Saved(Entrance::kAnchorTakenKey));
    EXPECT_FALSE(Answers(Entrance::kAnchorCatcher));
    EXPECT_EQ(Alpha("CH3-AquapolisEntrance_anchor_f"), 0);
}

void AquapolisEntranceSteps::EntranceCube() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Entrance::kHintCube, "inv_CH3-CUBE_o"));
    ASSERT_TRUE(m_player->Click("inv_CH3-CUBE_o")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Entrance::kCube));
    EXPECT_TRUE(Done(Entrance::kHintCube));
    EXPECT_TRUE(Saved(Entrance::kCubeTakenKey));
}

void AquapolisEntranceSteps::EntranceGate() {
    using Gate = Tide::CH3_AquapolisEntranceMG;
    EXPECT_FALSE(Answers(Entrance::kForwardCatcher)) << "the gate is shut";
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward(Gate::kSceneId, Entrance::kGateGameCatcher));
    // The gate's lock takes the ball and the grass from the panel's strip, which keeps its place.
    ASSERT_NO_FATAL_FAILURE(
        ShowInPanel(m_game->app(), *m_scene, *m_player, *m_panel, {L"CH3-GLASS-BALL", L"CH3-SEA-GRASS"}));
    const Tide::QuenScene* gate = LeaveThrough(Entrance::kGateGameCatcher, Gate::kSceneId);
    ASSERT_NE(gate, nullptr);
    ASSERT_NO_FATAL_FAILURE(PlayFishGateToItsWin(*m_game));
    ASSERT_NO_FATAL_FAILURE(Attach(gate));
    ASSERT_NE(Here<Entrance>(), nullptr);
    EXPECT_FALSE(m_panel->HasItem(Gate::kSeaGrass)) << "the grass went into the gate's lock";
    EXPECT_TRUE(Saved(Entrance::kGateSoundKey)) << "the gate's sound played once";
    EXPECT_FALSE(Answers(Entrance::kGateGameCatcher));
    EXPECT_TRUE(Answers(Entrance::kForwardCatcher));
    EXPECT_GT(Alpha("CH3-AquapolisEntrance_open-gate_f"), 0);
    EXPECT_EQ(Alpha("CH3-AquapolisEntrance_minigame2_f"), 0);
}

void AquapolisEntranceSteps::EntranceIntoTheCity() {
    ASSERT_NE(LeaveThrough(Entrance::kForwardCatcher, Entrance::kNextScene), nullptr);
}

void AquapolisEntranceSteps::EntranceMoray() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Entrance::kHintMuzzle, Entrance::kAmphoraCatcher));
    ASSERT_NO_FATAL_FAILURE(Open(Entrance::kAmphoraCatcher, Entrance::kAmphoraCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH3_AQUAPOLIS_ENTRANCE_CU_AMPHORA");
    // The moray guards the tablet: a grab at it meets the moray.
    ASSERT_TRUE(m_player->Click("shelf:inv_CH3-TABLET3_o")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH3_AQUAPOLIS_ENTRANCE_CU_AMPHORA_USE_MUZZLE");
    EXPECT_FALSE(m_panel->HasItem(Entrance::kTablet3));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Entrance::kBait));
    ASSERT_TRUE(m_player->Click("shelf:CU2_MURENA")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH3_AQUAPOLIS_ENTRANCE_CU_AMPHORA_USE_MEAT");
    ASSERT_NO_FATAL_FAILURE(PutBack("shelf:CU2_MURENA"));
    EXPECT_FALSE(Entrance::IsMuzzleUsed());

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Entrance::kHintMuzzle, "shelf:CU2_MURENA"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Entrance::kMuzzle));
    ASSERT_TRUE(m_player->Click("shelf:CU2_MURENA")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(Entrance::kHintMuzzle));
    EXPECT_TRUE(Saved(Entrance::kMuzzleUsedKey));
    EXPECT_FALSE(m_panel->HasItem(Entrance::kMuzzle)) << "the muzzle stays on the moray";
    EXPECT_FALSE(CloseUpAnswers(Entrance::kMorayCatcher));
    EXPECT_EQ(Alpha("shelf:VAO_MURENA_IDLE"), 0);
    EXPECT_GT(Alpha("shelf:VAO_MURENA_LOCK_HEAD1"), 0);
    EXPECT_EQ(Alpha("VAO_MARAY"), 0);
    EXPECT_GT(Alpha("VAO_MARAY_MASK"), 0);

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Entrance::kHintTablet3, "shelf:inv_CH3-TABLET3_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH3-TABLET3_o", Entrance::kTablet3));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(Entrance::kHintTablet3));
    EXPECT_TRUE(Saved(Entrance::kTablet3TakenKey));
    EXPECT_FALSE(Answers(Entrance::kAmphoraCatcher));
    EXPECT_EQ(Alpha("CH3-AquapolisEntrance_CH3-TABLET3_o"), 0);
}

} // namespace testsupport
