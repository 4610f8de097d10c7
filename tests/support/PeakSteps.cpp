/*
 * Plays the peak of chapter 2 with scripted clicks and checks hints, saved flags, items and
 * pictures along the way. The free functions play the two scenes entered from the peak, the flower
 * pot and the search, each with a player built on the scene then on screen. The PeakSteps methods
 * work on the peak through m_player, m_scene and m_panel and hand over to those functions when a
 * click leads away. After such a trip Attach must bind the steps to the peak again before they
 * touch it. Helper calls are wrapped in ASSERT_NO_FATAL_FAILURE because a failed ASSERT returns
 * only from the function it stands in, and the caller would otherwise play on.
 */
#include "tests/support/PeakSteps.h"

#include "core/NamedValueStore.h"
#include "content/chapter2/CH2_CrimsonFlower_MG.h"
#include "content/chapter2/CH2_CrimsonFlower_MGRoot.h"
#include "content/chapter2/CH2_Peak.h"
#include "content/hidden_object/CH2_PeakHO.h"
#include "content/shared/MacheteUse.h"
#include "hud/InventoryPanel.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MotionCatcher.h"
#include "tests/support/AchievementPopUp.h"
#include "tests/support/ClassicSearchPlay.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <memory>
#include <string>

using Tide::CH2_Peak;

namespace testsupport {

namespace {

using Flower = Tide::CH2_CrimsonFlower_MG;
using PeakSearch = Tide::CH2_PeakHO;

// The keys passed in are short ones: the search's prefix is put in front here. A flag that was
// never written reads as false.
bool PeakSearchSaved(const wchar_t* key) {
    return Tide::GetProfileBool(std::wstring(L"CH2-PeakHO_") + key, false);
}

// The crimson flower's pot on screen, and its inventory panel.
void FindThePot(ScriptedVelkorGame& game, Flower*& pot, Tide::InventoryPanel*& panel) {
    // The cast gives null both when no scene is up and when another class is on screen, so one
    // assert covers both cases.
    pot = dynamic_cast<Flower*>(game.CurrentScene());
    ASSERT_NE(pot, nullptr) << "the crimson flower's pot is on screen";
    panel = dynamic_cast<Tide::InventoryPanel*>(pot->GetInventoryPanel());
    ASSERT_NE(panel, nullptr);
}

// Waits until the pot has risen, in full view, with the game taking input.
void WaitForTheRaisedPot(ScriptedPlayer& player, Flower& pot) {
    // The picture is looked up again on every poll, so it may also appear late. Alpha 255 rules
    // out a pot that is still fading in, and gui level 0 rules out one that is shown while the
    // input is still held.
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            Tide::BaseGameObj* raised = pot.FindObject(Flower::kRaisedPot);
            return pot.GetGuiLevel() == 0 && raised != nullptr && raised->GetColor().a == 255;
        },
        400, "the pot rises"))
        << player.LastError();
}

} // namespace

// Each half finds the pot and builds its own player, so nothing is passed between them. That lets
// the interrupted play run them separately with a restart in between.
void PlayCrimsonFlowerToItsEnd(ScriptedVelkorGame& game) {
    ASSERT_NO_FATAL_FAILURE(PlayCrimsonFlowerRoots(game));
    ASSERT_NO_FATAL_FAILURE(TakeTheRaisedPot(game));
}

// Needs only a pot whose roots are done, whether they were played a moment ago or the scene was
// entered again. For that reason it waits for the entry and the fades itself instead of relying on
// PlayCrimsonFlowerRoots.
void TakeTheRaisedPot(ScriptedVelkorGame& game) {
    Flower* pot = nullptr;
    Tide::InventoryPanel* panel = nullptr;
    ASSERT_NO_FATAL_FAILURE(FindThePot(game, pot, panel));
    // The lookup holds the local pot and panel by reference, so this player must not outlive the
    // function.
    ScriptedPlayer player(game.app(), *pot, [&](const std::string& name) -> Tide::BaseGameObj* {
        return findInKeyScene(*pot, *panel, name);
    });
    ASSERT_TRUE(player.WaitForEntry()) << player.LastError();
    ASSERT_TRUE(game.WaitForScreenFades());
    ASSERT_NO_FATAL_FAILURE(WaitForTheRaisedPot(player, *pot));
    ASSERT_NO_FATAL_FAILURE(CloseAchievementPopUps(player, *pot));
    ASSERT_TRUE(player.Click(Flower::kVaseCatcher)) << player.LastError();
    // The pot is passed as the scene being left; the wait ends with the scene that takes its
    // place.
    ASSERT_NE(game.WaitForScene(pot), nullptr) << "back to the peak";
}

