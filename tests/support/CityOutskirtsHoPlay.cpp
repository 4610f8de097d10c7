/*
 * Plays the outskirts' search from a fixed table of finds and uses, which PlayCitySearchSteps
 * turns into clicks and checks. The second function wraps the first: it takes the search now on
 * screen, builds a player for it, waits for the entry, plays the table and clicks the completion
 * window away. The rows stand in playing order, since an object must be findable when its row
 * comes up.
 */
#include "tests/support/CityOutskirtsHoPlay.h"

#include "app/QuenApp.h"
#include "content/hidden_object/CH1_CityOutskirts_DHO.h"
#include "tests/support/CitySearchSteps.h"
#include "tests/support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <vector>

using PlayedOutskirtsSearch = Tide::CH1_CityOutskirts_DHO;

namespace testsupport {

void PlayCityOutskirtsHoSteps(ScriptedPlayer& player, Tide::CH1_CityOutskirts_DHO& scene) {
    // A row with an empty catcher only finds its object; the row after it uses that object. So the
    // first row finds kTakeScoop, and the second takes it up, clicks kSandCatcher and waits for
    // kSandScopeKey. kScopeTakeSand and kBrushPaint have no find row, because their use waits for
    // them to arrive.
    const std::vector<CitySearchStep> steps{
        {PlayedOutskirtsSearch::kTakeScoop, "", L""},
        {PlayedOutskirtsSearch::kTakeScoop, PlayedOutskirtsSearch::kSandCatcher,
         PlayedOutskirtsSearch::kSandScopeKey},
        // The sand in the scoop comes into the panel by itself.
        {PlayedOutskirtsSearch::kScopeTakeSand, PlayedOutskirtsSearch::kBottleCatcher,
         PlayedOutskirtsSearch::kScissorsKey},
        {PlayedOutskirtsSearch::kTakeScissors, "", L""},
        {PlayedOutskirtsSearch::kTakeScissors, PlayedOutskirtsSearch::kCutCatcher,
         PlayedOutskirtsSearch::kMagicStickKey},
        {PlayedOutskirtsSearch::kTakeMagicStick, "", L""},
        {PlayedOutskirtsSearch::kTakeMagicStick, PlayedOutskirtsSearch::kBalloonCatcher,
         PlayedOutskirtsSearch::kTakePaintKey},
        {PlayedOutskirtsSearch::kTakePaint, "", L""},
        {PlayedOutskirtsSearch::kTakePaint, PlayedOutskirtsSearch::kScalesCatcher,
         PlayedOutskirtsSearch::kTakeBrushKey},
        {PlayedOutskirtsSearch::kTakeBrush, "", L""},
        {PlayedOutskirtsSearch::kTakeBrush, PlayedOutskirtsSearch::kMixCatcher,
         PlayedOutskirtsSearch::kBrushPaintKey},
        // The brush with paint comes by itself.
        {PlayedOutskirtsSearch::kBrushPaint, PlayedOutskirtsSearch::kCufflinksCatcher,
         PlayedOutskirtsSearch::kPaintCufflinksKey},
        {PlayedOutskirtsSearch::kPaintCufflinks, "", L""},
        {PlayedOutskirtsSearch::kPaintCufflinks, PlayedOutskirtsSearch::kRavenCatcher,
         PlayedOutskirtsSearch::kTakeGoldKey},
        {PlayedOutskirtsSearch::kTakeGold, "", L""},
    };
    ASSERT_NO_FATAL_FAILURE(PlayCitySearchSteps(player, scene, steps));
    // Completion may still be pending or already done at this moment, so either one passes.
    EXPECT_TRUE(scene.IsCompletionPending() || scene.IsCompleted());
}

void PlayCityOutskirtsHoToItsReward(Tide::QuenApp& app) {
    // The cast gives null both when no dynamic search is shown and when a different one is, so the
    // assert below covers both cases.
    auto* scene = dynamic_cast<PlayedOutskirtsSearch*>(CurrentCitySearch(app));
    ASSERT_NE(scene, nullptr) << "the outskirts' search is played by its own class";
    ScriptedPlayer player(app, *scene, [scene](const std::string& name) { return scene->FindObject(name); });
    ASSERT_TRUE(player.WaitForEntry()) << player.LastError();
    ASSERT_NO_FATAL_FAILURE(PlayCityOutskirtsHoSteps(player, *scene));
    ASSERT_NO_FATAL_FAILURE(ClickCitySearchWindowAway(player, *scene));
}

} // namespace testsupport
