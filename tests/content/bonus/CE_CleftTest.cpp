// The cleft entered at every saved step of its script, on the real scene of the sample tree, in the
// bonus chapter's save slot: the seaweed, the crown sludge's finds, the dark cave, the submarine's
// door, the radio before and after Vasco's conversation, and the radio game's win, which changes the
// cleft for good although the hatch's steps stay saved. The look (which catchers answer, which
// pictures show, an open close-up's catchers and pictures) and the hint button's answer are rebuilt
// from the saved steps alone.
#include "content/bonus/CE_Cleft.h"

#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "hints/HintObj.h"
#include "hud/HintPanelBtn.h"
#include "hud/InventoryItemKeys.h"
#include "hud/MapLocationTable.h"
#include "scenes/DifficultyMode.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/VertexAnimObj.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/SceneLook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cleft_look {

using Cleft = Tide::CE_Cleft;

// The names handed to AnsweringIn for every row, so a new catcher of the cleft has to be listed
// here before a row can expect it. The spellings CATHCER_ and CATCHER_ both occur and are compared
// as text, so a name has to read the same here and in the rows.
const std::vector<std::string> kCleftCatchers = {
    "CATHCER_PUT_RACIA",     "CATHCER_USE_RAZOR",  "CATHCER_TOWN",
    "CATHCER_MINIGAME",      "CATHCER_SUBMARINE",  "CATCHER_CrownSludgeCU",
    "CATCHER_DarkCaveCU",    "CATCHER_SubmarineDoorCU"};
// The pictures ShownIn is asked about. Several take turns as the script goes on: in the rows
// sand-patch-02 gives way to hole2 once the sludge is dug, and valve to opened-door once the hatch
// is open.
const std::vector<std::string> kCleftPictures = {
    "vao_AlgaesCleftIdle",     "CE-Cleft_avalanche_f",         "CE-Cleft_avalanche2_f",
    "CE-Cleft_bathyscaph_f",   "CE-Cleft_valve_f",             "CE-Cleft_opened-door_f",
    "CE-Cleft_hole_f",         "CE-Cleft_anchor_f",            "CE-Cleft_CE-LUGGAGE-OPENER_f",
    "CE-Cleft_crown_f",        "CE-Cleft_sand-patch-02_f",     "CE-Cleft_hole2_f",
    "CE-Cleft_light-cave_f",   "CE-Cleft_kay-patch_f"};
// The catchers of all three close-ups in one pool. Whichever close-up is open is asked about the
// whole pool, so a row also fails when a catcher answers that it does not name.
const std::vector<std::string> kCloseUpCatchers = {"CATHCER_USE_SHOVEL", "CATHCER_USE_LUMINAIRE",
                                                   "CATHCER_USE_WELDING", "CATHCER_USE_NAMMER",
                                                   "CATHCER_CLICK_ON_BUTTON"};
// Pooled like the catchers. In the submarine's door the rows expect hole-patch before the welding
// and seam after it, never both.
const std::vector<std::string> kCloseUpPictures = {
    "CE-Cleft-CrownSludgeCU_sand-patch-00_f", "CE-Cleft-CrownSludgeCU_sand-patch-01_f",
    "CE-Cleft-DarkCaveCU_darkness_f",         "CE-Cleft-SubmarineDoorCU_seam_f",
    "CE-Cleft-SubmarineDoorCU_hole-patch_f"};

// Each saved step and the hint action it marks done.
const std::pair<const wchar_t*, int> kHintOfCleftStep[] = {
    {Cleft::kRazorUsedKey, Cleft::kHintRazor},         {Cleft::kShovelUsedKey, Cleft::kHintShovel},
    {Cleft::kHookTakenKey, Cleft::kHintHook},          {Cleft::kOpenerTakenKey, Cleft::kHintOpener},
    {Cleft::kCrownPieceTakenKey, Cleft::kHintCrownPiece}, {Cleft::kLuminaireUsedKey, Cleft::kHintLuminaire},
    {Cleft::kCageKeyTakenKey, Cleft::kHintCageKey},    {Cleft::kWeldingUsedKey, Cleft::kHintWelding},
    {Cleft::kHammerUsedKey, Cleft::kHintHammer},       {Cleft::kButtonKey, Cleft::kHintButton},
    {Cleft::kRadioUsedKey, Cleft::kHintRadio},
};

// Used by the row with the radio game won, which checks the look alone.
constexpr int kNoHintAsked = -1;

