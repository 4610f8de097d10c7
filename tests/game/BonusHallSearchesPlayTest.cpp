// The bonus chapter's searches at the ancestral hall's pillar and in the Aquapolis house's closet in
// one started game on the sample tree (the bonus chapter's save slot), each played with real mouse
// events from its untouched state: the blocked objects out of reach until their tools free them, the
// places' own lines, a tool dropped too early going home, the search left and entered again showing
// what was done (the found salt staying found), then the rest played by the shared play helpers
// until the reward reaches the inventory once.
#include "content/hidden_object/CE_AncestralHall_Pillar_HO.h"
#include "content/hidden_object/CE_AquapolisHouse_ClosetHO.h"

#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/HidenSceneBase.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneManager.h"
#include "scenes/VertexAnimObj.h"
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

using PillarHo = Tide::CE_AncestralHall_Pillar_HO;
using ClosetHo = Tide::CE_AquapolisHouse_ClosetHO;

class BonusHallSearches : public testsupport::SearchSuite<BonusHallSearches> {
protected:
    friend class testsupport::SuiteGame<BonusHallSearches>;
    static constexpr const char* kGameTag = "bonus-hall-searches";

    void SetUp() override {
        SearchSuite::SetUp();
        Tide::SetSaveSlot(1); // the bonus chapter's own slot
    }
    testsupport::ScriptedPlayer& Player() override { return m_classic->Player(); }
    void DropPlayers() override { m_classic.reset(); }

    template <class Search>
    Search* EnterClassic(const std::function<Tide::BaseGameObj*(Search&, const std::string&)>& tools) {
        Search* search = EnterScene<Search>();
        if (search == nullptr) return nullptr;
        m_classic = std::make_unique<ClassicSearchPlay>(
            *s_game, *search, [search, tools](const std::string& name) { return tools(*search, name); });
        m_classic->WaitForEntry();
        return search;
    }
    // After the completion window led out: the reward reaches the inventory in the location, once,
    // and a later visit to the finished search gives nothing more.
    template <class Search> void ExpectRewardOnce() {
        for (int i = 0; i < 400 && dynamic_cast<Search*>(s_game->CurrentScene()) != nullptr; ++i)
            s_game->Frames(1);
        ASSERT_EQ(dynamic_cast<Search*>(s_game->CurrentScene()), nullptr) << "the game left the search";
        EXPECT_EQ(s_game->app().GetSceneManager()->GetCurrentSceneId(), Search::kBackSceneId);
        ASSERT_NO_FATAL_FAILURE(ExpectRewardArrivesOnce<Search>());
        Tide::ChangeScene(Search::kSceneId, 0.0f);
        s_game->Frames(300);
        ASSERT_TRUE(s_game->WaitForScreenFades());
        EXPECT_EQ(InInventory(Search::kRewardItem), 1) << "the reward comes only once";
    }
    // Waits until the picture takes clicks again after a step.
    void WaitInput(int ticks) {
        ASSERT_TRUE(Player().WaitUntil([&] { return m_search->GetGuiLevel() == 0; }, ticks, "input is free"))
            << Player().LastError();
    }

    std::unique_ptr<ClassicSearchPlay> m_classic;
};

// ---- The pillar: candle, match and salt; powder, mask and gem ----

