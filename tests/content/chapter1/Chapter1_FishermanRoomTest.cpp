// The fisherman's room entered at every saved step of its puzzles, on the real scene of the sample
// tree: the window's bolt, the niche (key in, turned, open, emptied), the ship's rope and mermaid, the
// oven (fired, ladle, cufflinks, gold taken), the search, the newspaper and the boomerang on the bed
// (part, wrench before or after the bolts, tightened, taken). The room's look, and that of the
// close-up a row opens with a real click, is rebuilt from the saved steps alone, and no entry keeps
// the input locked.
#include "content/chapter1/Chapter1_FishermanRoom.h"

#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "hints/HintSystem.h"
#include "hud/InventoryPanel.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneManager.h"
#include "tests/support/LocationRevisit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using Tide::Chapter1_FishermanRoom;
using Room = Tide::Chapter1_FishermanRoom;

namespace {

// One scene int to save before an entry. The key is the bare name; Scoped puts the room's prefix
// in front when it is written.
struct IntKey {
    const wchar_t* key;
    int value;
};

// One saved step: what the profile holds, and what the room (and the close-up the row opens) shows.
struct LookCase {
    // Goes into the failure trace of the row. It is free text here, unlike the names of GiveCase
    // and ShellCase, which become parts of test names.
    const char* name;
    // The rows use designated initialisers, which must follow the order of declaration, so moving
    // a member here means reordering the rows that name it. Members a row leaves out keep their
    // defaults: empty lists, null or false.
    std::vector<IntKey> ints;
    // Each key listed is saved as true. A row cannot save false; it leaves the key out and relies
    // on the new player's state.
    std::vector<const wchar_t*> bools;
    // Serves both as input and as expectation: EnterWith saves the completed search from it, and
    // ExpectRow wants the search's hint done exactly when it is set.
    bool searchDone = false;
    // Room catchers that answer and that do not; room pictures shown and hidden.
    std::vector<const char*> on, off, shown, hidden;
    // The close-up opened by clicking this room catcher (none when null), and its look.
    const char* openWith = nullptr;
    // Needed whenever openWith is set, as Open waits for this name. Without openWith the close-up
    // lists and the wrench flag below are not looked at.
    const char* closeUp = nullptr;
    // Only the names listed are checked. A picture or catcher that a row does not mention may be
    // in either state without failing it.
    std::vector<const char*> cuOn, cuOff, cuShown, cuHidden;
    // The draggable wrench stands in the bed close-up.
    bool wrench = false;
};

// Gives the full profile key of a bare name, so "X" becomes "CH1-FishermanRoom_X". Writing and
// reading back must both go through it, or a test would look at a different key from the one the
// room uses.
std::wstring Scoped(const wchar_t* key) {
    return std::wstring(L"CH1-FishermanRoom_") + key;
}

// The common ground of the tests below: EnterWith puts the room at a saved step, Open brings up
// one of its close-ups, and CloseUpAlpha reads a picture there. EnterWith must come first, because
// the other two work on the scene it leaves in place.
class FishermanRoomEntry : public testsupport::LocationRevisit {
protected:
    // Enters the room at the step `c` saves, with nothing in the inventory: the test's first entry
    // starts the game, a later one plays on in it from a new player's state.
    void EnterWith(const LookCase& c) {
        // Cleared before the entry, so that one which fails midway does not leave a pointer to the
        // room of the entry before.
        m_room = nullptr;
        // The steps are written in the callback handed to Revisit and not after it returns, since
        // the look under test is the one built at entry. The assertion around the call is needed
        // because a fatal failure inside Revisit returns only from Revisit, and the lines below
        // would then run on a scene that never came up.
        ASSERT_NO_FATAL_FAILURE(Revisit("fisherman-room", Room::kSceneId, {}, kAllHintsOpen, [&] {
            for (const IntKey& k : c.ints)
                Tide::SetProfileInt(Scoped(k.key), k.value);
            // Written after the ints, in the order listed.
            for (const wchar_t* k : c.bools)
                Tide::SetProfileBool(Scoped(k), true);
            // This key does not go through Scoped: its prefix is CH1-FishermanRoomHO, with no
            // underscore before HO.
            if (c.searchDone) Tide::SetProfileInt(L"CH1-FishermanRoomHO_complete_no_object_name", 1);
        }));
        // The cast gives null when the scene was built as some other class, which the next line
        // reports before a test can use m_room.
        m_room = dynamic_cast<Room*>(m_scene);
        ASSERT_NE(m_room, nullptr) << "the room's own class plays it";
    }
    // Clicks the room catcher as a player would, then waits, with a limit of 120, until the scene
    // reports the wanted close-up as current. A catcher that is switched off therefore fails at
    // the click, and one that opens the wrong close-up fails at the wait. Callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE, as these assertions leave only this method.
    void Open(const char* catcher, const char* closeUp) {
        ASSERT_TRUE(m_player->Click(catcher)) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUpName() == closeUp; }, 120,
                                        "the close-up opens"))
            << m_player->LastError();
        // The name can be current before the close-up has settled, so its look is read some ticks
        // later.
        ASSERT_TRUE(m_player->WaitTicks(20));
    }
    // The "shelf:" prefix makes Alpha look for the name in the open close-up instead of the room:
    // BIG_FIRE is asked for as "shelf:BIG_FIRE".
    int CloseUpAlpha(const char* name) { return Alpha(std::string("shelf:") + name); }

    // The same object as m_scene, seen through its own class to reach GetWrench and
    // OnCollectibleTaken. It is not owned here and is good only until the next entry.
    Room* m_room = nullptr;
};

