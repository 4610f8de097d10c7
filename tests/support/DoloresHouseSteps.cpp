/*
 * Plays the visits to Dolores's house step by step and checks the hints, the items, the saved keys
 * and the look of the room around each action. The first visit has the cut-scene, the stone and
 * the photographs; a later one brings the ring for the cabinet and the search behind it; the last
 * opens the valise. Steps build on what earlier ones left in the profile, so their order matters.
 * When the run is an interrupted one, the game is ended at chosen points, and the checks that
 * follow must still hold.
 */
#include "tests/support/DoloresHouseSteps.h"

#include "tests/support/DoloresHouseHoPlay.h"
#include "tests/support/SearchAchievement.h"
#include "tests/support/TextHelpers.h"

#include "core/NamedValueStore.h"
#include "content/chapter1/Chapter1_DoloresHouse.h"
#include "hud/AchievementThresholds.h"
#include "hud/InventoryPanel.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/KeySceneBase.h"

using Tide::Chapter1_DoloresHouse;

namespace testsupport {

namespace {

// A scene int of the house, as the profile keeps it.
bool HouseInt(const wchar_t* key) {
    // The stored keys carry the scene's prefix, which is added here. A missing key reads as 0 and
    // so as false.
    return Tide::GetProfileInt(std::wstring(L"CH1-DoloresHouse_") + key, 0) != 0;
}

} // namespace

// ---- The first visit ----

void DoloresHouseSteps::DoloresCutScene() {
    // The pointer is good only until the interruption below and is fetched anew after it.
    auto* house = Here<Chapter1_DoloresHouse>();
    ASSERT_NE(house, nullptr) << "the house's own class plays it";
    ASSERT_NE(OpenMonolog(), nullptr) << "the first entry plays the cut-scene";
    EXPECT_EQ(OpenMonolog()->GetId(), Chapter1_DoloresHouse::kCutSceneMonolog);
    EXPECT_TRUE(house->hideWorld) << "only the movie is drawn";
    // The key must still be 0 while the movie runs; it turns to 1 only when the cut-scene has
    // ended.
    EXPECT_EQ(Tide::GetProfileInt(Chapter1_DoloresHouse::kVideoPlayedKey, 0), 0);
    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("Dolores's cut-scene"));
    house = Here<Chapter1_DoloresHouse>();
    ASSERT_NE(house, nullptr);
    ASSERT_TRUE(m_player->WaitTicks(60));
    // (A cut-scene the game was ended under is not played again: its end is given at the entry.)
    if (!m_interrupted || OpenMonolog() != nullptr) {
        // Without an interruption the click is always made, so a cut-scene that is missing fails
        // here. After one it is made only if the monolog is open again.
        ASSERT_TRUE(m_player->Click("story")) << m_player->LastError();
    }
    ASSERT_NO_FATAL_FAILURE(WaitMonologGone("the cut-scene is skipped"));
    EXPECT_FALSE(house->hideWorld);
    // Skipping must leave the same traces as a cut-scene seen to its end: the played key, the
    // story flag and the note.
    EXPECT_EQ(Tide::GetProfileInt(Chapter1_DoloresHouse::kVideoPlayedKey, 0), 1);
    EXPECT_TRUE(Tide::GetProfileBool(Chapter1_DoloresHouse::kStoryFlagKey, false));
    EXPECT_TRUE(NoteAdded(Chapter1_DoloresHouse::kNoteCutScene));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(200));
}

void DoloresHouseSteps::DoloresStone() {
    // The hint is asked twice: from the room it points at the way into the close-up, and inside at
    // the item itself. Names with "shelf:" stand for objects of the open close-up.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_DoloresHouse::kHintStone, "CATCHER_ValiseCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_ValiseCU", Chapter1_DoloresHouse::kValiseCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_DoloresHouse::kHintStone, "shelf:inv_CH1-YELLOW-STONE_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH1-YELLOW-STONE_o", L"CH1-YELLOW-STONE"));
    EXPECT_TRUE(Done(Chapter1_DoloresHouse::kHintStone));
    EXPECT_TRUE(HouseInt(Chapter1_DoloresHouse::kStoneTakenKey));
    // The valise is still locked: its lid lies over the brush and the ball.
    EXPECT_FALSE(HouseInt(Chapter1_DoloresHouse::kOctopusUsedKey));
    EXPECT_FALSE(HouseInt(Chapter1_DoloresHouse::kCanOpenValiseKey));
    // The lid belongs to the close-up, so it has to be looked up before the close-up is closed.
    Tide::BaseGameObj* lid = Find("shelf:CH1-DoloresHouse-ValiseCU_box-close_f");
    ASSERT_NE(lid, nullptr);
    EXPECT_GT(lid->GetColor().a, 0) << "the lid is closed";
    EXPECT_FALSE(m_panel->HasItem(L"CH1-BANK-PAINT"));
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_FALSE(Shows("CH1-DoloresHouse_stone_f"));
    EXPECT_TRUE(Shows("CH1-DoloresHouse_box-open-patch_f")) << "the valise stays shut in the room";
    EXPECT_TRUE(Answers("CATCHER_ValiseCU")) << "the octopus is still wanted there";
}

