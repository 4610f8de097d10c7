#include "tests/support/SmallIslandHoPlay.h"

#include "content/hidden_object/CH1_SmallIsland_DHO.h"
#include "scenes/DynamicObject.h"
#include "tests/support/DynamicSearchPlay.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

namespace {

using Tide::CH1_SmallIsland_DHO;
using Tide::DynamicObject;

// Step animations of the sample tree last one to two seconds.
constexpr int kIslandStepTicks = 400;

// One use: the object, where it goes, the flag it sets and the object that shows up after it.
struct IslandUse {
    const char* step;
    const char* catcher;
    const wchar_t* flag;
    const char* next;
};

// In an order the chain allows; objects found on the way are listed in kFindBefore.
const IslandUse kIslandUses[] = {
    {CH1_SmallIsland_DHO::kKnife, CH1_SmallIsland_DHO::kCutRopeCatcher, CH1_SmallIsland_DHO::kRopeCutKey,
     CH1_SmallIsland_DHO::kRope},
    {CH1_SmallIsland_DHO::kWateringCan, CH1_SmallIsland_DHO::kTakeWaterCatcher,
     CH1_SmallIsland_DHO::kCanFilledKey, CH1_SmallIsland_DHO::kCanWithWater},
    {CH1_SmallIsland_DHO::kRope, CH1_SmallIsland_DHO::kRodCatcher, CH1_SmallIsland_DHO::kRodMadeKey,
     CH1_SmallIsland_DHO::kFishRod},
    {CH1_SmallIsland_DHO::kCanWithWater, CH1_SmallIsland_DHO::kWormCatcher, CH1_SmallIsland_DHO::kWormOutKey,
     nullptr},
    {CH1_SmallIsland_DHO::kFishRod, CH1_SmallIsland_DHO::kHookCatcher, CH1_SmallIsland_DHO::kWormOnHookKey,
     CH1_SmallIsland_DHO::kRodWithWorm},
    {CH1_SmallIsland_DHO::kRodWithWorm, CH1_SmallIsland_DHO::kFishCatcher,
     CH1_SmallIsland_DHO::kFishCaughtKey, CH1_SmallIsland_DHO::kFish},
    {CH1_SmallIsland_DHO::kFish, CH1_SmallIsland_DHO::kSeagullCatcher, CH1_SmallIsland_DHO::kMusselGivenKey,
     CH1_SmallIsland_DHO::kMussel},
    {CH1_SmallIsland_DHO::kMussel, CH1_SmallIsland_DHO::kCrabCatcher, CH1_SmallIsland_DHO::kWhistleLeftKey,
     CH1_SmallIsland_DHO::kWhistle},
};

} // namespace

void PlaySmallIslandSearchToItsEnd(ScriptedVelkorGame& game) {
    auto* scene = dynamic_cast<CH1_SmallIsland_DHO*>(game.CurrentScene());
    ASSERT_NE(scene, nullptr) << "the small island's search is on screen";
    DynamicSearchPlay play(game, *scene);
    ASSERT_NO_FATAL_FAILURE(play.WaitForEntry());

    for (const IslandUse& use : kIslandUses) {
        SCOPED_TRACE(use.step);
        // The water and the fish are taken at once; every other object is found in the picture.
        if (play.State(use.step) == DynamicObject::kFindable)
            ASSERT_NO_FATAL_FAILURE(play.Find(use.step));
        else
            ASSERT_NO_FATAL_FAILURE(play.WaitLanded(use.step));
        ASSERT_NO_FATAL_FAILURE(play.Use(use.step, use.catcher));
        ASSERT_NO_FATAL_FAILURE(play.WaitUsed(use.step, kIslandStepTicks));
        EXPECT_TRUE(CH1_SmallIsland_DHO::Flag(use.flag));
        if (use.next != nullptr) {
            EXPECT_GE(play.State(use.next), DynamicObject::kFindable) << use.next << " shows up";
        }
    }
    // The whistle is the last object: the completion keeps the picture closed after it.
    ASSERT_EQ(play.State(CH1_SmallIsland_DHO::kWhistle), DynamicObject::kFindable);
    ASSERT_TRUE(play.Player().Click(std::string(CH1_SmallIsland_DHO::kWhistle) + "_hi")) << play.Player().LastError();
    EXPECT_EQ(play.State(CH1_SmallIsland_DHO::kWhistle), DynamicObject::kFound);
    ASSERT_NO_FATAL_FAILURE(play.LeaveThroughCompletion(CH1_SmallIsland_DHO::kBackSceneId));
}

} // namespace testsupport
