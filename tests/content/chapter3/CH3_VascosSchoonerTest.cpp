// Vasco's schooner entered at every saved step, on the real scene of the sample tree: the rescue
// equipment's net and life jacket cleared (either or both), the smoke bomb taken with and without
// its money shell, the source device's paper read, the signet ring put in, the source of earth taken
// with and without the second money shell, and another location's note and shells, which are not
// the schooner's. The look (which catchers answer, which pictures show, the close-ups as they open,
// whether the smoke bomb takes clicks) and the hint button's answer are rebuilt from the saved steps
// alone.
#include "content/chapter3/CH3_VascosSchooner.h"

#include "core/NamedValueStore.h"
#include "scenes/CloseUpLoaderBase.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/SceneLook.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Tide::CH3_VascosSchooner;

// Named, as the test program is built in unity units with other location tables.
namespace schooner_look {

using Schooner = CH3_VascosSchooner;

// The rows of kSchoonerCases write their catchersOn names in this order, as they do with shown and
// the picture list below. A new catcher or picture of the room has to be added here before a row
// can speak of it, since ExpectRow asks the scene about these lists and nothing else.
const std::vector<std::string> kSchoonerCatchers = {"CATCHER_CU_RESQUE_EQUIPMENT",
                                                    "CATCHER_CU_SOURCE_DEVICE"};
const std::vector<std::string> kSchoonerPictures = {
    "CH3-VascosSchooner_rope_f",  "CH3-VascosSchooner_life-jacket_f", "CH3-VascosSchooner_smoke-bomb_f",
    "CH3-VascosSchooner_paper_f", "CH3-VascosSchooner_patch-open_f",  "CH3-VascosSchooner_patch-cryctal_f"};

// The saved steps the shared accessors keep, and the pick-up's own record.
constexpr const wchar_t* kNoteReadKey = L"PM_isNoteReaded";
// The two money shells have no entry in kHintOfSchoonerStep, so saving either one marks no hint
// done. They change which catchers answer, not what the hint button says.
constexpr const wchar_t* kShellKey = L"PM_isLilyShellTaken";
constexpr const wchar_t* kShell2Key = L"PM_isLilyShell2Taken";
// Saved together with Schooner::kSmokeBombKey in the rows where the bomb is gone. The hint is
// marked through kSmokeBombKey; this record has no hint of its own.
constexpr const wchar_t* kBombPickedKey = L"Inventory_inv_CH3-SMOKE-BOMB_o";

// The hint action each saved step marks done when it is played.
const std::pair<const wchar_t*, int> kHintOfSchoonerStep[] = {
    {Schooner::kRopeKey, Schooner::kHintRope},           {Schooner::kJacketKey, Schooner::kHintJacket},
    {Schooner::kSmokeBombKey, Schooner::kHintSmokeBomb}, {kNoteReadKey, Schooner::kHintPaper},
    {Schooner::kRingKey, Schooner::kHintRing},           {Schooner::kEarthKey, Schooner::kHintEarth},
};

constexpr int kSchoonerHintNotAsked = -2;
// Negative, so it can't be mistaken for a hint id: ExpectRow tests for it first and treats values
// from zero up as real hints.
constexpr int kSchoonerNothingLeft = -3;

// A close-up as it opens: the catcher that opens it, its catchers and pictures, those that answer
// and show, and whether the smoke bomb takes clicks (the rescue equipment only).
struct SchoonerCloseUpLook {
    // Has to be a catcher that answers in the row using this look, because ExpectRow opens the
    // close-up through it.
    const char* catcher;
    const char* closeUp;
    // Copied from the shared lists below when the look is built. Those are objects of namespace
    // scope, set up in the order they are written, so they must stay above the looks that copy
    // them.
    std::vector<std::string> catchers;
    std::vector<std::string> pictures;
    const char* catchersOn;
    const char* shown;
    const wchar_t* message;
    // Kept as an int for its three states: 0 demands that the bomb refuses clicks, 1 that it takes
    // them, and a negative value skips the lookup of the bomb altogether, which a look with the
    // bomb already gone needs.
    int bombTakesClicks; // -1: not checked
};

const std::vector<std::string> kEquipmentCatchers = {"CU1_CATHCER_ROPE", "CU1_CATHCER_JACKET"};
// The bomb's pick-up stands among the pictures under the same name that ExpectRow later looks up
// to test its clicks, so a rename has to reach both places.
const std::vector<std::string> kEquipmentPictures = {"CH3-VascosSchooner-RescueEquipmentCU_life-jacket_f",
                                                     "CH3-VascosSchooner-RescueEquipmentCU_rope_f",
                                                     "inv_CH3-SMOKE-BOMB_o"};
const std::vector<std::string> kDeviceCatchers = {"CU2_CATHCER_PAPER", "CU2_CATHCER_RING_PATCH",
                                                  "CU2_CATHCER_TAKE"};
const std::vector<std::string> kDevicePictures = {
    "CH3-VascosSchooner-SourceDeviceCU_paper_f", "CH3-VascosSchooner-SourceDeviceCU_ring_f",
    "CH3-VascosSchooner-SourceDeviceCU_close_f", "CH3-VascosSchooner-SourceDeviceCU_crystal_o"};

// Expected at every opening of the equipment, whatever has been cleared or taken: the five
// equipment looks share it, and the four device looks share the one below.
constexpr const wchar_t* kEquipmentGreeting = L"BB_CH3_VASCOS_SCHOONER_CU_EQUIPMENT_OPEN";
constexpr const wchar_t* kDeviceGreeting = L"BB_CH3_VASCOS_SCHOONER_CU_DEVICE_OPEN";

// The bomb already shows here but must refuse clicks. Being visible and being clickable are
// therefore checked apart, through shown and bombTakesClicks.
const SchoonerCloseUpLook kEquipmentCovered = {
    "CATCHER_CU_RESQUE_EQUIPMENT",
    Schooner::kEquipmentCloseUp,
    kEquipmentCatchers,
    kEquipmentPictures,
    "CU1_CATHCER_ROPE CU1_CATHCER_JACKET",
    "CH3-VascosSchooner-RescueEquipmentCU_life-jacket_f CH3-VascosSchooner-RescueEquipmentCU_rope_f "
    "inv_CH3-SMOKE-BOMB_o",
    kEquipmentGreeting,
    0};
// One cover removed is not enough: with the net gone and the jacket left, the bomb's expected
// click state is still 0. kEquipmentUnderNet holds the mirror case, so that neither order of
// clearing frees the bomb early.
const SchoonerCloseUpLook kEquipmentUnderJacket = {
    "CATCHER_CU_RESQUE_EQUIPMENT",
    Schooner::kEquipmentCloseUp,
    kEquipmentCatchers,
    kEquipmentPictures,
    "CU1_CATHCER_JACKET",
    "CH3-VascosSchooner-RescueEquipmentCU_life-jacket_f inv_CH3-SMOKE-BOMB_o",
    kEquipmentGreeting,
    0};
const SchoonerCloseUpLook kEquipmentUnderNet = {
    "CATCHER_CU_RESQUE_EQUIPMENT",
    Schooner::kEquipmentCloseUp,
    kEquipmentCatchers,
    kEquipmentPictures,
    "CU1_CATHCER_ROPE",
    "CH3-VascosSchooner-RescueEquipmentCU_rope_f inv_CH3-SMOKE-BOMB_o",
    kEquipmentGreeting,
    0};
// Serves two rows, the one with both covers cleared and the one where the money shell was taken
// before the bomb. The shell is not in kEquipmentPictures, so both rows expect the same look here.
const SchoonerCloseUpLook kEquipmentCleared = {"CATCHER_CU_RESQUE_EQUIPMENT",
                                               Schooner::kEquipmentCloseUp,
                                               kEquipmentCatchers,
                                               kEquipmentPictures,
                                               "",
                                               "inv_CH3-SMOKE-BOMB_o",
                                               kEquipmentGreeting,
                                               1};
// The bomb has been picked up, so its click state is left unchecked. The close-up can still be
// opened at this step because the first money shell is waiting in it.
const SchoonerCloseUpLook kEquipmentShellLeft = {"CATCHER_CU_RESQUE_EQUIPMENT",
                                                 Schooner::kEquipmentCloseUp,
                                                 kEquipmentCatchers,
                                                 kEquipmentPictures,
                                                 "",
                                                 "",
                                                 kEquipmentGreeting,
                                                 -1};
// Just the paper answers at first. Reading it hands over to the ring's place, and the ring hands
// over to the taking, so the device looks have no more than one catcher answering at a time.
const SchoonerCloseUpLook kDeviceUnread = {"CATCHER_CU_SOURCE_DEVICE",
                                           Schooner::kDeviceCloseUp,
                                           kDeviceCatchers,
                                           kDevicePictures,
                                           "CU2_CATHCER_PAPER",
                                           "CH3-VascosSchooner-SourceDeviceCU_paper_f "
                                           "CH3-VascosSchooner-SourceDeviceCU_close_f "
                                           "CH3-VascosSchooner-SourceDeviceCU_crystal_o",
                                           kDeviceGreeting,
                                           -1};
// Differs from the unread look by the paper alone: its picture goes and the answering catcher
// moves on, while the lid and the crystal stay as they were.
const SchoonerCloseUpLook kDeviceRead = {
    "CATCHER_CU_SOURCE_DEVICE",
    Schooner::kDeviceCloseUp,
    kDeviceCatchers,
    kDevicePictures,
    "CU2_CATHCER_RING_PATCH",
    "CH3-VascosSchooner-SourceDeviceCU_close_f CH3-VascosSchooner-SourceDeviceCU_crystal_o",
    kDeviceGreeting,
    -1};
// The ring in: shown at once, and the lid lifted at once.
const SchoonerCloseUpLook kDeviceOpen = {
    "CATCHER_CU_SOURCE_DEVICE",
    Schooner::kDeviceCloseUp,
    kDeviceCatchers,
    kDevicePictures,
    "CU2_CATHCER_TAKE",
    "CH3-VascosSchooner-SourceDeviceCU_ring_f CH3-VascosSchooner-SourceDeviceCU_crystal_o",
    kDeviceGreeting,
    -1};
// Taking the source of earth removes the crystal but leaves the ring in its place. No catcher of
// kDeviceCatchers is expected to answer, yet the room still lets the player in for the second
// money shell.
const SchoonerCloseUpLook kDeviceEmptied = {"CATCHER_CU_SOURCE_DEVICE",
                                            Schooner::kDeviceCloseUp,
                                            kDeviceCatchers,
                                            kDevicePictures,
                                            "",
                                            "CH3-VascosSchooner-SourceDeviceCU_ring_f",
                                            kDeviceGreeting,
                                            -1};

// The rows are filled in by position, so a new member goes at the end or every row of the table
// has to be changed with it.
struct SchoonerLookCase {
    const char* name;
    // Keys without their location: ExpectRow puts the schooner's prefix before each, and marks the
    // matching hint done where kHintOfSchoonerStep has one.
    std::vector<const wchar_t*> steps;  // scene bools of the schooner set true
    // Written with the wharf's prefix and never marking a hint. The full name of a saved step thus
    // differs from the schooner's by the location alone, which is what the row for another
    // location relies on.
    std::vector<const wchar_t*> others; // the same keys set true for another location (the wharf)
    // Must agree with the steps: the signet is listed until the ring is put in, the smoke bomb
    // from the moment it is taken, and the source of earth once it has left the device.
    std::vector<std::wstring> items;
    const char* catchersOn;
    const char* shown;
    int hint;
    // Read only when hint is a real id, so the rows with nothing left give null. It need not be
    // the catcher of the close-up looked into: with the bomb taken and its shell left, the hint
    // points to the device while the row opens the equipment.
    const char* hintNode;
    // A pointer, so that several rows can share one look. The looks are constants of the namespace
    // and live as long as the table does.
    const SchoonerCloseUpLook* closeUp; // null: none is opened
};

constexpr const char* kBothCatchers = "CATCHER_CU_RESQUE_EQUIPMENT CATCHER_CU_SOURCE_DEVICE";
const std::vector<const wchar_t*> kCleared = {Schooner::kRopeKey, Schooner::kJacketKey};
// One pick-up saves two keys here, the step and the inventory record. A row that shows the bomb as
// taken needs both, to match what the other rows take as a finished pick-up.
const std::vector<const wchar_t*> kBombTaken = {Schooner::kRopeKey, Schooner::kJacketKey,
                                                Schooner::kSmokeBombKey, kBombPickedKey};
// The first money shell is all that separates this from kBombTaken, and it is what makes the
// equipment's catcher stop answering in the room.
const std::vector<const wchar_t*> kEquipmentDone = {Schooner::kRopeKey, Schooner::kJacketKey,
                                                    Schooner::kSmokeBombKey, kBombPickedKey, kShellKey};
// Takes its first list by value, so the shared lists stay unchanged for the rows that follow.
// With(kCleared, {kShellKey}) gives three keys, net, jacket and shell, while kCleared still holds
// two.
std::vector<const wchar_t*> With(std::vector<const wchar_t*> steps, const std::vector<const wchar_t*>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}
constexpr const char* kDeviceStanding =
    "CH3-VascosSchooner_paper_f CH3-VascosSchooner_patch-open_f CH3-VascosSchooner_patch-cryctal_f";

// No row builds on the one before it; each gives its full list of steps. For "the paper read",
// kEquipmentDone brings five keys and the note a sixth. Four of them (net, jacket, bomb, note)
// mark a hint done, while the pick-up's record and the shell mark none, so the next hint is the
// ring. The table copies the step lists above it, which therefore have to be defined first.
const SchoonerLookCase kSchoonerCases[] = {
    // ---- The rescue equipment ----
    {"arrived",
     {},
     {},
     {Schooner::kSignet},
     kBothCatchers,
     "CH3-VascosSchooner_rope_f CH3-VascosSchooner_life-jacket_f CH3-VascosSchooner_smoke-bomb_f "
     "CH3-VascosSchooner_paper_f CH3-VascosSchooner_patch-open_f CH3-VascosSchooner_patch-cryctal_f",
     Schooner::kHintRope,
     "CATCHER_CU_RESQUE_EQUIPMENT",
     &kEquipmentCovered},
    {"the net cleared: the bomb still takes no click",
     {Schooner::kRopeKey},
     {},
     {Schooner::kSignet},
     kBothCatchers,
     "CH3-VascosSchooner_life-jacket_f CH3-VascosSchooner_smoke-bomb_f CH3-VascosSchooner_paper_f "
     "CH3-VascosSchooner_patch-open_f CH3-VascosSchooner_patch-cryctal_f",
     Schooner::kHintJacket,
     "CATCHER_CU_RESQUE_EQUIPMENT",
     &kEquipmentUnderJacket},
    {"the jacket cleared first: the bomb still takes no click",
     {Schooner::kJacketKey},
     {},
     {Schooner::kSignet},
     kBothCatchers,
     "CH3-VascosSchooner_rope_f CH3-VascosSchooner_smoke-bomb_f CH3-VascosSchooner_paper_f "
     "CH3-VascosSchooner_patch-open_f CH3-VascosSchooner_patch-cryctal_f",
     Schooner::kHintRope,
     "CATCHER_CU_RESQUE_EQUIPMENT",
     &kEquipmentUnderNet},
    {"both cleared: the bomb takes clicks",
     kCleared,
     {},
     {Schooner::kSignet},
     kBothCatchers,
     "CH3-VascosSchooner_smoke-bomb_f CH3-VascosSchooner_paper_f CH3-VascosSchooner_patch-open_f "
     "CH3-VascosSchooner_patch-cryctal_f",
     Schooner::kHintSmokeBomb,
     "CATCHER_CU_RESQUE_EQUIPMENT",
     &kEquipmentCleared},
    {"the bomb taken, its money shell still there: the close-up stays open to it",
     kBombTaken,
     {},
     {Schooner::kSignet, Schooner::kSmokeBomb},
     kBothCatchers,
     kDeviceStanding,
     Schooner::kHintPaper,
     "CATCHER_CU_SOURCE_DEVICE",
     &kEquipmentShellLeft},
    {"the money shell taken before the bomb: the close-up stays open to the bomb",
     With(kCleared, {kShellKey}),
     {},
     {Schooner::kSignet},
     kBothCatchers,
     "CH3-VascosSchooner_smoke-bomb_f CH3-VascosSchooner_paper_f CH3-VascosSchooner_patch-open_f "
     "CH3-VascosSchooner_patch-cryctal_f",
     Schooner::kHintSmokeBomb,
     "CATCHER_CU_RESQUE_EQUIPMENT",
     &kEquipmentCleared},

    // ---- The source device ----
    {"the equipment done for good",
     kEquipmentDone,
     {},
     {Schooner::kSignet, Schooner::kSmokeBomb},
     "CATCHER_CU_SOURCE_DEVICE",
     kDeviceStanding,
     Schooner::kHintPaper,
     "CATCHER_CU_SOURCE_DEVICE",
     &kDeviceUnread},
    {"another location's note and shells are not the schooner's",
     kEquipmentDone,
     {kNoteReadKey, kShellKey, kShell2Key},
     {Schooner::kSignet, Schooner::kSmokeBomb},
     "CATCHER_CU_SOURCE_DEVICE",
     kDeviceStanding,
     Schooner::kHintPaper,
     "CATCHER_CU_SOURCE_DEVICE",
     &kDeviceUnread},
    {"the paper read",
     With(kEquipmentDone, {kNoteReadKey}),
     {},
     {Schooner::kSignet, Schooner::kSmokeBomb},
     "CATCHER_CU_SOURCE_DEVICE",
     "CH3-VascosSchooner_patch-open_f CH3-VascosSchooner_patch-cryctal_f",
     Schooner::kHintRing,
     "CATCHER_CU_SOURCE_DEVICE",
     &kDeviceRead},
    {"the ring put in",
     With(kEquipmentDone, {kNoteReadKey, Schooner::kRingKey}),
     {},
     {Schooner::kSmokeBomb},
     "CATCHER_CU_SOURCE_DEVICE",
     "CH3-VascosSchooner_patch-cryctal_f",
     Schooner::kHintEarth,
     "CATCHER_CU_SOURCE_DEVICE",
     &kDeviceOpen},
    {"the source of earth taken, the second money shell still there",
     With(kEquipmentDone, {kNoteReadKey, Schooner::kRingKey, Schooner::kEarthKey}),
     {},
     {Schooner::kSmokeBomb, Schooner::kEarth},
     "CATCHER_CU_SOURCE_DEVICE",
     "",
     kSchoonerNothingLeft,
     nullptr,
     &kDeviceEmptied},
    {"everything taken",
     With(kEquipmentDone, {kNoteReadKey, Schooner::kRingKey, Schooner::kEarthKey, kShell2Key}),
     {},
     {Schooner::kSmokeBomb, Schooner::kEarth},
     "",
     "",
     kSchoonerNothingLeft,
     nullptr,
     nullptr},
};

// The fixture supplies the revisit, the hint checks and the opening of close-ups; this class adds
// the order in which one row is checked.
class VascosSchoonerLook : public testsupport::LocationRevisit {
protected:
    // Checks the room and its hint before opening anything, then the close-up. Fatal failures in
    // the helpers are turned into a return from here, because a later check would otherwise run on
    // a scene or close-up that was not reached.
    void ExpectRow(const SchoonerLookCase& c) {
        // The schooner's actions are open, the others done.
        ASSERT_NO_FATAL_FAILURE(Revisit("schooner-look", Schooner::kSceneId, c.items, {274, 279}, [&] {
            // The steps are written inside the callback given to Revisit, and the scene is
            // examined only after Revisit has returned.
            for (const wchar_t* key : c.steps) {
                Tide::SetProfileBool(std::wstring(L"CH3-VascosSchooner_") + key, true);
                // Compares the text of the keys, not their addresses: equal wide literals need not
                // share one address, so comparing the pointers could miss a match and leave a
                // played hint open.
                for (const auto& [step, hint] : kHintOfSchoonerStep)
                    if (std::wstring(step) == key) MarkHintsDone({hint});
            }
            // Leaves the hints alone. In the wharf row the note's key is set for the other
            // location, yet the paper must still be the schooner's next hint.
            for (const wchar_t* key : c.others)
                Tide::SetProfileBool(std::wstring(L"CH3-Wharf_") + key, true);
        }));
        ASSERT_NE(Here<Schooner>(), nullptr) << "the schooner's own class plays it";
        EXPECT_EQ(testsupport::AnsweringIn(*m_scene, kSchoonerCatchers), testsupport::Words(c.catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*m_scene, kSchoonerPictures), testsupport::Words(c.shown));
        // Asks that no hint remains for this scene, which holds once the source of earth is taken,
        // even with the second money shell still there.
        if (c.hint == kSchoonerNothingLeft) {
            ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftIn(Schooner::kSceneId));
        } else if (c.hint >= 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
        }
        // Ends the row early when both catchers are expected to be silent, as there is then no
        // close-up to enter.
        if (c.closeUp == nullptr) return;
        ASSERT_NO_FATAL_FAILURE(Open(c.closeUp->catcher, c.closeUp->closeUp));
        EXPECT_EQ(MessageKey(), c.closeUp->message);
        // Fetched after Open and asserted before use, since the checks below dereference it.
        Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
        ASSERT_NE(closeUp, nullptr);
        EXPECT_EQ(testsupport::AnsweringIn(*closeUp, c.closeUp->catchers),
                  testsupport::Words(c.closeUp->catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*closeUp, c.closeUp->pictures), testsupport::Words(c.closeUp->shown));
        if (c.closeUp->bombTakesClicks >= 0) {
            Tide::BaseGameObj* bomb = closeUp->FindObject("inv_CH3-SMOKE-BOMB_o");
            ASSERT_NE(bomb, nullptr);
            // With 0 in the look the right side is false, so a bomb that takes clicks too early
            // fails just as one that refuses them too late.
            EXPECT_EQ(bomb->IsMouseEnabled(), c.closeUp->bombTakesClicks == 1);
        }
    }
};

TEST_F(VascosSchoonerLook, EverySavedStepRebuildsTheSameLook) {
    for (const SchoonerLookCase& c : kSchoonerCases) {
        // Twelve rows share one test, so the row's name is attached to any failure raised while
        // that row is being checked.
        SCOPED_TRACE(c.name);
        // A fatal failure in one row ends the test, while a failed EXPECT lets the next row go on.
        ASSERT_NO_FATAL_FAILURE(ExpectRow(c));
    }
}

} // namespace schooner_look
