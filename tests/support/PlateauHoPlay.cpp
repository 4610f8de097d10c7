/*
 * Plays the underwater plateau's search of chapter 3 from its entry to the closing of its
 * completion window. The steps form a chain of finds and uses: an object is clicked in the
 * picture, lands in the panel, is taken up there and used on a spot, and then the next one is
 * found. In the middle stands a box with a tile puzzle, solved by a fixed list of moves. Finds,
 * uses and the box are skipped when the scene says they are done, so the play can also start
 * partway.
 */
#include "tests/support/PlateauHoPlay.h"

#include "app/QuenApp.h"
#include "content/hidden_object/CH3_UnderwaterPlateauHo.h"
#include "content/hidden_object/CH3_UnderwaterPlateauHoBackFon.h"
#include "content/hidden_object/CH3_UnderwaterPlateauHoButton.h"
#include "content/hidden_object/CH3_UnderwaterPlateauHoChip.h"
#include "scenes/DynamicHidenPanel.h"
#include "scenes/DynamicObject.h"
#include "tests/support/CitySearchSteps.h"

#include <gtest/gtest.h>

using PlateauHo = Tide::CH3_UnderwaterPlateauHo;

namespace testsupport {

// Found by a breadth-first search over PressTile from the start layout (checked by the box's tests).
const std::vector<int> kPlateauBoxSolution = {3, 1, 0, 3, 4, 7};

namespace {

// Upper limits for the waits, not fixed pauses: WaitUntil goes on as soon as its condition holds.
constexpr int kPlateauFindTicks = 300;
constexpr int kPlateauUseTicks = 800;
constexpr int kPlateauMoveTicks = 300;

// Asks the panel, which knows the objects by their step names; -1 means it has none of that name.
int PlateauState(PlateauHo& scene, const std::string& step) {
    Tide::DynamicObject* object = scene.GetPanel()->FindObjectByName(step);
    return object != nullptr ? object->GetState() : -1;
}

// A zero level alone is not enough: a delayed level change may still be pending, or the panel may
// still be bringing an object back, and a click made then could come too early.
bool PlateauSettled(PlateauHo& scene) {
    return scene.GetGuiLevel() == 0 && !scene.HasDelayedGuiLevel() && !scene.GetPanel()->IsReturning();
}

// The object's picture is named after its step with "_hi" added, its panel entry with "_is".
bool PicturedFindable(PlateauHo& scene, const std::string& step) {
    Tide::BaseGameObj* hi = scene.FindObject(step + "_hi");
    return hi != nullptr && hi->IsMouseEnabled() && hi->GetColor().a == 255;
}

// A find: the object's picture clicked once it is shown and takes the mouse.
void PlateauFind(ScriptedPlayer& player, PlateauHo& scene, const std::string& step) {
    // The comparison relies on the order of the states: one at or beyond kFound, such as an object
    // already used, needs no click.
    if (PlateauState(scene, step) >= Tide::DynamicObject::kFound) return;
    ASSERT_TRUE(player.WaitUntil([&] { return PicturedFindable(scene, step) && PlateauSettled(scene); },
                                 kPlateauFindTicks, step + " can be found"))
        << player.LastError();
    ASSERT_TRUE(player.Click(step + "_hi")) << player.LastError();
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            // The last find starts the completion, and the scene may then not settle again. A
            // pending completion is therefore accepted in place of a settled scene.
            return PlateauState(scene, step) == Tide::DynamicObject::kFound &&
                   (PlateauSettled(scene) || scene.IsCompletionPending());
        },
        kPlateauFindTicks, step + " lands in the panel"))
        << player.LastError();
}