void DoloresHouseSteps::DoloresPhotographs() {
    // This close-up holds three tasks, the whale, the wave and the letter, and closes by itself
    // only when all of them are done. The wave can be taken only after the medallion is in the
    // box.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_DoloresHouse::kHintWhale, "CATCHER_PhotoCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_PhotoCU", Chapter1_DoloresHouse::kPhotoCloseUp));
    ASSERT_NO_FATAL_FAILURE(
        ExpectHint(Chapter1_DoloresHouse::kHintWhale, "shelf:inv_CH1-SPERM-WHALE-FIGURINE_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH1-SPERM-WHALE-FIGURINE_o", L"CH1-SPERM-WHALE-FIGURINE"));
    EXPECT_TRUE(Done(Chapter1_DoloresHouse::kHintWhale));

    // The box takes the medallion.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_DoloresHouse::kHintMedallion, "shelf:CATHCER_USE_MEDALION"));
    // The hint is checked before the medallion is taken in hand, so that it is asked with the hand
    // still empty.
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH1-MEDALLION"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_MEDALION")) << m_player->LastError();
    // Placed between the click and the wait for the empty hand: the checks below are the same
    // whether or not the game was ended here.
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH1-MEDALLION", "shelf:CATHCER_USE_MEDALION"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(Chapter1_DoloresHouse::kHintMedallion));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-MEDALLION")) << "the box keeps the medallion";
    EXPECT_TRUE(Saved(Chapter1_DoloresHouse::kMedallionUsedKey));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_DoloresHouse::kHintWave, "shelf:inv_CH1-IMAGE-WAVE_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH1-IMAGE-WAVE_o", L"CH1-IMAGE-WAVE"));
    EXPECT_TRUE(Done(Chapter1_DoloresHouse::kHintWave));
    // Both pictures are taken, but the letter is still to be read: the photographs stay open.
    ASSERT_TRUE(m_player->WaitTicks(40));
    // The 40 ticks before this give the close-up time to close wrongly; still being open after
    // them is what is tested.
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Chapter1_DoloresHouse::kPhotoCloseUp)
        << "the letter is still to be read";
    EXPECT_TRUE(Answers("CATCHER_PhotoCU"));

    // The box opens and the letter is read: a voiced comic of three pages.
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_CLICK_BOX_WITH_MEDALLION")) << m_player->LastError();
    // Read straight after the click: the opened box is saved at once, not at the end of its
    // animation.
    EXPECT_TRUE(Saved(Chapter1_DoloresHouse::kBoxOpenedKey));
    ASSERT_TRUE(m_player->WaitTicks(30));
    // Taken before the letter opens, because the comic raises the counter and only the difference
    // is checked.
    const int counterBefore =
        Tide::AchievementThresholds::GetAchievementCounter(Chapter1_DoloresHouse::kLetterAchievement);
    ASSERT_NO_FATAL_FAILURE(Open("shelf:CATHCER_READ_LETTER", Chapter1_DoloresHouse::kLetterCloseUp));
    ASSERT_NE(OpenMonolog(), nullptr);
    EXPECT_EQ(OpenMonolog()->GetId(), Chapter1_DoloresHouse::kComicMonolog);
    if (m_interrupted) {
        // The game ended in the middle of the comic: nothing of the letter is kept before its end,
        // so the photographs and the letter are opened again and the comic plays from its start.
        ASSERT_NO_FATAL_FAILURE(Interrupt("in Dolores's letter"));
        // If the letter were already marked as read, playing the comic again would prove nothing,
        // so this is a fatal check.
        ASSERT_FALSE(Saved(Chapter1_DoloresHouse::kLetterReadKey));
        ASSERT_NO_FATAL_FAILURE(Open("CATCHER_PhotoCU", Chapter1_DoloresHouse::kPhotoCloseUp));
        ASSERT_NO_FATAL_FAILURE(Open("shelf:CATHCER_READ_LETTER", Chapter1_DoloresHouse::kLetterCloseUp));
        ASSERT_NE(OpenMonolog(), nullptr) << "the comic plays again";
    }
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    // The comic's step reaches the letter's achievement.
    ASSERT_NO_FATAL_FAILURE(DismissCongratulation(Chapter1_DoloresHouse::kLetterAchievement));
    // The counter must rise by exactly one, from 0 to 1 for example, even when the interruption
    // made the comic play twice.
    EXPECT_EQ(Tide::AchievementThresholds::GetAchievementCounter(Chapter1_DoloresHouse::kLetterAchievement),
              counterBefore + 1);
    ASSERT_TRUE(m_player->WaitTicks(30));
    // The end of the comic leaves the letter open; this click puts it away.
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_PHOTO_CU_LETTER_CLICK")) << m_player->LastError();
    // The letter closes, and with it the emptied photographs.
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return m_scene->GetCurrentCloseUpName() != Chapter1_DoloresHouse::kLetterCloseUp; }, 150,
        "the letter closes"))
        << m_player->LastError();
    // The letter lay on top of the photographs, so two closings follow one another, and the second
    // is waited for separately.
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUp() == nullptr; }, 150,
                                    "the photographs close"))
        << m_player->LastError() << " open: " << m_scene->GetCurrentCloseUpName();
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_TRUE(NoteAdded(Chapter1_DoloresHouse::kNoteLetter));
    EXPECT_TRUE(Saved(Chapter1_DoloresHouse::kLetterReadKey));
    // With nothing left to do there, the room no longer offers the photographs, and the pictures
    // of what was taken are gone from it.
    EXPECT_FALSE(Answers("CATCHER_PhotoCU"));
    EXPECT_FALSE(Shows("CH1-DoloresHouse_scroll_f"));
    EXPECT_FALSE(Shows("CH1-DoloresHouse_wave_f"));
    EXPECT_FALSE(Shows("CH1-DoloresHouse_whale_o"));
}

