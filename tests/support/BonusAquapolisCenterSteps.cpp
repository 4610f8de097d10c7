/*
 * Plays the Aquapolis centre as a player would, visit by visit, and checks after each action the
 * hint, the saved flags, the inventory, the clickable areas and the pictures. The steps share the
 * current scene, player and panel, and each one starts from the saved state its predecessors left,
 * so they have to run in story order. Some steps also interrupt the game at delicate moments and
 * go on with what was saved. A fatal assertion only leaves the function it stands in, which is why
 * nested helpers are wrapped in ASSERT_NO_FATAL_FAILURE.
 */
#include "tests/support/BonusAquapolisCenterSteps.h"

#include "tests/support/AtlantisPlay.h"
#include "tests/support/PanelStrip.h"
#include "tests/support/TextHelpers.h"

#include "core/NamedValueStore.h"
#include "content/bonus/CE_AquapolisCenter.h"
#include "hud/InventoryPanel.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"
#include "scenes/SceneEvent.h"
#include "scenes/VaoDoors.h"

namespace testsupport {

namespace {

using Centre = Tide::CE_AquapolisCenter;

} // namespace

// Reads one of the centre's own saved flags; a key that was never written counts as false, so only
// true proves that something was saved.
bool BonusAquapolisCenterSteps::CentreFlag(const wchar_t* key) {
    return Tide::GetProfileBool(std::wstring(L"CE-AquapolisCenter_") + key, false);
}

// ---- The first visit ----

void BonusAquapolisCenterSteps::CentreOpening() {
    Centre* centre = Here<Centre>();
    ASSERT_NE(centre, nullptr) << "the centre's own class plays it";
    ASSERT_TRUE(m_player->WaitUntil([&] { return OpenMonolog() != nullptr; }, 200, "the opening"))
        << m_player->LastError();
    EXPECT_TRUE(centre->hideWorld) << "the centre waits under the opening";
    ASSERT_TRUE(m_player->WaitUntil([&] { return Shows("START_MOV"); }, 200, "the child's movie plays"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("the centre's opening"));
    // Fetched again because an interruption can replace the scene object; the pointer from before
    // it must not be used any more.
    centre = Here<Centre>();
    ASSERT_NE(centre, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    EXPECT_FALSE(centre->hideWorld);
    // Read with a default of true, unlike CentreFlag: only a stored false passes, so a key that
    // was never written fails the check.
    EXPECT_FALSE(Tide::GetProfileBool(std::wstring(L"CE-AquapolisCenter_") + Centre::kFirstLoadKey, true));
    ExpectNotes({Centre::kOpeningNote});
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
}

// The first visit without the board: the girl and both ways onward must not answer, while the
// closed gate and the empty board place answer with a message only. The anchor and the trident can
// already be taken.
void BonusAquapolisCenterSteps::CentreTridentAndAnchor() {
    EXPECT_FALSE(Answers("CATCHER_AQUAPOLIS_CHILD_CU")) << "the girl is out of reach";
    EXPECT_FALSE(Answers("CATCHER_TELEPORT_TO_PLATO"));
    EXPECT_FALSE(Answers("CATCHER_TELEPORT_TO_ANCESTRAL_HALL"));
    ASSERT_TRUE(m_player->Click("CATCHER_CLICK_GATE_CLOSE_BBT")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_AQUAPOLISCENTER_GATE_CLOSED");
    ASSERT_TRUE(m_player->Click("CATCHER_CLICK_USE_BOARD")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_AQUAPOLISCENTER_USE_BOARD_EMTY_CLICK");

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Centre::kHintAnchor, "CATCHER_HIDDEN_PLACE_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_HIDDEN_PLACE_CU", Centre::kHidingPlaceCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CE_AQUAPOLISCENTER_SECRET_PLACE_OPEN_CU") << "the greeting as written";
    EXPECT_FALSE(CloseUpAnswers("CATCHER_CLICK_TAKE_MOZAIK_PART")) << "the glass holds the piece";
    // Objects in the open close-up are clicked with the "shelf:" prefix, while CloseUpAnswers
    // takes the bare name.
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_USE_GARPUN")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_AQUAPOLISCENTER_SECRET_PLACE_USE_HARPON_EMPTY_CLICK");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Centre::kHintAnchor, "shelf:CATCHER_CLICK_TAKE_ANCHOR"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_TAKE_ANCHOR")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Centre::kAnchor));
    EXPECT_TRUE(CentreFlag(Centre::kAnchorTakenKey));
    EXPECT_TRUE(Done(Centre::kHintAnchor));
    // The anchor's area goes dead, but the close-up can still be opened until the mosaic piece is
    // taken too; CentreHarpoonAndMosaic checks that it closes for good then.
    EXPECT_FALSE(CloseUpAnswers("CATCHER_CLICK_TAKE_ANCHOR"));
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_TRUE(Answers("CATCHER_HIDDEN_PLACE_CU")) << "the mosaic piece is still behind the glass";

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Centre::kHintTrident, "CATCHER_CLICK_TAKE_TRIDENT"));
    ASSERT_TRUE(m_player->Click("CATCHER_CLICK_TAKE_TRIDENT")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Centre::kTrident));
    EXPECT_TRUE(CentreFlag(Centre::kTridentTakenKey));
    EXPECT_TRUE(Done(Centre::kHintTrident));
    EXPECT_FALSE(Answers("CATCHER_CLICK_TAKE_TRIDENT"));
    // The area stops answering at once, whereas the picture may take up to 90 ticks to vanish, so
    // only the picture is waited for.
    EXPECT_TRUE(m_player->WaitUntil([&] { return Alpha("CE-TRIDENT") == 0; }, 90, "the trident is gone"));
}

void BonusAquapolisCenterSteps::CentreToTheHouse() {
    ASSERT_NO_FATAL_FAILURE(GoOn("back", Centre::kBackSceneId));
}

// ---- With the board ----

void BonusAquapolisCenterSteps::CentreBoardAndGirl() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Centre::kHintBoard, "CATCHER_CLICK_USE_BOARD"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Centre::kBoard));
    ASSERT_TRUE(m_player->Click("CATCHER_CLICK_USE_BOARD")) << m_player->LastError();
    // The hand has to be empty before the interruption, so that the game is cut off with the
    // board's use complete.
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Centre::kBoard, "CATCHER_CLICK_USE_BOARD"));
    EXPECT_TRUE(CentreFlag(Centre::kBoardUsedKey));
    EXPECT_TRUE(Done(Centre::kHintBoard));
    EXPECT_FALSE(m_panel->HasItem(Centre::kBoard));
    EXPECT_FALSE(Answers("CATCHER_CLICK_USE_BOARD"));
    ASSERT_TRUE(Answers("CATCHER_AQUAPOLIS_CHILD_CU")) << "the girl can be reached over the board";
    // The girl's area is already checked as open above; the plank's picture is given time to reach
    // full opacity.
    EXPECT_TRUE(m_player->WaitUntil([&] { return Alpha("CE-AquapolisCenter_plank_f") == 255; }, 90, "the board lies"));

    // Opened with an item on the cursor: the item goes back to the panel before she talks.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Centre::kHintCoat, "CATCHER_AQUAPOLIS_CHILD_CU"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Centre::kAnchor));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_AQUAPOLIS_CHILD_CU", Centre::kChildCloseUp));
    EXPECT_EQ(m_panel->GetHandItem(), L"NOTHING") << "the talk starts with an empty hand";
    EXPECT_TRUE(m_panel->HasItem(Centre::kAnchor));
    // Set as soon as the close-up is open, before her talk has been heard.
    EXPECT_TRUE(CentreFlag(Centre::kChildCalmKey));
    ASSERT_TRUE(m_player->WaitUntil([&] { return OpenMonolog() != nullptr; }, 200, "the girl's talk"))
        << m_player->LastError();
    // Looks among the scene's pending events for the one that turns the girl idle. It reads
    // m_scene on each call, so the same lambda still works after an interruption has put another
    // scene there.
    auto idleEventPending = [&] {
        for (const Tide::SceneEvent& event : m_scene->GetEvents())
            if (event.id == Centre::kEventGirlIdle) return true;
        return false;
    };
    ASSERT_TRUE(m_player->WaitUntil(idleEventPending, 120, "her first line: her voice's end is waited for"))
        << m_player->LastError();
    EXPECT_FALSE(Here<Centre>()->IsGirlIdle()) << "she talks";
    if (m_interrupted) {
        ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("the girl's talk", "CATCHER_AQUAPOLIS_CHILD_CU"));
        // Either sign shows that the continued game has taken up the talk: the monolog is open
        // again, or the talk is already saved as finished.
        ASSERT_TRUE(m_player->WaitUntil([&] { return OpenMonolog() != nullptr || CentreFlag(Centre::kSpeakFinishedKey); },
                                        200, "her talk again"))
            << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil(idleEventPending, 120, "her voice's end is waited for again"))
            << m_player->LastError();
    }
    // Clicked away before her voice ends: she turns idle at once, and the voice's end is not waited for.
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    EXPECT_FALSE(idleEventPending());
    EXPECT_TRUE(CentreFlag(Centre::kSpeakFinishedKey));
    ExpectNotes({Centre::kTalkNote});
    // Once the talk is finished, her close-up offers one of two areas: the coat of arms until it
    // is taken, and the short line afterwards. Each is checked as closed or open on its side of
    // the change.
    ASSERT_TRUE(CloseUpAnswers("CATCHER_CLICK_TAKE_ATLANT")) << "she holds out the coat of arms";
    EXPECT_FALSE(CloseUpAnswers("CATCHER_CLICK_GIRL_SPEAK_WITHOUT_ATLANT"));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Centre::kHintCoat, "shelf:CATCHER_CLICK_TAKE_ATLANT"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_TAKE_ATLANT")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Centre::kCoat));
    EXPECT_TRUE(CentreFlag(Centre::kCoatTakenKey));
    EXPECT_TRUE(Done(Centre::kHintCoat));
    ASSERT_TRUE(CloseUpAnswers("CATCHER_CLICK_GIRL_SPEAK_WITHOUT_ATLANT"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_GIRL_SPEAK_WITHOUT_ATLANT")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return OpenMonolog() != nullptr; }, 200, "her short line"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    // Checked only after the close-up is shut, since this is the picture of the girl in the main
    // view.
    EXPECT_EQ(Alpha("GirlAfraid_VAO"), 0) << "she is calm now";
}

// Goes into the Atlantis device, wins it and comes back to the centre. The patch picture marks the
// state from outside: opaque before the win, invisible after it, when the device's area is dead
// and the hall can be entered.
void BonusAquapolisCenterSteps::CentreAtlantisGame() {
    EXPECT_EQ(Alpha("CE-AquapolisCenter_patch-mg_f"), 255);
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward(Centre::kAtlantisGameId, "CATCHER_TELEPORT_TO_ATLANTIS_MG"));
    ASSERT_NO_FATAL_FAILURE(ShowInPanel(m_game->app(), *m_scene, *m_player, *m_panel,
                                        {L"CE-ATLANTIS-COAT1", L"CE-ATLANTIS-COAT2"}));
    const Tide::QuenScene* device = LeaveThrough("CATCHER_TELEPORT_TO_ATLANTIS_MG", Centre::kAtlantisGameId);
    ASSERT_NE(device, nullptr);
    if (m_interrupted) {
        // The game is ended right after each coat leaves the inventory for its socket, and goes on in
        // the device with what it kept.
        for (const wchar_t* coat : {L"CE-ATLANTIS-COAT1", L"CE-ATLANTIS-COAT2"}) {
            ASSERT_NO_FATAL_FAILURE(PutACoatIntoTheAtlantisDevice(*m_game));
            // The coat must already be gone from the saved inventory when the game is cut off;
            // otherwise the continued game could hold it both in the panel and in the socket.
            ASSERT_FALSE(SavedHolds(coat));
            ASSERT_NO_FATAL_FAILURE(Interrupt("after " + narrow(coat) + " in the Atlantis device",
                                              Centre::kAtlantisGameId));
            EXPECT_FALSE(SavedHolds(coat)) << "the coat stays in its socket";
            // True only on the first pass, while the second coat is still in the inventory. The
            // picture ending in COAT2 is expected although the item COAT2 has not been placed, so
            // the number in a picture's name does not tell which item lies there.
            if (SavedHolds(L"CE-ATLANTIS-COAT2")) {
                EXPECT_EQ(Alpha("CE-AquapolisCenter-AtlantisMG_CE-ATLANTIS-COAT2_f"), 255)
                    << "the right socket shows its coat";
            }
            // The device helpers drive the game through m_game, so this player is let go before
            // the next one starts. m_player is null until it is set up again and must not be used
            // directly in between.
            m_player.reset();
        }
        // Won, and the game ended in the win's pause: continued, the device goes on to the centre.
        ASSERT_NO_FATAL_FAILURE(PlayAtlantisToItsWin(*m_game, false));
        ASSERT_NO_FATAL_FAILURE(Interrupt("the Atlantis device's win pause", Centre::kAtlantisGameId));
        // The pointer from LeaveThrough belongs to the game before the interruptions, so the scene
        // is asked for again.
        device = m_game->CurrentScene();
    } else {
        ASSERT_NO_FATAL_FAILURE(PlayAtlantisToItsWin(*m_game));
    }
    // Both branches meet here with `device` as the scene being left; after this call the steps
    // have to stand in the centre again.
    ASSERT_NO_FATAL_FAILURE(Attach(device));
    ASSERT_EQ(m_sceneId, Centre::kSceneId);
    EXPECT_TRUE(CentreFlag(Centre::kAtlantisWinShownKey));
    ASSERT_NE(Here<Centre>()->GetHallDoor(), nullptr);
    EXPECT_TRUE(Here<Centre>()->GetHallDoor()->IsScripted()) << "the hall door opens by itself";
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_FALSE(Answers("CATCHER_TELEPORT_TO_ATLANTIS_MG"));
    EXPECT_TRUE(Answers("CATCHER_TELEPORT_TO_ANCESTRAL_HALL"));
    EXPECT_EQ(Alpha("CE-AquapolisCenter_patch-mg_f"), 0);
}

