// The canyon entered at every saved step of its places, on the real scene of the sample tree: the
// mirror, the flint vein, the miners' table (shovel, rake and teeth, boot, machete) and the lift
// panel's game (locked, in play, won, any other value). The look (which catchers answer, which
// pictures show) and the hint button's answer are rebuilt from the saved steps alone.
#include "content/chapter2/CH2_Canyon.h"

#include "core/NamedValueStore.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/MotionCatcher.h"
#include "tests/support/LocationRevisit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using Tide::CH2_Canyon;

namespace {

// ExpectRow walks this list, so a catcher named in a row but missing here is not checked. Names
// are looked up by exact spelling, CATHCER_TELEPORT_MG included.
const std::vector<std::string> kCatchers = {"CATCHER_CU_MIRROR", "CATCHER_CU_FLINT", "CATCHER_CU_TABLE",
                                            "CATHCER_TELEPORT_MG", "CATCHER_TP_FORWARD"};

// Each picture here must be either fully shown or fully hidden in each row. CH2-Canyon_machete_f
// appears in no row's shown list, so it is expected hidden throughout, even before the machete is
// taken.
const std::vector<std::string> kPictures = {
    "CH2-Canyon_mg-start_f",
    "CH2-Canyon_mg-win_f",
    "CH2-Canyon_clear-mirror_f",
    "CH2-Canyon_mirror_f",
    "CH2-Canyon_stones_f",
    "CH2-Canyon_CH2-BOREAN-RUNE-2_f",
    "CH2-Canyon_botinok-na-stole_f",
    "CH2-Canyon_botinok-prinosim_f",
    "CH2-Canyon_CLIMBING-BOOTS_f",
    "CH2-Canyon_zybi-botinki_f",
    "CH2-Canyon_grabli_f",
    "CH2-Canyon_grabli-zaplatka_f",
    "CH2-Canyon_tiski-close-grabli_f",
    "CH2-Canyon_izolenta_f",
    "CH2-Canyon_stic-piece_f",
    "CH2-Canyon_stick_f",
    "CH2-Canyon_piece-of-shovel_f",
    "CH2-Canyon_machete_f",
};

// The untouched canyon: every close-up answers, the lift is shut.
const std::vector<std::string> kArrivedCatchers = {"CATCHER_CU_MIRROR", "CATCHER_CU_FLINT",
                                                   "CATCHER_CU_TABLE", "CATHCER_TELEPORT_MG"};
// Base list that the rows edit. Both mg pictures belong to it: they stay for an unsaved lift and
// for the values 2 and 3, value 0 drops mg-start, and value 1 drops both.
const std::vector<std::string> kArrivedPictures = {
    "CH2-Canyon_mg-start_f",
    "CH2-Canyon_mg-win_f",
    "CH2-Canyon_mirror_f",
    "CH2-Canyon_stones_f",
    "CH2-Canyon_CH2-BOREAN-RUNE-2_f",
    "CH2-Canyon_botinok-prinosim_f",
    "CH2-Canyon_stick_f",
};

// Takes the list by value, so the shared base lists stay as they are. Additions run before
// removals, so a name given in both ends up absent.
std::vector<std::string> Edit(std::vector<std::string> list, const std::vector<std::string>& add,
                              const std::vector<std::string>& remove) {
    // A name already in the list is not added twice, so a row may add a picture without knowing
    // whether its base has it.
    for (const std::string& name : add)
        if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
    // std::remove only moves the kept names to the front; the erase cuts off the leftover tail. A
    // name that is not in the list is passed over silently, so a misspelt removal leaves the
    // picture expected as shown.
    for (const std::string& name : remove)
        list.erase(std::remove(list.begin(), list.end(), name), list.end());
    return list;
}

// The shovel finished and taken, the machete taken.
const std::vector<const wchar_t*> kShovelDone = {L"IS_MACHETE_TAKEN",         L"IS_CSOOP_PART_USED",
                                                 L"ON_SHOVEL_CLICK",          L"PM_isTapeUsed",
                                                 L"PM_isInteractiveTapeUsed", L"IS_CSOOP_TAKEN"};
// Built during static initialisation from kArrivedPictures, so it must stay below that list in the
// file. The stick is dropped because the finished shovel has left the table.
const std::vector<std::string> kShovelDonePictures = Edit(kArrivedPictures, {}, {"CH2-Canyon_stick_f"});
// Appends to a copy, which leaves kShovelDone unchanged for the other rows. Duplicates are kept,
// which does no harm because a repeated flag is just set to true again.
std::vector<const wchar_t*> With(std::vector<const wchar_t*> flags, const std::vector<const wchar_t*>& more) {
    flags.insert(flags.end(), more.begin(), more.end());
    return flags;
}

// The hint action each saved step marks done.
const std::pair<const wchar_t*, int> kHintOfStep[] = {
    {L"PM_isFlagUsed", 179},    {L"PM_isMirrorTaken", 180},          {L"PM_isWaterUsed", 181},
    {L"PM_isRune2Taken", 182},  {L"PM_isBrokeRakeUsed", 183},        {L"PM_isOneBootsUsed", 184},
    {L"PM_isSawUsed", 185},     {L"PM_isInteractiveToothUsed", 186}, {L"PM_isBootsTaken", 187},
    {L"IS_MACHETE_TAKEN", 188}, {L"IS_CSOOP_PART_USED", 189},        {L"ON_SHOVEL_CLICK", 190},
    {L"PM_isTapeUsed", 191},    {L"PM_isInteractiveTapeUsed", 192},  {L"IS_CSOOP_TAKEN", 193},
};

// Rows are filled by position, so a field added in the middle shifts the values of each row. A
// hint of -2 means the hint button is not checked, and hintNode is then null.
struct CanyonLookCase {
    const char* name;
    std::vector<const wchar_t*> flags; // scene values of the canyon set true
    int lift;                          // the lift panel's saved state; -1: never opened (nothing saved)
    std::vector<std::wstring> items;   // held
    std::vector<std::string> catchersOn;
    std::vector<std::string> shown;
    int hint;             // the hint the button gives, -1 when it points elsewhere
    const char* hintNode; // where it points
};

// Rows are full states, not steps on top of the previous row. Take "mirror wiped": kShovelDone
// marks hints 188 to 193, PM_isFlagUsed marks 179, and lift 1 marks 142 and 143, leaving 180 as
// the expected hint. Numeric order does not settle the answer: "rake clamped" holds the saw and
// expects 185 while 184 is still undone.
const CanyonLookCase kCases[] = {
    {"arrived",
     {},
     -1,
     {L"CH2-CSOOP-PART", L"CH2-TAPE"},
     kArrivedCatchers,
     kArrivedPictures,
     188,
     "CATCHER_CU_TABLE"},
    {"machete taken, scoop part on the table",
     {L"IS_MACHETE_TAKEN", L"IS_CSOOP_PART_USED"},
     2,
     {L"CH2-TAPE"},
     kArrivedCatchers,
     Edit(kArrivedPictures, {"CH2-Canyon_piece-of-shovel_f"}, {}),
     190,
     "CATCHER_CU_TABLE"},
    {"tape on the table before the scoop part",
     {L"IS_MACHETE_TAKEN", L"PM_isTapeUsed"},
     2,
     {L"CH2-CSOOP-PART"},
     kArrivedCatchers,
     Edit(kArrivedPictures, {"CH2-Canyon_izolenta_f"}, {}),
     189,
     "CATCHER_CU_TABLE"},
    {"tape fitted",
     {L"IS_MACHETE_TAKEN", L"IS_CSOOP_PART_USED", L"ON_SHOVEL_CLICK", L"PM_isTapeUsed",
      L"PM_isInteractiveTapeUsed"},
     2,
     {},
     kArrivedCatchers,
     Edit(kArrivedPictures, {"CH2-Canyon_stic-piece_f"}, {"CH2-Canyon_stick_f"}),
     193,
     "CATCHER_CU_TABLE"},
    {"shovel taken, the lift shut",
     kShovelDone,
     2,
     {L"CH2-RESISTOR"},
     kArrivedCatchers,
     kShovelDonePictures,
     -1,
     "CATHCER_TELEPORT_MG"},
    {"lift in play",
     kShovelDone,
     0,
     {},
     kArrivedCatchers,
     Edit(kShovelDonePictures, {}, {"CH2-Canyon_mg-start_f"}),
     -1,
     "CATHCER_TELEPORT_MG"},
    {"lift won (or skipped)",
     kShovelDone,
     1,
     {},
     Edit(kArrivedCatchers, {"CATCHER_TP_FORWARD"}, {"CATHCER_TELEPORT_MG"}),
     Edit(kShovelDonePictures, {}, {"CH2-Canyon_mg-start_f", "CH2-Canyon_mg-win_f"}),
     -2,
     nullptr},
    {"lift at another value", kShovelDone, 3, {}, kArrivedCatchers, kShovelDonePictures, -2, nullptr},
    {"mirror wiped",
     With(kShovelDone, {L"PM_isFlagUsed"}),
     1,
     {},
     Edit(kArrivedCatchers, {"CATCHER_TP_FORWARD"}, {"CATHCER_TELEPORT_MG"}),
     Edit(kShovelDonePictures, {"CH2-Canyon_clear-mirror_f"},
          {"CH2-Canyon_mg-start_f", "CH2-Canyon_mg-win_f"}),
     180,
     "CATCHER_CU_MIRROR"},
    {"mirror taken",
     With(kShovelDone, {L"PM_isFlagUsed", L"PM_isMirrorTaken"}),
     1,
     {L"CH2-BOWLER-WATER"},
     Edit(kArrivedCatchers, {"CATCHER_TP_FORWARD"}, {"CATHCER_TELEPORT_MG", "CATCHER_CU_MIRROR"}),
     Edit(kShovelDonePictures, {}, {"CH2-Canyon_mg-start_f", "CH2-Canyon_mg-win_f", "CH2-Canyon_mirror_f"}),
     181,
     "CATCHER_CU_FLINT"},
    {"lava cooled",
     With(kShovelDone, {L"PM_isWaterUsed"}),
     2,
     {},
     kArrivedCatchers,
     Edit(kShovelDonePictures, {}, {"CH2-Canyon_stones_f"}),
     182,
     "CATCHER_CU_FLINT"},
    {"rune taken",
     With(kShovelDone, {L"PM_isWaterUsed", L"PM_isRune2Taken"}),
     2,
     {},
     Edit(kArrivedCatchers, {}, {"CATCHER_CU_FLINT"}),
     Edit(kShovelDonePictures, {}, {"CH2-Canyon_stones_f", "CH2-Canyon_CH2-BOREAN-RUNE-2_f"}),
     -2,
     nullptr},
    {"rake clamped",
     With(kShovelDone, {L"PM_isBrokeRakeUsed"}),
     2,
     {L"CH2-SAW"},
     kArrivedCatchers,
     Edit(kShovelDonePictures, {"CH2-Canyon_grabli_f", "CH2-Canyon_tiski-close-grabli_f"}, {}),
     185,
     "CATCHER_CU_TABLE"},
    {"teeth sawn off",
     With(kShovelDone, {L"PM_isBrokeRakeUsed", L"PM_isSawUsed"}),
     2,
     {L"CH2-BOOT"},
     kArrivedCatchers,
     Edit(kShovelDonePictures,
          {"CH2-Canyon_grabli-zaplatka_f", "CH2-Canyon_zybi-botinki_f", "CH2-Canyon_tiski-close-grabli_f"},
          {}),
     184,
     "CATCHER_CU_TABLE"},
    {"boot on the table",
     With(kShovelDone, {L"PM_isBrokeRakeUsed", L"PM_isSawUsed", L"PM_isOneBootsUsed"}),
     2,
     {},
     kArrivedCatchers,
     Edit(kShovelDonePictures,
          {"CH2-Canyon_grabli-zaplatka_f", "CH2-Canyon_zybi-botinki_f", "CH2-Canyon_tiski-close-grabli_f",
           "CH2-Canyon_botinok-na-stole_f"},
          {}),
     186,
     "CATCHER_CU_TABLE"},
    {"teeth fitted",
     With(kShovelDone,
          {L"PM_isBrokeRakeUsed", L"PM_isSawUsed", L"PM_isOneBootsUsed", L"PM_isInteractiveToothUsed"}),
     2,
     {},
     kArrivedCatchers,
     Edit(kShovelDonePictures,
          {"CH2-Canyon_grabli-zaplatka_f", "CH2-Canyon_tiski-close-grabli_f", "CH2-Canyon_CLIMBING-BOOTS_f"},
          {"CH2-Canyon_botinok-prinosim_f"}),
     187,
     "CATCHER_CU_TABLE"},
    {"the table emptied",
     With(kShovelDone, {L"PM_isBrokeRakeUsed", L"PM_isSawUsed", L"PM_isOneBootsUsed",
                        L"PM_isInteractiveToothUsed", L"PM_isBootsTaken"}),
     2,
     {},
     Edit(kArrivedCatchers, {}, {"CATCHER_CU_TABLE"}),
     Edit(kShovelDonePictures, {"CH2-Canyon_grabli-zaplatka_f", "CH2-Canyon_tiski-close-grabli_f"},
          {"CH2-Canyon_botinok-prinosim_f"}),
     -2,
     nullptr},
};

// Shared by the table test and the close-up tests. Arrive has to succeed before m_canyon is used,
// so callers wrap it in ASSERT_NO_FATAL_FAILURE.
class CanyonEntry : public testsupport::LocationRevisit {
protected:
    // Enters with `items` held and the saved steps `prepare` writes; the canyon's and the lift panel's
    // actions are open, the chapter's other locations done.
    void Arrive(const std::vector<std::wstring>& items, const std::function<void()>& prepare) {
        // A fatal assertion inside a helper only returns from that helper; the wrapper makes
        // Arrive stop as well. The marked range 144 to 178 lies between the lift's 142 and 143 and
        // the canyon's 179 to 193, so other locations do not compete for the hint. An empty
        // prepare is skipped, since calling an empty std::function throws.
        ASSERT_NO_FATAL_FAILURE(Revisit("canyon", CH2_Canyon::kSceneId, items, {142, 193}, [&] {
            MarkHintsDone(testsupport::HintRange(144, 178));
            if (prepare) prepare();
        }));
        // Fetched anew on each arrival, so a pointer kept from an earlier entry is not reused.
        m_canyon = Here<CH2_Canyon>();
        ASSERT_NE(m_canyon, nullptr) << "the canyon's own class plays it";
    }
    // Adds the scene prefix, so IS_MACHETE_TAKEN is saved as CH2-Canyon_IS_MACHETE_TAKEN. It is
    // static so that the tests' lambdas can call it without capturing the fixture.
    static void SetSceneFlag(const wchar_t* key) {
        Tide::SetProfileBool(std::wstring(L"CH2-Canyon_") + key, true);
    }

