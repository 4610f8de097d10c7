/*
 * Plays the search from a table: each row of kUses names an object, the catcher it is used on, the
 * flag this sets and the object it brings out. The loop depends on the row order, because each
 * row's `next` is the `step` of the row after it. The clamp, `next` of the last row, has no row of
 * its own and is clicked after the loop. DynamicSearchPlay does the waiting and clicking on the
 * scene found on screen at the start.
 */
#include "tests/support/HouseShipHoPlay.h"

#include "content/hidden_object/CH1_HouseShip_DHO.h"
#include "scenes/DynamicObject.h"
#include "tests/support/DynamicSearchPlay.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

namespace {

using Tide::CH1_HouseShip_DHO;
using Tide::DynamicObject;

constexpr int kStepTicks = 400;

// Each object of the chain, where it goes, the flag that its step sets and the object it brings out.
struct ShipUse {
    const char* step;
    const char* catcher;
    const wchar_t* flag;
    const char* next;
};

const ShipUse kUses[] = {
    {CH1_HouseShip_DHO::kKnife, CH1_HouseShip_DHO::kWebCatcher, CH1_HouseShip_DHO::kBrushKey,
     CH1_HouseShip_DHO::kBrush},
    {CH1_HouseShip_DHO::kBrush, CH1_HouseShip_DHO::kDustCatcher, CH1_HouseShip_DHO::kPouchKey,
     CH1_HouseShip_DHO::kPouch},
    {CH1_HouseShip_DHO::kPouch, CH1_HouseShip_DHO::kSlotCatcher, CH1_HouseShip_DHO::kCoinKey,
     CH1_HouseShip_DHO::kCoin},
    {CH1_HouseShip_DHO::kCoin, CH1_HouseShip_DHO::kCanCatcher, CH1_HouseShip_DHO::kWaterKey,
     CH1_HouseShip_DHO::kWater},
    {CH1_HouseShip_DHO::kWater, CH1_HouseShip_DHO::kPlantCatcher, CH1_HouseShip_DHO::kClampKey,
     CH1_HouseShip_DHO::kClamp},
};

} // namespace

void PlayHouseShipSearchToItsEnd(ScriptedVelkorGame& game) {
    auto* scene = dynamic_cast<CH1_HouseShip_DHO*>(game.CurrentScene());
    ASSERT_NE(scene, nullptr) << "the house ship's search is on screen";
    DynamicSearchPlay play(game, *scene);
    // A fatal assertion leaves only the function it stands in, so every helper call is wrapped to
    // end this play as well when the helper fails.
    ASSERT_NO_FATAL_FAILURE(play.WaitForEntry());

    for (const ShipUse& use : kUses) {
        SCOPED_TRACE(use.step);
        // Only a findable object is clicked; in any other state the loop just waits for it to land
        // before using it.
        if (play.State(use.step) == DynamicObject::kFindable)
            ASSERT_NO_FATAL_FAILURE(play.Find(use.step));
        else
            ASSERT_NO_FATAL_FAILURE(play.WaitLanded(use.step));
        ASSERT_NO_FATAL_FAILURE(play.Use(use.step, use.catcher));
        EXPECT_EQ(scene->GetGuiLevel(), 1) << "the picture is closed while the step plays";
        // The std::string on the right makes this a comparison of text; two plain char pointers
        // would compare addresses.
        if (use.step == std::string(CH1_HouseShip_DHO::kWater)) {
            // The clamp shows with the end of the pouring, and can be found half a second later.
            ASSERT_NO_FATAL_FAILURE(play.WaitFor(
                [&] { return scene->FindObject(CH1_HouseShip_DHO::kClampPicture)->GetColor().a > 0; }, kStepTicks,
                "the clamp shows"));
            // Must be checked before WaitUsed below, after which the clamp, as this row's `next`,
            // is expected to be findable.
            EXPECT_EQ(play.State(CH1_HouseShip_DHO::kClamp), DynamicObject::kNotFindable);
            EXPECT_EQ(scene->GetGuiLevel(), 1);
        }
        ASSERT_NO_FATAL_FAILURE(play.WaitUsed(use.step, kStepTicks));
        EXPECT_TRUE(CH1_HouseShip_DHO::Flag(use.flag));
        EXPECT_EQ(play.State(use.next), DynamicObject::kFindable) << use.next << " shows up";
    }
    // The clamp is the last object: the completion keeps the picture closed after it.
    ASSERT_TRUE(play.Player().Click(std::string(CH1_HouseShip_DHO::kClamp) + "_hi")) << play.Player().LastError();
    EXPECT_EQ(play.State(CH1_HouseShip_DHO::kClamp), DynamicObject::kFound);
    ASSERT_NO_FATAL_FAILURE(play.LeaveThroughCompletion(CH1_HouseShip_DHO::kBackSceneId));
}

} // namespace testsupport
