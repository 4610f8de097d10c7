/*
 * Plays one room of chapter 3 by clicking objects by name, then checks hints, saved flags, items
 * and picture alpha. The eel, the lens and the card may go in in different orders, so their steps
 * read the saved flags to learn what is already in and choose the expected hint, message and
 * ending from that. ExpectNextPowerHint starts those steps, and ExpectMemoriesIfComplete decides
 * from the same flags whether the memories should have begun. VelkorMemories needs the three in
 * and leaves the projector open, which VelkorTakeDecoder relies on. Helpers are wrapped in
 * ASSERT_NO_FATAL_FAILURE because a failed ASSERT returns from its own function, not from the
 * caller.
 */
#include "tests/support/VelkorRoomSteps.h"

#include "content/chapter3/CH3_Velkor_Room.h"
#include "hud/InventoryPanel.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/KeySceneBase.h"

namespace testsupport {

namespace {

using Room = Tide::CH3_Velkor_Room;

} // namespace

void VelkorRoomSteps::VelkorDrawing() {
    ASSERT_NE(Here<Room>(), nullptr) << "the room's own class plays it";
    // The same hint is asked twice: with the close-up shut it points at the catcher in the room,
    // and once that is open at the lens inside.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintTakeLens, Room::kDrawingCatcher));
    ASSERT_NO_FATAL_FAILURE(Open(Room::kDrawingCatcher, Room::kDrawingCloseUp));
    EXPECT_EQ(MessageKey(), L"CH3-Velkor-Room-DrawingCU_OPENED");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintTakeLens, "shelf:inv_CH3-EMPTY-PROJECTOR-LENS_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp(Room::kEmptyLensPickUp, Room::kEmptyLens));
    EXPECT_TRUE(Done(Room::kHintTakeLens));
    EXPECT_TRUE(Saved(Room::kLensTakenKey));
    // A close-up that wrongly shut itself after the lens would need some time to go, so the name
    // is read after thirty ticks and not at once.
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Room::kDrawingCloseUp) << "the paper is still to read";
    EXPECT_EQ(Alpha("CH3-Velkor-room_emptylens_f"), 0);

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintReadPaper, "shelf:CATCHER_DrawingCUPaper"));
    ASSERT_NO_FATAL_FAILURE(Open("shelf:CATCHER_DrawingCUPaper", Room::kPaperCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintReadPaper, "shelf:CATHCER_CLICK_ON_PAPER"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_CLICK_ON_PAPER")) << m_player->LastError();
    // With the lens already taken the paper is the last thing left, so this click ends the visit
    // and no closing click is sent. The checks on the room's catcher and the notes need the
    // close-up gone first.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(Room::kHintReadPaper));
    EXPECT_TRUE(Saved(Room::kPaperReadKey));
    EXPECT_FALSE(Answers(Room::kDrawingCatcher)) << "nothing is left on the drawing";
    EXPECT_EQ(Alpha("CH3-Velkor-room_paper_f"), 0);
    EXPECT_TRUE(NoteAdded(Room::kNoteDrawing));
    EXPECT_TRUE(NoteAdded(Room::kNoteDrawingAfter));
}

// The socket is clicked with nothing held, so the answer is a request for the eel and nothing is
// used. Taking the plate does not end the close-up, because the socket is still to be filled. The
// step therefore closes it itself, and the catcher must go on answering or VelkorPutEel could not
// get in.
void VelkorRoomSteps::VelkorLeverPlate() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintTakeLever, Room::kMechanismCatcher));
    ASSERT_NO_FATAL_FAILURE(Open(Room::kMechanismCatcher, Room::kMechanismCloseUp));
    EXPECT_EQ(MessageKey(), L"CH3-Velkor-Room-MechanismCU_OPENED");
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_EEL")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"CH3_Velkor_Room_NEED_USE_EEL_BB");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintTakeLever, "shelf:inv_CH3-PLATE_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp(Room::kPlatePickUp, Room::kPlate));
    EXPECT_TRUE(Done(Room::kHintTakeLever));
    EXPECT_TRUE(Saved(Room::kLeverTakenKey));
    EXPECT_EQ(Alpha("CH3-Velkor-room_lever_f"), 0);
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Room::kMechanismCloseUp) << "the socket still waits";
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_TRUE(Answers(Room::kMechanismCatcher));
}

// Walks the hint ids in the fixed order eel, lens, card and checks the first one not done. With
// the eel in and the lens missing it expects the lens hint, even if the running step is about to
// put in the card. It must be called before the item is used: after the last of the three it finds
// nothing open and fails.
void VelkorRoomSteps::ExpectNextPowerHint() {
    for (int id : {Room::kHintPutEel, Room::kHintPutLens, Room::kHintPutCard}) {
        if (Done(id)) continue;
        ASSERT_NO_FATAL_FAILURE(
            ExpectHint(id, id == Room::kHintPutEel ? Room::kMechanismCatcher : Room::kProjectorCatcher));
        return;
    }
    ADD_FAILURE() << "eel, lens and card are all in";
}

