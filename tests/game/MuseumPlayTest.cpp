// The museum played with real mouse events on the sample tree, its three visits of the chapter in one
// game, by the steps the chapter's playthrough takes, each visit arriving with what the chapter has
// brought by then. The first comes through the door the mermaid's elevator opened: the hatch and the
// search below it played to its end for the ladle, the wrench, the rack's record lifted, glued and
// taken, and the wheel medal from the village in the showcase. The second brings the gold ladle: the
// gold poured and the coin struck. The third brings the wave and the anchors, which open the
// showcase for the fisherman's key. The crown (a later chapter's item) opens the door to the way on.
// Before every step the hint button is pressed and must point at the object where the next action
// really is, or the way toward it. Wrong items and an empty hand on each place only talk.
#include "tests/support/MuseumSteps.h"

#include "content/chapter1/CH1_Museum.h"

#include "core/NamedValueStore.h"
#include "hud/InventoryPanel.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MotionCatcher.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using testsupport::HintRange;
using Tide::CH1_Museum;

namespace {

std::vector<int> Joined(std::vector<int> ids, const std::vector<int>& more) {
    ids.insert(ids.end(), more.begin(), more.end());
    return ids;
}

// The first visit: the first half, the embankment, the outskirts (but the oyster plate's box), the
// village and the fisherman's room are done as far as the chapter has come.
const std::vector<std::wstring> kFirstVisit{L"CH1-MEDALLION",
                                            L"CH1-WHISTLE",
                                            L"CH1-UNCHARGED-BATTERY",
                                            L"CH1-VIOLET-DOOR-PART",
                                            L"CH1-LEVER-JACK",
                                            L"CH1-GOLD-CUFFLINKS",
                                            L"CH1-BOLT",
                                            L"CH1-NAVAJA",
                                            L"CH1-ISINGLASS",
                                            L"CH1-IMAGE-WHEEL",
                                            L"CH1-JACK"};
const std::vector<int> kDoneBeforeTheFirstVisit =
    Joined(Joined(HintRange(40, 57), HintRange(89, 105)),
           {0, 1, 2, 3, 6, 7, 8, 11, 12, 13, 106, 107, 108, 111, 70, 74, 75, 81, 85, 86, 87});
// What the first visit leaves in the panel.
const std::vector<std::wstring> kAfterTheFirstVisit{L"CH1-MEDALLION",
                                                    L"CH1-WHISTLE",
                                                    L"CH1-UNCHARGED-BATTERY",
                                                    L"CH1-VIOLET-DOOR-PART",
                                                    L"CH1-GOLD-CUFFLINKS",
                                                    L"CH1-BOLT",
                                                    L"CH1-NAVAJA",
                                                    L"CH1-LADLE",
                                                    L"CH1-WRENCH",
                                                    L"CH1-RECORD"};

// The second visit: the fisherman's oven turned the ladle and the cufflinks into the gold ladle (the
// wrench went onto the bed's boomerang first).
const std::vector<std::wstring> kSecondVisit{
    L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-UNCHARGED-BATTERY", L"CH1-VIOLET-DOOR-PART", L"CH1-BOLT",
    L"CH1-NAVAJA",    L"CH1-RECORD",  L"CH1-LADLE-GOLD"};
const std::vector<int> kDoneInTheOven{78, 82, 83, 84};

// The third visit: the juke-box took the record and the coin, Dolores's house the medallion and the
// ring and gave the wave and the anchors.
const std::vector<std::wstring> kThirdVisit{L"CH1-WHISTLE", L"CH1-UNCHARGED-BATTERY", L"CH1-BOLT",
                                            L"CH1-NAVAJA",  L"CH1-IMAGE-WAVE",        L"CH1-IMAGE-ANHORS"};
const std::vector<int> kDoneBeforeTheThirdVisit{122, 123, 124, 125, 137, 138, 139, 58, 67, 68,
                                                69,  126, 127, 112, 31,  32,  64,  65, 66};

class MuseumPlay : public testsupport::MuseumSteps {
protected:
    // Arrives with `items` and every hint action outside the museum done, to play its search or a
    // close-up from the state `prepare` writes.
    void Arrive(const std::vector<std::wstring>& items, const std::function<void()>& prepare = {}) {
        ASSERT_NO_FATAL_FAILURE(ArriveAt("museum-play", CH1_Museum::kSceneId, items,
                                         {CH1_Museum::kHintSearch, CH1_Museum::kHintCrown}, prepare));
        ASSERT_NE(Here<CH1_Museum>(), nullptr) << "the museum's own class plays it";
    }
};

} // namespace

