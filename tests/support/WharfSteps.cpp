/*
 * Plays the wharf and Vasco's schooner by clicks, checking hints, items, saved flags and picture
 * alpha around them. The wharf's steps build on one another: the harpoon game's win opens the way
 * to the village, and the trawler's run opens the way to the schooner. For the search and the
 * harpoon gun the player leaves through a catcher, a helper plays the other scene, and Attach
 * takes up the wharf again. When m_interrupted is set, the game is ended and continued in the
 * middle of some steps, so checks on passing states are skipped and later ones must still hold.
 */
#include "tests/support/WharfSteps.h"

#include "tests/support/Chapter3SearchesPlay.h"
#include "tests/support/HarpoonPlay.h"
#include "tests/support/SearchAchievement.h"

#include "core/NamedValueStore.h"
#include "content/chapter3/CH3_VascosSchooner.h"
#include "content/chapter3/CH3_Wharf.h"
#include "hud/InventoryPanel.h"
#include "scenes/KeySceneBase.h"

namespace testsupport {

namespace {

using Wharf = Tide::CH3_Wharf;
using Schooner = Tide::CH3_VascosSchooner;

// These names are lookup keys and must keep their exact spelling, CATHCER included. The prefix
// "shelf:" marks an object inside the open close-up, a bare name one in the room; CloseUpAnswers
// takes the name without the prefix.
constexpr const char* kTrawlerCatcher = "CATCHER_TRALSHIK_CU";
constexpr const char* kAddItems = "shelf:CATHCER_ADD_ITEMS";
constexpr const char* kPushButton = "shelf:CATHCER_PUSH_BTN";
constexpr const char* kSchoonerWay = "FISHING_VASCOS_SCHOONER_TELEPORT";
constexpr const char* kEquipmentCatcher = "CATCHER_CU_RESQUE_EQUIPMENT";
constexpr const char* kDeviceCatcher = "CATCHER_CU_SOURCE_DEVICE";

// Puts the scene's prefix before the key. A flag that was never saved reads as false through the
// default, so it fails an EXPECT_TRUE just as a false one does.
bool WharfFlag(const wchar_t* key) {
    return Tide::GetProfileBool(std::wstring(L"CH3-Wharf_") + key, false);
}

// The same for the schooner: L"PM_isNoteReaded" is looked up as
// L"CH3-VascosSchooner_PM_isNoteReaded".
bool SchoonerFlag(const wchar_t* key) {
    return Tide::GetProfileBool(std::wstring(L"CH3-VascosSchooner_") + key, false);
}

} // namespace

// ---- The wharf ----

void WharfSteps::WharfBaitAndDecoder() {
    ASSERT_NE(Here<Wharf>(), nullptr) << "the wharf's own class plays it";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Wharf::kHintBait, "inv_CH3-BAIT_o"));
    ASSERT_TRUE(m_player->Click("inv_CH3-BAIT_o")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Wharf::kBait));
    EXPECT_TRUE(Done(Wharf::kHintBait));
    // Asked after the bait is done, because the hint button moves on to the decoder only then.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Wharf::kHintDecoder, "inv_CH3-DECODER_o"));
    ASSERT_TRUE(m_player->Click("inv_CH3-DECODER_o")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Wharf::kDecoder));
    EXPECT_TRUE(Done(Wharf::kHintDecoder));
}

void WharfSteps::WharfSearch() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Wharf::kHintSearch, "CATCHER_HO"));
    // Read before leaving, since the search itself raises the count and the check after it needs
    // the old value.
    const int searches = StepSearchesWithoutHint();
    const Tide::QuenScene* search = LeaveThrough("CATCHER_HO", Wharf::kSearchId);
    ASSERT_NE(search, nullptr);
    ASSERT_NO_FATAL_FAILURE(PlayWharfHoToItsEnd(*m_game));
    // The scene that was entered is passed on as the one the game comes back from; the check after
    // it makes sure that the return led to the wharf.
    ASSERT_NO_FATAL_FAILURE(Attach(search));
    ASSERT_EQ(m_sceneId, Wharf::kSceneId);
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH3-MUZZLE"));
    // A search finished without a hint counts toward the searches' achievement, whose pop-up comes up
    // on the wharf when the count reaches one of its tiers, and holds the clicks until it is closed.
    EXPECT_EQ(StepSearchesWithoutHint(), searches + 1) << "a search played without a hint counts";
    // Asked about the count after this search: with 2 before it, the question is whether 3 brings
    // a pop-up.
    if (StepSearchPopupAt(searches + 1)) {
        ASSERT_NO_FATAL_FAILURE(DismissCongratulation(Tide::DynamicHidenScene::kAchievementCounter));
    }
    EXPECT_TRUE(Done(Wharf::kHintSearch));
    EXPECT_FALSE(Answers("CATCHER_HO"));
}

