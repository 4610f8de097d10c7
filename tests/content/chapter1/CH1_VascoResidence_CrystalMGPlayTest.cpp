// The crystal lock of the residence played in the started game on the sample tree with real clicks:
// locked, an empty hand and another item only talk; the crystal switches the three sources on; the
// rings are clicked until all three beams join the crystal, the vault opens and the game goes back
// to the residence by itself. The next visit leaves again at once. Then every saved state is entered
// again in the same game and rebuilds the same rings, beams and lights.
#include "content/chapter1/CH1_VascoResidence_CrystalMG.h"
#include "content/chapter1/CH1_VascoResidence_CrystalMGApplyObj.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/chapter1/CH1_VascoResidence_CrystalMGCrystalHub.h"
#include "content/chapter1/CH1_VascoResidence_CrystalMGDiskObj.h"
#include "content/chapter1/CH1_VascoResidence_CrystalMGGameObj.h"
#include "content/chapter1/CH1_VascoResidence_CrystalMGRayObj.h"
#include "content/chapter1/CH1_VascoResidence_CrystalMGRings.h"
#include "hud/InventoryPanel.h"
#include "scenes/SceneLightMap.h"
#include "scenes/SceneManager.h"
#include "tests/support/CrystalBeamPlay.h"
#include "tests/support/LocationPlay.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using CrystalMiniGame = Tide::CH1_VascoResidence_CrystalMG;
using CrystalRings = CrystalMiniGame::Rings;

const std::wstring kCrystalScope = L"CH1-VascoResidence-CrystalMG_";

std::wstring AngleKey(int source, int ring) {
    return kCrystalScope + Tide::StrFormatW(CrystalMiniGame::kAngleKeyFormat, source, ring);
}

class CrystalBeamPlay : public testsupport::LocationPlay {
protected:
    Tide::BaseGameObj* Find(const std::string& name) override {
        if (auto* game = Here<CrystalMiniGame>(); game != nullptr && name == "apply")
            return game->GetApplyObj();
        return LocationPlay::Find(name);
    }
    CrystalMiniGame* EnterGame() {
        m_player.reset();
        m_scene = nullptr;
        const Tide::QuenScene* before = m_game->CurrentScene();
        Tide::ChangeScene(CrystalMiniGame::kSceneId, 0.0f);
        return dynamic_cast<CrystalMiniGame*>(m_game->WaitForScene(before));
    }
};