void PlayCrimsonFlowerRoots(ScriptedVelkorGame& game) {
    Flower* pot = nullptr;
    Tide::InventoryPanel* panel = nullptr;
    ASSERT_NO_FATAL_FAILURE(FindThePot(game, pot, panel));
    ScriptedPlayer player(game.app(), *pot, [&](const std::string& name) -> Tide::BaseGameObj* {
        // Roots are addressed by index: "root:3" is cut after its five-character prefix and asks
        // FindRoot(3). Other names go to the general lookup. std::stoi throws if no number follows
        // the prefix.
        if (name.rfind("root:", 0) == 0) return pot->FindRoot(std::stoi(name.substr(5)));
        return findInKeyScene(*pot, *panel, name);
    });
    ASSERT_TRUE(player.WaitForEntry()) << player.LastError();
    ASSERT_TRUE(game.WaitForScreenFades());
    ASSERT_NO_FATAL_FAILURE(CloseAchievementPopUps(player, *pot));
    for (const Flower::Place& p : Flower::SolutionPlaces()) {
        // Stops as soon as the game is no longer being played. A pot that was already won on entry
        // therefore gets no drags and goes straight to the wait for the raised pot.
        if (pot->GetGameState() != Flower::kPlaying) break;
        int fromX = 0, fromY = 0, toX = 0, toY = 0;
        // The grip point is asked for just before each drag, so it follows where the root lies
        // now. The target is a place in scene coordinates and has to be converted, because
        // DragWindow works in window coordinates at both ends.
        ASSERT_TRUE(player.FindPoint("root:" + std::to_string(p.index), fromX, fromY)) << player.LastError();
        ASSERT_TRUE(player.SceneToWindow(p.x, p.y, false, toX, toY));
        player.DragWindow(fromX, fromY, toX, toY, 6);
        // Lets the drop be handled before the next pass reads the game state.
        ASSERT_TRUE(player.WaitTicks(2));
    }
    // The loop does not check single drops. A root that missed its place shows up here, as a pot
    // that does not rise in time.
    ASSERT_NO_FATAL_FAILURE(WaitForTheRaisedPot(player, *pot));
    ASSERT_NO_FATAL_FAILURE(CloseAchievementPopUps(player, *pot));
}

void PlayPeakSearchToItsEnd(ScriptedVelkorGame& game) {
    auto* search = dynamic_cast<PeakSearch*>(game.CurrentScene());
    ASSERT_NE(search, nullptr) << "the peak's search is on screen";
    // Only the four tools are resolved here, through the search's getters; this lookup answers
    // null for other names.
    ClassicSearchPlay play(game, *search, [search](const std::string& name) -> Tide::BaseGameObj* {
        if (name == PeakSearch::kMatchbox) return search->GetMatchbox();
        if (name == PeakSearch::kKettle) return search->GetKettle();
        if (name == PeakSearch::kTeapot) return search->GetTeapot();
        if (name == PeakSearch::kOpener) return search->GetOpener();
        return nullptr;
    });
    ASSERT_NO_FATAL_FAILURE(play.WaitForEntry());
    // Each row is a tool, the spot it is used on and the flag saved when the use has ended. The
    // matchbox and the kettle share the fire catcher, so only their flags tell the two uses apart.
    const struct {
        const char* tool;
        const char* target;
        const wchar_t* done;
    } uses[] = {{PeakSearch::kMatchbox, PeakSearch::kFireCatcher, PeakSearch::kMatchesEndKey},
                {PeakSearch::kKettle, PeakSearch::kFireCatcher, PeakSearch::kKettleEndKey},
                {PeakSearch::kTeapot, PeakSearch::kIceCatcher, PeakSearch::kIceEndKey},
                {PeakSearch::kOpener, PeakSearch::kCanCatcher, PeakSearch::kOpenerEndKey}};
    for (const auto& use : uses) {
        // A use that is already saved is skipped, so a search left half played can be finished
        // from where it stands.
        if (PeakSearchSaved(use.done)) continue;
        const wchar_t* done = use.done;
        ASSERT_NO_FATAL_FAILURE(play.Carry(use.tool, use.target, [done] { return PeakSearchSaved(done); }));
    }
    ASSERT_NO_FATAL_FAILURE(play.FindEverythingAndLeave());
}