// Turns one LookCase into checks, the room first and then the close-up. The order matters: the
// room's lists describe it as the entry left it, before the click that opens a close-up can change
// anything.
class FishermanRoomLook : public FishermanRoomEntry {
protected:
    // Enters at the row's saved step, in the game the first row started, and checks what the
    // row expects; a fatal failure ends only this row.
    void ExpectRow(const LookCase& c) {
        // Without this wrapper a failed entry would return only from EnterWith, and the checks
        // below would go on with no room.
        ASSERT_NO_FATAL_FAILURE(EnterWith(c));
        // These loops use EXPECT and print the name, so one run lists all the wrong catchers and
        // pictures of a row and not just the first.
        for (const char* name : c.on)
            EXPECT_TRUE(Answers(name)) << name;
        for (const char* name : c.off)
            EXPECT_FALSE(Answers(name)) << name;
        // Shown means any alpha above 0, so a half-faded picture passes; hidden means exactly 0.
        for (const char* name : c.shown)
            EXPECT_GT(Alpha(name), 0) << name;
        for (const char* name : c.hidden)
            EXPECT_EQ(Alpha(name), 0) << name;
        // Compared in both directions: a row without a completed search fails if the entry marks
        // the hint anyway.
        EXPECT_EQ(Hints().IsDone(Room::kHintSearch), c.searchDone);
        // Level 0 is the state in which nothing holds the input. It is checked before the click
        // below and again once the close-up is open, as the refresh of a close-up may start steps
        // of its own.
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);

        if (c.openWith != nullptr) {
            ASSERT_NO_FATAL_FAILURE(Open(c.openWith, c.closeUp));
            for (const char* name : c.cuOn)
                EXPECT_TRUE(CloseUpAnswers(name)) << name;
            for (const char* name : c.cuOff)
                EXPECT_FALSE(CloseUpAnswers(name)) << name;
            for (const char* name : c.cuShown)
                EXPECT_GT(CloseUpAlpha(name), 0) << name;
            for (const char* name : c.cuHidden)
                EXPECT_EQ(CloseUpAlpha(name), 0) << name;
            // Also compared in both directions: a row that opens a close-up and says nothing of
            // the wrench demands that there is none to drag.
            EXPECT_EQ(m_room->GetWrench() != nullptr, c.wrench);
            // No step opened by an entry keeps the input.
            EXPECT_EQ(m_scene->GetGuiLevel(), 0);
        }
        // Nothing here leaves the room by itself.
        ASSERT_TRUE(m_player->WaitTicks(30));
        // After the extra ticks the manager must still hold the very scene object that was
        // entered; a change of scene in between would show as a different pointer.
        EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentScene(), m_scene);
    }
};

// The room's own pictures, named once because many rows use them. A close-up's picture can end in
// the same word but carries the close-up in its prefix: bumerang-part2_f exists both as
// CH1-FishermanRoom_ and as CH1-FishermanRoom-BedCU_, and in the NewspaperTaken row the first is
// shown while the second is hidden.
constexpr const char* kBolt = "CH1-FishermanRoom_bolt_f";
constexpr const char* kOpenNiche = "CH1-FishermanRoom_open-niche_f";
constexpr const char* kSharkPicture = "CH1-FishermanRoom_shark_f";
constexpr const char* kPart = "CH1-FishermanRoom_boomerang_f";
constexpr const char* kMermaid = "CH1-FishermanRoom_mermaid_f";
// Stays shown after the gold ladle is taken, so it marks that the oven was fired and not how far
// the melting has come.
constexpr const char* kFlame = "CH1-FishermanRoom_patch-for-flame_f";
constexpr const char* kOvenLit = "CH1-FishermanRoom_with-oven-light_f";
constexpr const char* kLadle = "CH1-FishermanRoom_kovsh_f";
constexpr const char* kNewspaper = "CH1-FishermanRoom_newspaper_f";
constexpr const char* kBroken = "CH1-FishermanRoom_bumerang-part1_f";
// Go by the rows and not by the name: this picture is hidden on the first visit, stands beside
// kBroken once the newspaper is taken, and stays without it once the part is fitted.
constexpr const char* kMended = "CH1-FishermanRoom_bumerang-part2_f";
// Shown only in the rows that save kShowWrenchKey; it is hidden again once the wrench was dragged
// onto the bolts or they are tightened.
constexpr const char* kWrench = "CH1-FishermanRoom_wrench_f";