void BonusAquapolisCenterSteps::CentreToTheAncestralHall() {
    ASSERT_NO_FATAL_FAILURE(WalkThrough("CATCHER_TELEPORT_TO_ANCESTRAL_HALL", "CE-AncestralHall"));
}

// ---- Later visits ----

void BonusAquapolisCenterSteps::CentreStatueCubeAndRod() {
    // Needs the cube in the inventory. The cube goes into the statue, its hand opens, and only
    // then does the rod's area answer.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Centre::kHintCube, "CATCHER_STATUE_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_STATUE_CU", Centre::kStatueCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CE_AQUAPOLISCENTER_STATUE_OPEN_CU");
    EXPECT_FALSE(CloseUpAnswers("CATCHER_CLICK_TAKE_ROD")) << "the hand holds the rod";
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_USE_CUBE")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_AQUAPOLISCENTER_STATUE_CUBE_EMPTY_CLICK");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Centre::kHintCube, "shelf:CATCHER_CLICK_USE_CUBE"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Centre::kCube));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_USE_CUBE")) << m_player->LastError();
    // Checked straight after the click with no wait: the cube is already saved as used while the
    // hand is still opening, so a game ended during the animation does not lose it.
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the hand opens under a held input";
    EXPECT_TRUE(CentreFlag(Centre::kCubeUsedKey));
    // This key is read without the centre's prefix, so the cube's use is saved under two names and
    // both have to be set.
    EXPECT_TRUE(Tide::GetProfileBool(Centre::kSceneCubeUsedKey, false));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(200));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Centre::kCube, "shelf:CATCHER_CLICK_USE_CUBE"));
    EXPECT_TRUE(Done(Centre::kHintCube));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Centre::kHintRod, "shelf:CATCHER_CLICK_TAKE_ROD"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_TAKE_ROD")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Centre::kRod));
    // No closing click is given: taking the rod, the last thing to do here, makes the close-up
    // shut by itself.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(Centre::kHintRod));
    EXPECT_TRUE(Tide::GetProfileBool(Centre::kSceneRodTakenKey, false));
    EXPECT_FALSE(Answers("CATCHER_STATUE_CU"));
    EXPECT_EQ(Alpha("CE-AquapolisCenter_cube_f"), 255);
    EXPECT_EQ(Alpha("CE-AquapolisCenter_staff_f"), 0);
}

