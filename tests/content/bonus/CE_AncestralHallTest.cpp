// The bonus chapter's ancestral hall entered at every saved step, on the real scene of the sample tree
// in the bonus chapter's save slot: the pillar opened and its search finished, the gloves cut free,
// the figurines placed one by one and all three, the crown piece, the tape and the paper in their
// orders, the crystal mechanism opened and emptied, Baltazar's cube offered and taken, and every
// state of the device's game with its horses. The look (which catchers answer, which pictures show,
// the close-ups as they open) and the hint button's answer come from the saved values alone.
#include "content/bonus/CE_AncestralHall.h"

#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "hints/HintObj.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/DifficultyMode.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/SceneLook.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Hall = Tide::CE_AncestralHall;

// The full set of hall catchers that each row checks. Those that answer are compared with the
// row's catchersOn, so a catcher missing from this list is never looked at, and a name used in a
// row but absent here can never match. Both spellings, CATCHER_ and CATHCER_, occur and must be
// kept letter for letter.
const std::vector<std::string> kHallCatchers = {
    "CATCHER_CU_PILLAR",      "CATCHER_CU_BOREANARMOR",      "CATCHER_CU_TABLESCROLLS", "CATCHER_CU_CRYSTALMECHANISM",
    "CATCHER_CU_BALTAZAR",    "CATCHER_BALTAZAR_CLICK",      "CATHCER_TELEPORT_MG",     "CATHCER_TELEPORT_HO"};
// The rows write these names in another order than this list, and the rows that join TABLE and
// FIGURINES name borianec-2 twice, so the comparison has to treat both sides as sets.
// CE-AncestralHall_sphere_f stands in no row's shown list, which makes every row check that it
// stays hidden.
const std::vector<std::string> kHallPictures = {
    "CE-AncestralHall_sphere_f",      "CE-AncestralHall_column_f",      "CE-AncestralHall_glove_f",
    "CE-AncestralHall_borianec-1_f",  "CE-AncestralHall_borianec-2_f",  "CE-AncestralHall_borianec-3_f",
    "CE-AncestralHall_borianec-4_f",  "CE-AncestralHall_part-crown_f",  "CE-AncestralHall_scroll_f",
    "CE-AncestralHall_crystall_f",    "CE-AncestralHall_jezl_f",        "CE-AncestralHall_sphere-zap_f",
    "CE-AncestralHall_door-closed_f", "CE-AncestralHall_konek1_f",      "CE-AncestralHall_konek2_f",
    "CE-AncestralHall_garpun_f",      "CE-AncestralHall_mg-start_f"};

// A close-up as it opens: the catcher that opens it, its catchers and pictures, those that answer
// and those that show.
struct HallCloseUpLook {
    const char* catcher;
    const char* closeUp;
    // The candidates to look at inside the close-up; catchersOn and shown below must be drawn from
    // these two lists.
    std::vector<std::string> catchers;
    std::vector<std::string> pictures;
    // Names separated by spaces. Whatever is in the candidate lists but not named here is expected
    // to be deaf or hidden.
    const char* catchersOn;
    const char* shown;
};

const std::vector<std::string> kTableCatchers = {"CATHCER_FUGURES", "CATHCER_INKWELL", "CATHCER_CROWN_TAKE",
                                                 "CATCHER_TABLESCROLLS_PAPER_FAKE"};
// The base picture man_f and the crown piece show in all three table looks below; man1 to man3 and
// the scroll are what the saved steps change.
const std::vector<std::string> kTablePictures = {
    "CE-AncestralHall-TableScrollsCU_man_f", "CE-AncestralHall-TableScrollsCU_man1_f",
    "CE-AncestralHall-TableScrollsCU_man2_f", "CE-AncestralHall-TableScrollsCU_man3_f",
    "CE-AncestralHall-TableScrollsCU_scroll_f", "inv_CE-PIECE-OF-CROWN_o"};
const std::vector<std::string> kCrystalCatchers = {"CATHCER_CRYSTALMECHANISM_CU_CLICK",
                                                   "CATHCER_CRYSTALMECHANISM_CU_TAKE"};
