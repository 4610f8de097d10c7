// Chapter 3's three searches in one started game on the sample tree, each played with real mouse
// events from its untouched state: the locked objects out of reach until their step is done, a step
// or two played and the search left and entered again showing what was done, then the rest played
// by the shared play helpers until the reward reaches the inventory once. The ancestors' table also
// has its number-wheel close-up closed by its backdrop and reopened with the wheels kept.
#include "content/hidden_object/CH3_AncestorsHall_TableHO.h"
#include "content/hidden_object/CH3_Sea_Hall_HO.h"
#include "content/hidden_object/CH3_WharfHO.h"
#include "content/hidden_object/CloseUpMiniGame.h"

#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "framework/AnimSprite.h"
#include "framework/TextML.h"
#include "hud/HoMsg.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/DynamicCatcher.h"
#include "scenes/DynamicObject.h"
#include "scenes/HidenSceneBase.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneManager.h"
#include "scenes/VertexAnimObj.h"
#include "tests/support/Chapter3SearchesPlay.h"
#include "tests/support/ClassicSearchPlay.h"
#include "tests/support/DynamicSearchPlay.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/SearchSuite.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

using testsupport::ClassicSearchPlay;
using testsupport::DynamicSearchPlay;
using testsupport::ScriptedVelkorGame;

namespace {

using SeaHallHo = Tide::CH3_Sea_Hall_HO;
using WharfHo = Tide::CH3_WharfHO;
using TableHo = Tide::CH3_AncestorsHall_TableHO;
using Tide::CloseUpMiniGame;
using Tide::DynamicObject;

class Chapter3Searches : public testsupport::SearchSuite<Chapter3Searches> {
protected:
    friend class testsupport::SuiteGame<Chapter3Searches>;
    static constexpr const char* kGameTag = "ch3-searches";

    testsupport::ScriptedPlayer& Player() override {
        return m_classic ? m_classic->Player() : m_dynamic->Player();
    }
    void DropPlayers() override {
        m_classic.reset();
        m_dynamic.reset();
    }
    // A classic search with a player; `tools` answers the tools' stand-ins by their pictures' names.
    template <class Search>
    Search* EnterClassic(const std::function<Tide::BaseGameObj*(Search&, const std::string&)>& tools) {
        Search* search = EnterScene<Search>();
        if (search == nullptr) return nullptr;
        m_classic = std::make_unique<ClassicSearchPlay>(
            *s_game, *search, [search, tools](const std::string& name) { return tools(*search, name); });
        m_classic->WaitForEntry();
        return search;
    }
    TableHo* EnterTable() {
        TableHo* table = EnterScene<TableHo>();
        if (table == nullptr) return nullptr;
        m_dynamic = std::make_unique<DynamicSearchPlay>(*s_game, *table);
        m_dynamic->WaitForEntry();
        return table;
    }
    using SearchSuite::Alpha;
    int Alpha(Tide::QuenScene* scene, const char* name) const {
        auto* xml = dynamic_cast<Tide::XmlScene*>(scene);
        Tide::BaseGameObj* obj = xml != nullptr ? xml->FindObject(name) : nullptr;
        return obj != nullptr ? obj->GetColor().a : -1;
    }
    // After the completion window led out: the reward reaches the inventory in the location, once,
    // and a later visit to the finished search gives nothing more.
    template <class Search> void ExpectRewardOnce() {
        for (int i = 0; i < 400 && dynamic_cast<Search*>(s_game->CurrentScene()) != nullptr; ++i)
            s_game->Frames(1);
        ASSERT_EQ(dynamic_cast<Search*>(s_game->CurrentScene()), nullptr) << "the game left the search";
        ASSERT_NO_FATAL_FAILURE(ExpectRewardArrivesOnce<Search>());
        // Entered again, the finished search shows nothing more to do and gives nothing again.
        Tide::ChangeScene(Search::kSceneId, 0.0f);
        s_game->Frames(300);
        ASSERT_TRUE(s_game->WaitForScreenFades());
        EXPECT_EQ(InInventory(Search::kRewardItem), 1) << "the reward comes only once";
    }

