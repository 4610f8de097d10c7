// Vasco's fortress entered at every saved step of its places, in the bonus chapter's save slot, on the
// real scene of the sample tree: the rope thrown and the safe opened (the way up closed, the first
// blocked-way line once), the salmon caught and its shell, the toolbox emptied, the hatch sprayed
// and opened, the crab given its oyster and the crown piece taken. The look (which catchers answer,
// which pictures show, the open close-up's catchers and pictures) and the hint button's answer are
// rebuilt from the saved steps alone.
#include "content/bonus/CE_VascoFortress.h"

#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "hud/MapLocationTable.h"
#include "scenes/DifficultyMode.h"
#include "scenes/CloseUpLoaderBase.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/SceneLook.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Fortress = Tide::CE_VascoFortress;

// Two pairs exclude each other in every row: CATCHER_ADD_ROPE_WITH_HOOK or
// CATCHER_TELEPORT_VascoRoom for the way up, and CATCHER_RUSTY_HATCH_CU or
// CATCHER_TELEPORT_VascoPrison for the hatch.
const std::vector<std::string> kFortressCatchers = {
    "CATCHER_ADD_ROPE_WITH_HOOK", "CATCHER_TELEPORT_VascoRoom", "CATCHER_TELEPORT_VascoPrison",
    "CATCHER_SALMON_FAMILY_CU",   "CATCHER_TOOLBOX_CU",         "CATCHER_RUSTY_HATCH_CU",
    "CATCHER_CRAB_CU"};
// FishIdleScene and without-fish-rod-scene-patch_f come and go together: both are hidden in the
// rows with kFishCaughtKey and shown in the rest.
const std::vector<std::string> kFortressPictures = {
    "GrapnelIdle_VAO", "CE-VascoFortress_rust-scene-patch_f", "CE-VascoFortress_close-door-patch_f",
    "CE-VascoFortress_hammer-patch_f", "CE-VascoFortress_pliers-patch_f",
    "CE-VascoFortress_without-fish-rod-scene-patch_f", "FishIdleScene", "SceneCrabBaseIdle_VAO",
    "CE-VascoFortress_crown-piece-patch_f"};
// Shared by the four close-ups. None of these names belongs to the toolbox, so the rows that open
// it expect an empty text here.
const std::vector<std::string> kFortressCloseUpCatchers = {"CATCHER_ADD_RAZOR", "CATCHER_HANDLE_CLICK",
                                                           "CATCHER_ANTICORROSIAN", "CATCHER_ADD_OYSTER"};
// The inv_ names are the pick-ups lying in the close-ups. The crab's own picture and its shadow
// are expected in no row, since its close-up is opened only after it has run off.
const std::vector<std::string> kFortressCloseUpPictures = {
    "CE-VascoFortress-SalmonFamilyCU_without-rod_f",
    "inv_CE-RUSTY-PLIERS_o",                          "inv_CE-HAMMER_o",
    "CE-VascoFortress-RustyHatchCU_rust-patch-01_f",  "CE-VascoFortress-RustyHatchCU_rust-patch-04_f",
    "CE-VascoFortress-RustyHatchCU_door-handle_f",    "CrabBaseIdle_VAO",
    "CE-VascoFortress-CrabCU_crab-shadow_f",          "inv_CE-PIECE-OF-CROWN_o"};

// The hint action each saved step marks done when it is played.
const std::pair<const wchar_t*, int> kHintOfFortressStep[] = {
    {Fortress::kRopeKey, Fortress::kHintRope},
    {Fortress::kPliersKey, Fortress::kHintPliers},
    {Fortress::kHammerKey, Fortress::kHintHammer},
    {Fortress::kFishCaughtKey, Fortress::kHintFishingRod},
    {Fortress::kAnticorrosiveKey, Fortress::kHintAnticorrosive},
    {Fortress::kDoorOpenedKey, Fortress::kHintHandle},
    {Fortress::kOysterKey, Fortress::kHintOyster},
    {Fortress::kCrownKey, Fortress::kHintCrown},
};

