/*
 * Plays the underwater plateau one puzzle at a time: the hint is asked, the place is clicked, then
 * the line, the saved value, the inventory and the pictures are checked. The steps share their
 * progress through the saved "CE-UnderwaterPlateau_" values, and some steps branch on what an
 * earlier one left there. The chain must be pulled before the balloon is used, and the dolphin
 * freed before the ride, while the two steps at the stone may come in either order. A failed
 * ASSERT ends the step, because the next click depends on it; a failed EXPECT lets the step go on.
 */
#include "tests/support/BonusPlateauSteps.h"

#include "core/NamedValueStore.h"
#include "content/bonus/CE_UnderwaterPlateau.h"
#include "hud/InventoryPanel.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/KeySceneBase.h"
#include "scenes/SceneManager.h"

namespace testsupport {

namespace {

using Plateau = Tide::CE_UnderwaterPlateau;

// Adds the plateau's prefix to the key. A value that was never written reads as 0, the same as a
// puzzle not yet begun.
int PlateauInt(const wchar_t* key) {
    return Tide::GetProfileInt(std::wstring(L"CE-UnderwaterPlateau_") + key, 0);
}

} // namespace

// Expects the intro to be open already, so it has to be the first step after a first arrival. The
// world, the note and the line are checked only once the monologue has gone, since they change at
// its end.
void BonusPlateauSteps::BonusPlateauIntro() {
    ASSERT_NE(Here<Plateau>(), nullptr) << "the plateau's own class plays it";
    ASSERT_NE(OpenMonolog(), nullptr) << "the intro";
    EXPECT_EQ(OpenMonolog()->GetId(), Plateau::kIntro);
    EXPECT_TRUE(m_scene->hideWorld) << "nothing of the plateau is drawn under the intro";
    EXPECT_TRUE(Tide::GetProfileBool(Plateau::kExitingKey, false)) << "written at every entry, the first too";
    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("the plateau's intro"));
    ASSERT_NO_FATAL_FAILURE(WaitMonologGone("the intro"));
    EXPECT_FALSE(m_scene->hideWorld);
    EXPECT_EQ(PlateauInt(Plateau::kIntroSeenKey), 1);
    EXPECT_TRUE(NoteAdded(Plateau::kIntroNote));
    EXPECT_EQ(MessageKey(), L"BB_CE_UNDERWATER_PLATEAU_FIRST_VISIT");
    EXPECT_EQ(Alpha("START_MOVIE"), 0) << "the movie has faded away";
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(200));
    // The dolphin under the boat only talks until the boat is lifted.
    ASSERT_TRUE(m_player->Click("CATCHER_CLICK_DOLPHIN")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_UNDERWATER_PLATEAU_COVERED_DOLPHIN");
    EXPECT_FALSE(Answers("CATCHER_FORWARD")) << "the way on is the dolphin's";
}

