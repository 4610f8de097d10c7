// The second shore played with real mouse events on the sample tree, in one started game. The first
// visit comes down the glacier from the slope with the bowler: the search of the beach is played to
// its end by its rules and gives the chisel, the bowler is filled at the stream, and in the pantheon
// the note is read before the staff and the cylinder are taken. The second visit brings the altar
// sphere from the slope: the whistle carving is played to its end by its rules with the sphere, the
// staff and the chisel, and the whistle calls the dolphin, whose movie ends on the first shore with
// the whistle kept and its hint action done. Before every step the hint button is pressed and must
// point where the next action really is.
#include "content/chapter2/CH2_Shore2.h"

#include "core/NamedValueStore.h"
#include "hints/HintObj.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/SecondShoreSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Tide::CH2_Shore2;

namespace {

using Shore2 = CH2_Shore2;

class SecondShorePlay : public testsupport::LocationRevisit, public testsupport::SecondShoreSteps {
protected:
    // Arrives at the second shore in the suite's game (started by the first arrival) with `items`, its
    // `steps` saved (and its search complete), its actions `done` and the actions `openElsewhere` of other
    // scenes still to do; every other action of the game is done.
    void Arrive(const std::vector<std::wstring>& items, const std::vector<std::wstring>& steps,
                const std::vector<int>& done, const std::vector<int>& openElsewhere, bool searchComplete) {
        ASSERT_NO_FATAL_FAILURE(
            Revisit("shore2-play", Shore2::kSceneId, items, {Shore2::kHintStaff, Shore2::kHintNote}, [&] {
                for (const std::wstring& key : steps)
                    Tide::SetProfileBool(L"CH2-Shore2_" + key, true);
                MarkHintsDone(done);
                if (searchComplete) Tide::SetProfileInt(L"CH2-Shore2HO_complete_no_object_name", 1);
                for (int id : openElsewhere)
                    Tide::SetProfileInt(Tide::HintObj::DoneKey(id), 0);
            }));
        ASSERT_NO_FATAL_FAILURE(Shore2Arrival());
    }
};

TEST_F(SecondShorePlay, FromTheSearchAndThePantheonToTheCarvingAndTheDolphin) {
    // ---- Down the glacier from the slope ----
    ASSERT_NO_FATAL_FAILURE(Arrive({L"CH2-BOWLER", L"CH2-BUSH"}, {}, {}, {}, false));
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    ASSERT_NO_FATAL_FAILURE(Shore2Search());
    ASSERT_NO_FATAL_FAILURE(Shore2FillTheBowler());
    ASSERT_NO_FATAL_FAILURE(Shore2Pantheon());
    ExpectInventory({L"CH2-BUSH", L"CH2-CHISEL", L"CH2-BOWLER-WATER", L"CH2-WOODEN-STAFF", L"CH2-CYLINDER"});
    ExpectDone({173, 174, 176, 177, 178}, true);
    ExpectDone({Shore2::kHintWhistle}, false);
    ExpectNotes({Shore2::kNotePantheon});

    // ---- Back with the altar sphere from the slope ----
    ASSERT_NO_FATAL_FAILURE(Arrive(
        {L"CH2-ALTAR-SHPER", L"CH2-WOODEN-STAFF", L"CH2-CHISEL", L"CH2-CYLINDER"},
        {Shore2::kNoteReadKey, Shore2::kStaffTakenKey, Shore2::kCylinderTakenKey, Shore2::kBowlerFilledKey},
        {173, 174, 176, 177, 178}, {231, 232, 233, 234, 235}, true));
    ASSERT_NO_FATAL_FAILURE(Shore2Carving());
    ExpectInventory({L"CH2-WHISTLE", L"CH2-CYLINDER"});
    ASSERT_NO_FATAL_FAILURE(Shore2Whistle());
    ExpectInventory({L"CH2-WHISTLE", L"CH2-CYLINDER"});
    ExpectDone({173, 174, 175, 176, 177, 178, 231, 232, 233, 234, 235}, true);
    ExpectNoDataGaps();
}

} // namespace
