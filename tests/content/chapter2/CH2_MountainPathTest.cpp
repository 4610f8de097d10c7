// The mountain path entered at every saved step of its places, on the real scene of the sample tree:
// the stone blockage, the camp's search, the tent (shut, its cut half-way with the machete counter,
// open, emptied, its letter) with the crypt box in it (locked, in play, won, skipped, skipped and
// entered again), the fireplace and the bee hive. The look (which catchers answer, which pictures
// show, the tent's close-up) and the hint button's answer are rebuilt from the saved steps alone.
#include "content/chapter2/CH2_MountainPath.h"

#include "core/NamedValueStore.h"
#include "content/shared/MacheteUse.h"
#include "hud/InventoryItemKeys.h"
#include "hud/InventoryPanel.h"
#include "scenes/CloseUpLoaderBase.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/SceneLook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using Tide::CH2_MountainPath;

namespace {

using Path = CH2_MountainPath;

// Only the names in this list are compared, so a catcher that a row never names is expected not to
// answer there. The spelling CATHCER is used here and in the rows' strings alike, and the two have
// to stay the same for a match.
const std::vector<std::string> kPathCatchers = {
    "CATCHER_EXIT_BB",     "CATCHER_BEES_BB",       "CATCHER_CU_STONE_BLOCKAGE", "CATCHER_CU_CLOSED_TENT",
    "CATCHER_CU_BEE_HIVE", "CATCHER_CU_FIRE_PLACE", "CATHCER_TELEPORT_HO",
};
// The whole list is compared in every row, which also proves that pictures are hidden:
// with-fire_f, water_f, borean-rune-1_f and rezister-patch_f stand in no row's expectation, so a
// rebuild that shows one of them fails.
const std::vector<std::string> kPathPictures = {
    "CH2-MountainPath_abatis_f",
    "CH2-MountainPath_showel-part_f",
    "CH2-MountainPath_paper_f",
    "CH2-MountainPath_borean-rune-1_f",
    "CH2-MountainPath_rezister-patch_f",
    "CH2-MountainPath_close-tent_f",
    "CH2-MountainPath_saw_f",
    "CH2-MountainPath_silver-man_f",
    "CH2-MountainPath1_letter_f",
    "CH2-MountainPath_close-mg-patch_f",
    "CH2-MountainPath_no-win-mg_f",
    "CH2-MountainPath_honey-patch_f",
    "CH2-MountainPath_brushwood_f",
    "CH2-MountainPath_fire_lm2",
    "CH2-MountainPath_burning-coals_f",
    "CH2-MountainPath_with-fire_f",
    "CH2-MountainPath_water_f",
};
// The saw, the figure and the resistor are not among these, so an open tent with its finds still
// lying there is expected to have no answering catcher at all.
const std::vector<std::string> kTentCatchers = {"CU2_CATCHER_TENT_PATCH", "CU2_CATCHER_LETTER",
                                                "CU2_CATHCER_TELEPORT_MG"};
const std::vector<std::string> kTentPictures = {
    "CH2-MountainPath-ClosedTentCU_vao-patch_f", "CH2-MountainPath-ClosedTentCU_letter_f",
    "CH2-MountainPath-ClosedTentCU_mg-close-patch_f", "CH2-MountainPath-ClosedTentCU_panel-for-spher-patch_f",
    "CH2-MountainPath-ClosedTentCU_spher-patch_f"};

// The pictures of the untouched path (the rune and the resistor's patch are never shown, the fire
// not yet).
#define PATH_BLOCKAGE "CH2-MountainPath_abatis_f CH2-MountainPath_showel-part_f CH2-MountainPath_paper_f "
// Each of these pieces ends in a space because the rows join them as adjacent string literals:
// PATH_BOX PATH_HIVE becomes one string of three names. Without the space, the last name of one
// piece and the first of the next would run into a single unknown word. This group fits only while
// the tent is not yet cut open; later rows write out the pictures that remain.
#define PATH_TENT                                                                                            \
    "CH2-MountainPath_close-tent_f CH2-MountainPath_saw_f CH2-MountainPath_silver-man_f "                    \
    "CH2-MountainPath1_letter_f "
// Both pictures show while the box is locked or skipped but not entered again. In play (0) only
// no-win-mg_f is left, and after a win (1) or a new entry once skipped (4) neither is.
#define PATH_BOX "CH2-MountainPath_close-mg-patch_f CH2-MountainPath_no-win-mg_f "
// Shown in every row except the last, where the honeycomb has been taken.
#define PATH_HIVE "CH2-MountainPath_honey-patch_f "
// These four answer together until the tent is finished, that is, the box won and the letter read;
// from then on the rows write the catchers out without CATCHER_CU_CLOSED_TENT. The fireplace and
// the bees stop answering once the fire burns, not when the flint is struck.
#define PATH_BEFORE_FIRE "CATCHER_EXIT_BB CATCHER_BEES_BB CATCHER_CU_CLOSED_TENT CATCHER_CU_FIRE_PLACE "
// The three pictures of a box still shut. They go one after another: play removes
// mg-close-patch_f, the state "skipped and entered again" leaves only spher-patch_f, and a win
// leaves none.
#define TENT_BOX                                                                                             \
    "CH2-MountainPath-ClosedTentCU_mg-close-patch_f CH2-MountainPath-ClosedTentCU_panel-for-spher-patch_f "  \
    "CH2-MountainPath-ClosedTentCU_spher-patch_f "

// The blockage cleared and the camp's search done: the first visit over.
const std::vector<const wchar_t*> kFirstVisit = {Path::kFirstStoneKey, Path::kSecondStoneKey,
                                                 Path::kBoardKey,      Path::kScoopPartTakenKey,
                                                 Path::kNoteReadKey,   Path::kLilyShellKey};
// The tent cut open and its three finds taken.
const std::vector<const wchar_t*> kTentEmptied = {Path::kMacheteUsedKey,   Path::kMacheteEndKey,
                                                  Path::kSawTakenKey,      Path::kSilverManTakenKey,
                                                  Path::kResistorTakenKey, Path::kLetterReadKey};
// Takes the first list by value, so the shared lists such as kFirstVisit stay as they are and
// calls can be nested for a third stage of play. It runs while kPathCases is being initialized, so
// the lists it is given have to be defined above that table.
std::vector<const wchar_t*> PathWith(std::vector<const wchar_t*> steps,
                                     const std::vector<const wchar_t*>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

// The hint action each saved step marks done when it is played.
const std::pair<const wchar_t*, int> kHintOfPathStep[] = {
    {Path::kFirstStoneKey, 158},     {Path::kSecondStoneKey, 159},   {Path::kNoteReadKey, 160},
    {Path::kScoopPartTakenKey, 162}, {Path::kBushUsedKey, 163},      {Path::kFlintUsedKey, 164},
    {Path::kHoneycombTakenKey, 165}, {Path::kMacheteUsedKey, 166},   {Path::kSawTakenKey, 167},
    {Path::kSilverManTakenKey, 168}, {Path::kResistorTakenKey, 170}, {Path::kLetterReadKey, 171},
};

// ExpectRow asks for the hint only when the row's number is 0 or more, so this negative value
// skips the question; such rows have a null hintNode.
constexpr int kPathHintNotAsked = -2; // the hint is not asked

// The tent's close-up as it opens: which of its catchers answer, which of its pictures show, and the
// machete's uses once it has settled.
struct TentLook {
    // Names parted by spaces, as in the path's own rows; an empty string means that none of
    // kTentCatchers answers.
    const char* catchersOn;
    const char* shown;
    // The count after the opening, while the row's own macheteUses is the count before the entry.
    // They differ only for the half-way cut, which goes from 2 to 3.
    int macheteUses;
};

struct PathLookCase {
    const char* name;
    // Written without the scene's prefix, which ExpectRow puts in front. A step left out is not
    // written at all.
    std::vector<const wchar_t*> steps; // scene bools of the path set true
    // Saved apart from kLetterReadKey, so the two have to agree: every row with the letter read
    // has 2 here, the others 0.
    int letter;                        // the tent letter's saved state
    // 0 is in play, 1 won, 2 locked, 3 skipped, 4 skipped and then entered again. Both -1 and 2
    // are expected to look locked, one with no saved value and the other with one.
    int box;                           // the crypt box's saved state; -1: never entered (nothing saved)
    // An int and not a bool, so that a row can save 2; the rows' true and false become 1 and 0.
    int campDone;                      // the camp's saved completion (1: complete)
    int macheteUses;                   // the chapter's machete counter before the entry
    std::vector<std::wstring> items;
    const char* catchersOn;
    const char* shown;
    int hint;
    const char* hintNode;
    const TentLook* tent; // null: the tent is not opened
};

const TentLook kTentShut = {"CU2_CATCHER_TENT_PATCH",
                            "CH2-MountainPath-ClosedTentCU_vao-patch_f "
                            "CH2-MountainPath-ClosedTentCU_letter_f " TENT_BOX,
                            0};
// Cut half-way when the game was quit: the cut plays again, ends, and uses the machete up as its third
// use.
const TentLook kTentCutAgain = {"", "CH2-MountainPath-ClosedTentCU_letter_f " TENT_BOX, 3};
// The finds open the rest step by step: no catcher answers here, the box's way answers once the
// saw and the figure are taken, and the letter answers only after the resistor is taken too.
const TentLook kTentOpen = {"", "CH2-MountainPath-ClosedTentCU_letter_f " TENT_BOX, 1};
const TentLook kTentFigureTaken = {"CU2_CATHCER_TELEPORT_MG",
                                   "CH2-MountainPath-ClosedTentCU_letter_f " TENT_BOX, 1};
const TentLook kTentLetterWaits = {"CU2_CATCHER_LETTER CU2_CATHCER_TELEPORT_MG",
                                   "CH2-MountainPath-ClosedTentCU_letter_f " TENT_BOX, 1};
// Reading the letter removes both its catcher and its picture. The row with the box skipped but
// not entered again expects this same look.
const TentLook kTentBoxLocked = {"CU2_CATHCER_TELEPORT_MG", TENT_BOX, 1};
const TentLook kTentBoxInPlay = {"CU2_CATHCER_TELEPORT_MG",
                                 "CH2-MountainPath-ClosedTentCU_panel-for-spher-patch_f "
                                 "CH2-MountainPath-ClosedTentCU_spher-patch_f",
                                 1};
// A skipped box can still be entered, so its way keeps answering although two of its three
// pictures are gone.
const TentLook kTentBoxSkippedEntered = {"CU2_CATHCER_TELEPORT_MG",
                                         "CH2-MountainPath-ClosedTentCU_spher-patch_f", 1};
// Winning shuts the box's way, but the unread letter keeps the tent open to clicks. This is why
// the path's own tent catcher still answers in that row.
const TentLook kTentBoxWonLetterWaits = {"CU2_CATCHER_LETTER", "CH2-MountainPath-ClosedTentCU_letter_f", 1};

// The rows mostly follow the order of play, each adding to the steps before it, with side cases in
// between. For example, "first visit over, the machete brought" saves six steps and a complete
// camp, so the blockage and the search stop answering, and the held machete brings the hint to 166
// at the tent.
const PathLookCase kPathCases[] = {
    {"after the rock fall",
     {},
     0,
     -1,
     false,
     0,
     {L"CH2-CYLINDER"},
     PATH_BEFORE_FIRE "CATCHER_CU_STONE_BLOCKAGE CATHCER_TELEPORT_HO",
     PATH_BLOCKAGE PATH_TENT PATH_BOX PATH_HIVE,
     158,
     "CATCHER_CU_STONE_BLOCKAGE",
     &kTentShut},
    {"both stones moved",
     {Path::kFirstStoneKey, Path::kSecondStoneKey},
     0,
     -1,
     false,
     0,
     {},
     PATH_BEFORE_FIRE "CATCHER_CU_STONE_BLOCKAGE CATHCER_TELEPORT_HO",
     "CH2-MountainPath_showel-part_f CH2-MountainPath_paper_f " PATH_TENT PATH_BOX PATH_HIVE,
     160,
     "CATCHER_CU_STONE_BLOCKAGE",
     nullptr},
    {"blockage cleared but for the shell",
     {Path::kFirstStoneKey, Path::kSecondStoneKey, Path::kBoardKey, Path::kScoopPartTakenKey,
      Path::kNoteReadKey},
     0,
     -1,
     false,
     0,
     {},
     PATH_BEFORE_FIRE "CATCHER_CU_STONE_BLOCKAGE CATHCER_TELEPORT_HO",
     PATH_TENT PATH_BOX PATH_HIVE,
     172,
     "CATHCER_TELEPORT_HO",
     nullptr},
    {"blockage cleared, the camp's search left",
     kFirstVisit,
     0,
     -1,
     false,
     0,
     {},
     PATH_BEFORE_FIRE "CATHCER_TELEPORT_HO",
     PATH_TENT PATH_BOX PATH_HIVE,
     172,
     "CATHCER_TELEPORT_HO",
     nullptr},
    {"blockage cleared, the camp's completion damaged (2, not 1): its search is still open",
     kFirstVisit,
     0,
     -1,
     2,
     0,
     {},
     PATH_BEFORE_FIRE "CATHCER_TELEPORT_HO",
     PATH_TENT PATH_BOX PATH_HIVE,
     172,
     "CATHCER_TELEPORT_HO",
     nullptr},
    {"first visit over, the machete brought",
     kFirstVisit,
     0,
     -1,
     true,
     0,
     {L"CH2-MACHETE", L"CH2-CYLINDER"},
     PATH_BEFORE_FIRE,
     PATH_TENT PATH_BOX PATH_HIVE,
     166,
     "CATCHER_CU_CLOSED_TENT",
     &kTentShut},
    {"tent cut half-way, the machete's third use",
     PathWith(kFirstVisit, {Path::kMacheteUsedKey}),
     0,
     -1,
     true,
     2,
     {L"CH2-MACHETE"},
     PATH_BEFORE_FIRE,
     PATH_TENT PATH_BOX PATH_HIVE,
     kPathHintNotAsked,
     nullptr,
     &kTentCutAgain},
    {"tent cut open",
     PathWith(kFirstVisit, {Path::kMacheteUsedKey, Path::kMacheteEndKey}),
     0,
     -1,
     true,
     1,
     {L"CH2-MACHETE"},
     PATH_BEFORE_FIRE,
     "CH2-MountainPath_saw_f CH2-MountainPath_silver-man_f CH2-MountainPath1_letter_f " PATH_BOX PATH_HIVE,
     167,
     "CATCHER_CU_CLOSED_TENT",
     &kTentOpen},
    {"saw and figure taken",
     PathWith(kFirstVisit,
              {Path::kMacheteUsedKey, Path::kMacheteEndKey, Path::kSawTakenKey, Path::kSilverManTakenKey}),
     0,
     -1,
     true,
     1,
     {},
     PATH_BEFORE_FIRE,
     "CH2-MountainPath1_letter_f " PATH_BOX PATH_HIVE,
     170,
     "CATCHER_CU_CLOSED_TENT",
     &kTentFigureTaken},
    {"resistor taken, the letter waits",
     PathWith(kFirstVisit, {Path::kMacheteUsedKey, Path::kMacheteEndKey, Path::kSawTakenKey,
                            Path::kSilverManTakenKey, Path::kResistorTakenKey}),
     0,
     -1,
     true,
     1,
     {},
     PATH_BEFORE_FIRE,
     "CH2-MountainPath1_letter_f " PATH_BOX PATH_HIVE,
     171,
     "CATCHER_CU_CLOSED_TENT",
     &kTentLetterWaits},
    {"letter read, the box locked",
     PathWith(kFirstVisit, kTentEmptied),
     2,
     2,
     true,
     1,
     {L"CH2-CYLINDER"},
     PATH_BEFORE_FIRE,
     PATH_BOX PATH_HIVE,
     169,
     "CATCHER_CU_CLOSED_TENT",
     &kTentBoxLocked},
    {"box in play",
     PathWith(kFirstVisit, kTentEmptied),
     2,
     0,
     true,
     1,
     {},
     PATH_BEFORE_FIRE,
     "CH2-MountainPath_no-win-mg_f " PATH_HIVE,
     169,
     "CATCHER_CU_CLOSED_TENT",
     &kTentBoxInPlay},
    {"box skipped, not entered again",
     PathWith(kFirstVisit, kTentEmptied),
     2,
     3,
     true,
     1,
     {},
     PATH_BEFORE_FIRE,
     PATH_BOX PATH_HIVE,
     kPathHintNotAsked,
     nullptr,
     &kTentBoxLocked},
    {"box skipped and entered again",
     PathWith(kFirstVisit, kTentEmptied),
     2,
     4,
     true,
     1,
     {},
     PATH_BEFORE_FIRE,
     PATH_HIVE,
     kPathHintNotAsked,
     nullptr,
     &kTentBoxSkippedEntered},
    {"box won: the tent is finished",
     PathWith(kFirstVisit, kTentEmptied),
     2,
     1,
     true,
     1,
     {L"CH2-BUSH"},
     "CATCHER_EXIT_BB CATCHER_BEES_BB CATCHER_CU_FIRE_PLACE",
     PATH_HIVE,
     163,
     "CATCHER_CU_FIRE_PLACE",
     nullptr},
    {"box won before the letter was read",
     PathWith(kFirstVisit, {Path::kMacheteUsedKey, Path::kMacheteEndKey, Path::kSawTakenKey,
                            Path::kSilverManTakenKey, Path::kResistorTakenKey}),
     0,
     1,
     true,
     1,
     {},
     PATH_BEFORE_FIRE,
     "CH2-MountainPath1_letter_f " PATH_HIVE,
     171,
     "CATCHER_CU_CLOSED_TENT",
     &kTentBoxWonLetterWaits},
    {"bush laid in",
     PathWith(PathWith(kFirstVisit, kTentEmptied), {Path::kBushUsedKey}),
     2,
     1,
     true,
     1,
     {L"CH2-FLINT"},
     "CATCHER_EXIT_BB CATCHER_BEES_BB CATCHER_CU_FIRE_PLACE",
     "CH2-MountainPath_brushwood_f " PATH_HIVE,
     164,
     "CATCHER_CU_FIRE_PLACE",
     nullptr},
    {"flint struck, the game quit before the fire caught",
     PathWith(PathWith(kFirstVisit, kTentEmptied), {Path::kBushUsedKey, Path::kFlintUsedKey}),
     2,
     1,
     true,
     1,
     {},
     "CATCHER_EXIT_BB CATCHER_BEES_BB CATCHER_CU_FIRE_PLACE",
     "CH2-MountainPath_brushwood_f " PATH_HIVE,
     kPathHintNotAsked,
     nullptr,
     nullptr},
    {"fire burning, the bees gone",
     PathWith(PathWith(kFirstVisit, kTentEmptied),
              {Path::kBushUsedKey, Path::kFlintUsedKey, Path::kFireBurnsKey}),
     2,
     1,
     true,
     1,
     {},
     "CATCHER_EXIT_BB CATCHER_CU_BEE_HIVE",
     "CH2-MountainPath_brushwood_f CH2-MountainPath_fire_lm2 CH2-MountainPath_burning-coals_f " PATH_HIVE,
     165,
     "CATCHER_CU_BEE_HIVE",
     nullptr},
    {"honeycomb taken: the path is done",
     PathWith(PathWith(kFirstVisit, kTentEmptied),
              {Path::kBushUsedKey, Path::kFlintUsedKey, Path::kFireBurnsKey, Path::kHoneycombTakenKey}),
     2,
     1,
     true,
     1,
     {},
     "CATCHER_EXIT_BB",
     "CH2-MountainPath_brushwood_f CH2-MountainPath_fire_lm2 CH2-MountainPath_burning-coals_f",
     kPathHintNotAsked,
     nullptr,
     nullptr},
};

class MountainPathLook : public testsupport::LocationRevisit {
protected:
    // Writes one row's saved state, enters the path and compares its look, then opens the tent if
    // the row has one. The tent comes last because opening it can change the state: in the
    // half-way row it ends the cut and raises the machete's count, which would spoil the checks
    // made on the path itself.
    void ExpectRow(const PathLookCase& c) {
        // The path's and the crypt box's actions are open, the chapter's others done.
        ASSERT_NO_FATAL_FAILURE(Revisit("mountain-path-look", Path::kSceneId, c.items, {140, 172}, [&] {
            // The range 140 to 172 given above also takes in 142 to 157, which belong to neither
            // the path nor the box. Left open, they could draw the hint away from the row's
            // expected action.
            MarkHintsDone(testsupport::HintRange(142, 157));
            // Past the rock fall.
            Tide::SetProfileBool(L"CH2-MountainPath_isFirstVisit", true);
            Tide::SetProfileBool(L"CH2-MountainPath_MOV_ROCKFALL_END", true);
            // Only true values are written, so a row depends on Revisit starting without the steps
            // of the row before. "Box won before the letter was read" comes after rows that save
            // the letter as read and would otherwise inherit that.
            for (const wchar_t* key : c.steps) {
                Tide::SetProfileBool(std::wstring(L"CH2-MountainPath_") + key, true);
                // The keys are compared as strings, not as pointers. Four steps have no hint
                // action and mark nothing: the board, the lily shell, the end of the machete's cut
                // and the burning fire.
                for (const auto& [step, hint] : kHintOfPathStep)
                    if (std::wstring(step) == key) MarkHintsDone({hint});
            }
            Tide::SetProfileInt(L"CH2-MountainPath_PM_onLetterClick", c.letter);
            // With -1 the key is left unwritten, so the row tests what the path makes of a box
            // that has no saved state.
            if (c.box >= 0) Tide::SetProfileInt(L"CH2-CryptBoxMG_GAME_STATE", c.box);
            // Play and a win both need 140 done; a skip leaves it open. Action 141 is done by a
            // win or a skip. So state 0 marks only 140, state 3 only 141, state 1 both and state 2
            // neither.
            if (c.box == 0 || c.box == 1) MarkHintsDone({140});
            if (c.box == 1 || c.box == 3 || c.box == 4) MarkHintsDone({141});
            if (c.campDone != 0) Tide::SetProfileInt(L"CH2-AbandonedCampHO_complete_no_object_name", c.campDone);
            // Only the exact value 1 closes the search's action. With 2 saved it stays open, and
            // that row still expects hint 172 at the search's way.
            if (c.campDone == 1) MarkHintsDone({Path::kHintCampSearch});
            Tide::SetProfileInt(Tide::kMacheteCountKey, c.macheteUses);
            // The flint is brought whole: both its pieces.
            if (std::find(c.items.begin(), c.items.end(), L"CH2-FLINT") != c.items.end())
                Tide::SetProfileInt(Tide::ItemCountKey(L"CH2-FLINT"), 2);
        }));
        ASSERT_NE(Here<Path>(), nullptr) << "the path's own class plays it";
        EXPECT_EQ(OpenMonolog(), nullptr) << "no rock fall again";
        EXPECT_EQ(testsupport::AnsweringIn(*m_scene, kPathCatchers), testsupport::Words(c.catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*m_scene, kPathPictures), testsupport::Words(c.shown));
        EXPECT_TRUE(Done(Path::kHintRune)) << "the blockage's rune counts as taken at every entry";
        // The setup never marks this action itself, so the check proves that the entry does it for
        // a won box, and that it does not for a skipped one.
        EXPECT_EQ(Done(Path::kHintCryptBox), c.box == 1) << "the won box's action is marked at entry";
        // In the half-way row the count is still 2 here; the third use is counted only when the
        // tent opens and the cut plays to its end.
        EXPECT_EQ(Tide::MacheteUseCount(), c.macheteUses) << "an entry alone uses no machete";
        if (c.hint >= 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
        }
        // Where the box is won and the letter read, the tent's catcher no longer answers, so those
        // rows could not open the close-up by a click.
        if (c.tent == nullptr) return;

        ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CU_CLOSED_TENT", Path::kTentCloseUp));
        // An unfinished cut plays at the opening and holds the input. Looking before it ends would
        // find the patch still there and the old machete count.
        ASSERT_NO_FATAL_FAILURE(WaitInputBack());
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->IsIdle(); }, 300, "the panel settles"))
            << m_player->LastError();
        // A cut that ends at the opening fades its patch out.
        ASSERT_TRUE(m_player->WaitTicks(60));
        // Fetched only after the waits, and its name is checked next, so the look is taken from
        // the tent as it stands now and not from a close-up that was replaced or closed meanwhile.
        Tide::CloseUpLoaderBase* tent = m_scene->GetCurrentCloseUp();
        ASSERT_NE(tent, nullptr);
        ASSERT_EQ(m_scene->GetCurrentCloseUpName(), Path::kTentCloseUp);
        EXPECT_EQ(testsupport::AnsweringIn(*tent, kTentCatchers), testsupport::Words(c.tent->catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*tent, kTentPictures), testsupport::Words(c.tent->shown));
        EXPECT_EQ(Tide::MacheteUseCount(), c.tent->macheteUses);
        const bool machete = std::find(c.items.begin(), c.items.end(), L"CH2-MACHETE") != c.items.end();
        if (machete) {
            // With a count of 1 the machete must still be in the panel; the half-way row reaches
            // 3, its last use, and must have lost it.
            EXPECT_EQ(m_panel->HasItem(L"CH2-MACHETE"), c.tent->macheteUses < Tide::kMacheteUses)
                << "the machete comes back but from its third use";
        }
    }
};

TEST_F(MountainPathLook, EverySavedStepRebuildsTheSameLook) {
    for (const PathLookCase& c : kPathCases) {
        SCOPED_TRACE(c.name);
        // Not wrapped in ASSERT_NO_FATAL_FAILURE, so a fatal failure ends only its own row and the
        // loop goes on; the trace above tells which row it was.
        ExpectRow(c);
    }
}

#undef PATH_BLOCKAGE
#undef PATH_TENT
#undef PATH_BOX
#undef PATH_HIVE
#undef PATH_BEFORE_FIRE
#undef TENT_BOX

} // namespace