TEST_F(MuseumPlay, FromTheHatchToTheShowcasesKey) {
    // The skull is pressed when charged; when empty the scene is asked the question the skull asks.
    m_rechargeByEntering = false;
    ASSERT_NO_FATAL_FAILURE(ArriveAt("museum-play", CH1_Museum::kSceneId, kFirstVisit, kAllHintsOpen,
                                     [] { MarkHintsDone(kDoneBeforeTheFirstVisit); }));
    ASSERT_NE(Here<CH1_Museum>(), nullptr) << "the museum's own class plays it";

    // ---- The first visit ----
    ASSERT_NO_FATAL_FAILURE(MuseumHatch());
    ASSERT_NO_FATAL_FAILURE(MuseumSearch());
    ASSERT_NO_FATAL_FAILURE(MuseumWrench());
    ASSERT_NO_FATAL_FAILURE(MuseumRecord());
    ASSERT_NO_FATAL_FAILURE(MuseumWheel());
    ExpectInventory(kAfterTheFirstVisit);
    for (int id : Joined(HintRange(14, 15), Joined(HintRange(19, 24), {27})))
        EXPECT_TRUE(DoneSaved(id)) << id;
    for (int id : {16, 17, 18, 25, 26, 28, 29, 30})
        EXPECT_FALSE(DoneSaved(id)) << id;
    // The wrench is wanted on the fisherman's bed next.
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-FishermanRoom", "back"));

    // ---- The second visit: the gold ladle ----
    SetInventory(kSecondVisit);
    MarkHintsDone(kDoneInTheOven);
    ASSERT_NO_FATAL_FAILURE(ReturnTo(CH1_Museum::kSceneId));
    EXPECT_FALSE(Answers("CATCHER_RACK_CU")) << "the rack stays empty";
    EXPECT_FALSE(Answers("CATCHER_MUSEUM_HO")) << "the search is over";
    ASSERT_NO_FATAL_FAILURE(MuseumCoin());
    EXPECT_TRUE(SavedHolds(L"CH1-GOLD-COIN"));
    EXPECT_FALSE(SavedHolds(L"CH1-LADLE-GOLD")) << "used up";
    for (int id : HintRange(16, 18))
        EXPECT_TRUE(DoneSaved(id)) << id;
    // The record and the coin are wanted by the juke-box on the embankment.
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("", "back"));

    // ---- The third visit: the wave and the anchors ----
    SetInventory(kThirdVisit);
    MarkHintsDone(kDoneBeforeTheThirdVisit);
    ASSERT_NO_FATAL_FAILURE(ReturnTo(CH1_Museum::kSceneId));
    EXPECT_EQ(Alpha("CH1-Museum_wheel-patch_f"), 0) << "the wheel medal is still in its slot";
    ASSERT_NO_FATAL_FAILURE(MuseumKey());
    ExpectInventory(
        {L"CH1-WHISTLE", L"CH1-UNCHARGED-BATTERY", L"CH1-BOLT", L"CH1-NAVAJA", L"CH1-KEY-FISHERMAN"});
    for (int id : HintRange(14, 29))
        EXPECT_TRUE(DoneSaved(id)) << id;
    // The key opens the fisherman's niche.
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-FishermanRoom", "back"));
}

TEST_F(MuseumPlay, TheCrownOpensTheDoorToTheWayOn) {
    // Everything but the crown is done.
    ASSERT_NO_FATAL_FAILURE(ArriveAt("museum-door", CH1_Museum::kSceneId, {L"CH1-IMAGE-CORONA"},
                                     {CH1_Museum::kHintCrown, CH1_Museum::kHintCrown}, [] {
                                         // The sea hall's first action, where the way up leads.
                                         Tide::SetProfileInt(L"HINT_OBJ_249", 0);
                                     }));
    ASSERT_NO_FATAL_FAILURE(MuseumCrownDoor());
    EXPECT_FALSE(SavedHolds(L"CH1-IMAGE-CORONA")) << "used up";
    ASSERT_NO_FATAL_FAILURE(MuseumUpToTheSeaHall());
}