void VelkorRoomSteps::ExpectMemoriesIfComplete() {
    // The flags are read here instead of being passed in, so whichever step comes last takes this
    // branch. It leaves without waiting for the input, which VelkorMemories does at its end.
    if (Saved(Room::kEelUsedKey) && Saved(Room::kLensUsedKey) && Saved(Room::kCardUsedKey)) {
        // The memories may be over already: the end of their video ends them.
        ASSERT_TRUE(
            m_player->WaitUntil([&] { return OpenMonolog() != nullptr || NoteAdded(Room::kNoteMemories); },
                                300, "the memories start"))
            << m_player->LastError();
        // Asked again because the wait above also ends on the note alone, and then there is no
        // monologue whose id could be checked.
        if (OpenMonolog() != nullptr) {
            EXPECT_EQ(OpenMonolog()->GetId(), Room::kMemoriesMonolog);
        }
        return;
    }
    // With at least one of the three missing, nothing may have started, and the next step needs to
    // be able to click.
    EXPECT_EQ(OpenMonolog(), nullptr) << "no memories before eel, lens and card are all in";
    EXPECT_FALSE(NoteAdded(Room::kNoteMemories));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
}

// Works whether or not lens and card are in already; that changes the message and whether the
// memories follow. The plate must have been taken before, since the step expects the mechanism to
// stop answering at its end.
void VelkorRoomSteps::VelkorPutEel() {
    ASSERT_NO_FATAL_FAILURE(ExpectNextPowerHint());
    ASSERT_NO_FATAL_FAILURE(Open(Room::kMechanismCatcher, Room::kMechanismCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintPutEel, "shelf:CATHCER_USE_EEL"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Room::kCagedEel));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_EEL")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Room::kCagedEel, "shelf:CATHCER_USE_EEL"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(Room::kHintPutEel));
    EXPECT_TRUE(Saved(Room::kEelUsedKey));
    EXPECT_FALSE(m_panel->HasItem(Room::kCagedEel)) << "the eel stays in the socket";
    // The held input is a passing state that can be relied on only in an unbroken run; after an
    // interruption the game has been continued and may be past it.
    if (!m_interrupted) {
        EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the eel's release holds the input";
        EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Room::kMechanismCloseUp);
    }
    const bool lensIn = Saved(Room::kLensUsedKey), cardIn = Saved(Room::kCardUsedKey);
    // The step sends no closing click here: the mechanism shuts by itself once the eel's release
    // has played, hence the long limit.
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUp() == nullptr; }, 800,
                                    "the mechanism closes once the power is on"))
        << m_player->LastError();
    // This message fits just one case, the eel going in first. With the lens in and the card
    // missing, for example, no text is checked.
    if (!lensIn && !cardIn && !m_interrupted) {
        EXPECT_EQ(MessageKey(), L"CH3_Velkor_Room_NEED_ADD_LENS_AND_MEMORY_BB");
    }
    ASSERT_NO_FATAL_FAILURE(ExpectMemoriesIfComplete());
    // Right after the close-up shuts, the glow's alpha could still be 0, and the checks for more
    // than 0 below would fail.
    ASSERT_TRUE(m_player->WaitTicks(30)) << "the room's glow fades in";
    EXPECT_FALSE(Answers(Room::kMechanismCatcher)) << "plate taken and eel in: nothing is left there";
    EXPECT_GT(Alpha("CH3-Velkor-room_electrisity_lm2"), 0);
    EXPECT_GT(Alpha("seq_VelkorChamber_Eel_Idle"), 0);
}

