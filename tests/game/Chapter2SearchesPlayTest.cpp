// Chapter 2's five classic searches in one started game on the sample tree, each played with real
// mouse events from its untouched state: the blocked objects out of reach until their step is done,
// the steps themselves (tools carried to their targets, clicks, animations), the scene left half-way
// and entered again showing exactly what was found and done, and every object found until the
// reward reaches the inventory once. The second shore's tweezers, dropped beside the bottle after a
// visit left while the paper was being pulled out, are offered again.
#include "content/hidden_object/CH2_AbandonedCampHO.h"
#include "content/hidden_object/CH2_ForestHO.h"
#include "content/hidden_object/CH2_PeakHO.h"
#include "content/hidden_object/CH2_Shore2HO.h"
#include "content/hidden_object/CH2_Shore_NestHO.h"

#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "framework/TextML.h"
#include "hud/HoMsg.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/HidenSceneBase.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneManager.h"
#include "scenes/VertexAnimObj.h"
#include "tests/support/ClassicSearchPlay.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/SearchSuite.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using testsupport::ClassicSearchPlay;
using testsupport::ScriptedVelkorGame;

namespace {

using Ch2CampHo = Tide::CH2_AbandonedCampHO;
using Ch2ForestHo = Tide::CH2_ForestHO;
using Ch2PeakHo = Tide::CH2_PeakHO;
using Ch2Shore2Ho = Tide::CH2_Shore2HO;
using Ch2NestHo = Tide::CH2_Shore_NestHO;

class Chapter2Searches : public testsupport::SearchSuite<Chapter2Searches> {
protected:
    friend class testsupport::SuiteGame<Chapter2Searches>;
    static constexpr const char* kGameTag = "ch2-searches";

    testsupport::ScriptedPlayer& Player() override { return m_play->Player(); }
    void DropPlayers() override { m_play.reset(); }

    // Enters the search `id` (from wherever the game is) and puts a player on it; `tools` answers the
    // stand-ins of the search's tools by their pictures' names.
    template <class Search>
    Search* Enter(const std::function<Tide::BaseGameObj*(Search&, const std::string&)>& tools = {}) {
        Search* search = EnterScene<Search>();
        if (search == nullptr) return nullptr;
        m_play =
            std::make_unique<ClassicSearchPlay>(*s_game, *search, [search, tools](const std::string& name) {
                return tools ? tools(*search, name) : static_cast<Tide::BaseGameObj*>(nullptr);
            });
        m_play->WaitForEntry();
        return search;
    }
    // A tool carried to its target; then waits until `done` holds and the picture takes clicks.
    void Carry(
        const std::string& tool, const std::string& target,
        const std::function<bool()>& done = [] { return true; }) {
        m_play->Carry(tool, target, done);
    }
    // A tool taken up and dropped at a scene point off its target; waits until it is home again.
    void DropBeside(const std::string& tool, float x, float y, Tide::DreamInteractiveObj* object) {
        Click(tool);
        int wx = 0, wy = 0;
        ASSERT_TRUE(Player().SceneToWindow(x, y, false, wx, wy));
        Player().ClickAtWindow(wx, wy);
        ASSERT_TRUE(Player().WaitUntil([&] { return object->GetState() == Tide::DreamInteractiveObj::kIdle; },
                                       300, tool + " goes home"))
            << Player().LastError();
        ASSERT_TRUE(Player().WaitTicks(2));
    }
    void FindAndLeave() { m_play->FindEverythingAndLeave(); }
    // Drawn at all: found objects are taken out of sight.
    bool Seen(const char* name) const {
        Tide::BaseGameObj* obj = m_search->FindObject(name);
        return obj != nullptr && obj->IsVisible() && obj->GetColor().a > 0;
    }
    // After the completion window led out: the reward reaches the inventory in the location, once,
    // and a later visit to the finished search gives nothing more.
    template <class Search> void ExpectRewardOnce() {
        ASSERT_NO_FATAL_FAILURE(ExpectRewardArrivesOnce<Search>());
        ASSERT_NE(Enter<Search>(), nullptr);
        EXPECT_TRUE(m_search->GetRemaining().empty());
        ASSERT_TRUE(Player().WaitTicks(150));
        ASSERT_NO_FATAL_FAILURE(LeaveByBack());
        s_game->Frames(100);
        EXPECT_EQ(InInventory(Search::kRewardItem), 1) << "the reward comes only once";
    }