// ---- Wrong items and an empty hand ----

namespace {

struct MuseumWrongCase {
    const char* name;
    const char* opener; // the room's catcher of the close-up
    const char* closeUp;
    std::vector<const wchar_t*> saved;
    const wchar_t* held; // null: an empty hand
    const char* target;
    std::vector<std::wstring> lines; // the message lines it may say
};

const std::vector<std::wstring> kGeneric{L"bb_you_must_try_something_else", L"bb_this_wont_help",
                                         L"bb_its_not_what_i_need"};
const std::vector<const wchar_t*> kMuseumJackWorked{L"isJackUsed", L"isJackLeverUsed", L"isJackClicked"};

const MuseumWrongCase kWrongCases[] = {{"MachineSolidGold",
                                        "CATCHER_MACHINE_CU",
                                        "CH1-Museum-MachineCU",
                                        {},
                                        L"CH1-GOLD-CUFFLINKS",
                                        "CATCHER_CLICK_MACHINE",
                                        {L"BB_CH1-MUSEUM_MACHINE_ADD_SOLID_GOLD"}},
                                       {"MachineEmptyHand",
                                        "CATCHER_MACHINE_CU",
                                        "CH1-Museum-MachineCU",
                                        {},
                                        nullptr,
                                        "CATCHER_CLICK_MACHINE",
                                        {L"BB_CH1-MUSEUM_MACHINE_EMPTY_CLICK"}},
                                       {"MachineWrongItem",
                                        "CATCHER_MACHINE_CU",
                                        "CH1-Museum-MachineCU",
                                        {},
                                        L"CH1-LADLE",
                                        "CATCHER_CLICK_MACHINE",
                                        kGeneric},
                                       {"RackEmptyHand",
                                        "CATCHER_RACK_CU",
                                        "CH1-Museum-RackCU",
                                        {},
                                        nullptr,
                                        "CATCHER_CLICK_PUSH_JACK",
                                        {L"BB_CH1-MUSEUM_RACK_EMPTY_CLICK"}},
                                       {"RackWrongItem",
                                        "CATCHER_RACK_CU",
                                        "CH1-Museum-RackCU",
                                        {},
                                        L"CH1-LEVER-JACK",
                                        "CATCHER_CLICK_PUSH_JACK",
                                        kGeneric},
                                       {"SocketEmptyHand",
                                        "CATCHER_RACK_CU",
                                        "CH1-Museum-RackCU",
                                        {L"isJackUsed"},
                                        nullptr,
                                        "CATCHER_ADD_LEVER",
                                        {L"BB_CH1-MUSEUM_LEVER_NEEDED_EMPTY_CLICK"}},
                                       {"SocketWrongItem",
                                        "CATCHER_RACK_CU",
                                        "CH1-Museum-RackCU",
                                        {L"isJackUsed"},
                                        L"CH1-ISINGLASS",
                                        "CATCHER_ADD_LEVER",
                                        kGeneric},
                                       {"GlueBeforeTheJack",
                                        "CATCHER_RACK_CU",
                                        "CH1-Museum-RackCU",
                                        {L"isJackUsed"},
                                        L"CH1-ISINGLASS",
                                        "CATCHER_CLICK_WRONG_MOMENT",
                                        {L"BB_CH1-MUSEUM_RACK_MOMENT_BEFORE_JACK_USED"}},
                                       {"EmptyHandBeforeTheJack",
                                        "CATCHER_RACK_CU",
                                        "CH1-Museum-RackCU",
                                        {L"isJackUsed"},
                                        nullptr,
                                        "CATCHER_CLICK_WRONG_MOMENT",
                                        {L"BB_CH1-MUSEUM_RACK_EMPTY_BEFORE_JACK_USED"}},
                                       {"ElseBeforeTheJack",
                                        "CATCHER_RACK_CU",
                                        "CH1-Museum-RackCU",
                                        {L"isJackUsed"},
                                        L"CH1-IMAGE-WAVE",
                                        "CATCHER_CLICK_WRONG_MOMENT",
                                        {L"BB_CH1-MUSEUM_RACK_ELSE_BEFORE_JACK_USED"}},
                                       {"GluePlaceEmptyHand",
                                        "CATCHER_RACK_CU",
                                        "CH1-Museum-RackCU",
                                        kMuseumJackWorked,
                                        nullptr,
                                        "CATCHER_CLICK_MOMENT",
                                        {L"BB_CH1-MUSEUM_MOMENT_EMPTY_CLICK"}},
                                       {"GluePlaceWrongItem", "CATCHER_RACK_CU", "CH1-Museum-RackCU",
                                        kMuseumJackWorked, L"CH1-IMAGE-WAVE", "CATCHER_CLICK_MOMENT",
                                        kGeneric},
                                       {"ShowcaseEmptyHand",
                                        "CATCHER_SHOWCASE_CU",
                                        "CH1-Museum-ShowcaseCU",
                                        {},
                                        nullptr,
                                        "CATCHER_CLICK_PICTURES",
                                        {L"BB_CH1-MUSEUM_SHOWCASE_EMPTY_CLICK"}},
                                       {"ShowcaseWrongItem",
                                        "CATCHER_SHOWCASE_CU",
                                        "CH1-Museum-ShowcaseCU",
                                        {},
                                        L"CH1-LADLE",
                                        "CATCHER_CLICK_PICTURES",
                                        kGeneric}};

// The items held on the wrong places; the panel shows six at once.
const std::vector<std::wstring> kWrongItems{L"CH1-GOLD-CUFFLINKS", L"CH1-LADLE",     L"CH1-JACK",
                                            L"CH1-LEVER-JACK",     L"CH1-ISINGLASS", L"CH1-IMAGE-WAVE"};
const std::vector<const wchar_t*> kMuseumPlaySteps{
    L"isLukeOpen",           L"isCrownUsed",     L"isLadleUsed",      L"isLeverUsed",
    L"isJackUsed",           L"isJackLeverUsed", L"isJackClicked",    L"isOsinglassUsed",
    L"isPlateCornerClicked", L"isWheelUsed",     L"isShowcaseClicked"};

class MuseumWrongItemPlay : public MuseumPlay {
protected:
    // Enters the museum with only `saved` written and the wrong items in the panel; the game starts at
    // the first call.
    void EnterAt(const std::vector<const wchar_t*>& saved) {
        auto write = [&] {
            for (const wchar_t* key : kMuseumPlaySteps)
                Tide::SetProfileBool(std::wstring(L"CH1-Museum_") + key, false);
            for (const wchar_t* key : saved)
                Tide::SetProfileBool(std::wstring(L"CH1-Museum_") + key, true);
        };
        if (m_game == nullptr) {
            ASSERT_NO_FATAL_FAILURE(Arrive(kWrongItems, write));
            return;
        }
        write();
        SetInventory(kWrongItems);
        ASSERT_NO_FATAL_FAILURE(EnterSaved());
    }
};

} // namespace