// The niche's steps as they are saved one after the other.
const std::vector<IntKey> kKeyTurned = {{Room::kKeyInKey, 1},
                                        {Room::kKeyTurnedKey, 1},
                                        {Room::kNicheUnlockedKey, 1},
                                        {Room::kNicheSequenceKey, 1}};
// Takes both lists by value, so the shared base stays unchanged. The additions go behind the base,
// and as EnterWith writes in order, a key given twice ends with the later value. With(kFired,
// {{Room::kLadleInKey, 1}}) gives three entries: newspaper in the oven, oven fired, ladle in.
std::vector<IntKey> With(std::vector<IntKey> base, std::vector<IntKey> more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}
// The newspaper taken and seen on the bed once; the fire lit.
const std::vector<IntKey> kNewspaperTaken = {{Room::kNewspaperTakenKey, 1}, {Room::kBedRefreshedKey, 1}};
// The newspaper's step is saved as ints and bools together, so rows past it need both lists. Rows
// that save a further bool spell these two out again, because With joins only int lists.
const std::vector<const wchar_t*> kNewspaperBools = {Room::kCutSceneSeenKey, Room::kNewspaperGivenKey};
// These lists are filled at start-up in the order they stand in the file, so each must stay above
// those built from it. kBoltsOn copies kNewspaperTaken, and the table of steps copies them in
// turn; moved below their users they would be copied while still empty.
const std::vector<IntKey> kFired = {{Room::kNewspaperInOvenKey, 1}, {Room::kOvenFiredKey, 1}};
// The boomerang with its part and both bolts.
const std::vector<IntKey> kBoltsOn = With(kNewspaperTaken, {{Room::kPartFittedKey, 1},
                                                            {Room::kBoltsUsedKey, 1},
                                                            {Room::kBoltsOnPartKey, 1},
                                                            {Room::kReadyForMountKey, 1}});