// ---- The visit with the dolphin ring ----

void DoloresHouseSteps::DoloresCabinet() {
    // The same spot on the door is used twice: first with the ring in hand, which fills the
    // socket, then with an empty hand, which opens the doors.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_DoloresHouse::kHintRing, "CATCHER_BuffetCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BuffetCU", Chapter1_DoloresHouse::kBuffetCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_DoloresHouse::kHintRing, "shelf:CATCHER_RING_ON_DOOR_CLICK"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH1-DOLPHIN-RING"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_RING_ON_DOOR_CLICK")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH1-DOLPHIN-RING", "shelf:CATCHER_RING_ON_DOOR_CLICK"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(Chapter1_DoloresHouse::kHintRing));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-DOLPHIN-RING")) << "the socket keeps the ring";
    // The ring only permits the opening; the cabinet's own hint stays open until the second click.
    EXPECT_TRUE(HouseInt(Chapter1_DoloresHouse::kCanGoKey));

    // A click opens the cabinet; the input waits while its doors open, then the close-up closes.
    ASSERT_NO_FATAL_FAILURE(
        ExpectHint(Chapter1_DoloresHouse::kHintCabinetOpened, "shelf:CATCHER_RING_ON_DOOR_CLICK"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_RING_ON_DOOR_CLICK")) << m_player->LastError();
    EXPECT_TRUE(Done(Chapter1_DoloresHouse::kHintCabinetOpened));
    // Checked with no wait after the click, since the level drops again once the doors have
    // opened.
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the doors open undisturbed";
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(100));
    EXPECT_FALSE(Answers("CATCHER_BuffetCU"));
    // Opening the cabinet swaps the two ways in: the cabinet's close-up stops answering and the
    // search starts to.
    EXPECT_TRUE(Answers("CATCHER_HO"));
    EXPECT_FALSE(Shows("CH1-DoloresHouse_cabinet-open-patch_f"));
}

void DoloresHouseSteps::DoloresSearch() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_DoloresHouse::kHintHidenScene, "CATCHER_HO"));
    // Read before the search is entered, so that the step can tell that exactly one search was
    // added.
    const int searches = StepSearchesWithoutHint();
    const Tide::QuenScene* search = LeaveThrough("CATCHER_HO", Chapter1_DoloresHouse::kHidenSceneId);
    ASSERT_NE(search, nullptr);
    // The scissors, the nippers and every object found; the completion leads back with the image.
    ASSERT_NO_FATAL_FAILURE(PlayDoloresHouseHoToItsEnd(*m_game));
    // The search has replaced the house as the current scene and then given it back, so the steps
    // must be attached to the new house scene before anything in it is touched.
    ASSERT_NO_FATAL_FAILURE(Attach(search));
    ASSERT_EQ(m_sceneId, Chapter1_DoloresHouse::kSceneId);
    // The reward arrives in the house, not in the search, and has to be received before the room
    // is checked.
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-IMAGE-ANHORS"));
    // A search finished without a hint counts toward the searches' achievement, whose pop-up comes
    // up here when the count reaches one of its tiers.
    EXPECT_EQ(StepSearchesWithoutHint(), searches + 1) << "a search played without a hint counts";
    // The pop-up depends on the searches played before: going from 2 to 3, the question is whether
    // 3 is a tier. If it is, the pop-up must be dismissed before the play goes on.
    if (StepSearchPopupAt(searches + 1)) {
        ASSERT_NO_FATAL_FAILURE(DismissCongratulation(Tide::DynamicHidenScene::kAchievementCounter));
    }
    // The search records its completion under its own scene id, so the key is built from that id
    // and not from the house's prefix.
    EXPECT_EQ(
        Tide::GetProfileInt(wide(Chapter1_DoloresHouse::kHidenSceneId) + L"_complete_no_object_name", 0), 1);
    EXPECT_TRUE(Done(Chapter1_DoloresHouse::kHintHidenScene));
    EXPECT_FALSE(Answers("CATCHER_HO"));
    EXPECT_FALSE(Answers("CATCHER_BuffetCU"));
    EXPECT_EQ(OpenMonolog(), nullptr) << "the cut-scene is not played again";
}