TEST_F(MuseumWrongItemPlay, EveryPlaceOnlyTalksAndChangesNothing) {
    for (const MuseumWrongCase& c : kWrongCases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(EnterAt(c.saved));
        ASSERT_NO_FATAL_FAILURE(Open(c.opener, c.closeUp));
        if (c.held != nullptr) {
            ASSERT_NO_FATAL_FAILURE(Hold(c.held));
        }
        ASSERT_TRUE(m_player->Click(std::string("shelf:") + c.target)) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitTicks(10));
        const std::wstring said = MessageKey();
        EXPECT_NE(std::find(c.lines.begin(), c.lines.end(), said), c.lines.end())
            << "said " << testsupport::narrow(said);
        if (c.held != nullptr) {
            EXPECT_TRUE(m_panel->HasItem(c.held)) << "the item is kept";
        }
        EXPECT_EQ(SavedInventory(), kWrongItems);
        EXPECT_EQ(m_scene->GetCurrentCloseUpName(), c.closeUp);
        for (int id = CH1_Museum::kHintSearch; id <= CH1_Museum::kHintCrown; ++id)
            EXPECT_FALSE(Done(id)) << id;
        for (const wchar_t* key : kMuseumPlaySteps)
            EXPECT_EQ(Saved(key), std::find(c.saved.begin(), c.saved.end(), key) != c.saved.end())
                << testsupport::narrow(key);
    }
}
