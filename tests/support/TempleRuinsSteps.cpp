/*
 * Plays the temple ruins step by step through the shared player, scene and panel of LocationPlay,
 * checking hints, saved steps, items and pictures around each action. The usual pattern is to
 * expect the hint, click with an empty hand for the refusal line, use the item, then check what
 * changed. Some steps feed others: the luminaire taken in TempleLuminaire can catch the fish, and
 * TempleCage opens the door that TempleCageSearch goes through. Steps that visit another scene
 * must attach to the ruins again before they touch the shared members.
 */
#include "tests/support/TempleRuinsSteps.h"

#include "core/NamedValueStore.h"
#include "content/bonus/CE_TempleRuins.h"
#include "content/bonus/CE_TempleRuinsMG.h"
#include "content/hidden_object/CE_TempleRuins_Cage_HO.h"
#include "hud/InventoryPanel.h"
#include "scenes/KeySceneBase.h"
#include "scenes/VertexAnimObj.h"
#include "tests/support/BonusSearchesPlay.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TempleRuinsPlay.h"
#include "tests/support/TextHelpers.h"

#include <algorithm>

namespace testsupport {

namespace {

using Ruins = Tide::CE_TempleRuins;
using Beams = Tide::CE_TempleRuinsMG;
using CageSearch = Tide::CE_TempleRuins_Cage_HO;

} // namespace

// Reads 0 for a step that was never saved, so "not begun" and "absent" look the same. Steps with
// two stages count up: the sphere's goes to 1 when it is set in and to 2 when the cage is closed
// over it.
int TempleRuinsSteps::TempleStep(const wchar_t* key) {
    return Tide::GetProfileInt(std::wstring(L"CE-TempleRuins_") + key, 0);
}

void TempleRuinsSteps::TempleLuminaire() {
    ASSERT_NE(Here<Ruins>(), nullptr) << "the ruins' own class plays them";
    // The same hint is asked for twice: from the ruins it points at the way into the close-up, and
    // with the close-up open at the place inside it, named with the "shelf:" prefix.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Ruins::kHintSphere, "CATCHER_LUMINARIE"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_LUMINARIE", Ruins::kLuminaireCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CE_TEMPLERUINS_LUMINAIRE_CU");
    EXPECT_FALSE(CloseUpAnswers("CATCHER_LUMINARIE_NOTES")) << "the oyster lies on the note";
    // Clicked with an empty hand first, which must change nothing but the line shown; the same
    // catcher takes the sphere further down.
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_SPHERE")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_TEMPLERUINS_USE_CRYSTAL_SPHERE");

