/*
 * Plays the puzzles of one room as separate steps that a test calls in the order the room allows.
 * A typical step asks for the hint, tries an empty hand, uses or takes the item, then checks the
 * message, the saved step, the inventory and the pictures. Eagle comes before drawer, because the
 * bird blocks it; perch and trophies each have a close-up of their own. Scene, player and
 * inventory panel are shared through the base class, and an interruption may end and continue the
 * game in the middle of a step. Object names starting with "shelf:" mean the open close-up, bare
 * names the room.
 */
#include "tests/support/BonusVascoRoomSteps.h"

#include "core/NamedValueStore.h"
#include "content/bonus/CE_VascoRoom.h"
#include "content/bonus/CE_VascoRoom_SafeMG.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalSystem.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MovieObj.h"
#include "tests/support/TextHelpers.h"
#include "tests/support/VascoSafeGame.h"

namespace testsupport {

namespace {

using Room = Tide::CE_VascoRoom;
using RoomSafe = Tide::CE_VascoRoom_SafeMG;

} // namespace

// The scene's prefix is put before the key, as in "CE-VascoRoom_" plus the key's text. A step that
// was never saved reads 0, the same as one not done.
int BonusVascoRoomSteps::VascosRoomStep(const wchar_t* key) {
    return Tide::GetProfileInt(std::wstring(L"CE-VascoRoom_") + key, 0);
}

void BonusVascoRoomSteps::VascosRoomNoWayDown() {
    ASSERT_NE(Here<Room>(), nullptr) << "the room's own class plays it";
    // Kept to compare by identity: after 30 ticks the current scene must still be this very
    // object, so even a reload of the same room would fail the check.
    const Tide::QuenScene* before = m_scene;
    ASSERT_TRUE(m_player->Click("CATCHER_BACK")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_VASCO_ROOM_BACK");
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_EQ(m_game->CurrentScene(), before) << "the bottom edge leads nowhere";
}

// Runs from the refused clicks to the free drawer. Two saved steps are checked apart: kSalmonKey
// is set when the food is given, kVideoPlayedKey is read only once the movie's frame has gone and
// the input is back.
void BonusVascoRoomSteps::VascosRoomEagle() {
    ASSERT_NE(Here<Room>(), nullptr) << "the room's own class plays it";
    ASSERT_TRUE(m_player->Click("CATCHER_DRAWER_BLOCK")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_VASCO_ROOM_USE_SALMON") << "the eagle blocks the drawer";
    ASSERT_TRUE(m_player->Click("CATCHER_EAGLE")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_VASCO_ROOM_USE_SALMON");
    // The two refused clicks must leave no trace in the saved state, otherwise the wait for 1
    // below would prove nothing.
    EXPECT_EQ(VascosRoomStep(Room::kSalmonKey), 0);

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintSalmon, "CATCHER_EAGLE"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Room::kSalmon));
    ASSERT_TRUE(m_player->Click("CATCHER_EAGLE")) << m_player->LastError();
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return VascosRoomStep(Room::kSalmonKey) == 1; }, 100, "the eagle eats"))
        << m_player->LastError();
    EXPECT_NE(OpenMonolog(), nullptr) << "the movie plays in a monologue frame";
    EXPECT_TRUE(Done(Room::kHintSalmon));
    EXPECT_FALSE(m_panel->HasItem(Room::kSalmon)) << "the salmon is eaten";
    // Both catchers are dead as soon as the salmon is given, while the movie still runs; the
    // drawer's own catcher is checked only at the end.
    EXPECT_FALSE(Answers("CATCHER_EAGLE"));
    EXPECT_FALSE(Answers("CATCHER_DRAWER_BLOCK"));
    auto* movie = m_scene->FindObjectAs<Tide::MovieObj>(Room::kEagleMovie);
    ASSERT_NE(movie, nullptr);
    EXPECT_FALSE(movie->IsFinished()) << "the eagle's movie plays";
    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("the eagle's movie"));

    // The frame goes first and the input returns after it; only then is the movie's saved step
    // read.
    ASSERT_NO_FATAL_FAILURE(WaitMonologGone("the eagle's movie ends its frame"));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(300));
    EXPECT_EQ(VascosRoomStep(Room::kVideoPlayedKey), 1);
    // The bird's picture may still be fading after the input is back, so its alpha is awaited
    // instead of read once.
    ASSERT_TRUE(m_player->WaitUntil([&] { return Alpha(Room::kCrowVao) == 0; }, 100, "the eagle is gone"))
        << m_player->LastError();
    EXPECT_TRUE(Answers("CATCHER_DRAWER_CU"));
}