// A use: the object taken up from the panel (unless `step` is empty) and the spot clicked; waits
// for `flag` and the picture taking clicks again.
void PlateauUse(ScriptedPlayer& player, PlateauHo& scene, const std::string& step, const std::string& catcher,
                const std::wstring& flag) {
    // The saved flag decides whether the use is done, also when the object is no longer in the
    // panel.
    if (CitySearchFlag(scene, flag)) return;
    if (!step.empty()) {
        ASSERT_TRUE(
            player.WaitUntil([&] { return PlateauSettled(scene); }, kPlateauFindTicks, "the picture is free"))
            << player.LastError();
        ASSERT_TRUE(player.Click(step + "_is")) << player.LastError();
        // Makes sure the right object is in hand, so that a failed pick-up is reported here and
        // not as a spot that does not react.
        ASSERT_EQ(scene.GetPanel()->GetSelectedName(), step) << "taken up from the panel";
    }
    // With an empty step nothing is taken up and this click is the whole use, as for the paper.
    ASSERT_TRUE(player.Click(catcher)) << player.LastError();
    ASSERT_TRUE(player.WaitUntil([&] { return CitySearchFlag(scene, flag) && PlateauSettled(scene); },
                                 kPlateauUseTicks, catcher + " is used"))
        << player.LastError();
    if (!step.empty()) {
        EXPECT_EQ(PlateauState(scene, step), Tide::DynamicObject::kUsed) << step;
    }
}

// A single tile still on its path is enough to answer false.
bool TilesStill(PlateauHo& scene) {
    for (PlateauHo::Chip* chip : scene.GetChips())
        if (chip->IsPathRunning()) return false;
    return true;
}

std::string TileName(int value) {
    return "tile " + std::to_string(value);
}

} // namespace

ScriptedPlayer::Lookup PlateauHoLookup(Tide::CH3_UnderwaterPlateauHo& scene) {
    // The scene is held by reference and must outlive the player using this lookup. "tile 3" is
    // cut after five characters and asks FindChip(3); the fixed names reach parts through getters,
    // and the rest are looked up by object name.
    return [&scene](const std::string& name) -> Tide::BaseGameObj* {
        if (name.rfind("tile ", 0) == 0) return scene.FindChip(std::stoi(name.substr(5)));
        if (name == "backdrop") return scene.GetBackdrop();
        if (name == "box picture") return scene.GetPicture();
        if (name == "close light") return scene.GetCloseButton();
        if (name == "solve spot") return scene.GetSolveButton();
        return scene.FindObject(name);
    };
}

// A move is two clicks, first the tile and then the blank, followed by a wait until the tiles
// stand still. The box must be open before each move, so a list that wins early fails at its next
// entry.
void PlayPlateauBoxMoves(ScriptedPlayer& player, Tide::CH3_UnderwaterPlateauHo& scene,
                         const std::vector<int>& moves) {
    for (int value : moves) {
        SCOPED_TRACE("tile " + std::to_string(value));
        ASSERT_TRUE(scene.IsPuzzleOpen()) << "the box is open";
        ASSERT_TRUE(player.Click(TileName(value))) << player.LastError();
        ASSERT_TRUE(player.Click(TileName(PlateauHo::kBlank))) << player.LastError();
        ASSERT_TRUE(
            player.WaitUntil([&] { return TilesStill(scene); }, kPlateauMoveTicks, "the tiles stand still"))
            << player.LastError();
    }
}

