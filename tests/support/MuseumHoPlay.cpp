#include "tests/support/MuseumHoPlay.h"

#include "app/QuenApp.h"
#include "content/hidden_object/CH1_Museum_DHO.h"
#include "tests/support/CitySearchSteps.h"
#include "tests/support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <vector>

using Search = Tide::CH1_Museum_DHO;

namespace testsupport {

void PlayMuseumHoSteps(ScriptedPlayer& player, Tide::CH1_Museum_DHO& scene) {
    const std::vector<CitySearchStep> steps{
        {Search::kTakePlate, "", L""},
        {Search::kTakePropeller, "", L""},
        {Search::kTakePropeller, Search::kCompassCatcher, Search::kUsePropellerKey},
        {Search::kTakeCompass, "", L""},
        {Search::kTakeCompass, Search::kCoordinatesCatcher, Search::kUseCompassKey},
        // The globe's button takes an empty hand.
        {"", Search::kGlobeCatcher, Search::kUseTurnedKey},
        {Search::kTakePlate, Search::kBatteryCatcher, Search::kUsePlateKey},
        {Search::kTakeBattery, "", L""},
        {Search::kTakeBattery, Search::kDetonatorCatcher, Search::kUseBatteryKey},
        {Search::kTakeDetonator, "", L""},
        {Search::kTakeDetonator, Search::kBombCatcher, Search::kUseDetonatorKey},
        {Search::kTakeBomb, "", L""},
        {Search::kTakeBomb, Search::kCrownCatcher, Search::kUseCrownKey},
        {Search::kTakeCrown, "", L""},
        {Search::kTakeCrown, Search::kScrapCatcher, Search::kUseScrapKey},
        {Search::kTakeScrap, "", L""},
        {Search::kTakeScrap, Search::kLadleCatcher, Search::kUseLadleKey},
        {Search::kTakeLadle, "", L""},
    };
    ASSERT_NO_FATAL_FAILURE(PlayCitySearchSteps(player, scene, steps));
    EXPECT_TRUE(scene.IsCompletionPending() || scene.IsCompleted());
}

void PlayMuseumHoToItsReward(Tide::QuenApp& app) {
    auto* scene = dynamic_cast<Search*>(CurrentCitySearch(app));
    ASSERT_NE(scene, nullptr) << "the museum's search is played by its own class";
    ScriptedPlayer player(app, *scene, [scene](const std::string& name) { return scene->FindObject(name); });
    ASSERT_TRUE(player.WaitForEntry()) << player.LastError();
    ASSERT_NO_FATAL_FAILURE(PlayMuseumHoSteps(player, *scene));
    ASSERT_NO_FATAL_FAILURE(ClickCitySearchWindowAway(player, *scene));
}

} // namespace testsupport
