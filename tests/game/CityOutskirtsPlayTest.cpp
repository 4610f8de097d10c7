// The city outskirts played with real mouse events on the sample tree, by the steps the chapter's
// playthrough takes, each visit arriving with what the chapter has brought by then. The first visit
// comes up the street from the embankment: the lever jack from the box and the bolt and the newspaper
// on the notice board; the way down leads to the fishing village, the way back to the embankment, and
// later (in chapter 3) the oyster plate opens the box for the net. The second comes back with the
// mermaid from the fisherman's room and the morning star from the embankment's statue: the planks
// broken with the morning star, the search behind them played to its end for the gold cufflinks, and
// the mermaid's elevator played to its win, which opens the museum door once. (Two games: the second
// visit's elevator alone plays for minutes.) Before every step the hint button is asked and must point
// at the object where the next action really is, or the way toward it.
#include "tests/support/CityOutskirtsSteps.h"

#include "content/chapter1/CH1_CityOutskirts.h"
#include "core/NamedValueStore.h"
#include "hud/InventoryPanel.h"
#include "scenes/KeySceneBase.h"
#include "scenes/VaoDoors.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::HintRange;
using Tide::CH1_CityOutskirts;

namespace {

std::vector<int> OutskirtsJoined(std::vector<int> ids, const std::vector<int>& more) {
    ids.insert(ids.end(), more.begin(), more.end());
    return ids;
}

// Up the street from the embankment: the first half of the chapter and the embankment's window and
// newspaper are done; the statue waits for the second pearl.
const std::vector<std::wstring> kFromTheEmbankment{L"CH1-MEDALLION",        L"CH1-WHISTLE",
                                                   L"CH1-PEARLS",           L"CH1-UNCHARGED-BATTERY",
                                                   L"CH1-VIOLET-DOOR-PART", L"CH1-GAZETA"};
const std::vector<int> kDoneFromTheEmbankment =
    OutskirtsJoined(OutskirtsJoined(HintRange(40, 57), HintRange(89, 105)), {0, 1});

// Back again: the village gave the knife, the second pearl, the isinglass and the wheel medal, the
// fisherman's room the jack, a second bolt and the mermaid (and took the newspaper), the statue the
// morning star for both pearls.
const std::vector<std::wstring> kOutskirtsSecondVisit{L"CH1-MEDALLION",
                                                      L"CH1-WHISTLE",
                                                      L"CH1-UNCHARGED-BATTERY",
                                                      L"CH1-VIOLET-DOOR-PART",
                                                      L"CH1-LEVER-JACK",
                                                      L"CH1-BOLT",
                                                      L"CH1-NAVAJA",
                                                      L"CH1-ISINGLASS",
                                                      L"CH1-IMAGE-WHEEL",
                                                      L"CH1-JACK",
                                                      L"CH1-MERMAID",
                                                      L"CH1-MORGENSTERNHAND"};
const std::vector<int> kDoneBeforeTheSecondVisit{106, 107, 108, 111, 70, 74, 75, 81, 85, 86, 87, 2, 3};

class CityOutskirtsPlay : public testsupport::CityOutskirtsSteps {
};

} // namespace

