// The city embankment played with real mouse events on the sample tree, visit by visit, in one game.
// The first visit, from the dam's journey with both pearls: the opening cut-scene, the window's movie
// and its door part, the newspaper, the pearls in the statue and the morning star that falls, and the
// street up to the outskirts. Then the visit with the record and the coin the outskirts, the village,
// the fisherman's room and the museum gave: the juke-box's game and the door's game played to their
// wins, the door opening once into Dolores's house. Before every step the hint button is asked and
// must point at the object where the step's action is.
#include "content/chapter1/CH1_CityEmbankment.h"

#include "core/NamedValueStore.h"
#include "hud/InventoryItemKeys.h"
#include "scenes/Tutorial.h"
#include "scenes/VaoDoors.h"
#include "tests/support/CityEmbankmentSteps.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::HintRange;
using Tide::CH1_CityEmbankment;

namespace {

// The hint actions done when the chapter's first half ends with the journey here.
std::vector<int> FirstHalf() {
    std::vector<int> ids = HintRange(40, 57);
    for (int id : HintRange(89, 105))
        ids.push_back(id);
    return ids;
}

// The hint actions done between the first visit and the one with the record and the coin: the
// outskirts' lever, morning star, search and bolt; the village's knife, pearl, isinglass and wheel;
// the fisherman's room's search, newspaper, oven, bolt, knife and mermaid, and later the wrench and
// the gold ladle; the mermaid's game; the museum's hatch, wrench, jack, record and wheel, and later
// the gold coin.
const std::vector<int> kBetweenTheVisits = {8,  11, 12, 13, 106, 107, 108, 111, 70, 74, 75,
                                            81, 85, 86, 87, 6,   7,   14,  15,  19, 20, 21,
                                            22, 23, 24, 27, 78,  82,  83,  84,  16, 17, 18};

class CityEmbankmentPlay : public testsupport::CityEmbankmentSteps {
protected:
    static void SetCount(const std::wstring& item, int count) {
        Tide::SetProfileInt(Tide::ItemCountKey(item), count);
    }
    // The tutorial was declined on the island.
    static void DeclineTutorial() {
        Tide::SetProfileBool(L"IS_DLG_SHOWED_TUTORIAL", true);
        Tide::SetProfileBool(L"TUTORIAL_SKIPPED", true);
        Tide::SetProfileInt(L"TUTORIAL_SKIPED", 1);
        Tide::Tutorial::SkipTutorial();
    }
};

} // namespace

TEST_F(CityEmbankmentPlay, FromTheArrivalOverTheTwoGamesToTheDoorIntoDoloresHouse) {
    // A skull still recharging from the last press is not recharged: the scene is asked the question
    // the skull asks.
    m_rechargeByEntering = false;

    // ---- The first visit: the journey from the dam brings both pearls ----
    ASSERT_NO_FATAL_FAILURE(ArriveAt(
        "embankment-play", CH1_CityEmbankment::kSceneId,
        {L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-PEARLS", L"CH1-UNCHARGED-BATTERY"}, kAllHintsOpen, [] {
            SetCount(L"CH1-PEARLS", 2);
            MarkHintsDone(FirstHalf());
            DeclineTutorial();
        }));
    ASSERT_NO_FATAL_FAILURE(EmbankmentArrival());
    ASSERT_NO_FATAL_FAILURE(EmbankmentCutScene());
    ASSERT_NO_FATAL_FAILURE(EmbankmentWindow());
    ASSERT_NO_FATAL_FAILURE(EmbankmentNewspaper());
    ASSERT_NO_FATAL_FAILURE(EmbankmentPearls());
    ASSERT_NO_FATAL_FAILURE(EmbankmentMorningStar());
    ExpectInventory({L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-UNCHARGED-BATTERY", L"CH1-VIOLET-DOOR-PART",
                     L"CH1-GAZETA", L"CH1-MORGENSTERNHAND"});
    // Nothing is left here: the way leads up to the outskirts' lever.
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-CityOutskirts", "CATCHER_UP_OUTSKIRTS"));
    ASSERT_NE(LeaveThrough("CATCHER_UP_OUTSKIRTS", "CH1-CityOutskirts"), nullptr);

    // ---- What the other locations give and take before the player comes back ----
    for (const wchar_t* used : {L"CH1-GAZETA", L"CH1-MORGENSTERNHAND"})
        RemoveFromInventory(used);
    for (const wchar_t* got : {L"CH1-BOLT", L"CH1-NAVAJA", L"CH1-PEARLS", L"CH1-RECORD", L"CH1-GOLD-COIN"})
        AddToInventory(got);
    SetCount(L"CH1-BOLT", 2);
    MarkHintsDone(kBetweenTheVisits);

    // ---- The visit with the record and the coin ----
    ASSERT_NO_FATAL_FAILURE(ReturnTo(CH1_CityEmbankment::kSceneId));
    EXPECT_FALSE(Answers("CATHCER_CLICK_START_SCENE")) << "the cut-scene is over";
    EXPECT_FALSE(Answers("CATCHER_HOUSE_UP"));
    ASSERT_NO_FATAL_FAILURE(EmbankmentJukeBox());
    ASSERT_NO_FATAL_FAILURE(EmbankmentDoorGame());
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-DoloresHouse", "CATCHER_HOUSE_UP"));
    ExpectInventory({L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-UNCHARGED-BATTERY", L"CH1-BOLT", L"CH1-NAVAJA",
                     L"CH1-PEARLS"});

    // A later return shows the open way at once, without opening the door again.
    ASSERT_NO_FATAL_FAILURE(ReturnTo(CH1_CityEmbankment::kSceneId));
    ASSERT_NE(Here<CH1_CityEmbankment>()->GetHouseDoor(), nullptr);
    EXPECT_FALSE(Here<CH1_CityEmbankment>()->GetHouseDoor()->IsScripted());
    EXPECT_TRUE(Answers("CATCHER_HOUSE_UP"));
    EXPECT_FALSE(Answers("CATCHER_UP_CITY_MG"));
    EXPECT_FALSE(Answers("CATCHER_UP_JUKE_MG"));
    ASSERT_NE(LeaveThrough("CATCHER_HOUSE_UP", "CH1-DoloresHouse"), nullptr);
}

// One pearl is not both: the statue takes it as any other item and keeps its eyes empty.
TEST_F(CityEmbankmentPlay, OnePearlIsNotEnoughForTheStatue) {
    ASSERT_NO_FATAL_FAILURE(
        ArriveAt("embankment-one-pearl", CH1_CityEmbankment::kSceneId, {L"CH1-PEARLS"}, {0, 3},
                 [] { Tide::SetProfileBool(L"CH1-CityEmbankment_isSceneFirstLoad", false); }));
    ASSERT_NE(Here<CH1_CityEmbankment>(), nullptr) << "the embankment's own class plays it";
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_STATUE_CU", CH1_CityEmbankment::kStatueCloseUp));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-PEARLS"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_STATUE")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil(
        [&] {
            const std::wstring key = MessageKey();
            return key == L"bb_you_must_try_something_else" || key == L"bb_this_wont_help" ||
                   key == L"bb_its_not_what_i_need";
        },
        100, "a wrong-item remark"))
        << m_player->LastError() << ": " << testsupport::narrow(MessageKey());
    EXPECT_FALSE(Tide::GetProfileBool(L"CH1-CityEmbankment_isPearlsUsed", false));
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);
    EXPECT_GT(Find("shelf:CH1-CityEmbankment-StatueCU_patch-01_f")->GetColor().a, 0);
    EXPECT_FALSE(Done(CH1_CityEmbankment::kHintPearls));
}