void BonusAquapolisCenterSteps::CentreHarpoonAndMosaic() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Centre::kHintHarpoon, "CATCHER_HIDDEN_PLACE_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_HIDDEN_PLACE_CU", Centre::kHidingPlaceCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Centre::kHintHarpoon, "shelf:CATCHER_CLICK_USE_GARPUN"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Centre::kHarpoonGun));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_USE_GARPUN")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the shot holds the input";
    // Unlike the cube, the gun is saved as used only when the glass breaks, some time into the
    // shot, so the flag has to be waited for while the input is held.
    ASSERT_TRUE(m_player->WaitUntil([&] { return CentreFlag(Centre::kHarpoonUsedKey); }, 600, "the glass breaks"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Centre::kHarpoonGun, "shelf:CATCHER_CLICK_USE_GARPUN"));
    EXPECT_FALSE(m_panel->HasItem(Centre::kHarpoonGun));
    EXPECT_TRUE(Done(Centre::kHintHarpoon));
    // The harpoon's picture can come later than the flag and the returned input, so it gets a wait
    // of its own.
    ASSERT_TRUE(m_player->WaitUntil([&] { return Alpha("CE-AquapolisCenter_harpoon_f") == 255; }, 300,
                                    "the harpoon shows in the place"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Centre::kHintMosaic, "shelf:CATCHER_CLICK_TAKE_MOZAIK_PART"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_TAKE_MOZAIK_PART")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Centre::kMosaic));
    // As with the rod, the close-up shuts by itself after the last item, and its area in the main
    // view then goes dead.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(Centre::kHintMosaic));
    EXPECT_FALSE(Answers("CATCHER_HIDDEN_PLACE_CU")) << "the hiding place is empty";
}

void BonusAquapolisCenterSteps::CentreCrystalAndDeathRay() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Centre::kHintCrystal, "CATCHER_SOURCE_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_SOURCE_CU", Centre::kSourceCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CE_AQUAPOLISCENTER_SOURCE_OPEN_CU");
    EXPECT_EQ(Alpha("shelf:CE-AquapolisCenter-SourceCU_crystal_f"), 0);
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_USE_CRYSTAL")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_AQUAPOLISCENTER_SOURCE_USE_CRYSTAL_EMPTY_CLICK");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Centre::kHintCrystal, "shelf:CATCHER_CLICK_USE_CRYSTAL"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Centre::kCrystal));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_USE_CRYSTAL")) << m_player->LastError();
    // Saved at the click, before the light and the movie, so the interruption below cannot undo
    // the crystal's use.
    EXPECT_TRUE(CentreFlag(Centre::kCrystalUsedKey));
    EXPECT_TRUE(Done(Centre::kHintCrystal));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the light flows under a held input";
    ASSERT_TRUE(m_player->WaitUntil([&] { return OpenMonolog() != nullptr; }, 400, "the death ray"))
        << m_player->LastError();
    // By the time the monolog opens, the close-up must be gone without any closing click.
    EXPECT_EQ(m_scene->GetCurrentCloseUp(), nullptr) << "the source's close-up closed first";
    ASSERT_TRUE(m_player->WaitUntil([&] { return Shows("video_CE_Death_Ray"); }, 200, "the death ray's movie"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("the death ray"));
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    // The ray swaps the areas at the gates: the source and the closed gate's message go dead, and
    // the way to the plateau opens. The polyp picture vanishes with them.
    EXPECT_FALSE(Answers("CATCHER_SOURCE_CU"));
    EXPECT_FALSE(Answers("CATCHER_CLICK_GATE_CLOSE_BBT"));
    EXPECT_TRUE(Answers("CATCHER_TELEPORT_TO_PLATO")) << "the gates stand open";
    EXPECT_EQ(Alpha("CE-AquapolisCenter_polip_f"), 0);
    ASSERT_NE(Here<Centre>()->GetGates(), nullptr);
    // The door object is checked as well as the named area, since its own click area must take the
    // mouse for the walk to the plateau.
    EXPECT_TRUE(Here<Centre>()->GetGates()->GetClickArea()->IsMouseEnabled());
}

void BonusAquapolisCenterSteps::CentreToThePlateau() {
    ASSERT_NO_FATAL_FAILURE(WalkThrough("CATCHER_TELEPORT_TO_PLATO", "CE-UnderwaterPlateau"));
}

} // namespace testsupport
