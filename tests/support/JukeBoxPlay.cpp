/*
 * Plays the juke-box mini game in the running game, from the locked or playing state to the
 * reward. JukeBoxPlayer turns names into objects and bundles the recurring waits and the use of an
 * item, and the play function runs the phases in order on top of it. What is already done is
 * skipped: the record if it is in, the whole unlocking if the game is in play, and a gun or
 * switcher that already stands as kJukeBoxWinningShot wants it. Steps that block the input are
 * followed by WaitInput, so that the next click is not made too early.
 */
#include "tests/support/JukeBoxPlay.h"

#include "core/NamedValueStore.h"
#include "content/chapter1/CH1_CityEmbankmentJukeBox_MGApplyObj.h"
#include "content/chapter1/CH1_CityEmbankmentJukeBox_MGGun.h"
#include "content/chapter1/CH1_CityEmbankmentJukeBox_MGSwitcher.h"
#include "framework/BaseGameObj.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "hud/InventoryPanelItemInInventory.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace testsupport {

using Tide::CH1_CityEmbankmentJukeBox_MG;
using Tide::FPoint;

// ---- Played in the game ----

namespace {

using PlayedJukeBox = CH1_CityEmbankmentJukeBox_MG;

struct JukeBoxPlayer {
    ScriptedVelkorGame& game;
    PlayedJukeBox* scene = nullptr;
    Tide::InventoryPanel* panel = nullptr;
    std::unique_ptr<ScriptedPlayer> player;

    // Tries the juke-box's own names first and leaves the rest to the lookup shared by key scenes.
    // "switcher:12" is cut after its nine-character prefix and gives FindSwitcher(12); the rest
    // must be a number, or std::stoi throws.
    Tide::BaseGameObj* Find(const std::string& name) {
        if (name == "apply") return scene->GetApplyObj();
        if (name == "gun") return scene->GetGun();
        if (name.rfind("switcher:", 0) == 0) return scene->FindSwitcher(std::stoi(name.substr(9)));
        return findInKeyScene(*scene, *panel, name);
    }
    // Waits for GUI level 0, failing after `ticks`; `what` names the wait in the failure.
    void WaitInput(const std::string& what, int ticks = 300) {
        ASSERT_TRUE(player->WaitUntil([&] { return scene->GetGuiLevel() == 0; }, ticks, what))
            << player->LastError();
    }
    // Takes an item into the hand. The pointer goes onto the strip first, and the cell is clicked
    // only once the panel is both open and idle. The id reaches the hand some ticks later at most,
    // so it is polled for instead of being checked at once.
    void Hold(const std::wstring& id) {
        ASSERT_TRUE(player->MoveTo("panel")) << player->LastError();
        ASSERT_TRUE(
            player->WaitUntil([&] { return panel->IsOpen() && panel->IsIdle(); }, 200, "the panel opens"))
            << player->LastError();
        ASSERT_TRUE(player->Click("cell:" + narrow(id))) << player->LastError();
        ASSERT_TRUE(player->WaitUntil([&] { return panel->GetHandItem() == id; }, 30, "the item in hand"))
            << player->LastError() << " open " << panel->IsOpen() << " idle " << panel->IsIdle() << " hand "
            << narrow(panel->GetHandItem()) << " gui " << scene->GetGuiLevel();
    }
    // Uses an item on the apply object. L"NOTHING" is what the panel reports for an empty hand; it
    // is checked without a further wait, so the item must be gone by the time the click returns.
    void Apply(const std::wstring& id) {
        ASSERT_NO_FATAL_FAILURE(Hold(id));
        ASSERT_TRUE(player->Click("apply")) << player->LastError();
        ASSERT_EQ(panel->GetHandItem(), L"NOTHING") << narrow(id) << " is taken";
    }
};

} // namespace

