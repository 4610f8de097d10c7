/*
 * Plays the bonus chapter's house with scripted clicks, checking hints, messages, items, saved
 * flags and pictures after each action. The first visit is a chain of items: the table gives the
 * cabinet key, the key opens the closet, its search gives the valve, and the valve opens the
 * window to the centre. Later visits bring items back for what was refused the first time: the
 * trident, the cartridge, the rivets and the coil. The steps share the attached scene, player and
 * panel and the flags in the profile. Most uses of an item are followed by a point where the game
 * may be interrupted, and the checks after it hold either way.
 */
#include "tests/support/AquapolisHouseSteps.h"

#include "tests/support/BonusSearchesPlay.h"

#include "core/NamedValueStore.h"
#include "content/bonus/CE_AquapolisHouse.h"
#include "hud/InventoryPanel.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"

#include <tuple>
#include <utility>
#include <vector>

namespace testsupport {

namespace {

using House = Tide::CE_AquapolisHouse;

} // namespace

// Adds the house's prefix to the key. A flag that was never written reads as false, so this cannot
// tell "not written" from "written as false".
bool AquapolisHouseSteps::HouseFlag(const wchar_t* key) {
    return Tide::GetProfileBool(std::wstring(L"CE-AquapolisHouse_") + key, false);
}

// ---- The first visit ----

void AquapolisHouseSteps::HouseTableAndNote() {
    ASSERT_NE(Here<House>(), nullptr) << "the house's own class plays it";
    // Read with true as the default, unlike HouseFlag: only a stored false passes, so a first
    // entry that wrote nothing is caught.
    EXPECT_FALSE(Tide::GetProfileBool(std::wstring(L"CE-AquapolisHouse_") + House::kFirstRunKey, true))
        << "the first entry is handled once";
    EXPECT_EQ(Tide::GetProfileInt(L"IS_JOURNAL_INITIALIZED", 0), 1) << "the journal came with the first entry";
    EXPECT_FALSE(Answers("CATHCER_CEAquapolisCenter")) << "the window is shut";
    EXPECT_FALSE(Answers("CATHCER_HIDDEN")) << "the closet is shut";

    // A hint is asked twice for many actions: from the room it must point at the close-up's
    // catcher, and inside the close-up at the exact spot.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(House::kHintKey, "CATCHER_TableCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_TableCU", House::kTableCloseUp));
    EXPECT_EQ(MessageKey(), L"CE_AquapolisHouse_TableCU_OPENED_BB") << "the greeting as written";
    // The clasp must not answer yet; it is checked again before each book and becomes free only
    // after the third.
    EXPECT_FALSE(CloseUpAnswers("CATHCER_LOCK")) << "the books lie on the clasp";
    EXPECT_EQ(Alpha("shelf:inv_CE-DOLPHIN-WHISTLE_o"), 0);
    struct PickUp {
        int hint;
        const char* pickUp;
        const wchar_t* item;
        const wchar_t* key;
        const char* scenePicture;
    };
    const PickUp pickUps[] = {
        {House::kHintKey, "inv_CE-CABINET-KEY_o", House::kCabinetKey, House::kKeyTakenKey,
         "CE-AquapolisHouse_CE-CABINET-KEY_f"},
        {House::kHintPhoto, "inv_CE-VELKOR-PHOTO_o", L"CE-VELKOR-PHOTO", House::kPhotoTakenKey,
         "CE-AquapolisHouse_velkor-photo_f"},
        {House::kHintCoat, "inv_CE-ATLANTIS-COAT1_o", L"CE-ATLANTIS-COAT1", House::kCoatTakenKey,
         "CE-AquapolisHouse_CE-ATLANTIS-COAT1_f"},
    };
    // Runs in the order in which the hint offers the items, since each round expects the hint to
    // be on its own pick-up.
    for (const PickUp& p : pickUps) {
        SCOPED_TRACE(p.pickUp);
        ASSERT_NO_FATAL_FAILURE(ExpectHint(p.hint, std::string("shelf:") + p.pickUp));
        ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp(p.pickUp, p.item));
        EXPECT_TRUE(Done(p.hint));
        EXPECT_TRUE(HouseFlag(p.key));
        // Polled, so a picture that takes a moment to fade still passes. A failure here does not
        // end the loop, and the other items are still tried.
        EXPECT_TRUE(m_player->WaitUntil([&] { return Alpha(p.scenePicture) == 0; }, 60, "the table shows it gone"));
    }