    // The sphere in: the lantern lights up in the ruins.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Ruins::kHintSphere, "shelf:CATCHER_SPHERE"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Ruins::kSphere));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_SPHERE")) << m_player->LastError();
    // The item leaves the hand only after the click has been worked through, so the saved step and
    // the inventory are checked after this wait.
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Ruins::kSphere, "shelf:CATCHER_SPHERE"));
    EXPECT_TRUE(Done(Ruins::kHintSphere));
    EXPECT_EQ(TempleStep(Ruins::kSphereKey), 1);
    EXPECT_FALSE(m_panel->HasItem(Ruins::kSphere));
    EXPECT_TRUE(CloseUpAnswers("CATCHER_SPHERE_SET"));
    EXPECT_FALSE(CloseUpAnswers("CATCHER_LUMINAIRE_CU")) << "the cage is still open";
    // The lantern has three pictures in the ruins, one for each stage. Here the second has
    // replaced the first; the third comes when the cage is closed, and all are gone once the
    // lantern is taken.
    EXPECT_GT(Alpha("CE-TempleRuins_lantern2_f"), 0);
    EXPECT_EQ(Alpha("CE-TempleRuins_lantern_f"), 0);

    // The oyster frees the note, read in its own close-up.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Ruins::kHintOyster, "shelf:CATCHER_OYSTER"));
    // The oyster has to go before the note can be opened, as the check above showed that the note
    // does not answer beneath it.
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_OYSTER")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Ruins::kOyster));
    EXPECT_TRUE(Done(Ruins::kHintOyster));
    EXPECT_EQ(Alpha("CE-TempleRuins_Shelli_f"), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Ruins::kHintLuminaireNote, "shelf:CATCHER_LUMINARIE_NOTES"));
    ASSERT_NO_FATAL_FAILURE(Open("shelf:CATCHER_LUMINARIE_NOTES", Ruins::kNoteCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CE_TEMPLERUINS_LUMINAIRE_NOTE_CU");
    EXPECT_TRUE(Done(Ruins::kHintLuminaireNote));
    // This click inside the note's close-up is what adds the journal note and saves the step. The
    // hint action was already done when the close-up opened.
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_ZOOM_CU")) << m_player->LastError();
    EXPECT_TRUE(NoteAdded(Ruins::kNoteLuminaire));
    EXPECT_EQ(TempleStep(Ruins::kNoteKey), 1);
    // The note's close-up gives way to the luminaire's by itself. The next catchers belong to the
    // luminaire, so the test waits for its name to come back before clicking them.
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUpName() == Ruins::kLuminaireCloseUp; }, 150,
                            "back at the luminaire"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(30));

    // The lantern's cage closed over the sphere, and the lantern taken.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Ruins::kHintCage, "shelf:CATCHER_SPHERE_SET"));
    // The catcher for the lantern itself did not answer while the cage was open, so this click
    // must come before the one that takes the lantern.
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_SPHERE_SET")) << m_player->LastError();
    EXPECT_TRUE(Done(Ruins::kHintCage));
    EXPECT_EQ(TempleStep(Ruins::kSphereKey), 2);
    EXPECT_GT(Alpha("CE-TempleRuins_lantern3_f"), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Ruins::kHintLuminaire, "shelf:CATCHER_LUMINAIRE_CU"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_LUMINAIRE_CU")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Ruins::kLuminaire));
    EXPECT_TRUE(Done(Ruins::kHintLuminaire));
    // The light pictures are checked along with the lantern's, since the glow in the ruins must
    // vanish with the thing that cast it.
    for (const char* name :
         {"CE-TempleRuins_lantern_f", "CE-TempleRuins_lantern2_f", "CE-TempleRuins_lantern3_f",
          "CE-TempleRuins_light-5_lm2", "CE-TempleRuins_light-4_lm2"})
        EXPECT_EQ(Alpha(name), 0) << name;
    // Gives the close-up time to close if it wrongly would. Checked at once, the next line could
    // pass although the closing was only about to start.
    ASSERT_TRUE(m_player->WaitTicks(20));
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Ruins::kLuminaireCloseUp) << "the shell is still there";

    // The shell taken last: the luminaire's line again, and the close-up closes for good.
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    EXPECT_TRUE(Saved(Ruins::kShellKey));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("CATCHER_LUMINARIE"));
}

void TempleRuinsSteps::TempleFish() {
    ASSERT_NE(Here<Ruins>(), nullptr) << "the ruins' own class plays them";
    ASSERT_TRUE(m_player->Click("CATCHER_FISH")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_TEMPLERUINS_USE_LUMINAIRE");
    // Both items may be held at once, and the two choices below then differ: the hint follows the
    // fishes luminaire's row, while the hand takes the empty luminaire.
    const bool fishesHeld = m_panel->HasItem(Ruins::kFishesLuminaire);
    const bool empty = m_panel->HasItem(Ruins::kLuminaire);
    ASSERT_TRUE(fishesHeld || empty) << "a luminaire to catch them with";
    // The fishes luminaire's row (one piece is enough) comes before the empty luminaire's.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(fishesHeld ? Ruins::kHintFish : Ruins::kHintFish2, "CATCHER_FISH"));
    // Counted before the catch because the outcome is relative: with an empty luminaire and no
    // pieces the count goes from 0 to 1, and with one piece already held it ends at 2.
    const int piecesBefore = m_panel->GetItemCount(Ruins::kFishesLuminaire);
    ASSERT_NO_FATAL_FAILURE(HoldInView(empty ? Ruins::kLuminaire : Ruins::kFishesLuminaire));
    ASSERT_TRUE(m_player->Click("CATCHER_FISH")) << m_player->LastError();
    // The saved step is awaited first, as it marks that the game accepted the catch; the item's
    // arrival and the empty hand are waited for separately after it.
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return TempleStep(Ruins::kFishKey) == 1; }, 60, "the fish are caught"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Ruins::kFishesLuminaire));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    // Both rows are done whichever luminaire was used, so the hint cannot go on asking for the
    // other one.
    EXPECT_TRUE(Done(Ruins::kHintFish));
    EXPECT_TRUE(Done(Ruins::kHintFish2));
    EXPECT_FALSE(m_panel->HasItem(Ruins::kLuminaire)) << "the empty luminaire is filled";
    EXPECT_EQ(m_panel->GetItemCount(Ruins::kFishesLuminaire), piecesBefore + 1);
    EXPECT_FALSE(Answers("CATCHER_FISH"));
    // The animation has an upper and a lower part, and both must have stopped. The null check
    // keeps a renamed object from crashing the test.
    for (const char* name : {Ruins::kRuinsUpVao, Ruins::kRuinsDownVao}) {
        auto* vao = m_scene->FindObjectAs<Tide::VertexAnimObj>(name);
        ASSERT_NE(vao, nullptr) << name;
        EXPECT_FALSE(vao->IsPlaying()) << name << " stands still";
    }
}

