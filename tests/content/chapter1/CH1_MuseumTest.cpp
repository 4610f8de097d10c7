// The museum entered at every saved step, on the real scene of the sample tree: the room (hatch,
// search, machine, rack, showcase, door) and each close-up opened with a real click rebuild the same
// look from the saved steps alone. Also what the steps leave behind when the close-ups are opened
// again: the door's picture keeps the size its close-up file gives it, the panel drop goes on with the
// showcase closed and shows its end at the next opening, the glue fades in slowly only the first time,
// the rack's second area opens the rack, and the money shells close their close-ups once the rest is
// taken.
#include "content/chapter1/CH1_Museum.h"

#include "core/NamedValueStore.h"
#include "hints/HintObj.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MotionCatcherCloseUpper.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/SceneNodeRecord.h"
#include "scenes/VaoDoors.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using Tide::CH1_Museum;

namespace {

using Names = std::vector<std::string>;
using Keys = std::vector<const wchar_t*>;

// The room's click areas and the pictures its refresh sets.
const Names kRoomCatchers{"CATCHER_CLICK_LUKE",      "CATCHER_MUSEUM_HO",  "CATCHER_MUSEUM_UP",
                          "CATCHER_DOOR_CU",         "CATCHER_MACHINE_CU", "CATCHER_RACK_CU",
                          "CATCHER_CLICK_FAKE_RACK", "CATCHER_SHOWCASE_CU"};
// ExpectPictures walks this whole list for each room step, so a picture added here must be right
// in all rows of kRoomSteps: it shows unless the row or one of the shared rules hides it.
const Names kRoomPictures{
    "CH1-Museum_luck-patch_f",       "CH1-Museum_CH1-WRENCH_f",    "CH1-Museum_patch-open_f",
    "CH1-Museum_image-crown_f",      "CH1-Museum_trident-patch_f", "CH1-Museum_patch-machine_f",
    "CH1-Museum_gold-patch_f",       "CH1-Museum_gold-coin_patch", "CH1-Museum_jack-close_f",
    "CH1-Museum_broken-disk_f",      "CH1-Museum_disk-patch_f",    "CH1-Museum_moment-patch_f",
    "CH1-Museum_jack-patch_f",       "CH1-Museum_lever-patch_f",   "CH1-Museum_jack_f",
    "CH1-Museum_whole-plate_f",      "CH1-Museum_plate_f",         "CH1-Museum_wheel-patch_f",
    "CH1-Museum_wave-patch_f",       "CH1-Museum_anchor-patch_f",  "CH1-Museum_glass-patch_f",
    "CH1-Museum_open-glass-patch_f", "CH1-Museum_keyfisherman_f"};
// Hidden whatever the step.
const Names kAlwaysHidden{"CH1-Museum_image-crown_f", "CH1-Museum_trident-patch_f",
                          "CH1-Museum_jack-close_f",  "CH1-Museum_broken-disk_f",
                          "CH1-Museum_disk-patch_f",  "CH1-Museum_moment-patch_f"};

// The first list is taken by value, so the shared constants stay as they are. The tables call this
// while they are being initialised, which happens in the order of the file, so the lists they use
// must stand above them.
Names MuseumWith(Names names, const Names& more) {
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

bool Has(const Names& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// One saved state of the room and the look expected from it. A row names only what differs from
// the shared rules; the test adds the pictures that are hidden in general, the open door's and the
// open glass's.
struct RoomCase {
    const char* name;
    // Written without the "CH1-Museum_" in front, which WriteSteps adds.
    Keys saved;          // scene bools written true
    bool searchComplete; // the hidden-object scene's result
    Names answering;     // room catchers that take clicks; the others do not
    Names hidden;        // room pictures hidden besides kAlwaysHidden and the closed door's; the others show
};

// With the hatch open its own click area is gone. The way into the search, CATCHER_MUSEUM_HO, is
// added by the one row where the search is still to be done.
const Names kAfterHatch{"CATCHER_DOOR_CU", "CATCHER_MACHINE_CU", "CATCHER_RACK_CU", "CATCHER_CLICK_FAKE_RACK",
                        "CATCHER_SHOWCASE_CU"};
// The shut hatch takes clicks, while the search and the way up do not. Rows that leave the hatch,
// the door and the emptied places alone share this list.
const Names kFreshCatchers{"CATCHER_CLICK_LUKE", "CATCHER_DOOR_CU",         "CATCHER_MACHINE_CU",
                           "CATCHER_RACK_CU",    "CATCHER_CLICK_FAKE_RACK", "CATCHER_SHOWCASE_CU"};

// Every saved step of the museum, cleared by EnterAt before it writes its own.
const Keys kMuseumAllSteps{
    L"isLukeOpen",      L"isCrownUsed",          L"isLadleUsed",   L"isLeverUsed",         L"isCoinPickUp",
    L"isWrenchPickUp",  L"isMashineShellTaked",  L"isJackUsed",    L"isJackLeverUsed",     L"isJackClicked",
    L"isOsinglassUsed", L"isPlateCornerClicked", L"isPlatePickUp", L"isWheelUsed",         L"isAnchorUsed",
    L"isWaveUsed",      L"isShowcaseClicked",    L"isKeyPickUp",   L"isShowCaseShellTaked"};

// Puts the museum into a chosen saved state and compares what it rebuilds with lists of names. The
// usual order is EnterAt or ArriveWith, then Open for a close-up, then Settle, then the Expect
// helpers. Tests that loop over a table use EnterAt, which can be called again and again; the
// others arrive once.
class MuseumLook : public testsupport::LocationRevisit {
protected:
    // Arrives with every hint action but the museum's done and `saved` written.
    void ArriveWith(const Keys& saved, bool searchComplete = false,
                    const std::vector<std::wstring>& items = {}) {
        // A failed ASSERT in a helper leaves only that helper. The wrapper makes the failure end
        // this one too, and callers wrap it in the same way, so that no test goes on in a scene
        // that was not reached.
        ASSERT_NO_FATAL_FAILURE(ArriveAt("museum", CH1_Museum::kSceneId, items, {14, 30},
                                         [&] { WriteSteps(saved, searchComplete); }));
        // Fetched anew at each arrival, because the pointer belongs to the scene of that entry.
        m_museum = Here<CH1_Museum>();
        ASSERT_NE(m_museum, nullptr) << "the museum's own class plays it";
    }
    // Arrives as ArriveWith does with only `saved` written, as a saved game at that step would: the
    // test's first entry starts the game, a later one plays on in it from a new player's state, so
    // that nothing of an earlier row reaches the next.
    void EnterAt(const Keys& saved, bool searchComplete = false) {
        ASSERT_NO_FATAL_FAILURE(Revisit("museum", CH1_Museum::kSceneId, {}, {14, 30},
                                        [&] { WriteSteps(saved, searchComplete); }));
        m_museum = Here<CH1_Museum>();
        ASSERT_NE(m_museum, nullptr) << "the museum's own class plays it";
    }
    // The order matters: all steps are cleared before the wanted ones are set, otherwise a flag
    // from an earlier row would survive, or a wanted one would be wiped.
    static void WriteSteps(const Keys& saved, bool searchComplete) {
        for (const wchar_t* key : kMuseumAllSteps)
            Tide::SetProfileBool(std::wstring(L"CH1-Museum_") + key, false);
        // This flag starts as true, unlike the steps, which is why it isn't in kMuseumAllSteps. It
        // stands for the glue not having been seen yet.
        Tide::SetProfileBool(L"CH1-Museum_isLoadFirst", true);
        Tide::SetProfileInt(L"CH1-Museum_dropStage", 0);
        // Writes just the flags it is given and adds no earlier steps that they would imply. A row
        // has to list the whole chain it wants, such as the jack, its lever and the jack's click.
        for (const wchar_t* key : saved)
            Tide::SetProfileBool(std::wstring(L"CH1-Museum_") + key, true);
        // The search's result is stored as an int and under its own name, not among the room's
        // steps.
        Tide::SetProfileInt(L"CH1-Museum-HO_complete_no_object_name", searchComplete ? 1 : 0);
        // Clears the museum's hint actions from the first id to the last, so one that is found
        // done later was marked after this point.
        for (int id = CH1_Museum::kHintSearch; id <= CH1_Museum::kHintCrown; ++id)
            Tide::SetProfileInt(Tide::HintObj::DoneKey(id), 0);
    }
    // Waits until the pictures' fades of a step are over.
    void Settle() { ASSERT_TRUE(m_player->WaitTicks(80)); }
    // The catcher of the room or, with "shelf:", of the open close-up takes clicks.
    bool Takes(const std::string& name) {
        // Looks for the prefix at position 0 only and cuts off its six characters, so
        // "shelf:CATCHER_CLICK_COIN" asks the close-up for CATCHER_CLICK_COIN.
        return name.rfind("shelf:", 0) == 0 ? CloseUpAnswers(name.substr(6)) : Answers(name);
    }
    // Checks both directions: listed catchers must take clicks and the rest of `all` must not.
    // Both lists hold names without the prefix. Only `all` is walked, so a name in `answering` has
    // to be in `all` as well to be checked.
    void ExpectCatchers(const Names& all, const Names& answering, const std::string& prefix) {
        for (const std::string& name : all) {
            // A misspelt name stops the test here instead of passing as a catcher that doesn't
            // answer.
            ASSERT_NE(Find(prefix + name), nullptr) << name;
            EXPECT_EQ(Takes(prefix + name), Has(answering, name)) << name;
        }
    }
    // Hidden means an alpha of exactly 0 and anything above counts as showing, so fades must be
    // over before this is called. That is what Settle is for.
    void ExpectPictures(const Names& all, const Names& hidden, const std::string& prefix) {
        for (const std::string& name : all) {
            ASSERT_NE(Find(prefix + name), nullptr) << name;
            if (Has(hidden, name))
                EXPECT_EQ(Alpha(prefix + name), 0) << name << " is hidden";
            else
                EXPECT_GT(Alpha(prefix + name), 0) << name << " shows";
        }
    }
    // True as soon as the scene has no current close-up. The shell test reads it straight after
    // the notice, before any waiting, and then still calls WaitClosed.
    bool Closing() const { return m_scene->GetCurrentCloseUp() == nullptr; }

    // Set by ArriveWith and EnterAt, null before, and not deleted here.
    CH1_Museum* m_museum = nullptr;
};

// The rows follow one place at a time, and the steps of that place add up. At the machine, the
// gold hides the machine patch, the lever also hides the gold patch, and taking the coin hides the
// coin as well. A place's click area goes away only when nothing is left there: CATCHER_MACHINE_CU
// needs coin, wrench and shell all taken, and KeyTakenShellLeft keeps CATCHER_SHOWCASE_CU until
// ShowcaseEmpty. RecordTaken drops both areas of the rack together. CrownIn swaps the door's
// close-up for the way up.
const RoomCase kRoomSteps[] = {
    RoomCase{"FirstVisit", {}, false, kFreshCatchers, {}},
    RoomCase{"HatchOpen",
             {L"isLukeOpen"},
             false,
             MuseumWith(kAfterHatch, {"CATCHER_MUSEUM_HO"}),
             {"CH1-Museum_luck-patch_f"}},
    RoomCase{"SearchComplete", {L"isLukeOpen"}, true, kAfterHatch, {"CH1-Museum_luck-patch_f"}},
    RoomCase{"GoldPoured", {L"isLadleUsed"}, false, kFreshCatchers, {"CH1-Museum_patch-machine_f"}},
    RoomCase{"LeverPulled",
             {L"isLadleUsed", L"isLeverUsed"},
             false,
             kFreshCatchers,
             {"CH1-Museum_patch-machine_f", "CH1-Museum_gold-patch_f"}},
    RoomCase{"CoinTaken",
             {L"isLadleUsed", L"isLeverUsed", L"isCoinPickUp"},
             false,
             kFreshCatchers,
             {"CH1-Museum_patch-machine_f", "CH1-Museum_gold-patch_f", "CH1-Museum_gold-coin_patch"}},
    RoomCase{"WrenchTaken", {L"isWrenchPickUp"}, false, kFreshCatchers, {"CH1-Museum_CH1-WRENCH_f"}},
    RoomCase{"MachineEmpty",
             {L"isLadleUsed", L"isLeverUsed", L"isCoinPickUp", L"isWrenchPickUp", L"isMashineShellTaked"},
             false,
             {"CATCHER_CLICK_LUKE", "CATCHER_DOOR_CU", "CATCHER_RACK_CU", "CATCHER_CLICK_FAKE_RACK",
              "CATCHER_SHOWCASE_CU"},
             {"CH1-Museum_patch-machine_f", "CH1-Museum_gold-patch_f", "CH1-Museum_gold-coin_patch",
              "CH1-Museum_CH1-WRENCH_f"}},
    RoomCase{"JackSet", {L"isJackUsed"}, false, kFreshCatchers, {"CH1-Museum_jack-patch_f"}},
    RoomCase{"JackLeverIn",
             {L"isJackUsed", L"isJackLeverUsed"},
             false,
             kFreshCatchers,
             {"CH1-Museum_jack-patch_f", "CH1-Museum_lever-patch_f"}},
    RoomCase{"JackWorkedAndGlued",
             {L"isJackUsed", L"isJackLeverUsed", L"isJackClicked", L"isOsinglassUsed"},
             false,
             kFreshCatchers,
             {"CH1-Museum_jack-patch_f", "CH1-Museum_lever-patch_f", "CH1-Museum_jack_f"}},
    RoomCase{
        "CornerPressed",
        {L"isJackUsed", L"isJackLeverUsed", L"isJackClicked", L"isOsinglassUsed", L"isPlateCornerClicked"},
        false,
        kFreshCatchers,
        {"CH1-Museum_jack-patch_f", "CH1-Museum_lever-patch_f", "CH1-Museum_jack_f",
         "CH1-Museum_whole-plate_f"}},
    RoomCase{"RecordTaken",
             {L"isJackUsed", L"isJackLeverUsed", L"isJackClicked", L"isOsinglassUsed",
              L"isPlateCornerClicked", L"isPlatePickUp"},
             false,
             {"CATCHER_CLICK_LUKE", "CATCHER_DOOR_CU", "CATCHER_MACHINE_CU", "CATCHER_SHOWCASE_CU"},
             {"CH1-Museum_jack-patch_f", "CH1-Museum_lever-patch_f", "CH1-Museum_jack_f",
              "CH1-Museum_whole-plate_f", "CH1-Museum_plate_f"}},
    RoomCase{"OneMedal", {L"isWheelUsed"}, false, kFreshCatchers, {"CH1-Museum_wheel-patch_f"}},
    RoomCase{"ShowcaseOpened",
             {L"isWheelUsed", L"isAnchorUsed", L"isWaveUsed", L"isShowcaseClicked"},
             false,
             kFreshCatchers,
             {"CH1-Museum_wheel-patch_f", "CH1-Museum_anchor-patch_f", "CH1-Museum_wave-patch_f",
              "CH1-Museum_glass-patch_f"}},
    RoomCase{"KeyTakenShellLeft",
             {L"isWheelUsed", L"isAnchorUsed", L"isWaveUsed", L"isShowcaseClicked", L"isKeyPickUp"},
             false,
             kFreshCatchers,
             {"CH1-Museum_wheel-patch_f", "CH1-Museum_anchor-patch_f", "CH1-Museum_wave-patch_f",
              "CH1-Museum_glass-patch_f", "CH1-Museum_keyfisherman_f"}},
    RoomCase{"ShowcaseEmpty",
             {L"isWheelUsed", L"isAnchorUsed", L"isWaveUsed", L"isShowcaseClicked", L"isKeyPickUp",
              L"isShowCaseShellTaked"},
             false,
             {"CATCHER_CLICK_LUKE", "CATCHER_DOOR_CU", "CATCHER_MACHINE_CU", "CATCHER_RACK_CU",
              "CATCHER_CLICK_FAKE_RACK"},
             {"CH1-Museum_wheel-patch_f", "CH1-Museum_anchor-patch_f", "CH1-Museum_wave-patch_f",
              "CH1-Museum_glass-patch_f", "CH1-Museum_keyfisherman_f"}},
    RoomCase{"CrownIn",
             {L"isCrownUsed"},
             false,
             {"CATCHER_CLICK_LUKE", "CATCHER_MUSEUM_UP", "CATCHER_MACHINE_CU", "CATCHER_RACK_CU",
              "CATCHER_CLICK_FAKE_RACK", "CATCHER_SHOWCASE_CU"},
             {}}};

TEST_F(MuseumLook, EverySavedStepRebuildsTheSameRoom) {
    for (const RoomCase& c : kRoomSteps) {
        SCOPED_TRACE(c.name);
        // EnterAt and not ArriveWith, because the game is started once and the later rows play on
        // in it.
        ASSERT_NO_FATAL_FAILURE(EnterAt(c.saved, c.searchComplete));
        ASSERT_NO_FATAL_FAILURE(Settle());
        ExpectCatchers(kRoomCatchers, c.answering, "");
        // The way up answers only when the door is open, so the row needs no field of its own for
        // the door. Only CrownIn lists it.
        const bool doorOpen = Has(c.answering, "CATCHER_MUSEUM_UP");
        // For FirstVisit this gives the six that are hidden in general plus the open door and the
        // open glass: 8 of the 23 pictures are hidden and the other 15 must show. For
        // ShowcaseOpened the closed glass is in the row's own list, so the open glass is not added
        // and has to be visible.
        Names hidden = MuseumWith(kAlwaysHidden, c.hidden);
        if (!doorOpen) hidden.push_back("CH1-Museum_patch-open_f");
        // The open glass takes the closed glass's place.
        if (!Has(c.hidden, "CH1-Museum_glass-patch_f")) hidden.push_back("CH1-Museum_open-glass-patch_f");
        ExpectPictures(kRoomPictures, hidden, "");
        // The door's area over the way on takes the pointer only once the door is open.
        ASSERT_NE(m_museum->GetDoor(), nullptr);
        EXPECT_EQ(m_museum->GetDoor()->GetClickArea()->IsMouseEnabled(), doorOpen);
        // The search's result is its hint action's.
        EXPECT_EQ(Done(CH1_Museum::kHintSearch), c.searchComplete);
        // No entry holds the input.
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
    }
}

// ---- The close-ups ----

struct CloseUpCase {
    const char* name;
    const char* catcher; // the room's catcher that opens it
    const char* closeUp;
    // Full chain of steps, in the same form as in RoomCase. EnterAt is called without a search
    // result, so the search counts as not done in all these rows.
    Keys saved;
    Names catchers;  // the close-up's click areas looked at
    Names answering; // those of them that take clicks
    // A row may look at fewer pictures than the close-up has: MachineCoinTaken leaves out
    // COIN_VAO, and so says nothing about it.
    Names pictures;  // the close-up's pictures looked at
    Names hidden;    // those of them hidden
};

// At most one of these answers at a time, and each step hands over to the next: machine, then
// lever, then coin, then none.
const Names kMachineCatchers{"CATCHER_CLICK_MACHINE", "CATCHER_CLICK_LEVER", "CATCHER_CLICK_COIN"};
const Names kMachinePictures{"CH1-Museum-MachineCU_close-machine-patch_f", "COIN_VAO"};
// CATCHER_TARGET_MOMENT and CATCHER_CLICK_BOLT answer in none of the rows. They are listed so that
// the test notices if a saved step turns them on.
const Names kRackCatchers{"CATCHER_CLICK_PUSH_JACK", "CATCHER_ADD_LEVER",          "CATCHER_CLICK_JACK",
                          "CATCHER_CLICK_MOMENT",    "CATCHER_CLICK_WRONG_MOMENT", "CATCHER_CLICK_CORNER",
                          "CATCHER_CLICK_PLATE",     "CATCHER_TARGET_MOMENT",      "CATCHER_CLICK_BOLT"};
// The moment picture is hidden at each step of the rack. The glue shows from the step that uses it
// onward and stays when the corner has been pressed.
const Names kRackPictures{"CH1-Museum-RackCU_moment_f",     "CH1-Museum-RackCU_glue_f",
                          "CH1-Museum-RackCU_jack-patch_f", "CH1-Museum-RackCU_lever-patch_f",
                          "CH1-Museum-RackCU_jack_f",       "CH1-Museum-RackCU_whole-plate_f"};
const Names kShowcaseCatchers{"CATCHER_CLICK_PICTURES"};
const Names kShowcasePictures{
    "CH1-Museum-ShowcaseCU_panel_f",         "CH1-Museum-ShowcaseCU_glass-patch-1_f",
    "CH1-Museum-ShowcaseCU_glass-patch-2_f", "CH1-Museum-ShowcaseCU_glass-patch-3_f",
    "CH1-Museum-ShowcaseCU_wheel-patch_f",   "CH1-Museum-ShowcaseCU_anchor-patch_f",
    "CH1-Museum-ShowcaseCU_wave-patch_f"};
// Hidden until the showcase opens. At the end of the drop only the third one shows.
const Names kGlasses{"CH1-Museum-ShowcaseCU_glass-patch-1_f", "CH1-Museum-ShowcaseCU_glass-patch-2_f",
                     "CH1-Museum-ShowcaseCU_glass-patch-3_f"};
// The three steps before the glue, used as the base of the later rack rows and of the glue test.
const Keys kJackWorked{L"isJackUsed", L"isJackLeverUsed", L"isJackClicked"};
// All three medals, without the showcase's own step, which the rows add when they need it.
const Keys kAllMedals{L"isWheelUsed", L"isAnchorUsed", L"isWaveUsed"};
// These patches show while a place is empty and are hidden once its medal is in.
const Names kMuseumMedalSlots{"CH1-Museum-ShowcaseCU_wheel-patch_f", "CH1-Museum-ShowcaseCU_anchor-patch_f",
                              "CH1-Museum-ShowcaseCU_wave-patch_f"};

// Two overloads are needed because saved keys are wide strings and object names are narrow ones;
// the type of the first list picks the right one. The list is a copy, so kJackWorked and the other
// constants don't grow. Only pointers are copied here, so the keys handed in must be literals or
// live just as long.
Keys Plus(Keys keys, std::initializer_list<const wchar_t*> more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

Names Plus(Names names, std::initializer_list<const char*> more) {
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

// No row has taken everything from its close-up, because a close-up with nothing left closes by
// itself. RackCornerPressed goes in through the rack's second area, so both ways in are covered.
// ShowcaseTwoMedals sets the wheel and the wave but not the anchor, which shows that each medal is
// rebuilt from its own flag. In ShowcaseOpened six of the seven pictures are hidden and only the
// third glass is left; the saved drop stage is 0 there, so that look has to follow from
// isShowcaseClicked.
const CloseUpCase kMuseumCloseUpSteps[] = {
    CloseUpCase{"MachineFresh",
                "CATCHER_MACHINE_CU",
                "CH1-Museum-MachineCU",
                {},
                kMachineCatchers,
                {"CATCHER_CLICK_MACHINE"},
                kMachinePictures,
                {"CH1-Museum-MachineCU_close-machine-patch_f"}},
    CloseUpCase{"MachineGoldPoured",
                "CATCHER_MACHINE_CU",
                "CH1-Museum-MachineCU",
                {L"isLadleUsed"},
                kMachineCatchers,
                {"CATCHER_CLICK_LEVER"},
                kMachinePictures,
                {"CH1-Museum-MachineCU_close-machine-patch_f"}},
    // Reopened after the lever: the cover stays away and the coin's animation is faded out.
    CloseUpCase{"MachineLeverPulled",
                "CATCHER_MACHINE_CU",
                "CH1-Museum-MachineCU",
                {L"isLadleUsed", L"isLeverUsed"},
                kMachineCatchers,
                {"CATCHER_CLICK_COIN"},
                kMachinePictures,
                {"CH1-Museum-MachineCU_close-machine-patch_f", "COIN_VAO"}},
    CloseUpCase{"MachineCoinTaken",
                "CATCHER_MACHINE_CU",
                "CH1-Museum-MachineCU",
                {L"isLadleUsed", L"isLeverUsed", L"isCoinPickUp"},
                kMachineCatchers,
                {},
                {"CH1-Museum-MachineCU_close-machine-patch_f"},
                {"CH1-Museum-MachineCU_close-machine-patch_f"}},
    CloseUpCase{"RackFresh",
                "CATCHER_RACK_CU",
                "CH1-Museum-RackCU",
                {},
                kRackCatchers,
                {"CATCHER_CLICK_PUSH_JACK"},
                kRackPictures,
                {"CH1-Museum-RackCU_moment_f", "CH1-Museum-RackCU_glue_f"}},
    CloseUpCase{"RackJackSet",
                "CATCHER_RACK_CU",
                "CH1-Museum-RackCU",
                {L"isJackUsed"},
                kRackCatchers,
                {"CATCHER_ADD_LEVER", "CATCHER_CLICK_WRONG_MOMENT"},
                kRackPictures,
                {"CH1-Museum-RackCU_moment_f", "CH1-Museum-RackCU_glue_f", "CH1-Museum-RackCU_jack-patch_f"}},
    CloseUpCase{"RackLeverIn",
                "CATCHER_RACK_CU",
                "CH1-Museum-RackCU",
                {L"isJackUsed", L"isJackLeverUsed"},
                kRackCatchers,
                {"CATCHER_CLICK_JACK", "CATCHER_CLICK_WRONG_MOMENT"},
                kRackPictures,
                {"CH1-Museum-RackCU_moment_f", "CH1-Museum-RackCU_glue_f", "CH1-Museum-RackCU_jack-patch_f",
                 "CH1-Museum-RackCU_lever-patch_f"}},
    CloseUpCase{"RackJackWorked",
                "CATCHER_RACK_CU",
                "CH1-Museum-RackCU",
                kJackWorked,
                kRackCatchers,
                {"CATCHER_CLICK_MOMENT", "CATCHER_CLICK_WRONG_MOMENT"},
                kRackPictures,
                {"CH1-Museum-RackCU_moment_f", "CH1-Museum-RackCU_glue_f", "CH1-Museum-RackCU_jack-patch_f",
                 "CH1-Museum-RackCU_lever-patch_f", "CH1-Museum-RackCU_jack_f"}},
    CloseUpCase{"RackGlued",
                "CATCHER_RACK_CU",
                "CH1-Museum-RackCU",
                Plus(kJackWorked, {L"isOsinglassUsed", L"isLoadFirst"}),
                kRackCatchers,
                {"CATCHER_CLICK_CORNER"},
                kRackPictures,
                {"CH1-Museum-RackCU_moment_f", "CH1-Museum-RackCU_jack-patch_f",
                 "CH1-Museum-RackCU_lever-patch_f", "CH1-Museum-RackCU_jack_f"}},
    CloseUpCase{"RackCornerPressed",
                "CATCHER_CLICK_FAKE_RACK",
                "CH1-Museum-RackCU",
                Plus(kJackWorked, {L"isOsinglassUsed", L"isPlateCornerClicked"}),
                kRackCatchers,
                {"CATCHER_CLICK_PLATE"},
                kRackPictures,
                {"CH1-Museum-RackCU_moment_f", "CH1-Museum-RackCU_jack-patch_f",
                 "CH1-Museum-RackCU_lever-patch_f", "CH1-Museum-RackCU_jack_f",
                 "CH1-Museum-RackCU_whole-plate_f"}},
    CloseUpCase{"ShowcaseFresh",
                "CATCHER_SHOWCASE_CU",
                "CH1-Museum-ShowcaseCU",
                {},
                kShowcaseCatchers,
                {"CATCHER_CLICK_PICTURES"},
                kShowcasePictures,
                kGlasses},
    CloseUpCase{
        "ShowcaseTwoMedals",
        "CATCHER_SHOWCASE_CU",
        "CH1-Museum-ShowcaseCU",
        {L"isWheelUsed", L"isWaveUsed"},
        kShowcaseCatchers,
        {"CATCHER_CLICK_PICTURES"},
        kShowcasePictures,
        Plus(kGlasses, {"CH1-Museum-ShowcaseCU_wheel-patch_f", "CH1-Museum-ShowcaseCU_wave-patch_f"})},
    // Opened at any time after the drop began: its end at once.
    CloseUpCase{
        "ShowcaseOpened",
        "CATCHER_SHOWCASE_CU",
        "CH1-Museum-ShowcaseCU",
        Plus(kAllMedals, {L"isShowcaseClicked"}),
        kShowcaseCatchers,
        {},
        kShowcasePictures,
        Plus(kMuseumMedalSlots, {"CH1-Museum-ShowcaseCU_panel_f", "CH1-Museum-ShowcaseCU_glass-patch-1_f",
                                 "CH1-Museum-ShowcaseCU_glass-patch-2_f"})},
    CloseUpCase{"DoorFresh",
                "CATCHER_DOOR_CU",
                "CH1-Museum-DoorCU",
                {},
                {"CATCHER_CLICK_DOOR"},
                {"CATCHER_CLICK_DOOR"},
                {"CH1-Museum-DoorCU_image-crown_f", "CH1-Museum-DoorCU_background_f"},
                {}}};

TEST_F(MuseumLook, EverySavedStepRebuildsTheSameCloseUps) {
    for (const CloseUpCase& c : kMuseumCloseUpSteps) {
        SCOPED_TRACE(c.name);
        // The steps are saved before the close-up opens, so its look can come only from them and
        // not from clicks made in this run.
        ASSERT_NO_FATAL_FAILURE(EnterAt(c.saved));
        ASSERT_NO_FATAL_FAILURE(Open(c.catcher, c.closeUp));
        ASSERT_NO_FATAL_FAILURE(Settle());
        // Without this check a close-up that had shut itself would appear below as a series of
        // missing catchers and pictures.
        ASSERT_EQ(m_scene->GetCurrentCloseUpName(), c.closeUp) << "the close-up stays open";
        // The prefix makes Find and Takes look in the open close-up and not in the room, while the
        // lists keep the plain names.
        ExpectCatchers(c.catchers, c.answering, "shelf:");
        ExpectPictures(c.pictures, c.hidden, "shelf:");
    }
}

// ---- What the steps leave for the next opening ----

TEST_F(MuseumLook, TheDoorPictureKeepsTheSizeOfItsCloseUpFileEveryTimeItOpens) {
    ASSERT_NO_FATAL_FAILURE(ArriveWith({}));
    float width = 0.0f, height = 0.0f;
    // Three openings, so that a size that grows or shrinks a little each time is noticed and not
    // only a wrong first one.
    for (int opening = 0; opening < 3; ++opening) {
        ASSERT_NO_FATAL_FAILURE(Open("CATCHER_DOOR_CU", CH1_Museum::kDoorCloseUp));
        // Asked for at each opening, as the close-up of the round before has been closed by then.
        Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
        const Tide::SceneNodeRecord* node = nullptr;
        // The record holds the size written in the close-up's file, while Find below gives the
        // living object. Comparing the two shows whether the refresh changed the object.
        for (const Tide::SceneNodeRecord& n : closeUp->GetNodes())
            if (n.objectName == CH1_Museum::kDoorBackground) node = &n;
        ASSERT_NE(node, nullptr);
        Tide::BaseGameObj* door = Find(std::string("shelf:") + CH1_Museum::kDoorBackground);
        ASSERT_NE(door, nullptr);
        // The file's picture is wider than tall, so a size made from its height would show.
        ASSERT_NE(node->width, node->height);
        EXPECT_FLOAT_EQ(door->GetWidth(), node->width) << "opening " << opening;
        EXPECT_FLOAT_EQ(door->GetHeight(), node->height) << "opening " << opening;
        // A refresh of the open close-up leaves it as it is.
        m_museum->RefreshDoorCloseUp(0.0f);
        // The second refresh catches a size worked out from the current one: a change made that
        // way would add up from call to call.
        m_museum->RefreshDoorCloseUp(0.0f);
        EXPECT_FLOAT_EQ(door->GetWidth(), node->width);
        EXPECT_FLOAT_EQ(door->GetHeight(), node->height);
        // The first opening sets the measure that the later two are held to.
        if (opening == 0) {
            width = door->GetWidth();
            height = door->GetHeight();
        }
        EXPECT_FLOAT_EQ(door->GetWidth(), width);
        EXPECT_FLOAT_EQ(door->GetHeight(), height);
        ASSERT_TRUE(m_player->Click("close-up exit")) << m_player->LastError();
        // The next round clicks the door's area in the room again, so the close-up has to be gone
        // first.
        ASSERT_NO_FATAL_FAILURE(WaitClosed());
    }
}

TEST_F(MuseumLook, ThePanelDropGoesOnWithTheShowcaseClosedAndShowsItsEndWhenOpenedAgain) {
    // Two medals in; the third goes in and the close-up is closed at once.
    ASSERT_NO_FATAL_FAILURE(ArriveWith({L"isWheelUsed", L"isAnchorUsed"}, false, {L"CH1-IMAGE-WAVE"}));
    // Opened with two medals in and the third among the items, so a single click is enough to
    // start the drop.
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_SHOWCASE_CU", CH1_Museum::kShowcaseCloseUp));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-IMAGE-WAVE"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_PICTURES")) << m_player->LastError();
    // Read right after the click with no waiting. The step and both hint actions must be stored
    // when the drop begins, not when it ends, or leaving early would lose them.
    EXPECT_TRUE(Saved(L"isShowcaseClicked"));
    EXPECT_TRUE(Done(CH1_Museum::kHintWave));
    EXPECT_TRUE(Done(CH1_Museum::kHintShowcase)) << "the third medal opens the showcase";
    // Leaves while the drop is still running; the rest of it has to go on without the close-up's
    // pictures.
    ASSERT_TRUE(m_player->Click("close-up exit")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    // With the close-up shut there is no picture to watch, so the saved stage tells how far the
    // drop has come.
    ASSERT_TRUE(m_player->WaitUntil(
        [] { return Tide::GetProfileInt(L"CH1-Museum_dropStage", 0) == CH1_Museum::kLastDropStage; }, 300,
        "the drop runs to its end"))
        << m_player->LastError();
    // The room shows the open glass.
    EXPECT_EQ(Alpha("CH1-Museum_glass-patch_f"), 0);
    EXPECT_GT(Alpha("CH1-Museum_open-glass-patch_f"), 0);
    // From here on the look must match the ShowcaseOpened row, although this time the steps were
    // played and not only written.
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_SHOWCASE_CU", CH1_Museum::kShowcaseCloseUp));
    EXPECT_FALSE(Takes("shelf:CATCHER_CLICK_PICTURES")) << "the key can be reached";
    EXPECT_EQ(Alpha("shelf:CH1-Museum-ShowcaseCU_panel_f"), 0);
    EXPECT_GT(Alpha("shelf:CH1-Museum-ShowcaseCU_glass-patch-3_f"), 0);
    // Opening the showcase again must not start the drop over or set its stage back.
    EXPECT_EQ(Tide::GetProfileInt(L"CH1-Museum_dropStage", 0), CH1_Museum::kLastDropStage)
        << "it stays at its end";
}

TEST_F(MuseumLook, TheGlueFadesInSlowlyOnlyTheFirstTimeItIsSeen) {
    // The step that pours the glue has been saved, but the glue has not been seen yet.
    ASSERT_NO_FATAL_FAILURE(ArriveWith(Plus(kJackWorked, {L"isOsinglassUsed"})));
    // Makes sure of the starting point: had arriving in the room already used up the flag, the
    // checks below would prove nothing.
    ASSERT_TRUE(Tide::GetProfileBool(L"CH1-Museum_isLoadFirst", true));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_RACK_CU", CH1_Museum::kRackCloseUp));
    // The default is true, so reading false shows that opening the rack really stored the value.
    EXPECT_FALSE(Tide::GetProfileBool(L"CH1-Museum_isLoadFirst", true)) << "seen once";
    // Opened with no fade, the first showing is at once as well (six times no fade).
    EXPECT_EQ(Alpha("shelf:CH1-Museum-RackCU_glue_f"), 255);
    // A refresh with a fade shows it over six times that fade only while it is unseen.
    Tide::BaseGameObj* glue = Find("shelf:CH1-Museum-RackCU_glue_f");
    // Puts the glue back to invisible, so that the refresh has something to bring in and the alpha
    // afterwards comes from that call.
    glue->SetAlpha(0);
    m_museum->RefreshRackCloseUp(0.5f);
    // Read without waiting a tick, so a fade that had only just begun would still be below 255 and
    // fail.
    EXPECT_EQ(glue->GetColor().a, 255) << "once seen the glue shows at once";
    // Back to unseen. The same call with the same fade of 0.5 must now take 6 * 0.5 = 3, and the
    // flag is the only thing that differs.
    Tide::SetProfileBool(L"CH1-Museum_isLoadFirst", true);
    glue->SetAlpha(0);
    m_museum->RefreshRackCloseUp(0.5f);
    EXPECT_LT(glue->GetColor().a, 255) << "the first showing fades in";
    // No time has passed since the refresh, so the flag is cleared when the fade starts, not when
    // it is over. A second refresh during the fade already counts the glue as seen.
    EXPECT_FALSE(Tide::GetProfileBool(L"CH1-Museum_isLoadFirst", true));
}

TEST_F(MuseumLook, TheRacksSecondAreaIsAPlainCatcherThatOpensTheRack) {
    ASSERT_NO_FATAL_FAILURE(ArriveWith({}));
    // Fetched as the base type, so the casts below can tell which kind of catcher the scene really
    // made.
    Tide::MotionCatcher* fake = m_scene->FindCatcher("CATCHER_CLICK_FAKE_RACK");
    ASSERT_NE(fake, nullptr);
    // dynamic_cast gives null when the object is not of that type, so null is the wanted result in
    // both checks.
    EXPECT_EQ(dynamic_cast<Tide::MotionCatcherCloseUpper*>(fake), nullptr) << "a plain click catcher";
    EXPECT_EQ(dynamic_cast<Tide::MotionCatcherTeleport*>(fake), nullptr) << "a plain click catcher";
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CLICK_FAKE_RACK", CH1_Museum::kRackCloseUp));
    // The showcase waits while the rack is open, and comes back when it closes.
    EXPECT_FALSE(Answers("CATCHER_SHOWCASE_CU"));
    // Closing matters as much as opening here, since the showcase's area was switched off
    // meanwhile and must be given back.
    ASSERT_TRUE(m_player->Click("close-up exit")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Answers("CATCHER_SHOWCASE_CU"));
}

// The counterpart of the test before: closing the rack may give the showcase back only if
// something is left in it. Switching it on regardless would bring back an area that leads to an
// empty showcase.
TEST_F(MuseumLook, TheRackLeavesTheShowcaseShutWhenItIsEmpty) {
    ASSERT_NO_FATAL_FAILURE(
        ArriveWith(Plus(kAllMedals, {L"isShowcaseClicked", L"isKeyPickUp", L"isShowCaseShellTaked"})));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_RACK_CU", CH1_Museum::kRackCloseUp));
    ASSERT_TRUE(m_player->Click("close-up exit")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    // The key and the shell are both taken, so the area must stay off, just as in the
    // ShowcaseEmpty row of the room.
    EXPECT_FALSE(Answers("CATCHER_SHOWCASE_CU"));
}

// The money shells of the sample tree are pictures that nothing collects yet, so the collectible's
// notice is given to the location as the game's collectibles would give it.
struct MuseumShellCase {
    const char* name;
    const char* catcher;
    const char* closeUp;
    // The object's name in the close-up, without the prefix that the test adds for Find.
    const char* shell;
    Keys saved;  // what else has been taken
    bool closes; // the shell was the last thing to take
    // The step that taking the shell must save, in the short form that Saved expects. It is not
    // among the row's own saved steps.
    const wchar_t* flag;
};

// The second and third machine rows differ only in the coin, which shows that one remaining thing
// is enough to keep the close-up open. The showcase rows do the same with the key: without it the
// shell is saved and the close-up stays, with it the shell is the last thing and the close-up
// goes.
const MuseumShellCase kShells[] = {
    MuseumShellCase{"MachineShellFirst",
                    "CATCHER_MACHINE_CU",
                    "CH1-Museum-MachineCU",
                    CH1_Museum::kMachineShell,
                    {},
                    false,
                    L"isMashineShellTaked"},
    MuseumShellCase{"MachineShellBeforeTheCoin",
                    "CATCHER_MACHINE_CU",
                    "CH1-Museum-MachineCU",
                    CH1_Museum::kMachineShell,
                    {L"isWrenchPickUp", L"isLadleUsed", L"isLeverUsed"},
                    false,
                    L"isMashineShellTaked"},
    MuseumShellCase{"MachineShellLast",
                    "CATCHER_MACHINE_CU",
                    "CH1-Museum-MachineCU",
                    CH1_Museum::kMachineShell,
                    {L"isWrenchPickUp", L"isLadleUsed", L"isLeverUsed", L"isCoinPickUp"},
                    true,
                    L"isMashineShellTaked"},
    MuseumShellCase{"ShowcaseShellFirst",
                    "CATCHER_SHOWCASE_CU",
                    "CH1-Museum-ShowcaseCU",
                    CH1_Museum::kShowcaseShell,
                    {},
                    false,
                    L"isShowCaseShellTaked"},
    MuseumShellCase{"ShowcaseShellLast",
                    "CATCHER_SHOWCASE_CU",
                    "CH1-Museum-ShowcaseCU",
                    CH1_Museum::kShowcaseShell,
                    {L"isWheelUsed", L"isAnchorUsed", L"isWaveUsed", L"isShowcaseClicked", L"isKeyPickUp"},
                    true,
                    L"isShowCaseShellTaked"}};

TEST_F(MuseumLook, TheShellIsSavedAndTheLastThingTakenClosesTheCloseUp) {
    for (const MuseumShellCase& c : kShells) {
        SCOPED_TRACE(c.name);
        // A row that leaves its close-up open needs no tidying up, as the next entry starts from a
        // new state.
        ASSERT_NO_FATAL_FAILURE(EnterAt(c.saved));
        ASSERT_NO_FATAL_FAILURE(Open(c.catcher, c.closeUp));
        Tide::BaseGameObj* shell = Find(std::string("shelf:") + c.shell);
        ASSERT_NE(shell, nullptr);
        // Called directly, with the object that lies in the open close-up, so no click on the
        // shell is involved.
        m_museum->OnCollectibleTaken(shell);
        // Holds for all rows: the shell is saved whether or not the close-up closes.
        EXPECT_TRUE(Saved(c.flag));
        // Compared both ways, so a close-up that shuts too early fails just like one that stays
        // open with nothing left.
        EXPECT_EQ(Closing(), c.closes);
        if (c.closes) {
            // The room's area is looked at only after the closing has finished, because it could
            // be silent for as long as the close-up is in the way. Afterwards silence means that
            // the place is empty.
            ASSERT_NO_FATAL_FAILURE(WaitClosed());
            EXPECT_FALSE(Answers(c.catcher)) << "nothing is left there";
        }
    }
}

} // namespace