const std::vector<std::string> kCrystalPictures = {"CE-AncestralHall-CrystalMechanismCU_posoh_f",
                                                   "CE-AncestralHall-CrystalMechanismCU_light_lm2",
                                                   "CE-AncestralHall-CrystalMechanismCU_flap1-1_f",
                                                   "CE-AncestralHall-CrystalMechanismCU_flap2-3_f"};
const std::vector<std::string> kBaltazarCatchers = {"CATHCER_BALTAZAR_CU_CLICK", "CATHCER_BALTAZAR_CU_TAKE_CUBE"};
// The talking picture is in neither Baltazar look, so both check that it is hidden when the
// close-up opens on a saved step.
const std::vector<std::string> kBaltazarPictures = {"BaltazarHallRotTalk_VAO", "BaltazarHallRotIdle_VAO",
                                                    "BaltazarHallGive_VAO"};

// With gold and blue placed, man1 and man3 show and man2 does not, so man2 belongs to the bronze
// one. The figurines' catcher still answers because one is missing, and the crown piece is visible
// but cannot be taken yet.
const HallCloseUpLook kTwoFigurines = {
    "CATCHER_CU_TABLESCROLLS", Hall::kTableCloseUp, kTableCatchers, kTablePictures,
    "CATHCER_FUGURES CATHCER_INKWELL CATCHER_TABLESCROLLS_PAPER_FAKE",
    "CE-AncestralHall-TableScrollsCU_man_f CE-AncestralHall-TableScrollsCU_man1_f "
    "CE-AncestralHall-TableScrollsCU_man3_f CE-AncestralHall-TableScrollsCU_scroll_f inv_CE-PIECE-OF-CROWN_o"};
// The figures' value is 1 here: the figurines' catcher has gone silent and the crown's has taken
// over. Tape and paper are untouched, so the inkwell, the paper catcher and the scroll are as in
// the look above.
const HallCloseUpLook kPlateOpen = {
    "CATCHER_CU_TABLESCROLLS", Hall::kTableCloseUp, kTableCatchers, kTablePictures,
    "CATHCER_INKWELL CATHCER_CROWN_TAKE CATCHER_TABLESCROLLS_PAPER_FAKE",
    "CE-AncestralHall-TableScrollsCU_man_f CE-AncestralHall-TableScrollsCU_man1_f "
    "CE-AncestralHall-TableScrollsCU_man2_f CE-AncestralHall-TableScrollsCU_man3_f "
    "CE-AncestralHall-TableScrollsCU_scroll_f inv_CE-PIECE-OF-CROWN_o"};
// The other order of play: tape and paper are done before any figurine is placed. The inkwell, the
// paper catcher and the scroll are gone, while the figurines' catcher still waits.
const HallCloseUpLook kInkedAndRead = {
    "CATCHER_CU_TABLESCROLLS", Hall::kTableCloseUp, kTableCatchers, kTablePictures, "CATHCER_FUGURES",
    "CE-AncestralHall-TableScrollsCU_man_f inv_CE-PIECE-OF-CROWN_o"};
// Crystal value 1: the flaps are gone, the rod's picture and the light show, and only the taking
// catcher answers. The look below is its exact opposite, with no crystal value saved.
const HallCloseUpLook kCrystalLying = {
    "CATCHER_CU_CRYSTALMECHANISM", Hall::kCrystalCloseUp, kCrystalCatchers, kCrystalPictures,
    "CATHCER_CRYSTALMECHANISM_CU_TAKE",
    "CE-AncestralHall-CrystalMechanismCU_posoh_f CE-AncestralHall-CrystalMechanismCU_light_lm2"};
const HallCloseUpLook kMechanismShut = {
    "CATCHER_CU_CRYSTALMECHANISM", Hall::kCrystalCloseUp, kCrystalCatchers, kCrystalPictures,
    "CATHCER_CRYSTALMECHANISM_CU_CLICK",
    "CE-AncestralHall-CrystalMechanismCU_flap1-1_f CE-AncestralHall-CrystalMechanismCU_flap2-3_f"};