void TempleRuinsSteps::TempleCage() {
    ASSERT_NE(Here<Ruins>(), nullptr) << "the ruins' own class plays them";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Ruins::kHintKeyIn, "CATCHER_CAGE"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CAGE", Ruins::kCageCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CE_TEMPLERUINS_CAGE_CU");
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_KEY1")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_UNDERWATER_PLATEAU_USE_KEY");
    // The second key catcher is for turning a key that is already in the lock, so it must stay
    // silent until the first one has taken the key.
    EXPECT_FALSE(CloseUpAnswers("CATCHER_KEY2"));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Ruins::kHintKeyIn, "shelf:CATCHER_KEY1"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Ruins::kCageKey));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_KEY1")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Ruins::kCageKey, "shelf:CATCHER_KEY1"));
    EXPECT_TRUE(Done(Ruins::kHintKeyIn));
    // The key's step has two stages: 1 means it is in the lock and 2 that it is turned. Only the
    // second opens the way into the search, hence the check that CATCHER_HO is still silent here.
    EXPECT_EQ(TempleStep(Ruins::kKeyKey), 1);
    EXPECT_FALSE(m_panel->HasItem(Ruins::kCageKey));
    EXPECT_EQ(Alpha("shelf:CE-TempleRuins-KrakenCageCU_key_f"), 255);
    EXPECT_TRUE(CloseUpAnswers("CATCHER_KEY2"));
    EXPECT_FALSE(Answers("CATCHER_HO")) << "the cage is still shut";

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Ruins::kHintKeyTurned, "shelf:CATCHER_KEY2"));
    // Held by the close-up until it goes, two seconds after the turn.
    Tide::BaseGameObj* door = Find("shelf:CE-TempleRuins-KrakenCageCU_thedoorisopen_f");
    ASSERT_NE(door, nullptr);
    // Starting from full transparency makes the later wait for 255 meaningful, because it proves
    // that the door faded in after the turn and was not visible all along.
    EXPECT_EQ(door->GetColor().a, 0);
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_KEY2")) << m_player->LastError();
    EXPECT_TRUE(Done(Ruins::kHintKeyTurned));
    EXPECT_EQ(TempleStep(Ruins::kKeyKey), 2);
    // The door swings open in the close-up, which is already on its way out and closes by itself.
    EXPECT_EQ(m_scene->GetCurrentCloseUp(), nullptr) << "the close-up goes once the key is turned";
    // A second after the turn it fades in over half a second, before the close-up goes at two.
    ASSERT_TRUE(m_player->WaitUntil([&] { return door->GetColor().a == 255; }, 150, "the door opens"))
        << m_player->LastError();
    // The ruins are checked only after the close-up has gone. By then the lock's catcher is dead,
    // the search's catcher answers and the open doors have replaced the shut ones.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("CATCHER_CAGE"));
    EXPECT_TRUE(Answers("CATCHER_HO"));
    EXPECT_GT(Alpha("CE-TempleRuins_doors-open_f"), 0);
    EXPECT_EQ(Alpha("CE-TempleRuins_doors_f"), 0);
}

void TempleRuinsSteps::TempleCageSearch() {
    ASSERT_NE(Here<Ruins>(), nullptr) << "the ruins' own class plays them";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Ruins::kHintSearch, "CATCHER_HO"));
    ASSERT_NE(LeaveThrough("CATCHER_HO", CageSearch::kSceneId), nullptr);
    ASSERT_NO_FATAL_FAILURE(PlayTempleCageHoToItsEnd(*m_game));
    // The search has ended back in the ruins by now, so the shared player and scene are bound
    // again before anything is looked up. The scene id on the next line proves where the game came
    // out.
    ASSERT_NO_FATAL_FAILURE(Attach(nullptr));
    ASSERT_EQ(m_sceneId, Ruins::kSceneId);
    // The reward's name is a narrow string in the search's class, while the inventory helpers here
    // take wide ones.
    ASSERT_NO_FATAL_FAILURE(Receive(wide(CageSearch::kRewardItem)));
    EXPECT_TRUE(Done(Ruins::kHintSearch));
    EXPECT_FALSE(Answers("CATCHER_HO")) << "the finished search is shut";
}