    std::unique_ptr<ClassicSearchPlay> m_classic;
    std::unique_ptr<DynamicSearchPlay> m_dynamic;
};

// ---- The sea hall: brush and glass, scissors and paper ----

TEST_F(Chapter3Searches, SeaHallFreesTheBrushAndTheStarKeepsThemAcrossAVisitAndGivesTheWelding) {
    const auto tools = [](SeaHallHo& s, const std::string& name) -> Tide::BaseGameObj* {
        if (name == SeaHallHo::kBrushTool) return s.GetBrushTool();
        if (name == SeaHallHo::kScissorsTool) return s.GetScissorsTool();
        return nullptr;
    };
    SeaHallHo* hall = EnterClassic<SeaHallHo>(tools);
    ASSERT_NE(hall, nullptr);
    EXPECT_FALSE(Findable(SeaHallHo::kBrush));
    EXPECT_FALSE(Findable(SeaHallHo::kStar));
    EXPECT_EQ(hall->GetBrushTool()->GetColor().a, SeaHallHo::kRestingAlpha);
    EXPECT_EQ(Alpha(SeaHallHo::kBrushLying), 255);
    ASSERT_NO_FATAL_FAILURE(Click(SeaHallHo::kGlassCatcher));
    EXPECT_EQ(MessageKey(), SeaHallHo::kGlassText);

    // The scissors dropped beside the paper: the lying picture again, the tool resting unseen.
    ASSERT_NO_FATAL_FAILURE(Click(SeaHallHo::kScissorsTool));
    EXPECT_EQ(Alpha(SeaHallHo::kScissorsLying), 0);
    EXPECT_EQ(hall->GetScissorsTool()->GetColor().a, 255);
    int wx = 0, wy = 0;
    ASSERT_TRUE(Player().SceneToWindow(950.0f, 520.0f, false, wx, wy));
    Player().ClickAtWindow(wx, wy);
    ASSERT_TRUE(Player().WaitUntil(
        [&] { return hall->GetScissorsTool()->GetState() == Tide::DreamInteractiveObj::kIdle; }, 300,
        "the scissors go home"))
        << Player().LastError();
    ASSERT_TRUE(Player().WaitTicks(2));
    EXPECT_EQ(Alpha(SeaHallHo::kScissorsLying), 255);
    EXPECT_EQ(hall->GetScissorsTool()->GetColor().a, SeaHallHo::kRestingAlpha);
    EXPECT_FALSE(Saved(SeaHallHo::kSceneId, SeaHallHo::kScissorsUsedKey));

    // The brush cleans the glass: the list brush is out of its glass and can be found.
    ASSERT_NO_FATAL_FAILURE(m_classic->Carry(SeaHallHo::kBrushTool, SeaHallHo::kGlassCatcher, [] {
        return Saved(SeaHallHo::kSceneId, SeaHallHo::kBrushUsedKey);
    }));
    EXPECT_TRUE(Findable(SeaHallHo::kBrush));
    EXPECT_FALSE(Answers(SeaHallHo::kGlassCatcher));
    EXPECT_TRUE(Gone(hall->GetBrushTool()));
    ASSERT_NO_FATAL_FAILURE(Click(SeaHallHo::kBrush));
    ASSERT_TRUE(Player().WaitTicks(60));
    EXPECT_TRUE(Saved(SeaHallHo::kSceneId, SeaHallHo::kBrushTakenKey));
    const std::set<std::string> left = Remaining();

    // Entered again: the dirty water shows, the brush is gone; the star still waits for the scissors.
    ASSERT_NO_FATAL_FAILURE(LeaveByBack());
    hall = EnterClassic<SeaHallHo>(tools);
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(Remaining(), left);
    EXPECT_EQ(Alpha(SeaHallHo::kDirtyWater), 255);
    EXPECT_EQ(Alpha(SeaHallHo::kBrush), 0);
    EXPECT_TRUE(Gone(hall->GetBrushTool()));
    EXPECT_TRUE(Offered(hall->GetScissorsTool()));
    EXPECT_FALSE(Findable(SeaHallHo::kStar));

    m_classic.reset();
    ASSERT_NO_FATAL_FAILURE(testsupport::PlaySeaHallHoToItsEnd(*s_game));
    EXPECT_TRUE(Saved(SeaHallHo::kSceneId, SeaHallHo::kStarTakenKey));
    ExpectRewardOnce<SeaHallHo>();
}

// ---- The wharf: brush and sand, cake and raven ----

TEST_F(Chapter3Searches, WharfSweepsTheMaskFeedsTheRavenAndGivesTheMuzzle) {
    const auto tools = [](WharfHo& s, const std::string& name) -> Tide::BaseGameObj* {
        if (name == WharfHo::kBrushTool) return s.GetBrushTool();
        if (name == WharfHo::kCakeTool) return s.GetCakeTool();
        return nullptr;
    };
    WharfHo* wharf = EnterClassic<WharfHo>(tools);
    ASSERT_NE(wharf, nullptr);
    // The mask lies in its container under the sand, without mouse input; the gem is hidden.
    EXPECT_FALSE(Findable(WharfHo::kMask));
    EXPECT_GT(Alpha(WharfHo::kMask), 0);
    EXPECT_FALSE(Findable(WharfHo::kGem));
    EXPECT_EQ(Alpha(WharfHo::kBrushSprite), 0);
    ASSERT_NO_FATAL_FAILURE(Click(WharfHo::kCrowCatcher));
    EXPECT_EQ(MessageKey(), WharfHo::kCrowText);

    // The cake to the raven: it eats, idles again, and the gem fades in.
    ASSERT_NO_FATAL_FAILURE(m_classic->Carry(WharfHo::kCakeTool, WharfHo::kCrowCatcher,
                                             [] { return Saved(WharfHo::kSceneId, WharfHo::kCakeUsedKey); }));
    ASSERT_TRUE(Player().WaitTicks(60));
    EXPECT_TRUE(Findable(WharfHo::kGem));
    EXPECT_EQ(Alpha(WharfHo::kRavenVao), 255);
    EXPECT_EQ(Alpha(WharfHo::kRavenEatVao), 0);
    EXPECT_EQ(Alpha(WharfHo::kCrumbs), 255);
    EXPECT_FALSE(Answers(WharfHo::kCrowCatcher));
    EXPECT_FALSE(Findable(WharfHo::kMask));
    const std::set<std::string> left = Remaining();

    // Entered again: the crumbs and the gem, the mask still under the sand.
    ASSERT_NO_FATAL_FAILURE(LeaveByBack());
    wharf = EnterClassic<WharfHo>(tools);
    ASSERT_NE(wharf, nullptr);
    EXPECT_EQ(Remaining(), left);
    EXPECT_TRUE(Gone(wharf->GetCakeTool()));
    EXPECT_TRUE(Findable(WharfHo::kGem));
    EXPECT_EQ(Alpha(WharfHo::kSandOne), 255);
    EXPECT_TRUE(Offered(wharf->GetBrushTool()));

    m_classic.reset();
    ASSERT_NO_FATAL_FAILURE(testsupport::PlayWharfHoToItsEnd(*s_game));
    EXPECT_TRUE(Saved(WharfHo::kSceneId, WharfHo::kMaskTakenKey));
    EXPECT_TRUE(Saved(WharfHo::kSceneId, WharfHo::kGemTakenKey));
    ExpectRewardOnce<WharfHo>();
}

// ---- The ancestors' table: the chain and the number wheels ----

TEST_F(Chapter3Searches, AncestorsTableRunsItsChainThroughTheNumberWheelsAndGivesTheTinSheet) {
    TableHo* table = EnterTable();
    ASSERT_NE(table, nullptr);
    DynamicSearchPlay& play = *m_dynamic;
    // Fresh: the wheels at 1, 1, 1, 1 and only the handle to find.
    for (int wheel = 1; wheel <= TableHo::kWheels; ++wheel) {
        ASSERT_NE(table->GetWheelSprite(wheel), nullptr);
        EXPECT_EQ(table->GetWheelSprite(wheel)->GetImageId(),
                  Wide("IMAGE_CH3-AncestorsHall-TableHO_scene-1_f"));
    }
    EXPECT_EQ(play.State(TableHo::kHandle), DynamicObject::kFindable);
    for (const char* step : {TableHo::kOiler, TableHo::kButton, TableHo::kScissors, TableHo::kSheet})
        EXPECT_EQ(play.State(step), DynamicObject::kNotFindable) << step;

    // Handle, oiler, the book opened, the button on the typewriter.
    ASSERT_NO_FATAL_FAILURE(play.Find(TableHo::kHandle));
    ASSERT_NO_FATAL_FAILURE(play.Use(TableHo::kHandle, TableHo::kCoverCatcher));
    EXPECT_TRUE(TableHo::Flag(TableHo::kHandleUsedKey)) << "the step is saved at the click";
    EXPECT_EQ(table->GetGuiLevel(), 1);
    ASSERT_NO_FATAL_FAILURE(play.WaitUsed(TableHo::kHandle, 400));
    ASSERT_NO_FATAL_FAILURE(play.Find(TableHo::kOiler));
    ASSERT_NO_FATAL_FAILURE(play.Use(TableHo::kOiler, TableHo::kRustCatcher));
    ASSERT_NO_FATAL_FAILURE(play.WaitUsed(TableHo::kOiler, 400));
    EXPECT_EQ(Alpha(table, TableHo::kRustPatch2), 0);
    EXPECT_EQ(play.State(TableHo::kButton), DynamicObject::kNotFindable) << "the book is still shut";
    ASSERT_NO_FATAL_FAILURE(Click(TableHo::kBookCatcher));
    EXPECT_EQ(play.State(TableHo::kButton), DynamicObject::kFindable);
    ASSERT_NO_FATAL_FAILURE(play.Find(TableHo::kButton));
    ASSERT_NO_FATAL_FAILURE(play.Use(TableHo::kButton, TableHo::kTypewriterCatcher));
    ASSERT_NO_FATAL_FAILURE(play.WaitUsed(TableHo::kButton, 400));

    // The close-up: two turns, closed by a press on its backdrop, and opened again with the turns kept.
    {
        testsupport::ScriptedPlayer wheels(s_game->app(), *table, [table](const std::string& name) {
            Tide::CloseUpMiniGame* closeUp = table->GetCodeCloseUp();
            if (closeUp == nullptr) return table->FindObject(name);
            if (name == "down_1")
                return static_cast<Tide::BaseGameObj*>(closeUp->FindButton(1, 1)->GetSprite());
            if (name == "up_3")
                return static_cast<Tide::BaseGameObj*>(closeUp->FindButton(3, 0)->GetSprite());
            return table->FindObject(name);
        });
        ASSERT_TRUE(wheels.Click(TableHo::kCodeCatcher)) << wheels.LastError();
        ASSERT_NE(table->GetCodeCloseUp(), nullptr);
        EXPECT_EQ(MessageKey(), TableHo::kCodeText);
        ASSERT_TRUE(wheels.WaitTicks(25));
        ASSERT_TRUE(wheels.Click("down_1")) << wheels.LastError();
        ASSERT_TRUE(wheels.Click("up_3")) << wheels.LastError();
        EXPECT_EQ(table->GetSlotValue(1), 9) << "1 turned down is 9";
        EXPECT_EQ(table->GetSlotValue(3), 2);
        EXPECT_EQ(table->GetWheelSprite(1)->GetImageId(), Wide("IMAGE_CH3-AncestorsHall-TableHO_scene-9_f"));
        int wx = 0, wy = 0;
        ASSERT_TRUE(wheels.SceneToWindow(300.0f, 600.0f, true, wx, wy));
        wheels.ClickAtWindow(wx, wy);
        ASSERT_TRUE(
            wheels.WaitUntil([&] { return table->GetCodeCloseUp() == nullptr && table->GetGuiLevel() == 0; },
                             100, "the backdrop closes the close-up"))
            << wheels.LastError();
        EXPECT_FALSE(TableHo::Flag(TableHo::kCodeSolvedKey));
        EXPECT_EQ(play.State(TableHo::kScissors), DynamicObject::kNotFindable);
    }

    // Solved from the kept values; the box opens and the scissors can be found.
    ASSERT_NO_FATAL_FAILURE(testsupport::SolveAncestorsTableWheels(*s_game));
    EXPECT_TRUE(TableHo::Flag(TableHo::kCodeSolvedKey));
    EXPECT_TRUE(TableHo::IsSafeUnlocked());
    EXPECT_EQ(play.State(TableHo::kScissors), DynamicObject::kFindable);
    ASSERT_TRUE(Player().WaitTicks(40));
    EXPECT_EQ(Alpha(table, TableHo::kClosedBox), 0);
    EXPECT_EQ(table->GetWheelSprite(1)->GetColor().a, 0) << "the wheels on the box fade out";
    EXPECT_FALSE(table->FindDynamicCatcher(TableHo::kCodeCatcher)->IsActive());

    // The chain on to the bull; the search left while the wall breaks.
    for (const auto& [step, catcher] : {std::pair{TableHo::kScissors, TableHo::kCuckooCatcher},
                                        std::pair{TableHo::kCuckoo, TableHo::kClockCatcher},
                                        std::pair{TableHo::kEgg, TableHo::kCasketCatcher},
                                        std::pair{TableHo::kConstellation, TableHo::kMapCatcher}}) {
        SCOPED_TRACE(step);
        ASSERT_NO_FATAL_FAILURE(play.Find(step));
        ASSERT_NO_FATAL_FAILURE(play.Use(step, catcher));
        ASSERT_NO_FATAL_FAILURE(play.WaitUsed(step, 500));
    }
    ASSERT_NO_FATAL_FAILURE(play.Find(TableHo::kBull));
    ASSERT_NO_FATAL_FAILURE(play.Use(TableHo::kBull, TableHo::kWallCatcher));
    EXPECT_TRUE(TableHo::Flag(TableHo::kBullUsedKey));
    ASSERT_NO_FATAL_FAILURE(LeaveFromCode(TableHo::kBackSceneId));

    // Entered again: the broken wall on its last frame, the screwdriver to find, the box open.
    table = EnterTable();
    ASSERT_NE(table, nullptr);
    auto* wall = table->FindObjectAs<Tide::VertexAnimObj>(TableHo::kWallVao);
    ASSERT_NE(wall, nullptr);
    EXPECT_FALSE(wall->IsPlaying());
    EXPECT_EQ(int(wall->GetFrame()), wall->GetFrameCount() - 1);
    EXPECT_EQ(m_dynamic->State(TableHo::kScrewdriver), DynamicObject::kFindable);
    EXPECT_EQ(m_dynamic->State(TableHo::kBull), DynamicObject::kUsed);
    EXPECT_EQ(Alpha(table, TableHo::kClosedBox), 0);
    EXPECT_FALSE(table->FindDynamicCatcher(TableHo::kCodeCatcher)->IsActive()) << "the close-up stays shut";

    m_dynamic.reset();
    ASSERT_NO_FATAL_FAILURE(testsupport::PlayAncestorsTableHoToItsEnd(*s_game));
    ExpectRewardOnce<TableHo>();
}

} // namespace
