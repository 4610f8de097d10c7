/*
 * Plays the portable radio with real clicks and holds each run against the radio's own rules.
 * PlayRadioToItsWin picks one program for each stone left, enters its steps through
 * PressRadioButton, and has RunRadioProgram press start and record what shows while the claw
 * moves. Before each run it works out the expected wall with Radio::RunRules, then compares that
 * with the board and the saved value. Clicks are sent only when the GUI level is zero and the
 * button is idle, so the order wait, click, wait must be kept.
 */
#include "tests/support/PortableRadioPlay.h"

#include "core/NamedValueStore.h"
#include "content/bonus/CE_Cleft_PortableRadioMGAction.h"
#include "content/bonus/CE_Cleft_PortableRadioMGBoard.h"
#include "content/bonus/CE_Cleft_PortableRadioMGButton.h"
#include "content/bonus/CE_Cleft_PortableRadioMGElevator.h"
#include "content/bonus/CE_Cleft_PortableRadioMGStone.h"
#include "hud/InventoryPanel.h"
#include "scenes/SceneManager.h"
#include "tests/support/AchievementPopUp.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace testsupport {

using Radio = Tide::CE_Cleft_PortableRadioMG;

namespace {

const std::pair<const char*, const char*> kButtonNames[] = {
    {"left", Radio::kLeftButton}, {"right", Radio::kRightButton}, {"down", Radio::kDownButton},
    {"grab", Radio::kGrabButton}, {"start", Radio::kStartButton}, {"back", Radio::kBackspaceButton},
};

} // namespace

Tide::BaseGameObj* FindRadioPart(Radio& radio, const std::string& name) {
    for (const auto& [click, node] : kButtonNames)
        if (name == click) return radio.FindButton(node);
    // Null is an answer here, not a failure: the lookup in PlayRadioToItsWin then tries the
    // general key scene names.
    return nullptr;
}

// Every type other than the three moves gives "grab", so callers must pass real step types; a
// wrong number would not show up here.
const char* RadioStepButton(int type) {
    switch (type) {
    case Radio::kLeft:
        return "left";
    case Radio::kRight:
        return "right";
    case Radio::kDown:
        return "down";
    default:
        return "grab";
    }
}

RadioProgram RadioProgramShown(const Radio& radio) {
    RadioProgram program;
    // No board reads the same as a board without steps, so a caller that needs to tell them apart
    // must check GetBoard itself.
    if (radio.GetBoard() == nullptr) return program;
    for (const Radio::Action* action : radio.GetBoard()->GetActions())
        program.push_back(action->GetType());
    return program;
}

bool RadioAtRest(const Radio& radio) {
    const Radio::Elevator* claw = radio.GetClaw();
    // A GUI level of zero is not enough: a delayed level or an event still queued also means that
    // the run is not over.
    if (claw == nullptr || radio.GetGuiLevel() != 0 || radio.HasDelayedGuiLevel() ||
        !radio.GetEvents().empty())
        return false;
    const Tide::FPoint start = Radio::CellToPos(Radio::kStartColumn, Radio::kStartRow);
    // The position is compared exactly, without a tolerance, so the claw must stand on the very
    // coordinates that CellToPos gives. The cell alone would not tell whether the claw has arrived
    // there.
    return RadioProgramShown(radio).empty() && claw->GetCol() == Radio::kStartColumn &&
           claw->GetRow() == Radio::kStartRow && claw->GetX() == start.x && claw->GetY() == start.y;
}

void PressRadioButton(ScriptedPlayer& player, Radio& radio, const std::string& name) {
    // The cast gives null both for an unknown name and for a part of another class, so one assert
    // covers both.
    auto* button = dynamic_cast<Radio::Button*>(FindRadioPart(radio, name));
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(player.WaitUntil([&] { return radio.GetGuiLevel() == 0 && !button->IsBusy(); }, 200,
                                 "the " + name + " button takes a click"))
        << player.LastError();
    ASSERT_TRUE(player.Click(name)) << player.LastError();
    // The delayed level is checked too, because the button can be idle with the level at zero
    // while a change is still waiting.
    ASSERT_TRUE(player.WaitUntil(
        [&] { return !button->IsBusy() && radio.GetGuiLevel() == 0 && !radio.HasDelayedGuiLevel(); }, 200,
        "the " + name + " button has acted"))
        << player.LastError();
}