void TempleRuinsSteps::TempleChest() {
    ASSERT_NE(Here<Ruins>(), nullptr) << "the ruins' own class plays them";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Ruins::kHintChest, "CATCHER_CHEST"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CHEST", Ruins::kChestCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CE_TEMPLERUINS_CHEST_CU");
    EXPECT_FALSE(CloseUpAnswers("CATCHER_GEMS")) << "the lid is shut";
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CROWBAR")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_UNDERWATER_PLATEAU_USE_CROWBAR");

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Ruins::kHintChest, "shelf:CATCHER_CROWBAR"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Ruins::kCrowbar));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CROWBAR")) << m_player->LastError();
    // Read right after the click, while the crowbar is still at work. Once the input is back the
    // level would no longer show that it had been held.
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the input is held while the chest is forced";
    // The longest wait of this step, as the whole forcing has to play out. The hand and the saved
    // step are looked at only when it is over.
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(600));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Ruins::kCrowbar, "shelf:CATCHER_CROWBAR"));
    EXPECT_TRUE(Done(Ruins::kHintChest));
    EXPECT_EQ(TempleStep(Ruins::kCrowbarKey), 1);
    EXPECT_FALSE(m_panel->HasItem(Ruins::kCrowbar)) << "the crowbar is used up";
    EXPECT_FALSE(CloseUpAnswers("CATCHER_CROWBAR"));
    ASSERT_TRUE(m_player->WaitUntil([&] { return Alpha("shelf:CE-TempleRuins-ChestCU_chest-close_f") == 0; },
                                    60, "the lid comes off"))
        << m_player->LastError();
    // Go by the states and not by the picture names: after the chest is forced the ruins show the
    // one named sunduk-close, and the one named sunduk is hidden.
    EXPECT_GT(Alpha("CE-TempleRuins_sunduk-close_f"), 0);
    EXPECT_EQ(Alpha("CE-TempleRuins_sunduk_f"), 0);

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Ruins::kHintGems, "shelf:CATCHER_GEMS"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_GEMS")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Ruins::kGems));
    EXPECT_TRUE(Done(Ruins::kHintGems));
    // Same kind of pause as with the lantern: the close-up must outlive the gems, and close only
    // when the scepter has gone too.
    ASSERT_TRUE(m_player->WaitTicks(20));
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Ruins::kChestCloseUp) << "the scepter is still there";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Ruins::kHintScepter, "shelf:CATCHER_SCIPETR"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_SCIPETR")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Ruins::kScepter));
    EXPECT_TRUE(Done(Ruins::kHintScepter));
    EXPECT_EQ(Alpha("CE-TempleRuins_skipetr_f"), 0);
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("CATCHER_CHEST"));
}

