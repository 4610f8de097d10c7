/*
 * Plays the billiards table with mouse input, from setting the missing ball to taking the crown.
 * PlayBilliardsToItsWin fixes the random seed, then looks at the game state to decide which stages
 * are left. Each round fires its list of kept drags, waiting for the player's turn before each
 * one, and is won when the level goes up by one. The drags fit only the seeded game, so the seed
 * has to be set before any shot. While the balls roll, the clock is pushed ahead in large steps to
 * save time.
 */
#include "tests/support/BilliardsPlay.h"

#include "content/chapter1/CH1_VaskoRoomBilliards_MG.h"
#include "content/chapter1/CH1_VaskoRoomBilliards_MGApplyObj.h"
#include "content/chapter1/CH1_VaskoRoomBilliards_MGBall.h"
#include "hud/InventoryItemKeys.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "hud/InventoryPanelItemInInventory.h"
#include "scenes/HintButtonBase.h"
#include "scenes/MotionCatcher.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/PanelStrip.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

namespace testsupport {

namespace {

using Billiards = Tide::CH1_VaskoRoomBilliards_MG;

// A shot with its house answer runs well under 20 s of game time.
constexpr int kTurnTicks = 2500;
// The clock step of a frame while the table runs on its own: the game catches up nine ticks a frame.
constexpr uint32_t kFastFrameMs = 100;

} // namespace

// If another scene is on screen, the constructor stops with no scene and no player; callers check
// ok() before using anything else.
BilliardsPlay::BilliardsPlay(ScriptedVelkorGame& game) : m_game(game) {
    m_scene = dynamic_cast<Billiards*>(game.CurrentScene());
    if (m_scene == nullptr) return;
    m_panel = dynamic_cast<Tide::InventoryPanel*>(m_scene->GetInventoryPanel());
    m_player = std::make_unique<ScriptedPlayer>(game.app(), *m_scene,
                                                [this](const std::string& name) { return Find(name); });
}

BilliardsPlay::~BilliardsPlay() = default;

// Resolves the names given to Click. It runs again for each lookup, so it sees the present balls
// and catchers. A ball index past the end gives null, and a name with no special meaning goes to
// the general scene lookup when there is a panel.
Tide::BaseGameObj* BilliardsPlay::Find(const std::string& name) const {
    if (name == "apply") return m_scene->GetApplyObj();
    if (name == "take") return m_scene->FindCatcher(Billiards::kTakeCatcher);
    if (name == "skull")
        return m_scene->GetPuzzleHintButton() != nullptr ? m_scene->GetPuzzleHintButton()->GetButtonObject()
                                                         : nullptr;
    if (name.rfind("ball:", 0) == 0) {
        const size_t index = std::stoul(name.substr(5));
        return index < m_scene->GetBalls().size() ? m_scene->GetBalls()[index] : nullptr;
    }
    return m_panel != nullptr ? findInKeyScene(*m_scene, *m_panel, name) : nullptr;
}

void BilliardsPlay::ApplyBall() {
    ASSERT_NE(m_panel, nullptr);
    ASSERT_EQ(m_scene->GetGameState(), Billiards::kLocked);
    ASSERT_NO_FATAL_FAILURE(HoldFromPanel(*m_player, *m_panel, Billiards::kBallItem));
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    ASSERT_EQ(m_scene->GetGameState(), Billiards::kPlaying);
}

// The condition is tested before the limit and before any frame, so one that already holds costs a
// single ordinary frame. The limit counts the scene's updates, not frames: at nine ticks a frame,
// 2500 ticks pass in about 278 frames. It returns false at once if the app has no manual clock.
bool BilliardsPlay::RunUntil(const std::function<bool()>& condition, int maxTicks) {
    auto* clock = dynamic_cast<ManualClock*>(&m_game.app());
    if (clock == nullptr) return false;
    const int start = m_scene->mUpdateCnt;
    while (!condition()) {
        if (m_scene->mUpdateCnt - start > maxTicks) return false;
        clock->AdvanceClock(kFastFrameMs);
        m_game.app().RunFrame();
    }
    // One ordinary frame, so that the picture is drawn as the next step finds it.
    m_player->Frame();
    return true;
}

void BilliardsPlay::WaitForTurn() {
    ASSERT_TRUE(RunUntil(
        [&] {
            // All of these must hold together: input can be open while a delayed change is pending
            // or a shot still runs, and a drag made then would not start from the expected table.
            return m_scene->GetGameState() == Billiards::kPlaying && m_scene->GetGuiLevel() == 0 &&
                   !m_scene->HasDelayedGuiLevel() && !m_scene->IsShotRunning() &&
                   !m_scene->GetBalls().empty();
        },
        kTurnTicks))
        << "the player's turn did not come";
}

void BilliardsPlay::Shoot(const BilliardsDrag& drag) {
    const auto& balls = m_scene->GetBalls();
    // A negative index becomes a huge number in the cast, so this one check covers both ends.
    ASSERT_LT(size_t(drag.ball), balls.size());
    const Billiards::Physics::Body& body = balls[size_t(drag.ball)]->GetBody();
    ASSERT_TRUE(balls[size_t(drag.ball)]->IsPlayable());
    // A draw first, so that the press finds the balls where they lie now.
    m_player->Frame();
    int fromX = 0, fromY = 0, toX = 0, toY = 0;
    ASSERT_TRUE(m_player->SceneToWindow(body.x, body.y, false, fromX, fromY));
    ASSERT_TRUE(m_player->SceneToWindow(float(drag.pointerX), float(drag.pointerY), true, toX, toY));
    m_player->DragWindow(fromX, fromY, toX, toY, 6, 0);
    // A shot running is not proof enough, as the house fires too; the second test ties it to this
    // drag.
    ASSERT_TRUE(m_scene->IsShotRunning() && m_scene->IsLastShotByPlayer())
        << "the ball " << drag.ball << " was fired by the release at " << drag.pointerX << ", "
        << drag.pointerY;
}

void BilliardsPlay::PlayRound() {
    // Read once, because the live level changes when the round is won. It picks the drags and is
    // the value the later checks compare with. Level 0 is traced as round 1.
    const int level = Billiards::GetLevel();
    SCOPED_TRACE("round " + std::to_string(level + 1));
    for (const BilliardsDrag& drag : BilliardsWinningDrags(level)) {
        ASSERT_NO_FATAL_FAILURE(WaitForTurn());
        // Drags left over after an early win would be fired at the next round's balls, so the test
        // stops here.
        ASSERT_EQ(Billiards::GetLevel(), level) << "the round ended before its last drag";
        ASSERT_NO_FATAL_FAILURE(Shoot(drag));
    }
    // The last drag has no turn to wait for, so the rise of the level marks the win. After the
    // final round it stands at kLastLevel + 1, which also ends the caller's loop.
    ASSERT_TRUE(RunUntil([&] { return Billiards::GetLevel() == level + 1; }, kTurnTicks))
        << "the round is not won";
}

void BilliardsPlay::TakeCrown() {
    ASSERT_TRUE(m_player->WaitUntil(
        [&] {
            // The catcher is looked up on each check, as it may be absent or disabled until the
            // drawer is open.
            Tide::MotionCatcher* take = m_scene->FindCatcher(Billiards::kTakeCatcher);
            return take != nullptr && !take->IsDisabled() && m_scene->GetGuiLevel() == 0;
        },
        400, "the drawer opens"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->Click("take")) << m_player->LastError();
    ASSERT_EQ(m_scene->GetGameState(), Billiards::kSolved);
    // The click on the catcher already solves the game, but the crown's window comes up later and
    // must be ready before it is clicked.
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return m_panel->GetWindow() != nullptr && m_panel->GetWindow()->IsReady(); }, 400,
        "the crown's window"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->Click("window")) << m_player->LastError();
}