TEST_F(CrystalBeamPlay, TheCrystalThenTheRingsToTheWinThenEverySavedStateEnteredAgain) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("crystal-beam", CrystalMiniGame::kSceneId,
                                     {CrystalMiniGame::kCrystal, L"CH1-YELLOW-DOOR-PART"}, kAllHintsOpen));
    CrystalMiniGame* game = Here<CrystalMiniGame>();
    ASSERT_NE(game, nullptr) << "the lock is played by its own class";
    EXPECT_EQ(game->GetGameState(), CrystalMiniGame::kLocked);
    ASSERT_NE(game->GetApplyObj(), nullptr);
    // Locked: the start angles are saved, the sources are dark.
    EXPECT_FLOAT_EQ(Tide::GetProfileFloat(AngleKey(2, 2), 1.0f), -90.0f);
    for (const CrystalMiniGame::GameObj* source : game->GetSources()) {
        ASSERT_NE(source->GetWorkingLine(), nullptr);
        EXPECT_EQ(source->GetWorkingLine()->GetColor().a, 0);
        ASSERT_NE(source->GetStarLight(), nullptr);
        EXPECT_EQ(source->GetStarLight()->GetColor().a, 0);
    }

    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"bb_there_is_an_item_missing_here");
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-YELLOW-DOOR-PART"));
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"bb_you_must_try_something_else");
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_EQ(game->GetGameState(), CrystalMiniGame::kLocked);

    // The crystal and the rings to the win; back in the residence.
    m_player.reset();
    ASSERT_NO_FATAL_FAILURE(testsupport::PlayCrystalBeamMiniGameToItsWin(*m_game));
    EXPECT_TRUE(DoneSaved(CrystalMiniGame::kCrystalHint));
    EXPECT_TRUE(DoneSaved(CrystalMiniGame::kVaultHint));
    EXPECT_FALSE(SavedHolds(CrystalMiniGame::kCrystal));
    EXPECT_EQ(Tide::GetProfileInt(kCrystalScope + L"GAME_STATE", -1), 1);
    // The angles as turned, never reduced: ring (0, 0) from 60 by ten clicks.
    EXPECT_FLOAT_EQ(Tide::GetProfileFloat(AngleKey(0, 0), -1.0f), 360.0f);
    EXPECT_FLOAT_EQ(Tide::GetProfileFloat(AngleKey(1, 1), -1.0f), 0.0f);

    // The next visit shows the saved rings under a locked input and leaves again.
    game = EnterGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetGameState(), CrystalMiniGame::kSolved);
    EXPECT_EQ(game->GetGuiLevel(), 1);
    EXPECT_TRUE(game->AllSourcesAligned());
    EXPECT_EQ(game->GetApplyObj(), nullptr);
    ASSERT_NE(m_game->WaitForScene(game), nullptr);
    EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentSceneId(), CrystalMiniGame::kParentId);

    // Saved states: the game in play with source 0 aligned and the others at their start, and with
    // every ring at 0.
    struct Row {
        const char* name;
        bool angles;
        // Expected: each source joins the crystal; where its working line ends (x).
        bool joined[3];
        float lineEndX[3];
    } const rows[] = {
        {"violet aligned", true, {true, false, false}, {861, 513, 315}},
        {"every ring at 0", false, {true, true, true}, {861, 637, 411}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Tide::SetProfileInt(kCrystalScope + L"GAME_STATE", 0);
        const float angles[3][3] = {{0, 0, 360}, {120, -30, 60}, {30, 90, -90}};
        for (int s = 0; s < 3; ++s)
            for (int k = 0; k < 3; ++k)
                if (r.angles)
                    Tide::SetProfileFloat(AngleKey(s, k), angles[s][k]);
                else
                    Tide::SetProfileFloat(AngleKey(s, k), 0.0f);
        game = EnterGame();
        ASSERT_NE(game, nullptr);
        // The colour lights start their cycle 0.1 s after they are switched on.
        m_game->Frames(40);
        EXPECT_EQ(game->GetGameState(), CrystalMiniGame::kPlaying);
        EXPECT_EQ(game->GetApplyObj(), nullptr);
        EXPECT_EQ(game->FindObject(CrystalMiniGame::kCrystalPatch)->GetColor().a, 0);
        for (int s = 0; s < 3; ++s) {
            SCOPED_TRACE("source " + std::to_string(s));
            const CrystalMiniGame::GameObj* source = game->FindSource(s);
            ASSERT_NE(source, nullptr);
            for (int k = 0; k < 3; ++k) {
                const float angle = r.angles ? angles[s][k] : 0.0f;
                EXPECT_FLOAT_EQ(game->GetRingsModel().GetAngle(s, k), angle);
                EXPECT_FLOAT_EQ(source->FindDisk(k)->GetRotation(), angle);
            }
            EXPECT_EQ(source->IsAligned(), r.joined[s]);
            EXPECT_EQ(source->GetColourBeam()->GetColor().a, r.joined[s] ? 255 : 0);
            ASSERT_NE(game->GetHub().GetColourLight(s), nullptr);
            EXPECT_EQ(game->GetHub().GetColourLight(s)->GetColor().a > 0, r.joined[s]);
            EXPECT_GT(source->GetStarLight()->GetColor().a, 0) << "the star light shines";
            // The working line runs from the star light to its end: its middle lies halfway.
            const float starX = source->GetStarLight()->GetX();
            EXPECT_NEAR(source->GetWorkingLine()->GetX(), (starX + r.lineEndX[s]) / 2.0f, 0.01f);
            EXPECT_EQ(source->GetFalseTrail()->GetColor().a, 0) << "no false trail here";
        }
    }
}

} // namespace