void RunRadioProgram(ScriptedPlayer& player, Radio& radio, RadioRun& seen, bool wins) {
    Radio::Elevator* claw = radio.GetClaw();
    ASSERT_NE(claw, nullptr);
    // Clears what an earlier run left, since the flags below are only ever raised.
    seen = RadioRun{};
    // The start cell goes in first, so way.back() in the watcher always has an element to read.
    seen.way.emplace_back(claw->GetCol(), claw->GetRow());
    auto watch = [&] {
        const std::pair<int, int> cell{claw->GetCol(), claw->GetRow()};
        // A cell is added only when it differs from the last one, so a claw that stays put over
        // many samples counts once.
        if (seen.way.back() != cell) seen.way.push_back(cell);
        // Each flag stays set once seen, however briefly it showed. Only full opacity, alpha 255,
        // counts as a shown cross; one still fading does not.
        seen.clawCross = seen.clawCross || claw->GetCross()->GetColor().a == 255;
        seen.red = seen.red || claw->GetTongsColor() == Radio::Elevator::kRed;
        seen.orange = seen.orange || claw->GetTongsColor() == Radio::Elevator::kOrange;
        // Crosses are counted afresh in each sample and the highest count is kept, so crosses
        // shown one after another do not add up.
        int crosses = 0;
        for (const Radio::Action* action : radio.GetBoard()->GetActions())
            crosses += action->GetCross()->GetColor().a == 255;
        seen.stepCrosses = std::max(seen.stepCrosses, crosses);
    };
    auto* start = dynamic_cast<Radio::Button*>(FindRadioPart(radio, "start"));
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(player.WaitUntil([&] { return radio.GetGuiLevel() == 0 && !start->IsBusy(); }, 200,
                                 "the start button takes a click"))
        << player.LastError();
    ASSERT_TRUE(player.Click("start")) << player.LastError();
    // A win has its own ending: the GUI level stays at 1 afterwards, so RadioAtRest would never
    // hold and the other wait would run out.
    if (wins) {
        ASSERT_TRUE(player.WaitUntil(
            [&] {
                // Sampling happens inside the wait's condition, before the test, so the state that
                // ends the wait is recorded as well.
                watch();
                return radio.GetGameState() == Radio::kSolved;
            },
            1500, "the wall is cleared"))
            << player.LastError();
        return;
    }
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            // RadioAtRest needs an empty program, so the steps just entered keep this wait from
            // ending before the claw has done its work.
            watch();
            return !start->IsBusy() && RadioAtRest(radio);
        },
        1500, "the program has run"))
        << player.LastError();
}

void PlayRadioToItsWin(ScriptedVelkorGame& game, bool backToTheCleft) {
    auto* radio = dynamic_cast<Radio*>(game.CurrentScene());
    ASSERT_NE(radio, nullptr) << "the portable radio is on screen, played by its own class";
    auto* panel = dynamic_cast<Tide::InventoryPanel*>(radio->GetInventoryPanel());
    ASSERT_NE(panel, nullptr);
    {
        // The player lives only in this block and is gone before the wait for the next scene.
        // Radio names are tried before the general ones.
        ScriptedPlayer player(game.app(), *radio, [&](const std::string& name) -> Tide::BaseGameObj* {
            if (Tide::BaseGameObj* part = FindRadioPart(*radio, name)) return part;
            return findInKeyScene(*radio, *panel, name);
        });
        ASSERT_TRUE(player.WaitForEntry()) << player.LastError();
        ASSERT_TRUE(game.WaitForScreenFades());
        ASSERT_TRUE(player.WaitTicks(5));
        ASSERT_NO_FATAL_FAILURE(CloseAchievementPopUps(player, *radio));
        ASSERT_EQ(radio->GetGameState(), Radio::kPlaying);
        ASSERT_NE(radio->GetBoard(), nullptr);
        // The wall may be partly cleared by saved progress; then the programs are searched for the
        // stones that remain.
        const Radio::Presence wall = radio->GetBoard()->GetPresence();
        const std::vector<RadioProgram> programs =
            wall == Radio::AllPresent() ? kRadioWinningPrograms : RadioSolution(wall);
        // RadioSolution also returns an empty list for a bare wall, so the radio must have at
        // least one stone left on entry.
        ASSERT_FALSE(programs.empty()) << "a program for every stone left";
        for (size_t p = 0; p < programs.size(); ++p) {
            SCOPED_TRACE("program " + std::to_string(p));
            const bool last = p + 1 == programs.size();
            for (int type : programs[p])
                ASSERT_NO_FATAL_FAILURE(PressRadioButton(player, *radio, RadioStepButton(type)));
            ASSERT_EQ(RadioProgramShown(*radio), programs[p]);
            // Taken before the run, because RunRules changes this copy into the wall as it should
            // be after the lift.
            Radio::Presence expected = radio->GetBoard()->GetPresence();
            const Radio::Outcome outcome = Radio::RunRules(programs[p], expected);
            ASSERT_TRUE(outcome.lifted);
            RadioRun seen;
            ASSERT_NO_FATAL_FAILURE(RunRadioProgram(player, *radio, seen, last));
            EXPECT_TRUE(seen.orange) << "the claw closed on a free stone";
            // For right, right, grab the way is the start, two cells and the start again: four
            // entries for three steps.
            EXPECT_EQ(seen.way.size(), programs[p].size() + 1) << "the start, one cell a move, then back";
            ASSERT_EQ(radio->GetBoard()->GetPresence(), expected);
            // Stones are numbered from 1 but their keys from 0, so stone 3 is looked up with 2.
            ASSERT_FALSE(Tide::GetProfileBool(
                L"CE-Cleft-PortableRadioMG_" + Radio::StoneKey(outcome.grabbed - 1), true))
                << "stone " << outcome.grabbed << " is saved as lifted";
        }
        ASSERT_EQ(radio->GetGameState(), Radio::kSolved);
        EXPECT_EQ(radio->GetGuiLevel(), 1) << "no input after the win";
    }
    if (!backToTheCleft) return;
    Tide::QuenScene* next = game.WaitForScene(radio, 900);
    ASSERT_NE(next, nullptr) << "the radio sends the player back";
    ASSERT_EQ(game.app().GetSceneManager()->GetCurrentSceneId(), Radio::kBackSceneId);
}

} // namespace testsupport