// ---- The first visit ----

void PeakSteps::PeakFlag() {
    ASSERT_NE(Here<CH2_Peak>(), nullptr) << "the peak's own class plays it";
    // The count covers the whole chapter and may already be above zero here, so the checks below
    // compare with this value and not with a fixed number.
    const int usesBefore = Tide::MacheteUseCount();
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH2_Peak::kHintFlag, "CATCHER_CU_FLAG"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CU_FLAG", CH2_Peak::kFlagCloseUp));
    // An empty hand and another item only talk.
    ASSERT_TRUE(m_player->Click("shelf:CU1_FLAG_CLICK")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH1_PEAK_USE_MACHETE");
    // The wrong-item check needs a second item in the panel; an empty name means there is none.
    const std::wstring other = OtherItem(Tide::kMacheteItem);
    ASSERT_FALSE(other.empty()) << "the player brings more than the machete";
    ASSERT_NO_FATAL_FAILURE(HoldInView(other));
    ASSERT_TRUE(m_player->Click("shelf:CU1_FLAG_CLICK")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"bb_you_must_try_something_else");
    // The wrong item leaves the hand before the hint is asked again and the machete is taken up.
    ASSERT_NO_FATAL_FAILURE(PutBack("shelf:CU1_FLAG_CLICK"));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH2_Peak::kHintFlag, "shelf:CU1_FLAG_CLICK"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Tide::kMacheteItem));
    ASSERT_TRUE(m_player->Click("shelf:CU1_FLAG_CLICK")) << m_player->LastError();
    // Read right after the click, without a wait, because the level is raised only while the cut
    // plays. WaitInputBack then waits for it to drop.
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the cut holds the input";
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH2-FLAG"));
    EXPECT_TRUE(Done(CH2_Peak::kHintFlag));
    EXPECT_TRUE(Saved(CH2_Peak::kFlagTakenKey));
    EXPECT_TRUE(Saved(CH2_Peak::kMacheteUsedKey));
    EXPECT_EQ(Tide::MacheteUseCount(), usesBefore + 1);
    // The hand must be empty before the panel is asked, since the machete may still be on its way
    // out of the hand.
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    // Both sides are booleans: the panel must hold the machete exactly when this use was not the
    // last. With kMacheteUses at 3, usesBefore 1 gives 2 and the machete stays; usesBefore 2 gives
    // 3 and it must be gone.
    EXPECT_EQ(m_panel->HasItem(Tide::kMacheteItem), usesBefore + 1 != Tide::kMacheteUses)
        << "the machete is used up on its third use only";
    EXPECT_FALSE(Answers("CATCHER_CU_FLAG"));
    EXPECT_TRUE(Shows("CH2-Peak_flag-final_f"));
    EXPECT_FALSE(Shows("VAO_FLAG"));
}