// Plays the gun in one go, or, when interruptions are on, in stages with the game ended and
// continued between them. Both paths meet at Attach, and the checks after it are the same, so an
// interrupted win has to leave the same wharf as an unbroken one.
void WharfSteps::WharfHarpoon() {
    EXPECT_FALSE(Answers("FISHING_VILLAGE_TELEPORT")) << "the bridge is still broken";
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward(Wharf::kMiniGameId, "HARPOON_MG"));
    const Tide::QuenScene* gun = LeaveThrough("HARPOON_MG", Wharf::kMiniGameId);
    ASSERT_NE(gun, nullptr);
    if (m_interrupted) {
        // Ended after the oil went into the gun, and in its win's pause.
        m_player.reset();
        // The helper is told where to stop, so that the interruption falls at that moment. The
        // next call starts from the continued game and plays on to the win's pause.
        ASSERT_NO_FATAL_FAILURE(PlayHarpoonToItsWin(*m_game, HarpoonStop::kAfterOil));
        ASSERT_NO_FATAL_FAILURE(Interrupt("after the oil in the harpoon gun", Wharf::kMiniGameId));
        // No player is held here while the helper plays, so none stays bound to a gun scene that
        // is about to go.
        m_player.reset();
        ASSERT_NO_FATAL_FAILURE(PlayHarpoonToItsWin(*m_game, HarpoonStop::kInWinPause));
        ASSERT_NO_FATAL_FAILURE(Interrupt("in the harpoon gun's win pause", Wharf::kMiniGameId));
        // Continued at the won gun, which sends the player back at once.
        m_player.reset();
        // After the continue the current scene is no longer the one LeaveThrough returned, so the
        // pointer is taken anew for Attach.
        gun = m_game->CurrentScene();
        // The won gun may have led back already. Waiting then would be for a scene change that
        // does not come, so the wait depends on the gun still being on screen.
        if (dynamic_cast<Tide::CH3_WharfMG_Harpoon*>(m_game->CurrentScene()) != nullptr) {
            const Tide::QuenScene* from = m_game->CurrentScene();
            ASSERT_NE(m_game->WaitForScene(from, 900), nullptr) << "the won gun leads back";
        }
    } else {
        ASSERT_NO_FATAL_FAILURE(PlayHarpoonToItsWin(*m_game));
    }
    ASSERT_NO_FATAL_FAILURE(Attach(gun));
    ASSERT_EQ(m_sceneId, Wharf::kSceneId);
    for (int id : {303, 304})
        EXPECT_TRUE(DoneSaved(id)) << id;
    // The oil was used up in the gun, so the saved items must not bring it back.
    EXPECT_FALSE(SavedHolds(L"CH3-COD-LIVER-OIL"));
    EXPECT_TRUE(WharfFlag(Wharf::kHarpoonWonKey));
    EXPECT_TRUE(Answers("FISHING_VILLAGE_TELEPORT"));
    EXPECT_FALSE(Answers("HARPOON_MG"));
    EXPECT_FALSE(Answers("CATCHER_BROKEN_BRIDGE"));
    // The harpoon pictures have swapped completely, one at 0 and the other at the full 255; a
    // value in between would mean a fade that never finished.
    EXPECT_EQ(Alpha("CH3-Wharf_harpoon1_f"), 0);
    EXPECT_EQ(Alpha("CH3-Wharf_harpoon2_f"), 255);
    EXPECT_EQ(Alpha("CH3-Wharf_balka-after-mg_f"), 255);
    EXPECT_EQ(Alpha("Stick_VAO"), 0);
}

