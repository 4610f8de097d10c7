// The canyon played with real clicks in the started game on the sample tree, over its four visits in
// the chapter. Up from the mountain path with the scoop part and the tape: the machete and the shovel
// from the miners' table. Back with the resistor and the saw (the state of the visit in between
// written as a player would bring it): the lift panel played to its win and the way up to the peak.
// Down from the peak with the flag, the broken rake and the boot: the mirror wiped and taken, the
// climbing boots made and taken. Back with the bowler of water: the lava cooled and the rune taken.
// The hint button is asked before every step and must point where the next action is.
#include "content/chapter2/CH2_Canyon.h"

#include "core/NamedValueStore.h"
#include "hud/InventoryPanel.h"
#include "tests/support/CanyonSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Tide::CH2_Canyon;

using testsupport::HintRange;

namespace {

class CanyonPlay : public testsupport::CanyonSteps {
protected:
    // Writes the inventory the player brings to the next visit and enters the canyon again. The panel
    // is let settle first, so that nothing it saves afterwards overwrites what is written.
    void ComeBackWith(const std::vector<std::wstring>& items) {
        ASSERT_NO_FATAL_FAILURE(WaitPanelSettled());
        SetInventory(items);
        ASSERT_NO_FATAL_FAILURE(ReturnTo(CH2_Canyon::kSceneId));
    }
    // The hint button has nothing of the canyon's own to show.
    void ExpectNothingLeftHere() { ExpectNothingLeftIn(CH2_Canyon::kSceneId); }
};

} // namespace

TEST_F(CanyonPlay, FourVisitsFromTheMacheteToTheRune) {
    // The canyon's actions and the lift panel's are open; the chapter's other locations are done.
    ASSERT_NO_FATAL_FAILURE(ArriveAt("canyon-play", CH2_Canyon::kSceneId,
                                     // the tape comes from the ship house, the scoop part from the path
                                     {L"CH2-WIRE-CUTTER", L"CH2-TAPE", L"CH2-CSOOP-PART"}, {142, 193},
                                     [] { MarkHintsDone(HintRange(144, 178)); }));
    EXPECT_FALSE(Answers("CATCHER_TP_FORWARD"));
    EXPECT_TRUE(Answers("CATHCER_TELEPORT_MG"));
    EXPECT_EQ(Alpha("CH2-Canyon_mg-start_f"), 255);

    // ---- Up from the mountain path ----
    ASSERT_NO_FATAL_FAILURE(CanyonMachete());
    ASSERT_NO_FATAL_FAILURE(CanyonShovel());
    ExpectInventory({L"CH2-WIRE-CUTTER", L"CH2-MACHETE", L"CH2-CSOOP"});
    ExpectDone({188, 189, 190, 191, 192, 193}, true);
    ExpectDone({179, 180, 181, 182, 183, 184, 185, 186, 187, 142, 143}, false);

    // ---- With the resistor and the saw from the tent ----
    ASSERT_NO_FATAL_FAILURE(
        ComeBackWith({L"CH2-WIRE-CUTTER", L"CH2-MACHETE", L"CH2-CSOOP", L"CH2-RESISTOR", L"CH2-SAW"}));
    ASSERT_NO_FATAL_FAILURE(CanyonLift());
    ExpectInventory({L"CH2-WIRE-CUTTER", L"CH2-MACHETE", L"CH2-CSOOP", L"CH2-SAW"});
    ASSERT_NO_FATAL_FAILURE(CanyonToThePeak());

    // ---- Down from the peak: the flag cut down, the rake found, the boot from the search ----
    ASSERT_NO_FATAL_FAILURE(ComeBackWith(
        {L"CH2-WIRE-CUTTER", L"CH2-MACHETE", L"CH2-SAW", L"CH2-FLAG", L"CH2-BROKE-RAKE", L"CH2-BOOT"}));
    EXPECT_TRUE(Answers("CATCHER_TP_FORWARD")) << "the lift stays working";
    ASSERT_NO_FATAL_FAILURE(CanyonMirror());
    ASSERT_NO_FATAL_FAILURE(CanyonRake());
    ASSERT_NO_FATAL_FAILURE(CanyonBoot());
    ASSERT_NO_FATAL_FAILURE(CanyonSaw());
    ASSERT_NO_FATAL_FAILURE(CanyonTeethOnTheBoot());
    ExpectInventory({L"CH2-WIRE-CUTTER", L"CH2-MACHETE", L"CH2-MIRROR", L"CH2-CLIMBING-BOOTS"});
    ExpectDone(HintRange(179, 180), true);
    ExpectDone(HintRange(183, 193), true);
    ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftHere());

    // ---- With the bowler filled on the second shore ----
    ASSERT_NO_FATAL_FAILURE(ComeBackWith({L"CH2-WIRE-CUTTER", L"CH2-MACHETE", L"CH2-BOWLER-WATER"}));
    ASSERT_NO_FATAL_FAILURE(CanyonRune());
    ExpectInventory({L"CH2-WIRE-CUTTER", L"CH2-MACHETE", L"CH2-BOREAN-RUNE-2"});
    ExpectDone(HintRange(179, 193), true);
    ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftHere());
    ExpectNoDataGaps();
}