    std::unique_ptr<ClassicSearchPlay> m_play;
};

// ---- The abandoned camp: click steps only ----

TEST_F(Chapter2Searches, AbandonedCampOpensByClicksKeepsWhatWasFoundAndGivesTheFlint) {
    Ch2CampHo* camp = Enter<Ch2CampHo>();
    ASSERT_NE(camp, nullptr);
    for (const char* blocked :
         {Ch2CampHo::kFlint, Ch2CampHo::kPencil, Ch2CampHo::kMoth, Ch2CampHo::kCorkscrew})
        EXPECT_FALSE(Findable(blocked)) << blocked;
    // The frog's catcher is never switched on: its line stays unheard.
    EXPECT_FALSE(Answers(Ch2CampHo::kFrogCatcher));

    ASSERT_NO_FATAL_FAILURE(Click(Ch2CampHo::kBagCatcher));
    EXPECT_TRUE(Saved(Ch2CampHo::kSceneId, Ch2CampHo::kBagOpenedKey));
    EXPECT_FALSE(Answers(Ch2CampHo::kBagCatcher));
    ASSERT_TRUE(Player().WaitTicks(60));
    EXPECT_TRUE(Findable(Ch2CampHo::kFlint));
    EXPECT_TRUE(Findable(Ch2CampHo::kPencil));
    ASSERT_NO_FATAL_FAILURE(Click(Ch2CampHo::kFlint));
    ASSERT_NO_FATAL_FAILURE(Click("CH2-MountainPath-HO_whistle_o"));
    ASSERT_TRUE(Player().WaitTicks(5));
    EXPECT_TRUE(Saved(Ch2CampHo::kSceneId, Ch2CampHo::kFlintTakenKey));

    // One click opens the blade; the corkscrew is still under the knife.
    ASSERT_NO_FATAL_FAILURE(Click(Ch2CampHo::kKnifeCatcher));
    EXPECT_TRUE(Saved(Ch2CampHo::kSceneId, Ch2CampHo::kKnifeOneClickKey));
    EXPECT_EQ(Alpha(Ch2CampHo::kKnifeBlade), 255);
    EXPECT_FALSE(Findable(Ch2CampHo::kCorkscrew));
    const std::set<std::string> left = Remaining();
    ASSERT_EQ(left.size(), 10u);

    // Entered again: the open bag without the flint, the pencil still there, the blade out.
    ASSERT_NO_FATAL_FAILURE(LeaveByBack());
    ASSERT_NE(Enter<Ch2CampHo>(), nullptr);
    EXPECT_EQ(Remaining(), left);
    EXPECT_EQ(Alpha(Ch2CampHo::kBagPatch), 255);
    EXPECT_FALSE(Seen(Ch2CampHo::kFlint));
    EXPECT_TRUE(Findable(Ch2CampHo::kPencil));
    EXPECT_FALSE(Answers(Ch2CampHo::kBagCatcher));
    EXPECT_EQ(Alpha(Ch2CampHo::kKnifeBlade), 255);
    EXPECT_EQ(Alpha(Ch2CampHo::kCorkscrewPatch), 255);
    EXPECT_FALSE(Findable(Ch2CampHo::kCorkscrew));
    EXPECT_FALSE(Findable(Ch2CampHo::kMoth));

    // The second click frees the corkscrew; the leaves give the moth.
    ASSERT_NO_FATAL_FAILURE(Click(Ch2CampHo::kKnifeCatcher));
    EXPECT_EQ(Alpha(Ch2CampHo::kKnifeBlade), 0);
    EXPECT_EQ(Alpha(Ch2CampHo::kCorkscrewPatch), 0);
    EXPECT_TRUE(Findable(Ch2CampHo::kCorkscrew));
    EXPECT_FALSE(Answers(Ch2CampHo::kKnifeCatcher));
    ASSERT_NO_FATAL_FAILURE(Click(Ch2CampHo::kMothCatcher));
    ASSERT_TRUE(Player().WaitTicks(60));
    EXPECT_TRUE(Findable(Ch2CampHo::kMoth));
    EXPECT_EQ(Alpha(Ch2CampHo::kMothPatch2), 255);

    ASSERT_NO_FATAL_FAILURE(FindAndLeave());
    ExpectRewardOnce<Ch2CampHo>();
}

// ---- The forest: the parrot and bat chain, the two lenses ----

TEST_F(Chapter2Searches, ForestChainsFreeTheWingAndTheGlassesAcrossAVisitAndGiveThePiston) {
    const auto tools = [](Ch2ForestHo& s, const std::string& name) -> Tide::BaseGameObj* {
        if (name == Ch2ForestHo::kCookies) return s.GetCookies();
        if (name == Ch2ForestHo::kFeather) return s.GetFeather();
        if (name == Ch2ForestHo::kGlassOne) return s.GetGlassOne();
        if (name == Ch2ForestHo::kGlassTwo) return s.GetGlassTwo();
        return nullptr;
    };
    Ch2ForestHo* forest = Enter<Ch2ForestHo>(tools);
    ASSERT_NE(forest, nullptr);
    EXPECT_FALSE(Findable(Ch2ForestHo::kWing));
    EXPECT_FALSE(Findable(Ch2ForestHo::kGlasses));
    EXPECT_TRUE(Offered(forest->GetCookies()));
    EXPECT_TRUE(Gone(forest->GetFeather())) << "the feather falls only when the parrot has eaten";

    // The parrot only talks; one lens is not enough.
    ASSERT_NO_FATAL_FAILURE(Click(Ch2ForestHo::kParrotCatcher));
    EXPECT_EQ(MessageKey(), Ch2ForestHo::kParrotText);
    ASSERT_NO_FATAL_FAILURE(Carry(Ch2ForestHo::kGlassOne, Ch2ForestHo::kGlassesCatcher));
    EXPECT_TRUE(Saved(Ch2ForestHo::kSceneId, Ch2ForestHo::kGlassOneKey));
    EXPECT_FALSE(Findable(Ch2ForestHo::kGlasses));
    EXPECT_TRUE(Answers(Ch2ForestHo::kGlassesCatcher));

    // The cookies: counted when the parrot has eaten; the feather is offered then.
    ASSERT_NO_FATAL_FAILURE(Click(Ch2ForestHo::kCookies));
    ASSERT_NO_FATAL_FAILURE(Click(Ch2ForestHo::kParrotCatcher));
    EXPECT_FALSE(Saved(Ch2ForestHo::kSceneId, Ch2ForestHo::kCookieEndKey));
    EXPECT_EQ(forest->GetGuiLevel(), 1);
    ASSERT_TRUE(Player().WaitUntil(
        [&] {
            return Saved(Ch2ForestHo::kSceneId, Ch2ForestHo::kCookieEndKey) && forest->GetGuiLevel() == 0;
        },
        400, "the parrot eats"))
        << Player().LastError();
    EXPECT_TRUE(Offered(forest->GetFeather()));
    EXPECT_FALSE(Findable(Ch2ForestHo::kWing));
    ASSERT_NO_FATAL_FAILURE(Click("CH2-ForestHO_watch_o"));
    ASSERT_NO_FATAL_FAILURE(Click("CH2-ForestHO_butterfly02_1"));
    ASSERT_TRUE(Player().WaitTicks(3));
    const std::set<std::string> left = Remaining();

    // Entered again: the fed parrot, the feather to give, one lens in, both objects still blocked.
    ASSERT_NO_FATAL_FAILURE(LeaveByBack());
    forest = Enter<Ch2ForestHo>(tools);
    ASSERT_NE(forest, nullptr);
    EXPECT_EQ(Remaining(), left);
    EXPECT_TRUE(Gone(forest->GetCookies()));
    EXPECT_TRUE(Offered(forest->GetFeather()));
    EXPECT_TRUE(Gone(forest->GetGlassOne()));
    EXPECT_TRUE(Offered(forest->GetGlassTwo()));
    EXPECT_EQ(Alpha(Ch2ForestHo::kGlassPlaceOne), 0);
    EXPECT_EQ(Alpha(Ch2ForestHo::kGlassPlaceTwo), 255);
    EXPECT_EQ(Alpha(Ch2ForestHo::kParrotFedVao), 255);
    EXPECT_EQ(Alpha(Ch2ForestHo::kParrotVao), 0);
    EXPECT_FALSE(Answers(Ch2ForestHo::kParrotCatcher));
    EXPECT_FALSE(Findable(Ch2ForestHo::kWing));
    EXPECT_FALSE(Findable(Ch2ForestHo::kGlasses));

    ASSERT_NO_FATAL_FAILURE(Carry(Ch2ForestHo::kFeather, Ch2ForestHo::kBatCatcher,
                                  [] { return Saved(Ch2ForestHo::kSceneId, Ch2ForestHo::kFeatherEndKey); }));
    EXPECT_TRUE(Findable(Ch2ForestHo::kWing));
    EXPECT_FALSE(Answers(Ch2ForestHo::kBatCatcher));
    ASSERT_NO_FATAL_FAILURE(Carry(Ch2ForestHo::kGlassTwo, Ch2ForestHo::kGlassesCatcher));
    EXPECT_TRUE(Findable(Ch2ForestHo::kGlasses));
    EXPECT_FALSE(Answers(Ch2ForestHo::kGlassesCatcher));

    ASSERT_NO_FATAL_FAILURE(FindAndLeave());
    ExpectRewardOnce<Ch2ForestHo>();
}

// ---- The peak: matchbox, kettle, teapot in order; the tin can ----

TEST_F(Chapter2Searches, PeakMeltsTheIceInOrderOpensTheCanAndGivesTheBoot) {
    const auto tools = [](Ch2PeakHo& s, const std::string& name) -> Tide::BaseGameObj* {
        if (name == Ch2PeakHo::kMatchbox) return s.GetMatchbox();
        if (name == Ch2PeakHo::kKettle) return s.GetKettle();
        if (name == Ch2PeakHo::kTeapot) return s.GetTeapot();
        if (name == Ch2PeakHo::kOpener) return s.GetOpener();
        return nullptr;
    };
    Ch2PeakHo* peak = Enter<Ch2PeakHo>(tools);
    ASSERT_NE(peak, nullptr);
    EXPECT_FALSE(Findable(Ch2PeakHo::kBinoculars));
    EXPECT_FALSE(Findable(Ch2PeakHo::kPearl));
    EXPECT_TRUE(Gone(peak->GetTeapot()));

    // The kettle before the burner is lit: a line, and the kettle goes home.
    ASSERT_NO_FATAL_FAILURE(Click(Ch2PeakHo::kKettle));
    EXPECT_TRUE(Saved(Ch2PeakHo::kSceneId, Ch2PeakHo::kKettleHeldKey));
    ASSERT_NO_FATAL_FAILURE(Click(Ch2PeakHo::kFireCatcher));
    EXPECT_EQ(MessageKey(), Ch2PeakHo::kUseMatchesText);
    ASSERT_TRUE(Player().WaitUntil([&] { return Offered(peak->GetKettle()); }, 300, "the kettle goes home"))
        << Player().LastError();
    EXPECT_FALSE(Saved(Ch2PeakHo::kSceneId, Ch2PeakHo::kKettleHeldKey));
    EXPECT_FALSE(Saved(Ch2PeakHo::kSceneId, Ch2PeakHo::kKettleEndKey));

    ASSERT_NO_FATAL_FAILURE(Carry(Ch2PeakHo::kMatchbox, Ch2PeakHo::kFireCatcher,
                                  [] { return Saved(Ch2PeakHo::kSceneId, Ch2PeakHo::kMatchesEndKey); }));
    EXPECT_TRUE(Gone(peak->GetMatchbox()));
    ASSERT_NO_FATAL_FAILURE(Carry(Ch2PeakHo::kKettle, Ch2PeakHo::kFireCatcher,
                                  [] { return Saved(Ch2PeakHo::kSceneId, Ch2PeakHo::kKettleEndKey); }));
    EXPECT_TRUE(Offered(peak->GetTeapot()));
    EXPECT_FALSE(Answers(Ch2PeakHo::kFireCatcher));
    EXPECT_FALSE(Findable(Ch2PeakHo::kBinoculars));
    ASSERT_NO_FATAL_FAILURE(Click("CH2-PeakHO_key_o"));
    ASSERT_TRUE(Player().WaitTicks(3));
    const std::set<std::string> left = Remaining();

    // Entered again: the hot teapot waits on the burner.
    ASSERT_NO_FATAL_FAILURE(LeaveByBack());
    peak = Enter<Ch2PeakHo>(tools);
    ASSERT_NE(peak, nullptr);
    EXPECT_EQ(Remaining(), left);
    EXPECT_TRUE(Gone(peak->GetMatchbox()));
    EXPECT_TRUE(Gone(peak->GetKettle()));
    EXPECT_TRUE(Offered(peak->GetTeapot()));
    EXPECT_FALSE(Answers(Ch2PeakHo::kFireCatcher));
    EXPECT_FALSE(Findable(Ch2PeakHo::kBinoculars));
    EXPECT_EQ(Alpha(Ch2PeakHo::kIceBlock), 255);

    ASSERT_NO_FATAL_FAILURE(Carry(Ch2PeakHo::kTeapot, Ch2PeakHo::kIceCatcher,
                                  [] { return Saved(Ch2PeakHo::kSceneId, Ch2PeakHo::kIceEndKey); }));
    EXPECT_TRUE(Findable(Ch2PeakHo::kBinoculars));
    EXPECT_FALSE(Answers(Ch2PeakHo::kIceCatcher));
    EXPECT_TRUE(Gone(peak->GetTeapot()));
    ASSERT_NO_FATAL_FAILURE(Carry(Ch2PeakHo::kOpener, Ch2PeakHo::kCanCatcher,
                                  [] { return Saved(Ch2PeakHo::kSceneId, Ch2PeakHo::kOpenerEndKey); }));
    EXPECT_TRUE(Findable(Ch2PeakHo::kPearl));

    ASSERT_NO_FATAL_FAILURE(FindAndLeave());
    ExpectRewardOnce<Ch2PeakHo>();
}

// ---- The second shore: the letter chain and the bag ----

TEST_F(Chapter2Searches, SecondShoreOffersTheTweezersAgainAfterAnInterruptedPullAndGivesTheChisel) {
    const auto tools = [](Ch2Shore2Ho& s, const std::string& name) -> Tide::BaseGameObj* {
        if (name == Ch2Shore2Ho::kTweezers) return s.GetTweezers();
        if (name == Ch2Shore2Ho::kPaper) return s.GetPaper();
        if (name == Ch2Shore2Ho::kKnife) return s.GetKnife();
        return nullptr;
    };
    Ch2Shore2Ho* shore = Enter<Ch2Shore2Ho>(tools);
    ASSERT_NE(shore, nullptr);
    EXPECT_FALSE(Findable(Ch2Shore2Ho::kLetter));
    EXPECT_FALSE(Findable(Ch2Shore2Ho::kJewel));
    EXPECT_TRUE(Gone(shore->GetPaper()));
    ASSERT_NO_FATAL_FAILURE(Click(Ch2Shore2Ho::kPaperCatcher));
    EXPECT_EQ(MessageKey(), Ch2Shore2Ho::kPaperText);

    // The tweezers on the bottle, and the search left while the paper is pulled out.
    ASSERT_NO_FATAL_FAILURE(Click(Ch2Shore2Ho::kTweezers));
    ASSERT_NO_FATAL_FAILURE(Click(Ch2Shore2Ho::kBottleCatcher));
    EXPECT_TRUE(Saved(Ch2Shore2Ho::kSceneId, Ch2Shore2Ho::kTweezersStartKey));
    EXPECT_EQ(shore->GetGuiLevel(), 1);
    ASSERT_NO_FATAL_FAILURE(LeaveFromCode(Ch2Shore2Ho::kBackSceneId));
    ASSERT_FALSE(Saved(Ch2Shore2Ho::kSceneId, Ch2Shore2Ho::kTweezersEndKey));

    // Back at the bottle: the tweezers are offered; dropped beside the bottle they come home and
    // stay offered, behind the paper ship.
    shore = Enter<Ch2Shore2Ho>(tools);
    ASSERT_NE(shore, nullptr);
    EXPECT_TRUE(Offered(shore->GetTweezers()));
    EXPECT_TRUE(Answers(Ch2Shore2Ho::kBottleCatcher));
    ASSERT_NO_FATAL_FAILURE(DropBeside(Ch2Shore2Ho::kTweezers, 700.0f, 420.0f, shore->GetTweezers()));
    EXPECT_TRUE(Offered(shore->GetTweezers())) << "the tweezers are still to be used";
    EXPECT_EQ(shore->GetTweezers()->GetColor().a, Ch2Shore2Ho::kRestingAlpha);
    EXPECT_EQ(Alpha(Ch2Shore2Ho::kPaperShipVao), 255);
    ASSERT_NO_FATAL_FAILURE(Carry(Ch2Shore2Ho::kTweezers, Ch2Shore2Ho::kBottleCatcher,
                                  [] { return Saved(Ch2Shore2Ho::kSceneId, Ch2Shore2Ho::kTweezersEndKey); }));
    EXPECT_TRUE(Offered(shore->GetPaper()));
    EXPECT_FALSE(Answers(Ch2Shore2Ho::kBottleCatcher));

    // The paper on the letter's place, then a click folds the letter.
    ASSERT_NO_FATAL_FAILURE(Carry(Ch2Shore2Ho::kPaper, Ch2Shore2Ho::kPaperCatcher));
    EXPECT_TRUE(Saved(Ch2Shore2Ho::kSceneId, Ch2Shore2Ho::kPaperUsedKey));
    EXPECT_FALSE(Findable(Ch2Shore2Ho::kLetter));
    ASSERT_TRUE(Player().WaitTicks(60));
    EXPECT_EQ(Alpha(Ch2Shore2Ho::kLetterThree), 255);
    ASSERT_NO_FATAL_FAILURE(Click("CH2-Shore-2-HO_sheep_o"));
    ASSERT_TRUE(Player().WaitTicks(3));
    const std::set<std::string> left = Remaining();

    // Entered again: the paper lies open on its place.
    ASSERT_NO_FATAL_FAILURE(LeaveByBack());
    shore = Enter<Ch2Shore2Ho>(tools);
    ASSERT_NE(shore, nullptr);
    EXPECT_EQ(Remaining(), left);
    EXPECT_TRUE(Gone(shore->GetTweezers()));
    EXPECT_TRUE(Gone(shore->GetPaper()));
    EXPECT_EQ(Alpha(Ch2Shore2Ho::kLetterThree), 255);
    EXPECT_FALSE(Findable(Ch2Shore2Ho::kLetter));
    ASSERT_NO_FATAL_FAILURE(Click(Ch2Shore2Ho::kPaperCatcher));
    EXPECT_TRUE(Saved(Ch2Shore2Ho::kSceneId, Ch2Shore2Ho::kLetterClosedKey));
    ASSERT_TRUE(Player().WaitTicks(60));
    EXPECT_TRUE(Findable(Ch2Shore2Ho::kLetter));
    EXPECT_FALSE(Answers(Ch2Shore2Ho::kPaperCatcher));

    // The knife rips the bag.
    ASSERT_NO_FATAL_FAILURE(Carry(Ch2Shore2Ho::kKnife, Ch2Shore2Ho::kBagCatcher,
                                  [] { return Saved(Ch2Shore2Ho::kSceneId, Ch2Shore2Ho::kBagEndKey); }));
    EXPECT_TRUE(Findable(Ch2Shore2Ho::kJewel));
    EXPECT_EQ(Alpha(Ch2Shore2Ho::kRippedBagVao), 255);

    ASSERT_NO_FATAL_FAILURE(FindAndLeave());
    ExpectRewardOnce<Ch2Shore2Ho>();
}

// ---- The nest: worm, knife and leaf, the case ----

TEST_F(Chapter2Searches, ShoreNestFeedsTheChicksSailsTheShipOpensTheCaseAndGivesTheMedallion) {
    const auto tools = [](Ch2NestHo& s, const std::string& name) -> Tide::BaseGameObj* {
        if (name == Ch2NestHo::kWorm) return s.GetWorm();
        if (name == Ch2NestHo::kKnife) return s.GetKnife();
        if (name == Ch2NestHo::kLeaf) return s.GetLeaf();
        return nullptr;
    };
    Ch2NestHo* nest = Enter<Ch2NestHo>(tools);
    ASSERT_NE(nest, nullptr);
    for (const char* blocked : {Ch2NestHo::kMedallion, Ch2NestHo::kShip, Ch2NestHo::kCock})
        EXPECT_FALSE(Findable(blocked)) << blocked;
    EXPECT_FALSE(nest->GetLeaf()->IsMouseEnabled()) << "the leaf is not cut yet";

    // The case opens with a click; the knife cuts the leaf down.
    ASSERT_NO_FATAL_FAILURE(Click(Ch2NestHo::kBoxCatcher));
    ASSERT_TRUE(Player().WaitTicks(60));
    EXPECT_TRUE(Findable(Ch2NestHo::kCock));
    ASSERT_NO_FATAL_FAILURE(Click(Ch2NestHo::kCock));
    ASSERT_NO_FATAL_FAILURE(Carry(Ch2NestHo::kKnife, Ch2NestHo::kLeafCatcher,
                                  [] { return Saved(Ch2NestHo::kSceneId, Ch2NestHo::kKnifeUsedKey); }));
    EXPECT_TRUE(nest->GetLeaf()->IsMouseEnabled());
    EXPECT_EQ(nest->GetLeaf()->GetColor().a, Ch2NestHo::kLeafRestingAlpha);
    EXPECT_FALSE(Findable(Ch2NestHo::kShip));
    ASSERT_TRUE(Player().WaitTicks(3));
    const std::set<std::string> left = Remaining();

    // Entered again: the case open without the cock, the cut leaf lying, the ship still blocked.
    ASSERT_NO_FATAL_FAILURE(LeaveByBack());
    nest = Enter<Ch2NestHo>(tools);
    ASSERT_NE(nest, nullptr);
    EXPECT_EQ(Remaining(), left);
    EXPECT_EQ(Alpha(Ch2NestHo::kOpenCase), 255);
    EXPECT_FALSE(Seen(Ch2NestHo::kCock));
    EXPECT_FALSE(Answers(Ch2NestHo::kBoxCatcher));
    EXPECT_TRUE(Gone(nest->GetKnife()));
    EXPECT_TRUE(nest->GetLeaf()->IsMouseEnabled());
    EXPECT_EQ(nest->GetLeaf()->GetColor().a, Ch2NestHo::kLeafRestingAlpha);
    EXPECT_FALSE(Answers(Ch2NestHo::kLeafCatcher));
    EXPECT_FALSE(Findable(Ch2NestHo::kShip));

    // The cut leaf dropped beside the ship comes back; on the ship it is the sail.
    ASSERT_NO_FATAL_FAILURE(DropBeside(Ch2NestHo::kLeaf, 300.0f, 400.0f, nest->GetLeaf()));
    EXPECT_EQ(nest->GetLeaf()->GetColor().a, Ch2NestHo::kLeafRestingAlpha);
    ASSERT_NO_FATAL_FAILURE(Carry(Ch2NestHo::kLeaf, Ch2NestHo::kShipCatcher));
    EXPECT_TRUE(Saved(Ch2NestHo::kSceneId, Ch2NestHo::kLeafUsedKey));
    EXPECT_TRUE(Findable(Ch2NestHo::kShip));
    EXPECT_EQ(Alpha(Ch2NestHo::kSail), 255);

    // The worm for the chicks frees the medallion.
    ASSERT_NO_FATAL_FAILURE(Click(Ch2NestHo::kChickenCatcher));
    EXPECT_EQ(MessageKey(), Ch2NestHo::kChickenText);
    ASSERT_NO_FATAL_FAILURE(Carry(Ch2NestHo::kWorm, Ch2NestHo::kChickenCatcher,
                                  [] { return Saved(Ch2NestHo::kSceneId, Ch2NestHo::kWormUsedKey); }));
    EXPECT_TRUE(Findable(Ch2NestHo::kMedallion));
    EXPECT_FALSE(Answers(Ch2NestHo::kChickenCatcher));

    ASSERT_NO_FATAL_FAILURE(FindAndLeave());
    ExpectRewardOnce<Ch2NestHo>();
}

} // namespace