// ---- Chapter 3 ----

void DoloresHouseSteps::DoloresValise() {
    // Needs the house as the first visit left it, with the stone gone and the valise shut. It ends
    // with the valise's close-up still open, which the next step relies on.
    ASSERT_NE(Here<Chapter1_DoloresHouse>(), nullptr) << "the house's own class plays it";
    EXPECT_EQ(OpenMonolog(), nullptr) << "the cut-scene is not played again";
    EXPECT_TRUE(Shows("CH1-DoloresHouse_box-open-patch_f")) << "the valise is shut";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_DoloresHouse::kHintOctopus, "CATCHER_ValiseCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_ValiseCU", Chapter1_DoloresHouse::kValiseCloseUp));
    // The diary is tested three times, before the icon, after it and after the lid is lifted, and
    // may answer only the last time.
    EXPECT_FALSE(CloseUpAnswers("CATCHER_VALISE_CU_DIARY")) << "the diary lies under the lid";
    // An empty hand on the lock only asks for the icon.
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_OCTOPUS_ON_VALISE_CLICK")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(ExpectMessage(L"BB_CH1_DOLORES_HOUSE_APP_OCTOPUS"));
    // The empty-handed click must change nothing. The same click lifts the lid later, once the
    // icon is in.
    EXPECT_FALSE(HouseInt(Chapter1_DoloresHouse::kCanOpenValiseKey));

    // The icon goes into the lock.
    ASSERT_NO_FATAL_FAILURE(
        ExpectHint(Chapter1_DoloresHouse::kHintOctopus, "shelf:CATCHER_OCTOPUS_ON_VALISE_CLICK"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH1-ICON-OCTOPUS"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_OCTOPUS_ON_VALISE_CLICK")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH1-ICON-OCTOPUS", "shelf:CATCHER_OCTOPUS_ON_VALISE_CLICK"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(Chapter1_DoloresHouse::kHintOctopus));
    EXPECT_TRUE(HouseInt(Chapter1_DoloresHouse::kOctopusUsedKey));
    // Two keys keep the stages apart: the icon sets the first, and only the next click sets the
    // one that opens the valise. A game ended in between thus comes back with the icon in and the
    // lid down.
    EXPECT_FALSE(HouseInt(Chapter1_DoloresHouse::kCanOpenValiseKey)) << "the lid is still down";
    EXPECT_TRUE(NoteAdded(Chapter1_DoloresHouse::kNoteOctopus));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-ICON-OCTOPUS")) << "the lock keeps the icon";
    EXPECT_FALSE(CloseUpAnswers("CATCHER_VALISE_CU_DIARY"));

    // A click with an empty hand lifts the lid.
    ASSERT_NO_FATAL_FAILURE(
        ExpectHint(Chapter1_DoloresHouse::kHintValiseOpened, "shelf:CATCHER_OCTOPUS_ON_VALISE_CLICK"));
    // The hand was waited empty above, so this click on the same lock now means opening it.
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_OCTOPUS_ON_VALISE_CLICK")) << m_player->LastError();
    EXPECT_TRUE(Done(Chapter1_DoloresHouse::kHintValiseOpened));
    EXPECT_TRUE(HouseInt(Chapter1_DoloresHouse::kCanOpenValiseKey));
    EXPECT_TRUE(HouseInt(Chapter1_DoloresHouse::kValiseOpenKey));
    EXPECT_FALSE(CloseUpAnswers("CATCHER_OCTOPUS_ON_VALISE_CLICK")) << "the lock has done its work";
    EXPECT_TRUE(CloseUpAnswers("CATCHER_VALISE_CU_DIARY"));
    ASSERT_TRUE(m_player->WaitTicks(40));
    // The keys and the click areas change with the click itself, but the lid takes time to fade,
    // so its alpha is read only after the 40 ticks.
    EXPECT_EQ(Alpha("shelf:CH1-DoloresHouse-ValiseCU_box-close_f"), 0) << "the lid is up";
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Chapter1_DoloresHouse::kValiseCloseUp);
}

