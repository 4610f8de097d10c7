/*
 * Plays the museum's search from a fixed table of clicks, run by the helpers the city searches
 * share. One entry point takes a player and a search that are already set up. The other looks up
 * the search now on screen, builds a player that finds objects by name in it, waits for the entry
 * to end, plays the same table and then clicks the completion window away.
 */
#include "tests/support/MuseumHoPlay.h"

#include "app/QuenApp.h"
#include "content/hidden_object/CH1_Museum_DHO.h"
#include "tests/support/CitySearchSteps.h"
#include "tests/support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <vector>

using PlayedMuseumSearch = Tide::CH1_Museum_DHO;

namespace testsupport {

void PlayMuseumHoSteps(ScriptedPlayer& player, Tide::CH1_Museum_DHO& scene) {
    // A row that names an item alone is its pickup; the other rows use the item on a catcher and
    // name the key of that use. The order matters: the plate is picked up in the first row but
    // used in the seventh, and the battery's pickup stands right after that use.
    const std::vector<CitySearchStep> steps{
        {PlayedMuseumSearch::kTakePlate, "", L""},
        {PlayedMuseumSearch::kTakePropeller, "", L""},
        {PlayedMuseumSearch::kTakePropeller, PlayedMuseumSearch::kCompassCatcher,
         PlayedMuseumSearch::kUsePropellerKey},
        {PlayedMuseumSearch::kTakeCompass, "", L""},
        {PlayedMuseumSearch::kTakeCompass, PlayedMuseumSearch::kCoordinatesCatcher,
         PlayedMuseumSearch::kUseCompassKey},
        // The globe's button takes an empty hand.
        {"", PlayedMuseumSearch::kGlobeCatcher, PlayedMuseumSearch::kUseTurnedKey},
        {PlayedMuseumSearch::kTakePlate, PlayedMuseumSearch::kBatteryCatcher,
         PlayedMuseumSearch::kUsePlateKey},
        {PlayedMuseumSearch::kTakeBattery, "", L""},
        {PlayedMuseumSearch::kTakeBattery, PlayedMuseumSearch::kDetonatorCatcher,
         PlayedMuseumSearch::kUseBatteryKey},
        {PlayedMuseumSearch::kTakeDetonator, "", L""},
        {PlayedMuseumSearch::kTakeDetonator, PlayedMuseumSearch::kBombCatcher,
         PlayedMuseumSearch::kUseDetonatorKey},
        {PlayedMuseumSearch::kTakeBomb, "", L""},
        {PlayedMuseumSearch::kTakeBomb, PlayedMuseumSearch::kCrownCatcher, PlayedMuseumSearch::kUseCrownKey},
        {PlayedMuseumSearch::kTakeCrown, "", L""},
        {PlayedMuseumSearch::kTakeCrown, PlayedMuseumSearch::kScrapCatcher, PlayedMuseumSearch::kUseScrapKey},
        {PlayedMuseumSearch::kTakeScrap, "", L""},
        {PlayedMuseumSearch::kTakeScrap, PlayedMuseumSearch::kLadleCatcher, PlayedMuseumSearch::kUseLadleKey},
        {PlayedMuseumSearch::kTakeLadle, "", L""},
    };
    ASSERT_NO_FATAL_FAILURE(PlayCitySearchSteps(player, scene, steps));
    // The completion follows a moment after the last find, so the search may still be pending or
    // already be complete here; both pass.
    EXPECT_TRUE(scene.IsCompletionPending() || scene.IsCompleted());
}

void PlayMuseumHoToItsReward(Tide::QuenApp& app) {
    // The cast gives null for a search of another class as well as for a null pointer, so the
    // check below stops the test before the scene is used.
    auto* scene = dynamic_cast<PlayedMuseumSearch*>(CurrentCitySearch(app));
    ASSERT_NE(scene, nullptr) << "the museum's search is played by its own class";
    ScriptedPlayer player(app, *scene, [scene](const std::string& name) { return scene->FindObject(name); });
    ASSERT_TRUE(player.WaitForEntry()) << player.LastError();
    ASSERT_NO_FATAL_FAILURE(PlayMuseumHoSteps(player, *scene));
    ASSERT_NO_FATAL_FAILURE(ClickCitySearchWindowAway(player, *scene));
}

} // namespace testsupport
