/*
 * Plays the crystal cave and its tile box step by step, first as free functions that need nothing
 * but the running game, then as steps that check hints, saved keys and pictures around them. Each
 * box function puts its own short-lived player on the scene through one shared helper, so the
 * three can be run apart with an interruption between them. The cave steps build on one another:
 * the skeleton's close-up is left open for the letter, and the box has to be won before the walk
 * back to the island. Where a box function takes over, the step's own player is dropped first or
 * attached afresh afterwards.
 */
#include "tests/support/CrystalCaveSteps.h"

#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "content/chapter2/CH2_CrystalCave.h"
#include "content/chapter2/CH2_CrystalIsland.h"
#include "content/chapter2/CH2_ForcesofNatureMG.h"
#include "content/chapter2/CH2_ForcesofNatureMGFishka.h"
#include "hud/InventoryPanel.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/KeySceneBase.h"
#include "scenes/SceneManager.h"
#include "tests/content/chapter2/TileBoxSolution.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/PanelStrip.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <functional>
#include <memory>

namespace testsupport {

namespace {

using Cave = Tide::CH2_CrystalCave;
using Box = Tide::CH2_ForcesofNatureMG;

} // namespace

namespace {

// The box on screen with a player on it; `phase` runs with them.
void PlayTheBox(ScriptedVelkorGame& game,
                const std::function<void(Box&, Tide::InventoryPanel&, ScriptedPlayer&)>& phase) {
    // The scene is looked up anew for each phase, so a phase can follow an interruption without a
    // stale pointer from the phase before. The player is a local that ends with the phase.
    auto* box = dynamic_cast<Box*>(game.CurrentScene());
    ASSERT_NE(box, nullptr) << "the box's own class plays it";
    auto* panel = dynamic_cast<Tide::InventoryPanel*>(box->GetInventoryPanel());
    ASSERT_NE(panel, nullptr);
    ScriptedPlayer player(game.app(), *box, [&](const std::string& name) -> Tide::BaseGameObj* {
        if (name == "apply") return reinterpret_cast<Tide::BaseGameObj*>(box->GetApplyObj());
        // A name such as tile:12 picks the tile at index 12: the five characters of the prefix are
        // cut off and the rest is read as a number.
        if (name.rfind("tile:", 0) == 0) return box->GetTiles()[size_t(std::stoi(name.substr(5)))];
        return findInKeyScene(*box, *panel, name);
    });
    ASSERT_TRUE(player.WaitForEntry()) << player.LastError();
    ASSERT_TRUE(game.WaitForScreenFades());
    // A fatal assertion inside the phase returns from its lambda alone, so the failure is passed
    // on here and again by each caller.
    ASSERT_NO_FATAL_FAILURE(phase(*box, *panel, player));
}

} // namespace

// Fills the lock from the panel, one figurine at a time, and expects the box to be in play at the
// end. A figurine whose saved key is already set is skipped, so a partly filled lock is completed
// rather than failed.
void PutTheFigurinesIntoTheBox(ScriptedVelkorGame& game) {
    ASSERT_NO_FATAL_FAILURE(PlayTheBox(game, [&](Box& box, Tide::InventoryPanel& panel,
                                                 ScriptedPlayer& player) {
        // The figurines still missing from the lock go in from the panel.
        const std::pair<const wchar_t*, const wchar_t*> figures[] = {{Box::kGoldMan, Box::kGoldManKey},
                                                                     {Box::kSilverMan, Box::kSilverManKey},
                                                                     {Box::kCopperMan, Box::kCopperManKey}};
        for (const auto& figure : figures) {
            const wchar_t* item = figure.first;
            const wchar_t* key = figure.second;
            if (Tide::GetProfileInt(key, 0) != 0) continue;
            // The item has to be in the visible part of the panel before it can be picked up,
            // hence showing it comes before holding it.
            ASSERT_NO_FATAL_FAILURE(ShowInPanel(game.app(), box, player, panel, {item}));
            ASSERT_NO_FATAL_FAILURE(HoldFromPanel(player, panel, item));
            ASSERT_TRUE(player.Click("apply")) << player.LastError();
            // Waits for the panel to come to rest as well as for the hand to empty, so that the
            // next figurine isn't reached for while the panel is still moving.
            ASSERT_TRUE(player.WaitUntil([&] { return panel.GetHandItem() == L"NOTHING" && panel.IsIdle(); },
                                         300, "the hand is empty"))
                << player.LastError();
            EXPECT_EQ(Tide::GetProfileInt(key, 0), 1) << narrow(item) << " is in the lock";
        }
        ASSERT_EQ(box.GetGameState(), Box::kPlaying) << "the third figurine opens the latch";
    }));
}

// Needs the box in play, which the figurine step leaves behind, and ends in the win pause with the
// crystal not yet taken.
void ClearTheBoxTiles(ScriptedVelkorGame& game) {
    ASSERT_NO_FATAL_FAILURE(PlayTheBox(game, [&](Box& box, Tide::InventoryPanel&, ScriptedPlayer& player) {
        ASSERT_EQ(box.GetGameState(), Box::kPlaying);
        // The state already says playing while the latch is still opening, so the tiles are held
        // back until input is free and no events are queued.
        ASSERT_TRUE(player.WaitUntil([&] { return box.GetGuiLevel() == 0 && box.GetEvents().empty(); }, 600,
                                     "the latch opens"))
            << player.LastError();
        // The order of the pairs matters as well as the pairs themselves. Checking the board after
        // each pair stops the run at the first one that fails to come off, and the message names
        // its two tiles.
        for (const auto& pair : kTileBoxSolution) {
            const int first = pair.first;
            const int second = pair.second;
            ASSERT_TRUE(player.Click("tile:" + std::to_string(first))) << player.LastError();
            ASSERT_TRUE(player.Click("tile:" + std::to_string(second))) << player.LastError();
            ASSERT_TRUE(box.GetBoard()[size_t(second)].removed) << first << " " << second;
        }
        ASSERT_TRUE(player.WaitTicks(60));
        EXPECT_EQ(box.GetGameState(), Box::kHandedBack) << "the crystal waits to be taken";
    }));
}

// The scene is remembered before the click, because the wait at the end needs the one being left.
// The saved state is checked right after the click, while the box is still the scene being played.
void TakeTheBoxCrystal(ScriptedVelkorGame& game) {
    const Tide::QuenScene* scene = game.CurrentScene();
    ASSERT_NO_FATAL_FAILURE(PlayTheBox(game, [&](Box&, Tide::InventoryPanel&, ScriptedPlayer& player) {
        ASSERT_TRUE(player.Click(Box::kCrystal)) << player.LastError();
        EXPECT_EQ(Tide::GetProfileInt(L"CH2-ForcesofNatureMG_GAME_STATE", -1), 1);
    }));
    ASSERT_NE(game.WaitForScene(scene, 900), nullptr);
    EXPECT_EQ(game.app().GetSceneManager()->GetCurrentSceneId(), Box::kBackSceneId);
}

// Each step leaves the state the next one starts from: a filled lock, then a cleared board, then
// the box left for the cave.
void PlayForcesOfNatureToItsWin(ScriptedVelkorGame& game) {
    ASSERT_NO_FATAL_FAILURE(PutTheFigurinesIntoTheBox(game));
    ASSERT_NO_FATAL_FAILURE(ClearTheBoxTiles(game));
    ASSERT_NO_FATAL_FAILURE(TakeTheBoxCrystal(game));
}

// ---- The first visit ----

void CrystalCaveSteps::CaveSkeleton() {
    // Empties the skeleton's close-up of its items but leaves it open, as the letter step begins
    // inside it.
    ASSERT_NE(Here<Cave>(), nullptr) << "the cave's own class plays it";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Cave::kHintKnife, "CU_CATCHER_SCELETON"));
    ASSERT_NO_FATAL_FAILURE(Open("CU_CATCHER_SCELETON", Cave::kSkeletonCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH2_CRYSTAL_CAVE_CU_SCELETON");
    // The same hint now points at the knife itself: outside the close-up it leads to the way in,
    // inside it to the item.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Cave::kHintKnife, "shelf:inv_CH2-POCKET-KNIFE_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH2-POCKET-KNIFE_o", Cave::kPocketKnife));
    EXPECT_TRUE(Done(Cave::kHintKnife));
    EXPECT_TRUE(Saved(Cave::kKnifeTakenKey));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Cave::kHintGoldMan, "shelf:inv_CH2-GOLD-MAN_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH2-GOLD-MAN_o", Cave::kGoldMan));
    EXPECT_TRUE(Done(Cave::kHintGoldMan));
    EXPECT_TRUE(Saved(Cave::kGoldManTakenKey));
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    EXPECT_TRUE(Saved(Cave::kLilyShellKey));
    // The letter is still unread: the close-up stays open.
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Cave::kSkeletonCloseUp);
    EXPECT_EQ(Alpha("CH2-CrystalCave_pocket-knife_f"), 0);
    EXPECT_EQ(Alpha("CH2-CrystalCave_gold-mancu_f"), 0);
}