void TempleRuinsSteps::TempleCrownGame() {
    ASSERT_NE(Here<Ruins>(), nullptr) << "the ruins' own class plays them";
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward(Beams::kSceneId, "CATCHER_MG"));
    ASSERT_NE(LeaveThrough("CATCHER_MG", Beams::kSceneId), nullptr);
    if (m_interrupted) {
        // The game is ended right after the crown's parts and after the blueprint leave the inventory
        // for the lock, and goes on in the light beams with what it kept.
        for (const wchar_t* item : {Beams::kCrownParts, Beams::kBlueprint}) {
            ASSERT_NO_FATAL_FAILURE(ApplyACrownItemToTheBeams(*m_game));
            // Checked before the interruption as well, to show that the save had already let go of
            // the item; the check after it shows that continuing the game does not give it back.
            ASSERT_FALSE(SavedHolds(item));
            ASSERT_NO_FATAL_FAILURE(Interrupt("after " + narrow(item) + " in the light beams", Beams::kSceneId));
            EXPECT_FALSE(SavedHolds(item)) << "the item stays in the lock";
            // The next pass through the light beams builds its own scripted player for that scene,
            // so the shared one is dropped first.
            m_player.reset();
        }
        // Won, and the game ended in the win's pause, before the crown is taken; continued there, the
        // light beams are left by their back catcher and entered again for the crown.
        ASSERT_NO_FATAL_FAILURE(PlayTempleBeamsToTheCrown(*m_game, true));
        ASSERT_NO_FATAL_FAILURE(Interrupt("the light beams' win pause", Beams::kSceneId));
        // Kept so that Attach can be told which scene is being left after the click on the way
        // back.
        const Tide::QuenScene* beams = m_game->CurrentScene();
        ASSERT_TRUE(m_player->Click("back")) << m_player->LastError();
        ASSERT_NO_FATAL_FAILURE(Attach(beams));
        ASSERT_EQ(m_sceneId, Ruins::kSceneId);
        ASSERT_TRUE(Answers("CATCHER_MG")) << "the crown is still to be taken";
        ASSERT_NE(LeaveThrough("CATCHER_MG", Beams::kSceneId), nullptr);
    }
    // After an interrupted run the puzzle is already won, so this call skips the lock and the
    // drags and only takes the crown. In an uninterrupted run it plays the whole game.
    ASSERT_NO_FATAL_FAILURE(PlayTempleBeamsToTheCrown(*m_game));
    // The call above returns only once the ruins have come, so no scene to leave is passed here,
    // unlike after a click on "back".
    ASSERT_NO_FATAL_FAILURE(Attach(nullptr));
    ASSERT_EQ(m_sceneId, Ruins::kSceneId);
    // The crown still has to reach the inventory when the ruins appear. Waiting for the panel to
    // be idle too keeps the checks below from running in the middle of that.
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->HasItem(Beams::kCrown) && m_panel->IsIdle(); }, 400,
                                    "the crown is in the inventory"))
        << m_player->LastError();
    EXPECT_FALSE(Answers("CATCHER_MG")) << "the won game is shut";
    EXPECT_EQ(Alpha("CE-TempleRuins_crown-zapchacti_f"), 0);
}

void TempleRuinsSteps::TempleNote() {
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward(Beams::kSceneId, "CATCHER_MG"));
    auto* temple = dynamic_cast<Beams*>(LeaveThrough("CATCHER_MG", Beams::kSceneId));
    ASSERT_NE(temple, nullptr) << "the light beams are played by their own class";
    auto* panel = dynamic_cast<Tide::InventoryPanel*>(temple->GetInventoryPanel());
    ASSERT_NE(panel, nullptr);
    // A player of its own drives the light beams while the shared one is not attached to them. The
    // name "back" is resolved by hand to the scene's back catcher, and other names go through the
    // general lookup.
    ScriptedPlayer player(m_game->app(), *temple, [&](const std::string& name) -> Tide::BaseGameObj* {
        if (name == "back") return temple->GetBackCatcher();
        return findInKeyScene(*temple, *panel, name);
    });
    ASSERT_TRUE(player.WaitForEntry()) << player.LastError();
    ASSERT_TRUE(m_game->WaitForScreenFades());
    // The note is taken while the lock is still closed, and the game is left in that state. A
    // later TempleCrownGame finds the note saved and goes straight to the items.
    EXPECT_EQ(temple->GetGameState(), Beams::kLocked);
    ASSERT_TRUE(player.Click(Beams::kNoteCatcher)) << player.LastError();
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            // The saved flag alone is not enough, since the input may still be held when it is
            // set, and the click on "back" that follows would then be lost.
            return Tide::GetProfileBool(std::wstring(L"CE-TempleRuinsMG_") + Beams::kNoteTakenKey, false) &&
                   temple->GetGuiLevel() == 0 && !temple->HasDelayedGuiLevel() && temple->GetEvents().empty();
        },
        300, "the note is taken"))
        << player.LastError();
    EXPECT_TRUE(DoneSaved(411));
    ASSERT_TRUE(player.Click("back")) << player.LastError();
    ASSERT_NO_FATAL_FAILURE(Attach(temple));
    ASSERT_EQ(m_sceneId, Ruins::kSceneId);
}

void TempleRuinsSteps::TempleBackToTheSquare() {
    // The other steps need the ruins on screen, so they have to be played before this one or after
    // a return.
    ASSERT_NO_FATAL_FAILURE(WalkThrough(kTempleWayBack, Ruins::kBackSceneId));
}

} // namespace testsupport
