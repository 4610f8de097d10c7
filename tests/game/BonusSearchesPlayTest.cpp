// The bonus chapter's searches in the ancient city and at the prison's machinery in one started
// game on the sample tree, in the bonus chapter's save slot, each played with real mouse events
// from its untouched state: a step played, the search left by its back catcher and entered again
// showing it done, then the rest played by the shared play helpers until the reward reaches the
// inventory once and a later visit gives nothing more.
#include "content/hidden_object/CE_AncientCity_AncientCityHO.h"
#include "content/hidden_object/CE_VascoPrison_MachineryHO.h"

#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "core/UserAccounts.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/SceneManager.h"
#include "tests/support/BonusSearchesPlay.h"
#include "tests/support/ClassicSearchPlay.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/SearchSuite.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

using testsupport::ClassicSearchPlay;

namespace {

using CityHo = Tide::CE_AncientCity_AncientCityHO;
using MachineryHo = Tide::CE_VascoPrison_MachineryHO;

constexpr int kBonusSlot = 1;

class BonusSearches : public testsupport::SearchSuite<BonusSearches> {
protected:
    friend class testsupport::SuiteGame<BonusSearches>;
    static constexpr const char* kGameTag = "bonus-searches";

    static void OnGameStarted() {
        SearchSuite::OnGameStarted();
        // The bonus chapter keeps its own save slot.
        Tide::SetSaveSlot(kBonusSlot);
    }
    testsupport::ScriptedPlayer& Player() override { return m_play->Player(); }
    void DropPlayers() override { m_play.reset(); }

    template <class Search>
    Search* Enter(const std::function<Tide::BaseGameObj*(Search&, const std::string&)>& tools) {
        Search* search = EnterScene<Search>();
        if (search == nullptr) return nullptr;
        m_play = std::make_unique<ClassicSearchPlay>(
            *s_game, *search, [search, tools](const std::string& name) { return tools(*search, name); });
        m_play->WaitForEntry();
        return search;
    }
    // After the completion window led out: the reward reaches the inventory in the location, once,
    // in the bonus slot, and a later visit to the finished search gives nothing more.
    template <class Search> void ExpectRewardOnce() {
        for (int i = 0; i < 400 && dynamic_cast<Search*>(s_game->CurrentScene()) != nullptr; ++i)
            s_game->Frames(1);
        ASSERT_EQ(dynamic_cast<Search*>(s_game->CurrentScene()), nullptr) << "the game left the search";
        ASSERT_NO_FATAL_FAILURE(ExpectRewardArrivesOnce<Search>());
        EXPECT_EQ(Tide::Profile::GetInstance()->GetSaveSlot(), kBonusSlot);
        Tide::ChangeScene(Search::kSceneId, 0.0f);
        s_game->Frames(300);
        ASSERT_TRUE(s_game->WaitForScreenFades());
        EXPECT_EQ(InInventory(Search::kRewardItem), 1) << "the reward comes only once";
    }