void CrystalCaveSteps::CaveLetter() {
    // Has to follow the skeleton step directly, since the close-up must still be open. The letter
    // then opens on top of it.
    ASSERT_EQ(m_scene->GetCurrentCloseUpName(), Cave::kSkeletonCloseUp);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Cave::kHintLetter, "shelf:CU_CATCHER_BOOK"));
    ASSERT_NO_FATAL_FAILURE(Open("shelf:CU_CATCHER_BOOK", Cave::kLetterCloseUp));
    EXPECT_EQ(Alpha("shelf:TEXT_2"), 0) << "the second page waits";
    // With the knife in hand a click on the page just gives a message. The knife is put back and
    // the page is checked to be still the first, so the tries below start from a known place.
    ASSERT_NO_FATAL_FAILURE(HoldInView(Cave::kPocketKnife));
    ASSERT_TRUE(m_player->Click("shelf:CU_CATCHER")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"bb_you_must_try_something_else");
    ASSERT_NO_FATAL_FAILURE(PutBack("shelf:CU_CATCHER"));
    EXPECT_EQ(Cave::GetLetterPage(), Cave::kFirstPage);

    ASSERT_TRUE(m_player->Click("shelf:CU_CATCHER")) << m_player->LastError();
    EXPECT_EQ(Cave::GetLetterPage(), Cave::kSecondPage);
    // The page number changes with the click, but the pictures get some ticks to fade before their
    // alpha is compared.
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_GT(Alpha("shelf:TEXT_2"), 0);
    EXPECT_EQ(Alpha("shelf:TEXT_1"), 0);
    EXPECT_FALSE(Saved(Cave::kLetterReadKey)) << "read only once it is closed after its last page";
    ASSERT_TRUE(m_player->Click("shelf:CU_CATCHER")) << m_player->LastError();
    EXPECT_EQ(Cave::GetLetterPage(), Cave::kLetterDone);
    EXPECT_TRUE(Saved(Cave::kLetterReadKey));
    EXPECT_TRUE(Done(Cave::kHintLetter));
    EXPECT_TRUE(NoteAdded(Cave::kNoteLetter));
    // With everything done the skeleton's close-up closes behind the letter, for good.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("CU_CATCHER_SCELETON"));
}