// One row of the table. The fields up to items describe the save that is written before the entry;
// those from catchersOn on are what the scene has to show. Rows are filled by position, so a field
// added in the middle shifts the values of every row.
struct CleftLookCase {
    const char* name;
    std::vector<const wchar_t*> steps; // besides the video seen
    bool conversation;                 // Vasco's conversation begun in the submarine
    // The rows use 2 until the radio is placed, 0 while it is placed and its game not won, and 1
    // once that game is won.
    int radioGame;                     // the radio game's saved state
    // The order matters for the luminaire: ExpectRow sets its count only when it is the first
    // item.
    std::vector<std::wstring> items;
    const char* catchersOn;
    const char* shown;
    int hint; // kNoHintAsked: not asked; else the hint's id (in the cleft or, with hintToward, elsewhere)
    // The object the hint has to point at. For a hint that lies in another scene this is the way
    // there, such as CATHCER_SUBMARINE for CE-Submarine.
    const char* hintNode;
    const char* hintToward; // the scene the hint leads to, or null when it lies in the cleft
    // When this is null the three fields after it are not read; when it is set, all three have to
    // be given.
    const char* closeUp;    // opened by its catcher after the hint, or null
    const char* closeUpCatcher;
    const char* closeUpOn;
    const char* closeUpShown;
};

// The list comes in by value, so the caller's list stays as it was: With(kCut, {kShovelUsedKey})
// returns two steps while kCut still holds one.
std::vector<const wchar_t*> With(std::vector<const wchar_t*> steps, std::initializer_list<const wchar_t*> more) {
    steps.insert(steps.end(), more);
    return steps;
}

const char* const kUntouched = "vao_AlgaesCleftIdle CE-Cleft_avalanche_f CE-Cleft_bathyscaph_f CE-Cleft_valve_f "
                               "CE-Cleft_anchor_f CE-Cleft_CE-LUGGAGE-OPENER_f CE-Cleft_crown_f "
                               "CE-Cleft_sand-patch-02_f";
// Holds from the cut seaweed until the last find is taken. After that the crown sludge's catcher
// is expected to be silent, so the later rows spell out their own lists.
const char* const kAllWays =
    "CATHCER_PUT_RACIA CATHCER_TOWN CATCHER_CrownSludgeCU CATCHER_DarkCaveCU CATCHER_SubmarineDoorCU";
// The start of a chain in which each list extends an earlier one: 1 step here, then 2, 5, 7, 8, 9
// and 10 in kHatchOpen. Variables of one file are initialized in the order they are defined, so a
// list has to stay below the one it copies.
const std::vector<const wchar_t*> kCut = {Cleft::kRazorUsedKey};
const std::vector<const wchar_t*> kDug = With(kCut, {Cleft::kShovelUsedKey});
const std::vector<const wchar_t*> kFound = With(kDug, {Cleft::kHookTakenKey, Cleft::kOpenerTakenKey,
                                                       Cleft::kCrownPieceTakenKey});
const std::vector<const wchar_t*> kKeyTaken = With(kFound, {Cleft::kLuminaireUsedKey, Cleft::kCageKeyTakenKey});
const std::vector<const wchar_t*> kWelded = With(kKeyTaken, {Cleft::kWeldingUsedKey});
const std::vector<const wchar_t*> kBroken = With(kWelded, {Cleft::kHammerUsedKey});
const std::vector<const wchar_t*> kHatchOpen = With(kBroken, {Cleft::kButtonKey});
const char* const kAfterCave = "CE-Cleft_avalanche_f CE-Cleft_bathyscaph_f CE-Cleft_valve_f CE-Cleft_hole2_f "
                               "CE-Cleft_light-cave_f CE-Cleft_kay-patch_f";
// Against the broken glass, the valve is gone and the opened door is there; the hole stays.
const char* const kHatchShown = "CE-Cleft_avalanche_f CE-Cleft_bathyscaph_f CE-Cleft_opened-door_f CE-Cleft_hole_f "
                                "CE-Cleft_hole2_f CE-Cleft_light-cave_f CE-Cleft_kay-patch_f";