// The order matters: the note's spot is dead until the flint is taken, and the shell is collected
// before the note is read so that reading is the last thing left and closes the bag.
void PeakSteps::PeakBag() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH2_Peak::kHintFlint, "CATCHER_CU_BAG"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CU_BAG", CH2_Peak::kBagCloseUp));
    EXPECT_TRUE(Saved(CH2_Peak::kBagOpenedKey));
    EXPECT_FALSE(Shows("CH2-Peak_closed-bag_f"));
    EXPECT_FALSE(CloseUpAnswers("CU2_CATCHER_CU_BAG")) << "the note waits for the flint";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH2_Peak::kHintFlint, "shelf:inv_CH2-FLINT_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH2-FLINT_o", L"CH2-FLINT"));
    EXPECT_TRUE(Done(CH2_Peak::kHintFlint));
    EXPECT_TRUE(CloseUpAnswers("CU2_CATCHER_CU_BAG"));
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    EXPECT_TRUE(Saved(CH2_Peak::kBagShellKey));
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), CH2_Peak::kBagCloseUp) << "the note is still to read";

    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH2_Peak::kHintNote, "shelf:CU2_CATCHER_CU_BAG"));
    ASSERT_NO_FATAL_FAILURE(Open("shelf:CU2_CATCHER_CU_BAG", CH2_Peak::kPaperCloseUp));
    ASSERT_TRUE(m_player->Click("shelf:CU2_CATCHER_CU_BAG_PAPER")) << m_player->LastError();
    // The first click only turns to the first page and saves it; the journal entry must not exist
    // yet. The default of -1 stands for a page that was never saved.
    EXPECT_EQ(Tide::GetProfileInt(L"CH2-Peak_PM_onNoteClick", -1), CH2_Peak::kNoteFirstPage);
    EXPECT_FALSE(NoteAdded(CH2_Peak::kNoteAlpinist));
    ASSERT_TRUE(m_player->WaitTicks(60));
    ASSERT_TRUE(m_player->Click("shelf:CU2_CATCHER_CU_BAG_PAPER")) << m_player->LastError();
    // With the shell taken before, the read note finishes the bag: the note and the bag close.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(NoteAdded(CH2_Peak::kNoteAlpinist));
    EXPECT_TRUE(Done(CH2_Peak::kHintNote));
    EXPECT_FALSE(Answers("CATCHER_CU_BAG"));
}

// Taking the rake wakes the spot for the scoop. The shell is taken in the same visit because
// PeakDigAndFlower later expects the bed to be finished.
void PeakSteps::PeakRake() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH2_Peak::kHintRake, "CATCHER_CU_FLOWER"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CU_FLOWER", CH2_Peak::kFlowerCloseUp));
    EXPECT_FALSE(CloseUpAnswers("CU4_SCOOP_CLICK")) << "the rake has to be taken first";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH2_Peak::kHintRake, "shelf:inv_CH2-BROKE-RAKE_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH2-BROKE-RAKE_o", L"CH2-BROKE-RAKE"));
    EXPECT_TRUE(Done(CH2_Peak::kHintRake));
    EXPECT_TRUE(Saved(CH2_Peak::kRakeTakenKey));
    EXPECT_TRUE(CloseUpAnswers("CU4_SCOOP_CLICK"));
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    EXPECT_TRUE(Saved(CH2_Peak::kFlowerShellKey));
    // The bed does not close by itself as the bag does, since the digging is still to come.
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_FALSE(Shows("CH2-Peak_broke-rake_f"));
}

