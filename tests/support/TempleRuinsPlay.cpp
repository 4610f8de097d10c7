/*
 * Plays the light-beam puzzle with a scripted mouse, picking up from whatever stage the game has
 * saved. PlayBeams does the work behind both public entry points: it takes the note, puts the
 * crown's parts and then the blueprint in the lock, drags the buttons and takes the crown,
 * skipping what is already done. Failures are raised as gtest fatal assertions, which leave only
 * the function or lambda they stand in, so the steps inside PlayBeams are wrapped in
 * ASSERT_NO_FATAL_FAILURE to stop the whole run.
 */
#include "tests/support/TempleRuinsPlay.h"

#include "content/bonus/CE_TempleRuinsMGApplyObj.h"
#include "content/bonus/CE_TempleRuinsMGCircle.h"
#include "content/bonus/CE_TempleRuinsMGPoint.h"
#include "core/NamedValueStore.h"
#include "hud/InventoryPanel.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneManager.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/PanelStrip.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

namespace testsupport {

using Tide::CE_TempleRuinsMG;

namespace {

constexpr int kTempleDragSteps = 6;

} // namespace

// The rfind calls with position 0 test for a prefix, and substr skips exactly its length:
// "point:3" gives "3" and so button 3. The text after the colon must start with a number, since
// std::stoi throws otherwise.
Tide::BaseGameObj* FindTemplePart(CE_TempleRuinsMG& game, const std::string& name) {
    if (name == "apply") return game.GetApplyObj();
    if (name.rfind("point:", 0) == 0) return game.FindPoint(std::stoi(name.substr(6)));
    if (name.rfind("circle:", 0) == 0) return game.FindCircle(std::stoi(name.substr(7)));
    return nullptr;
}

void DragTempleButton(ScriptedPlayer& player, CE_TempleRuinsMG& game, int id, float x, float y) {
    CE_TempleRuinsMG::Point* button = game.FindPoint(id);
    ASSERT_NE(button, nullptr) << "button " << id;
    int fromX = 0, fromY = 0, toX = 0, toY = 0;
    // Both ends are turned into window coordinates before the press, so a point that cannot be
    // mapped fails the test without leaving a button half dragged.
    ASSERT_TRUE(player.SceneToWindow(button->GetX(), button->GetY(), false, fromX, fromY));
    ASSERT_TRUE(player.SceneToWindow(x, y, false, toX, toY));
    player.DragWindow(fromX, fromY, toX, toY, kTempleDragSteps);
    ASSERT_TRUE(player.WaitTicks(2));
}

namespace {

// With `oneItem`, returns as soon as the first item still needed (the crown's parts, else the
// blueprint) has left the hand.
void PlayBeams(ScriptedVelkorGame& game, bool toTheWinPause, bool oneItem) {
    auto* temple = dynamic_cast<CE_TempleRuinsMG*>(game.CurrentScene());
    ASSERT_NE(temple, nullptr) << "the light beams are on screen, played by their own class";
    auto* panel = dynamic_cast<Tide::InventoryPanel*>(temple->GetInventoryPanel());
    ASSERT_NE(panel, nullptr);
    // The puzzle's own names win over the general lookup, which serves the catchers and the
    // inventory panel.
    ScriptedPlayer player(game.app(), *temple, [&](const std::string& name) -> Tide::BaseGameObj* {
        if (Tide::BaseGameObj* part = FindTemplePart(*temple, name)) return part;
        return findInKeyScene(*temple, *panel, name);
    });
    ASSERT_TRUE(player.WaitForEntry()) << player.LastError();
    ASSERT_TRUE(game.WaitForScreenFades());
    auto saved = [](const wchar_t* key) {
        return Tide::GetProfileBool(std::wstring(L"CE-TempleRuinsMG_") + key, false);
    };
    auto inputFree = [&](const char* what) {
        ASSERT_TRUE(player.WaitUntil(
            [&] {
                // All three must hold at once: a delayed GUI level or a queued event can still
                // take the input away although the level reads 0 now.
                return temple->GetGuiLevel() == 0 && !temple->HasDelayedGuiLevel() &&
                       temple->GetEvents().empty();
            },
            300, what))
            << player.LastError();
    };
    auto apply = [&](const std::wstring& item) {
        ASSERT_NO_FATAL_FAILURE(ShowInPanel(game.app(), *temple, player, *panel, {item}));
        ASSERT_NO_FATAL_FAILURE(HoldFromPanel(player, *panel, item));
        ASSERT_TRUE(player.Click("apply")) << player.LastError();
        ASSERT_TRUE(player.WaitUntil([&] { return panel->GetHandItem() == L"NOTHING" && panel->IsIdle(); },
                                     300, "the hand is empty"))
            << player.LastError();
        // Stops before the wait for free input, so that the caller can end the game while the lock
        // is still reacting to the item.
        if (oneItem) return;
        ASSERT_NO_FATAL_FAILURE(inputFree("the item is in"));
    };

    if (temple->GetGameState() == CE_TempleRuinsMG::kLocked) {
        if (!saved(CE_TempleRuinsMG::kNoteTakenKey)) {
            ASSERT_TRUE(player.Click(CE_TempleRuinsMG::kNoteCatcher)) << player.LastError();
            ASSERT_NO_FATAL_FAILURE(inputFree("the note is taken"));
        }
        if (!saved(CE_TempleRuinsMG::kPartsInKey)) {
            ASSERT_NO_FATAL_FAILURE(apply(CE_TempleRuinsMG::kCrownParts));
            if (oneItem) return;
        }
        ASSERT_NO_FATAL_FAILURE(apply(CE_TempleRuinsMG::kBlueprint));
        if (oneItem) return;
    }
    // Reached with oneItem set only when the lock needed nothing more, which means that the caller
    // asked for one item too many.
    ASSERT_FALSE(oneItem) << "an item is still to be applied";
    const bool won = temple->GetGameState() == CE_TempleRuinsMG::kHandedBack;
    ASSERT_TRUE(won || temple->GetGameState() == CE_TempleRuinsMG::kPlaying);
    ASSERT_TRUE(won || player.WaitUntil(
        [&] {
            // A button still fading in counts as not ready, and an empty list does too, because
            // the loop alone would pass it.
            for (const auto* point : temple->GetPoints())
                if (!point->IsShown() || point->GetColor().a != 255) return false;
            return !temple->GetPoints().empty();
        },
        100, "the buttons show"))
        << player.LastError();
    if (!won) {
        // The drags follow the order of the solution list. The state is checked straight after the
        // last one, so the win has to register within the ticks that DragTempleButton waits.
        for (const CE_TempleRuinsMG::Place& place : CE_TempleRuinsMG::SolutionPlaces())
            ASSERT_NO_FATAL_FAILURE(DragTempleButton(player, *temple, place.id, place.x, place.y));
    }
    ASSERT_EQ(temple->GetGameState(), CE_TempleRuinsMG::kHandedBack) << "every target is lit";
    ASSERT_NO_FATAL_FAILURE(inputFree("the crown starts to shine"));
    if (toTheWinPause) return;
    ASSERT_TRUE(player.Click(CE_TempleRuinsMG::kCrownCatcher)) << player.LastError();
    const Tide::QuenScene* from = temple;
    ASSERT_NE(game.WaitForScene(from, 900), nullptr) << "the crown taken leads back";
    ASSERT_EQ(game.app().GetSceneManager()->GetCurrentSceneId(), CE_TempleRuinsMG::kBackSceneId);
}

} // namespace

void PlayTempleBeamsToTheCrown(ScriptedVelkorGame& game, bool toTheWinPause) {
    PlayBeams(game, toTheWinPause, false);
}

void ApplyACrownItemToTheBeams(ScriptedVelkorGame& game) {
    // The win-pause flag has no effect here: with oneItem set, PlayBeams returns or fails before
    // it reads it.
    PlayBeams(game, true, true);
}

} // namespace testsupport
