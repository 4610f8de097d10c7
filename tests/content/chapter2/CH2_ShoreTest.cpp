// Chapter 2's shore entered at every saved step of its story, on the real scene of the sample tree:
// the razor panel and the mountain way, the crow, the rope, the lasso and the nest, Dolores' talks,
// Vasco and the boat. The look (which catchers answer, which pictures show) and the hint button's
// answer are rebuilt from the saved steps alone; no entry holds the input or starts a monologue.
#include "content/chapter2/CH2_Shore.h"

#include "core/NamedValueStore.h"
#include "scenes/SceneManager.h"
#include "scenes/VaoDoors.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Tide::CH2_Shore;

namespace {

// One row is a complete saved state to write before an entry, followed by what the shore must look
// like after it. The rows are filled by position, so a new or moved field has to be carried
// through every row of the table. The expectation lists are partial: a catcher or picture named in
// none of them is not checked for that row.
struct ShoreLookCase {
    // Only labels the row in failure output through SCOPED_TRACE; no saved key is built from it.
    const char* name;
    // Saved steps of the shore (scene values) and profile values of other scenes, all written true.
    std::vector<const wchar_t*> steps;
    // Full profile keys, written as they stand, while steps get the CH2-Shore_ prefix when they
    // are written. A shore step put here by mistake would be saved under a key without that
    // prefix.
    std::vector<const wchar_t*> profile;
    // The rows expect only 1 to open the mountain way. With 0 or 4 the way to the panel still
    // answers, though the picture CH2-Shore_cepi_f is already gone in both.
    int razor;         // the razor panel's state; -1: never entered
    bool nestComplete; // the nest's search complete
    std::vector<std::wstring> items;
    std::vector<int> hintsDone; // of the shore's own (221..228)
    // The first two hold catcher names, the last two picture names. A row lists what its own step
    // changes or must keep; RazorPanelInPlay, for instance, says nothing about the door patch.
    std::vector<const char*> answer, silent, shown, hidden;
    int hint; // the hint button's answer (0: not asked)
    // The node the hint must point at. It is null exactly in the rows whose hint is 0, where it is
    // not read.
    const char* hintNode;
};

// Every step that is set in every row after the arrival.
constexpr const wchar_t* kArrived = L"isFirstIn";

// Tested in every row on top of the row's own silent list, so no row may name this catcher in
// answer.
const std::vector<const char*> kAlwaysSilent = {"CATHCER_TELEPORT_CRISTAL_ISLAND"};
// Hidden in every row, including KeyTaken and AfterTheTrip, so neither the taken key nor its use
// may bring these pictures up.
const std::vector<const char*> kAlwaysHidden = {"CH2-Shore_vesla_f", "CH2-Shore_key_f"};

// From CrowGoneRopeTaken on, each row repeats the steps before it and adds its own, so a row can
// be read alone. The hint does not follow the numbers: with 222 done it answers 223, with 222 and
// 223 done it goes back to 221, the nest search. NestCompleteDoloresPointsTheWay leaves 221 out of
// its done list and still expects 224, so the completed search and the saved steps must be enough
// to move the hint past 221.
const ShoreLookCase kShoreSteps[] = {
    {"BackAfterTheArrival",
     {kArrived},
     {},
     -1,
     false,
     {L"CH2-GLOVE"},
     {},
     {"CATHCER_TELEPORT_MG", "CATHCER_CROW", "CATHCER_TAKE_FOOT", "CATCHER_DOLORES_OLD_CU", "CATCHER_BOAT_CU",
      "CATHCER_TELEPORT_SHIP_HOUSE"},
     {"CATHCER_TELEPORT_MOUNTAIN", "CATCHER_BRANCH_CU", "CATHCER_TELEPORT_HO", "CATCHER_DOLORES_CU",
      "CATCHER_DOLORES_AND_VASCO_CU", "CATCHER_VASCO_CU", "CATHCER_BB_DOOR", "CATHCER_OBVALL"},
     {"CH2-Shore_cepi_f", "CROW_IDLE", "ROPE_CE", "DOLORES_IDLE_VAO", "ENTURAGE_IDLE_VAO",
      "CH2-Shore_doorpatch_f", "CH2-Shore_chain_f"},
     {"CH2-Shore_obval_f", "CH2-Shore_arkan_f", "DOLORES_IDLE_UKAZIVAET_VAO", "ENTURAGE_IDLE_WITH_OUT_VAO",
      "VASCO_IDLE"},
     222,
     "CATHCER_TAKE_FOOT"},
    {"RazorPanelInPlay",
     {kArrived},
     {},
     0,
     false,
     {},
     {},
     {"CATHCER_TELEPORT_MG"},
     {"CATHCER_TELEPORT_MOUNTAIN", "CATHCER_OBVALL"},
     {},
     {"CH2-Shore_cepi_f"},
     0,
     nullptr},
    {"RazorPanelSkippedIsNotSolved",
     {kArrived},
     {},
     4,
     false,
     {},
     {},
     {"CATHCER_TELEPORT_MG"},
     {"CATHCER_TELEPORT_MOUNTAIN"},
     {"CH2-Shore_doorpatch_f"},
     {"CH2-Shore_cepi_f"},
     0,
     nullptr},
    {"RazorPanelSolved",
     {kArrived},
     {},
     1,
     false,
     {},
     {},
     {"CATHCER_TELEPORT_MOUNTAIN"},
     {"CATHCER_TELEPORT_MG", "CATHCER_OBVALL"},
     {},
     {"CH2-Shore_cepi_f", "CH2-Shore_doorpatch_f", "CH2-Shore_obval_f"},
     222,
     "CATHCER_TAKE_FOOT"},
    {"MountainVisitedBeforeTheRockFall",
     {kArrived},
     {L"CH2_MountainPath_FIRTS_VISIT"},
     1,
     false,
     {},
     {},
     {"CATHCER_TELEPORT_MOUNTAIN"},
     {"CATHCER_OBVALL"},
     {"CH2-Shore_obval_f"},
     {},
     0,
     nullptr},
    {"LandslideAfterTheRockFall",
     {kArrived},
     {L"CH2_MountainPath_FIRTS_VISIT", L"PMG_MovieRockFallEnd"},
     1,
     false,
     {},
     {},
     {"CATHCER_OBVALL"},
     {"CATHCER_TELEPORT_MOUNTAIN", "CATHCER_TELEPORT_MG"},
     {"CH2-Shore_obval_f"},
     {},
     0,
     nullptr},
    {"CrowGoneRopeTaken",
     {kArrived, L"IS_CLICK_CROW", L"IS_TAKE_FOOT"},
     {},
     1,
     false,
     {L"CH2-LASSO"},
     {222},
     {"CATCHER_BRANCH_CU"},
     {"CATHCER_CROW", "CATHCER_TAKE_FOOT", "CATHCER_TELEPORT_HO"},
     {"ENTURAGE_IDLE_WITH_OUT_VAO"},
     {"CROW_IDLE", "ROPE_CE", "ENTURAGE_IDLE_VAO", "CH2-Shore_arkan_f"},
     223,
     "CATCHER_BRANCH_CU"},
    {"LassoOnTheBranch",
     {kArrived, L"IS_CLICK_CROW", L"IS_TAKE_FOOT", L"IS_USE_LASSO"},
     {},
     1,
     false,
     {},
     {222, 223},
     {"CATHCER_TELEPORT_HO"},
     {"CATCHER_BRANCH_CU", "CATHCER_CROW"},
     {"CH2-Shore_arkan_f"},
     {},
     221,
     "CATHCER_TELEPORT_HO"},
    {"NestCompleteDoloresPointsTheWay",
     {kArrived, L"IS_CLICK_CROW", L"IS_TAKE_FOOT", L"IS_USE_LASSO", L"IS_NEW_STATE_DOLORES_KEY"},
     {},
     1,
     true,
     {L"CH2-MEDALION-SHELL"},
     {222, 223},
     {"CATCHER_DOLORES_OLD_CU"},
     {"CATHCER_TELEPORT_HO", "CATCHER_BRANCH_CU", "CATCHER_DOLORES_CU"},
     {"DOLORES_IDLE_UKAZIVAET_VAO", "CH2-Shore_arkan_f"},
     {"DOLORES_IDLE_VAO"},
     224,
     "CATCHER_DOLORES_OLD_CU"},
    {"MedallionGiven",
     {kArrived, L"IS_CLICK_CROW", L"IS_TAKE_FOOT", L"IS_USE_LASSO", L"IS_NEW_STATE_DOLORES_KEY",
      L"IS_USE_MEDDALION"},
     {},
     1,
     true,
     {},
     {221, 222, 223, 224},
     {"CATCHER_DOLORES_OLD_CU"},
     {"CATCHER_DOLORES_CU"},
     {"DOLORES_IDLE_VAO"},
     {"DOLORES_IDLE_UKAZIVAET_VAO"},
     225,
     "CATCHER_DOLORES_OLD_CU"},
    {"StarTakenBeforeTheSecondShore",
     {kArrived, L"IS_CLICK_CROW", L"IS_TAKE_FOOT", L"IS_USE_LASSO", L"IS_NEW_STATE_DOLORES_KEY",
      L"IS_USE_MEDDALION", L"isTakeStar"},
     {},
     1,
     true,
     {},
     {221, 222, 223, 224, 225},
     {"CATCHER_DOLORES_OLD_CU"},
     {"CATCHER_DOLORES_CU"},
     {"DOLORES_IDLE_VAO"},
     {},
     0,
     nullptr},
    // The second shore seen: Dolores talks in her second close-up; the star stays taken and the first
    // close-up, with nothing more to give, no longer answers.
    {"SecondShoreVisited",
     {kArrived, L"IS_CLICK_CROW", L"IS_TAKE_FOOT", L"IS_USE_LASSO", L"IS_NEW_STATE_DOLORES_KEY",
      L"IS_USE_MEDDALION", L"isTakeStar"},
     {L"isVisitShore2"},
     1,
     true,
     {L"CH2-PURPLE-FLOWER"},
     {221, 222, 223, 224, 225},
     {"CATCHER_DOLORES_CU"},
     {"CATCHER_DOLORES_OLD_CU", "CATCHER_DOLORES_AND_VASCO_CU"},
     {"DOLORES_IDLE_VAO"},
     {"DOLORES_IDLE_UKAZIVAET_VAO"},
     226,
     "CATCHER_DOLORES_CU"},
    {"VascoAndDoloresMet",
     {kArrived, L"IS_CLICK_CROW", L"IS_TAKE_FOOT", L"IS_USE_LASSO", L"IS_NEW_STATE_DOLORES_KEY",
      L"IS_USE_MEDDALION", L"isTakeStar", L"IS_FIRST_TALK", L"IS_VASKO_DOLORES", L"IS_DOLORES_CU_WIN"},
     {L"isVisitShore2"},
     1,
     true,
     {},
     {221, 222, 223, 224, 225},
     {"CATCHER_DOLORES_AND_VASCO_CU", "CATHCER_TELEPORT_SHIP_HOUSE"},
     {"CATCHER_DOLORES_CU", "CATCHER_DOLORES_OLD_CU", "CATCHER_VASCO_CU", "CATHCER_BB_DOOR"},
     {"VASCO_IDLE", "DOLORES_IDLE_VAO"},
     {},
     0,
     nullptr},
    {"DoloresGoneVascoWaits",
     {kArrived, L"IS_CLICK_CROW", L"IS_TAKE_FOOT", L"IS_USE_LASSO", L"IS_NEW_STATE_DOLORES_KEY",
      L"IS_USE_MEDDALION", L"isTakeStar", L"IS_FIRST_TALK", L"IS_VASKO_DOLORES", L"IS_DOLORES_CU_WIN",
      L"IS_VASKO_AND_DOLORES", L"IS_DOLORES_OUT", L"IS_DOLORES_GO_WAY"},
     {L"isVisitShore2"},
     1,
     true,
     {},
     {221, 222, 223, 224, 225, 226},
     {"CATCHER_VASCO_CU", "CATHCER_BB_DOOR"},
     {"CATCHER_DOLORES_AND_VASCO_CU", "CATCHER_DOLORES_CU", "CATCHER_DOLORES_OLD_CU",
      "CATHCER_TELEPORT_SHIP_HOUSE"},
     {"VASCO_IDLE"},
     {"DOLORES_IDLE_VAO", "DOLORES_IDLE_UKAZIVAET_VAO"},
     227,
     "CATCHER_VASCO_CU"},
    {"KeyTaken",
     {kArrived, L"IS_CLICK_CROW", L"IS_TAKE_FOOT", L"IS_USE_LASSO", L"IS_NEW_STATE_DOLORES_KEY",
      L"IS_USE_MEDDALION", L"isTakeStar", L"IS_FIRST_TALK", L"IS_VASKO_DOLORES", L"IS_DOLORES_CU_WIN",
      L"IS_VASKO_AND_DOLORES", L"IS_DOLORES_OUT", L"IS_DOLORES_GO_WAY", L"IS_VASKO_TALK_FIRST",
      L"IS_VASKO_GIVE_KEY", L"IS_TAKE_KEY"},
     {L"isVisitShore2"},
     1,
     true,
     {L"CH2-KEY"},
     {221, 222, 223, 224, 225, 226, 227},
     {"CATCHER_BOAT_CU", "CATCHER_VASCO_CU"},
     {},
     {"CH2-Shore_chain_f"},
     {},
     228,
     "CATCHER_BOAT_CU"},
    // After the trip the shore knows no freed boat: it stands chained, without oars, and the way by
    // boat stays shut; the map leads back to the island.
    {"AfterTheTrip",
     {kArrived, L"IS_CLICK_CROW", L"IS_TAKE_FOOT", L"IS_USE_LASSO", L"IS_NEW_STATE_DOLORES_KEY",
      L"IS_USE_MEDDALION", L"isTakeStar", L"IS_FIRST_TALK", L"IS_VASKO_DOLORES", L"IS_DOLORES_CU_WIN",
      L"IS_VASKO_AND_DOLORES", L"IS_DOLORES_OUT", L"IS_DOLORES_GO_WAY", L"IS_VASKO_TALK_FIRST",
      L"IS_VASKO_GIVE_KEY", L"IS_TAKE_KEY", L"IS_USE_KEY"},
     {L"isVisitShore2"},
     1,
     true,
     {},
     {221, 222, 223, 224, 225, 226, 227, 228},
     {"CATCHER_BOAT_CU"},
     {},
     {"CH2-Shore_chain_f"},
     {},
     0,
     nullptr},
};

// Both tests enter the shore through Revisit and read the running scene through the inherited
// helpers; the fixture adds only the check of one table row.
class Ch2ShoreLook : public testsupport::LocationRevisit {
protected:
    // Writes the row's state inside the callback given to Revisit, then compares the entered scene
    // with the row. The look is compared with EXPECT, so one run reports every wrong catcher and
    // picture of the row; ASSERT is kept for the steps without which the rest would mean nothing.
    void ExpectRow(const ShoreLookCase& c) {
        // A fatal failure inside Revisit returns only from Revisit. The wrapper ends this method
        // too, so nothing below reads a scene that was not entered.
        ASSERT_NO_FATAL_FAILURE(
            Revisit("ch2-shore-look", CH2_Shore::kSceneId, c.items, OpenHints{221, 228}, [&] {
                // The prefix is made a std::wstring first because two wide character pointers
                // cannot be added.
                for (const wchar_t* step : c.steps)
                    Tide::SetProfileBool(std::wstring(L"CH2-Shore_") + step, true);
                // Written out as false, so no row depends on what a missing value would read as.
                // It comes after the steps, so a row that listed this step would be overruled.
                Tide::SetProfileBool(L"CH2-Shore_IS_FIRST_RUN", false);
                for (const wchar_t* value : c.profile)
                    Tide::SetProfileBool(value, true);
                // For -1 no key is written at all, which keeps a panel never entered apart from
                // state 0. The table relies on the difference: CH2-Shore_cepi_f is shown in the
                // first row and hidden in RazorPanelInPlay.
                if (c.razor >= 0) Tide::SetProfileInt(L"CH2-RazorMG_GAME_STATE", c.razor);
                if (c.nestComplete) WriteSearchComplete(CH2_Shore::kNestSearchId);
                // CrowGoneRopeTaken, for example, marks only 222 of the range 221 to 228, and the
                // hint is then expected to be 223.
                MarkHintsDone(c.hintsDone);
            }));
        // Fatal, because the look of a scene played by some other class would prove nothing about
        // CH2_Shore.
        ASSERT_NE(Here<CH2_Shore>(), nullptr) << "the shore's own class plays it";
        EXPECT_EQ(OpenMonolog(), nullptr);
        EXPECT_FALSE(m_scene->hideWorld);
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
        for (const char* name : c.answer)
            EXPECT_TRUE(Answers(name)) << name;
        // Walks the row's list and the shared one through pointers, without copying either. A row
        // with an empty silent list, such as KeyTaken, is still tested against the shared one.
        for (const std::vector<const char*>* list : {&c.silent, &kAlwaysSilent})
            for (const char* name : *list)
                EXPECT_FALSE(Answers(name)) << name;
        // Anything above 0 counts as shown, so a half transparent picture passes here, while
        // hidden below demands exactly 0.
        for (const char* name : c.shown)
            EXPECT_GT(Alpha(name), 0) << name;
        for (const std::vector<const char*>* list : {&c.hidden, &kAlwaysHidden})
            for (const char* name : *list)
                EXPECT_EQ(Alpha(name), 0) << name;
        // Saved steps are never cleared by an entry.
        for (const wchar_t* step : c.steps)
            EXPECT_TRUE(Saved(step)) << testsupport::narrow(step);
        // Rows with 0 stop here, which also keeps their null hintNode away from ExpectHint.
        if (c.hint != 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
        }
    }
};

TEST_F(Ch2ShoreLook, EverySavedStepRebuildsTheSameLookAndHint) {
    for (const ShoreLookCase& c : kShoreSteps) {
        // ExpectRow fails at the same places for every row, so the trace is what tells which row
        // it was. It ends with the loop pass.
        SCOPED_TRACE(c.name);
        // A fatal failure in one row ends the whole test and the later rows are not entered; plain
        // EXPECT failures let the loop go on.
        ASSERT_NO_FATAL_FAILURE(ExpectRow(c));
    }
    ExpectNoDataGaps();
}

// Two entries that differ only in the two Dolores steps, which shows that these alone shut the
// door; none of the story steps before them is needed.
TEST_F(Ch2ShoreLook, TheDoorOfTheShipHouseIsShutWhenDoloresHasGone) {
    // While Dolores is there the door opens under the pointer; once she has gone it takes no clicks
    // and the closed door only talks.
    ASSERT_NO_FATAL_FAILURE(Revisit("ch2-shore-door", CH2_Shore::kSceneId, {}, kAllHintsOpen,
                                    [] { Tide::SetProfileBool(L"CH2-Shore_isFirstIn", true); }));
    // Fatal, since the next lines call through this pointer.
    ASSERT_NE(Here<CH2_Shore>()->GetDoor(), nullptr);
    EXPECT_TRUE(Here<CH2_Shore>()->GetDoor()->GetClickArea()->IsMouseEnabled());
    EXPECT_EQ(Here<CH2_Shore>()->GetDoor()->GetSound(), "CH2-Shore/door_metal_old_slide");

    // The door is asked for again through Here after this entry rather than kept from the first
    // one, as a pointer from the earlier entry need not belong to the scene now running.
    ASSERT_NO_FATAL_FAILURE(Revisit("ch2-shore-door", CH2_Shore::kSceneId, {}, kAllHintsOpen, [] {
        for (const wchar_t* step : {L"isFirstIn", L"IS_DOLORES_OUT", L"IS_DOLORES_GO_WAY"})
            Tide::SetProfileBool(std::wstring(L"CH2-Shore_") + step, true);
    }));
    EXPECT_FALSE(Here<CH2_Shore>()->GetDoor()->GetClickArea()->IsMouseEnabled());
    // The click goes to the catcher, not to the door's own click area, which has just been found
    // disabled. In the table the two ways also exclude each other: CATHCER_BB_DOOR is silent while
    // CATHCER_TELEPORT_SHIP_HOUSE answers, and the reverse once Dolores has gone.
    ASSERT_TRUE(m_player->Click("CATHCER_BB_DOOR")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH2_SHORE_BB_DOOR");
    // The message alone would not rule out a scene change, so the current scene is compared with
    // the one entered.
    EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentScene(), m_scene);
}

} // namespace
