// Chapter 1's first half played in one go with real mouse events on the sample tree, from a new
// profile on the small island (the way there from the main menu is played by the screen-flow and
// main-menu tests) over the shore, the house ship and the dam to the journey to the city embankment,
// in the order the items allow: the island; the shore's journal, shell, battery and heart; the ship's
// windmill (the battery) and album; the dam's stone, rope, lodge, dolphin and control panel; back to
// the ship for the shaft and the charge; the dam's control box game; back to the shore's box for the
// ladder, the ladder and the roof box at the ship; and the dam's journey. The island's search and the
// dam's control box game are played through, with real clicks and drags. The hint button is asked
// before every step, and after each location the inventory, the hint actions done and the journal
// notes are checked. The collectibles of every location are taken on the way and counted at the end.
#include "tests/support/Chapter1Steps.h"

#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "hud/JournalSystem.h"
#include "scenes/KeySceneBase.h"
#include "scenes/Tutorial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using testsupport::HintRange;

namespace {

class Chapter1FirstHalfPlay : public testsupport::Chapter1Steps {};

} // namespace

TEST_F(Chapter1FirstHalfPlay, FromANewGameOnTheIslandToTheJourneyToTheCity) {
    // A charged skull is pressed; an empty one is neither waited for nor charged by entering again
    // (a charge takes half a minute of play): the scene is asked the question the skull asks.
    m_rechargeByEntering = false;
    // A player of the game's own accounts: the second half continues the game this one keeps.
    m_savedPlayer = true;
    ASSERT_NO_FATAL_FAILURE(ArriveAt("chapter1-first-half", "CH1-SmallIsland", {}, kAllHintsOpen));

    // ---- The small island ----
    ASSERT_NO_FATAL_FAILURE(IslandBeforeTheMedallion());
    ASSERT_NO_FATAL_FAILURE(IslandTakeMedallion());
    ASSERT_NO_FATAL_FAILURE(IslandDeclineTutorial());
    ASSERT_NO_FATAL_FAILURE(IslandTakeSpade());
    ASSERT_NO_FATAL_FAILURE(IslandCleanSpade());
    ASSERT_NO_FATAL_FAILURE(IslandDig());
    ASSERT_NO_FATAL_FAILURE(IslandSearch());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    ASSERT_NO_FATAL_FAILURE(IslandWhistle());
    ExpectInventory({L"CH1-MEDALLION", L"CH1-WHISTLE"});
    ExpectDone(HintRange(40, 45), true);
    EXPECT_TRUE(Tide::JournalSystem::GetAddedNotes().empty()) << "no journal yet";

    // ---- The shore: the dolphin brings the player ----
    ASSERT_NO_FATAL_FAILURE(Attach(m_scene));
    ASSERT_EQ(m_sceneId, "CH1-Shore");
    ASSERT_NO_FATAL_FAILURE(ShoreArrival());
    ASSERT_NO_FATAL_FAILURE(ShorePuddle());
    ASSERT_NO_FATAL_FAILURE(ShoreRadio());
    ASSERT_NO_FATAL_FAILURE(ShoreHeart());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    // Nothing is left here: the way to the dam's first action leads over the ship.
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-Dam", "SHIP_HOUSE"));
    ExpectInventory({L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-SHELL", L"CH1-UNCHARGED-BATTERY", L"CH1-HEART"});
    ExpectDone({100, 104, 105}, true);
    ExpectDone({101, 102, 103}, false);
    ExpectNotes({0, 1});

    // ---- The house ship: the windmill and the album ----
    ASSERT_NO_FATAL_FAILURE(WalkThrough("SHIP_HOUSE", "CH1-HouseShip"));
    ASSERT_NO_FATAL_FAILURE(ShipWindmillBattery());
    ASSERT_NO_FATAL_FAILURE(ShipAlbum(false));
    // The ladder is still at the shore's box, the shaft at the dam.
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-Dam", "CATCHER_GO_DAM"));
    ExpectInventory({L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-SHELL", L"CH1-PEARLS", L"CH1-CLAMP"});
    ExpectDone({90, 94, 95, 96, 97, 98}, true);
    ExpectDone({89, 91, 92, 93, 99}, false);
    ExpectNotes({0, 1, 2, 15});
    EXPECT_EQ(Tide::GetProfileInt(L"IS_MAP_BTN_INIT", 0), 1) << "the map button is unlocked";

    // ---- The dam: everything before the control box's game ----
    ASSERT_NO_FATAL_FAILURE(WalkThrough("CATCHER_GO_DAM", "CH1-Dam"));
    ASSERT_NO_FATAL_FAILURE(DamStone());
    ASSERT_NO_FATAL_FAILURE(DamRope());
    ASSERT_NO_FATAL_FAILURE(DamLodge());
    ASSERT_NO_FATAL_FAILURE(DamWhistle());
    ASSERT_NO_FATAL_FAILURE(DamControlPanel());
    ASSERT_NO_FATAL_FAILURE(DamBeforeTheGame());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    ExpectInventory({L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-PEARLS", L"CH1-CLAMP", L"CH1-STONE",
                     L"CH1-SHAFT", L"CH1-STICK", L"CH1-CONTROL-PANEL"});
    ExpectDone(HintRange(46, 51), true);

    // ---- Back to the ship: the shaft and the charged battery the game wants ----
    ASSERT_NO_FATAL_FAILURE(WalkThrough("back", "CH1-HouseShip"));
    ASSERT_NO_FATAL_FAILURE(ShipWindmillCharge());
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-DamMG", "CATCHER_GO_DAM"));
    ExpectDone({91, 92, 93}, true);

    // ---- The dam's control box game with the panel, the battery and the clamp ----
    ASSERT_NO_FATAL_FAILURE(WalkThrough("CATCHER_GO_DAM", "CH1-Dam"));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(53, "CATCHER_MG"));
    ASSERT_NO_FATAL_FAILURE(DamGame());
    ASSERT_NO_FATAL_FAILURE(ExpectHint(52, "CATHCER_TELEPORT_CITYEMBANKMENT"));
    ExpectInventory({L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-PEARLS", L"CH1-STONE", L"CH1-STICK"});

    // ---- Before the journey, the ladder: back over the ship to the shore's box ----
    ASSERT_NO_FATAL_FAILURE(WalkThrough("back", "CH1-HouseShip"));
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-Dam", "CATCHER_GO_DAM"));
    ASSERT_NO_FATAL_FAILURE(WalkThrough("back", "CH1-Shore"));
    ASSERT_NO_FATAL_FAILURE(ShoreBox());
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-Dam", "SHIP_HOUSE"));
    ExpectDone(HintRange(100, 105), true);

    // ---- The ladder and the roof box at the ship ----
    ASSERT_NO_FATAL_FAILURE(WalkThrough("SHIP_HOUSE", "CH1-HouseShip"));
    ASSERT_NO_FATAL_FAILURE(ShipLadder());
    ASSERT_NO_FATAL_FAILURE(ShipBox());
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-Dam", "CATCHER_GO_DAM"));
    ExpectDone(HintRange(89, 99), true);

    // ---- The journey to the city ----
    ASSERT_NO_FATAL_FAILURE(WalkThrough("CATCHER_GO_DAM", "CH1-Dam"));
    ASSERT_NO_FATAL_FAILURE(DamJourney());
    ExpectDone(HintRange(40, 57), true);
    ExpectDone(HintRange(89, 105), true);
    ExpectInventory({L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-PEARLS", L"CH1-UNCHARGED-BATTERY"});
    ExpectNotes({0, 1, 2, 15});
    EXPECT_FALSE(Tide::Tutorial::IsAnyStepActive());
    // The collectibles on the way: the sea inhabitants of the island, the shore and the dam, the
    // shore's two money shells and the turtle symbols of the island, the shore, its puddle and the
    // dam.
    const CollectibleCounts found = SharedCollectibleCounts();
    EXPECT_EQ(found.turtles, 4);
    EXPECT_EQ(found.inhabitants, 3);
    EXPECT_EQ(found.money, 15);

    // The player quits on the way to the city; the second half continues this game.
    ASSERT_EQ(Tide::GetProfileString(Tide::kCurrentSceneKey, L""), L"CH1-CityEmbankment");
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("chapter1-first-half"));
}