// The order is that of the chain: the tweezers are used at the lamp's spot before the lamp is
// found, the lamp at the corkscrew's, and so on down to the shell. PlateauFind waits until each
// picture takes the mouse, so a use that did not release the next object fails there.
void PlayUnderwaterPlateauHoSteps(ScriptedPlayer& player, Tide::CH3_UnderwaterPlateauHo& scene) {
    ASSERT_NO_FATAL_FAILURE(PlateauFind(player, scene, PlateauHo::kTakeTweezers));
    ASSERT_NO_FATAL_FAILURE(PlateauUse(player, scene, PlateauHo::kTakeTweezers, PlateauHo::kLampCatcher,
                                       PlateauHo::kUseTweezersKey));
    ASSERT_NO_FATAL_FAILURE(PlateauFind(player, scene, PlateauHo::kTakeLamp));
    ASSERT_NO_FATAL_FAILURE(PlateauUse(player, scene, PlateauHo::kTakeLamp, PlateauHo::kCorkscrewCatcher,
                                       PlateauHo::kUseLampKey));
    ASSERT_NO_FATAL_FAILURE(PlateauFind(player, scene, PlateauHo::kTakeCorkscrew));
    ASSERT_NO_FATAL_FAILURE(PlateauUse(player, scene, PlateauHo::kTakeCorkscrew, PlateauHo::kBottleCatcher,
                                       PlateauHo::kUseCorkscrewKey));
    ASSERT_NO_FATAL_FAILURE(PlateauUse(player, scene, "", PlateauHo::kPaperCatcher, PlateauHo::kUsePaperKey));
    if (!CitySearchFlag(scene, PlateauHo::kWinKey)) {
        ASSERT_TRUE(player.Click(PlateauHo::kBoxCatcher)) << player.LastError();
        ASSERT_TRUE(scene.IsPuzzleOpen()) << "the box's puzzle opens";
        // The stored solution holds only from the start layout; from another one its moves would
        // lead elsewhere.
        ASSERT_TRUE(scene.GetBoard() == PlateauHo::kStartBoard) << "the box stands in its start layout";
        ASSERT_NO_FATAL_FAILURE(PlayPlateauBoxMoves(player, scene, kPlateauBoxSolution));
        // Checked without a further wait: the win must be saved by the time the last tile stands
        // still.
        ASSERT_TRUE(CitySearchFlag(scene, PlateauHo::kWinKey)) << "the box is won";
        EXPECT_FALSE(scene.IsPuzzleOpen());
    }
    ASSERT_NO_FATAL_FAILURE(PlateauFind(player, scene, PlateauHo::kTakeRazor));
    ASSERT_NO_FATAL_FAILURE(
        PlateauUse(player, scene, PlateauHo::kTakeRazor, PlateauHo::kFishCatcher, PlateauHo::kUseRazorKey));
    // The key lies in the picture without being offered: its picture takes the click all the same.
    ASSERT_NO_FATAL_FAILURE(PlateauFind(player, scene, PlateauHo::kTakeKey));
    ASSERT_NO_FATAL_FAILURE(
        PlateauUse(player, scene, PlateauHo::kTakeKey, PlateauHo::kCageCatcher, PlateauHo::kUseKeyKey));
    ASSERT_NO_FATAL_FAILURE(PlateauFind(player, scene, PlateauHo::kTakeSeaHorse));
    ASSERT_NO_FATAL_FAILURE(PlateauUse(player, scene, PlateauHo::kTakeSeaHorse, PlateauHo::kPearlCatcher,
                                       PlateauHo::kUseSeaHorseKey));
    ASSERT_NO_FATAL_FAILURE(PlateauFind(player, scene, PlateauHo::kTakePearl));
    ASSERT_NO_FATAL_FAILURE(PlateauUse(player, scene, PlateauHo::kTakePearl, PlateauHo::kScepterCatcher,
                                       PlateauHo::kUsePearlKey));
    ASSERT_NO_FATAL_FAILURE(PlateauFind(player, scene, PlateauHo::kTakeScepter));
    ASSERT_NO_FATAL_FAILURE(PlateauUse(player, scene, PlateauHo::kTakeScepter, PlateauHo::kShellCatcher,
                                       PlateauHo::kUseScepterKey));
    ASSERT_NO_FATAL_FAILURE(PlateauFind(player, scene, PlateauHo::kTakeShell));
    // Finding the shell ends the search. The completion may still be pending or already be
    // through, so both are accepted.
    EXPECT_TRUE(scene.IsCompletionPending() || scene.IsCompleted());
}

// Needs the plateau's search on screen. The completion window is clicked away only after all
// steps, since the last find is what starts the completion.
void PlayUnderwaterPlateauHoToItsReward(Tide::QuenApp& app) {
    auto* scene = dynamic_cast<PlateauHo*>(CurrentCitySearch(app));
    ASSERT_NE(scene, nullptr) << "the plateau's search is played by its own class";
    ScriptedPlayer player(app, *scene, PlateauHoLookup(*scene));
    ASSERT_TRUE(player.WaitForEntry()) << player.LastError();
    ASSERT_NO_FATAL_FAILURE(PlayUnderwaterPlateauHoSteps(player, *scene));
    ASSERT_NO_FATAL_FAILURE(ClickCitySearchWindowAway(player, *scene));
}

} // namespace testsupport