TEST_F(CityOutskirtsPlay, TheFirstVisitTakesTheLeverJackAndTheBolt) {
    // The skull is pressed when charged; when empty the scene is asked the question the skull asks.
    m_rechargeByEntering = false;
    ASSERT_NO_FATAL_FAILURE(ArriveAt("outskirts-first", CH1_CityOutskirts::kSceneId, kFromTheEmbankment,
                                     kAllHintsOpen, [] { MarkHintsDone(kDoneFromTheEmbankment); }));
    ASSERT_NE(Here<CH1_CityOutskirts>(), nullptr) << "the outskirts' own class plays them";
    ASSERT_NO_FATAL_FAILURE(OutskirtsLever());
    ASSERT_NO_FATAL_FAILURE(OutskirtsBolt());
    ExpectInventory({L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-PEARLS", L"CH1-UNCHARGED-BATTERY",
                     L"CH1-VIOLET-DOOR-PART", L"CH1-GAZETA", L"CH1-LEVER-JACK", L"CH1-BOLT"});
    for (int id : {8, 13})
        EXPECT_TRUE(DoneSaved(id)) << id;
    for (int id : {6, 7, 9, 10, 11, 12})
        EXPECT_FALSE(DoneSaved(id)) << id;
    EXPECT_FALSE(Answers("CATCHER_TO_MUSEUM_UP")) << "the museum door is locked";

    // Nothing more here for now: the way on leads down to the village; the back way to the
    // embankment.
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("", "CATCHER_UP_FISHINGVILLAGE"));
    ASSERT_NE(LeaveThrough("CATCHER_UP_FISHINGVILLAGE", "CH1-FishingVillage"), nullptr);
    ASSERT_NO_FATAL_FAILURE(ReturnTo(CH1_CityOutskirts::kSceneId));
    ASSERT_NE(LeaveThrough("back", "CH1-CityEmbankment"), nullptr);

    // Later the oyster plate comes (in chapter 3).
    AddToInventory(L"CH1-IMAGE-OYSTERS");
    ASSERT_NO_FATAL_FAILURE(ReturnTo(CH1_CityOutskirts::kSceneId));
    ASSERT_NO_FATAL_FAILURE(OutskirtsNet());
    for (const wchar_t* item : {L"CH1-LEVER-JACK", L"CH1-NET", L"CH1-BOLT"})
        EXPECT_TRUE(m_panel->HasItem(item)) << testsupport::narrow(item);
}

TEST_F(CityOutskirtsPlay, TheSecondVisitPlaysTheSearchAndTheElevatorUpToTheMuseum) {
    m_rechargeByEntering = false;
    ASSERT_NO_FATAL_FAILURE(
        ArriveAt("outskirts-second", CH1_CityOutskirts::kSceneId, kOutskirtsSecondVisit, kAllHintsOpen, [] {
            MarkHintsDone(
                OutskirtsJoined(OutskirtsJoined(kDoneFromTheEmbankment, kDoneBeforeTheSecondVisit), {8, 13}));
            // What the first visit left: the lever jack and the bolt taken.
            for (const wchar_t* step : {CH1_CityOutskirts::kLeverPickUpKey, CH1_CityOutskirts::kBoltUsedKey})
                Tide::SetProfileBool(std::wstring(L"CH1-CityOutskirts_") + step, true);
        }));
    ASSERT_NO_FATAL_FAILURE(OutskirtsShowcase());
    ASSERT_NO_FATAL_FAILURE(OutskirtsSearch());
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward(CH1_CityOutskirts::kMiniGameId, "CATCHER_CITYOUTSCIRTS_MG"));
    ASSERT_NO_FATAL_FAILURE(OutskirtsElevator());
    ExpectInventory({L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-UNCHARGED-BATTERY", L"CH1-VIOLET-DOOR-PART",
                     L"CH1-LEVER-JACK", L"CH1-BOLT", L"CH1-NAVAJA", L"CH1-ISINGLASS", L"CH1-IMAGE-WHEEL",
                     L"CH1-JACK", L"CH1-GOLD-CUFFLINKS"});
    for (int id : {6, 7, 11, 12})
        EXPECT_TRUE(DoneSaved(id)) << id;
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-Museum", "CATCHER_TO_MUSEUM_UP"));

    // Entered again, the museum door stands open: it opened once.
    ASSERT_NO_FATAL_FAILURE(ReturnTo(CH1_CityOutskirts::kSceneId));
    EXPECT_FALSE(Here<CH1_CityOutskirts>()->GetMuseumDoor()->IsScripted()) << "the door opened once";
    EXPECT_TRUE(Answers("CATCHER_TO_MUSEUM_UP"));
    ASSERT_NE(LeaveThrough("CATCHER_TO_MUSEUM_UP", "CH1-Museum"), nullptr);
}
