// The crystal island entered at every saved step of its places, on the real scene of the sample tree:
// the ejection seat (reagent, pearl), the scorpion and its lantern (water jets, phosphorus and reagent
// in either order, the lamp taken), the cave's mouth (the lamp set there), and the forces-of-nature
// box's state that starts the chapter's final cut. The look (which catchers answer, which pictures
// show, the scorpion's close-up) and the hint button's answer are rebuilt from the saved steps alone.
#include "content/chapter2/CH2_CrystalIsland.h"

#include "core/NamedValueStore.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/CloseUpLoaderBase.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/SceneLook.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

using Tide::CH2_CrystalIsland;

namespace {

using Island = CH2_CrystalIsland;

// Placing the lamp swaps CATHCER_USE_LAMP for CATHCER_TELEPORT_CH2_CRYSTALCAVE, so no row expects
// both. A catcher left out of this list would go unchecked.
const std::vector<std::string> kIslandCatchers = {"CATCHER_PILOT_SEJECTION_SEAT", "CATCHER_SCORPION",
                                                  "CATHCER_USE_LAMP", "CATHCER_TELEPORT_CH2_CRYSTALCAVE"};
// What hides or shows them, as the rows have it: reagent-patch goes with the pearl, not with the
// reagent; water-patch-cu and scorpion go with the water jets; reagent-light-patch goes with the
// phosphorus; lamp-light-patch needs both pours; lamp-patch goes when the lamp is taken. No row
// expects reagent_f or cat_f, so listing them checks that they stay hidden.
const std::vector<std::string> kIslandPictures = {
    "CH2-CrystalIsland_loght-cave_f",
    "CH2-CrystalIsland_lamp-cave_f",
    "CH2-CrystalIsland_reagent_f",
    "CH2-CrystalIsland_reagent-patch_f",
    "CH2-CrystalIsland_cat_f",
    "CH2-CrystalIsland_water-patch-cu_f",
    "CH2-CrystalIsland_scorpion_f",
    "CH2-CrystalIsland_reagent-light-patch_f",
    "CH2-CrystalIsland_lamp-light-patch_f",
    "CH2-CrystalIsland_lamp-patch_f",
};
// The three scorpion looks below expect exactly one of these at a time, so a catcher that answers
// too early or lingers after its step fails the row.
const std::vector<std::string> kScorpionCatchers = {
    "CATHCER_USE_WATERJETS", "CATHCER_USE_PHOSPHORUS_AND_REAGENT", "CATHCER_TAKE_LAMP"};
const std::vector<std::string> kScorpionPictures = {"CH2-CrystalIsland-ScorpionCU_puddle_f",
                                                    "CH2-CrystalIsland-ScorpionCU_full-latern_f",
                                                    "CH2-CrystalIsland-ScorpionCU_latern-light_lm2"};

// The hint action each saved step marks done when it is played.
const std::pair<const wchar_t*, int> kHintOfIslandStep[] = {
    {Island::kReagentKey, 215},     {Island::kWaterjetsKey, 216}, {Island::kPhosphorusKey, 217},
    {Island::kReagentUsedKey, 218}, {Island::kLampTakenKey, 219}, {Island::kLampPlacedKey, 220},
};

// A negative hint makes ExpectRow skip the hint check, so a row with this value says nothing of
// what the button answers.
constexpr int kIslandHintNotAsked = -2;

// The scorpion's close-up as it opens.
struct ScorpionLook {
    const char* catchersOn;
    const char* shown;
};
const ScorpionLook kScorpionGuards = {"CATHCER_USE_WATERJETS", ""};
// Shared by three rows: nothing poured, the phosphorus alone, the reagent alone. One pour changes
// nothing in the close-up, and the same catcher has to go on answering for the second.
const ScorpionLook kScorpionGone = {"CATHCER_USE_PHOSPHORUS_AND_REAGENT",
                                    "CH2-CrystalIsland-ScorpionCU_puddle_f"};
const ScorpionLook kLanternLit = {"CATHCER_TAKE_LAMP", "CH2-CrystalIsland-ScorpionCU_puddle_f "
                                                       "CH2-CrystalIsland-ScorpionCU_full-latern_f "
                                                       "CH2-CrystalIsland-ScorpionCU_latern-light_lm2"};

// One saved state and the look expected from it. Arrive writes steps, box and items as the scene
// is entered; the other fields are compared afterwards, and name goes to the trace so that a
// failure tells its row.
struct IslandLookCase {
    const char* name;
    std::vector<const wchar_t*> steps; // scene bools of the island set true
    // Zero is a state that can be saved, so -1 stands for none. The rows use -1 and 4; the won
    // state, 1, is set apart at the end of the test.
    int box;                           // the forces-of-nature box's saved state; -1: nothing saved
    std::vector<std::wstring> items;
    const char* catchersOn;
    const char* shown;
    int hint;
    const char* hintNode;
    const ScorpionLook* scorpion; // null: the close-up is not opened
};

// Steps add up from row to row, except that "reagent poured first" swaps kPhosphorusKey for
// kReagentUsedKey to cover the other order. With neither poured the hint names the phosphorus;
// with the phosphorus in, it names the reagent. The pearl has no hint action, so once the reagent
// is taken the hint moves on to the scorpion even though the seat still answers.
const IslandLookCase kIslandCases[] = {
    {"landed",
     {},
     -1,
     {},
     "CATCHER_PILOT_SEJECTION_SEAT CATCHER_SCORPION CATHCER_USE_LAMP",
     "CH2-CrystalIsland_reagent-patch_f CH2-CrystalIsland_water-patch-cu_f CH2-CrystalIsland_scorpion_f "
     "CH2-CrystalIsland_reagent-light-patch_f CH2-CrystalIsland_lamp-patch_f",
     Island::kHintReagent,
     "CATCHER_PILOT_SEJECTION_SEAT",
     &kScorpionGuards},
    {"reagent taken, the pearl still there",
     {Island::kReagentKey},
     -1,
     {Island::kReagent, Island::kWaterjets},
     "CATCHER_PILOT_SEJECTION_SEAT CATCHER_SCORPION CATHCER_USE_LAMP",
     "CH2-CrystalIsland_reagent-patch_f CH2-CrystalIsland_water-patch-cu_f CH2-CrystalIsland_scorpion_f "
     "CH2-CrystalIsland_reagent-light-patch_f CH2-CrystalIsland_lamp-patch_f",
     Island::kHintWaterjets,
     "CATCHER_SCORPION",
     nullptr},
    {"seat emptied",
     {Island::kReagentKey, Island::kPearlKey},
     -1,
     {Island::kReagent, Island::kWaterjets},
     "CATCHER_SCORPION CATHCER_USE_LAMP",
     "CH2-CrystalIsland_water-patch-cu_f CH2-CrystalIsland_scorpion_f "
     "CH2-CrystalIsland_reagent-light-patch_f "
     "CH2-CrystalIsland_lamp-patch_f",
     Island::kHintWaterjets,
     "CATCHER_SCORPION",
     &kScorpionGuards},
    {"scorpion driven back",
     {Island::kReagentKey, Island::kPearlKey, Island::kWaterjetsKey},
     -1,
     {Island::kReagent, Island::kPhosphorus},
     "CATCHER_SCORPION CATHCER_USE_LAMP",
     "CH2-CrystalIsland_reagent-light-patch_f CH2-CrystalIsland_lamp-patch_f",
     Island::kHintPhosphorus,
     "CATCHER_SCORPION",
     &kScorpionGone},
    {"phosphorus poured",
     {Island::kReagentKey, Island::kPearlKey, Island::kWaterjetsKey, Island::kPhosphorusKey},
     -1,
     {Island::kReagent},
     "CATCHER_SCORPION CATHCER_USE_LAMP",
     "CH2-CrystalIsland_lamp-patch_f",
     Island::kHintReagentPoured,
     "CATCHER_SCORPION",
     &kScorpionGone},
    {"reagent poured first",
     {Island::kReagentKey, Island::kPearlKey, Island::kWaterjetsKey, Island::kReagentUsedKey},
     -1,
     {Island::kPhosphorus},
     "CATCHER_SCORPION CATHCER_USE_LAMP",
     "CH2-CrystalIsland_reagent-light-patch_f CH2-CrystalIsland_lamp-patch_f",
     Island::kHintPhosphorus,
     "CATCHER_SCORPION",
     &kScorpionGone},
    {"lantern lit",
     {Island::kReagentKey, Island::kPearlKey, Island::kWaterjetsKey, Island::kPhosphorusKey,
      Island::kReagentUsedKey},
     -1,
     {},
     "CATCHER_SCORPION CATHCER_USE_LAMP",
     "CH2-CrystalIsland_lamp-light-patch_f CH2-CrystalIsland_lamp-patch_f",
     Island::kHintLampTaken,
     "CATCHER_SCORPION",
     &kLanternLit},
    {"lamp taken",
     {Island::kReagentKey, Island::kPearlKey, Island::kWaterjetsKey, Island::kPhosphorusKey,
      Island::kReagentUsedKey, Island::kLampTakenKey},
     -1,
     {Island::kLamp},
     "CATHCER_USE_LAMP",
     "",
     Island::kHintLampPlaced,
     "CATHCER_USE_LAMP",
     nullptr},
    {"lamp set at the cave's mouth",
     {Island::kReagentKey, Island::kPearlKey, Island::kWaterjetsKey, Island::kPhosphorusKey,
      Island::kReagentUsedKey, Island::kLampTakenKey, Island::kLampPlacedKey},
     -1,
     {},
     "CATHCER_TELEPORT_CH2_CRYSTALCAVE",
     "CH2-CrystalIsland_loght-cave_f CH2-CrystalIsland_lamp-cave_f",
     kIslandHintNotAsked,
     nullptr,
     nullptr},
    {"box skipped and entered again: no final cut yet",
     {Island::kReagentKey, Island::kPearlKey, Island::kWaterjetsKey, Island::kPhosphorusKey,
      Island::kReagentUsedKey, Island::kLampTakenKey, Island::kLampPlacedKey},
     4,
     {},
     "CATHCER_TELEPORT_CH2_CRYSTALCAVE",
     "CH2-CrystalIsland_loght-cave_f CH2-CrystalIsland_lamp-cave_f",
     kIslandHintNotAsked,
     nullptr,
     nullptr},
};

// ExpectRow enters through Arrive, then checks monolog, catchers, pictures, hint and close-up in
// that order. The final cut is checked with Arrive alone, since ExpectRow demands that no monolog
// is open.
class CrystalIslandLook : public testsupport::LocationRevisit {
protected:
    // A fatal assertion leaves only the function it stands in, so callers wrap this one in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void Arrive(const std::vector<const wchar_t*>& steps, int box, const std::vector<std::wstring>& items) {
        // The island's actions (and its final cut's) are open, the others done.
        ASSERT_NO_FATAL_FAILURE(Revisit("crystal-island-look", Island::kSceneId, items, {215, 493}, [&] {
            // This leaves 215 to 220, the actions in kHintOfIslandStep, to the loop below, and 493
            // open.
            MarkHintsDone(testsupport::HintRange(221, 492));
            Tide::SetProfileBool(Island::kFirstVisitKey, true);
            for (const wchar_t* key : steps) {
                Tide::SetProfileBool(std::wstring(L"CH2-CrystalIsland_") + key, true);
                // The keys are pointers to wide characters, so they are compared as strings;
                // comparing the pointers would test addresses. kPearlKey matches no entry and
                // marks nothing.
                for (const auto& [step, hint] : kHintOfIslandStep)
                    if (std::wstring(step) == key) MarkHintsDone({hint});
            }
            if (box >= 0) Tide::SetProfileInt(L"CH2-ForcesofNatureMG_GAME_STATE", box);
        }));
        ASSERT_NE(Here<Island>(), nullptr) << "the island's own class plays it";
    }

