// Vasco's prison entered at every saved step of its places, in the bonus chapter's save slot, on the
// real scene of the sample tree: the razor, the table (hook and algae laid down, joined, the rope
// taken, the note read, the shell taken), the machinery (opened, its search done) and the typewriter
// (the sheet or the tape put in, the code printed and taken). The look (which catchers answer, which
// pictures show, the open close-up's catchers and pictures, the table's carried objects and where the
// sheet waits) and the hint button's answer are rebuilt from the saved steps alone.
#include "content/bonus/CE_VascoPrison.h"

#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/VertexAnimObj.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/SceneLook.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using CePrison = Tide::CE_VascoPrison;

// ExpectRow puts these names to the scene for each row and compares the ones that answer with the
// row's catchersOn. A name left out of a row must therefore be silent there, and a name a row
// expects has to stand here too.
const std::vector<std::string> kCePrisonSceneCatchers = {"CATCHER_TABLE_CU", "CATCHER_MACHINERY_CU",
                                                       "CATCHER_TYPEWRITER_CU", "CATCHER_HO"};
const std::vector<std::string> kCePrisonScenePictures = {
    "CE-VascoPrison_razor-patch_f",       "CE-VascoPrison_scene-hint-paper_f",  "CE-VascoPrison_hook-patch_f",
    "CE-VascoPrison_algae-patch_f",       "CE-VascoPrison_scene-rope-patch_f",  "CE-VascoPrison_close-machinery_f",
    "CE-VascoPrison_without-tape_f",      "CE-VascoPrison_clean-paper-patch_f", "CE-VascoPrison_paper-code-patch_f",
    "inv_CE-SHARP-RAZOR_o"};
// Catchers of all three close-ups in one list, asked of whichever one is open, so a table row also
// checks that the machinery's CATHCER_ADD_WRENCH stays silent. The rows repeat both spellings,
// CATHCER and CATCHER, as they stand here; changing one side alone makes the sets differ.
const std::vector<std::string> kCePrisonCloseUpCatchers = {
    "CATHCER_ADD_ALGAE_HOOK", "CATHCER_USE_ALGAE", "CATHCER_USE_HOOK",        "CATHCER_TAKE_ROPE_WITH_HOOK",
    "CATCHER_NOTE_CU",        "CATHCER_ADD_WRENCH", "CATHCER_ADD_BLANK",      "CATHCER_TAKE_PAPER_WITH_CODE"};
const std::vector<std::string> kCePrisonCloseUpPictures = {
    "CE-VascoPrison-TableCU_hint-paper_f", "CE-VascoPrison-TableCU_rope-patch_f",
    "CE-VascoPrison-MachineryCU_close-door_f", "CE-VascoRoom-TypewriterCU_black-ribbon_f"};

// The hint action each saved step marks done when it is played.
const std::pair<const wchar_t*, int> kHintOfCePrisonStep[] = {
    {CePrison::kRazorKey, CePrison::kHintRazor}, {CePrison::kNoteKey, CePrison::kHintNote},
    {CePrison::kHookKey, CePrison::kHintHook},   {CePrison::kAlgaeKey, CePrison::kHintAlgae},
    {CePrison::kJoinedKey, CePrison::kHintJoin}, {CePrison::kRopeKey, CePrison::kHintRope},
    {CePrison::kWrenchKey, CePrison::kHintWrench}, {CePrison::kBlankKey, CePrison::kHintBlank},
    {CePrison::kTapeKey, CePrison::kHintTape},   {CePrison::kCodeKey, CePrison::kHintCode},
};

// ExpectRow asks for the hint when the row's number is 0 or more, so this negative value skips the
// check; such rows pass null for hintNode.
constexpr int kCePrisonHintNotAsked = -2;
// Goes with kRazorKey in every row where the razor is gone. ExpectRow puts the scene's prefix in
// front, giving CE-VascoPrison_Inventory_inv_CE-SHARP-RAZOR_o, and as kHintOfCePrisonStep has no
// entry for it, it marks no hint.
constexpr const wchar_t* kCePrisonRazorTaken = L"Inventory_inv_CE-SHARP-RAZOR_o";

// One saved state and the look it must give: steps, items and searchDone set the state up, the
// rest say what to open and expect. The rows are filled by position, so a field added or moved
// here shifts the values of every row.
struct CePrisonLookCase {
    const char* name;
    std::vector<const wchar_t*> steps; // scene bools of the prison set true
    // Handed to Revisit along with the saved steps; the row with the machinery shut carries the
    // wrench and expects kHintWrench.
    std::vector<std::wstring> items;
    bool searchDone; // the machinery's search has been completed
    const char* catchersOn;
    const char* shown;
    int hint;
    // Where the hint must point. For a step inside a close-up this is the scene's catcher that
    // opens it: kHintNote is expected at CATCHER_TABLE_CU.
    const char* hintNode;
    const char* opener; // the catcher of the close-up looked into; null: none is opened
    // Must be set whenever opener is, because ExpectRow compares it with a std::string and a null
    // pointer can't take part in that.
    const char* closeUp;
    const char* closeUpCatchersOn;
    const char* closeUpShown;
    // An empty string on a table row is still checked, and means that neither object may be drawn.
    const char* tableObjects; // "algae", "hook" (drawn), "hook-takes-clicks"; only with the table open
    int sheetFrame;           // where the typewriter's sheet stands; -1: not looked at
};