// Takes the two items in a fixed order, because the close-up must stay open after the first and
// shut itself after the second. The same hint action is asked twice for the wrench: from the room
// it points at the close-up's catcher, inside at the wrench itself.
void BonusVascoRoomSteps::VascosRoomPerch() {
    ASSERT_NE(Here<Room>(), nullptr) << "the room's own class plays it";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintWrench, "CATCHER_EAGLE_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_EAGLE_CU", Room::kEagleCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CE_VASCO_ROOM_EAGLE_CU") << "the opening line, as written";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintWrench, "shelf:CATCHER_WRENCH"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_WRENCH")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Room::kWrench));
    EXPECT_TRUE(Done(Room::kHintWrench));
    EXPECT_EQ(VascosRoomStep(Room::kWrenchKey), 1);
    // CloseUpAnswers takes the bare catcher name, whereas Click needs the "shelf:" prefix for the
    // same object.
    EXPECT_FALSE(CloseUpAnswers("CATCHER_WRENCH"));
    EXPECT_EQ(Alpha("CE-Vascos-Room_wrench_f"), 0) << "the wrench is gone from the room too";
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Room::kEagleCloseUp) << "the tape still lies there";

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintTape, "shelf:CATCHER_TYPE"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_TYPE")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Room::kTape));
    EXPECT_TRUE(Done(Room::kHintTape));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("CATCHER_EAGLE_CU")) << "nothing is left on the perch";
}

