// The slope entered at every saved step of its four places, on the real scene of the sample tree: the
// bush (uncut, cut, its rune taken), the bear cub (hungry, fed, its symbol taken), the statue (runes
// set one by one and out of order, the hand up with the ball, the ball taken) and the glacier (shut,
// climbed down with the boots). The look (which catchers answer, which pictures show) and the hint
// button's answer are rebuilt from the saved steps and the items brought alone, and no entry holds
// the input.
#include "content/chapter2/CH2_Slope.h"

#include "core/NamedValueStore.h"
#include "hints/HintObj.h"
#include "tests/support/LocationRevisit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using Tide::CH2_Slope;

namespace {

const std::vector<std::string> kSlopeCatchers = {
    "CATCHER_CLOSEUP_BUSH",   "CATCHER_CLOSEUP_BEAR_CUB",  "CATCHER_CLOSEUP_GLACIER",
    "CATCHER_CLOSEUP_STATUE", "CATHCER_TELEPORT_TO_SHORE",
};

const std::vector<std::string> kSlopePictures = {
    "CH2-Slope_tree-1_f", "CH2-Slope_tree-2_f", "CH2-Slope_rune_f",  "SceneObject",
    "CH2-Slope_honey_f",  "SceneEatingHead",    "SceneEatingPaw",    "CH2-Slope_science-symbol_f",
    "CH2-Slope_steps_f",  "CH2-Slope_hand1_f",  "CH2-Slope_hand2_f", "CH2-Slope_ball_f",
    "CH2-Slope_rune1_f",  "CH2-Slope_rune2_f",  "CH2-Slope_rune3_f", "CH2-Slope_rune4_f",
};

const wchar_t* const kMachete = L"CH2-MACHETE";
const wchar_t* const kHoneycomb = L"CH2-HONEYCOMB";
const wchar_t* const kBoots = L"CH2-CLIMBING-BOOTS";

struct SlopeLookCase {
    const char* name;
    std::vector<std::wstring> steps;   // the slope's saved steps set true
    std::vector<std::wstring> items;   // the inventory brought
    std::vector<int> done;             // the slope's hint actions already done
    std::vector<int> openElsewhere;    // hint actions of other scenes left open
    std::vector<std::string> catchers; // the catchers that answer; the others of kSlopeCatchers do not
    std::vector<std::string> shown;    // the pictures shown; the others of kSlopePictures are hidden
    int hint;                          // the hint's action, 0 when it points on the way to another scene
    const char* hintNode;              // where it points
    const char* hintScene;             // the scene of an action elsewhere
};

const std::vector<std::string> kUntouched = {
    "CH2-Slope_tree-1_f", "CH2-Slope_tree-2_f",         "CH2-Slope_rune_f",
    "SceneObject",        "CH2-Slope_science-symbol_f", "CH2-Slope_hand1_f",
};

// `list` with `add` joined and `remove` taken out.
std::vector<std::string> With(std::vector<std::string> list, const std::vector<std::string>& add,
                              const std::vector<std::string>& remove = {}) {
    for (const std::string& name : add)
        list.push_back(name);
    for (const std::string& name : remove)
        list.erase(std::remove(list.begin(), list.end(), name), list.end());
    return list;
}

const std::vector<std::string> kAllPlaces = {"CATCHER_CLOSEUP_BUSH", "CATCHER_CLOSEUP_BEAR_CUB",
                                             "CATCHER_CLOSEUP_GLACIER", "CATCHER_CLOSEUP_STATUE"};
const std::vector<std::string> kCut = With(kUntouched, {}, {"CH2-Slope_tree-1_f", "CH2-Slope_tree-2_f"});
const std::vector<std::string> kRuneOut = With(kCut, {}, {"CH2-Slope_rune_f"});
const std::vector<std::string> kFed =
    With(kRuneOut, {"CH2-Slope_rune1_f", "CH2-Slope_honey_f"}, {"SceneObject"});
const std::vector<std::string> kSymbolOut = With(kFed, {}, {"CH2-Slope_science-symbol_f"});
const std::vector<std::string> kDown = {"CATCHER_CLOSEUP_STATUE", "CATHCER_TELEPORT_TO_SHORE"};

const SlopeLookCase kSlopeCases[] = {
    {"arrived",
     {},
     {kMachete, kHoneycomb, kBoots},
     {},
     {},
     kAllPlaces,
     kUntouched,
     471,
     "CATCHER_CLOSEUP_BUSH",
     ""},
    {"bush cut",
     {L"isMacheteApp"},
     {kHoneycomb, kBoots, L"CH2-BUSH"},
     {471},
     {},
     kAllPlaces,
     kCut,
     472,
     "CATCHER_CLOSEUP_BUSH",
     ""},
    {"rune taken from the bush",
     {L"isMacheteApp", L"isTakeRune"},
     {kHoneycomb, kBoots, L"CH2-BOREAN-RUNE-1"},
     {471, 472},
     {},
     With(kAllPlaces, {}, {"CATCHER_CLOSEUP_BUSH"}),
     kRuneOut,
     473,
     "CATCHER_CLOSEUP_STATUE",
     ""},
    {"first rune set",
     {L"isMacheteApp", L"isTakeRune", L"isInsRune1"},
     {kHoneycomb, kBoots},
     {471, 472, 473},
     {},
     With(kAllPlaces, {}, {"CATCHER_CLOSEUP_BUSH"}),
     With(kRuneOut, {"CH2-Slope_rune1_f"}),
     479,
     "CATCHER_CLOSEUP_BEAR_CUB",
     ""},
    {"bear cub fed",
     {L"isMacheteApp", L"isTakeRune", L"isInsRune1", L"isInsHONEYCOMB"},
     {kBoots},
     {471, 472, 473, 479},
     {},
     With(kAllPlaces, {}, {"CATCHER_CLOSEUP_BUSH"}),
     kFed,
     480,
     "CATCHER_CLOSEUP_BEAR_CUB",
     ""},
    {"symbol taken",
     {L"isMacheteApp", L"isTakeRune", L"isInsRune1", L"isInsHONEYCOMB", L"isTakeSCIENCESYMBOL"},
     {kBoots, L"CH2-SCIENCE-SYMBOL"},
     {471, 472, 473, 479, 480},
     {},
     {"CATCHER_CLOSEUP_GLACIER", "CATCHER_CLOSEUP_STATUE"},
     kSymbolOut,
     478,
     "CATCHER_CLOSEUP_GLACIER",
     ""},
    // Back from the shore with the second rune, the fourth and third set out of order before.
    {"climbed down, three runes set",
     {L"isMacheteApp", L"isTakeRune", L"isInsRune1", L"isInsHONEYCOMB", L"isTakeSCIENCESYMBOL", L"isBootApp",
      L"isInsRune4", L"isInsRune3"},
     {L"CH2-BOREAN-RUNE-2"},
     {471, 472, 473, 475, 476, 478, 479, 480},
     {},
     kDown,
     With(kSymbolOut, {"CH2-Slope_steps_f", "CH2-Slope_rune3_f", "CH2-Slope_rune4_f"}),
     474,
     "CATCHER_CLOSEUP_STATUE",
     ""},
    {"all four runes set",
     {L"isMacheteApp", L"isTakeRune", L"isInsRune1", L"isInsHONEYCOMB", L"isTakeSCIENCESYMBOL", L"isBootApp",
      L"isInsRune4", L"isInsRune3", L"isInsRune2"},
     {},
     {471, 472, 473, 474, 475, 476, 478, 479, 480},
     {},
     kDown,
     With(kSymbolOut,
          {"CH2-Slope_steps_f", "CH2-Slope_rune2_f", "CH2-Slope_rune3_f", "CH2-Slope_rune4_f",
           "CH2-Slope_hand2_f", "CH2-Slope_ball_f"},
          {"CH2-Slope_hand1_f"}),
     477,
     "CATCHER_CLOSEUP_STATUE",
     ""},
    // Nothing is left here: the ball belongs in the whistle carving on the second shore.
    {"ball taken",
     {L"isMacheteApp", L"isTakeRune", L"isInsRune1", L"isInsHONEYCOMB", L"isTakeSCIENCESYMBOL", L"isBootApp",
      L"isInsRune4", L"isInsRune3", L"isInsRune2", L"isTakeBall"},
     {L"CH2-ALTAR-SHPER"},
     {471, 472, 473, 474, 475, 476, 477, 478, 479, 480},
     {231},
     {"CATHCER_TELEPORT_TO_SHORE"},
     With(kSymbolOut,
          {"CH2-Slope_steps_f", "CH2-Slope_rune2_f", "CH2-Slope_rune3_f", "CH2-Slope_rune4_f",
           "CH2-Slope_hand2_f"},
          {"CH2-Slope_hand1_f"}),
     0,
     "CATHCER_TELEPORT_TO_SHORE",
     "CH2-WhistleMG"},
};

class SlopeLook : public testsupport::LocationRevisit {
protected:
    void ExpectRow(const SlopeLookCase& c) {
        ASSERT_NO_FATAL_FAILURE(Revisit("slope", CH2_Slope::kSceneId, c.items, {471, 480}, [&] {
            for (const std::wstring& key : c.steps)
                Tide::SetProfileBool(L"CH2-Slope_" + key, true);
            MarkHintsDone(c.done);
            for (int id : c.openElsewhere)
                Tide::SetProfileInt(Tide::HintObj::DoneKey(id), 0);
        }));
        ASSERT_NE(Here<CH2_Slope>(), nullptr) << "the slope's own class plays it";
        for (const std::string& name : kSlopeCatchers) {
            const bool on = std::find(c.catchers.begin(), c.catchers.end(), name) != c.catchers.end();
            EXPECT_EQ(Answers(name), on) << name;
        }
        for (const std::string& name : kSlopePictures) {
            const bool shown = std::find(c.shown.begin(), c.shown.end(), name) != c.shown.end();
            if (shown)
                EXPECT_GT(Alpha(name), 0) << name << " is shown";
            else
                EXPECT_EQ(Alpha(name), 0) << name << " is hidden";
        }
        EXPECT_EQ(m_scene->GetGuiLevel(), 0) << "no entry holds the input";
        if (c.hint > 0)
            ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
        else
            ASSERT_NO_FATAL_FAILURE(ExpectHintToward(c.hintScene, c.hintNode));
        // The entry writes nothing: the machete has not been counted and the climb does not start.
        EXPECT_EQ(Tide::GetProfileInt(L"CH2_MACHETE_COUNT", 0), 0);
        ASSERT_TRUE(m_player->WaitTicks(150));
        EXPECT_EQ(m_game->CurrentScene(), m_scene) << "nothing here starts a scene change";
    }
};

TEST_F(SlopeLook, EverySavedStepRebuildsTheSameLookAndHint) {
    for (const SlopeLookCase& c : kSlopeCases) {
        SCOPED_TRACE(c.name);
        ExpectRow(c);
    }
    ExpectNoDataGaps();
}

} // namespace