// CATCHER_HO is the one left out: it is expected only in the row where the wrench step is saved
// and the search isn't done.
constexpr const char* kCePrisonAllThree = "CATCHER_TABLE_CU CATCHER_MACHINERY_CU CATCHER_TYPEWRITER_CU";
constexpr const char* kCePrisonClosed =
    "CE-VascoPrison_scene-hint-paper_f CE-VascoPrison_close-machinery_f CE-VascoPrison_without-tape_f";

// Rows are independent states, not one playthrough. The row for the sheet saves kBlankKey alone,
// so the razor and the note's paper still show. No key stands for printing: kBlankKey with
// kTapeKey is enough to bring up the paper with the code, and kCodeKey then hides both paper
// patches and silences CATCHER_TYPEWRITER_CU.
const CePrisonLookCase kCePrisonCases[] = {
    {"arrived", {}, {}, false, kCePrisonAllThree,
     "CE-VascoPrison_razor-patch_f CE-VascoPrison_scene-hint-paper_f CE-VascoPrison_close-machinery_f "
     "CE-VascoPrison_without-tape_f inv_CE-SHARP-RAZOR_o",
     CePrison::kHintRazor, "inv_CE-SHARP-RAZOR_o", "CATCHER_TABLE_CU", CePrison::kTableCloseUp,
     "CATHCER_ADD_ALGAE_HOOK CATCHER_NOTE_CU", "CE-VascoPrison-TableCU_hint-paper_f", "", -1},
    {"razor taken", {kCePrisonRazorTaken, CePrison::kRazorKey}, {}, false, kCePrisonAllThree, kCePrisonClosed, CePrison::kHintNote,
     "CATCHER_TABLE_CU", nullptr, nullptr, "", "", "", -1},
    {"hook laid down", {kCePrisonRazorTaken, CePrison::kRazorKey, CePrison::kHookKey}, {CePrison::kAlgae}, false, kCePrisonAllThree,
     "CE-VascoPrison_scene-hint-paper_f CE-VascoPrison_hook-patch_f CE-VascoPrison_close-machinery_f "
     "CE-VascoPrison_without-tape_f",
     kCePrisonHintNotAsked, nullptr, "CATCHER_TABLE_CU", CePrison::kTableCloseUp,
     "CATHCER_ADD_ALGAE_HOOK CATCHER_NOTE_CU", "CE-VascoPrison-TableCU_hint-paper_f", "hook hook-takes-clicks", -1},
    // Both on the table: each is carried onto the other.
    {"hook and algae laid down", {CePrison::kNoteKey, CePrison::kHookKey, CePrison::kAlgaeKey}, {}, false, kCePrisonAllThree,
     "CE-VascoPrison_razor-patch_f CE-VascoPrison_hook-patch_f CE-VascoPrison_algae-patch_f "
     "CE-VascoPrison_close-machinery_f CE-VascoPrison_without-tape_f inv_CE-SHARP-RAZOR_o",
     kCePrisonHintNotAsked, nullptr, "CATCHER_TABLE_CU", CePrison::kTableCloseUp,
     "CATHCER_USE_ALGAE CATHCER_USE_HOOK", "", "algae hook hook-takes-clicks", -1},
    // Joined: the algae is gone, the hook stays with the rope tied on, no longer carried.
    {"joined", {kCePrisonRazorTaken, CePrison::kRazorKey, CePrison::kNoteKey, CePrison::kHookKey, CePrison::kAlgaeKey,
                CePrison::kJoinedKey},
     {}, false, kCePrisonAllThree,
     "CE-VascoPrison_hook-patch_f CE-VascoPrison_scene-rope-patch_f CE-VascoPrison_close-machinery_f "
     "CE-VascoPrison_without-tape_f",
     CePrison::kHintRope, "CATCHER_TABLE_CU", "CATCHER_TABLE_CU", CePrison::kTableCloseUp,
     "CATHCER_TAKE_ROPE_WITH_HOOK", "CE-VascoPrison-TableCU_rope-patch_f", "hook", -1},
    {"rope taken, the note and the shell still there",
     {CePrison::kHookKey, CePrison::kAlgaeKey, CePrison::kJoinedKey, CePrison::kRopeKey}, {}, false, kCePrisonAllThree,
     "CE-VascoPrison_razor-patch_f CE-VascoPrison_scene-hint-paper_f CE-VascoPrison_close-machinery_f "
     "CE-VascoPrison_without-tape_f inv_CE-SHARP-RAZOR_o",
     kCePrisonHintNotAsked, nullptr, "CATCHER_TABLE_CU", CePrison::kTableCloseUp, "CATCHER_NOTE_CU",
     "CE-VascoPrison-TableCU_hint-paper_f", "", -1},
    {"table done",
     {CePrison::kNoteKey, CePrison::kHookKey, CePrison::kAlgaeKey, CePrison::kJoinedKey, CePrison::kRopeKey,
      CePrison::kShellKey},
     {}, false, "CATCHER_MACHINERY_CU CATCHER_TYPEWRITER_CU",
     "CE-VascoPrison_razor-patch_f CE-VascoPrison_close-machinery_f CE-VascoPrison_without-tape_f "
     "inv_CE-SHARP-RAZOR_o",
     kCePrisonHintNotAsked, nullptr, nullptr, nullptr, "", "", "", -1},
    {"machinery shut", {kCePrisonRazorTaken, CePrison::kRazorKey, CePrison::kNoteKey}, {CePrison::kWrench}, false, kCePrisonAllThree,
     "CE-VascoPrison_close-machinery_f CE-VascoPrison_without-tape_f", CePrison::kHintWrench,
     "CATCHER_MACHINERY_CU", "CATCHER_MACHINERY_CU", CePrison::kMachineryCloseUp, "CATHCER_ADD_WRENCH",
     "CE-VascoPrison-MachineryCU_close-door_f", "", -1},
    // The cover off: the way into the search opens, and stays shut once the search is done.
    {"machinery opened", {kCePrisonRazorTaken, CePrison::kRazorKey, CePrison::kNoteKey, CePrison::kWrenchKey}, {}, false,
     "CATCHER_TABLE_CU CATCHER_TYPEWRITER_CU CATCHER_HO", "CE-VascoPrison_without-tape_f", CePrison::kHintSearch,
     "CATCHER_HO", nullptr, nullptr, "", "", "", -1},
    {"machinery's search done", {CePrison::kWrenchKey}, {}, true,
     "CATCHER_TABLE_CU CATCHER_TYPEWRITER_CU",
     "CE-VascoPrison_razor-patch_f CE-VascoPrison_scene-hint-paper_f CE-VascoPrison_without-tape_f "
     "inv_CE-SHARP-RAZOR_o",
     kCePrisonHintNotAsked, nullptr, nullptr, nullptr, "", "", "", -1},
    // The sheet in, no tape: it waits in the machine where the tape is needed.
    {"sheet in", {CePrison::kBlankKey}, {}, false, kCePrisonAllThree,
     "CE-VascoPrison_razor-patch_f CE-VascoPrison_scene-hint-paper_f CE-VascoPrison_close-machinery_f "
     "CE-VascoPrison_without-tape_f CE-VascoPrison_clean-paper-patch_f inv_CE-SHARP-RAZOR_o",
     kCePrisonHintNotAsked, nullptr, "CATCHER_TYPEWRITER_CU", CePrison::kTypewriterCloseUp, "CATHCER_ADD_BLANK", "",
     "", CePrison::kSheetWaitFrame},
    {"tape in", {CePrison::kTapeKey}, {}, false, kCePrisonAllThree,
     "CE-VascoPrison_razor-patch_f CE-VascoPrison_scene-hint-paper_f CE-VascoPrison_close-machinery_f "
     "inv_CE-SHARP-RAZOR_o",
     kCePrisonHintNotAsked, nullptr, "CATCHER_TYPEWRITER_CU", CePrison::kTypewriterCloseUp, "CATHCER_ADD_BLANK",
     "CE-VascoRoom-TypewriterCU_black-ribbon_f", "", -1},
    {"code printed", {kCePrisonRazorTaken, CePrison::kRazorKey, CePrison::kNoteKey, CePrison::kBlankKey, CePrison::kTapeKey}, {},
     false, kCePrisonAllThree,
     "CE-VascoPrison_close-machinery_f CE-VascoPrison_clean-paper-patch_f CE-VascoPrison_paper-code-patch_f",
     CePrison::kHintCode, "CATCHER_TYPEWRITER_CU", "CATCHER_TYPEWRITER_CU", CePrison::kTypewriterCloseUp,
     "CATHCER_TAKE_PAPER_WITH_CODE", "CE-VascoRoom-TypewriterCU_black-ribbon_f", "", -1},
    {"code taken", {CePrison::kBlankKey, CePrison::kTapeKey, CePrison::kCodeKey}, {}, false,
     "CATCHER_TABLE_CU CATCHER_MACHINERY_CU",
     "CE-VascoPrison_razor-patch_f CE-VascoPrison_scene-hint-paper_f CE-VascoPrison_close-machinery_f "
     "inv_CE-SHARP-RAZOR_o",
     kCePrisonHintNotAsked, nullptr, nullptr, nullptr, "", "", "", -1},
};