// Negative, so the hint check in ExpectRow is skipped.
constexpr int kFortressHintNotAsked = -2;
// The pick-ups' own saved marks of being taken.
constexpr const wchar_t* kFortressHammerTaken = L"Inventory_inv_CE-HAMMER_o";
// Goes into a row's steps like any other key and gets the fortress's prefix there. A taken pick-up
// needs both this mark and its step, so the rows set kFortressPliersTaken together with
// kPliersKey.
constexpr const wchar_t* kFortressPliersTaken = L"Inventory_inv_CE-RUSTY-PLIERS_o";
constexpr const wchar_t* kFortressCrownTaken = L"Inventory_inv_CE-PIECE-OF-CROWN_o";
// The catchers of the four places with close-ups, as long as none is finished. The ways up and
// through the hatch are left out, since they depend on other steps.
constexpr const char* kFortressAll = "CATCHER_SALMON_FAMILY_CU CATCHER_TOOLBOX_CU CATCHER_RUSTY_HATCH_CU CATCHER_CRAB_CU";

struct FortressLookCase {
    const char* name;
    // A key may be a step, a mark of a shown line or a pick-up's mark; all of them are saved in
    // the same way, and only those in kHintOfFortressStep also mark a hint action.
    std::vector<const wchar_t*> steps; // scene bools of the fortress set true
    std::vector<std::wstring> items;
    // The rows use 2 for locked, 0 for in play and 1 for opened. Only 1 closes the way up.
    int safeState; // the safe's saved game state (2 until it is unlocked)
    // Only a pointer: where it comes from c_str(), the string must outlive the table.
    const char* catchersOn;
    const char* shown;
    const wchar_t* message; // the message line after entering; null: not the first blocked-way line
    // Checked only when zero or more; hintNode is then the catcher it must point at.
    int hint;
    const char* hintNode;
    const char* opener; // the catcher of the close-up looked into; null: none is opened
    const char* closeUp;
    const char* closeUpCatchersOn;
    const char* closeUpShown;
};

// Puts a space between the two so that Words can part them. The result has to be kept in a
// constant before a row takes its c_str(); taken from a temporary, the pointer would dangle as
// soon as the row was built.
std::string FortressWith(const char* first, const char* second) {
    return std::string(first) + " " + second;
}

// Defined above the table because the rows take pointers into it while the table is being
// initialized.
const std::string kFortressRopeOn = FortressWith("CATCHER_ADD_ROPE_WITH_HOOK", kFortressAll);
const std::string kFortressRoomWayOn = FortressWith("CATCHER_TELEPORT_VascoRoom", kFortressAll);
// Also the look after the safe is opened: the grapnel's picture is gone again, although kRopeKey
// is still saved.
constexpr const char* kFortressUntouched =
    "CE-VascoFortress_rust-scene-patch_f CE-VascoFortress_close-door-patch_f CE-VascoFortress_hammer-patch_f "
    "CE-VascoFortress_pliers-patch_f CE-VascoFortress_without-fish-rod-scene-patch_f FishIdleScene "
    "SceneCrabBaseIdle_VAO";