// The saved anchor value goes from 0 to 1 when the anchor is set and to 2 when the sea horse is
// taken. Both halves are played in one opening of the stone's close-up.
void BonusPlateauSteps::BonusPlateauAnchor() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Plateau::kHintAnchor, "CATCHER_STONE"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_STONE", Plateau::kStoneCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CE_UNDERWATER_PLATEAU_STONE_CU");
    // Clicked too early on purpose: the value must still be 0 afterwards.
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_TAKEANHOR")) << m_player->LastError();
    EXPECT_EQ(PlateauInt(Plateau::kAnchorKey), 0) << "the sea horse stays in the stone until the anchor is set";
    // The empty-handed click comes before HoldInView, because the same click with the anchor in
    // hand would use it instead of giving the line.
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_ANHOR")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_UNDERWATER_PLATEAU_USE_ANHOR");

    // The same hint action as at the start of the step, but with the close-up open it must point
    // at the place inside it and no longer at the stone.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Plateau::kHintAnchor, "shelf:CATCHER_ANHOR"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Plateau::kAnchorImage));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_ANHOR")) << m_player->LastError();
    // Read straight after the click, since the level drops again once the anchor is in; the wait
    // below is for that moment.
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the anchor going in holds the input";
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(300));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Plateau::kAnchorImage, "shelf:CATCHER_ANHOR"));
    EXPECT_TRUE(Done(Plateau::kHintAnchor));
    EXPECT_EQ(PlateauInt(Plateau::kAnchorKey), 1);
    EXPECT_FALSE(m_panel->HasItem(Plateau::kAnchorImage));
    EXPECT_FALSE(CloseUpAnswers("CATCHER_ANHOR"));
    // Without the "shelf:" prefix this is a picture of the plateau itself, so the view behind the
    // close-up must have changed too.
    EXPECT_EQ(Alpha("CE-UnderwaterPlateau_stone-sea-shore_f"), 0);

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Plateau::kHintSeaHorse, "shelf:CATCHER_TAKEANHOR"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_TAKEANHOR")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Plateau::kSeaHorse));
    EXPECT_TRUE(Done(Plateau::kHintSeaHorse));
    EXPECT_EQ(PlateauInt(Plateau::kAnchorKey), 2);
    // This flag is a bool, so its full key is put together here; PlateauInt reads integers only.
    EXPECT_TRUE(Tide::GetProfileBool(std::wstring(L"CE-UnderwaterPlateau_") + Plateau::kSeaHorseFadedKey, false));
    // The stone serves two puzzles and is finished when the anchor value is 2 and the pliers value
    // is 1. The step that completes the pair sees the close-up close by itself. With the pliers
    // still at 0 it stays open, the step closes it, and the stone must go on answering.
    if (PlateauInt(Plateau::kPliersKey) == 1) {
        ASSERT_NO_FATAL_FAILURE(WaitClosed());
        EXPECT_FALSE(Answers("CATCHER_STONE")) << "the stone is finished";
    } else {
        ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
        EXPECT_TRUE(Answers("CATCHER_STONE"));
    }
}

// Here one use both takes and gives: the rusty pliers leave the inventory and the sharp ones
// arrive, so the saved value needs only 0 and 1.
void BonusPlateauSteps::BonusPlateauPliers() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Plateau::kHintPliers, "CATCHER_STONE"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_STONE", Plateau::kStoneCloseUp));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_PLIERS")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_UNDERWATER_PLATEAU_USE_RUSTY_PLIERS");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Plateau::kHintPliers, "shelf:CATCHER_PLIERS"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Plateau::kRustyPliers));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_PLIERS")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the cleaning holds the input";
    // Received without a further click, as the sharp pliers come out of the cleaning itself.
    ASSERT_NO_FATAL_FAILURE(Receive(Plateau::kSharpPliers));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(300));
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Plateau::kRustyPliers, "shelf:CATCHER_PLIERS"));
    EXPECT_TRUE(Done(Plateau::kHintPliers));
    EXPECT_EQ(PlateauInt(Plateau::kPliersKey), 1);
    EXPECT_FALSE(m_panel->HasItem(Plateau::kRustyPliers));
    // The counterpart of the check in BonusPlateauAnchor. A value of 1 is not enough here: the sea
    // horse is then still in the stone, so the close-up stays open and the stone keeps answering.
    if (PlateauInt(Plateau::kAnchorKey) == 2) {
        ASSERT_NO_FATAL_FAILURE(WaitClosed());
        EXPECT_FALSE(Answers("CATCHER_STONE")) << "the stone is finished";
    } else {
        ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
        EXPECT_TRUE(Answers("CATCHER_STONE"));
    }
}