    std::unique_ptr<ClassicSearchPlay> m_play;
};

// ---- The ancient city: the hose and the fish, the wheel and the cart ----

TEST_F(BonusSearches, AncientCitySwellsTheFishRollsTheCartAndGivesTheCrystalSphere) {
    const auto tools = [](CityHo& s, const std::string& name) -> Tide::BaseGameObj* {
        return name == CityHo::kWheelTool ? s.GetWheelTool() : nullptr;
    };
    CityHo* city = Enter<CityHo>(tools);
    ASSERT_NE(city, nullptr);
    ASSERT_EQ(Tide::Profile::GetInstance()->GetSaveSlot(), kBonusSlot);
    EXPECT_FALSE(Findable(CityHo::kSphere));
    EXPECT_FALSE(Findable(CityHo::kInflatedFish));

    // The hose into the fish; the fish swells and can be found.
    ASSERT_NO_FATAL_FAILURE(Click(CityHo::kHoseCatcher));
    ASSERT_NO_FATAL_FAILURE(Click(CityHo::kFishCatcher));
    EXPECT_TRUE(Saved(CityHo::kSceneId, CityHo::kHoseAddedKey));
    ASSERT_TRUE(Player().WaitUntil([&] { return city->GetGuiLevel() == 0; }, 600, "the fish swells"))
        << Player().LastError();
    EXPECT_TRUE(Findable(CityHo::kInflatedFish));
    const std::set<std::string> left = Remaining();

    // Entered again: the swollen fish, no sheet over the picture; the cart still lacks its wheel.
    ASSERT_NO_FATAL_FAILURE(LeaveByBack());
    city = Enter<CityHo>(tools);
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(Remaining(), left);
    EXPECT_EQ(city->GetBigObj(), nullptr);
    EXPECT_TRUE(Findable(CityHo::kInflatedFish));
    EXPECT_EQ(Alpha(CityHo::kInflatedFishVao), 255);
    EXPECT_TRUE(Offered(city->GetWheelTool()));
    EXPECT_FALSE(Findable(CityHo::kSphere));

    m_play.reset();
    ASSERT_NO_FATAL_FAILURE(testsupport::PlayAncientCityHoToItsEnd(*s_game));
    EXPECT_TRUE(Saved(CityHo::kSceneId, CityHo::kWheelAddedKey));
    EXPECT_TRUE(Saved(CityHo::kSceneId, CityHo::kSphereTakenKey));
    EXPECT_TRUE(Saved(CityHo::kSceneId, CityHo::kFishTakenKey));
    ExpectRewardOnce<CityHo>();
}

// ---- The prison's machinery: the stove and the tongs, the valve and the gear ----

TEST_F(BonusSearches, MachineryOpensTheStoveTurnsTheValveAndGivesTheAccumulator) {
    const auto tools = [](MachineryHo& s, const std::string& name) -> Tide::BaseGameObj* {
        if (name == MachineryHo::kTongsTool) return s.GetTongsTool();
        if (name == MachineryHo::kValveTool) return s.GetValveTool();
        return nullptr;
    };
    MachineryHo* machinery = Enter<MachineryHo>(tools);
    ASSERT_NE(machinery, nullptr);
    EXPECT_FALSE(Findable(MachineryHo::kSeaHorse));
    EXPECT_FALSE(Findable(MachineryHo::kAccumulator));

    // The valve onto the gear: the steam stops and the accumulator can be found.
    ASSERT_NO_FATAL_FAILURE(m_play->Carry(MachineryHo::kValveTool, MachineryHo::kGearCatcher, [] {
        return Saved(MachineryHo::kSceneId, MachineryHo::kValveUsedKey);
    }));
    EXPECT_TRUE(Findable(MachineryHo::kAccumulator));
    EXPECT_FALSE(Answers(MachineryHo::kGearCatcher));
    // The stove opened: the tongs' place comes within reach.
    ASSERT_NO_FATAL_FAILURE(Click(MachineryHo::kCoverCatcher));
    ASSERT_TRUE(Player().WaitUntil([&] { return Saved(MachineryHo::kSceneId, MachineryHo::kCoverOpenedKey) &&
                                                machinery->GetGuiLevel() == 0; },
                                   300, "the stove opens"))
        << Player().LastError();
    EXPECT_TRUE(Answers(MachineryHo::kTongsCatcher));
    const std::set<std::string> left = Remaining();

    // Entered again: the steam gone, the turned valve, the stove open with the sea horse inside.
    ASSERT_NO_FATAL_FAILURE(LeaveByBack());
    machinery = Enter<MachineryHo>(tools);
    ASSERT_NE(machinery, nullptr);
    EXPECT_EQ(Remaining(), left);
    EXPECT_TRUE(Gone(machinery->GetValveTool()));
    EXPECT_EQ(Alpha(MachineryHo::kValveTurned), 255);
    EXPECT_TRUE(Findable(MachineryHo::kAccumulator));
    EXPECT_FALSE(Answers(MachineryHo::kCoverCatcher));
    EXPECT_TRUE(Answers(MachineryHo::kTongsCatcher));
    EXPECT_TRUE(Offered(machinery->GetTongsTool()));
    EXPECT_FALSE(Findable(MachineryHo::kSeaHorse));

    m_play.reset();
    ASSERT_NO_FATAL_FAILURE(testsupport::PlayMachineryHoToItsEnd(*s_game));
    for (const wchar_t* key : {MachineryHo::kTongsUsedKey, MachineryHo::kHorseTakenKey, MachineryHo::kDuckTakenKey,
                               MachineryHo::kBulbTakenKey})
        EXPECT_TRUE(Saved(MachineryHo::kSceneId, key));
    ExpectRewardOnce<MachineryHo>();
}

} // namespace
