// The submarine entered at every saved step of its script, on the real scene of the sample tree, in
// the bonus chapter's save slot: Vasco's first talk, the control panel's lever and accumulator in
// either order and the engine started, the front seat's papers, batteries and radio, and the luggage
// with its agent and shell. The look (which catchers answer, which pictures show, the open close-up's
// catchers and pictures, Vasco's close-up opening by itself) and the hint button's answer are rebuilt
// from the saved steps alone.
#include "content/bonus/CE_Submarine.h"

#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "hud/HintPanelBtn.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/VertexAnimObj.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/SceneLook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace submarine_look {

using Submarine = Tide::CE_Submarine;

// The look is checked by asking the scene about just these names, so a new catcher must be added
// here before a row can notice it.
const std::vector<std::string> kSubmarineCatchers = {"CATCHER_VascoCU", "CATCHER_ControlPanelCU",
                                                     "CATCHER_FrontSeatCU", "CATCHER_LuggageCU"};
// Several of these replace one another as steps are saved. The lever is up once put in and down
// once pulled. The photo looked at removes list1, the list read removes list2. The batteries go
// from missing to present, and the closed cover hides both pictures. The star shows only between
// the opener's use and the luggage's opening.
const std::vector<std::string> kSubmarinePictures = {
    "CE-Submarine_CE-DOLORES-PHOTO_f", "CE-Submarine_lever-up_f",      "CE-Submarine_lever-down_f",
    "CE-Submarine_ce-accumulator_f",   "CE-Submarine_list1_f",         "CE-Submarine_list2_f",
    "CE-Submarine_no-batteries_f",     "CE-Submarine_with-batteries_f", "CE-Submarine_radio_f",
    "CE-Submarine_star_f",             "CE-Submarine_closed-patch_f",  "CE-Submarine_CE-ANTICORROSIAN_f"};
// One list serves the control panel, the front seat and the luggage. A row therefore also checks
// that no catcher belonging to another close-up answers in the open one. The spelling CATHCER is
// part of the names, and the rows must repeat it letter by letter.
const std::vector<std::string> kCloseUpCatchers = {
    "CATHCER_PUT_LEVER",        "CATHCER_PUT_ACCUMULATOR", "CATHCER_CLICK_ON_LEVER", "CATCHER_FrontSeatCUPhoto",
    "CATCHER_FrontSeatCUList",  "CATHCER_PUT_BATTERIES",   "CATHCER_CLICK_ON_RADIO", "CATHCER_PUT_OPENER",
    "CATHCER_OPEN",             "CATHCER_TAKE_ANTICORROSIAN"};
// Shared by the three close-ups like the catchers above. The shell comes from the class's
// constant, while the rows spell its name out, so changing the constant means changing those rows
// as well.
const std::vector<std::string> kCloseUpPictures = {
    "CE-Submarine-ControlPanelCU_accumulator_f", "CE-Submarine-FrontSeatCU_paper1_f",
    "CE-Submarine-FrontSeatCU_paper2_f",         "CE-Submarine-FrontSeatCU_battery_f",
    "CE-Submarine-FrontSeatCU_screen_f",         "CE-Submarine-LuggageCU_luggage-opener_f",
    "CE-Submarine-LuggageCU_open-luggage_f",     "CE-Submarine-LuggageCU_CE-ANTICORROSIAN_f",
    Submarine::kLuggageShell};

// Pairs a saved step with the hint it settles. ExpectRow marks that hint done along with the step,
// so the hint button is left with the next open one. The talk settles kHintBlueprint here, while
// kHintFirstTalk is marked separately. The taken shell has no pair and settles no hint.
const std::pair<const wchar_t*, int> kHintOfSubmarineStep[] = {
    {Submarine::kVascoSpokeKey, Submarine::kHintBlueprint}, {Submarine::kPhotoTakenKey, Submarine::kHintPhoto},
    {Submarine::kAccumulatorPutKey, Submarine::kHintAccumulator}, {Submarine::kLeverPutKey, Submarine::kHintLever},
    {Submarine::kLeverPulledKey, Submarine::kHintPullLever}, {Submarine::kPhotoWatchedKey, Submarine::kHintWatchPhoto},
    {Submarine::kListReadKey, Submarine::kHintReadList},     {Submarine::kBatteriesPutKey, Submarine::kHintBatteries},
    {Submarine::kRadioClickedKey, Submarine::kHintRadioCover}, {Submarine::kRadioTakenKey, Submarine::kHintRadio},
    {Submarine::kOpenerUsedKey, Submarine::kHintOpener},     {Submarine::kLuggageOpenedKey, Submarine::kHintOpenLuggage},
    {Submarine::kAgentTakenKey, Submarine::kHintAgent},
};

