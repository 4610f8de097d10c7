// Velkor's room entered at every saved step of its places, on the real scene of the sample tree: the
// drawing (lens taken, paper read), the mechanism (plate taken, eel in) and the projector (lens and
// card in, in either order, the decoder taken). The look (which catchers answer, which pictures
// show, the projector's close-up) and the hint button's answer are rebuilt from the saved steps alone.
#include "content/chapter3/CH3_Velkor_Room.h"

#include "core/NamedValueStore.h"
#include "hud/JournalSystem.h"
#include "scenes/CloseUpLoaderBase.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/SceneLook.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Tide::CH3_Velkor_Room;

namespace {

using Room = CH3_Velkor_Room;

// The checks compare over this whole list, so a name that a row leaves out is expected not to
// answer. A new catcher of the room has to be added here as well as to the rows, or no row will
// notice it.
const std::vector<std::string> kRoomCatchers = {"CATCHER_DrawingCU", "CATCHER_MechanismCU",
                                                "CATCHER_ProjectorCU"};
// The pictures looked at in each row. The first three stand for things still to be taken, and the
// rest appear as the mechanism and the projector are filled.
const std::vector<std::string> kRoomPictures = {
    "CH3-Velkor-room_emptylens_f",     "CH3-Velkor-room_paper_f",    "CH3-Velkor-room_lever_f",
    "CH3-Velkor-room_electrisity_lm2", "CH3-Velkor-room_ugor_lm2",   "seq_VelkorChamber_Eel_Idle",
    "CH3-Velkor-room_lens_f",          "CH3-Velkor-room_plastina_f",
};
const std::vector<std::string> kProjectorCatchers = {"CATHCER_USE_LENS_MEMORY", "CATHCER_TAKE_DECODER"};
const std::vector<std::string> kProjectorPictures = {"CH3-Velkor-room-CU-Projector_CH3-FULL-LENS_f",
                                                     "CH3-Velkor-room-CU-Projector_CH3-MEMORY-CARD_f"};

// The hint action each saved step marks done when it is played.
const std::pair<const wchar_t*, int> kHintOfRoomStep[] = {
    {Room::kLensTakenKey, 243}, {Room::kLeverTakenKey, 244}, {Room::kEelUsedKey, 245},
    {Room::kLensUsedKey, 246},  {Room::kCardUsedKey, 247},   {Room::kDecoderTakenKey, 248},
    {Room::kPaperReadKey, 491},
};

// Any negative value makes the test skip the hint check, since it asks only when the hint is 0 or
// more.
constexpr int kRoomHintNotAsked = -2;
// The three pictures that come with the eel. They are expected in the rows that have kEelUsedKey
// among their steps and in no others.
constexpr const char* kPowered =
    "CH3-Velkor-room_electrisity_lm2 CH3-Velkor-room_ugor_lm2 seq_VelkorChamber_Eel_Idle";

// The projector's close-up as it opens.
struct ProjectorLook {
    const char* catchersOn;
    const char* shown;
};
// Used with the eel in as well as at first entry: power alone changes nothing in the close-up
// while both parts are missing.
const ProjectorLook kProjectorEmpty = {"CATHCER_USE_LENS_MEMORY", ""};
const ProjectorLook kProjectorCardOnly = {"CATHCER_USE_LENS_MEMORY",
                                          "CH3-Velkor-room-CU-Projector_CH3-MEMORY-CARD_f"};
// Both parts are in, so nothing is left to place, but without the eel the decoder cannot be taken
// either: neither catcher answers.
const ProjectorLook kProjectorUnpowered = {"", "CH3-Velkor-room-CU-Projector_CH3-FULL-LENS_f "
                                               "CH3-Velkor-room-CU-Projector_CH3-MEMORY-CARD_f"};
// Shows the same two pictures as the unpowered look. The decoder's catcher is the only difference
// between them.
const ProjectorLook kProjectorReady = {"CATHCER_TAKE_DECODER",
                                       "CH3-Velkor-room-CU-Projector_CH3-FULL-LENS_f "
                                       "CH3-Velkor-room-CU-Projector_CH3-MEMORY-CARD_f"};

// One saved position and what the entry must make of it. The rows fill it by position, so a new
// field in the middle shifts the values of each row.
struct RoomLookCase {
    const char* name;
    // Keys are given without the scene's prefix, which the test adds when it saves them.
    std::vector<const wchar_t*> steps; // scene bools of the room set true
    std::vector<std::wstring> items;
    const char* catchersOn;
    // A string rather than a pointer, because two rows join kPowered with further pictures and the
    // row has to own the result.
    std::string shown;
    int hint;
    const char* hintNode;
    const ProjectorLook* projector; // null: the close-up is not opened
};

// The rows follow play, with the projector's parts tried in different orders. For example, with
// the lens and the card in but no eel, both part pictures show, the mechanism still answers, and
// the hint is kHintPutEel at CATCHER_MechanismCU.
const RoomLookCase kRoomCases[] = {
    {"first entry",
     {},
     {},
     "CATCHER_DrawingCU CATCHER_MechanismCU CATCHER_ProjectorCU",
     "CH3-Velkor-room_emptylens_f CH3-Velkor-room_paper_f CH3-Velkor-room_lever_f",
     Room::kHintTakeLens,
     "CATCHER_DrawingCU",
     &kProjectorEmpty},
    {"lens taken, the paper unread",
     {Room::kLensTakenKey},
     {Room::kEmptyLens},
     "CATCHER_DrawingCU CATCHER_MechanismCU CATCHER_ProjectorCU",
     "CH3-Velkor-room_paper_f CH3-Velkor-room_lever_f",
     Room::kHintTakeLever,
     "CATCHER_MechanismCU",
     nullptr},
    {"drawing done, the plate taken",
     {Room::kLensTakenKey, Room::kPaperReadKey, Room::kLeverTakenKey},
     {Room::kEmptyLens, Room::kPlate},
     "CATCHER_MechanismCU CATCHER_ProjectorCU",
     "",
     kRoomHintNotAsked,
     nullptr,
     nullptr},
    {"card in first",
     {Room::kLensTakenKey, Room::kPaperReadKey, Room::kLeverTakenKey, Room::kCardUsedKey},
     {Room::kLens},
     "CATCHER_MechanismCU CATCHER_ProjectorCU",
     "CH3-Velkor-room_plastina_f",
     Room::kHintPutLens,
     "CATCHER_ProjectorCU",
     &kProjectorCardOnly},
    {"eel in",
     {Room::kLensTakenKey, Room::kPaperReadKey, Room::kLeverTakenKey, Room::kEelUsedKey},
     {Room::kLens, Room::kMemoryCard},
     "CATCHER_ProjectorCU",
     kPowered,
     Room::kHintPutLens,
     "CATCHER_ProjectorCU",
     &kProjectorEmpty},
    {"lens and card in, no power",
     {Room::kLensTakenKey, Room::kPaperReadKey, Room::kLeverTakenKey, Room::kLensUsedKey, Room::kCardUsedKey},
     {Room::kCagedEel},
     "CATCHER_MechanismCU CATCHER_ProjectorCU",
     "CH3-Velkor-room_lens_f CH3-Velkor-room_plastina_f",
     Room::kHintPutEel,
     "CATCHER_MechanismCU",
     &kProjectorUnpowered},
    {"memories seen, the decoder waiting",
     {Room::kLensTakenKey, Room::kPaperReadKey, Room::kLeverTakenKey, Room::kEelUsedKey, Room::kLensUsedKey,
      Room::kCardUsedKey},
     {},
     "CATCHER_ProjectorCU",
     std::string(kPowered) + " CH3-Velkor-room_lens_f CH3-Velkor-room_plastina_f",
     Room::kHintTakeDecoder,
     "CATCHER_ProjectorCU",
     &kProjectorReady},
    {"decoder taken",
     {Room::kLensTakenKey, Room::kPaperReadKey, Room::kLeverTakenKey, Room::kEelUsedKey, Room::kLensUsedKey,
      Room::kCardUsedKey, Room::kDecoderTakenKey},
     {Room::kDecoder},
     "",
     std::string(kPowered) + " CH3-Velkor-room_plastina_f",
     kRoomHintNotAsked,
     nullptr,
     nullptr},
};

// Adds nothing to the base class; it gives these tests a suite name of their own.
class VelkorRoomLook : public testsupport::LocationRevisit {};

// All rows run in one test. A failed EXPECT lets the loop go on, while a failed ASSERT ends the
// test and leaves the later rows unplayed.
TEST_F(VelkorRoomLook, EverySavedStepRebuildsTheSameLook) {
    for (const RoomLookCase& c : kRoomCases) {
        // Puts the row's name into each failure message, as the line number alone does not tell
        // which row failed.
        SCOPED_TRACE(c.name);
        // The room's actions are open, the others done.
        ASSERT_NO_FATAL_FAILURE(Revisit("velkor-room-look", Room::kSceneId, c.items, {243, 491}, [&] {
            // The room's actions are 243 to 248 and 491, so the span given to Revisit also takes
            // in ids of other places. Marking 249 to 490 done leaves just the seven in
            // kHintOfRoomStep open.
            MarkHintsDone(testsupport::HintRange(249, 490));
            // Counts the eel, the lens and the card among the row's steps. With all three the note
            // is saved as seen; the row with lens and card but no eel reaches 2, so its note stays
            // absent.
            int mechanismParts = 0;
            for (const wchar_t* key : c.steps) {
                Tide::SetProfileBool(std::wstring(L"CH3-Velkor-Room_") + key, true);
                // Played steps must have their hint action done too, or the button could offer
                // what is already behind the player. The key is compared as a wstring because ==
                // on two pointers would compare addresses, not text.
                for (const auto& [step, hint] : kHintOfRoomStep)
                    if (std::wstring(step) == key) MarkHintsDone({hint});
                for (const wchar_t* part : {Room::kEelUsedKey, Room::kLensUsedKey, Room::kCardUsedKey})
                    mechanismParts += std::wstring(part) == key;
            }
            // The mechanism whole: its memories were seen to their end, which left their note.
            Tide::JournalSystem::SetNoteState(Room::kNoteMemories, mechanismParts == 3
                                                                       ? Tide::JournalSystem::kSeen
                                                                       : Tide::JournalSystem::kAbsent);
        }));
        ASSERT_NE(Here<Room>(), nullptr) << "the room's own class plays it";
        EXPECT_EQ(OpenMonolog(), nullptr) << "no memories at entry";
        // Words gives a set, so the order of names within a row's string does not matter.
        EXPECT_EQ(testsupport::AnsweringIn(*m_scene, kRoomCatchers), testsupport::Words(c.catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*m_scene, kRoomPictures), testsupport::Words(c.shown.c_str()));
        if (c.hint >= 0) {
            // A fatal failure inside a helper only leaves that helper. The wrapper stops the test
            // here as well, before it goes on with a wrong state.
            ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
        }
        if (c.projector == nullptr) continue;
        // Opened through the room's own catcher, so this needs a row in which CATCHER_ProjectorCU
        // answers. It comes after the room's look and the hint have been checked.
        ASSERT_NO_FATAL_FAILURE(Open(Room::kProjectorCatcher, Room::kProjectorCloseUp));
        Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
        ASSERT_NE(closeUp, nullptr);
        EXPECT_EQ(testsupport::AnsweringIn(*closeUp, kProjectorCatchers),
                  testsupport::Words(c.projector->catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*closeUp, kProjectorPictures), testsupport::Words(c.projector->shown));
    }
}

} // namespace