// A missing object counts as not drawn, and so does one whose alpha is 0; any alpha above 0 counts
// as drawn.
bool CePrisonDrawn(const Tide::BaseGameObj* obj) {
    return obj != nullptr && obj->GetColor().a > 0;
}

class VascoPrisonLook : public testsupport::LocationRevisit {
protected:
    // Uses the same words as CePrisonLookCase::tableObjects, so the two sets compare directly. The
    // pointer from Here is used without a check, so call this only after ExpectRow has found it
    // not null.
    std::set<std::string> TableObjects() const {
        std::set<std::string> out;
        const CePrison* prison = Here<CePrison>();
        if (CePrisonDrawn(prison->GetAlgaeObject())) out.insert("algae");
        if (CePrisonDrawn(prison->GetHookObject())) out.insert("hook");
        // Clicks are reported only for a drawn hook, so a hidden one adds no word either way.
        // After joining, the hook is drawn but must not take clicks, and the result is "hook"
        // alone.
        if (CePrisonDrawn(prison->GetHookObject()) && prison->GetHookObject()->IsMouseEnabled())
            out.insert("hook-takes-clicks");
        return out;
    }

    // Checks go from the outside in: the state is written and the scene entered, then come the
    // scene's look, the hint, and last the close-up. Each ASSERT leaves this method at once, since
    // what follows would work on a scene, prison or close-up that is not there.
    void ExpectRow(const CePrisonLookCase& c) {
        ASSERT_NO_FATAL_FAILURE(
            Revisit("prison-look", CePrison::kSceneId, c.items, {CePrison::kHintRazor, CePrison::kHintCode}, [&] {
                Tide::SetSaveSlot(1);
                if (c.searchDone) WriteSearchComplete(CePrison::kMachinerySearch);
                for (const wchar_t* key : c.steps) {
                    Tide::SetProfileBool(std::wstring(L"CE-VascoPrison_") + key, true);
                    // The keys are wide C strings, so one is made a std::wstring to compare text
                    // and not addresses. Keys without an entry, such as kShellKey, mark nothing.
                    // Without the marks the hint button could offer a step the save already holds.
                    for (const auto& [step, hint] : kHintOfCePrisonStep)
                        if (std::wstring(step) == key) MarkHintsDone({hint});
                }
            }));
        ASSERT_NE(Here<CePrison>(), nullptr) << "the prison's own class plays it";
        EXPECT_EQ(testsupport::AnsweringIn(*m_scene, kCePrisonSceneCatchers), testsupport::Words(c.catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*m_scene, kCePrisonScenePictures), testsupport::Words(c.shown));
        // The loop above can't mark this hint, as kHintOfCePrisonStep has no entry for it. Rows
        // without a finished search expect it not done, even with the cover already off.
        EXPECT_EQ(DoneSaved(CePrison::kHintSearch), c.searchDone) << "the search's hint is done once it is";
        if (c.hint >= 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
        }
        // Rows with no close-up end here, so their empty close-up strings are not compared with
        // anything.
        if (c.opener == nullptr) return;
        ASSERT_NO_FATAL_FAILURE(Open(c.opener, c.closeUp));
        Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
        ASSERT_NE(closeUp, nullptr);
        EXPECT_EQ(testsupport::AnsweringIn(*closeUp, kCePrisonCloseUpCatchers),
                  testsupport::Words(c.closeUpCatchersOn));
        EXPECT_EQ(testsupport::ShownIn(*closeUp, kCePrisonCloseUpPictures), testsupport::Words(c.closeUpShown));
        // The std::string makes this a comparison of text; two plain pointers would compare
        // addresses.
        if (c.closeUp == std::string(CePrison::kTableCloseUp)) {
            EXPECT_EQ(TableObjects(), testsupport::Words(c.tableObjects));
        }
        // Only a value of 0 or more is checked: the row with the sheet in and no tape gives
        // kSheetWaitFrame, the others pass -1.
        if (c.sheetFrame >= 0) {
            Tide::VertexAnimObj* sheet = closeUp->FindVertexAnimObj("Paper_VAO");
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(int(sheet->GetFrame()), c.sheetFrame);
        }
    }
};

TEST_F(VascoPrisonLook, EverySavedStepRebuildsTheSameLook) {
    for (const CePrisonLookCase& c : kCePrisonCases) {
        SCOPED_TRACE(c.name);
        // A fatal failure ends ExpectRow but not this loop, so the remaining rows still run.
        ExpectRow(c);
    }
}

} // namespace