    void ExpectRow(const IslandLookCase& c) {
        ASSERT_NO_FATAL_FAILURE(Arrive(c.steps, c.box, c.items));
        EXPECT_EQ(OpenMonolog(), nullptr) << "no final cut";
        EXPECT_FALSE(Done(Island::kHintFinalCut));
        EXPECT_EQ(testsupport::AnsweringIn(*m_scene, kIslandCatchers), testsupport::Words(c.catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*m_scene, kIslandPictures), testsupport::Words(c.shown));
        if (c.hint >= 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
        }
        // Rows without a scorpion look end here, among them those with the lamp taken, where
        // CATCHER_SCORPION no longer answers. Checks meant for all rows belong above.
        if (c.scorpion == nullptr) return;
        ASSERT_NO_FATAL_FAILURE(Open("CATCHER_SCORPION", Island::kScorpionCloseUp));
        Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
        ASSERT_NE(closeUp, nullptr);
        EXPECT_EQ(testsupport::AnsweringIn(*closeUp, kScorpionCatchers),
                  testsupport::Words(c.scorpion->catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*closeUp, kScorpionPictures), testsupport::Words(c.scorpion->shown));
    }
};

TEST_F(CrystalIslandLook, EverySavedStepRebuildsTheSameLook) {
    for (const IslandLookCase& c : kIslandCases) {
        SCOPED_TRACE(c.name);
        // Not wrapped, so a fatal failure inside ends that row and the loop goes on with the next.
        ExpectRow(c);
    }
    // The box won and its crystal taken: every entry plays the final cut, over the hidden island.
    SCOPED_TRACE("box won");
    // Takes the steps of the table's last row, whose box state is 4, and changes the box to 1, so
    // the box state alone accounts for the cut. A row added at the end of the table would change
    // what is tested here.
    ASSERT_NO_FATAL_FAILURE(Arrive(kIslandCases[std::size(kIslandCases) - 1].steps, 1, {}));
    // Fatal, because the next line reads the monolog through this pointer.
    ASSERT_NE(OpenMonolog(), nullptr);
    EXPECT_EQ(OpenMonolog()->GetId(), Island::kFinalMonolog);
    EXPECT_TRUE(Done(Island::kHintFinalCut));
}

} // namespace