// Baltazar value 1 swaps the talk catcher for the taking one; value 2, in the look below, swaps
// them back and drops the giving picture.
const HallCloseUpLook kCubeOffered = {"CATCHER_CU_BALTAZAR",
                                      Hall::kBaltazarCloseUp,
                                      kBaltazarCatchers,
                                      kBaltazarPictures,
                                      "CATHCER_BALTAZAR_CU_TAKE_CUBE",
                                      "BaltazarHallRotIdle_VAO BaltazarHallGive_VAO"};
const HallCloseUpLook kCubeTaken = {"CATCHER_CU_BALTAZAR", Hall::kBaltazarCloseUp, kBaltazarCatchers,
                                    kBaltazarPictures,     "CATHCER_BALTAZAR_CU_CLICK", "BaltazarHallRotIdle_VAO"};

// One saved state of the hall and the look it must give. The fields down to items are what is
// written before the entry; the rest is what is expected after it.
struct HallLookCase {
    const char* name;
    // Keys stand without the hall's prefix, which ExpectRow puts in front of them; the same holds
    // for bools.
    std::vector<std::pair<const wchar_t*, int>> ints; // scene ints of the hall
    std::vector<const wchar_t*> bools;               // scene bools of the hall set true
    // None needs a number of its own, since 0 is a real state: the device in play.
    int device;                                       // the device's saved state; -1 for none saved
    bool leftHorse, rightHorse, searchDone;
    std::vector<std::wstring> items;
    int hint; // the one hint action left open, which the button must show; -1 for none
    // Null in the rows whose hint is -1, where it is not read.
    const char* hintNode;
    const char* catchersOn;
    const char* shown;
    const HallCloseUpLook* closeUp; // null: none is opened
};

// The hall's pictures by place: the gloves on the armour, the table and the device as nobody has
// touched them.
#define GLOVES "CE-AncestralHall_glove_f "
// These macros are string literals joined to their neighbours, so each ends in a space. Without it
// TABLE DEVICE would fuse scroll_f and the next name into one that matches nothing. borianec-2
// belongs here because it shows before any figurine is placed.
#define TABLE "CE-AncestralHall_borianec-2_f CE-AncestralHall_part-crown_f CE-AncestralHall_scroll_f "
#define DEVICE "CE-AncestralHall_door-closed_f CE-AncestralHall_garpun_f "
// Blue and gold together add borianec-3 and borianec-4, and the bronze one adds borianec-1 to
// complete the four.
#define FIGURINES                                                                                    \
    "CE-AncestralHall_borianec-1_f CE-AncestralHall_borianec-2_f CE-AncestralHall_borianec-3_f "     \
    "CE-AncestralHall_borianec-4_f "
// Seven of the eight hall catchers. The one left out, CATHCER_TELEPORT_HO, answers only in the row
// where the pillar is open and its search is not finished.
constexpr const char* kAllOpenCatchers =
    "CATCHER_CU_PILLAR CATCHER_CU_BOREANARMOR CATCHER_CU_TABLESCROLLS CATCHER_CU_CRYSTALMECHANISM "
    "CATCHER_CU_BALTAZAR CATCHER_BALTAZAR_CLICK CATHCER_TELEPORT_MG";