// Plays the drawer with the photos in either order, then empties it from top to bottom: batteries,
// sheet, papers, shell. The order matters, as the sheet does not answer while the batteries lie on
// it, and nothing in the drawer answers until both photos are in.
void BonusVascoRoomSteps::VascosRoomDrawer(bool doloresFirst) {
    ASSERT_NE(Here<Room>(), nullptr) << "the room's own class plays it";
    // Bundles what differs between the photos, so that one sequence serves both orders.
    struct Photo {
        const wchar_t* item;
        int hint;
        const wchar_t* key;
        const char* firstPlace;
    };
    const Photo dolores{Room::kDoloresPhoto, Room::kHintDoloresPhoto, Room::kDoloresPhotoKey,
                        "shelf:CH1-VascoRoom-DrawerCU_CE-DOLORES-PHOTO-position1_f"};
    const Photo velkor{Room::kVelkorPhoto, Room::kHintVelkorPhoto, Room::kVelkorPhotoKey,
                       "shelf:CH1-VascoRoom-DrawerCU_CE-VELKOR-PHOTO-position1_f"};
    // With `doloresFirst` false, `first` is the Velkor photo and `second` the Dolores one. The
    // checks on both pictures further down name the photos directly, since they hold in either
    // order.
    const Photo& first = doloresFirst ? dolores : velkor;
    const Photo& second = doloresFirst ? velkor : dolores;

    // The hint offers the Dolores photo's row first whenever it is open.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintDoloresPhoto, "CATCHER_DRAWER_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_DRAWER_CU", Room::kDrawerCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CE_VASCO_ROOM_DRAWER_CU") << "the opening line, as written";
    EXPECT_FALSE(CloseUpAnswers("CATCHER_BATTERY"));
    EXPECT_FALSE(CloseUpAnswers("CATCHER_LIST")) << "the sheet is out of reach in the shut drawer";
    EXPECT_FALSE(CloseUpAnswers("CATCHER_PAPERS_CU"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_PHOTOS")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_VASCO_ROOM_USE_SOME_PHOTOS");

    // Stays the Dolores hint even when the Velkor photo goes in first; in that case the hint asked
    // before the second photo is the Dolores one again.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintDoloresPhoto, "shelf:CATCHER_PHOTOS"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(first.item));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_PHOTOS")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(first.item, "shelf:CATCHER_PHOTOS"));
    EXPECT_TRUE(Done(first.hint));
    EXPECT_EQ(VascosRoomStep(first.key), 1);
    // After one photo its own step reads 1 and the drawer's still 0; the second photo turns the
    // drawer's step to 1.
    EXPECT_EQ(VascosRoomStep(Room::kDrawerKey), 0) << "one photo does not open the drawer";
    ASSERT_TRUE(m_player->WaitUntil([&] { return Alpha(first.firstPlace) == 255; }, 60, "the photo fades in"))
        << m_player->LastError();

    ASSERT_NO_FATAL_FAILURE(ExpectHint(second.hint, "shelf:CATCHER_PHOTOS"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(second.item));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_PHOTOS")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(second.hint));
    EXPECT_EQ(VascosRoomStep(Room::kDrawerKey), 1);
    // Both photos jump to their second place at once; the drawer's contents come a moment later.
    EXPECT_EQ(Alpha("shelf:CH1-VascoRoom-DrawerCU_CE-DOLORES-PHOTO-position2_f"), 255);
    EXPECT_EQ(Alpha("shelf:CH1-VascoRoom-DrawerCU_CE-VELKOR-PHOTO-position2_f"), 255);
    EXPECT_EQ(Alpha(dolores.firstPlace), 0);
    EXPECT_EQ(Alpha(velkor.firstPlace), 0);
    // Has to be read right after the hand is empty. Any wait put before it could let the picture
    // reach 255 and fail the check.
    EXPECT_LT(Alpha("shelf:CH1-VascoRoom-DrawerCU_drawer_f"), 255) << "the drawer is still coming out";
    EXPECT_FALSE(CloseUpAnswers("CATCHER_PHOTOS"));
    ASSERT_TRUE(m_player->WaitUntil([&] { return Alpha("shelf:CH1-VascoRoom-DrawerCU_drawer_f") == 255; },
                                    150, "the drawer slides out"))
        << m_player->LastError();
    EXPECT_EQ(Alpha("shelf:CH1-VascoRoom-DrawerCU_CE-RADIO-BATTERIES_f"), 255);
    // The interruption comes only after the drawer is fully out, because the checks above follow
    // the running animation.
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(second.item, "shelf:CATCHER_PHOTOS"));
    EXPECT_GT(Alpha("CE-Vascos-Room_chestcu_f"), 0) << "the room shows the drawer open";
    // The shared catcher for the frames is off by now, and each photo answers through a catcher of
    // its own.
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_D_PHOTO")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_VASCO_ROOM_THIS_DOLORES_PHOTO");
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_V_PHOTO")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_VASCO_ROOM_THIS_VELKOR_PHOTO");

    // The batteries lie over the sheet.
    EXPECT_FALSE(CloseUpAnswers("CATCHER_LIST"));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintBatteries, "shelf:CATCHER_BATTERY"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_BATTERY")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Room::kBatteries));
    EXPECT_TRUE(Done(Room::kHintBatteries));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintSheet, "shelf:CATCHER_LIST"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_LIST")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Room::kBlankSheet));
    EXPECT_TRUE(Done(Room::kHintSheet));
    EXPECT_FALSE(CloseUpAnswers("CATCHER_LIST"));

    // Vasco's papers, in their own close-up, go into the journal.
    ASSERT_NO_FATAL_FAILURE(Open("shelf:CATCHER_PAPERS_CU", Room::kPapersCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CE_VASCO_ROOM_DRAWER_CU_PAPER_CU");
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_PAPERS")) << m_player->LastError();
    EXPECT_TRUE(NoteAdded(Room::kNotePapers));
    // The papers' close-up opens on top of the drawer's, so the name is awaited until it is the
    // drawer's again; the shell is taken from there.
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUpName() == Room::kDrawerCloseUp; },
                                    150, "back in the drawer"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(30));

    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    EXPECT_TRUE(Saved(Room::kDrawerShellKey));
    EXPECT_EQ(MessageKey(), L"BB_CE_VASCO_ROOM_DRAWER_CU") << "the drawer's line again after the shell";
    // Unlike the perch and the trophies, this close-up does not shut itself when emptied, so the
    // step closes it to leave the room as it found it.
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_TRUE(Answers("CATCHER_DRAWER_CU")) << "its photos still answer";
}