// Makes a row skip the hint check altogether; it does not claim that the button has nothing to
// say. The rows using it save steps out of their usual order.
constexpr int kNoHintAsked = -1;

// One saved situation and the look it must give. The name lists are single strings with spaces
// between the names, split by Words before they are compared.
struct SubmarineLookCase {
    const char* name;
    // Step keys without the scene's prefix, which ExpectRow adds. The order within a row has no
    // effect on the saved flags.
    std::vector<const wchar_t*> steps;
    // Kept apart from the steps because its key is stored as it stands, without the prefix added
    // to theirs.
    bool conversation;
    std::vector<std::wstring> items;
    const char* catchersOn;
    const char* shown;
    int hint;
    // The node handed to ExpectHint along with the hint, here the catcher of the close-up where
    // the next step is done. Null when no hint is asked.
    const char* hintNode;
    const char* closeUp; // opened by its catcher after the hint, or null
    // Null together with `closeUp`; the row then ends before this field and the two after it are
    // read.
    const char* closeUpCatcher;
    const char* closeUpOn;
    const char* closeUpShown;
};

const char* const kSeatAndLuggage = "CE-Submarine_list1_f CE-Submarine_list2_f CE-Submarine_no-batteries_f "
                                    "CE-Submarine_radio_f CE-Submarine_closed-patch_f CE-Submarine_CE-ANTICORROSIAN_f";
// The same four names as kSubmarineCatchers: no part of the submarine is finished yet and no
// conversation has begun.
const char* const kAllCloseUps = "CATCHER_VascoCU CATCHER_ControlPanelCU CATCHER_FrontSeatCU CATCHER_LuggageCU";
// Part of every row. Without it Vasco's close-up would open by itself on entry, and ExpectRow
// requires that none is open.
const wchar_t* const kSpoke = Submarine::kVascoSpokeKey;