// Needs the map and the fuel in the inventory. One catcher takes both, and the engine button stays
// dead until both are in. The step tries the button's catcher before the fuel, after the fuel and
// after the map, so a button that answers too early is noticed.
void WharfSteps::WharfTrawler() {
    EXPECT_FALSE(Answers(kSchoonerWay));
    ASSERT_TRUE(m_player->Click("CATCHER_BOAT")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_C3_WHARF_TRALSHIK_BOAT");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Wharf::kHintMap, kTrawlerCatcher));
    ASSERT_NO_FATAL_FAILURE(Open(kTrawlerCatcher, Wharf::kTrawlerCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_C3_WHARF_TRALSHIK_CU_OPEN");
    EXPECT_FALSE(CloseUpAnswers("CATHCER_PUSH_BTN")) << "the engine waits for the map and the fuel";
    EXPECT_EQ(Alpha("shelf:CH3-Wharf-CU-tralshik_red-lamp_lm2"), 255);
    EXPECT_EQ(Alpha("shelf:CH3-Wharf-CU-tralshik_green-lamp_lm2"), 0);
    // The hand is empty, so this click uses nothing and brings the text that asks for both things.
    ASSERT_TRUE(m_player->Click(kAddItems)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_C3_WHARF_TRALSHIK_CU_ADD_ITEMS");

    // The fuel first: the red lamp turns green.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Wharf::kHintMap, kAddItems));
    // The fuel goes in first although the hint just asked is the map's: both use the same catcher,
    // and the button keeps to the map's hint until the map is in.
    ASSERT_NO_FATAL_FAILURE(HoldInView(Wharf::kFuel));
    ASSERT_TRUE(m_player->Click(kAddItems)) << m_player->LastError();
    // Checked right after the click, because the hold lasts only as long as the pouring; the waits
    // below then see it end.
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the pouring holds the input";
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Wharf::kFuel, kAddItems));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(Wharf::kFuel));
    EXPECT_TRUE(Done(Wharf::kHintFuel));
    EXPECT_TRUE(WharfFlag(Wharf::kFuelAddedKey));
    EXPECT_EQ(Alpha("shelf:CH3-Wharf-CU-tralshik_red-lamp_lm2"), 0);
    EXPECT_EQ(Alpha("shelf:CH3-Wharf-CU-tralshik_green-lamp_lm2"), 255);
    EXPECT_FALSE(CloseUpAnswers("CATHCER_PUSH_BTN"));
    // An empty hand again: with the fuel in, the text asks for the map alone, which shows that the
    // cabin remembers the first part.
    ASSERT_TRUE(m_player->Click(kAddItems)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_C3_WHARF_TRALSHIK_CU_ADD_MAP");

    // Then the map: the engine button answers.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Wharf::kHintMap, kAddItems));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Wharf::kMap));
    ASSERT_TRUE(m_player->Click(kAddItems)) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Wharf::kMap, kAddItems));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(Wharf::kMap));
    EXPECT_TRUE(Done(Wharf::kHintMap));
    EXPECT_TRUE(WharfFlag(Wharf::kMapAddedKey));
    EXPECT_GT(Alpha("shelf:CH3-Wharf-CU-tralshik_map_f"), 0);
    // The two catchers change places: nothing more can be added, and the button now takes the
    // click.
    EXPECT_FALSE(CloseUpAnswers("CATHCER_ADD_ITEMS"));
    EXPECT_TRUE(CloseUpAnswers("CATHCER_PUSH_BTN"));

    // The engine button: the trawler runs through the minefield.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Wharf::kHintButton, kPushButton));
    ASSERT_TRUE(m_player->Click(kPushButton)) << m_player->LastError();
    // The flag and the hint are checked before the monologue is waited for. An end of the game
    // during the run must find the push already saved, or the continued game would lose the
    // departure.
    EXPECT_TRUE(WharfFlag(Wharf::kButtonPushedKey));
    EXPECT_TRUE(Done(Wharf::kHintButton));
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return OpenMonolog() != nullptr; }, 300, "the departure's monologue"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("the trawler's run through the minefield"));
    ASSERT_NO_FATAL_FAILURE(WaitMonologGone("the trawler's run through the minefield"));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_TRUE(m_scene->GetCurrentCloseUpName().empty()) << "the cabin closed with the departure";
    // The closing message belongs to the unbroken run. The ways, catchers and pictures below must
    // come out the same either way.
    if (!m_interrupted) {
        EXPECT_EQ(MessageKey(), L"BB_C3_WHARF_TRALSHIK_AFTER_BB");
    }
    EXPECT_TRUE(Answers(kSchoonerWay));
    EXPECT_FALSE(Answers(kTrawlerCatcher));
    EXPECT_FALSE(Answers("CATCHER_BOAT"));
    for (const char* gone : {"CH3-Wharf_lodka_f", "CH3-Wharf_stairs_f", "Mine_VAO", "EntourageFlag"})
        EXPECT_EQ(Alpha(gone), 0) << gone;
    EXPECT_EQ(Alpha("CH3-Wharf_drown-stairs_f"), 255);
}