// Cuts the rope, then takes the coil and the shell. The shell must come last: the close-up is
// expected to stay open after the coil and to close by itself once nothing is left.
void BonusVascoRoomSteps::VascosRoomTrophies() {
    ASSERT_NE(Here<Room>(), nullptr) << "the room's own class plays it";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintRazor, "CATCHER_TROPHIES_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_TROPHIES_CU", Room::kTrophiesCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CE_VASCO_ROOM_TROPHIES_CU");
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_RAZOR")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_VASCO_ROOM_TROPHIES_CU_USE_RAZOR");
    EXPECT_EQ(VascosRoomStep(Room::kCoilKey), 0) << "the bound coil is out of reach";

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintRazor, "shelf:CATCHER_RAZOR"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Room::kRazor));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_RAZOR")) << m_player->LastError();
    // Checked directly after the click, before any wait, since the level drops back when the
    // cutting ends.
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the input is held while the razor cuts";
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(600));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Room::kRazor, "shelf:CATCHER_RAZOR"));
    EXPECT_TRUE(Done(Room::kHintRazor));
    EXPECT_EQ(VascosRoomStep(Room::kRazorKey), 1);
    EXPECT_FALSE(m_panel->HasItem(Room::kRazor)) << "the razor is used up";
    EXPECT_FALSE(CloseUpAnswers("CATCHER_RAZOR"));
    // The step is saved before the picture has faded in, so the coil's alpha gets up to 60 ticks
    // to reach 255.
    ASSERT_TRUE(m_player->WaitUntil([&] { return Alpha("shelf:CE-VascoRoom-TrophiesCU_CE-COIL_f") == 255; },
                                    60, "the freed coil shows"))
        << m_player->LastError();
    EXPECT_EQ(Alpha("shelf:CE-VascoRoom-TrophiesCU_rope_f"), 0);

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintCoil, "shelf:CATCHER_COIL"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_COIL")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Room::kCoil));
    EXPECT_TRUE(Done(Room::kHintCoil));
    EXPECT_EQ(Alpha("CE-Vascos-Room_coil_f"), 0);
    // Gives the close-up time to close, so that finding it still open afterwards means something.
    ASSERT_TRUE(m_player->WaitTicks(40));
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Room::kTrophiesCloseUp) << "the shell is still there";
    // The shell, taken last, closes the close-up for good.
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    EXPECT_TRUE(Saved(Room::kTrophiesShellKey));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("CATCHER_TROPHIES_CU"));
}

// Goes into the safe and ends in the next location. A plain run plays the safe in one go; an
// interrupted one ends the game twice, after the paper is laid and after the win, and also leaves
// and re-enters the room before the final call takes what is left.
void BonusVascoRoomSteps::VascosRoomSafe() {
    ASSERT_NE(Here<Room>(), nullptr) << "the room's own class plays it";
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward(RoomSafe::kSceneId, "CATCHER_MG"));
    ASSERT_NE(LeaveThrough("CATCHER_MG", RoomSafe::kSceneId), nullptr);
    if (m_interrupted) {
        // The game is ended right after the paper leaves the inventory for the lock, and goes on in the
        // safe with what it kept.
        ASSERT_NO_FATAL_FAILURE(LayThePaperOnTheSafe(*m_game));
        // The paper must be gone from the saved inventory before the game is ended, so that the
        // same check afterwards shows it did not come back.
        ASSERT_FALSE(SavedHolds(RoomSafe::kPaperItem));
        ASSERT_NO_FATAL_FAILURE(Interrupt("after the paper in the safe", RoomSafe::kSceneId));
        EXPECT_FALSE(SavedHolds(RoomSafe::kPaperItem)) << "the paper stays on the lock";
        // The safe is played through the game object, so this step's own player is given up first.
        // The one that clicks "back" below comes with the interruption in between.
        m_player.reset();
        // Won, and the game ended in the win's pause, before the lever and the crown piece are taken.
        ASSERT_NO_FATAL_FAILURE(PlayVascoSafeToItsEnd(*m_game, true));
        ASSERT_NO_FATAL_FAILURE(Interrupt("the safe's win pause", RoomSafe::kSceneId));
        // Continued in the open safe, it is left by its back catcher with the items still in it, and
        // entered again for them.
        const Tide::QuenScene* safe = m_game->CurrentScene();
        ASSERT_TRUE(m_player->Click("back")) << m_player->LastError();
        // Passes the scene being left, so that the room, not the safe, is taken over as the
        // current location.
        ASSERT_NO_FATAL_FAILURE(Attach(safe));
        ASSERT_EQ(m_sceneId, Room::kSceneId);
        ASSERT_TRUE(Answers("CATCHER_MG")) << "the safe's items are still to be taken";
        ASSERT_NE(LeaveThrough("CATCHER_MG", RoomSafe::kSceneId), nullptr);
    }
    // Shared by both runs: it plays the whole safe in a plain run, but after the interruptions the
    // puzzle is already won and the items remain.
    ASSERT_NO_FATAL_FAILURE(PlayVascoSafeToItsEnd(*m_game));
    ASSERT_NO_FATAL_FAILURE(Attach(nullptr));
    EXPECT_EQ(m_sceneId, RoomSafe::kNextSceneId);
    // Read from the saved inventory after the change of location, which shows that both items were
    // kept on the way out.
    EXPECT_TRUE(SavedHolds(RoomSafe::kLeverItem));
    EXPECT_TRUE(SavedHolds(RoomSafe::kCrownItem));
}

// Ends in the same location as the safe's cut-scene, which is why the target is the safe's
// kNextSceneId.
void BonusVascoRoomSteps::VascosRoomDownTheRope() {
    ASSERT_NO_FATAL_FAILURE(WalkThrough(kVascosRoomRope, RoomSafe::kNextSceneId));
}

} // namespace testsupport