// Rows are whole saved states, not changes to the row before. The way up shows why the safe's
// state is a separate field: with kRopeKey saved, states 2 and 0 give CATCHER_TELEPORT_VascoRoom
// and GrapnelIdle_VAO, while state 1 gives the rope's catcher and no grapnel. The salmon's place
// closes only when fish and shell are both taken, in whichever order, so each is tried alone and
// then both. The hatch loses its rust patch with the spray and its door patch with the opening.
const FortressLookCase kFortressCases[] = {
    {"arrived", {}, {}, 2, kFortressRopeOn.c_str(), kFortressUntouched, nullptr, Fortress::kHintPliers, "CATCHER_TOOLBOX_CU",
     "CATCHER_TOOLBOX_CU", Fortress::kToolboxCloseUp, "", "inv_CE-RUSTY-PLIERS_o inv_CE-HAMMER_o"},
    {"with the rope, not yet thrown", {}, {Fortress::kRopeWithHook}, 2, kFortressRopeOn.c_str(), kFortressUntouched, nullptr,
     Fortress::kHintRope, "CATCHER_ADD_ROPE_WITH_HOOK", nullptr, nullptr, "", ""},
    {"rope thrown", {Fortress::kRopeKey}, {}, 2, kFortressRoomWayOn.c_str(),
     "GrapnelIdle_VAO CE-VascoFortress_rust-scene-patch_f CE-VascoFortress_close-door-patch_f "
     "CE-VascoFortress_hammer-patch_f CE-VascoFortress_pliers-patch_f "
     "CE-VascoFortress_without-fish-rod-scene-patch_f FishIdleScene SceneCrabBaseIdle_VAO",
     nullptr, kFortressHintNotAsked, nullptr, nullptr, nullptr, "", ""},
    // A safe still locked (or in play) leaves the way up as it is.
    {"rope thrown, the safe in play", {Fortress::kRopeKey}, {}, 0, kFortressRoomWayOn.c_str(),
     "GrapnelIdle_VAO CE-VascoFortress_rust-scene-patch_f CE-VascoFortress_close-door-patch_f "
     "CE-VascoFortress_hammer-patch_f CE-VascoFortress_pliers-patch_f "
     "CE-VascoFortress_without-fish-rod-scene-patch_f FishIdleScene SceneCrabBaseIdle_VAO",
     nullptr, kFortressHintNotAsked, nullptr, nullptr, nullptr, "", ""},
    // The safe open: the grapnel is gone, the way up closed, the rope's place only talks.
    {"safe opened", {Fortress::kRopeKey}, {}, 1, kFortressRopeOn.c_str(), kFortressUntouched,
     L"BB_CE_VASCO_FORTRESS_WAY_BLOCKED_FIRST", kFortressHintNotAsked, nullptr, nullptr, nullptr, "", ""},
    {"safe opened, the first line already shown", {Fortress::kRopeKey, Fortress::kBlockedShownKey}, {}, 1,
     kFortressRopeOn.c_str(), kFortressUntouched, nullptr, kFortressHintNotAsked, nullptr, nullptr, nullptr, "", ""},
    {"fish caught, its shell still there", {Fortress::kFishCaughtKey}, {}, 2, kFortressRopeOn.c_str(),
     "CE-VascoFortress_rust-scene-patch_f CE-VascoFortress_close-door-patch_f CE-VascoFortress_hammer-patch_f "
     "CE-VascoFortress_pliers-patch_f SceneCrabBaseIdle_VAO",
     nullptr, kFortressHintNotAsked, nullptr, "CATCHER_SALMON_FAMILY_CU", Fortress::kSalmonCloseUp, "", ""},
    {"shell taken, the fish not yet", {Fortress::kShellKey, kFortressHammerTaken, Fortress::kHammerKey, kFortressPliersTaken,
      Fortress::kPliersKey}, {Fortress::kFishingRod}, 2,
     "CATCHER_ADD_ROPE_WITH_HOOK CATCHER_SALMON_FAMILY_CU CATCHER_RUSTY_HATCH_CU CATCHER_CRAB_CU",
     "CE-VascoFortress_rust-scene-patch_f CE-VascoFortress_close-door-patch_f "
     "CE-VascoFortress_without-fish-rod-scene-patch_f FishIdleScene SceneCrabBaseIdle_VAO", nullptr, Fortress::kHintFishingRod, "CATCHER_SALMON_FAMILY_CU", "CATCHER_SALMON_FAMILY_CU",
     Fortress::kSalmonCloseUp, "CATCHER_ADD_RAZOR", "CE-VascoFortress-SalmonFamilyCU_without-rod_f"},
    {"fish caught and shell taken", {Fortress::kFishCaughtKey, Fortress::kShellKey}, {}, 2,
     "CATCHER_ADD_ROPE_WITH_HOOK CATCHER_TOOLBOX_CU CATCHER_RUSTY_HATCH_CU CATCHER_CRAB_CU",
     "CE-VascoFortress_rust-scene-patch_f CE-VascoFortress_close-door-patch_f CE-VascoFortress_hammer-patch_f "
     "CE-VascoFortress_pliers-patch_f SceneCrabBaseIdle_VAO",
     nullptr, kFortressHintNotAsked, nullptr, nullptr, nullptr, "", ""},
    {"hammer taken", {kFortressHammerTaken, Fortress::kHammerKey}, {}, 2, kFortressRopeOn.c_str(),
     "CE-VascoFortress_rust-scene-patch_f CE-VascoFortress_close-door-patch_f CE-VascoFortress_pliers-patch_f "
     "CE-VascoFortress_without-fish-rod-scene-patch_f FishIdleScene SceneCrabBaseIdle_VAO",
     nullptr, Fortress::kHintPliers, "CATCHER_TOOLBOX_CU", "CATCHER_TOOLBOX_CU", Fortress::kToolboxCloseUp, "",
     "inv_CE-RUSTY-PLIERS_o"},
    {"toolbox emptied", {kFortressHammerTaken, Fortress::kHammerKey, kFortressPliersTaken, Fortress::kPliersKey}, {}, 2,
     "CATCHER_ADD_ROPE_WITH_HOOK CATCHER_SALMON_FAMILY_CU CATCHER_RUSTY_HATCH_CU CATCHER_CRAB_CU",
     "CE-VascoFortress_rust-scene-patch_f CE-VascoFortress_close-door-patch_f "
     "CE-VascoFortress_without-fish-rod-scene-patch_f FishIdleScene SceneCrabBaseIdle_VAO",
     nullptr, kFortressHintNotAsked, nullptr, nullptr, nullptr, "", ""},
    {"hatch sprayed", {kFortressHammerTaken, Fortress::kHammerKey, kFortressPliersTaken, Fortress::kPliersKey, Fortress::kAnticorrosiveKey}, {}, 2,
     "CATCHER_ADD_ROPE_WITH_HOOK CATCHER_SALMON_FAMILY_CU CATCHER_RUSTY_HATCH_CU CATCHER_CRAB_CU",
     "CE-VascoFortress_close-door-patch_f CE-VascoFortress_without-fish-rod-scene-patch_f FishIdleScene "
     "SceneCrabBaseIdle_VAO",
     nullptr, Fortress::kHintHandle, "CATCHER_RUSTY_HATCH_CU", "CATCHER_RUSTY_HATCH_CU", Fortress::kHatchCloseUp,
     "CATCHER_HANDLE_CLICK", "CE-VascoFortress-RustyHatchCU_door-handle_f"},
    {"hatch still rusty", {}, {Fortress::kAnticorrosive}, 2, kFortressRopeOn.c_str(), kFortressUntouched, nullptr,
     kFortressHintNotAsked, nullptr, "CATCHER_RUSTY_HATCH_CU", Fortress::kHatchCloseUp,
     "CATCHER_HANDLE_CLICK CATCHER_ANTICORROSIAN",
     "CE-VascoFortress-RustyHatchCU_rust-patch-01_f CE-VascoFortress-RustyHatchCU_rust-patch-04_f "
     "CE-VascoFortress-RustyHatchCU_door-handle_f"},
    {"door opened", {Fortress::kAnticorrosiveKey, Fortress::kDoorOpenedKey}, {}, 2,
     "CATCHER_ADD_ROPE_WITH_HOOK CATCHER_TELEPORT_VascoPrison CATCHER_SALMON_FAMILY_CU CATCHER_TOOLBOX_CU "
     "CATCHER_CRAB_CU",
     "CE-VascoFortress_hammer-patch_f CE-VascoFortress_pliers-patch_f "
     "CE-VascoFortress_without-fish-rod-scene-patch_f FishIdleScene SceneCrabBaseIdle_VAO",
     nullptr, kFortressHintNotAsked, nullptr, nullptr, nullptr, "", ""},
    // The crab has run off; the crown piece waits in its close-up.
    {"oyster given", {Fortress::kOysterKey, Fortress::kCrabRunKey}, {}, 2, kFortressRopeOn.c_str(),
     "CE-VascoFortress_rust-scene-patch_f CE-VascoFortress_close-door-patch_f CE-VascoFortress_hammer-patch_f "
     "CE-VascoFortress_pliers-patch_f CE-VascoFortress_without-fish-rod-scene-patch_f FishIdleScene "
     "CE-VascoFortress_crown-piece-patch_f",
     nullptr, kFortressHintNotAsked, nullptr, "CATCHER_CRAB_CU", Fortress::kCrabCloseUp, "",
     "inv_CE-PIECE-OF-CROWN_o"},
    {"crown piece taken", {Fortress::kOysterKey, Fortress::kCrabRunKey, kFortressCrownTaken, Fortress::kCrownKey}, {}, 2,
     "CATCHER_ADD_ROPE_WITH_HOOK CATCHER_SALMON_FAMILY_CU CATCHER_TOOLBOX_CU CATCHER_RUSTY_HATCH_CU",
     "CE-VascoFortress_rust-scene-patch_f CE-VascoFortress_close-door-patch_f CE-VascoFortress_hammer-patch_f "
     "CE-VascoFortress_pliers-patch_f CE-VascoFortress_without-fish-rod-scene-patch_f FishIdleScene",
     nullptr, kFortressHintNotAsked, nullptr, nullptr, nullptr, "", ""},
};