// Runs after PeakRake, with the scoop in the panel. The click with the scoop leaves the peak, so
// the method checks the saved state first, plays the pot, and then attaches to the peak for the
// remaining checks.
void PeakSteps::PeakDigAndFlower() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH2_Peak::kHintDig, "CATCHER_CU_FLOWER"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CU_FLOWER", CH2_Peak::kFlowerCloseUp));
    ASSERT_TRUE(m_player->Click("shelf:CU4_SCOOP_CLICK")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH1_PEAK_USE_SCOOP");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH2_Peak::kHintDig, "shelf:CU4_SCOOP_CLICK"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH2-CSOOP"));
    ASSERT_TRUE(m_player->Click("shelf:CU4_SCOOP_CLICK")) << m_player->LastError();
    // The ground is dug away and the player is carried into the pot.
    const Tide::QuenScene* peak = m_scene;
    Tide::QuenScene* pot = m_game->WaitForScene(peak);
    ASSERT_NE(pot, nullptr) << "the dug bed leads into the pot";
    // The player and the scene pointer belong to the peak that was just left, so both are dropped
    // before anything can use them.
    m_player.reset();
    m_scene = nullptr;
    // No peak is attached at this point, so the hint and the scoop are checked in the saved state
    // and not through the scene or the panel.
    EXPECT_TRUE(DoneSaved(CH2_Peak::kHintDig));
    EXPECT_FALSE(SavedHolds(L"CH2-CSOOP")) << "the scoop is used up";
    EXPECT_TRUE(Tide::GetProfileBool(L"CH2-Peak_PM_isScoopUsed", false));
    if (m_interrupted) {
        ASSERT_NO_FATAL_FAILURE(PeakFlowerInterrupted());
        // The pot seen above belonged to the run that was ended, so its pointer must not be
        // compared any more. With null, Attach takes the scene that is on screen.
        pot = nullptr; // the peak is on screen again
    } else {
        ASSERT_NO_FATAL_FAILURE(PlayCrimsonFlowerToItsEnd(*m_game));
    }
    ASSERT_NO_FATAL_FAILURE(Attach(pot));
    ASSERT_EQ(m_sceneId, CH2_Peak::kSceneId);
    ASSERT_NO_FATAL_FAILURE(CloseAchievementPopUps(*m_player, *m_scene));
    // Taking the pot settles all these hint actions together, and the bowler is in the panel
    // without a click on the peak.
    for (int id : {CH2_Peak::kHintFlowerGame, CH2_Peak::kHintBowler, 213, 214})
        EXPECT_TRUE(Done(id)) << id;
    EXPECT_TRUE(Saved(CH2_Peak::kBowlerTakenKey));
    EXPECT_TRUE(m_panel->HasItem(L"CH2-BOWLER"));
    EXPECT_FALSE(Answers("CATHCER_TELEPORT_MG"));
    EXPECT_TRUE(Shows("CH2-Peak_pit3_f"));
    // The bed's money shell was taken with the rake: the bed is finished.
    EXPECT_FALSE(Answers("CATCHER_CU_FLOWER"));
}

// Entered with the pot on screen and no player attached; ends on the peak, also without a player,
// so that the caller can attach.
void PeakSteps::PeakFlowerInterrupted() {
    // The game is ended in the pot the dug bed led into.
    ASSERT_NO_FATAL_FAILURE(Interrupt("the pot after the scoop", CH2_Peak::kMiniGameId));
    m_player.reset();
    ASSERT_NO_FATAL_FAILURE(PlayCrimsonFlowerRoots(*m_game));
    // The win's pause, the raised pot waiting to be taken: the pot is left by its back catcher.
    const Tide::QuenScene* pot = m_game->CurrentScene();
    // Attaches to the pot itself, because the back catcher is clicked by the steps' own player.
    // The pot pointer kept above lets the next Attach wait for the peak.
    ASSERT_NO_FATAL_FAILURE(Attach(nullptr));
    ASSERT_TRUE(m_player->Click("back")) << m_player->LastError();
    // This player is bound to the pot, which is now being left.
    m_player.reset();
    ASSERT_NO_FATAL_FAILURE(Attach(pot));
    ASSERT_EQ(m_sceneId, CH2_Peak::kSceneId);
    // Entered again, the game is ended in it, and the raised pot taken.
    ASSERT_TRUE(Answers("CATHCER_TELEPORT_MG")) << "the raised pot is still to be taken";
    ASSERT_NE(LeaveThrough("CATHCER_TELEPORT_MG", CH2_Peak::kMiniGameId), nullptr);
    ASSERT_NO_FATAL_FAILURE(Interrupt("the raised pot entered again", CH2_Peak::kMiniGameId));
    m_player.reset();
    ASSERT_NO_FATAL_FAILURE(TakeTheRaisedPot(*m_game));
}