// ---- With the copper figurine ----

void CrystalCaveSteps::CaveBox() {
    // Goes through the box either straight to the win or by the interrupted route, and checks the
    // same result in the cave for both.
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward(Cave::kBoxGameId, "CATHCER_TELEPORT_MG"));
    const Tide::QuenScene* box = LeaveThrough("CATHCER_TELEPORT_MG", Cave::kBoxGameId);
    ASSERT_NE(box, nullptr);
    if (m_interrupted) {
        ASSERT_NO_FATAL_FAILURE(CaveBoxInterrupted());
        // The pointer was fetched before the interruptions, and the interrupted route has already
        // attached to the cave, so there is no scene left to wait away from.
        box = nullptr; // the cave is on screen again
    } else {
        ASSERT_NO_FATAL_FAILURE(PlayForcesOfNatureToItsWin(*m_game));
    }
    ASSERT_NO_FATAL_FAILURE(Attach(box));
    ASSERT_EQ(m_sceneId, Cave::kSceneId);
    for (int id : {194, 195, 196, 492})
        EXPECT_TRUE(DoneSaved(id)) << id;
    // Asks what is saved, not what the panel shows, so a figurine that would come back on the next
    // load is caught too.
    for (const wchar_t* item : {Box::kGoldMan, Box::kSilverMan, Box::kCopperMan})
        EXPECT_FALSE(SavedHolds(item)) << "the box keeps it";
    EXPECT_FALSE(Answers("CATHCER_TELEPORT_MG")) << "the won box is shut";
    for (const char* figure :
         {"CH2-CrystalCave_copper-man_f", "CH2-CrystalCave_silver-man_f", "CH2-CrystalCave_gold-man_f",
          "CH2-CrystalCave_mg_f", "CH2-CrystalCave_crystal-patch_f"})
        EXPECT_EQ(Alpha(figure), 0) << figure;
}