    // The note: its first opening plays the begin video under the monologue.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(House::kHintLetter, "shelf:CATCHER_TableCUVelkorNote"));
    ASSERT_NO_FATAL_FAILURE(Open("shelf:CATCHER_TableCUVelkorNote", House::kNoteCloseUp));
    // The flag is set as soon as the note opens, before the video is seen, so an interruption
    // during the video does not play it again as new.
    EXPECT_TRUE(HouseFlag(House::kVideoPlayedKey));
    ASSERT_TRUE(m_player->WaitUntil([&] { return OpenMonolog() != nullptr; }, 200, "the begin monologue"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return Shows("video_scene_begin"); }, 200, "the begin video plays"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("the begin video"));
    // A continued game can come back with no monologue and no close-up open. The table has to be
    // opened first, because the note is reached through a catcher inside it.
    if (m_interrupted && OpenMonolog() == nullptr) {
        // Continued after the video: its note came with the entry; the note is opened again to be read.
        ASSERT_NO_FATAL_FAILURE(Open("CATCHER_TableCU", House::kTableCloseUp));
        ASSERT_NO_FATAL_FAILURE(Open("shelf:CATCHER_TableCUVelkorNote", House::kNoteCloseUp));
    }
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    ExpectNotes({House::kBeginNote});
    EXPECT_FALSE(Here<House>()->IsBeginVideoFinished()) << "the flag is cleared when the monologue closes";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(House::kHintLetter, "shelf:CATHCER_READ"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_READ")) << m_player->LastError();
    // Reading the note leads back to the table and not to the room, so the step waits for the
    // close-up's name and not for it to close.
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUpName() == House::kTableCloseUp; }, 150,
                                    "back at the table"))
        << m_player->LastError();
    EXPECT_TRUE(HouseFlag(House::kLetterReadKey));
    EXPECT_TRUE(Done(House::kHintLetter));
    ExpectNotes({House::kLetterNote});
    EXPECT_FALSE(CloseUpAnswers("CATCHER_TableCUVelkorNote"));

    // The books, pushed aside one by one, each holding the input while it moves.
    const std::pair<int, const char*> books[] = {
        {House::kHintBook1, "CATHCER_BOOK1"}, {House::kHintBook2, "CATHCER_BOOK2"}, {House::kHintBook3, "CATHCER_BOOK3"}};
    for (const auto& [hint, catcher] : books) {
        SCOPED_TRACE(catcher);
        // Tested at the start of every round, so it fails if one or two books were enough to free
        // the clasp.
        EXPECT_FALSE(CloseUpAnswers("CATHCER_LOCK"));
        ASSERT_NO_FATAL_FAILURE(ExpectHint(hint, std::string("shelf:") + catcher));
        ASSERT_TRUE(m_player->Click(std::string("shelf:") + catcher)) << m_player->LastError();
        // Has to follow the click at once, as the held input is gone when the book has stopped
        // moving.
        EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the book holds the input while it moves";
        ASSERT_NO_FATAL_FAILURE(WaitInputBack(300));
        EXPECT_TRUE(Done(hint));
        EXPECT_FALSE(CloseUpAnswers(catcher));
    }
    EXPECT_EQ(Alpha("CE-AquapolisHouse_book-13_f"), 255);
    EXPECT_EQ(Alpha("CE-AquapolisHouse_book-03_f"), 0);
    ASSERT_TRUE(CloseUpAnswers("CATHCER_LOCK")) << "the clasp is free";
    // Clicked with an empty hand: the clasp asks for a rivet. The rivets come on a later visit, in
    // HouseRivetsAndWhistle.
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_LOCK")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"CE_AquapolisHouse_NEED_USE_RIVET_BB");
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_TRUE(Answers("CATCHER_TableCU")) << "the whistle is still in the album";
}

