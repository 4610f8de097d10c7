// The peak entered at every saved step of its five places, on the real scene of the sample tree: the
// flag staff (with the machete's counter of the chapter), the bag (flint, note, shell), the flower bed
// (rake, scoop, and the crimson flower's pot never entered, in play, skipped, skipped and entered
// again, solved), the cave flower (mirror, flower, rune) and the toolbox with the peak's search. The
// look of the peak and of the close-up a row opens (which catchers answer, which pictures show), the
// hint actions an entry marks and the hint button's answer are rebuilt from the saved steps alone.
#include "content/chapter2/CH2_Peak.h"

#include "core/NamedValueStore.h"
#include "content/shared/MacheteUse.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/KeySceneBase.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/SceneLook.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using Tide::CH2_Peak;

using testsupport::AnsweringIn;
using testsupport::ShownIn;
using testsupport::Words;

namespace {

// These names are the full set a row's answer is checked against. A listed catcher that a row
// leaves out must not answer, while one missing from this string is never asked about, so a new
// catcher of the peak has to be added here before a row can catch it. The spelling has to match
// the scene's names letter for letter.
constexpr const char* kPeakCatchers =
    "CATCHER_CU_BAG CATCHER_CU_FLAG CATCHER_CU_FLOWER CATCHER_CU_CAVE "
    "CATCHER_CU_TOOLBOX CATHCER_TELEPORT_MG CATHCER_TELEPORT_HO CATCHER_TP_SLOPE";
// Five of these stand in no row: flower_f, flower1_f, helmet_f, helmet-wich-flower_f and
// opened-ho_f, each with the CH2-Peak_ prefix. Listing them makes all rows check that they stay
// hidden, so they are not dead entries to tidy away.
constexpr const char* kPeakPictures =
    "CH2-Peak_closed-bag_f CH2-Peak_flag-final_f VAO_FLAG CH2-Peak_pit1_f CH2-Peak_pit2_f CH2-Peak_pit3_f "
    "CH2-Peak_pit4_f CH2-Peak_flower_f CH2-Peak_flower1_f CH2-Peak_helmet_f CH2-Peak_helmet-wich-flower_f "
    "CH2-Peak_broke-rake_f CH2-Peak_flower-01_f CH2-Peak_flower-02_f CH2-Peak_flower-light_lm2 "
    "CH2-Peak_RUNE-04_f "
    "CH2-Peak_opened-ho_f CH2-Peak_open-box-ho_f";

// The catchers and pictures of each close-up a row may open (the money shells are the collectibles'
// own, not the peak's).
struct PeakCloseUpNames {
    // Matched by its text against the last close-up id a row opens.
    const char* id;
    const char* catchers;
    const char* pictures;
};
// ExpectRow searches this table by id and reads a close-up's look only where it finds a match. A
// row that ends on a close-up with no entry here would pass without its look being compared, so a
// new one needs its entry first.
const PeakCloseUpNames kPeakCloseUps[] = {
    {CH2_Peak::kFlagCloseUp, "CU1_FLAG_CLICK", "CU1_FLAG"},
    {CH2_Peak::kBagCloseUp, "CU2_CATCHER_CU_BAG", "inv_CH2-FLINT_o CH2-Peak-AlpinistBagCU_zapiska_f"},
    {CH2_Peak::kPaperCloseUp, "CU2_CATCHER_CU_BAG_PAPER",
     "CH2-Peak-AlpinistBag-paperCU_list-1_f CH2-Peak-AlpinistBag-paperCU_list-2_f TEXT_1 TEXT_2"},
    {CH2_Peak::kFlowerCloseUp, "CU4_SCOOP_CLICK CU4_BOWLER_CLICK",
     "CH2-Peak-FlowerCU_kazanok_f CH2-Peak-FlowerCU_kazanok-korni_f CH2-Peak-FlowerCU_ground-01_f "
     "CH2-Peak-FlowerCU_ground-02_f CH2-Peak-FlowerCU_ground-03_f CH2-Peak-FlowerCU_ground-04_f "
     "inv_CH2-BROKE-RAKE_o"},
    {CH2_Peak::kCaveCloseUp, "CU6_CATCHER_MIRROR CU6_CATCHER_FLOWER CU6_CATCHER_RUNE",
     "CH2-Peak-CaveFlowerCU_cave-light_f CH2-Peak-CaveFlowerCU_light-02_lm2 CH2-Peak-CaveFlowerCU_mirror_f "
     "CH2-Peak-CaveFlowerCU_flower-dark_f CU6_VAO_FLOWER CH2-RUNE-04"},
    {CH2_Peak::kToolboxCloseUp, "CU3_CATCHER_CU_TOOLBOX",
     "CH2-Peak-ToolboxCU_open-door_f CH2-Peak-ToolboxCU_zamok-open_f CH2-Peak-ToolboxCU_znak-nauki_f"},
};

// What playing a saved step leaves besides it: the hint action it marks done, and the pick-up it
// takes (a pick-up keeps its own taken mark).
struct PeakStepMarks {
    // Written as in a row's steps, without the CH2-Peak_ prefix that ExpectRow adds to form the
    // saved key.
    const char* step;
    int hint;
    // Null where the step takes no pick-up with a mark of its own; the setup then writes the step
    // and its hint only.
    const char* pickUp;
};
// Steps that are not listed, such as PM_isMacheteUsed, PM_isBagOpened and the two shells, are
// written as plain values with no hint marked. The hints of the note, the pot and the search do
// not hang on a bool step, so ExpectRow deals with them apart from this table.
const PeakStepMarks kPeakStepMarks[] = {
    {"PM_isFlagTaken", 201, nullptr},
    {"PM_isKresaloTaken", 203, "inv_CH2-FLINT_o"},
    {"PM_isSymbolUsed", 204, nullptr},
    {"PM_isScoopUsed", 206, nullptr},
    {"PM_isBrokeRakeTaken", 209, "inv_CH2-BROKE-RAKE_o"},
    {"PM_isMirrorUsed", 210, nullptr},
    {"PM_isFlowerTaken", 211, nullptr},
    {"PM_isRune4Taken", 212, nullptr},
};

// Goes in the hint column: the hint button must then answer with a hint that belongs to some other
// scene, and the row has no hint node.
constexpr int kPeakNothingHere = -1;
// Goes in the pot column. It has to differ from 0, which is a real saved state of a pot in play,
// and it is never written to the profile.
constexpr int kPeakNoGame = -1;

struct PeakLookCase {
    const char* name;
    // Names are separated by spaces; an empty string stands for an untouched peak.
    const char* steps; // bool scene values of the peak written true
    int note;          // the note's state
    int pot;           // the crimson flower's saved state; kPeakNoGame: never entered (nothing saved)
    bool searchDone;   // the peak's search complete
    int machete;       // the machete's uses in the chapter before the entry
    // The inventory the peak is entered with. It is given in full and not worked out from the
    // steps, so a row has to keep the two in agreement itself.
    const char* items;
    const char* answer; // of kPeakCatchers
    const char* shown;  // of kPeakPictures
    // The setup must not mark these itself, or the check would prove nothing about the entry.
    // Hints in neither this list nor the next are not checked in that row.
    const char* marks;  // hint actions the entry itself marks done
    const char* keeps;  // hint actions it leaves open
    int hint;
    // Null when the hint column holds kPeakNothingHere, where it is not read.
    const char* hintNode;
    // Close-ups opened in turn after the look (catcher and close-up id, space-separated), and the
    // look of the last.
    const char* open;
    // Paired with the catchers above by position, so both strings need the same number of words.
    // Null together with them when the row opens nothing.
    const char* closeUps;
    const char* closeUpAnswer;
    const char* closeUpShown;
};

// The two teleport catchers are left out, since their ways are not open yet: the one to the pot
// answers once the bed is dug and until the pot is solved, the one to the search once the toolbox
// is open and until the search is complete.
constexpr const char* kPeakAllPlaces =
    "CATCHER_CU_BAG CATCHER_CU_FLAG CATCHER_CU_FLOWER CATCHER_CU_CAVE CATCHER_CU_TOOLBOX CATCHER_TP_SLOPE";
constexpr const char* kPeakArrivedLook =
    "CH2-Peak_closed-bag_f VAO_FLAG CH2-Peak_pit4_f CH2-Peak_broke-rake_f "
    "CH2-Peak_flower-01_f CH2-Peak_RUNE-04_f";
constexpr const char* kPeakTools = "CH2-MACHETE CH2-CSOOP CH2-MIRROR";
constexpr const char* kPeakFlagCut = "PM_isFlagTaken PM_isMacheteUsed";
// Differs from the arrived look in one picture: VAO_FLAG gives way to CH2-Peak_flag-final_f.
constexpr const char* kPeakFlagLook =
    "CH2-Peak_closed-bag_f CH2-Peak_flag-final_f CH2-Peak_pit4_f CH2-Peak_broke-rake_f CH2-Peak_flower-01_f "
    "CH2-Peak_RUNE-04_f";
constexpr const char* kPeakNoFlag =
    "CATCHER_CU_BAG CATCHER_CU_FLOWER CATCHER_CU_CAVE CATCHER_CU_TOOLBOX CATCHER_TP_SLOPE";
// The flag look without the closed bag. It still holds after the flint, the note and the shell are
// gone, because those show in the close-up and not on the peak.
constexpr const char* kPeakBagOpenLook =
    "CH2-Peak_flag-final_f CH2-Peak_pit4_f CH2-Peak_broke-rake_f CH2-Peak_flower-01_f CH2-Peak_RUNE-04_f";
constexpr const char* kPeakBagDone = "PM_isFlagTaken PM_isMacheteUsed PM_isBagOpened PM_isKresaloTaken "
                                     "PM_isLilyShell2Taken";
constexpr const char* kPeakDug = "PM_isFlagTaken PM_isMacheteUsed PM_isBagOpened PM_isKresaloTaken "
                                 "PM_isLilyShell2Taken PM_isBrokeRakeTaken PM_isScoopUsed";
// Digging the bed swaps CATCHER_CU_FLOWER for the way into the pot. The bed's catcher comes back
// when the pot is solved and leaves for good once its shell is taken.
constexpr const char* kPeakDugAnswer =
    "CATCHER_CU_CAVE CATCHER_CU_TOOLBOX CATHCER_TELEPORT_MG CATCHER_TP_SLOPE";
// The pit picture follows the bed and the pot: pit4 before digging, pit1 once dug, pit2 with the
// pot at 4, pit3 with it solved at 1. The saved states 0 and 3 keep pit1, just like a pot never
// entered.
constexpr const char* kPeakDugLook =
    "CH2-Peak_flag-final_f CH2-Peak_pit1_f CH2-Peak_flower-01_f CH2-Peak_RUNE-04_f";
// Names only the bool steps. That the pot is solved is not among them; a row says so with 1 in its
// pot column.
constexpr const char* kPeakPotDone =
    "PM_isFlagTaken PM_isMacheteUsed PM_isBagOpened PM_isKresaloTaken "
    "PM_isLilyShell2Taken PM_isBrokeRakeTaken PM_isScoopUsed PM_isLilyShellTaken";
constexpr const char* kPeakSolvedLook =
    "CH2-Peak_flag-final_f CH2-Peak_pit3_f CH2-Peak_flower-01_f CH2-Peak_RUNE-04_f";
constexpr const char* kPeakCaveDone =
    "PM_isFlagTaken PM_isMacheteUsed PM_isBagOpened PM_isKresaloTaken "
    "PM_isLilyShell2Taken PM_isBrokeRakeTaken PM_isScoopUsed PM_isLilyShellTaken "
    "PM_isMirrorUsed PM_isFlowerTaken PM_isRune4Taken";

// The rows are filled by position, so a new field in PeakLookCase shifts the values after it
// unless each row is changed too. Each row gives the whole state and takes nothing from the row
// before. The pot column uses 0 for in play, 1 for solved, 3 for skipped and 4 for skipped and
// entered again.
const PeakLookCase kPeakSteps[] = {
    {"arrived from the canyon", "", 0, kPeakNoGame, false, 1, kPeakTools, kPeakAllPlaces, kPeakArrivedLook,
     "", "201 203 206 210", 201, "CATCHER_CU_FLAG", "CATCHER_CU_FLAG", CH2_Peak::kFlagCloseUp,
     "CU1_FLAG_CLICK", "CU1_FLAG"},
    {"the machete used twice before", "", 0, kPeakNoGame, false, 2, kPeakTools, kPeakAllPlaces,
     kPeakArrivedLook, "", "", 201, "CATCHER_CU_FLAG", "CATCHER_CU_CAVE", CH2_Peak::kCaveCloseUp,
     "CU6_CATCHER_MIRROR", "CH2-Peak-CaveFlowerCU_flower-dark_f CH2-RUNE-04"},
    {"the flag cut", kPeakFlagCut, 0, kPeakNoGame, false, 2, "CH2-MACHETE CH2-FLAG CH2-CSOOP CH2-MIRROR",
     kPeakNoFlag, kPeakFlagLook, "", "", 203, "CATCHER_CU_BAG", "CATCHER_CU_BAG", CH2_Peak::kBagCloseUp, "",
     "inv_CH2-FLINT_o CH2-Peak-AlpinistBagCU_zapiska_f"},
    {"the flag cut as the machete's third use", kPeakFlagCut, 0, kPeakNoGame, false, 3,
     "CH2-FLAG CH2-CSOOP CH2-MIRROR", kPeakNoFlag, kPeakFlagLook, "", "", 203, "CATCHER_CU_BAG", nullptr,
     nullptr, nullptr, nullptr},
    {"the bag opened", "PM_isFlagTaken PM_isMacheteUsed PM_isBagOpened", 0, kPeakNoGame, false, 2,
     "CH2-FLAG CH2-CSOOP CH2-MIRROR", kPeakNoFlag, kPeakBagOpenLook, "", "", 203, "CATCHER_CU_BAG", nullptr,
     nullptr, nullptr, nullptr},
    {"the flint taken", "PM_isFlagTaken PM_isMacheteUsed PM_isBagOpened PM_isKresaloTaken", 0, kPeakNoGame,
     false, 2, "CH2-FLAG CH2-FLINT CH2-CSOOP CH2-MIRROR", kPeakNoFlag, kPeakBagOpenLook, "", "202", 202,
     "CATCHER_CU_BAG", "CATCHER_CU_BAG", CH2_Peak::kBagCloseUp, "CU2_CATCHER_CU_BAG",
     "CH2-Peak-AlpinistBagCU_zapiska_f"},
    {"the note's first page", "PM_isFlagTaken PM_isMacheteUsed PM_isBagOpened PM_isKresaloTaken", 1,
     kPeakNoGame, false, 2, "CH2-FLAG CH2-FLINT CH2-CSOOP CH2-MIRROR", kPeakNoFlag, kPeakBagOpenLook, "",
     "202", 202, "CATCHER_CU_BAG", "CATCHER_CU_BAG shelf:CU2_CATCHER_CU_BAG",
     "CH2-Peak-AlpinistBagCU CH2-Peak-AlpinistBag-PaperCU", "CU2_CATCHER_CU_BAG_PAPER",
     "CH2-Peak-AlpinistBag-paperCU_list-1_f TEXT_1"},
    {"the note read, the shell still in the bag",
     "PM_isFlagTaken PM_isMacheteUsed PM_isBagOpened PM_isKresaloTaken", 2, kPeakNoGame, false, 2,
     "CH2-FLAG CH2-FLINT CH2-CSOOP CH2-MIRROR", kPeakNoFlag, kPeakBagOpenLook, "", "", 209,
     "CATCHER_CU_FLOWER", "CATCHER_CU_BAG", CH2_Peak::kBagCloseUp, "", ""},
    {"the bag finished", kPeakBagDone, 2, kPeakNoGame, false, 2, "CH2-FLAG CH2-FLINT CH2-CSOOP CH2-MIRROR",
     "CATCHER_CU_FLOWER CATCHER_CU_CAVE CATCHER_CU_TOOLBOX CATCHER_TP_SLOPE", kPeakBagOpenLook, "", "", 209,
     "CATCHER_CU_FLOWER", "CATCHER_CU_FLOWER", CH2_Peak::kFlowerCloseUp, "",
     "CH2-Peak-FlowerCU_kazanok_f CH2-Peak-FlowerCU_kazanok-korni_f CH2-Peak-FlowerCU_ground-01_f "
     "CH2-Peak-FlowerCU_ground-02_f CH2-Peak-FlowerCU_ground-03_f CH2-Peak-FlowerCU_ground-04_f "
     "inv_CH2-BROKE-RAKE_o"},
    {"the rake taken",
     "PM_isFlagTaken PM_isMacheteUsed PM_isBagOpened PM_isKresaloTaken PM_isLilyShell2Taken "
     "PM_isBrokeRakeTaken",
     2, kPeakNoGame, false, 2, "CH2-FLAG CH2-FLINT CH2-BROKE-RAKE CH2-CSOOP CH2-MIRROR",
     "CATCHER_CU_FLOWER CATCHER_CU_CAVE CATCHER_CU_TOOLBOX CATCHER_TP_SLOPE",
     "CH2-Peak_flag-final_f CH2-Peak_pit4_f CH2-Peak_flower-01_f CH2-Peak_RUNE-04_f", "", "206", 206,
     "CATCHER_CU_FLOWER", "CATCHER_CU_FLOWER", CH2_Peak::kFlowerCloseUp, "CU4_SCOOP_CLICK",
     "CH2-Peak-FlowerCU_kazanok_f CH2-Peak-FlowerCU_kazanok-korni_f CH2-Peak-FlowerCU_ground-01_f "
     "CH2-Peak-FlowerCU_ground-02_f CH2-Peak-FlowerCU_ground-03_f CH2-Peak-FlowerCU_ground-04_f"},
    {"the bed dug, the pot never entered", kPeakDug, 2, kPeakNoGame, false, 2, "CH2-FLAG CH2-MIRROR",
     kPeakDugAnswer, kPeakDugLook, "", "207 208", 207, "CATHCER_TELEPORT_MG", nullptr, nullptr, nullptr,
     nullptr},
    {"the pot in play", kPeakDug, 2, 0, false, 2, "CH2-FLAG CH2-MIRROR", kPeakDugAnswer, kPeakDugLook, "",
     "207 208", 207, "CATHCER_TELEPORT_MG", nullptr, nullptr, nullptr, nullptr},
    {"the pot skipped", kPeakDug, 2, 3, false, 2, "CH2-FLAG CH2-MIRROR", kPeakDugAnswer, kPeakDugLook, "",
     "207 208", 207, "CATHCER_TELEPORT_MG", nullptr, nullptr, nullptr, nullptr},
    // Skipped and entered again: the pits look solved, but the bowler is not taken and the way into
    // the pot stays open.
    {"the pot skipped and entered again", kPeakDug, 2, 4, false, 2, "CH2-FLAG CH2-MIRROR", kPeakDugAnswer,
     "CH2-Peak_flag-final_f CH2-Peak_pit2_f CH2-Peak_flower-01_f CH2-Peak_RUNE-04_f", "", "207 208", 207,
     "CATHCER_TELEPORT_MG", nullptr, nullptr, nullptr, nullptr},
    // Solved: the entry marks the game and the bowler, and the bed is offered again for its shell.
    {"the pot solved", kPeakDug, 2, 1, false, 2, "CH2-FLAG CH2-BOWLER CH2-MIRROR",
     "CATCHER_CU_FLOWER CATCHER_CU_CAVE CATCHER_CU_TOOLBOX CATCHER_TP_SLOPE", kPeakSolvedLook, "207 208", "",
     210, "CATCHER_CU_CAVE", "CATCHER_CU_FLOWER", CH2_Peak::kFlowerCloseUp, "", ""},
    {"the pot solved, the bed's shell taken", kPeakPotDone, 2, 1, false, 2, "CH2-FLAG CH2-BOWLER CH2-MIRROR",
     "CATCHER_CU_CAVE CATCHER_CU_TOOLBOX CATCHER_TP_SLOPE", kPeakSolvedLook, "207 208", "", 210,
     "CATCHER_CU_CAVE", nullptr, nullptr, nullptr, nullptr},
    {"the cave lit",
     "PM_isFlagTaken PM_isMacheteUsed PM_isBagOpened PM_isKresaloTaken PM_isLilyShell2Taken "
     "PM_isBrokeRakeTaken PM_isScoopUsed PM_isLilyShellTaken PM_isMirrorUsed",
     2, 1, false, 2, "CH2-FLAG CH2-BOWLER", "CATCHER_CU_CAVE CATCHER_CU_TOOLBOX CATCHER_TP_SLOPE",
     "CH2-Peak_flag-final_f CH2-Peak_pit3_f CH2-Peak_flower-02_f CH2-Peak_flower-light_lm2 "
     "CH2-Peak_RUNE-04_f",
     "", "", 211, "CATCHER_CU_CAVE", "CATCHER_CU_CAVE", CH2_Peak::kCaveCloseUp, "CU6_CATCHER_FLOWER",
     "CH2-Peak-CaveFlowerCU_cave-light_f CH2-Peak-CaveFlowerCU_light-02_lm2 CH2-Peak-CaveFlowerCU_mirror_f "
     "CU6_VAO_FLOWER CH2-RUNE-04"},
    {"the purple flower taken",
     "PM_isFlagTaken PM_isMacheteUsed PM_isBagOpened PM_isKresaloTaken "
     "PM_isLilyShell2Taken PM_isBrokeRakeTaken PM_isScoopUsed PM_isLilyShellTaken "
     "PM_isMirrorUsed PM_isFlowerTaken",
     2, 1, false, 2, "CH2-FLAG CH2-BOWLER CH2-PURPLE-FLOWER",
     "CATCHER_CU_CAVE CATCHER_CU_TOOLBOX CATCHER_TP_SLOPE",
     "CH2-Peak_flag-final_f CH2-Peak_pit3_f CH2-Peak_RUNE-04_f", "", "", 212, "CATCHER_CU_CAVE",
     "CATCHER_CU_CAVE", CH2_Peak::kCaveCloseUp, "CU6_CATCHER_RUNE",
     "CH2-Peak-CaveFlowerCU_cave-light_f CH2-Peak-CaveFlowerCU_light-02_lm2 CH2-Peak-CaveFlowerCU_mirror_f "
     "CH2-RUNE-04"},
    {"the rune taken, nothing more without the symbol", kPeakCaveDone, 2, 1, false, 2,
     "CH2-FLAG CH2-BOREAN-RUNE-4", "CATCHER_CU_TOOLBOX CATCHER_TP_SLOPE",
     "CH2-Peak_flag-final_f CH2-Peak_pit3_f", "", "204", kPeakNothingHere, nullptr, nullptr, nullptr, nullptr,
     nullptr},
    {"the science symbol brought", kPeakCaveDone, 2, 1, false, 2, "CH2-SCIENCE-SYMBOL",
     "CATCHER_CU_TOOLBOX CATCHER_TP_SLOPE", "CH2-Peak_flag-final_f CH2-Peak_pit3_f", "", "", 204,
     "CATCHER_CU_TOOLBOX", "CATCHER_CU_TOOLBOX", CH2_Peak::kToolboxCloseUp, "CU3_CATCHER_CU_TOOLBOX", ""},
    {"the toolbox open",
     "PM_isSymbolUsed PM_isFlagTaken PM_isMacheteUsed PM_isBagOpened PM_isKresaloTaken "
     "PM_isLilyShell2Taken PM_isBrokeRakeTaken PM_isScoopUsed PM_isLilyShellTaken "
     "PM_isMirrorUsed PM_isFlowerTaken PM_isRune4Taken",
     2, 1, false, 2, "CH2-FLAG", "CATHCER_TELEPORT_HO CATCHER_TP_SLOPE",
     "CH2-Peak_flag-final_f CH2-Peak_pit3_f CH2-Peak_open-box-ho_f", "", "205", 205, "CATHCER_TELEPORT_HO",
     nullptr, nullptr, nullptr, nullptr},
    // A finished search keeps its way shut at every entry, and the entry marks it.
    {"the peak's search complete",
     "PM_isSymbolUsed PM_isFlagTaken PM_isMacheteUsed PM_isBagOpened "
     "PM_isKresaloTaken PM_isLilyShell2Taken PM_isBrokeRakeTaken PM_isScoopUsed "
     "PM_isLilyShellTaken PM_isMirrorUsed PM_isFlowerTaken PM_isRune4Taken",
     2, 1, true, 2, "CH2-FLAG CH2-BOOT", "CATCHER_TP_SLOPE",
     "CH2-Peak_flag-final_f CH2-Peak_pit3_f CH2-Peak_open-box-ho_f", "205", "", kPeakNothingHere, nullptr,
     nullptr, nullptr, nullptr, nullptr},
};

// Keeps the order and the repeats of the words, which ExpectRow needs to pair the catchers with
// the close-ups by index. An empty text gives an empty list; a null one must not be passed, since
// the stream builds a string from it.
std::vector<std::string> PeakWordList(const char* text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The fixture adds only the peak's row check; entering the scene, asking for hints and opening
// close-ups come from LocationRevisit.
class PeakLook : public testsupport::LocationRevisit {
protected:
    // Plays one row: it seeds the profile, enters the peak, then compares the look, the hint
    // marks, the saved values and the hint, and opens the close-ups last so that they cannot
    // disturb the earlier checks. Mismatches are mostly EXPECTs, so one run reports several; an
    // ASSERT guards what later lines rely on.
    void ExpectRow(const PeakLookCase& c) {
        std::vector<std::wstring> items;
        for (const std::string& item : PeakWordList(c.items))
            items.push_back(testsupport::wide(item));
        // A fatal failure inside a helper returns from that helper alone, so the macro is needed
        // to stop the row here too. The numbers 201 and 214 are the lowest and highest hint ids
        // written out in this test.
        ASSERT_NO_FATAL_FAILURE(Revisit("peak-look", CH2_Peak::kSceneId, items, {201, 214}, [&] {
            for (const std::string& step : Words(c.steps)) {
                // For example, PM_isFlagTaken is saved as CH2-Peak_PM_isFlagTaken.
                Tide::SetProfileBool(L"CH2-Peak_" + testsupport::wide(step), true);
                for (const PeakStepMarks& m : kPeakStepMarks) {
                    // The step is a std::string, so this compares the text and not the pointers.
                    if (step != m.step) continue;
                    MarkHintsDone({m.hint});
                    // The flint's step thus also sets CH2-Peak_Inventory_inv_CH2-FLINT_o. With the
                    // step alone, the saved state would not be one that play leaves behind.
                    if (m.pickUp != nullptr)
                        Tide::SetProfileBool(L"CH2-Peak_Inventory_" + testsupport::wide(m.pickUp), true);
                }
            }
            // Written in all rows, 0 included, unlike the pot's state below.
            Tide::SetProfileInt(L"CH2-Peak_PM_onNoteClick", c.note);
            // A note on its first page leaves its hint open: the row with note 1 still expects 202
            // from the hint button.
            if (c.note == CH2_Peak::kNoteRead) MarkHintsDone({CH2_Peak::kHintNote});
            // A pot never entered leaves no value at all, so the key is left out and kPeakNoGame
            // is not stored.
            if (c.pot != kPeakNoGame) Tide::SetProfileInt(L"CH2-CrimsonFlowerMG_GAME_STATE", c.pot);
            // The pot's own hints are seeded here, but 207 and 208 are not: with the pot at 1 the
            // entry has to mark those two, and the solved rows check that it does. The skipped
            // states 3 and 4 get neither 213 nor 214.
            if (c.pot == 0 || c.pot == 1) MarkHintsDone({213});
            if (c.pot == 1) MarkHintsDone({214});
            // Hint 205 is left unmarked on purpose, because the row with the finished search
            // expects the entry to mark it.
            if (c.searchDone) WriteSearchComplete(CH2_Peak::kSearchId);
            // The key belongs to the chapter's machete and has no peak prefix, so uses made
            // elsewhere count as well.
            Tide::SetProfileInt(Tide::kMacheteCountKey, c.machete);
        }));
        // Fatal, because the checks below would mean little on a scene played by another class.
        ASSERT_NE(Here<CH2_Peak>(), nullptr) << "the peak's own class plays it";
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
        // Compared as a whole, so a catcher that answers but should not fails the row just as a
        // missing one does.
        EXPECT_EQ(AnsweringIn(*m_scene, Words(kPeakCatchers)), Words(c.answer));
        EXPECT_EQ(ShownIn(*m_scene, Words(kPeakPictures)), Words(c.shown));
        for (const std::string& id : Words(c.marks))
            EXPECT_TRUE(DoneSaved(std::stoi(id))) << id << " is marked by the entry";
        for (const std::string& id : Words(c.keeps))
            EXPECT_FALSE(DoneSaved(std::stoi(id))) << id << " stays open";
        // Holds in both directions: the bowler must count as taken at 1, and must not at 0, 3, 4
        // or with no game saved, even though state 4 already shows a changed pit.
        EXPECT_EQ(Saved(CH2_Peak::kBowlerTakenKey), c.pot == 1)
            << "the bowler counts as taken with the pot solved";
        // Rows with the flag cut save PM_isMacheteUsed beside a count that already includes that
        // use. An entry that counted it again would turn 2 into 3 and fail here.
        EXPECT_EQ(Tide::MacheteUseCount(), c.machete) << "an entry never uses the machete";
        // Rebuilding the scene must leave the saved steps standing; one cleared by the entry shows
        // up here.
        for (const std::string& step : Words(c.steps))
            EXPECT_TRUE(Saved(testsupport::wide(step))) << step;
        if (c.hint == kPeakNothingHere) {
            AskHint();
            // AskHint is called without the wrapping macro, so a fatal failure inside it is looked
            // for here, before its answer is read.
            ASSERT_FALSE(HasFatalFailure());
            // The button may still answer for another place, so only a hint of the peak itself is
            // ruled out.
            EXPECT_NE(SceneOfHint(Hints().GetCurrentHintId()), CH2_Peak::kSceneId)
                << Hints().GetCurrentHintId();
        } else {
            ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
        }
        // Has to come before the splitting below, as these fields are null in rows that open
        // nothing.
        if (c.open == nullptr) return;
        const std::vector<std::string> catchers = PeakWordList(c.open);
        const std::vector<std::string> closeUps = PeakWordList(c.closeUps);
        // Keeps closeUps[i] in range in the loop below.
        ASSERT_EQ(catchers.size(), closeUps.size());
        // Each close-up is opened from the one before. The note's first page goes through
        // CATCHER_CU_BAG to the bag, then through shelf:CU2_CATCHER_CU_BAG to the paper.
        for (size_t i = 0; i < catchers.size(); ++i)
            ASSERT_NO_FATAL_FAILURE(Open(catchers[i], closeUps[i]));
        // Read after the loop, so it is the last close-up opened; those on the way are not
        // compared.
        const Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
        ASSERT_NE(closeUp, nullptr);
        for (const PeakCloseUpNames& names : kPeakCloseUps) {
            // One side is a std::string, so the ids are compared by their text. This lets a row
            // spell an id out instead of using its constant.
            if (names.id != closeUps.back()) continue;
            EXPECT_EQ(AnsweringIn(*closeUp, Words(names.catchers)), Words(c.closeUpAnswer)) << names.id;
            EXPECT_EQ(ShownIn(*closeUp, Words(names.pictures)), Words(c.closeUpShown)) << names.id;
        }
    }
};

// All rows run in one test, in table order. A fatal failure ends it at that row, while failed
// EXPECTs let the remaining rows run.
TEST_F(PeakLook, EverySavedStepRebuildsTheSameLookAndHint) {
    for (const PeakLookCase& c : kPeakSteps) {
        // Adds the row's name to failures reported from inside ExpectRow, whose line numbers are
        // the same for all rows.
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(ExpectRow(c));
    }
    // Asked once after the last row, so it is not reached if a row fails fatally.
    ExpectNoDataGaps();
}

} // namespace
