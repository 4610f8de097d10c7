#include "tests/support/CityOutskirtsHoPlay.h"

#include "app/QuenApp.h"
#include "content/hidden_object/CH1_CityOutskirts_DHO.h"
#include "tests/support/CitySearchSteps.h"
#include "tests/support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <vector>

using Search = Tide::CH1_CityOutskirts_DHO;

namespace testsupport {

void PlayCityOutskirtsHoSteps(ScriptedPlayer& player, Tide::CH1_CityOutskirts_DHO& scene) {
    const std::vector<CitySearchStep> steps{
        {Search::kTakeScoop, "", L""},
        {Search::kTakeScoop, Search::kSandCatcher, Search::kSandScopeKey},
        // The sand in the scoop comes into the panel by itself.
        {Search::kScopeTakeSand, Search::kBottleCatcher, Search::kScissorsKey},
        {Search::kTakeScissors, "", L""},
        {Search::kTakeScissors, Search::kCutCatcher, Search::kMagicStickKey},
        {Search::kTakeMagicStick, "", L""},
        {Search::kTakeMagicStick, Search::kBalloonCatcher, Search::kTakePaintKey},
        {Search::kTakePaint, "", L""},
        {Search::kTakePaint, Search::kScalesCatcher, Search::kTakeBrushKey},
        {Search::kTakeBrush, "", L""},
        {Search::kTakeBrush, Search::kMixCatcher, Search::kBrushPaintKey},
        // The brush with paint comes by itself.
        {Search::kBrushPaint, Search::kCufflinksCatcher, Search::kPaintCufflinksKey},
        {Search::kPaintCufflinks, "", L""},
        {Search::kPaintCufflinks, Search::kRavenCatcher, Search::kTakeGoldKey},
        {Search::kTakeGold, "", L""},
    };
    ASSERT_NO_FATAL_FAILURE(PlayCitySearchSteps(player, scene, steps));
    EXPECT_TRUE(scene.IsCompletionPending() || scene.IsCompleted());
}

void PlayCityOutskirtsHoToItsReward(Tide::QuenApp& app) {
    auto* scene = dynamic_cast<Search*>(CurrentCitySearch(app));
    ASSERT_NE(scene, nullptr) << "the outskirts' search is played by its own class";
    ScriptedPlayer player(app, *scene, [scene](const std::string& name) { return scene->FindObject(name); });
    ASSERT_TRUE(player.WaitForEntry()) << player.LastError();
    ASSERT_NO_FATAL_FAILURE(PlayCityOutskirtsHoSteps(player, *scene));
    ASSERT_NO_FATAL_FAILURE(ClickCitySearchWindowAway(player, *scene));
}

} // namespace testsupport