TEST_F(BonusHallSearches, PillarBoilsOffTheSaltMakesTheMaskSneezeKeepsTheFoundSaltAndGivesTheBalloon) {
    const auto tools = [](PillarHo& s, const std::string& name) -> Tide::BaseGameObj* {
        if (name == PillarHo::kCandle) return s.GetCandle();
        if (name == PillarHo::kMatch) return s.GetMatch();
        if (name == PillarHo::kPowder) return s.GetPowder();
        return nullptr;
    };
    PillarHo* pillar = EnterClassic<PillarHo>(tools);
    ASSERT_NE(pillar, nullptr);
    EXPECT_FALSE(Findable(PillarHo::kSalt));
    EXPECT_FALSE(Findable(PillarHo::kGem));
    EXPECT_EQ(Alpha(PillarHo::kGem), 0);
    EXPECT_EQ(Alpha(PillarHo::kPlacedCandle), 0);
    EXPECT_EQ(Alpha(PillarHo::kBurningCandle), 0);
    EXPECT_GT(Alpha(PillarHo::kWaterVao), 0);
    EXPECT_TRUE(Offered(pillar->GetCandle()));
    EXPECT_TRUE(Answers(PillarHo::kCandlePlace));
    EXPECT_FALSE(Answers(PillarHo::kFirePlace)) << "nothing to light before the candle is there";
    ASSERT_NO_FATAL_FAILURE(Click(PillarHo::kCandlePlace));
    EXPECT_EQ(MessageKey(), PillarHo::kCandleText);
    ASSERT_NO_FATAL_FAILURE(Click(PillarHo::kPowderPlace));
    EXPECT_EQ(MessageKey(), PillarHo::kPowderText);

    // The match before the candle goes home and lights nothing.
    ASSERT_NO_FATAL_FAILURE(Click(PillarHo::kMatch));
    int wx = 0, wy = 0;
    ASSERT_TRUE(Player().FindPoint(PillarHo::kFirePlace, wx, wy)) << Player().LastError();
    Player().ClickAtWindow(wx, wy);
    ASSERT_TRUE(Player().WaitUntil([&] { return Offered(pillar->GetMatch()); }, 300, "the match goes home"))
        << Player().LastError();
    EXPECT_FALSE(Saved(PillarHo::kSceneId, PillarHo::kCandleFireKey));

    // The candle under the bowl; the match lights it; four seconds later the salt is free.
    ASSERT_NO_FATAL_FAILURE(m_classic->Carry(PillarHo::kCandle, PillarHo::kCandlePlace, [] {
        return Saved(PillarHo::kSceneId, PillarHo::kCandlePlacedKey);
    }));
    ASSERT_TRUE(Player().WaitTicks(20)); // the placed candle fades in
    EXPECT_EQ(Alpha(PillarHo::kPlacedCandle), 255);
    EXPECT_TRUE(Gone(pillar->GetCandle()));
    EXPECT_FALSE(Answers(PillarHo::kCandlePlace));
    EXPECT_TRUE(Answers(PillarHo::kFirePlace));
    ASSERT_NO_FATAL_FAILURE(Click(PillarHo::kFirePlace));
    EXPECT_EQ(MessageKey(), PillarHo::kMatchText);
    ASSERT_NO_FATAL_FAILURE(Click(PillarHo::kMatch));
    ASSERT_TRUE(Player().FindPoint(PillarHo::kFirePlace, wx, wy)) << Player().LastError();
    Player().ClickAtWindow(wx, wy);
    ASSERT_TRUE(Player().WaitUntil([] { return Saved(PillarHo::kSceneId, PillarHo::kCandleFireKey); }, 60,
                                   "the match is recorded at the drop"))
        << Player().LastError();
    EXPECT_EQ(m_search->GetGuiLevel(), 1) << "input is held while the water boils";
    EXPECT_FALSE(Findable(PillarHo::kSalt));
    ASSERT_NO_FATAL_FAILURE(WaitInput(700));
    EXPECT_TRUE(Findable(PillarHo::kSalt));
    EXPECT_EQ(Alpha(PillarHo::kWaterVao), 0);
    EXPECT_EQ(Alpha(PillarHo::kBurningCandle), 255);
    EXPECT_FALSE(Answers(PillarHo::kFirePlace));

    // The gem rides on the resting mask; the powder makes it sneeze and the gem flies to its place.
    ASSERT_TRUE(Player().WaitUntil([] { return Saved(PillarHo::kSceneId, PillarHo::kMaskMountedKey); }, 100,
                                   "the gem is on the mask"))
        << Player().LastError();
    Tide::BaseGameObj* maskGem = m_search->FindObject(PillarHo::kMaskGem);
    ASSERT_NE(maskGem, nullptr);
    EXPECT_NE(maskGem->GetParent(), nullptr) << "it rides on the mask's marker";
    ASSERT_NO_FATAL_FAILURE(m_classic->Carry(PillarHo::kPowder, PillarHo::kPowderPlace, [] {
        return Saved(PillarHo::kSceneId, PillarHo::kPowderAddedKey);
    }));
    ASSERT_NO_FATAL_FAILURE(WaitInput(700));
    EXPECT_TRUE(Findable(PillarHo::kGem));
    EXPECT_EQ(Alpha(PillarHo::kMaskGem), 0);
    EXPECT_EQ(maskGem->GetParent(), nullptr) << "it left the mask";
    EXPECT_NEAR(maskGem->GetX(), PillarHo::kGemFlightX, 0.5f);
    EXPECT_NEAR(maskGem->GetY(), PillarHo::kGemFlightY, 0.5f);
    EXPECT_TRUE(Gone(pillar->GetPowder()));

    // The salt found; then the search is left and entered again.
    ASSERT_NO_FATAL_FAILURE(Click(PillarHo::kSalt));
    ASSERT_TRUE(Player().WaitTicks(60));
    EXPECT_TRUE(Saved(PillarHo::kSceneId, PillarHo::kSaltTakenKey)) << "the found salt is recorded";
    const std::set<std::string> left = Remaining();
    EXPECT_EQ(left.count(PillarHo::kSalt), 0u);
    ASSERT_NO_FATAL_FAILURE(LeaveByBack());
    pillar = EnterClassic<PillarHo>(tools);
    ASSERT_NE(pillar, nullptr);
    EXPECT_EQ(Remaining(), left);
    EXPECT_FALSE(m_search->FindObject(PillarHo::kSalt)->IsMouseEnabled()) << "the found salt stays found";
    EXPECT_TRUE(Findable(PillarHo::kGem));
    EXPECT_EQ(Alpha(PillarHo::kMaskGem), 0);
    EXPECT_EQ(Alpha(PillarHo::kWaterVao), 0);
    EXPECT_EQ(Alpha(PillarHo::kBurningCandle), 255);
    for (auto* tool : {pillar->GetCandle(), pillar->GetMatch(), pillar->GetPowder()})
        EXPECT_TRUE(Gone(tool));
    for (const char* place : {PillarHo::kCandlePlace, PillarHo::kFirePlace, PillarHo::kPowderPlace})
        EXPECT_FALSE(Answers(place)) << place;

    m_classic.reset();
    ASSERT_NO_FATAL_FAILURE(testsupport::PlayPillarHoToItsEnd(*s_game));
    EXPECT_TRUE(Saved(PillarHo::kSceneId, PillarHo::kGemTakenKey));
    ExpectRewardOnce<PillarHo>();
}