// The shared body of VelkorPutLens and VelkorPutCard; hint, key and picture must belong to the
// item passed. lensIn and cardIn are read before the use, so they tell what was in the projector
// on arrival.
void VelkorRoomSteps::PutInProjector(const wchar_t* item, int hint, const wchar_t* key, const char* picture) {
    ASSERT_NO_FATAL_FAILURE(ExpectNextPowerHint());
    const bool lensIn = Saved(Room::kLensUsedKey), cardIn = Saved(Room::kCardUsedKey);
    ASSERT_NO_FATAL_FAILURE(Open(Room::kProjectorCatcher, Room::kProjectorCloseUp));
    EXPECT_EQ(MessageKey(), L"CH3-Velkor-Room-ProjectorCU_OPENED");
    EXPECT_FALSE(CloseUpAnswers(Room::kDecoderCatcher));
    // An empty hand hears what is missing.
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_LENS_MEMORY")) << m_player->LastError();
    // The missing part decides the text: card in asks for the lens, lens in asks for the card,
    // neither asks for both. Both cannot be in yet, since this call brings one of them.
    EXPECT_EQ(MessageKey(), cardIn   ? L"CH3_Velkor_Room_NEED_ADD_LENS_BB"
                            : lensIn ? L"CH3_Velkor_Room_NEED_ADD_MEMORY_BB"
                                     : L"CH3_Velkor_Room_NEED_USE_LENS_AND_MEMORY_BB");
    // The projector's own hint is the lens until it is in, then the card.
    ASSERT_NO_FATAL_FAILURE(
        ExpectHint(lensIn ? Room::kHintPutCard : Room::kHintPutLens, "shelf:CATHCER_USE_LENS_MEMORY"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(item));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_LENS_MEMORY")) << m_player->LastError();
    // (The last of the three starts the memories at once, where the game is ended instead.)
    if (!(Saved(Room::kEelUsedKey) && (lensIn || cardIn))) {
        // Reached with the eel in and the projector empty, or with one part in and no eel, because
        // this use is then not the third.
        ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(item, "shelf:CATHCER_USE_LENS_MEMORY"));
    }
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(hint));
    EXPECT_TRUE(Saved(key));
    EXPECT_FALSE(m_panel->HasItem(item)) << "it stays in the projector";
    EXPECT_GT(Alpha(picture), 0) << picture;
    // The flags are read afresh here and now include the item just used, unlike lensIn and cardIn.
    // If the other part is missing, the projector stays open and the step has to close it.
    if (!(Saved(Room::kLensUsedKey) && Saved(Room::kCardUsedKey))) {
        ASSERT_TRUE(m_player->WaitTicks(30));
        EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Room::kProjectorCloseUp) << "the other one is missing";
        ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
        return;
    }
    // Without power it closes; with power the memories start at once.
    if (!Saved(Room::kEelUsedKey)) {
        ASSERT_NO_FATAL_FAILURE(WaitClosed());
    }
    if (!Saved(Room::kEelUsedKey)) {
        EXPECT_EQ(MessageKey(), L"CH3_Velkor_Room_NEED_ADD_ELECTRICITY_BB");
        EXPECT_TRUE(Answers(Room::kProjectorCatcher)) << "the decoder waits for the memories";
    }
    // Both parts are in at this point, so the eel's flag alone decides whether this expects the
    // memories or expects none.
    ASSERT_NO_FATAL_FAILURE(ExpectMemoriesIfComplete());
}

void VelkorRoomSteps::VelkorPutLens() {
    ASSERT_NO_FATAL_FAILURE(
        PutInProjector(Room::kLens, Room::kHintPutLens, Room::kLensUsedKey, "CH3-Velkor-room_lens_f"));
}

void VelkorRoomSteps::VelkorPutCard() {
    ASSERT_NO_FATAL_FAILURE(PutInProjector(Room::kMemoryCard, Room::kHintPutCard, Room::kCardUsedKey,
                                           "CH3-Velkor-room_plastina_f"));
}

void VelkorRoomSteps::VelkorMemories() {
    // Clicked through, unless the end of their video has ended them already.
    if (OpenMonolog() != nullptr) {
        ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("Velkor's memories", Room::kProjectorCatcher));
    }
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUpName() == Room::kProjectorCloseUp; }, 300,
                            "the projector opens by itself"))
        << m_player->LastError();
    // Lets the projector settle after opening before its catchers and pictures are checked.
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_TRUE(NoteAdded(Room::kNoteMemories));
    EXPECT_TRUE(CloseUpAnswers(Room::kDecoderCatcher));
    // The catcher for lens and card has given way to the decoder's, the reverse of what
    // PutInProjector finds, while both parts stay visible below.
    EXPECT_FALSE(CloseUpAnswers(Room::kLensCardCatcher));
    EXPECT_GT(Alpha("shelf:CH3-Velkor-room-CU-Projector_CH3-FULL-LENS_f"), 0);
    EXPECT_GT(Alpha("shelf:CH3-Velkor-room-CU-Projector_CH3-MEMORY-CARD_f"), 0);
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
}

// Clicks inside the projector without opening it, so it has to follow VelkorMemories, which leaves
// that close-up on screen. The decoder is the last thing in there: the close-up then shuts unasked
// and its catcher stops answering.
void VelkorRoomSteps::VelkorTakeDecoder() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintTakeDecoder, "shelf:CATHCER_TAKE_DECODER"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_TAKE_DECODER")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Room::kDecoder));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(Room::kHintTakeDecoder));
    EXPECT_TRUE(Saved(Room::kDecoderTakenKey));
    EXPECT_FALSE(Answers(Room::kProjectorCatcher));
    EXPECT_EQ(Alpha("CH3-Velkor-room_lens_f"), 0);
}

} // namespace testsupport