// The statue's value goes from 0 to 1 when the hand opens and to 2 when the figurine is taken.
// Nothing is left to do after that, so the step waits for the close-up to close and does not close
// it itself.
void BonusPlateauSteps::BonusPlateauStatue() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Plateau::kHintScepter, "CATCHER_STATUE"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_STATUE", Plateau::kStatueCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CE_UNDERWATER_PLATEAU_STATUE_CU") << "the greeting in every mode";
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_SCIPETR")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_UNDERWATER_PLATEAU_USE_SCEPTER");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Plateau::kHintScepter, "shelf:CATCHER_SCIPETR"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Plateau::kScepter));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_SCIPETR")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the hand opening holds the input";
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(300));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Plateau::kScepter, "shelf:CATCHER_SCIPETR"));
    EXPECT_TRUE(Done(Plateau::kHintScepter));
    EXPECT_EQ(PlateauInt(Plateau::kStatueKey), 1);
    EXPECT_FALSE(m_panel->HasItem(Plateau::kScepter));
    EXPECT_EQ(Alpha("CE-UnderwaterPlateau_sculpture-patch_f"), 0);

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Plateau::kHintFigurine, "shelf:CATCHER_FIGURINE"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_FIGURINE")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Plateau::kFigurine));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(Plateau::kHintFigurine));
    EXPECT_EQ(PlateauInt(Plateau::kStatueKey), 2);
    EXPECT_FALSE(Answers("CATCHER_STATUE"));
}

// Needs no item. It leaves the boat unfinished with its balloon place answering, which is the
// state BonusPlateauBalloon starts from, so the close-up has to be closed by the step.
void BonusPlateauSteps::BonusPlateauChain() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Plateau::kHintChain, "CATCHER_BOAT"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BOAT", Plateau::kBoatCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CE_UNDERWATER_PLATEAU_BOAT_CU");
    EXPECT_FALSE(CloseUpAnswers("CATCHER_BALLON")) << "nothing to tie a balloon to yet";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Plateau::kHintChain, "shelf:CATCHER_CHAIN"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CHAIN")) << m_player->LastError();
    EXPECT_TRUE(Done(Plateau::kHintChain));
    // The pull is saved at the click, before the fade has run; the lift in BonusPlateauBalloon is
    // saved only at its end.
    EXPECT_EQ(PlateauInt(Plateau::kChainKey), 1);
    // The chain changes with a fade the first time.
    ASSERT_TRUE(m_player->WaitUntil([&] { return Alpha("shelf:CE-UnderwaterPlateau-BoatCU_chain_f") == 0; }, 120,
                                    "the chain has changed"))
        << m_player->LastError();
    EXPECT_GT(Alpha("shelf:CE-UnderwaterPlateau-BoatCU_chain-2_f"), 0);
    EXPECT_FALSE(CloseUpAnswers("CATCHER_CHAIN"));
    EXPECT_GT(Alpha("CE-UnderwaterPlateau_chains_f"), 0);
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_BALLON")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_UNDERWATER_PLATEAU_USE_BALLOON");
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
}