// Three takings in a fixed order: the mirror makes the flower grow, the flower is picked, and the
// rune comes last and closes the cave.
void PeakSteps::PeakCaveFlower() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH2_Peak::kHintMirror, "CATCHER_CU_CAVE"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CU_CAVE", CH2_Peak::kCaveCloseUp));
    EXPECT_FALSE(CloseUpAnswers("CU6_CATCHER_FLOWER")) << "the flower is still dark";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH2_Peak::kHintMirror, "shelf:CU6_CATCHER_MIRROR"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH2-MIRROR"));
    ASSERT_TRUE(m_player->Click("shelf:CU6_CATCHER_MIRROR")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    // The saved flag is awaited before InterruptAfterUse, so an interruption there meets a use
    // that is already recorded.
    ASSERT_TRUE(m_player->WaitUntil([&] { return Saved(CH2_Peak::kMirrorUsedKey); }, 600, "the flower grows"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH2-MIRROR", "shelf:CU6_CATCHER_MIRROR"));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_TRUE(Done(CH2_Peak::kHintMirror));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(L"CH2-MIRROR")) << "the mirror stays in the cave";
    EXPECT_TRUE(Shows("CH2-Peak_flower-02_f"));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH2_Peak::kHintPurpleFlower, "shelf:CU6_CATCHER_FLOWER"));
    ASSERT_TRUE(m_player->Click("shelf:CU6_CATCHER_FLOWER")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH2-PURPLE-FLOWER"));
    ASSERT_NO_FATAL_FAILURE(CloseAchievementPopUps(*m_player, *m_scene));
    EXPECT_TRUE(Done(CH2_Peak::kHintPurpleFlower));
    // This flag is read straight from the profile under its own key, not through Saved like the
    // others of the peak.
    EXPECT_TRUE(Tide::GetProfileBool(CH2_Peak::kFlowerTakenProfileKey, false));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH2_Peak::kHintRune, "shelf:CU6_CATCHER_RUNE"));
    ASSERT_TRUE(m_player->Click("shelf:CU6_CATCHER_RUNE")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH2-BOREAN-RUNE-4"));
    // The rune is the last thing here: the close-up closes without a click, and its spot on the
    // peak stops answering.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(CH2_Peak::kHintRune));
    EXPECT_FALSE(Answers("CATCHER_CU_CAVE"));
    EXPECT_FALSE(Shows("CH2-Peak_RUNE-04_f"));
}

// ---- Back from the slope ----

void PeakSteps::PeakToolbox() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH2_Peak::kHintToolbox, "CATCHER_CU_TOOLBOX"));
    EXPECT_FALSE(Answers("CATHCER_TELEPORT_HO"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CU_TOOLBOX", CH2_Peak::kToolboxCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH2_Peak::kHintToolbox, "shelf:CU3_CATCHER_CU_TOOLBOX"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH2-SCIENCE-SYMBOL"));
    ASSERT_TRUE(m_player->Click("shelf:CU3_CATCHER_CU_TOOLBOX")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    // As with the mirror, the use has to be saved before the interruption may come.
    ASSERT_TRUE(m_player->WaitUntil([&] { return Saved(CH2_Peak::kSymbolUsedKey); }, 300, "the box opens"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH2-SCIENCE-SYMBOL", "shelf:CU3_CATCHER_CU_TOOLBOX"));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(CH2_Peak::kHintToolbox));
    EXPECT_FALSE(SavedHolds(L"CH2-SCIENCE-SYMBOL"));
    EXPECT_FALSE(Answers("CATCHER_CU_TOOLBOX"));
    EXPECT_TRUE(Answers("CATHCER_TELEPORT_HO"));
    EXPECT_TRUE(Shows("CH2-Peak_open-box-ho_f"));
}

void PeakSteps::PeakSearch() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH2_Peak::kHintSearch, "CATHCER_TELEPORT_HO"));
    // LeaveThrough returns the scene it led into. It is kept so that Attach can tell the search
    // from the peak that follows it.
    const Tide::QuenScene* search = LeaveThrough("CATHCER_TELEPORT_HO", CH2_Peak::kSearchId);
    ASSERT_NE(search, nullptr);
    ASSERT_NO_FATAL_FAILURE(PlayPeakSearchToItsEnd(*m_game));
    ASSERT_NO_FATAL_FAILURE(Attach(search));
    ASSERT_EQ(m_sceneId, CH2_Peak::kSceneId);
    // The boot is handed over on the peak, not in the search, so it can be received only after
    // Attach.
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH2-BOOT"));
    ASSERT_NO_FATAL_FAILURE(CloseAchievementPopUps(*m_player, *m_scene));
    EXPECT_TRUE(Done(CH2_Peak::kHintSearch));
    EXPECT_FALSE(Answers("CATHCER_TELEPORT_HO"));
}

} // namespace testsupport