class VascoFortressLook : public testsupport::LocationRevisit {
protected:
    // Saves the row, enters the fortress and checks the look first, then what the entry itself has
    // saved, the message line, the hint and the close-up. The message is read before the hint and
    // the close-up, because opening a close-up brings a line of its own.
    void ExpectRow(const FortressLookCase& c) {
        ASSERT_NO_FATAL_FAILURE(Revisit(
            "fortress-look", Fortress::kSceneId, c.items, {Fortress::kHintRope, Fortress::kHintCrown}, [&] {
                Tide::SetSaveSlot(1);
                // Saved in every row under the safe's own full key, so that no state is carried
                // over from the row before.
                Tide::SetProfileInt(L"CE-VascoRoom-SafeMG_GAME_STATE", c.safeState);
                for (const wchar_t* key : c.steps) {
                    // For the hammer's mark this gives
                    // "CE-VascoFortress_Inventory_inv_CE-HAMMER_o".
                    Tide::SetProfileBool(std::wstring(L"CE-VascoFortress_") + key, true);
                    // Keys without an entry, such as kShellKey, kCrabRunKey and the pick-ups'
                    // marks, pass through and mark nothing. The comparison is by text, as the
                    // pointers may differ for equal keys.
                    for (const auto& [step, hint] : kHintOfFortressStep)
                        if (std::wstring(step) == key) MarkHintsDone({hint});
                }
            }));
        ASSERT_NE(Here<Fortress>(), nullptr) << "the fortress's own class plays it";
        EXPECT_EQ(testsupport::AnsweringIn(*m_scene, kFortressCatchers), testsupport::Words(c.catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*m_scene, kFortressPictures), testsupport::Words(c.shown));
        // The setup never writes this key, so a true value here was saved by the entry, on finding
        // the safe's state at 1.
        EXPECT_EQ(Saved(Fortress::kSafeWonKey), c.safeState == 1);
        if (c.safeState == 1) {
            EXPECT_EQ(Tide::GetMapState("CE-Vascos-Room"), Tide::kMapLocked) << "marked new on the map";
            // In the "safe opened" row the setup leaves this key out, so the entry must have saved
            // it when it showed the line. That is what keeps the line to a single showing: the
            // next row starts with the key saved and expects no such message.
            EXPECT_TRUE(Saved(Fortress::kBlockedShownKey));
        }
        if (c.message != nullptr) {
            EXPECT_EQ(MessageKey(), c.message);
        } else {
            // Rules out that one line only; another message may well be standing there after
            // entering.
            EXPECT_NE(MessageKey(), L"BB_CE_VASCO_FORTRESS_WAY_BLOCKED_FIRST");
        }
        // The hint button is tried while the fortress itself is in view, as hintNode names one of
        // its catchers.
        if (c.hint >= 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
        }
        if (c.opener == nullptr) return;
        ASSERT_NO_FATAL_FAILURE(Open(c.opener, c.closeUp));
        Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
        // Null would be dereferenced in the next two checks, so the row ends here instead.
        ASSERT_NE(closeUp, nullptr);
        EXPECT_EQ(testsupport::AnsweringIn(*closeUp, kFortressCloseUpCatchers),
                  testsupport::Words(c.closeUpCatchersOn));
        EXPECT_EQ(testsupport::ShownIn(*closeUp, kFortressCloseUpPictures), testsupport::Words(c.closeUpShown));
    }
};