void BonusPlateauSteps::BonusPlateauBalloon() {
    // The balloon lifts the boat; it is used up, and the lift saved, only when the boat is up.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Plateau::kHintBalloon, "CATCHER_BOAT"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BOAT", Plateau::kBoatCloseUp));
    EXPECT_TRUE(CloseUpAnswers("CATCHER_BALLON"));
    EXPECT_FALSE(CloseUpAnswers("CATCHER_CHAIN"));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Plateau::kHintBalloon, "shelf:CATCHER_BALLON"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Plateau::kBalloon));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_BALLON")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the lift holds the input";
    // Both values are still 0 at the start of the lift and must be 1 when the dolphin's monologue
    // opens. The balloon remains in the hand meanwhile, so it is not lost before the lift counts.
    EXPECT_EQ(PlateauInt(Plateau::kBalloonKey), 0) << "the lift is not saved while it runs";
    EXPECT_EQ(PlateauInt(Plateau::kDolphinKey), 0);
    EXPECT_EQ(m_panel->GetHandItem(), Plateau::kBalloon) << "the balloon stays on the cursor, unseen";
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUp() == nullptr; }, 400,
                                    "the boat's close-up closes as the boat rises"))
        << m_player->LastError();
    EXPECT_EQ(m_panel->GetHandItem(), Plateau::kBalloon);
    // The limit is ten times that of the close-up's closing, because the rest of the rise has to
    // play out before the monologue opens.
    ASSERT_TRUE(m_player->WaitUntil([&] { return OpenMonolog() != nullptr; }, 4000, "the dolphin is freed"))
        << m_player->LastError();
    EXPECT_EQ(OpenMonolog()->GetId(), Plateau::kDolphinFreed);
    EXPECT_TRUE(Done(Plateau::kHintBalloon));
    EXPECT_EQ(PlateauInt(Plateau::kDolphinKey), 1);
    EXPECT_EQ(PlateauInt(Plateau::kBalloonKey), 1);
    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("the dolphin freed"));
    ASSERT_NO_FATAL_FAILURE(WaitMonologGone("the dolphin freed"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(Plateau::kBalloon)) << "used up at the end of the lift";
    // Limited to an interrupted run, so that in an ordinary one the wait below still proves that
    // the close-up opens without a click.
    if (m_interrupted && m_scene->GetCurrentCloseUp() == nullptr && Answers("CATCHER_BOAT")) {
        // Continued after the lift: the boat's close-up is opened again for the rivet.
        ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BOAT", Plateau::kBoatCloseUp));
    }

    // The boat's close-up opens by itself over the rivet.
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUpName() == Plateau::kBoatCloseUp; }, 100,
                                    "the boat's close-up opens by itself"))
        << m_player->LastError();
    // Gives the pictures time to settle before their alpha is read.
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_EQ(Alpha("CE-UnderwaterPlateau_deflated-boat_f"), 0) << "the boat has gone up";
    // The dolphin has two click places: one answers while it is under the boat, the other once it
    // is free. They must not answer together.
    EXPECT_TRUE(Answers("CATCHER_CLICK_DOLPHIN1")) << "the freed dolphin waits";
    EXPECT_FALSE(Answers("CATCHER_CLICK_DOLPHIN"));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Plateau::kHintRivet, "shelf:CATCHER_RIVET"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_RIVET")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Plateau::kRivet));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(Plateau::kHintRivet));
    EXPECT_FALSE(Answers("CATCHER_BOAT")) << "the boat is finished";
    EXPECT_TRUE(Answers("CATCHER_CLICK_DOLPHIN1"));
    EXPECT_GT(Alpha("DOLPHIN_VAO"), 0);
    // The whistle has two hint actions. Once the rivet is taken the first counts as done and the
    // second is still open, and BonusPlateauRide chooses between them by the rivet's saved value.
    EXPECT_TRUE(Done(Plateau::kHintWhistle));
    EXPECT_FALSE(Done(Plateau::kHintWhistleFree)) << "the whistle's hint after the rivet";
    ASSERT_TRUE(m_player->Click("CATCHER_CLICK_DOLPHIN1")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_UNDERWATER_PLATEAU_USE_WHISTLE");
}

// The gloves' value goes from 0 to 1 when the urchin is pushed away and to 2 when the welding gun
// is taken. The background patch is read twice, during the close-up and after WaitClosed, because
// it may show only while the close-up is open.
void BonusPlateauSteps::BonusPlateauUrchin() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Plateau::kHintGloves, "CATCHER_URCHIN"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_URCHIN", Plateau::kUrchinCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CE_UNDERWATER_PLATEAU_URCHIN_CU") << "the greeting in every mode";
    EXPECT_GT(Alpha("CE-UnderwaterPlateau-SeaUrchinCU_bg-patch_f"), 0) << "shown while the close-up is open";
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_URCHIN")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_UNDERWATER_PLATEAU_USE_GLOVES");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Plateau::kHintGloves, "shelf:CATCHER_URCHIN"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Plateau::kGloves));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_URCHIN")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "pushing the urchin away holds the input";
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(300));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Plateau::kGloves, "shelf:CATCHER_URCHIN"));
    EXPECT_TRUE(Done(Plateau::kHintGloves));
    EXPECT_EQ(PlateauInt(Plateau::kGlovesKey), 1);
    EXPECT_FALSE(m_panel->HasItem(Plateau::kGloves));
    EXPECT_EQ(Alpha("CE-UnderwaterPlateau_echinus_f"), 0);

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Plateau::kHintWeldingGun, "shelf:CATCHER_PISTOLE"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_PISTOLE")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Plateau::kWeldingGun));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(Plateau::kHintWeldingGun));
    EXPECT_EQ(PlateauInt(Plateau::kGlovesKey), 2);
    EXPECT_FALSE(Answers("CATCHER_URCHIN"));
    EXPECT_EQ(Alpha("CE-UnderwaterPlateau_welding-gun_f"), 0);
    EXPECT_EQ(Alpha("CE-UnderwaterPlateau-SeaUrchinCU_bg-patch_f"), 0) << "hidden when the close-up closes";
}