void PlayJukeBoxMiniGameToItsWin(ScriptedVelkorGame& game, bool stopInWinPause) {
    JukeBoxPlayer p{game, nullptr, nullptr, nullptr};
    p.scene = dynamic_cast<PlayedJukeBox*>(game.CurrentScene());
    ASSERT_NE(p.scene, nullptr) << "the juke-box's own class plays it";
    p.panel = dynamic_cast<Tide::InventoryPanel*>(p.scene->GetInventoryPanel());
    ASSERT_NE(p.panel, nullptr);
    // The lookup captures `p` by reference and reads its scene and panel, so both are set before
    // the player is made, and `p` must not be moved while the player lives.
    p.player = std::make_unique<ScriptedPlayer>(game.app(), *p.scene,
                                                [&p](const std::string& name) { return p.Find(name); });
    ASSERT_TRUE(p.player->WaitForEntry()) << p.player->LastError();
    ASSERT_TRUE(game.WaitForScreenFades());

    // Locked: the record, then the coin; the plate slides away.
    if (p.scene->GetGameState() == PlayedJukeBox::kLocked) {
        // The record can be in already while the game is still locked; then only the coin is
        // missing.
        if (!Tide::GetSceneBool(PlayedJukeBox::kDiskInsertedKey, false)) {
            ASSERT_NO_FATAL_FAILURE(p.Apply(PlayedJukeBox::kRecordItem));
            ASSERT_TRUE(Tide::GetSceneBool(PlayedJukeBox::kDiskInsertedKey, false));
            ASSERT_NO_FATAL_FAILURE(p.WaitInput("the record is in"));
        }
        ASSERT_NO_FATAL_FAILURE(p.Apply(PlayedJukeBox::kCoinItem));
        // The state is already kPlaying when the coin has been taken, while the plate is still in
        // the way. So the state alone is not enough to go on: the input and then the cover's alpha
        // are waited for as well.
        ASSERT_EQ(p.scene->GetGameState(), PlayedJukeBox::kPlaying);
        ASSERT_NO_FATAL_FAILURE(p.WaitInput("the plate slides away", 600));
        ASSERT_TRUE(
            p.player->WaitUntil([&] { return p.scene->FindObject(PlayedJukeBox::kCover)->GetColor().a == 0; },
                                300, "the plate has gone"))
            << p.player->LastError();
    }
    ASSERT_EQ(p.scene->GetGameState(), PlayedJukeBox::kPlaying);

    // The aim and the switchers of the winning shot.
    PlayedJukeBox::Gun* gun = p.scene->GetGun();
    ASSERT_NE(gun, nullptr);
    // The winning shot belongs to this pivot. With another one the ball would start from a
    // different point and the stored aim and switchers would prove nothing.
    ASSERT_EQ(gun->GetPivot().x, kSampleGunPivot.x);
    ASSERT_EQ(gun->GetPivot().y, kSampleGunPivot.y);
    // At most twelve clicks are made, so a gun that never comes to the wanted index fails here
    // instead of looping forever.
    for (int clicks = 0; gun->GetIndex() != kJukeBoxWinningShot.aimIndex; ++clicks) {
        ASSERT_LT(clicks, 12) << "the gun never reaches its aim";
        ASSERT_TRUE(p.player->Click("gun")) << p.player->LastError();
        ASSERT_NO_FATAL_FAILURE(p.WaitInput("the gun turns"));
    }
    for (int order = 0; order < JukeBoxTable::kSwitcherCount; ++order) {
        // The shot lists switchers by build order, while the scene finds them by id; the row links
        // the two.
        const PlayedJukeBox::SwitcherRow& row = PlayedJukeBox::kSwitcherRows[size_t(order)];
        PlayedJukeBox::Switcher* switcher = p.scene->FindSwitcher(row.id);
        ASSERT_NE(switcher, nullptr);
        const bool flipped = std::find(kJukeBoxWinningShot.flipped.begin(), kJukeBoxWinningShot.flipped.end(),
                                       order) != kJukeBoxWinningShot.flipped.end();
        // The wanted state is the built one, inverted for switchers listed in the shot. If order 4
        // was built true, it must be false, and it is clicked only if it is still true now.
        const bool wanted = switcher->GetBuiltState() != flipped;
        if (switcher->GetState() == wanted) continue;
        ASSERT_TRUE(p.player->Click("switcher:" + std::to_string(row.id))) << p.player->LastError();
        ASSERT_EQ(switcher->GetState(), wanted);
        ASSERT_NO_FATAL_FAILURE(p.WaitInput("the switcher flips"));
    }

    // Fire: the ball reaches the pocket, the plate comes back and the music plays with the reward.
    ASSERT_TRUE(p.player->Click(PlayedJukeBox::kFireCatcher)) << p.player->LastError();
    ASSERT_EQ(p.scene->GetBalls().size(), 1u) << "a ball flies";
    // The limit is well above the 800 ticks a ball lives, as the wait covers the flight and
    // everything up to the reward coming up.
    ASSERT_TRUE(p.player->WaitUntil([&] { return p.scene->GetGameState() == PlayedJukeBox::kHandedBack; },
                                    2000, "the ball wins and the reward comes up"))
        << p.player->LastError();
    ASSERT_NO_FATAL_FAILURE(p.WaitInput("the reward has slid in"));
    ASSERT_TRUE(p.player->Click(PlayedJukeBox::kTakeCatcher)) << p.player->LastError();
    ASSERT_EQ(p.scene->GetGameState(), PlayedJukeBox::kSolved);
    // The old scene is remembered for WaitForScene, and the player built on it is destroyed before
    // the game moves on to the next scene.
    Tide::QuenScene* left = p.scene;
    p.player.reset();
    if (stopInWinPause) return;
    ASSERT_NE(game.WaitForScene(left), nullptr) << "the juke-box leaves for the embankment";
}

} // namespace testsupport
