// Vasco's prison played with real clicks in the started game on the sample tree, in the bonus
// chapter's save slot, from the state a player comes down the hatch in with the hook, the algae, the
// wrench, the blank sheet and the black printing tape: the razor, the note and the shell, the rope
// with the hook made on the table, the machinery's cover and its search, the code printed and taken,
// and the way back up to the fortress. The hint button is asked before every step and must point
// where the next action is.
#include "tests/support/VascoPrisonSteps.h"

#include "core/UserAccounts.h"
#include "content/bonus/CE_VascoPrison.h"

#include <gtest/gtest.h>

namespace {

using Tide::CE_VascoPrison;

class VascoPrisonPlay : public testsupport::VascoPrisonSteps {};

TEST_F(VascoPrisonPlay, FromTheRazorToThePrintedCode) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("ce-prison-play", CE_VascoPrison::kSceneId,
                                     {CE_VascoPrison::kHook, CE_VascoPrison::kAlgae, CE_VascoPrison::kWrench,
                                      CE_VascoPrison::kPaperBlank, CE_VascoPrison::kTape},
                                     {CE_VascoPrison::kHintRazor, CE_VascoPrison::kHintCode},
                                     [] { Tide::SetSaveSlot(1); }));
    ASSERT_NO_FATAL_FAILURE(PrisonRazor());
    ASSERT_NO_FATAL_FAILURE(PrisonNoteAndShell());
    ASSERT_NO_FATAL_FAILURE(PrisonRope());
    ASSERT_NO_FATAL_FAILURE(PrisonMachinery());
    ASSERT_NO_FATAL_FAILURE(PrisonMachinerySearch());
    ASSERT_NO_FATAL_FAILURE(PrisonTypewriter());
    ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftIn(CE_VascoPrison::kSceneId));

    for (int id = CE_VascoPrison::kHintRazor; id <= CE_VascoPrison::kHintCode; ++id)
        EXPECT_TRUE(DoneSaved(id)) << id;
    ASSERT_NO_FATAL_FAILURE(ExpectInventory({CE_VascoPrison::kRazor, CE_VascoPrison::kRopeWithHook,
                                             L"CE-ACCUMULATOR", CE_VascoPrison::kPaperWithCode}));
    ASSERT_NO_FATAL_FAILURE(PrisonBackToTheFortress());
    ExpectNoDataGaps();
}

} // namespace