void BonusPlateauSteps::BonusPlateauFish(const std::wstring& luminaire) {
    // The empty luminaire has its own hint action; any other name passed in is treated as the one
    // that already holds fish. Either way the same fish are caught, so both actions must be done
    // afterwards.
    const int hint = luminaire == Plateau::kLuminaire ? Plateau::kHintFish1 : Plateau::kHintFish;
    ASSERT_NO_FATAL_FAILURE(ExpectHint(hint, "CATCHER_FISH"));
    ASSERT_TRUE(m_player->Click("CATCHER_FISH")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_TEMPLERUINS_USE_LUMINAIRE");
    ASSERT_NO_FATAL_FAILURE(HoldInView(luminaire));
    ASSERT_TRUE(m_player->Click("CATCHER_FISH")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Plateau::kFishLuminaire));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(Plateau::kHintFish));
    EXPECT_TRUE(Done(Plateau::kHintFish1));
    EXPECT_EQ(PlateauInt(Plateau::kFishKey), 1);
    // Only the empty luminaire is checked for absence, since the fish luminaire is what the player
    // must now have, whichever of the two was held.
    EXPECT_FALSE(m_panel->HasItem(Plateau::kLuminaire)) << "the empty luminaire becomes the fish luminaire";
    EXPECT_FALSE(Answers("CATCHER_FISH")) << "the fish are caught once";
}

void BonusPlateauSteps::BonusPlateauRide() {
    // With the rivet's value at 1 the hint to ask for is kHintWhistleFree; with 0 the rivet is
    // still at the boat and it is kHintWhistle.
    const int hint = PlateauInt(Plateau::kRivetKey) == 1 ? Plateau::kHintWhistleFree : Plateau::kHintWhistle;
    ASSERT_NO_FATAL_FAILURE(ExpectHint(hint, "CATCHER_CLICK_DOLPHIN1"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Plateau::kWhistle));
    ASSERT_TRUE(m_player->Click("CATCHER_CLICK_DOLPHIN1")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return OpenMonolog() != nullptr; }, 60, "the ride")) << m_player->LastError();
    EXPECT_EQ(OpenMonolog()->GetId(), Plateau::kRide);
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(m_panel->HasItem(Plateau::kWhistle)) << "the whistle goes back to the panel";

    // The ride's movie ends in the cleft.
    const Tide::QuenScene* before = m_game->CurrentScene();
    // The scene these point into is about to be left, so they are cleared before the wait.
    // `before` is kept only to tell the new scene from the old one.
    m_player.reset();
    m_scene = nullptr;
    m_panel = nullptr;
    m_button = nullptr;
    Tide::QuenScene* next = m_game->WaitForScene(before, 4000);
    ASSERT_NE(next, nullptr) << "the ride led nowhere";
    EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentSceneId(), Plateau::kRideTarget);
    // Read directly, as this key is used without the prefix that PlateauInt would add.
    EXPECT_EQ(Tide::GetProfileInt(Plateau::kRideSeenKey, 0), 1);
    // Both whistle actions are over with the ride, so the hint does not lead back to the plateau.
    EXPECT_TRUE(DoneSaved(Plateau::kHintWhistle));
    EXPECT_TRUE(DoneSaved(Plateau::kHintWhistleFree));
    // If the next scene is of another kind, nothing is attached and the members stay null, so a
    // caller must not go on clicking through them.
    if (dynamic_cast<Tide::KeySceneBase*>(next) != nullptr) {
        ASSERT_NO_FATAL_FAILURE(Attach(before));
    }
}

} // namespace testsupport