void WharfSteps::WharfToTheSchooner() {
    // The hint is asked for a goal in another scene, so what it has to point at here is the way
    // that leads there.
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward(Schooner::kSceneId, kSchoonerWay));
    ASSERT_NO_FATAL_FAILURE(WalkThrough(kSchoonerWay, Schooner::kSceneId));
}

// Unlike WharfToTheSchooner it asks no hint. It first checks that the way answers, which it does
// only after WharfHarpoon has been won.
void WharfSteps::WharfToTheVillage() {
    ASSERT_NE(Here<Wharf>(), nullptr) << "the wharf's own class plays it";
    ASSERT_TRUE(Answers("FISHING_VILLAGE_TELEPORT")) << "the girder lies over the broken bridge";
    ASSERT_NO_FATAL_FAILURE(WalkThrough("FISHING_VILLAGE_TELEPORT", "CH1-FishingVillage"));
}

// ---- The schooner ----

void SchoonerSteps::SchoonerSmokeBomb() {
    ASSERT_NE(Here<Schooner>(), nullptr) << "the schooner's own class plays it";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Schooner::kHintRope, kEquipmentCatcher));
    ASSERT_NO_FATAL_FAILURE(Open(kEquipmentCatcher, Schooner::kEquipmentCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH3_VASCOS_SCHOONER_CU_EQUIPMENT_OPEN");
    // Under the net and the jacket the bomb takes no click.
    ASSERT_TRUE(m_player->Click("shelf:inv_CH3-SMOKE-BOMB_o")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_FALSE(m_panel->HasItem(Schooner::kSmokeBomb));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Schooner::kHintRope, "shelf:CU1_CATHCER_ROPE"));
    ASSERT_TRUE(m_player->Click("shelf:CU1_CATHCER_ROPE")) << m_player->LastError();
    EXPECT_TRUE(SchoonerFlag(Schooner::kRopeKey));
    EXPECT_TRUE(Done(Schooner::kHintRope));
    EXPECT_FALSE(CloseUpAnswers("CU1_CATHCER_ROPE"));
    // The same click once more with just the rope gone, to show that one cover is enough to keep
    // the bomb in place.
    ASSERT_TRUE(m_player->Click("shelf:inv_CH3-SMOKE-BOMB_o")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_FALSE(m_panel->HasItem(Schooner::kSmokeBomb)) << "the jacket still lies on it";

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Schooner::kHintJacket, "shelf:CU1_CATHCER_JACKET"));
    ASSERT_TRUE(m_player->Click("shelf:CU1_CATHCER_JACKET")) << m_player->LastError();
    EXPECT_TRUE(SchoonerFlag(Schooner::kJacketKey));
    EXPECT_TRUE(Done(Schooner::kHintJacket));
    EXPECT_FALSE(CloseUpAnswers("CU1_CATHCER_JACKET"));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Schooner::kHintSmokeBomb, "shelf:inv_CH3-SMOKE-BOMB_o"));
    // TakeFromCloseUp gets the bare name, where Click and ExpectHint need the "shelf:" prefix for
    // the same object.
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH3-SMOKE-BOMB_o", Schooner::kSmokeBomb));
    EXPECT_TRUE(SchoonerFlag(Schooner::kSmokeBombKey));
    EXPECT_TRUE(Done(Schooner::kHintSmokeBomb));
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Schooner::kEquipmentCloseUp) << "the shell is still there";
    // The order matters: the close-up stays open while the shell is in it, so waiting for it to
    // shut before taking the shell would run out of time.
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers(kEquipmentCatcher));
    for (const char* gone :
         {"CH3-VascosSchooner_rope_f", "CH3-VascosSchooner_life-jacket_f", "CH3-VascosSchooner_smoke-bomb_f"})
        EXPECT_EQ(Alpha(gone), 0) << gone;
}