// Needs the cabinet key from HouseTableAndNote. Two catchers share the lock: one takes the key,
// and the one that turns it answers only when the key is in.
void AquapolisHouseSteps::HouseClosetSearch() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(House::kHintPutKey, "CATCHER_ClosetCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_ClosetCU", House::kClosetCloseUp));
    EXPECT_EQ(MessageKey(), L"CE_AquapolisHouse_ClosetCU_OPENED_BB");
    EXPECT_FALSE(CloseUpAnswers("CATHCER_CLICK_ON_KEY"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_PUT_KEY")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"CE_AquapolisHouse_NEED_USE_KEY_BB");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(House::kHintPutKey, "shelf:CATHCER_PUT_KEY"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(House::kCabinetKey));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_PUT_KEY")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    // The interruption falls between putting the key in and turning it, so the saved half-way
    // state is tested: key used, closet still shut.
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(House::kCabinetKey, "shelf:CATHCER_PUT_KEY"));
    EXPECT_TRUE(HouseFlag(House::kKeyUsedKey));
    EXPECT_FALSE(m_panel->HasItem(House::kCabinetKey));
    EXPECT_EQ(Alpha("CE-AquapolisHouse_keyposition1_f"), 255);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(House::kHintTurnKey, "shelf:CATHCER_CLICK_ON_KEY"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_CLICK_ON_KEY")) << m_player->LastError();
    // Already saved while the closet is still opening under the held input, so the flag does not
    // depend on the animation reaching its end.
    EXPECT_TRUE(HouseFlag(House::kKeyTurnedKey));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_FALSE(Answers("CATCHER_ClosetCU"));
    EXPECT_TRUE(Answers("CATHCER_HIDDEN"));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(House::kHintSearch, "CATHCER_HIDDEN"));
    const Tide::QuenScene* search = LeaveThrough("CATHCER_HIDDEN", House::kClosetSearchId);
    ASSERT_NE(search, nullptr);
    ASSERT_NO_FATAL_FAILURE(PlayClosetHoToItsEnd(*m_game));
    // Attach is given the search scene that is being left, and the step goes on in the scene after
    // it, which must be the house.
    ASSERT_NO_FATAL_FAILURE(Attach(search));
    ASSERT_EQ(m_sceneId, House::kSceneId);
    // The valve comes with the return from the finished search and not from a click in the house,
    // so it is awaited only after Attach.
    ASSERT_NO_FATAL_FAILURE(Receive(House::kValve));
    EXPECT_TRUE(DoneSaved(House::kHintSearch)) << "the finished search is the hint's answer";
    EXPECT_FALSE(Answers("CATHCER_HIDDEN")) << "the way into the finished search is shut";
}

// Takes what can be had without tools. The board needs the trident and is only asked about here,
// with an empty hand; HouseParquetBoard comes back for it.
void AquapolisHouseSteps::HouseSeaHorseAndShell() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(House::kHintSeaHorse, "CATCHER_ParquetCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_ParquetCU", House::kParquetCloseUp));
    EXPECT_EQ(MessageKey(), L"CE_AquapolisHouse_ParquetCU_OPENED_BB");
    EXPECT_FALSE(CloseUpAnswers("CATHCER_TAKE_BOARD"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_TRIDENT")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"CE_AquapolisHouse_NEED_USE_TRIDENT_BB");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(House::kHintSeaHorse, "shelf:inv_CE-SEA-HORSE1_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CE-SEA-HORSE1_o", L"CE-SEA-HORSE1"));
    EXPECT_TRUE(HouseFlag(House::kSeaHorseTakenKey));
    EXPECT_TRUE(Done(House::kHintSeaHorse));
    // Counted before the pick-up, because the total may already hold finds from elsewhere. Only a
    // rise is required, not a fixed amount.
    const CollectibleCounts before = SharedCollectibleCounts();
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    EXPECT_GT(SharedCollectibleCounts().money, before.money);
    EXPECT_TRUE(HouseFlag(House::kShellTakenKey));
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), House::kParquetCloseUp) << "the board and the rod are still there";
    // The close-up stays open because things are left in it, so the step has to close it itself
    // before it looks at the room.
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_EQ(Alpha("CE-AquapolisHouse_CE-SEA-HORSE1_f"), 0);
}

