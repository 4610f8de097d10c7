// Velkor's room played with real clicks in the started game on the sample tree: the first visit from
// the city's centre (the empty lens and the paper on the drawing, the lever plate from the
// mechanism), and the memories, which start from whichever of the eel, the filled lens and the memory
// card comes last: every one of the six orders is played, each from a new player in one started game,
// through the memories to the decoder. The hint button is asked before every step and must point
// where the next action is.
#include "tests/support/LocationRevisit.h"
#include "tests/support/VelkorRoomSteps.h"

#include "core/NamedValueStore.h"
#include "content/chapter3/CH3_Velkor_Room.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::HintRange;
using Tide::CH3_Velkor_Room;

namespace {

using Room = CH3_Velkor_Room;

class VelkorRoomPlay : public testsupport::VelkorRoomSteps, public testsupport::LocationRevisit {
protected:
    // The room's actions are open; the rest of the chapter is done.
    static constexpr OpenHints kRoomHints{243, 491};
    static void RoomOthersDone() { MarkHintsDone(HintRange(249, 490)); }
};

TEST_F(VelkorRoomPlay, FirstVisitTakesTheEmptyLensReadsThePaperAndTakesThePlate) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("velkor-room-first", Room::kSceneId, {}, kRoomHints, RoomOthersDone));
    EXPECT_EQ(Alpha("CH3-Velkor-room_lens_f"), 0) << "nothing in the projector yet";
    EXPECT_EQ(Alpha("seq_VelkorChamber_Eel_Idle"), 0) << "no eel in the socket yet";
    ASSERT_NO_FATAL_FAILURE(VelkorDrawing());
    ASSERT_NO_FATAL_FAILURE(VelkorLeverPlate());
    ExpectInventory({Room::kEmptyLens, Room::kPlate});
    ExpectDone({Room::kHintTakeLens, Room::kHintTakeLever, Room::kHintReadPaper}, true);
    ExpectDone({Room::kHintPutEel, Room::kHintPutLens, Room::kHintPutCard, Room::kHintTakeDecoder}, false);
    // The eel, the lens and the card lie elsewhere.
    ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftIn(Room::kSceneId));
    ExpectNoDataGaps();
}

// One order of the three steps that lead to the memories.
enum PowerStep { kEel, kLens, kCard };
struct MemoriesOrder {
    const char* name;
    PowerStep steps[3];
};
const MemoriesOrder kMemoriesOrders[] = {
    {"eel, lens, card", {kEel, kLens, kCard}}, {"eel, card, lens", {kEel, kCard, kLens}},
    {"lens, eel, card", {kLens, kEel, kCard}}, {"card, eel, lens", {kCard, kEel, kLens}},
    {"lens, card, eel", {kLens, kCard, kEel}}, {"card, lens, eel", {kCard, kLens, kEel}},
};

TEST_F(VelkorRoomPlay, TheMemoriesStartFromWhicheverOfEelLensAndCardComesLast) {
    for (const MemoriesOrder& order : kMemoriesOrders) {
        SCOPED_TRACE(order.name);
        // Back from the jungle and the ancestors' hall with the caged eel, the filled lens and the card.
        ASSERT_NO_FATAL_FAILURE(Revisit(
            "velkor-room-memories", Room::kSceneId, {Room::kCagedEel, Room::kLens, Room::kMemoryCard},
            kRoomHints, [] {
                RoomOthersDone();
                MarkHintsDone({Room::kHintTakeLens, Room::kHintTakeLever, Room::kHintReadPaper});
                for (const wchar_t* key : {Room::kLensTakenKey, Room::kPaperReadKey, Room::kLeverTakenKey})
                    Tide::SetProfileBool(std::wstring(L"CH3-Velkor-Room_") + key, true);
            }));
        ASSERT_NE(Here<Room>(), nullptr);
        for (PowerStep step : order.steps) {
            if (step == kEel) {
                ASSERT_NO_FATAL_FAILURE(VelkorPutEel());
            }
            if (step == kLens) {
                ASSERT_NO_FATAL_FAILURE(VelkorPutLens());
            }
            if (step == kCard) {
                ASSERT_NO_FATAL_FAILURE(VelkorPutCard());
            }
        }
        ASSERT_NO_FATAL_FAILURE(VelkorMemories());
        ASSERT_NO_FATAL_FAILURE(VelkorTakeDecoder());
        ExpectInventory({Room::kDecoder});
        ExpectDone({Room::kHintPutEel, Room::kHintPutLens, Room::kHintPutCard, Room::kHintTakeDecoder}, true);
        ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftIn(Room::kSceneId));
    }
    ExpectNoDataGaps();
}

} // namespace