// The device's numbers do not follow the order of play. State 2 is a horse put in, where the left
// horse shows konek2 and the right one konek1. State 0 is play: the closed door and the horses go,
// mg-start shows. States 3 and 4 are won with the clip not taken, 4 leaving only the harpoon.
// State 1 is finished: nothing of the device shows and CATHCER_TELEPORT_MG is silent.
const HallLookCase kHallCases[] = {
    {"nothing done yet", {}, {}, -1, false, false, false, {}, Hall::kHintTalk, "CATCHER_CU_BALTAZAR",
     kAllOpenCatchers, GLOVES TABLE DEVICE, nullptr},
    {"the pillar open: the search's way opens where the pillar's close-up was",
     {{Hall::kPillarKey, 1}}, {}, -1, false, false, false, {}, Hall::kHintSearch, "CATHCER_TELEPORT_HO",
     "CATCHER_CU_BOREANARMOR CATCHER_CU_TABLESCROLLS CATCHER_CU_CRYSTALMECHANISM CATCHER_CU_BALTAZAR "
     "CATCHER_BALTAZAR_CLICK CATHCER_TELEPORT_MG CATHCER_TELEPORT_HO",
     GLOVES TABLE DEVICE "CE-AncestralHall_column_f", nullptr},
    {"the pillar's search finished: its way shuts, its hint action is marked by the entry",
     {{Hall::kPillarKey, 1}}, {}, -1, false, false, true, {}, -1, nullptr,
     "CATCHER_CU_BOREANARMOR CATCHER_CU_TABLESCROLLS CATCHER_CU_CRYSTALMECHANISM CATCHER_CU_BALTAZAR "
     "CATCHER_BALTAZAR_CLICK CATHCER_TELEPORT_MG",
     GLOVES TABLE DEVICE "CE-AncestralHall_column_f", nullptr},
    {"the gloves cut free", {{Hall::kArmorKey, 1}}, {}, -1, false, false, false, {Hall::kRod}, Hall::kHintRod,
     "CATCHER_CU_CRYSTALMECHANISM",
     "CATCHER_CU_PILLAR CATCHER_CU_TABLESCROLLS CATCHER_CU_CRYSTALMECHANISM CATCHER_CU_BALTAZAR "
     "CATCHER_BALTAZAR_CLICK CATHCER_TELEPORT_MG",
     TABLE DEVICE, &kMechanismShut},
    {"the gold and the blue figurine placed", {}, {Hall::kGoldKey, Hall::kBlueKey}, -1, false, false, false,
     {Hall::kBronzeFigurine}, Hall::kHintBronze, "CATCHER_CU_TABLESCROLLS", kAllOpenCatchers,
     GLOVES TABLE DEVICE "CE-AncestralHall_borianec-3_f CE-AncestralHall_borianec-4_f", &kTwoFigurines},
    {"all three placed: the plate stands open over the crown piece", {{Hall::kFiguresKey, 1}},
     {Hall::kGoldKey, Hall::kBlueKey, Hall::kBronzeKey}, -1, false, false, false, {}, Hall::kHintCrown,
     "CATCHER_CU_TABLESCROLLS", kAllOpenCatchers, GLOVES TABLE DEVICE FIGURINES, &kPlateOpen},
    {"tape inked and paper read, the figurines not yet", {{Hall::kTapeKey, Hall::kTapeInked}},
     {Hall::kPaperKey}, -1, false, false, false, {Hall::kGoldFigurine}, Hall::kHintGold,
     "CATCHER_CU_TABLESCROLLS", kAllOpenCatchers,
     GLOVES DEVICE "CE-AncestralHall_borianec-2_f CE-AncestralHall_part-crown_f", &kInkedAndRead},
    {"the table finished: its close-up is shut for good",
     {{Hall::kFiguresKey, 2}, {Hall::kTapeKey, Hall::kTapeInked}},
     {Hall::kGoldKey, Hall::kBlueKey, Hall::kBronzeKey, Hall::kPaperKey}, -1, false, false, false, {}, -1,
     nullptr,
     "CATCHER_CU_PILLAR CATCHER_CU_BOREANARMOR CATCHER_CU_CRYSTALMECHANISM CATCHER_CU_BALTAZAR "
     "CATCHER_BALTAZAR_CLICK CATHCER_TELEPORT_MG",
     GLOVES DEVICE FIGURINES, nullptr},
    {"the rod in, the crystal lying in the open mechanism", {{Hall::kCrystalKey, 1}}, {}, -1, false, false,
     false, {}, Hall::kHintCrystal, "CATCHER_CU_CRYSTALMECHANISM", kAllOpenCatchers,
     GLOVES TABLE DEVICE "CE-AncestralHall_crystall_f CE-AncestralHall_jezl_f CE-AncestralHall_sphere-zap_f",
     &kCrystalLying},
    {"the crystal taken", {{Hall::kCrystalKey, 2}}, {}, -1, false, false, false, {}, -1, nullptr,
     "CATCHER_CU_PILLAR CATCHER_CU_BOREANARMOR CATCHER_CU_TABLESCROLLS CATCHER_CU_BALTAZAR "
     "CATCHER_BALTAZAR_CLICK CATHCER_TELEPORT_MG",
     GLOVES TABLE DEVICE "CE-AncestralHall_jezl_f CE-AncestralHall_sphere-zap_f", nullptr},
    {"Baltazar has offered the cube", {{Hall::kBaltazarKey, 1}}, {}, -1, false, false, false, {},
     Hall::kHintCube, "CATCHER_CU_BALTAZAR", kAllOpenCatchers, GLOVES TABLE DEVICE, &kCubeOffered},
    {"the cube taken: a click replays the short talk", {{Hall::kBaltazarKey, 2}}, {}, -1, false, false, false,
     {}, -1, nullptr, kAllOpenCatchers, GLOVES TABLE DEVICE, &kCubeTaken},
    {"the device's left horse put in", {}, {}, 2, true, false, false, {}, -1, nullptr, kAllOpenCatchers,
     GLOVES TABLE DEVICE "CE-AncestralHall_konek2_f", nullptr},
    {"the device's right horse put in", {}, {}, 2, false, true, false, {}, -1, nullptr, kAllOpenCatchers,
     GLOVES TABLE DEVICE "CE-AncestralHall_konek1_f", nullptr},
    {"the device in play", {}, {}, 0, true, true, false, {}, -1, nullptr, kAllOpenCatchers,
     GLOVES TABLE "CE-AncestralHall_garpun_f CE-AncestralHall_mg-start_f", nullptr},
    {"the device won, its clip not taken (3): the hall changes nothing of it", {}, {}, 3, true, true, false, {},
     -1, nullptr, kAllOpenCatchers, GLOVES TABLE DEVICE "CE-AncestralHall_konek1_f CE-AncestralHall_konek2_f CE-AncestralHall_mg-start_f",
     nullptr},
    {"the device won, its clip not taken (4)", {}, {}, 4, true, true, false, {}, -1, nullptr, kAllOpenCatchers,
     GLOVES TABLE "CE-AncestralHall_garpun_f", nullptr},
    {"the device finished: its way shuts, its harpoon is gone", {}, {}, 1, true, true, false, {}, -1, nullptr,
     "CATCHER_CU_PILLAR CATCHER_CU_BOREANARMOR CATCHER_CU_TABLESCROLLS CATCHER_CU_CRYSTALMECHANISM "
     "CATCHER_CU_BALTAZAR CATCHER_BALTAZAR_CLICK",
     GLOVES TABLE, nullptr},
};