// Each row carries its whole saved state, because nothing is carried over from the row before. A
// room catcher goes off only when its close-up has nothing left: the niche still answers in
// PartTaken, where the shark remains, and is off in NicheEmptied; the oven and the bed answer
// until their shell is taken too. CufflinksMelted saves five ints, the two of kFired plus ladle,
// cufflinks and faded bucket, and expects the gold ladle shown with the empty bucket hidden.
const LookCase kFishermanSteps[] = {
    LookCase{.name = "FirstVisit",
             .on = {"CATCHER_WINDOW_CU", "CATCHER_NICHE_CU", "CATCHER_SHIP_CU", "CATCHER_OVEN_CU",
                    "CATCHER_BED_CU", "CATCHER_HO"},
             .shown = {kBolt, kMermaid, kNewspaper, kBroken},
             .hidden = {kOpenNiche, kSharkPicture, kPart, kFlame, kOvenLit, kLadle, kMended, kWrench},
             .openWith = "CATCHER_NICHE_CU",
             .closeUp = Room::kNicheCloseUp,
             .cuOn = {"CU_NICHE_CATCHER_ANHOR_APP"},
             .cuOff = {"CU_NICHE_CATCHER_TAKE_BOOMERANG"},
             .cuShown = {"CH1-FishermanRoom-NicheCU_no-key_f", "CH1-FishermanRoom-NicheCU_close-box_f"}},
    LookCase{.name = "BoltTaken",
             .bools = {Room::kBoltTakenKey},
             .on = {"CATCHER_NICHE_CU"},
             .off = {"CATCHER_WINDOW_CU"},
             .hidden = {kBolt}},
    LookCase{.name = "KeyInTheLock",
             .ints = {{Room::kKeyInKey, 1}},
             .openWith = "CATCHER_NICHE_CU",
             .closeUp = Room::kNicheCloseUp,
             .cuOn = {"CU_NICHE_CATCHER_ANHOR_APP"},
             .cuOff = {"CU_NICHE_CATCHER_TAKE_BOOMERANG"},
             .cuShown = {"CH1-FishermanRoom-NicheCU_key-patch_f", "CH1-FishermanRoom-NicheCU_close-box_f"},
             .cuHidden = {"CH1-FishermanRoom-NicheCU_no-key_f"}},
    LookCase{.name = "KeyTurned",
             .ints = kKeyTurned,
             .hidden = {kOpenNiche, kSharkPicture, kPart},
             .openWith = "CATCHER_NICHE_CU",
             .closeUp = Room::kNicheCloseUp,
             .cuOn = {"CU_NICHE_CATCHER_ANHOR_APP"},
             .cuOff = {"CU_NICHE_CATCHER_TAKE_BOOMERANG"},
             .cuShown = {"CH1-FishermanRoom-NicheCU_close-box_f"},
             .cuHidden = {"CH1-FishermanRoom-NicheCU_no-key_f", "CH1-FishermanRoom-NicheCU_key-patch_f"}},
    LookCase{.name = "NicheOpen",
             .ints = With(kKeyTurned, {{Room::kNicheOpenKey, 1}}),
             .shown = {kOpenNiche, kSharkPicture, kPart},
             .openWith = "CATCHER_NICHE_CU",
             .closeUp = Room::kNicheCloseUp,
             .cuOn = {"CU_NICHE_CATCHER_TAKE_BOOMERANG"},
             .cuOff = {"CU_NICHE_CATCHER_ANHOR_APP"},
             .cuShown = {"inv_CH1-PART-BOOMERANG_o", "inv_CH1-SHARK-FIGURINE_o"},
             .cuHidden = {"CH1-FishermanRoom-NicheCU_close-box_f", "CH1-FishermanRoom-NicheCU_key-patch_f"}},
    LookCase{.name = "PartTaken",
             .ints = With(kKeyTurned, {{Room::kNicheOpenKey, 1}, {Room::kPartTakenKey, 1}}),
             .bools = {Room::kOpenDoorKey},
             .on = {"CATCHER_NICHE_CU"},
             .shown = {kOpenNiche, kSharkPicture},
             .hidden = {kPart}},
    LookCase{.name = "NicheEmptied",
             .ints = With(kKeyTurned, {{Room::kNicheOpenKey, 1}, {Room::kPartTakenKey, 1}}),
             .bools = {Room::kOpenDoorKey, Room::kSharkTakenKey},
             .off = {"CATCHER_NICHE_CU"},
             .shown = {kOpenNiche},
             .hidden = {kSharkPicture, kPart}},
    LookCase{.name = "RopeCutAndGone",
             .ints = {{Room::kRopeCutKey, 1}, {Room::kRopeGoneKey, 1}, {Room::kMermaidFreeKey, 1}},
             .bools = {Room::kUseNavajaKey},
             .on = {"CATCHER_SHIP_CU"},
             .shown = {kMermaid},
             .openWith = "CATCHER_SHIP_CU",
             .closeUp = Room::kSheepCloseUp,
             .cuOn = {"CATCHER_CLICK_SHEEP"},
             .cuHidden = {"CH1-FishermanRoom-SheepCU_tros_f"}},
    LookCase{.name = "MermaidTaken",
             .ints = {{Room::kRopeCutKey, 1},
                      {Room::kRopeGoneKey, 1},
                      {Room::kMermaidFreeKey, 1},
                      {Room::kMermaidTakenKey, 1}},
             .bools = {Room::kUseNavajaKey},
             .off = {"CATCHER_SHIP_CU"},
             .hidden = {kMermaid}},
    LookCase{.name = "OvenFired",
             .ints = kFired,
             .on = {"CATCHER_OVEN_CU"},
             .shown = {kFlame, kOvenLit},
             .hidden = {kLadle},
             .openWith = "CATCHER_OVEN_CU",
             .closeUp = Room::kOvenCloseUp,
             .cuOn = {"CU_OVEN_CATCHER_CLICK"},
             .cuShown = {"CH1-FishermanRoom-OvenCU_fire-light2_lm2", "BIG_FIRE"},
             .cuHidden = {"CH1-FishermanRoom-OvenCU_papaer-patch_f",
                          "CH1-FishermanRoom-OvenCU_oven-without-light_f",
                          "CH1-FishermanRoom-OvenCU_CH1-LADLE-GOLD_o", "SMOKE", "SMALL_FIRE"}},
    LookCase{.name = "LadleIn",
             .ints = With(kFired, {{Room::kLadleInKey, 1}}),
             .shown = {kFlame, kLadle},
             .openWith = "CATCHER_OVEN_CU",
             .closeUp = Room::kOvenCloseUp,
             .cuOn = {"CU_OVEN_CATCHER_CLICK"},
             .cuShown = {"CH1-FishermanRoom-OvenCU_gold-patch_f", "CH1-FishermanRoom-OvenCU_empty-bucket_f",
                         "CH1-FishermanRoom-OvenCU_CH1-LADLE-GOLD_o"}},
    LookCase{
        .name = "CufflinksMelted",
        .ints =
            With(kFired, {{Room::kLadleInKey, 1}, {Room::kCufflinksInKey, 1}, {Room::kBucketFadedKey, 1}}),
        .shown = {kLadle},
        .openWith = "CATCHER_OVEN_CU",
        .closeUp = Room::kOvenCloseUp,
        .cuOn = {"CU_OVEN_CATCHER_CLICK"},
        .cuShown = {"CH1-FishermanRoom-OvenCU_CH1-LADLE-GOLD_o"},
        .cuHidden = {"CH1-FishermanRoom-OvenCU_gold-patch_f", "CH1-FishermanRoom-OvenCU_empty-bucket_f"}},
    LookCase{
        .name = "GoldLadleTaken",
        .ints = With(kFired, {{Room::kLadleInKey, 1},
                              {Room::kCufflinksInKey, 1},
                              {Room::kBucketFadedKey, 1},
                              {Room::kGoldLadleTakenKey, 1}}),
        .bools = {Room::kGoldLadleGivenKey},
        // The oven's shell still lies there.
        .on = {"CATCHER_OVEN_CU"},
        .shown = {kFlame},
        .hidden = {kLadle},
        .openWith = "CATCHER_OVEN_CU",
        .closeUp = Room::kOvenCloseUp,
        .cuOff = {"CU_OVEN_CATCHER_CLICK"},
        .cuHidden = {"CH1-FishermanRoom-OvenCU_CH1-LADLE-GOLD_o", "CH1-FishermanRoom-OvenCU_empty-bucket_f"}},
    LookCase{.name = "OvenDoneWithItsShell",
             .ints = With(
                 kFired, {{Room::kLadleInKey, 1}, {Room::kCufflinksInKey, 1}, {Room::kGoldLadleTakenKey, 1}}),
             .bools = {Room::kGoldLadleGivenKey, Room::kOvenShellKey},
             .off = {"CATCHER_OVEN_CU"},
             .shown = {kFlame},
             .hidden = {kLadle}},
    LookCase{.name = "SearchComplete", .searchDone = true, .on = {"CATCHER_BED_CU"}, .off = {"CATCHER_HO"}},
    LookCase{.name = "NewspaperTaken",
             .ints = {{Room::kNewspaperTakenKey, 1}},
             .bools = kNewspaperBools,
             .on = {"CATCHER_BED_CU"},
             .shown = {kMended, kBroken},
             .hidden = {kNewspaper, kWrench},
             .openWith = "CATCHER_BED_CU",
             .closeUp = Room::kBedCloseUp,
             .cuOn = {"CATCHER_CLICK_BOOMERANG"},
             .cuOff = {"CATCHER_NEWSPAPER_CU", "CATCHER_CLICK_WRENCH"},
             .cuHidden = {"CH1-FishermanRoom-BedCU_paper_f", "CH1-FishermanRoom-BedCU_textpatch_f",
                          "CH1-FishermanRoom-BedCU_bumerang-part2_f", "CH1-FishermanRoom-BedCU_wrenchpatch_f",
                          "CH1-FishermanRoom-BedCU_shadow-left-bigbolt_f"}},
    LookCase{.name = "PartFitted",
             .ints = With(kNewspaperTaken, {{Room::kPartFittedKey, 1}}),
             .bools = kNewspaperBools,
             .shown = {kMended},
             .hidden = {kBroken, kNewspaper},
             .openWith = "CATCHER_BED_CU",
             .closeUp = Room::kBedCloseUp,
             .cuOn = {"CATCHER_CLICK_BOOMERANG", "CATCHER_CLICK_WRENCH"},
             .cuOff = {"CATCHER_NEWSPAPER_CU"},
             .cuShown = {"CH1-FishermanRoom-BedCU_bumerang-part2_f"},
             .cuHidden = {"CH1-FishermanRoom-BedCU_shadow-right-bigbolt_f-copy"}},
    LookCase{.name = "WrenchBeforeTheBolts",
             .ints = With(kNewspaperTaken,
                          {{Room::kPartFittedKey, 1}, {Room::kWrenchUsedKey, 1}, {Room::kShowWrenchKey, 1}}),
             .bools = kNewspaperBools,
             .shown = {kWrench, kMended},
             .openWith = "CATCHER_BED_CU",
             .closeUp = Room::kBedCloseUp,
             .cuOn = {"CATCHER_CLICK_BOOMERANG", "CATCHER_CLICK_WRENCH"},
             .cuShown = {"CH1-FishermanRoom-BedCU_wrenchpatch_f"}},
    LookCase{.name = "BoltsAfterTheWrench",
             .ints = With(kBoltsOn, {{Room::kWrenchUsedKey, 1}, {Room::kShowWrenchKey, 1}}),
             .bools = kNewspaperBools,
             .shown = {kWrench},
             .openWith = "CATCHER_BED_CU",
             .closeUp = Room::kBedCloseUp,
             .cuOn = {"CATCHER_CLICK_WRENCH"},
             .cuOff = {"CATCHER_CLICK_BOOMERANG"},
             .cuShown = {"CH1-FishermanRoom-BedCU_shadow-left-bigbolt_f",
                         "CH1-FishermanRoom-BedCU_shadow-right-bigbolt_f-copy"},
             // The sprite gives way to the wrench the player drags.
             .wrench = true},
    LookCase{.name = "WrenchDraggedOnTheBolts",
             .ints = With(kBoltsOn, {{Room::kWrenchUsedKey, 1}}),
             .bools = {Room::kCutSceneSeenKey, Room::kNewspaperGivenKey, Room::kWrenchDroppedKey},
             .hidden = {kWrench},
             .openWith = "CATCHER_BED_CU",
             .closeUp = Room::kBedCloseUp,
             .cuOn = {"CATCHER_CLICK_WRENCH"},
             .cuOff = {"CATCHER_CLICK_BOOMERANG"},
             .wrench = true},
    LookCase{.name = "WrenchAfterTheBoltsTightened",
             .ints =
                 With(kBoltsOn,
                      {{Room::kWrenchUsedKey, 1}, {Room::kCanMountKey, 1}, {Room::kTighteningPlayedKey, 1}}),
             .bools = kNewspaperBools,
             .hidden = {kWrench},
             .openWith = "CATCHER_BED_CU",
             .closeUp = Room::kBedCloseUp,
             .cuOn = {"CATCHER_CLICK_WRENCH"},
             .cuOff = {"CATCHER_CLICK_BOOMERANG"},
             .cuShown = {"TIGHTENING_BOLTS"},
             .cuHidden = {"CH1-FishermanRoom-BedCU_wrenchpatch_f"}},
    LookCase{.name = "BoomerangTaken",
             .ints =
                 With(kBoltsOn,
                      {{Room::kWrenchUsedKey, 1}, {Room::kCanMountKey, 1}, {Room::kTighteningPlayedKey, 1}}),
             .bools = {Room::kCutSceneSeenKey, Room::kNewspaperGivenKey, Room::kBoomerangDoneKey,
                       Room::kBoomerangGivenKey},
             // The bed's shell still lies there.
             .on = {"CATCHER_BED_CU"},
             .hidden = {kMended, kBroken, kWrench},
             .openWith = "CATCHER_BED_CU",
             .closeUp = Room::kBedCloseUp,
             .cuOff = {"CATCHER_CLICK_BOOMERANG", "CATCHER_NEWSPAPER_CU", "CATCHER_CLICK_WRENCH"},
             .cuHidden = {"TIGHTENING_BOLTS", "CH1-FishermanRoom-BedCU_bumerang-part1_f",
                          "CH1-FishermanRoom-BedCU_shadow-left-bigbolt_f"}},
    LookCase{.name = "BedDoneWithItsShell",
             .ints =
                 With(kBoltsOn,
                      {{Room::kWrenchUsedKey, 1}, {Room::kCanMountKey, 1}, {Room::kTighteningPlayedKey, 1}}),
             .bools = {Room::kCutSceneSeenKey, Room::kNewspaperGivenKey, Room::kBoomerangDoneKey,
                       Room::kBoomerangGivenKey, Room::kBedShellKey},
             .off = {"CATCHER_BED_CU"},
             .hidden = {kMended, kWrench}}};