void DoloresHouseSteps::DoloresValiseContents() {
    // Goes on in the close-up that the valise step left open and does not open it itself.
    ASSERT_EQ(m_scene->GetCurrentCloseUpName(), Chapter1_DoloresHouse::kValiseCloseUp);
    // What lies inside, in the order the hint gives it: the hint's row, the pick-up and the item.
    struct Inside {
        // The row is used both to ask for the hint and to check that it is done afterwards.
        int hint;
        // Kept without "shelf:", because TakeFromCloseUp wants the bare name; the prefix is added
        // for the hint only.
        const char* pickUp;
        // The id under which the inventory holds it.
        const wchar_t* item;
        // Kept without the house's prefix, which HouseInt adds.
        const wchar_t* takenKey;
    };
    const Inside inside[] = {
        {Chapter1_DoloresHouse::kHintBrush, "inv_CH1-BANK-PAINT_o", L"CH1-BANK-PAINT",
         Chapter1_DoloresHouse::kBrushTakenKey},
        {Chapter1_DoloresHouse::kHintBall, "inv_CH3-BILLIARD-BALL_o", L"CH3-BILLIARD-BALL",
         Chapter1_DoloresHouse::kBallTakenKey},
    };
    // The order of the table is part of the check: the hint must name the brush while both things
    // are there, and the ball only after the brush is taken.
    for (const Inside& thing : inside) {
        ASSERT_NO_FATAL_FAILURE(ExpectHint(thing.hint, std::string("shelf:") + thing.pickUp));
        ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp(thing.pickUp, thing.item));
        EXPECT_TRUE(Done(thing.hint)) << thing.hint;
        EXPECT_TRUE(HouseInt(thing.takenKey)) << thing.hint;
    }

    // The diary opens on top of the valise and is put away with a click.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_DoloresHouse::kHintDiary, "shelf:CATCHER_VALISE_CU_DIARY"));
    ASSERT_NO_FATAL_FAILURE(Open("shelf:CATCHER_VALISE_CU_DIARY", Chapter1_DoloresHouse::kDiaryCloseUp));
    // The diary does not replace the valise but lies over it, so both close-ups are counted.
    EXPECT_EQ(m_scene->GetCloseUps().size(), 2u);
    EXPECT_EQ(MessageKey(), L"BB_CH1_DOLORES_HOUSE_VALISE_CU_DIARY");
    EXPECT_TRUE(Done(Chapter1_DoloresHouse::kHintDiary));
    // Opening and putting away use two different click areas: this one belongs to the diary's own
    // close-up.
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_VALISE_CU_DIARY_CLICK")) << m_player->LastError();
    // Waiting for the valise by name, rather than for no close-up at all, shows that only the
    // upper one was closed.
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return m_scene->GetCurrentCloseUpName() == Chapter1_DoloresHouse::kValiseCloseUp; }, 150,
        "the diary is put away"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());

    // The room shows the valise open and emptied; the diary can be read again.
    EXPECT_FALSE(Shows("CH1-DoloresHouse_box-open-patch_f"));
    EXPECT_FALSE(Shows("CH1-DoloresHouse_bank-paint_f"));
    EXPECT_FALSE(Shows("CH1-DoloresHouse_ball_o"));
    EXPECT_FALSE(Shows("CH1-DoloresHouse_octopus-full_f")) << "the icon sits in the opened lock";
    for (const wchar_t* item : {L"CH1-BANK-PAINT", L"CH3-BILLIARD-BALL"})
        EXPECT_TRUE(m_panel->HasItem(item)) << narrow(item);
}

void DoloresHouseSteps::DoloresBackToTheEmbankment() {
    // Leaves the house; a step played after this one starts in the scene it leads to.
    ASSERT_NO_FATAL_FAILURE(WalkThrough("back", Chapter1_DoloresHouse::kBackSceneId));
}

} // namespace testsupport