// Needs the valve from HouseClosetSearch and ends in the centre, so it is the last step of the
// first visit.
void AquapolisHouseSteps::HouseWindowToTheCentre() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(House::kHintValve, "CATCHER_WindowCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_WindowCU", House::kWindowCloseUp));
    EXPECT_EQ(MessageKey(), L"CE_AquapolisHouse_WindowCU_OPENED_BB");
    // As with the closet's key, the turning catcher stays dead until the valve is in its place.
    EXPECT_FALSE(CloseUpAnswers("CATHCER_ROTATE_VALVE"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_VALVE")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"CE_AquapolisHouse_NEED_USE_VALVE_BB");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(House::kHintValve, "shelf:CATHCER_USE_VALVE"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(House::kValve));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_VALVE")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    // The valve is in but not turned at this point, so a continued game must still show it on the
    // window and offer the turn.
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(House::kValve, "shelf:CATHCER_USE_VALVE"));
    EXPECT_TRUE(HouseFlag(House::kValveUsedKey));
    EXPECT_EQ(Alpha("CE-AquapolisHouse_CE-VALVE_f"), 255);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(House::kHintTurnValve, "shelf:CATHCER_ROTATE_VALVE"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_ROTATE_VALVE")) << m_player->LastError();
    // Read before any wait: the opening is saved at the click, not when the grid has finished
    // moving.
    EXPECT_TRUE(HouseFlag(House::kWindowOpenedKey)) << "written at once";
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the grid opens under a held input";
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_FALSE(Answers("CATCHER_WindowCU"));
    EXPECT_EQ(Alpha("CE-AquapolisHouse_close-window_f"), 0);
    ASSERT_TRUE(Answers("CATHCER_CEAquapolisCenter"));
    // Nothing is left here for what the player holds: the hint leads on through the window.
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_CEAquapolisCenter", House::kCentreId));
}

// ---- Later visits ----

void AquapolisHouseSteps::HouseParquetBoard() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(House::kHintTrident, "CATCHER_ParquetCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_ParquetCU", House::kParquetCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(House::kHintTrident, "shelf:CATHCER_USE_TRIDENT"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(House::kTrident));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_TRIDENT")) << m_player->LastError();
    EXPECT_TRUE(HouseFlag(House::kTridentUsedKey));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the board rises under a held input";
    // The board has to finish rising before the game may be interrupted, so what is continued is a
    // raised board that has not been taken.
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(300));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(House::kTrident, "shelf:CATHCER_USE_TRIDENT"));
    EXPECT_FALSE(m_panel->HasItem(House::kTrident));
    EXPECT_TRUE(Done(House::kHintTrident));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(House::kHintBoard, "shelf:CATHCER_TAKE_BOARD"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_TAKE_BOARD")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(House::kBoard));
    EXPECT_TRUE(HouseFlag(House::kBoardTakenKey));
    EXPECT_TRUE(Done(House::kHintBoard));
    EXPECT_FALSE(CloseUpAnswers("CATHCER_TAKE_BOARD"));
    // Whether the close-up is still open depends on what is left in it, so it is closed only if it
    // is there.
    if (m_scene->GetCurrentCloseUp() != nullptr) {
        ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    }
    EXPECT_EQ(Alpha("CE-AquapolisHouse_floor-desk-01_f"), 0);
    EXPECT_EQ(Alpha("CE-AquapolisHouse_floor-desk-02_f"), 0);
}

// Needs the cartridge clip. It is put into the gun inside the close-up, and the gun is then taken
// as one item.
void AquapolisHouseSteps::HouseHarpoonGun() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(House::kHintCartridge, "CATCHER_HarpoonGunCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_HarpoonGunCU", House::kHarpoonCloseUp));
    EXPECT_EQ(MessageKey(), L"CE_AquapolisHouse_HarpoonGunCU_OPENED_BB");
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_CARTRIDGE")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"CE_AquapolisHouse_NEED_USE_CARTRIDGE_BB");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(House::kHintCartridge, "shelf:CATHCER_USE_CARTRIDGE"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(House::kCartridge));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_CARTRIDGE")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(House::kCartridge, "shelf:CATHCER_USE_CARTRIDGE"));
    EXPECT_TRUE(HouseFlag(House::kCartridgeUsedKey));
    EXPECT_EQ(Alpha("CE-AquapolisHouse_CE-CARTRIDGE-CLIP_f"), 255);
    // The catcher's name speaks of the cartridge, but the click on it gives the harpoon gun.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(House::kHintGun, "shelf:CATHCER_TAKE_CARTRIDGE"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_TAKE_CARTRIDGE")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(House::kHarpoonGun));
    // The gun is all there is to take here, so the close-up must close by itself and its catcher
    // in the room go dead.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(House::kHintGun));
    EXPECT_FALSE(Answers("CATCHER_HarpoonGunCU"));
    EXPECT_EQ(Alpha("CE-AquapolisHouse_harpoon_f"), 0);
}