    // Null until Arrive has run.
    CH2_Canyon* m_canyon = nullptr;
};

class CanyonLook : public CanyonEntry {
protected:
    // Saves the row's state, enters the canyon, then compares catchers, pictures and the hint. The
    // look checks use EXPECT, so one run reports every mismatch in a row, while a failed arrival
    // ends the row at once.
    void ExpectRow(const CanyonLookCase& c) {
        ASSERT_NO_FATAL_FAILURE(Arrive(c.items, [&] {
            // Each step is saved with the hint action it marks done, as playing it leaves them.
            for (const wchar_t* key : c.flags) {
                SetSceneFlag(key);
                // Compares text through std::wstring, because comparing two wchar_t pointers would
                // compare addresses. PM_isSawUsed, for instance, marks 185; a flag absent from
                // kHintOfStep marks nothing.
                for (const auto& [flag, hint] : kHintOfStep)
                    if (std::wstring(flag) == key) MarkHintsDone({hint});
            }
            // A lift of -1 writes nothing at all. Writing 0 instead would mean a game in play,
            // which hides mg-start.
            if (c.lift >= 0) Tide::SetProfileInt(L"CH2-ElevatorMG_GAME_STATE", c.lift);
            // Opening the panel marks 142 and winning also marks 143, so lift 0 marks one action
            // and lift 1 both. Values 2 and 3 mark neither.
            if (c.lift == 0 || c.lift == 1) MarkHintsDone({142});
            if (c.lift == 1) MarkHintsDone({143});
        }));
        // Walks the full list rather than the row's own, so a catcher that should stay silent is
        // tested too, such as CATCHER_TP_FORWARD on arrival.
        for (const std::string& name : kCatchers) {
            const bool expected =
                std::find(c.catchersOn.begin(), c.catchersOn.end(), name) != c.catchersOn.end();
            EXPECT_EQ(Answers(name), expected) << name;
        }
        for (const std::string& name : kPictures) {
            const bool expected = std::find(c.shown.begin(), c.shown.end(), name) != c.shown.end();
            // Only the exact ends 255 and 0 pass, so a picture caught halfway through a fade fails
            // in either case.
            if (expected)
                EXPECT_EQ(Alpha(name), 255) << name << " is shown";
            else
                EXPECT_EQ(Alpha(name), 0) << name << " is hidden";
        }
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
        // Zero or more asks for that very action at hintNode. With -1 the button must lead to the
        // lift's mini-game by way of hintNode, as in "shovel taken, the lift shut". With -2
        // neither branch runs, so the null hintNode is not used.
        if (c.hint >= 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
        } else if (c.hint == -1) {
            ASSERT_NO_FATAL_FAILURE(ExpectHintToward(CH2_Canyon::kMiniGameId, c.hintNode));
        }
    }
};

TEST_F(CanyonLook, EverySavedStepRebuildsTheSameLook) {
    // All rows run on one fixture object, and ExpectRow only writes values without clearing them,
    // so keeping rows apart rests on Revisit. A fatal failure ends just its own row and the loop
    // goes on.
    for (const CanyonLookCase& c : kCases) {
        // Names the row in failure messages, which would otherwise all point at the same lines of
        // ExpectRow.
        SCOPED_TRACE(c.name);
        ExpectRow(c);
    }
}

TEST_F(CanyonEntry, TheTapeLaidDownFirstWaitsForTheHandleAndIsMadeAgainAtEveryOpening) {
    ASSERT_NO_FATAL_FAILURE(Arrive({}, [] {
        SetSceneFlag(L"IS_MACHETE_TAKEN");
        SetSceneFlag(L"PM_isTapeUsed");
    }));
    // The fallback is the opposite of the expected value, here and in the later checks of this
    // key, so a missing key fails the test instead of passing by default.
    EXPECT_FALSE(Tide::GetProfileBool(L"CH2-Canyon_only_one_time_load_tape", true)) << "reset at entry";
    EXPECT_EQ(m_canyon->GetTape(), nullptr) << "made only in the open close-up";
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CU_TABLE", CH2_Canyon::kTableCloseUp));
    // Valid only while this close-up is open. After reopening, the test asks GetTape again instead
    // of using this pointer.
    Tide::DreamInteractiveObjExt* first = m_canyon->GetTape();
    ASSERT_NE(first, nullptr);
    // PM_isTapeUsed is saved but the scoop part and ON_SHOVEL_CLICK are not, so the tape exists
    // yet must not take the mouse.
    EXPECT_FALSE(first->IsMouseEnabled()) << "no handle to tape yet";
    EXPECT_TRUE(Tide::GetProfileBool(L"CH2-Canyon_only_one_time_load_tape", false));
    // Closed and opened again: the old piece is gone with its close-up and a new one waits.
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_EQ(m_canyon->GetTape(), nullptr);
    // The key has to drop back on closing as well as at entry; if it stayed true, it would claim a
    // tape that no longer exists.
    EXPECT_FALSE(Tide::GetProfileBool(L"CH2-Canyon_only_one_time_load_tape", true));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CU_TABLE", CH2_Canyon::kTableCloseUp));
    ASSERT_NE(m_canyon->GetTape(), nullptr);
    EXPECT_FALSE(m_canyon->GetTape()->IsMouseEnabled());
    // The machete is gone from the table at every opening.
    EXPECT_FALSE(CloseUpAnswers("CU3_TAKE_MACHETE"));
    EXPECT_EQ(Alpha("shelf:inv_CH2-MACHETE_o"), 0);
}

TEST_F(CanyonEntry, TheWipedMirrorOpensWithTheTakeCursorAndNoDirt) {
    // Only the scene flag is saved, with no hint marked, so the close-up's look is tested apart
    // from the hint state.
    ASSERT_NO_FATAL_FAILURE(Arrive({}, [] { SetSceneFlag(L"PM_isFlagUsed"); }));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CU_MIRROR", CH2_Canyon::kMirrorCloseUp));
    for (const char* dirt : {"shelf:CH2-Canyon-MirrorCU_dirt-01_f", "shelf:CH2-Canyon-MirrorCU_dirt-02_f",
                             "shelf:CH2-Canyon-MirrorCU_dirt-03_f"})
        EXPECT_EQ(Alpha(dirt), 0) << dirt;
    // The catcher belongs to the close-up, so this lookup depends on the Open above having
    // succeeded.
    Tide::MotionCatcher* mirror = m_scene->GetCurrentCloseUp()->FindCatcher("CU1_CATCHER_MIRROR");
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->GetCursorKind(), Tide::MotionCatcher::kCursorTake);
}

} // namespace