// The rows climb the script step by step. The last four share the steps of kHatchOpen and differ
// by the conversation, the placed radio and its game. In the last row the hatch's steps are still
// saved, yet the submarine's catcher, bathyscaph and opened door are gone and avalanche2 stands in
// for avalanche. The bare ids 460 and 318 belong to hints that lead out of the cleft.
const CleftLookCase kCleftCases[] = {
    {"arrived after the video", {}, false, 2, {Cleft::kRazor},
     "CATHCER_PUT_RACIA CATHCER_TOWN CATHCER_USE_RAZOR CATCHER_CrownSludgeCU CATCHER_DarkCaveCU CATCHER_SubmarineDoorCU",
     kUntouched, Cleft::kHintRazor, "CATHCER_USE_RAZOR", nullptr, nullptr, nullptr, nullptr, nullptr},
    {"seaweed cut", kCut, false, 2, {Cleft::kShovel}, kAllWays,
     "CE-Cleft_avalanche_f CE-Cleft_bathyscaph_f CE-Cleft_valve_f CE-Cleft_anchor_f CE-Cleft_CE-LUGGAGE-OPENER_f "
     "CE-Cleft_crown_f CE-Cleft_sand-patch-02_f",
     Cleft::kHintShovel, "CATCHER_CrownSludgeCU", nullptr, Cleft::kCrownSludgeCloseUp, "CATCHER_CrownSludgeCU",
     "CATHCER_USE_SHOVEL", "CE-Cleft-CrownSludgeCU_sand-patch-00_f CE-Cleft-CrownSludgeCU_sand-patch-01_f"},
    {"sludge dug", kDug, false, 2, {}, kAllWays,
     "CE-Cleft_avalanche_f CE-Cleft_bathyscaph_f CE-Cleft_valve_f CE-Cleft_anchor_f CE-Cleft_CE-LUGGAGE-OPENER_f "
     "CE-Cleft_crown_f CE-Cleft_hole2_f",
     Cleft::kHintHook, "CATCHER_CrownSludgeCU", nullptr, Cleft::kCrownSludgeCloseUp, "CATCHER_CrownSludgeCU", "",
     ""},
    {"two of the finds taken", With(kDug, {Cleft::kHookTakenKey, Cleft::kOpenerTakenKey}), false, 2, {}, kAllWays,
     "CE-Cleft_avalanche_f CE-Cleft_bathyscaph_f CE-Cleft_valve_f CE-Cleft_crown_f CE-Cleft_hole2_f",
     Cleft::kHintCrownPiece, "CATCHER_CrownSludgeCU", nullptr, nullptr, nullptr, nullptr, nullptr},
    {"all three finds taken", kFound, false, 2, {Cleft::kLuminaire},
     "CATHCER_PUT_RACIA CATHCER_TOWN CATCHER_DarkCaveCU CATCHER_SubmarineDoorCU",
     "CE-Cleft_avalanche_f CE-Cleft_bathyscaph_f CE-Cleft_valve_f CE-Cleft_hole2_f", Cleft::kHintLuminaire,
     "CATCHER_DarkCaveCU", nullptr, Cleft::kDarkCaveCloseUp, "CATCHER_DarkCaveCU", "CATHCER_USE_LUMINAIRE",
     "CE-Cleft-DarkCaveCU_darkness_f"},
    {"cave lit", With(kFound, {Cleft::kLuminaireUsedKey}), false, 2, {},
     "CATHCER_PUT_RACIA CATHCER_TOWN CATCHER_DarkCaveCU CATCHER_SubmarineDoorCU",
     "CE-Cleft_avalanche_f CE-Cleft_bathyscaph_f CE-Cleft_valve_f CE-Cleft_hole2_f CE-Cleft_light-cave_f",
     Cleft::kHintCageKey, "CATCHER_DarkCaveCU", nullptr, Cleft::kDarkCaveCloseUp, "CATCHER_DarkCaveCU", "", ""},
    {"cage key taken", kKeyTaken, false, 2, {Cleft::kWeldingGun}, "CATHCER_PUT_RACIA CATHCER_TOWN CATCHER_SubmarineDoorCU",
     kAfterCave, Cleft::kHintWelding, "CATCHER_SubmarineDoorCU", nullptr, Cleft::kSubmarineDoorCloseUp,
     "CATCHER_SubmarineDoorCU", "CATHCER_USE_WELDING", "CE-Cleft-SubmarineDoorCU_hole-patch_f"},
    {"seam welded", kWelded, false, 2, {Cleft::kHammer}, "CATHCER_PUT_RACIA CATHCER_TOWN CATCHER_SubmarineDoorCU",
     "CE-Cleft_avalanche_f CE-Cleft_bathyscaph_f CE-Cleft_valve_f CE-Cleft_hole_f CE-Cleft_hole2_f "
     "CE-Cleft_light-cave_f CE-Cleft_kay-patch_f",
     Cleft::kHintHammer, "CATCHER_SubmarineDoorCU", nullptr, Cleft::kSubmarineDoorCloseUp, "CATCHER_SubmarineDoorCU",
     "CATHCER_USE_NAMMER", "CE-Cleft-SubmarineDoorCU_seam_f"},
    {"glass broken", kBroken, false, 2, {}, "CATHCER_PUT_RACIA CATHCER_TOWN CATCHER_SubmarineDoorCU",
     "CE-Cleft_avalanche_f CE-Cleft_bathyscaph_f CE-Cleft_valve_f CE-Cleft_hole_f CE-Cleft_hole2_f "
     "CE-Cleft_light-cave_f CE-Cleft_kay-patch_f",
     Cleft::kHintButton, "CATCHER_SubmarineDoorCU", nullptr, Cleft::kSubmarineDoorCloseUp, "CATCHER_SubmarineDoorCU",
     "CATHCER_CLICK_ON_BUTTON", "CE-Cleft-SubmarineDoorCU_seam_f"},
    {"hatch open, the radio held before the conversation", kHatchOpen, false, 2, {Cleft::kRadio},
     "CATHCER_PUT_RACIA CATHCER_TOWN CATHCER_SUBMARINE", kHatchShown, 460, "CATHCER_SUBMARINE", "CE-Submarine", nullptr,
     nullptr, nullptr, nullptr},
    {"the conversation begun", kHatchOpen, true, 2, {Cleft::kRadio}, "CATHCER_PUT_RACIA CATHCER_TOWN CATHCER_SUBMARINE",
     kHatchShown, Cleft::kHintRadio, "CATHCER_PUT_RACIA", nullptr, nullptr, nullptr, nullptr, nullptr},
    {"radio placed, its game not won", With(kHatchOpen, {Cleft::kRadioUsedKey}), true, 0, {Cleft::kRadio},
     "CATHCER_MINIGAME CATHCER_SUBMARINE", kHatchShown, 318, "CATHCER_MINIGAME", "CE-Cleft-PortableRadioMG",
     nullptr, nullptr, nullptr, nullptr},
    {"radio game won", With(kHatchOpen, {Cleft::kRadioUsedKey}), true, 1, {Cleft::kRadio}, "CATHCER_TOWN",
     "CE-Cleft_avalanche2_f CE-Cleft_hole_f CE-Cleft_hole2_f CE-Cleft_light-cave_f CE-Cleft_kay-patch_f",
     kNoHintAsked, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
};

class CleftLook : public testsupport::LocationRevisit {
protected:
    // Plays one row: writes the save, enters the cleft, then checks the look, the hint and, if the
    // row names one, a close-up. The look is compared first, before the hint or an opened close-up
    // can act on the scene.
    void ExpectRow(const CleftLookCase& c) {
        ASSERT_NO_FATAL_FAILURE(Revisit("cleft-look", Cleft::kSceneId, c.items, {}, [&] {
            // The setters below take no slot, so the slot has to be chosen before the first of
            // them.
            Tide::SetSaveSlot(1);
            // A ready button with a full fill lets the hint be asked at once, without waiting for
            // it to charge.
            Tide::SetProfileInt(L"HINT_PANEL_BTN_STATE", Tide::HintPanelBtn::kReady);
            Tide::SetProfileFloat(L"HINT_PANEL_BTN_FILL", 360.0f);
            SetInventory(c.items);
            if (!c.items.empty() && c.items[0] == Cleft::kLuminaire)
                Tide::SetProfileInt(Tide::ItemCountKey(Cleft::kLuminaire), 3);
            // The cleft's and the submarine's actions are open, every other one is done.
            MarkHintsDoneOutside({Cleft::kHintRadio, Cleft::kHintButton});
            // Opened again after the blanket marking above, which would otherwise leave them done:
            // 318 leads to the radio game, 460 and 470 are the submarine's.
            for (int id : {318, 460, 470})
                Tide::SetProfileInt(Tide::HintObj::DoneKey(id), 0);
            // Has to follow the loop that opens these ids. With both done the hint moves on: the
            // same hatch steps expect 460 before the conversation and kHintRadio after it.
            if (c.conversation) MarkHintsDone({460, 470});
            Tide::SetProfileBool(L"CE-Cleft_IS_VIDEO_PLAYED", true);
            for (const wchar_t* key : c.steps) {
                // The steps' keys are short and need the scene's prefix.
                Tide::SetProfileBool(std::wstring(L"CE-Cleft_") + key, true);
                // Marks the step's own hint action as done, so the hint falls on the next one:
                // with the razor's step saved, kHintRazor is done and kHintShovel is expected. The
                // keys are wrapped in wstring to compare their text, not their pointers. A step
                // without an entry in kHintOfCleftStep would mark nothing.
                for (const auto& [step, hint] : kHintOfCleftStep)
                    if (std::wstring(step) == key) MarkHintsDone({hint});
            }
            // Written for false as well as true, so the row decides the value. This key and the
            // next are passed whole, without the prefix the steps get.
            Tide::SetProfileBool(Cleft::kConversationKey, c.conversation);
            Tide::SetProfileInt(Cleft::kRadioGameStateKey, c.radioGame);
            // Only the win closes the radio game's hint; in state 0 it stays open and is the one
            // expected.
            if (c.radioGame == 1) MarkHintsDone({318});
        }));
        ASSERT_NE(Here<Cleft>(), nullptr) << "the cleft's own class plays it";
        EXPECT_EQ(OpenMonolog(), nullptr) << "the video comes on the first visit only";
        // The whole answer is compared, so an extra catcher fails the row just as a missing one
        // does.
        EXPECT_EQ(testsupport::AnsweringIn(*m_scene, kCleftCatchers), testsupport::Words(c.catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*m_scene, kCleftPictures), testsupport::Words(c.shown));
        // Only state 1 changes the map; a placed radio whose game is not won still expects
        // kMapHidden.
        EXPECT_EQ(Tide::GetMapState("CE-Submarine"), c.radioGame == 1 ? int(Tide::kMapLocked) : int(Tide::kMapHidden))
            << "the submarine is marked new on the map after the radio game";
        if (c.hint != kNoHintAsked) {
            if (c.hintToward != nullptr) {
                // This check takes the scene and the node but no id, so the id is compared on its
                // own afterwards.
                ASSERT_NO_FATAL_FAILURE(ExpectHintToward(c.hintToward, c.hintNode));
                EXPECT_EQ(Hints().GetCurrentHintId(), c.hint);
            } else {
                ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
            }
        }
        if (c.closeUp == nullptr) return;
        ASSERT_NO_FATAL_FAILURE(Open(c.closeUpCatcher, c.closeUp));
        Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
        // Fatal, because the checks below dereference the close-up.
        ASSERT_NE(closeUp, nullptr);
        EXPECT_EQ(testsupport::AnsweringIn(*closeUp, kCloseUpCatchers), testsupport::Words(c.closeUpOn));
        EXPECT_EQ(testsupport::ShownIn(*closeUp, kCloseUpPictures), testsupport::Words(c.closeUpShown));
        // The broken glass stands on the blow's last frame, without the blow played again.
        if (Tide::VertexAnimObj* blow = closeUp->FindVertexAnimObj("vao_HammerBreak")) {
            // Read from the save, not from the row. Of the rows that open the submarine's door
            // only "glass broken" has this step; the two before it expect frame 0.
            const bool broken = Saved(Cleft::kHammerUsedKey);
            EXPECT_FALSE(blow->IsPlaying());
            EXPECT_EQ(blow->GetFrame(), broken ? float(blow->GetFrameCount() - 1) : 0.0f);
        }
    }
};

TEST_F(CleftLook, EverySavedStepRebuildsTheSameLook) {
    for (const CleftLookCase& c : kCleftCases) {
        SCOPED_TRACE(c.name);
        // A fatal failure leaves ExpectRow only, so the loop still plays the remaining rows, and
        // the trace names the one that failed.
        ExpectRow(c);
    }
}

// Each close-up greets the player with its own line whatever the difficulty: never a random wrong-item
// remark in its place.
TEST_F(CleftLook, EveryCloseUpGreetsWithItsOwnLineInEveryDifficulty) {
    // Each entry gives the catcher to click, the close-up it opens and the key of its greeting.
    // The save marks the video as seen and no step as done, the state in which the first row of
    // the table finds all three close-up catchers answering.
    ExpectGreetingsInEveryMode("cleft-look", Cleft::kSceneId,
                               {{"CATCHER_CrownSludgeCU", Cleft::kCrownSludgeCloseUp, L"CE_Cleft_CrownSludgeCU_OPENED_BB"},
                                {"CATCHER_DarkCaveCU", Cleft::kDarkCaveCloseUp, L"CE_Cleft_DarkCaveCU_OPENED_BB"},
                                {"CATCHER_SubmarineDoorCU", Cleft::kSubmarineDoorCloseUp,
                                 L"CE_Cleft_SubmarineDoorCU_OPENED_BB"}},
                               [] { Tide::SetProfileBool(L"CE-Cleft_IS_VIDEO_PLAYED", true); });
}

} // namespace cleft_look