// The device opens up in a fixed order: paper read, ring put in, crystal taken, shell taken.
// Before each of the first three the step checks the hint, and it checks that catchers for later
// stages do not answer too early.
void SchoonerSteps::SchoonerSourceOfEarth() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Schooner::kHintPaper, kDeviceCatcher));
    ASSERT_NO_FATAL_FAILURE(Open(kDeviceCatcher, Schooner::kDeviceCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH3_VASCOS_SCHOONER_CU_DEVICE_OPEN");
    EXPECT_FALSE(CloseUpAnswers("CU2_CATHCER_RING_PATCH")) << "the paper is read first";
    EXPECT_FALSE(CloseUpAnswers("CU2_CATHCER_TAKE"));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Schooner::kHintPaper, "shelf:CU2_CATHCER_PAPER"));
    ASSERT_NO_FATAL_FAILURE(Open("shelf:CU2_CATHCER_PAPER", Schooner::kPaperCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Schooner::kHintPaper, "shelf:CU3_PAPER_CLOSE"));
    ASSERT_TRUE(m_player->Click("shelf:CU3_PAPER_CLOSE")) << m_player->LastError();
    // Clicking the paper away leads back to the device and not to the room, so the wait is for the
    // device's name and not for a closed close-up.
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUpName() == Schooner::kDeviceCloseUp; }, 300,
                            "back in the device"))
        << m_player->LastError();
    // Gives the return some ticks to finish before the flag, the catchers and the room's picture
    // of the paper are read.
    ASSERT_TRUE(m_player->WaitTicks(40));
    EXPECT_TRUE(SchoonerFlag(L"PM_isNoteReaded"));
    EXPECT_TRUE(Done(Schooner::kHintPaper));
    EXPECT_FALSE(CloseUpAnswers("CU2_CATHCER_PAPER"));
    EXPECT_TRUE(CloseUpAnswers("CU2_CATHCER_RING_PATCH"));
    EXPECT_EQ(Alpha("CH3-VascosSchooner_paper_f"), 0);

    // An empty hand asks for the ring; the ring goes in and the lid lifts.
    ASSERT_TRUE(m_player->Click("shelf:CU2_CATHCER_RING_PATCH")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH3_VASCOS_SCHOONER_CU_DEVICE_USE_RING");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Schooner::kHintRing, "shelf:CU2_CATHCER_RING_PATCH"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Schooner::kSignet));
    // (Back in the device's close-up, which its catcher opens again.)
    m_openedCloseUp = Schooner::kDeviceCloseUp;
    // The paper was the last close-up opened through Open, so both fields are set back by hand;
    // InterruptAfterUse would otherwise go by the paper when it has to return to the device.
    m_openedWith = kDeviceCatcher;
    ASSERT_TRUE(m_player->Click("shelf:CU2_CATHCER_RING_PATCH")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Schooner::kSignet, "shelf:CU2_CATHCER_RING_PATCH"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(Schooner::kSignet));
    EXPECT_TRUE(SchoonerFlag(Schooner::kRingKey));
    EXPECT_TRUE(Done(Schooner::kHintRing));
    EXPECT_TRUE(CloseUpAnswers("CU2_CATHCER_TAKE"));
    // The lid takes time to go, so its alpha is waited for down to 0. The crystal's catcher
    // answers before that, as checked just above.
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return Alpha("shelf:CH3-VascosSchooner-SourceDeviceCU_close_f") == 0; }, 300, "the lid lifted"))
        << m_player->LastError();
    EXPECT_EQ(Alpha("CH3-VascosSchooner_patch-open_f"), 0);

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Schooner::kHintEarth, "shelf:CU2_CATHCER_TAKE"));
    ASSERT_TRUE(m_player->Click("shelf:CU2_CATHCER_TAKE")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Schooner::kEarth));
    EXPECT_TRUE(SchoonerFlag(Schooner::kEarthKey));
    EXPECT_TRUE(Done(Schooner::kHintEarth));
    EXPECT_EQ(Alpha("CH3-VascosSchooner_patch-cryctal_f"), 0);
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Schooner::kDeviceCloseUp) << "the shell is still there";
    // As with the smoke bomb, the shell keeps the close-up open and must be taken before the wait
    // for it to shut.
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers(kDeviceCatcher));
}

} // namespace testsupport
