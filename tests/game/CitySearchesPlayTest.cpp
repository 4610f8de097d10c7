// The city's two step searches played in the started game on the sample tree, each from its location:
// the outskirts' search entered through the broken showcase and the museum's through the open hatch,
// the last steps of each chain played with real clicks (the whole chains are played on the scenes
// alone), the completion window clicked away, and the reward arriving in the location's panel, whose
// way into the search is closed afterwards and whose hint action for it is done.
#include "content/chapter1/CH1_CityOutskirts.h"
#include "content/chapter1/CH1_Museum.h"
#include "content/hidden_object/CH1_CityOutskirts_DHO.h"
#include "content/hidden_object/CH1_Museum_DHO.h"

#include "app/core/NamedValueStore.h"
#include "hud/InventoryPanel.h"
#include "scenes/DynamicObject.h"
#include "tests/support/CityOutskirtsHoPlay.h"
#include "tests/support/LocationPlay.h"
#include "tests/support/MuseumHoPlay.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Search1 = Tide::CH1_CityOutskirts_DHO;
using Search2 = Tide::CH1_Museum_DHO;

namespace {

struct SearchCase {
    const char* tag;
    const char* location;
    const wchar_t* openStep; // the location's step that opens the way in
    const char* way;
    const char* search;
    const char* reward;
    int hint;
    std::function<void(Tide::QuenApp&)> play;
    // The search's saved steps: every step done but the last use and the last find.
    std::vector<const wchar_t*> flagsDone;
    std::vector<const char*> used;
    const char* held;
};

class CitySearchesPlay : public testsupport::LocationPlay {
protected:
    void PlayFromTheLocation(const SearchCase& c) {
        const std::wstring location(c.location, c.location + std::char_traits<char>::length(c.location));
        const std::wstring searchId = testsupport::wide(c.search);
        ASSERT_NO_FATAL_FAILURE(ArriveAt(c.tag, c.location, {}, {c.hint, c.hint}, [&] {
            Tide::SetProfileBool(location + L"_" + c.openStep, true);
            for (const wchar_t* flag : c.flagsDone)
                Tide::SetProfileBool(searchId + L"_" + flag, true);
            for (const char* step : c.used)
                Tide::SetProfileInt(testsupport::wide(step), Tide::DynamicObject::kUsed);
            Tide::SetProfileInt(testsupport::wide(c.held), Tide::DynamicObject::kFound);
        }));
        ASSERT_TRUE(Answers(c.way));
        Tide::QuenScene* search = LeaveThrough(c.way, c.search);
        ASSERT_NE(search, nullptr);
        ASSERT_NO_FATAL_FAILURE(c.play(m_game->app()));
        EXPECT_EQ(Tide::GetProfileInt(searchId + L"_complete_no_object_name", 0), 1);

        // Back in the location the reward flies into the panel.
        ASSERT_NO_FATAL_FAILURE(Attach(search));
        ASSERT_EQ(m_sceneId, c.location);
        const std::wstring reward = testsupport::wide(c.reward);
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->HasItem(reward) && m_panel->IsIdle(); }, 400,
                                        "the reward lands in the panel"))
            << m_player->LastError();
        EXPECT_TRUE(SavedHolds(reward));
        EXPECT_EQ(Tide::GetProfileInt(L"HIDEN_COMPLETE_WINDOW", 0), 0) << "handed over";
        EXPECT_FALSE(Answers(c.way)) << "the search is over";
        EXPECT_TRUE(Done(c.hint));
    }
};

TEST_F(CitySearchesPlay, TheOutskirtsSearchGivesTheGoldCufflinksToTheOutskirts) {
    ASSERT_NO_FATAL_FAILURE(PlayFromTheLocation({"outskirts-search", Tide::CH1_CityOutskirts::kSceneId,
                                                 Tide::CH1_CityOutskirts::kMorgenUsedKey, "CATCHER_CITYOUTSCIRTS_HO",
                                                 Tide::CH1_CityOutskirts_DHO::kSceneId,
                                                 Tide::CH1_CityOutskirts_DHO::kRewardItem,
                                                 Tide::CH1_CityOutskirts::kHintSearchDone,
                                                 &testsupport::PlayCityOutskirtsHoToItsReward,
                                                 {L"IsSandScope", L"IsScissors", L"IsMagicStick", L"IsTakePaint",
                                                  L"IsTakeBrush", L"IsBrushPaint", L"IsPaintCufflinks"},
                                                 {Search1::kTakeScoop, Search1::kScopeTakeSand, Search1::kTakeScissors,
                                                  Search1::kTakeMagicStick, Search1::kTakePaint, Search1::kTakeBrush,
                                                  Search1::kBrushPaint},
                                                 Search1::kPaintCufflinks}));
}

TEST_F(CitySearchesPlay, TheMuseumsSearchGivesTheLadleToTheMuseum) {
    ASSERT_NO_FATAL_FAILURE(PlayFromTheLocation({"museum-search", Tide::CH1_Museum::kSceneId, Tide::CH1_Museum::kLukeOpenKey,
                                                 "CATCHER_MUSEUM_HO", Tide::CH1_Museum_DHO::kSceneId,
                                                 Tide::CH1_Museum_DHO::kRewardItem, Tide::CH1_Museum::kHintSearch,
                                                 &testsupport::PlayMuseumHoToItsReward,
                                                 {L"isTakePlate", L"isTakePropeller", L"isUsePropeller",
                                                  L"isTakeCompass", L"isUseCompass", L"isUseTurned", L"isUsePlate",
                                                  L"isTakeBattery", L"isUseBattery", L"isTakeDetonator",
                                                  L"isUseDetonator", L"isTakeBomb", L"isUseCrown", L"isTakeCrown",
                                                  L"isUseScrap", L"isTakeScrap"},
                                                 {Search2::kTakePlate, Search2::kTakePropeller, Search2::kTakeCompass,
                                                  Search2::kTakeBattery, Search2::kTakeBomb, Search2::kTakeDetonator,
                                                  Search2::kTakeCrown},
                                                 Search2::kTakeScrap}));
}

} // namespace