void CrystalCaveSteps::CaveBoxInterrupted() {
    // The figurines go into the lock, and the game is ended there.
    ASSERT_NO_FATAL_FAILURE(PutTheFigurinesIntoTheBox(*m_game));
    ASSERT_NO_FATAL_FAILURE(Interrupt("the figurines in the box", Cave::kBoxGameId));
    // The box functions create a player of their own, so this one is let go before they run.
    m_player.reset();
    ASSERT_NO_FATAL_FAILURE(ClearTheBoxTiles(*m_game));
    // The win's pause, the crystal waiting to be taken: the box is left by its back catcher.
    const Tide::QuenScene* box = m_game->CurrentScene();
    // Puts the steps' own player back on the box, which is still on screen, for the click on its
    // back catcher.
    ASSERT_NO_FATAL_FAILURE(Attach(nullptr));
    ASSERT_TRUE(m_player->Click("back")) << m_player->LastError();
    m_player.reset();
    ASSERT_NO_FATAL_FAILURE(Attach(box));
    ASSERT_EQ(m_sceneId, Cave::kSceneId);
    // Entered again, the game is ended in it, and the crystal taken.
    ASSERT_TRUE(Answers("CATHCER_TELEPORT_MG")) << "the crystal is still to be taken";
    ASSERT_NE(LeaveThrough("CATHCER_TELEPORT_MG", Cave::kBoxGameId), nullptr);
    ASSERT_NO_FATAL_FAILURE(Interrupt("the cleared box entered again", Cave::kBoxGameId));
    m_player.reset();
    // This function makes no demand on the game state at its start, which lets it run on the box
    // that was entered again.
    ASSERT_NO_FATAL_FAILURE(TakeTheBoxCrystal(*m_game));
}

void CrystalCaveSteps::CaveBackToTheFinalCut() {
    // Walks to the island, sees the final cut through and ends in the next chapter, so no cave
    // step can follow it.
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward(Cave::kBackSceneId, "back"));
    ASSERT_NO_FATAL_FAILURE(WalkThrough("back", Cave::kBackSceneId));
    auto* island = Here<Tide::CH2_CrystalIsland>();
    ASSERT_NE(island, nullptr);
    ASSERT_NE(OpenMonolog(), nullptr) << "the final cut";
    EXPECT_EQ(OpenMonolog()->GetId(), Tide::CH2_CrystalIsland::kFinalMonolog);
    // The cut covers the scene: the world must be hidden while the monolog is open.
    EXPECT_TRUE(m_scene->hideWorld);
    EXPECT_TRUE(Done(Tide::CH2_CrystalIsland::kHintFinalCut));
    if (m_interrupted) {
        ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("the final cut"));
        ASSERT_NE(OpenMonolog(), nullptr) << "the final cut plays again";
        EXPECT_EQ(OpenMonolog()->GetId(), Tide::CH2_CrystalIsland::kFinalMonolog);
    }
    // The cut's lines are clicked away (unless its movie has ended them); the chapter then ends.
    const Tide::QuenScene* last = m_scene;
    // Gives the first line time to come up before it is clicked.
    ASSERT_TRUE(m_player->WaitTicks(60));
    // At most four clicks, and fewer if the monolog closes sooner. Asking for it again on each
    // pass avoids clicking a cut that has already ended.
    for (int i = 0; i < 4 && OpenMonolog() != nullptr; ++i) {
        ASSERT_TRUE(m_player->Click("story")) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitTicks(60));
    }
    // The player and the pointers into the island are dropped before the scene changes, so nothing
    // here still refers to it. The local copy is kept for the wait below.
    m_player.reset();
    m_scene = nullptr;
    m_panel = nullptr;
    m_button = nullptr;
    ASSERT_NE(m_game->WaitForScene(last, 1500), nullptr);
    EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentSceneId(), Tide::CH2_CrystalIsland::kNextScene);
    // The saved scene name is checked besides the running scene, as a later load depends on the
    // saved one.
    EXPECT_EQ(Tide::GetProfileString(Tide::kCurrentSceneKey, L""), L"CH3-Underwater-plateau");
}

} // namespace testsupport