#undef GLOVES
#undef TABLE
#undef DEVICE
#undef FIGURINES

class AncestralHallLook : public testsupport::LocationRevisit {
protected:
    // Writes the row's values, enters the hall, then checks from the outside in: catchers and
    // pictures, the hint button, and last the close-up, so the hall's lists describe it with no
    // close-up open. A failed ASSERT leaves only this function, so callers need
    // ASSERT_NO_FATAL_FAILURE.
    void ExpectRow(const HallLookCase& c) {
        // First and last open action: the same number twice leaves just that one, and {0, -1} is
        // an empty range. The test is >= 0 because only -1 means none.
        const OpenHints open = c.hint >= 0 ? OpenHints{c.hint, c.hint} : OpenHints{0, -1};
        ASSERT_NO_FATAL_FAILURE(Revisit("ancestral-hall-look", Hall::kSceneId, c.items, open, [&] {
            // The slot is chosen before any value is written, so that the values land in the bonus
            // chapter's slot.
            Tide::SetSaveSlot(1);
            const std::wstring scope = std::wstring(L"CE-AncestralHall_");
            Tide::SetProfileBool(scope + Hall::kOpeningSeenKey, true);
            for (const auto& [key, value] : c.ints)
                Tide::SetProfileInt(scope + key, value);
            // Only true is written; a key the row does not list stays unsaved.
            for (const wchar_t* key : c.bools)
                Tide::SetProfileBool(scope + key, true);
            // The device's state is kept under the device scene's own prefix, not the hall's.
            if (c.device >= 0) Tide::SetProfileInt(L"CE-AncestralHall-DeviceMG_GAME_STATE", c.device);
            // The horses' keys are used as they are, without the scope, and are written in every
            // row, false included.
            Tide::SetProfileBool(Hall::kLeftHorseKey, c.leftHorse);
            Tide::SetProfileBool(Hall::kRightHorseKey, c.rightHorse);
            if (c.searchDone) {
                WriteSearchComplete(Hall::kSearchId);
                // Set to not done on purpose, so that the Done check after the entry can pass only
                // if the entry itself marks the action.
                Tide::SetProfileInt(Tide::HintObj::DoneKey(Hall::kHintSearch), 0);
            }
        }));
        ASSERT_NE(Here<Hall>(), nullptr) << "the hall's own class plays it";
        EXPECT_FALSE(m_scene->hideWorld) << "the opening has been seen";
        // Equality catches both a catcher that should be silent and one that fails to answer.
        // These are EXPECTs, so one run reports catchers and pictures together.
        EXPECT_EQ(testsupport::AnsweringIn(*m_scene, kHallCatchers), testsupport::Words(c.catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*m_scene, kHallPictures), testsupport::Words(c.shown));
        if (c.searchDone) {
            EXPECT_TRUE(Done(Hall::kHintSearch)) << "marked by the entry once complete";
        }
        if (c.hint >= 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
        }
        if (c.closeUp == nullptr) return;
        ASSERT_NO_FATAL_FAILURE(Open(c.closeUp->catcher, c.closeUp->closeUp));
        Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
        ASSERT_NE(closeUp, nullptr);
        EXPECT_EQ(testsupport::AnsweringIn(*closeUp, c.closeUp->catchers), testsupport::Words(c.closeUp->catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*closeUp, c.closeUp->pictures), testsupport::Words(c.closeUp->shown));
        // Checked for every close-up that is opened; the Baltazar rows have 1 or 2 saved, so his
        // first talk is already behind them.
        EXPECT_EQ(OpenMonolog(), nullptr) << "Baltazar talks by himself only the first time";
    }
};