// Can be called once with both rivets or twice with one each. If only the second is held, the list
// has one entry, the clasp waits and the step returns early; the next call skips the second by its
// flag, uses the first and goes on to the whistle.
void AquapolisHouseSteps::HouseRivetsAndWhistle() {
    // The rivets held and not yet in the clasp, in the hint's order.
    std::vector<std::pair<int, const wchar_t*>> rivets;
    for (const auto& [hint, rivet, key] : {std::tuple{House::kHintRivet1, House::kRivet1, House::kRivet1Key},
                                           std::tuple{House::kHintRivet2, House::kRivet2, House::kRivet2Key}})
        if (!HouseFlag(key) && SavedHolds(rivet)) rivets.emplace_back(hint, rivet);
    ASSERT_FALSE(rivets.empty()) << "a rivet is brought";
    // From the room the hint can name only one action, which must be the first rivet on the list.
    // The others are checked in the loop.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(rivets.front().first, "CATCHER_TableCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_TableCU", House::kTableCloseUp));
    // Both rivets go through the same catcher, so it must still answer after the first one and
    // after a possible interruption.
    for (const auto& [hint, rivet] : rivets) {
        ASSERT_NO_FATAL_FAILURE(ExpectHint(hint, "shelf:CATHCER_LOCK"));
        ASSERT_NO_FATAL_FAILURE(HoldInView(rivet));
        ASSERT_TRUE(m_player->Click("shelf:CATHCER_LOCK")) << m_player->LastError();
        ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
        ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(rivet, "shelf:CATHCER_LOCK"));
        EXPECT_TRUE(Done(hint));
    }
    // Decided by the saved flags and not by the size of the list, as a rivet set on an earlier
    // visit counts too.
    if (!HouseFlag(House::kRivet1Key) || !HouseFlag(House::kRivet2Key)) {
        // One rivet in: the clasp waits for the other, and the book stays shut.
        EXPECT_TRUE(CloseUpAnswers("CATHCER_LOCK"));
        EXPECT_NE(Alpha("shelf:inv_CE-DOLPHIN-WHISTLE_o"), 255);
        ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
        return;
    }
    EXPECT_FALSE(CloseUpAnswers("CATHCER_LOCK"));
    // The whistle's picture appears gradually or after a delay, so full opacity is awaited before
    // the hint and the click rely on it.
    ASSERT_TRUE(m_player->WaitUntil([&] { return Alpha("shelf:inv_CE-DOLPHIN-WHISTLE_o") == 255; }, 60,
                                    "the album opens on the whistle"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(ExpectHint(House::kHintWhistle, "shelf:inv_CE-DOLPHIN-WHISTLE_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CE-DOLPHIN-WHISTLE_o", L"CE-DOLPHIN-WHISTLE"));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(House::kHintWhistle));
    // Holds only if the key, the photo, the coat and the letter were dealt with in
    // HouseTableAndNote; otherwise the table would still have something to offer.
    EXPECT_FALSE(Answers("CATCHER_TableCU")) << "everything on the table is taken";
    EXPECT_EQ(Alpha("CE-AquapolisHouse_book-close_f"), 0);
}

// The last of the parquet steps: the sea horse, the shell and the board must be gone already,
// because at the end the catcher is expected to be dead.
void AquapolisHouseSteps::HouseCoilAndRod() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(House::kHintCoil, "CATCHER_ParquetCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_ParquetCU", House::kParquetCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(House::kHintCoil, "shelf:CATHCER_USE_COIL"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(House::kCoil));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_COIL")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    // Interrupted with the coil set but the rod not yet taken, so the coil has to be found in
    // place again from the save.
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(House::kCoil, "shelf:CATHCER_USE_COIL"));
    EXPECT_TRUE(HouseFlag(House::kCoilUsedKey));
    EXPECT_EQ(Alpha("CE-AquapolisHouse_CE-COIL_f"), 255);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(House::kHintRod, "shelf:inv_CE-FISHING-ROD_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CE-FISHING-ROD_o", L"CE-FISHING-ROD"));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(House::kHintRod));
    EXPECT_FALSE(Answers("CATCHER_ParquetCU")) << "everything under the parquet is taken";
    EXPECT_EQ(Alpha("CE-AquapolisHouse_fishing-rod_f"), 0);
    // The coil's picture was fully visible after its use and must now be gone as well, since it
    // leaves together with the rod.
    EXPECT_EQ(Alpha("CE-AquapolisHouse_CE-COIL_f"), 0);
}

void AquapolisHouseSteps::HouseToTheCentre() {
    // The window must have been opened on the first visit. Without that the catcher does not
    // answer, and the step stops here with a clear failure.
    ASSERT_TRUE(Answers("CATHCER_CEAquapolisCenter"));
    ASSERT_NO_FATAL_FAILURE(WalkThrough("CATHCER_CEAquapolisCenter", House::kCentreId));
}

} // namespace testsupport