// One test walks through all the rows so that the game is started once and not once per row. Since
// each entry begins from a new player's state, rows can be added, removed or moved without
// touching the others.
TEST_F(FishermanRoomLook, EverySavedStepRebuildsTheSameLook) {
    for (const LookCase& c : kFishermanSteps) {
        // All rows fail on the same lines of ExpectRow, so this name is what tells them apart in
        // the output.
        SCOPED_TRACE(c.name);
        // Left without ASSERT_NO_FATAL_FAILURE on purpose of the loop: a row that fails fatally
        // returns here and the next one still runs.
        ExpectRow(c);
    }
}

// ---- What an entry gives and marks ----

// Given-once flags: re-entering a close-up whose item was already given gives nothing again, and an
// item whose flag is not yet written is given on the entry that finds its step done.
struct GiveCase {
    // Becomes part of the test's name through the generator at the instantiation, so it must be
    // unique there and hold only letters and digits.
    const char* name;
    std::vector<IntKey> ints;
    std::vector<const wchar_t*> bools;
    const char* openWith;
    const char* closeUp;
    const wchar_t* item;
    // Whether this entry should hand the item over; false when its given flag is among the saved
    // bools.
    bool given;
};

// GoogleTest finds this by the type of its argument and prints the name in place of the raw bytes.
// It has to stay in the same namespace as GiveCase to be found.
void PrintTo(const GiveCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FishermanRoomGive : public FishermanRoomEntry, public ::testing::WithParamInterface<GiveCase> {};

// Follows the path of a player who comes back: enter at the saved step, open the close-up, and see
// whether its refresh gives the item.
TEST_P(FishermanRoomGive, AnItemIsGivenOnlyOnce) {
    const GiveCase& c = GetParam();
    // Only the saved half of LookCase is filled. Its expectation lists stay empty and are not
    // read, as ExpectRow is not called here.
    ASSERT_NO_FATAL_FAILURE(EnterWith(LookCase{.name = c.name, .ints = c.ints, .bools = c.bools}));
    ASSERT_NO_FATAL_FAILURE(Open(c.openWith, c.closeUp));
    // Leaves time for a gift to arrive. The cases that expect none need the wait as well, or a
    // late second gift would go unnoticed.
    ASSERT_TRUE(m_player->WaitTicks(60));
    // An item counts as given once it is in the inventory or while the panel still has a window
    // open, as a gift on its way may not be in the panel yet. For a case with given false, both
    // must be absent.
    EXPECT_EQ(m_panel->HasItem(c.item) || m_panel->GetWindow() != nullptr, c.given);
}

// The two gold ladle cases save the same five ints and differ only in kGoldLadleGivenKey, so that
// flag alone decides between a gift and none. The generator names the tests after the cases, as in
// Items/FishermanRoomGive.AnItemIsGivenOnlyOnce/GoldLadleGiven.
INSTANTIATE_TEST_SUITE_P(
    Items, FishermanRoomGive,
    ::testing::Values(
        GiveCase{
            "GoldLadleNotYetGiven",
            With(kFired, {{Room::kLadleInKey, 1}, {Room::kCufflinksInKey, 1}, {Room::kGoldLadleTakenKey, 1}}),
            {},
            "CATCHER_OVEN_CU",
            Room::kOvenCloseUp,
            L"CH1-LADLE-GOLD",
            true},
        GiveCase{
            "GoldLadleGiven",
            With(kFired, {{Room::kLadleInKey, 1}, {Room::kCufflinksInKey, 1}, {Room::kGoldLadleTakenKey, 1}}),
            {Room::kGoldLadleGivenKey},
            "CATCHER_OVEN_CU",
            Room::kOvenCloseUp,
            L"CH1-LADLE-GOLD",
            false},
        GiveCase{"BoomerangGiven",
                 With(kBoltsOn,
                      {{Room::kWrenchUsedKey, 1}, {Room::kCanMountKey, 1}, {Room::kTighteningPlayedKey, 1}}),
                 {Room::kCutSceneSeenKey, Room::kNewspaperGivenKey, Room::kBoomerangDoneKey,
                  Room::kBoomerangGivenKey},
                 "CATCHER_BED_CU",
                 Room::kBedCloseUp,
                 L"CH1-BOOMERANG",
                 false}),
    [](const ::testing::TestParamInfo<GiveCase>& info) { return std::string(info.param.name); });

// The bed's refresh marks the hints of every step it finds done, so a profile that lost its marks
// gets them back on the next visit to the bed.
TEST_F(FishermanRoomEntry, TheBedMarksTheHintsOfItsDoneSteps) {
    // The bed's steps are saved as done up to the tightening, but no hint is marked along with
    // them, which is the lost-marks profile in question.
    ASSERT_NO_FATAL_FAILURE(EnterWith(LookCase{
        .name = "bed",
        .ints = With(kBoltsOn,
                     {{Room::kWrenchUsedKey, 1}, {Room::kCanMountKey, 1}, {Room::kTighteningPlayedKey, 1}}),
        .bools = kNewspaperBools}));
    // Checked before the bed is opened, so that the marks found afterwards can only come from the
    // close-up and not from the room's entry.
    for (int id : {Room::kHintBedRefreshed, Room::kHintPartFitted, Room::kHintBoltsPlaced,
                   Room::kHintWrenchApplied, Room::kHintTightening})
        EXPECT_FALSE(Hints().IsDone(id)) << id;
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BED_CU", Room::kBedCloseUp));
    for (int id : {Room::kHintBedRefreshed, Room::kHintPartFitted, Room::kHintBoltsPlaced,
                   Room::kHintWrenchApplied, Room::kHintTightening})
        EXPECT_TRUE(Hints().IsDone(id)) << id;
    // Nothing saved says that the boomerang was taken, so its hint must stay open: the refresh may
    // mark the steps it finds done and no more.
    EXPECT_FALSE(Hints().IsDone(Room::kHintBoomerangTaken));
}

// A game saved with a boomerang finished by the wrench alone, its part and bolts never put on: the
// room's entry leaves no hint waiting for those steps, whose boomerang is gone.
TEST_F(FishermanRoomEntry, AFinishedBoomerangLeavesNoStepOfItOpen) {
    // Neither the fitted part nor any bolt key is saved, only the wrench and the finished, given
    // boomerang. No close-up is opened either, so the marks checked below must be made by the
    // room's entry itself, unlike in the test above.
    ASSERT_NO_FATAL_FAILURE(EnterWith(
        LookCase{.name = "finished by the wrench alone",
                 .ints = With(kNewspaperTaken, {{Room::kWrenchUsedKey, 1}}),
                 .bools = {Room::kCutSceneSeenKey, Room::kNewspaperGivenKey, Room::kWrenchOnReadyKey,
                           Room::kBoomerangDoneKey, Room::kBoomerangGivenKey}}));
    for (int id : {Room::kHintPartFitted, Room::kHintBoltsPlaced})
        EXPECT_TRUE(Hints().IsDone(id)) << id;
}

// The shells of the oven and the bed: taking one re-runs its close-up's refresh and closes the
// close-up when nothing is left in it. (The framework hands the shell over through the scene's hook.)
struct ShellCase {
    // Used in the test's name like that of GiveCase, with the same limits.
    const char* name;
    std::vector<IntKey> ints;
    std::vector<const wchar_t*> bools;
    const char* openWith;
    const char* closeUp;
    // The object's full name within the close-up, which repeats the close-up's own name before
    // "shell".
    const char* shell;
    // A bare key, as in the other tables; the test reads it back through Scoped.
    const wchar_t* shellKey;
    // Stands for two results at once: the close-up shuts, and the room catcher that opened it
    // stops answering. When false, both must remain.
    bool closes;
};

void PrintTo(const ShellCase& c, std::ostream* os) {
    *os << c.name;
}

// Built like FishermanRoomGive, with its own parameter type.
class FishermanRoomShell : public FishermanRoomEntry, public ::testing::WithParamInterface<ShellCase> {};

TEST_P(FishermanRoomShell, TakingTheShellClosesAnEmptyCloseUp) {
    const ShellCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(EnterWith(LookCase{.name = c.name, .ints = c.ints, .bools = c.bools}));
    ASSERT_NO_FATAL_FAILURE(Open(c.openWith, c.closeUp));
    // Looked up only after Open has succeeded, which guarantees a current close-up. The pointer is
    // not used after the hook returns, since by then the close-up may be closed.
    Tide::BaseGameObj* shell = m_scene->GetCurrentCloseUp()->FindObject(c.shell);
    ASSERT_NE(shell, nullptr);
    // Calls the hook directly in place of a click on the shell, so the test covers what the room
    // does with a taken shell and not how the shell is picked up.
    m_room->OnCollectibleTaken(shell);
    EXPECT_TRUE(Tide::GetProfileBool(Scoped(c.shellKey), false));
    // Read straight after the hook with no ticks between, so the closing has to be done by the
    // time the hook returns.
    EXPECT_EQ(m_scene->GetCurrentCloseUp() == nullptr, c.closes);
    EXPECT_EQ(Answers(c.openWith), !c.closes);
}

// Five ints: fired oven, ladle, cufflinks and gold taken. kBucketFadedKey is left out, unlike in
// the GoldLadleTaken row, and the oven must count as done all the same.
const std::vector<IntKey> kOvenDone =
    With(kFired, {{Room::kLadleInKey, 1}, {Room::kCufflinksInKey, 1}, {Room::kGoldLadleTakenKey, 1}});
// The same nine ints as the BoomerangTaken row. They alone leave the boomerang lying on the bed;
// it is the bools added in the case below that say it was finished and given.
const std::vector<IntKey> kBedDone =
    With(kBoltsOn, {{Room::kWrenchUsedKey, 1}, {Room::kCanMountKey, 1}, {Room::kTighteningPlayedKey, 1}});

// Each close-up comes once with nothing left but its shell and once with work still to do. In
// OvenStillBurning only the fire is lit, so taking the shell saves its key but the oven stays open
// for the ladle; BedStillBroken saves nothing at all and the bed stays open likewise.
INSTANTIATE_TEST_SUITE_P(
    Shells, FishermanRoomShell,
    ::testing::Values(ShellCase{"OvenWithTheGoldTaken",
                                kOvenDone,
                                {Room::kGoldLadleGivenKey},
                                "CATCHER_OVEN_CU",
                                Room::kOvenCloseUp,
                                "CH1-FishermanRoom-OvenCU_CH1-FishermanRoom-OvenCU-shell_v",
                                Room::kOvenShellKey,
                                true},
                      ShellCase{"OvenStillBurning",
                                kFired,
                                {},
                                "CATCHER_OVEN_CU",
                                Room::kOvenCloseUp,
                                "CH1-FishermanRoom-OvenCU_CH1-FishermanRoom-OvenCU-shell_v",
                                Room::kOvenShellKey,
                                false},
                      ShellCase{"BedWithTheBoomerangTaken",
                                kBedDone,
                                {Room::kCutSceneSeenKey, Room::kNewspaperGivenKey, Room::kBoomerangDoneKey,
                                 Room::kBoomerangGivenKey},
                                "CATCHER_BED_CU",
                                Room::kBedCloseUp,
                                "CH1-FishermanRoom-BedCU_CH1-FishermanRoom-BedCU-shell_v",
                                Room::kBedShellKey,
                                true},
                      ShellCase{"BedStillBroken",
                                {},
                                {},
                                "CATCHER_BED_CU",
                                Room::kBedCloseUp,
                                "CH1-FishermanRoom-BedCU_CH1-FishermanRoom-BedCU-shell_v",
                                Room::kBedShellKey,
                                false}),
    [](const ::testing::TestParamInfo<ShellCase>& info) { return std::string(info.param.name); });

} // namespace