TEST_F(AncestralHallLook, EverySavedStepRebuildsTheSameLook) {
    for (const HallLookCase& c : kHallCases) {
        SCOPED_TRACE(c.name);
        // A fatal failure ends the loop and the later rows do not run; a mere EXPECT failure lets
        // the next row go on. The trace above tells which row failed.
        ASSERT_NO_FATAL_FAILURE(ExpectRow(c));
    }
}

} // namespace

namespace {

// The close-ups greet the player with their own line in every mode; an empty hand at the pillar
// gets the pillar's own remark only in casual mode, a generic one in the harder ones.
TEST_F(AncestralHallLook, CloseUpGreetingsShowInEveryMode) {
    // Baltazar's close-up is not in the list. The first lambda saves the opening as seen, and the
    // second makes the extra check for a greeting and mode.
    ExpectGreetingsInEveryMode(
        "ancestral-hall-greetings", Hall::kSceneId,
        {{"CATCHER_CU_PILLAR", Hall::kPillarCloseUp, L"BB_CE_ANCESTRALHALL_PILLAR_CU_OPEN"},
         {"CATCHER_CU_BOREANARMOR", Hall::kArmorCloseUp, L"BB_CE_ANCESTRALHALL_ARMOR_CU_OPEN"},
         {"CATCHER_CU_TABLESCROLLS", Hall::kTableCloseUp, L"BB_CE_ANCESTRALHALL_TABLE_CU_OPEN"},
         {"CATCHER_CU_CRYSTALMECHANISM", Hall::kCrystalCloseUp, L"BB_CE_ANCESTRALHALL_CRYSTAL_CU_OPEN"}},
        [] { Tide::SetProfileBool(std::wstring(L"CE-AncestralHall_") + Hall::kOpeningSeenKey, true); },
        [this](const CloseUpGreeting& g, int mode) {
            if (std::string(g.closeUp) != Hall::kPillarCloseUp) return;
            ASSERT_TRUE(m_player->Click("shelf:CATHCER_PILLAR_CU_CLICK")) << m_player->LastError();
            // Two truth values are compared, so both directions are checked: in casual mode the
            // pillar's own remark must appear, and in any other mode it must not.
            EXPECT_EQ(MessageKey() == L"BB_CE_ANCESTRALHALL_PILLAR_CU_CLICK", mode == Tide::kHardModeCasual);
        });
}

} // namespace