TEST_F(VascoFortressLook, EverySavedStepRebuildsTheSameLook) {
    for (const FortressLookCase& c : kFortressCases) {
        SCOPED_TRACE(c.name);
        // A failed ASSERT inside only leaves ExpectRow; the loop goes on with the next row, and
        // the greetings below are still tried.
        ExpectRow(c);
    }
    // In the hardcore mode, where a wrong item only gets a generic remark, every close-up still
    // greets with its own line.
    ASSERT_NO_FATAL_FAILURE(Revisit("fortress-look", Fortress::kSceneId, {}, {Fortress::kHintRope, Fortress::kHintCrown}, [] {
        Tide::SetSaveSlot(1);
        // No step is saved in this visit, so nothing is finished and all four places still answer,
        // as in the "arrived" row. The greetings need that, since each one is reached through its
        // place's catcher.
        Tide::SetHardMode(Tide::kHardModeHardcore);
    }));
    // Each catcher with the close-up it opens and the line that must stand in the message after
    // opening.
    const struct {
        const char* catcher;
        const char* closeUp;
        const wchar_t* greeting;
    } greetings[] = {
        {"CATCHER_SALMON_FAMILY_CU", Fortress::kSalmonCloseUp, L"BB_CE_VASCO_FORTRESS_SALMON_FAMILY_CU_OPEN"},
        {"CATCHER_TOOLBOX_CU", Fortress::kToolboxCloseUp, L"BB_CE_VASCO_FORTRESS_TOOLBOX_CU_OPEN"},
        {"CATCHER_RUSTY_HATCH_CU", Fortress::kHatchCloseUp, L"BB_CE_VASCO_FORTRESS_RUSTY_HATCH_CU_OPEN"},
        {"CATCHER_CRAB_CU", Fortress::kCrabCloseUp, L"BB_CE_VASCO_FORTRESS_CRAB_CU_OPEN"},
    };
    for (const auto& g : greetings) {
        SCOPED_TRACE(g.closeUp);
        // A close-up that fails to open ends the test: there would be no greeting to read and
        // nothing for the step below to close.
        ASSERT_NO_FATAL_FAILURE(Open(g.catcher, g.closeUp));
        // Read straight after opening and before closing, while the greeting is the latest
        // message.
        EXPECT_EQ(MessageKey(), g.greeting);
        // The next catcher belongs to the fortress, so the close-up has to be shut before the loop
        // goes on.
        ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    }
}

} // namespace