void PlayBilliardsToItsWin(ScriptedVelkorGame& game, BilliardsStop stop) {
    // The house plays the seeded game that the kept drags win, and afterwards as it pleases again.
    struct Seeded {
        Seeded() { Billiards::SetRandomSeed(kBilliardsSeed); }
        // Clearing the seed in a destructor covers each way out, including the return hidden in a
        // failed ASSERT, so later games in the same process are not left seeded.
        ~Seeded() { Billiards::ClearRandomSeed(); }
    } seeded;
    BilliardsPlay play(game);
    ASSERT_TRUE(play.ok()) << "the billiards' own class plays it";
    ASSERT_TRUE(play.Player().WaitForEntry()) << play.Player().LastError();
    ASSERT_TRUE(game.WaitForScreenFades());
    if (play.Scene().GetGameState() == Billiards::kLocked) {
        ASSERT_NO_FATAL_FAILURE(play.ApplyBall());
        if (stop == BilliardsStop::kAfterBall) return;
    }
    if (play.Scene().GetGameState() == Billiards::kPlaying) {
        // Starts from the level the game has now, so rounds already won are not played again.
        for (int round = Billiards::GetLevel(); round <= Billiards::kLastLevel; ++round)
            ASSERT_NO_FATAL_FAILURE(play.PlayRound());
        ASSERT_EQ(play.Scene().GetGameState(), Billiards::kHandedBack);
        if (stop == BilliardsStop::kWon) return;
    }
    // A table entered after its last round skips both blocks above and comes straight here for the
    // crown.
    ASSERT_EQ(play.Scene().GetGameState(), Billiards::kHandedBack);
    ASSERT_NO_FATAL_FAILURE(play.TakeCrown());
    Tide::QuenScene* room = game.WaitForScene(&play.Scene());
    ASSERT_NE(room, nullptr) << "the crown's window sends the player back";
}

} // namespace testsupport