// ---- The closet: bell and bull, flat iron and picture ----

TEST_F(BonusHallSearches, ClosetHangsTheBellKnocksThePictureAsideAndGivesTheValve) {
    const auto tools = [](ClosetHo& s, const std::string& name) -> Tide::BaseGameObj* {
        if (name == ClosetHo::kBell) return s.GetBell();
        if (name == ClosetHo::kFlatiron) return s.GetFlatiron();
        return nullptr;
    };
    ClosetHo* closet = EnterClassic<ClosetHo>(tools);
    ASSERT_NE(closet, nullptr);
    EXPECT_FALSE(Findable(ClosetHo::kBull));
    EXPECT_FALSE(Findable(ClosetHo::kFloat));
    EXPECT_EQ(Alpha(ClosetHo::kBullWithoutBell), 255);
    EXPECT_TRUE(Offered(closet->GetBell()));
    EXPECT_TRUE(Offered(closet->GetFlatiron()));
    ASSERT_NO_FATAL_FAILURE(Click(ClosetHo::kBullTarget));
    EXPECT_EQ(MessageKey(), ClosetHo::kBellText);

    // The bell frees the bull at once.
    ASSERT_NO_FATAL_FAILURE(m_classic->Carry(ClosetHo::kBell, ClosetHo::kBullTarget, [] {
        return Saved(ClosetHo::kSceneId, ClosetHo::kBellUsedKey);
    }));
    ASSERT_TRUE(Player().WaitTicks(20)); // the bull without its bell fades out
    EXPECT_TRUE(Findable(ClosetHo::kBull));
    EXPECT_EQ(Alpha(ClosetHo::kBullWithoutBell), 0);
    EXPECT_FALSE(Answers(ClosetHo::kBullTarget));
    EXPECT_TRUE(Gone(closet->GetBell()));
    EXPECT_FALSE(Saved(ClosetHo::kSceneId, ClosetHo::kFlatironUsedKey));

    // The flat iron counts only once the picture has moved aside.
    ASSERT_NO_FATAL_FAILURE(Click(ClosetHo::kFlatiron));
    int wx = 0, wy = 0;
    ASSERT_TRUE(Player().FindPoint(ClosetHo::kPictureTarget, wx, wy)) << Player().LastError();
    Player().ClickAtWindow(wx, wy);
    ASSERT_TRUE(Player().WaitTicks(3));
    EXPECT_FALSE(Saved(ClosetHo::kSceneId, ClosetHo::kFlatironUsedKey)) << "not while the picture moves";
    ASSERT_TRUE(Player().WaitUntil([] { return Saved(ClosetHo::kSceneId, ClosetHo::kFlatironUsedKey); }, 400,
                                   "the picture has moved"))
        << Player().LastError();
    EXPECT_TRUE(Saved(ClosetHo::kSceneId, ClosetHo::kFlatironVaoKey));
    ASSERT_NO_FATAL_FAILURE(WaitInput(100));
    EXPECT_TRUE(Findable(ClosetHo::kFloat));
    const std::set<std::string> left = Remaining();

    // Entered again: the picture aside at its last frame, no cover, no tools, both objects findable.
    ASSERT_NO_FATAL_FAILURE(LeaveByBack());
    closet = EnterClassic<ClosetHo>(tools);
    ASSERT_NE(closet, nullptr);
    EXPECT_EQ(Remaining(), left);
    auto* picture = m_search->FindObjectAs<Tide::VertexAnimObj>(ClosetHo::kPictureVao);
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->IsPlaying());
    EXPECT_EQ(int(picture->GetFrame()), picture->GetFrameCount() - 1);
    EXPECT_EQ(Alpha(ClosetHo::kBullWithoutBell), 0);
    EXPECT_TRUE(Gone(closet->GetBell()));
    EXPECT_TRUE(Gone(closet->GetFlatiron()));
    EXPECT_TRUE(Findable(ClosetHo::kBull));
    EXPECT_TRUE(Findable(ClosetHo::kFloat));

    m_classic.reset();
    ASSERT_NO_FATAL_FAILURE(testsupport::PlayClosetHoToItsEnd(*s_game));
    ExpectRewardOnce<ClosetHo>();
}

} // namespace
