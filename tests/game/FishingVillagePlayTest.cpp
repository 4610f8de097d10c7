// The fishing village played with real clicks in the started game on the sample tree, over both of
// its visits in the chapter. The first, on the way down from the city outskirts: the trapped
// dolphin's movie, the knife, the shells' pearl, the isinglass, the wheel medal from the broken boat,
// the bridge that breaks, and the fisherman's door into his room and back. Then, with the yellow
// stone from Dolores's house (the state of the visits in between written as a player would bring
// it): the cage's lock played to its win, the whistle and the dolphin's ride to the residence
// entrance, and the way back from the entrance and forward again, now a plain walk. The hint button
// is asked before every step and must point where the next action is.
#include "tests/support/FishermanRoomSteps.h"
#include "tests/support/FishingVillageSteps.h"

#include "core/NamedValueStore.h"
#include "content/chapter1/CH1_FishingVillage.h"
#include "hud/InventoryItemKeys.h"
#include "hud/InventoryPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using Tide::CH1_FishingVillage;

using testsupport::HintRange;

namespace {

constexpr const char* kVillage = CH1_FishingVillage::kSceneId;
constexpr const char* kRoom = "CH1-FishermanRoom";

// The hint actions done before the village's first visit: the chapter's first half, the city
// embankment's window and newspaper, and the outskirts' lever and bolt.
std::vector<int> DoneBeforeTheVillage() {
    std::vector<int> ids = HintRange(40, 57);
    for (int id : HintRange(89, 105))
        ids.push_back(id);
    for (int id : {0, 1, 8, 13})
        ids.push_back(id);
    return ids;
}

// Done between the two visits: the fisherman's room's first visit, the mermaid's elevator, the
// museum's first visit, the embankment's statue and the outskirts' showcase and search, the
// fisherman's room's second visit, the museum's coin, the juke-box and Dolores's door, and the first
// visit of Dolores's house.
std::vector<int> DoneBetweenTheVisits() {
    std::vector<int> ids = {70, 74, 75, 81, 85, 86, 87, 6,  7,  14, 15, 27, 2, 3,
                            11, 12, 78, 82, 83, 84, 16, 17, 18, 58, 67, 68, 69};
    for (int id : HintRange(19, 24))
        ids.push_back(id);
    for (int id : HintRange(122, 125))
        ids.push_back(id);
    for (int id : HintRange(137, 139))
        ids.push_back(id);
    return ids;
}

class FishingVillagePlay : public testsupport::FishingVillageSteps, public testsupport::FishermanRoomSteps {
protected:
    // The hint button has nothing of the village's own to show.
    void ExpectNothingLeftHere() { ExpectNothingLeftIn(kVillage); }
    // Writes the inventory and the hint actions done that the player brings to the next visit and
    // enters the village again. The panel is let close first, so that nothing it saves afterwards
    // overwrites what is written.
    void ComeBackWith(const std::vector<std::wstring>& items, const std::vector<int>& done) {
        ASSERT_TRUE(m_player->MoveTo("CATCHER_BROKEN_BOAT")) << m_player->LastError();
        ASSERT_NO_FATAL_FAILURE(WaitPanelSettled());
        SetInventory(items);
        Tide::SetProfileInt(Tide::ItemCountKey(L"CH1-BOLT"), 2);
        MarkHintsDone(done);
        ASSERT_NO_FATAL_FAILURE(ReturnTo(kVillage));
    }
};

} // namespace

TEST_F(FishingVillagePlay, BothVisitsFromTheTrappedDolphinToTheRideAndTheWalkAfterIt) {
    // As in the chapter's playthrough, an empty skull is not charged by entering again (the visits
    // enter the location again anyway): the scene is asked the question the skull asks.
    m_rechargeByEntering = false;
    ASSERT_NO_FATAL_FAILURE(
        ArriveAt("village-play", kVillage,
                 {L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-PEARLS", L"CH1-UNCHARGED-BATTERY",
                  L"CH1-VIOLET-DOOR-PART", L"CH1-GAZETA", L"CH1-LEVER-JACK", L"CH1-BOLT"},
                 kAllHintsOpen, [] { MarkHintsDone(DoneBeforeTheVillage()); }));

    // ---- The first visit ----
    ASSERT_NO_FATAL_FAILURE(VillageArrival());
    ASSERT_NO_FATAL_FAILURE(VillageKnife());
    ASSERT_NO_FATAL_FAILURE(VillagePearl());
    ASSERT_NO_FATAL_FAILURE(VillageIsinglass());
    ASSERT_NO_FATAL_FAILURE(VillageWheel());
    ASSERT_NO_FATAL_FAILURE(VillageBridge());
    // The paint for the boat and the lock's stone come later: nothing is left here.
    ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftHere());
    ExpectDone({106, 107, 108, 111}, true);
    ExpectDone({109, 110, 112}, false);
    ExpectInventory({L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-PEARLS", L"CH1-UNCHARGED-BATTERY",
                     L"CH1-VIOLET-DOOR-PART", L"CH1-GAZETA", L"CH1-LEVER-JACK", L"CH1-BOLT", L"CH1-NAVAJA",
                     L"CH1-ISINGLASS", L"CH1-IMAGE-WHEEL"});

    // Into the fisherman's room and back: the first visit is not played again.
    ASSERT_NO_FATAL_FAILURE(VillageToTheFishermansRoom());
    ASSERT_EQ(m_sceneId, kRoom);
    ASSERT_NO_FATAL_FAILURE(FishermanRoomToTheVillage());
    EXPECT_EQ(OpenMonolog(), nullptr);
    EXPECT_FALSE(m_scene->hideWorld);

    // ---- The second visit, with the yellow stone ----
    ASSERT_NO_FATAL_FAILURE(
        ComeBackWith({L"CH1-WHISTLE", L"CH1-UNCHARGED-BATTERY", L"CH1-BOLT", L"CH1-NAVAJA",
                      L"CH1-YELLOW-STONE", L"CH1-SPERM-WHALE-FIGURINE", L"CH1-IMAGE-WAVE"},
                     DoneBetweenTheVisits()));
    ASSERT_NO_FATAL_FAILURE(VillageLock());
    ASSERT_NO_FATAL_FAILURE(VillageRide());
    ExpectDone({112, 126, 127}, true);
    EXPECT_TRUE(NoteAdded(CH1_FishingVillage::kNoteDolphin));
    ExpectInventory({L"CH1-WHISTLE", L"CH1-UNCHARGED-BATTERY", L"CH1-BOLT", L"CH1-NAVAJA",
                     L"CH1-SPERM-WHALE-FIGURINE", L"CH1-IMAGE-WAVE"});

    // ---- Later: back from the entrance, and forward again on foot ----
    ASSERT_NO_FATAL_FAILURE(WalkThrough("back", kVillage));
    EXPECT_EQ(OpenMonolog(), nullptr) << "the ride is not played again";
    ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftHere());
    ASSERT_NO_FATAL_FAILURE(VillageWalkToTheEntrance());
}