// The rows first follow the control panel, with the lever and the accumulator each put in alone,
// then the front seat, then the luggage. Some save a later step without the earlier ones: "opener
// in" has no photo taken, so the photo still shows. This pins down that each picture depends on
// its own steps. A place stops answering when it is finished: the panel once the lever is pulled,
// the seat once the radio is taken, the luggage only when both agent and shell are gone.
const SubmarineLookCase kSubmarineCases[] = {
    {"talk heard", {kSpoke}, false, {}, kAllCloseUps,
     "CE-Submarine_CE-DOLORES-PHOTO_f CE-Submarine_list1_f CE-Submarine_list2_f CE-Submarine_no-batteries_f "
     "CE-Submarine_radio_f CE-Submarine_closed-patch_f CE-Submarine_CE-ANTICORROSIAN_f",
     Submarine::kHintPhoto, "CATCHER_ControlPanelCU", Submarine::kControlPanelCloseUp, "CATCHER_ControlPanelCU",
     "CATHCER_PUT_LEVER CATHCER_PUT_ACCUMULATOR", ""},
    {"lever in, no accumulator", {kSpoke, Submarine::kPhotoTakenKey, Submarine::kLeverPutKey}, false,
     {Submarine::kAccumulator}, kAllCloseUps, "CE-Submarine_lever-up_f CE-Submarine_list1_f "
     "CE-Submarine_list2_f CE-Submarine_no-batteries_f CE-Submarine_radio_f CE-Submarine_closed-patch_f "
     "CE-Submarine_CE-ANTICORROSIAN_f",
     Submarine::kHintAccumulator, "CATCHER_ControlPanelCU", Submarine::kControlPanelCloseUp,
     "CATCHER_ControlPanelCU", "CATHCER_PUT_ACCUMULATOR", ""},
    {"accumulator in, no lever", {kSpoke, Submarine::kPhotoTakenKey, Submarine::kAccumulatorPutKey}, false,
     {Submarine::kLever}, kAllCloseUps,
     "CE-Submarine_ce-accumulator_f CE-Submarine_list1_f CE-Submarine_list2_f CE-Submarine_no-batteries_f "
     "CE-Submarine_radio_f CE-Submarine_closed-patch_f CE-Submarine_CE-ANTICORROSIAN_f",
     Submarine::kHintLever, "CATCHER_ControlPanelCU", Submarine::kControlPanelCloseUp, "CATCHER_ControlPanelCU",
     "CATHCER_PUT_LEVER", "CE-Submarine-ControlPanelCU_accumulator_f"},
    {"both in", {kSpoke, Submarine::kPhotoTakenKey, Submarine::kAccumulatorPutKey, Submarine::kLeverPutKey}, false,
     {}, kAllCloseUps,
     "CE-Submarine_lever-up_f CE-Submarine_ce-accumulator_f CE-Submarine_list1_f CE-Submarine_list2_f "
     "CE-Submarine_no-batteries_f CE-Submarine_radio_f CE-Submarine_closed-patch_f CE-Submarine_CE-ANTICORROSIAN_f",
     Submarine::kHintPullLever, "CATCHER_ControlPanelCU", Submarine::kControlPanelCloseUp,
     "CATCHER_ControlPanelCU", "CATHCER_CLICK_ON_LEVER", "CE-Submarine-ControlPanelCU_accumulator_f"},
    {"engine started, conversation begun",
     {kSpoke, Submarine::kPhotoTakenKey, Submarine::kAccumulatorPutKey, Submarine::kLeverPutKey,
      Submarine::kLeverPulledKey},
     true, {}, "CATCHER_FrontSeatCU CATCHER_LuggageCU",
     "CE-Submarine_lever-down_f CE-Submarine_ce-accumulator_f CE-Submarine_list1_f CE-Submarine_list2_f "
     "CE-Submarine_no-batteries_f CE-Submarine_radio_f CE-Submarine_closed-patch_f CE-Submarine_CE-ANTICORROSIAN_f",
     Submarine::kHintWatchPhoto, "CATCHER_FrontSeatCU", Submarine::kFrontSeatCloseUp, "CATCHER_FrontSeatCU",
     "CATCHER_FrontSeatCUPhoto",
     "CE-Submarine-FrontSeatCU_paper1_f CE-Submarine-FrontSeatCU_paper2_f CE-Submarine-FrontSeatCU_screen_f"},
    {"photo looked at", {kSpoke, Submarine::kPhotoWatchedKey}, false, {}, kAllCloseUps,
     "CE-Submarine_CE-DOLORES-PHOTO_f CE-Submarine_list2_f CE-Submarine_no-batteries_f CE-Submarine_radio_f "
     "CE-Submarine_closed-patch_f CE-Submarine_CE-ANTICORROSIAN_f",
     kNoHintAsked, nullptr, Submarine::kFrontSeatCloseUp, "CATCHER_FrontSeatCU", "CATCHER_FrontSeatCUList",
     "CE-Submarine-FrontSeatCU_paper1_f CE-Submarine-FrontSeatCU_screen_f"},
    {"list read", {kSpoke, Submarine::kPhotoTakenKey, Submarine::kPhotoWatchedKey, Submarine::kListReadKey}, false,
     {Submarine::kBatteries}, kAllCloseUps,
     "CE-Submarine_no-batteries_f CE-Submarine_radio_f CE-Submarine_closed-patch_f CE-Submarine_CE-ANTICORROSIAN_f",
     Submarine::kHintBatteries, "CATCHER_FrontSeatCU", Submarine::kFrontSeatCloseUp, "CATCHER_FrontSeatCU",
     "CATHCER_PUT_BATTERIES", "CE-Submarine-FrontSeatCU_screen_f"},
    {"batteries in",
     {kSpoke, Submarine::kPhotoTakenKey, Submarine::kPhotoWatchedKey, Submarine::kListReadKey,
      Submarine::kBatteriesPutKey},
     false, {}, kAllCloseUps,
     "CE-Submarine_with-batteries_f CE-Submarine_radio_f CE-Submarine_closed-patch_f CE-Submarine_CE-ANTICORROSIAN_f",
     Submarine::kHintRadioCover, "CATCHER_FrontSeatCU", Submarine::kFrontSeatCloseUp, "CATCHER_FrontSeatCU",
     "CATHCER_CLICK_ON_RADIO", "CE-Submarine-FrontSeatCU_battery_f CE-Submarine-FrontSeatCU_screen_f"},
    {"cover closed",
     {kSpoke, Submarine::kPhotoTakenKey, Submarine::kPhotoWatchedKey, Submarine::kListReadKey,
      Submarine::kBatteriesPutKey, Submarine::kRadioClickedKey},
     false, {}, kAllCloseUps, "CE-Submarine_radio_f CE-Submarine_closed-patch_f CE-Submarine_CE-ANTICORROSIAN_f",
     Submarine::kHintRadio, "CATCHER_FrontSeatCU", Submarine::kFrontSeatCloseUp, "CATCHER_FrontSeatCU", "", ""},
    {"radio taken",
     {kSpoke, Submarine::kPhotoTakenKey, Submarine::kPhotoWatchedKey, Submarine::kListReadKey,
      Submarine::kBatteriesPutKey, Submarine::kRadioClickedKey, Submarine::kRadioTakenKey},
     false, {Submarine::kOpener}, "CATCHER_VascoCU CATCHER_ControlPanelCU CATCHER_LuggageCU",
     "CE-Submarine_closed-patch_f CE-Submarine_CE-ANTICORROSIAN_f", Submarine::kHintOpener, "CATCHER_LuggageCU",
     Submarine::kLuggageCloseUp, "CATCHER_LuggageCU", "CATHCER_PUT_OPENER", ""},
    {"opener in", {kSpoke, Submarine::kOpenerUsedKey}, false, {}, kAllCloseUps,
     "CE-Submarine_CE-DOLORES-PHOTO_f CE-Submarine_star_f CE-Submarine_closed-patch_f "
     "CE-Submarine_CE-ANTICORROSIAN_f " "CE-Submarine_list1_f CE-Submarine_list2_f CE-Submarine_no-batteries_f "
     "CE-Submarine_radio_f",
     kNoHintAsked, nullptr, Submarine::kLuggageCloseUp, "CATCHER_LuggageCU", "CATHCER_OPEN",
     "CE-Submarine-LuggageCU_luggage-opener_f"},
    {"luggage opened", {kSpoke, Submarine::kOpenerUsedKey, Submarine::kLuggageOpenedKey}, false, {}, kAllCloseUps,
     "CE-Submarine_CE-DOLORES-PHOTO_f CE-Submarine_CE-ANTICORROSIAN_f " "CE-Submarine_list1_f CE-Submarine_list2_f "
     "CE-Submarine_no-batteries_f CE-Submarine_radio_f",
     kNoHintAsked, nullptr, Submarine::kLuggageCloseUp, "CATCHER_LuggageCU",
     "CATHCER_TAKE_ANTICORROSIAN",
     "CE-Submarine-LuggageCU_luggage-opener_f CE-Submarine-LuggageCU_open-luggage_f "
     "CE-Submarine-LuggageCU_CE-ANTICORROSIAN_f CE-Submarine-LuggageCU_CE-Submarine-LuggageCU-shell_v"},
    {"agent taken, shell left",
     {kSpoke, Submarine::kOpenerUsedKey, Submarine::kLuggageOpenedKey, Submarine::kAgentTakenKey}, false, {},
     kAllCloseUps,
     "CE-Submarine_CE-DOLORES-PHOTO_f CE-Submarine_list1_f CE-Submarine_list2_f CE-Submarine_no-batteries_f "
     "CE-Submarine_radio_f",
     kNoHintAsked, nullptr, Submarine::kLuggageCloseUp, "CATCHER_LuggageCU", "",
     "CE-Submarine-LuggageCU_luggage-opener_f CE-Submarine-LuggageCU_open-luggage_f "
     "CE-Submarine-LuggageCU_CE-Submarine-LuggageCU-shell_v"},
    {"agent and shell taken",
     {kSpoke, Submarine::kOpenerUsedKey, Submarine::kLuggageOpenedKey, Submarine::kAgentTakenKey,
      Submarine::kShellTakenKey},
     false, {}, "CATCHER_VascoCU CATCHER_ControlPanelCU CATCHER_FrontSeatCU",
     "CE-Submarine_CE-DOLORES-PHOTO_f CE-Submarine_list1_f CE-Submarine_list2_f CE-Submarine_no-batteries_f "
     "CE-Submarine_radio_f",
     kNoHintAsked, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// Adds to the revisit support one routine that saves a situation, enters the submarine and
// compares everything a row describes.
class SubmarineLook : public testsupport::LocationRevisit {
protected:
    // Works from the outside in: the scene's own look, then the hint, then the close-up. The hint
    // comes before the close-up is opened because the expected node is a catcher of the scene
    // itself.
    void ExpectRow(const SubmarineLookCase& c) {
        // A fatal failure inside a helper leaves only that helper, so the macro is needed to end
        // this row as well. The lambda writes the saved values from which the scene has to rebuild
        // its look.
        ASSERT_NO_FATAL_FAILURE(Revisit("submarine-look", Submarine::kSceneId, c.items, {}, [&] {
            Tide::SetSaveSlot(1);
            // The hint button is saved as ready and filled, so a hint can be asked for at once
            // instead of after its filling time.
            Tide::SetProfileInt(L"HINT_PANEL_BTN_STATE", Tide::HintPanelBtn::kReady);
            Tide::SetProfileFloat(L"HINT_PANEL_BTN_FILL", 360.0f);
            SetInventory(c.items);
            // The two ids act as bounds, since rows go on to expect hints between them, such as
            // kHintAccumulator, which this call does not name. With the hints outside already
            // done, the button's answer has to come from the submarine's own steps.
            MarkHintsDoneOutside({Submarine::kHintPhoto, Submarine::kHintRadio});
            MarkHintsDone({Submarine::kHintFirstTalk});
            for (const wchar_t* key : c.steps) {
                // Step keys are stored under the scene's prefix, while the keys in the rows and in
                // the hint table go without it. The search below therefore compares the bare key.
                Tide::SetProfileBool(std::wstring(L"CE-Submarine_") + key, true);
                // Builds a wstring so that the keys are compared by their text; two equal keys
                // need not share one address.
                for (const auto& [step, hint] : kHintOfSubmarineStep)
                    if (std::wstring(step) == key) MarkHintsDone({hint});
            }
            // Written for every row, also when false, so that the row with the engine started does
            // not pass its conversation on to the next.
            Tide::SetProfileBool(Submarine::kConversationKey, c.conversation);
        }));
        // Asserted, not just expected: with another class in its place the comparisons below would
        // say nothing about the submarine.
        ASSERT_NE(Here<Submarine>(), nullptr) << "the submarine's own class plays it";
        EXPECT_EQ(m_scene->GetCurrentCloseUp(), nullptr) << "Vasco's close-up opens by itself only before his talk";
        EXPECT_EQ(testsupport::AnsweringIn(*m_scene, kSubmarineCatchers), testsupport::Words(c.catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*m_scene, kSubmarinePictures), testsupport::Words(c.shown));
        if (c.hint != kNoHintAsked) {
            ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
        }
        // The row with both agent and shell taken ends here, since the luggage no longer answers
        // and there is nothing left to open in it.
        if (c.closeUp == nullptr) return;
        ASSERT_NO_FATAL_FAILURE(Open(c.closeUpCatcher, c.closeUp));
        // Fetched only after Open, because the check on entry has just required that no close-up
        // was there.
        Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
        ASSERT_NE(closeUp, nullptr);
        EXPECT_EQ(testsupport::AnsweringIn(*closeUp, kCloseUpCatchers), testsupport::Words(c.closeUpOn));
        EXPECT_EQ(testsupport::ShownIn(*closeUp, kCloseUpPictures), testsupport::Words(c.closeUpShown));
        // A close-up without this animation gives null and skips the check. The short type name
        // comes from the using at the end of the class, which works because member bodies see the
        // whole class.
        if (VertexAnimObj* lever = closeUp->FindVertexAnimObj("vao_Lever")) {
            EXPECT_FALSE(lever->IsPlaying());
            // A restored lever has to rest at one end of its animation without playing it again:
            // on the first frame before the pull, on the last one after it. Frames count from 0,
            // so an animation of 20 frames would rest at 19.
            EXPECT_EQ(lever->GetFrame(), Saved(Submarine::kLeverPulledKey) ? float(lever->GetFrameCount() - 1) : 0.0f);
        }
    }
    using VertexAnimObj = Tide::VertexAnimObj;
};

TEST_F(SubmarineLook, EverySavedStepRebuildsTheSameLook) {
    // ExpectRow is called without a fatal-failure guard, so a row that breaks off does not keep
    // the following rows from being tried. The trace names the row in each message.
    for (const SubmarineLookCase& c : kSubmarineCases) {
        SCOPED_TRACE(c.name);
        ExpectRow(c);
    }
}

TEST_F(SubmarineLook, VascosCloseUpOpensByItselfUntilHisFirstTalkHasClosed) {
    // Prepared much like a row of the table, but with no step saved and kHintFirstTalk not marked
    // separately: this is the player's first entry.
    ASSERT_NO_FATAL_FAILURE(Revisit("submarine-look", Submarine::kSceneId, {L"CE-HAMMER"}, {}, [&] {
        Tide::SetSaveSlot(1);
        Tide::SetProfileInt(L"HINT_PANEL_BTN_STATE", Tide::HintPanelBtn::kReady);
        Tide::SetProfileFloat(L"HINT_PANEL_BTN_FILL", 360.0f);
        SetInventory({L"CE-HAMMER"});
        MarkHintsDoneOutside({Submarine::kHintPhoto, Submarine::kHintRadio});
    }));
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Submarine::kVascoCloseUp);
    // Asserted before its id is read, since the next line goes through the pointer.
    ASSERT_NE(OpenMonolog(), nullptr);
    EXPECT_EQ(OpenMonolog()->GetId(), Submarine::kFirstTalkMonolog);
    // The hint is already settled while the talk is still open. The step kVascoSpokeKey comes
    // later than that, as the return below shows.
    EXPECT_TRUE(Done(Submarine::kHintFirstTalk));
    // Left before the talk has closed: the next entry opens him again.
    ASSERT_NO_FATAL_FAILURE(ReturnTo(Submarine::kSceneId));
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Submarine::kVascoCloseUp);
    ASSERT_NE(OpenMonolog(), nullptr);
    // The talk has now been opened twice and closed neither time, so the step must still be
    // unsaved. Saving it at the opening would lose the talk for a player who leaves during it.
    EXPECT_FALSE(Saved(Submarine::kVascoSpokeKey));
    // The conversation begun (and the game left during it): his close-up stays shut for good.
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    // Writes the flag directly in place of playing the conversation's beginning. ReturnTo then
    // enters on the values saved so far, with no preparation of its own.
    Tide::SetProfileBool(Submarine::kConversationKey, true);
    ASSERT_NO_FATAL_FAILURE(ReturnTo(Submarine::kSceneId));
    EXPECT_EQ(m_scene->GetCurrentCloseUp(), nullptr);
    // This sets the conversation apart from the first talk: after the talk alone, Vasco's catcher
    // still answers in the rows above, but once the conversation has begun he can no longer be
    // opened by hand either.
    EXPECT_FALSE(Answers(Submarine::kVascoCatcher));
}

} // namespace submarine_look
