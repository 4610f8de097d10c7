// The search in the temple's cage on its scene of the sample tree, played with real mouse events:
// the first hose of a program run pumping twice and a later one once; the picture rebuilt from every
// saved step; the angry crab; the clapper ringing the bell and the crab moving away, counted only when
// it has moved, so that a scene left meanwhile comes back with the clapper at its place; the targets'
// own lines; the hint pointing the way to a blocked object; and every object found to the reward.
#include "content/hidden_object/CE_TempleRuins_Cage_HO.h"

#include "tests/content/hidden_object/ClassicSearchWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using CageHo = Tide::CE_TempleRuins_Cage_HO;

namespace {

const std::vector<const wchar_t*> kSteps = {CageHo::kClapperUsedKey, CageHo::kDiamondTakenKey,
                                            CageHo::kHoseUsedKey, CageHo::kBallTakenKey};

class TempleCageSearch : public testsupport::ClassicSearchWorld<CageHo> {
protected:
    void SetUp() override {
        ClassicSearchWorld::SetUp();
        m_containers = {CageHo::kDiamond, CageHo::kBall};
    }
    Tide::BaseGameObj* Find(const std::string& name) override {
        if (name == CageHo::kClapper) return m_scene->GetClapper();
        if (name == CageHo::kHose) return m_scene->GetHose();
        return ClassicSearchWorld::Find(name);
    }
    // The animation stands still on its first or its last frame.
    bool VaoAt(const char* name, bool last) const {
        auto* vao = m_scene->FindObjectAs<Tide::VertexAnimObj>(name);
        if (vao == nullptr || vao->IsPlaying()) return false;
        return int(vao->GetFrame()) == (last ? vao->GetFrameCount() - 1 : 0);
    }
    // Waits until the saved step `key` is set.
    void WaitSaved(const wchar_t* key, const std::string& what) {
        ASSERT_TRUE(m_player->WaitUntil([&] { return Saved(key); }, 600, what)) << m_player->LastError();
    }
};

// ---- The hose over a program run ----

// Declared first: the suite's first hose runs here. A run of only this test's later cases (a filter)
// sees a count already above 0 and checks the single pump.
TEST_F(TempleCageSearch, TheFirstHoseOfARunPumpsTwiceAndALaterOneOnceEvenAfterLeavingMidway) {
    ASSERT_NO_FATAL_FAILURE(Enter({}, kSteps));
    const int before = CageHo::GetHoseRuns();
    ASSERT_NO_FATAL_FAILURE(Deliver(CageHo::kHose, CageHo::kBallCatcher));
    EXPECT_TRUE(Playing(CageHo::kHoseVao));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    EXPECT_EQ(Alpha(CageHo::kHoseOn), 255);
    if (before == 0) {
        // The first pump leaves the ball half full and pumps again.
        ASSERT_TRUE(m_player->WaitUntil([&] { return CageHo::GetHoseRuns() == 1; }, 600, "the first pump"))
            << m_player->LastError();
        EXPECT_FALSE(Saved(CageHo::kHoseUsedKey));
        EXPECT_TRUE(Playing(CageHo::kHoseVao));
        ASSERT_TRUE(m_player->WaitUntil([&] { return Alpha(CageHo::kHalfBall) == 255; }, 100,
                                        "the half-full ball shows"))
            << m_player->LastError();
        EXPECT_FALSE(Findable(CageHo::kBall));
        // Left during the second pump: nothing is recorded, the hose is back at its place.
        ASSERT_NO_FATAL_FAILURE(Enter());
        EXPECT_FALSE(Saved(CageHo::kHoseUsedKey));
        EXPECT_TRUE(ToolAtHome(m_scene->GetHose()));
        EXPECT_EQ(Alpha(CageHo::kHalfBall), 0);
        EXPECT_EQ(Alpha(CageHo::kBall), 0);
        EXPECT_TRUE(Answers(CageHo::kBallCatcher));
        ASSERT_NO_FATAL_FAILURE(Deliver(CageHo::kHose, CageHo::kBallCatcher));
    }
    const int runsBefore = CageHo::GetHoseRuns();
    ASSERT_NO_FATAL_FAILURE(WaitSaved(CageHo::kHoseUsedKey, "the ball is pumped up"));
    EXPECT_EQ(CageHo::GetHoseRuns(), runsBefore + 1) << "a later hose pumps once";
    ASSERT_NO_FATAL_FAILURE(WaitInput("the input comes back"));
    EXPECT_TRUE(Findable(CageHo::kBall));
    EXPECT_FALSE(InContainer(CageHo::kBall));
    EXPECT_FALSE(Answers(CageHo::kBallCatcher));
    EXPECT_TRUE(ToolGone(m_scene->GetHose()));
    ASSERT_TRUE(m_player->WaitUntil([&] { return Alpha(CageHo::kBall) == 255; }, 100, "the ball shows"))
        << m_player->LastError();
}

// ---- The picture at every saved step ----

TEST_F(TempleCageSearch, EverySavedStepRebuildsTheSamePicture) {
    struct Row {
        const char* what;
        std::vector<const wchar_t*> saved;
        bool bell, hose;
    };
    const Row rows[] = {
        {"nothing done", {}, false, false},
        {"the crab moved away", {CageHo::kClapperUsedKey}, true, false},
        {"the ball pumped up", {CageHo::kHoseUsedKey}, false, true},
        {"both done", {CageHo::kClapperUsedKey, CageHo::kHoseUsedKey}, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(Enter(row.saved, kSteps));
        EXPECT_EQ(ToolGone(m_scene->GetClapper()), row.bell);
        EXPECT_EQ(ToolAtHome(m_scene->GetClapper()), !row.bell);
        EXPECT_EQ(Answers(CageHo::kBellCatcher), !row.bell);
        EXPECT_EQ(Answers(CageHo::kCrabCatcher), !row.bell);
        EXPECT_EQ(InContainer(CageHo::kDiamond), !row.bell);
        EXPECT_EQ(Findable(CageHo::kDiamond), row.bell);
        EXPECT_TRUE(VaoAt(CageHo::kBellVao, row.bell)) << "the bell rung or still waiting";
        EXPECT_EQ(Alpha(CageHo::kCrabIdleVao), row.bell ? 0 : 255);
        EXPECT_EQ(Alpha(CageHo::kCrabAwayVao), row.bell ? 255 : 0);

        EXPECT_EQ(ToolGone(m_scene->GetHose()), row.hose);
        EXPECT_EQ(ToolAtHome(m_scene->GetHose()), !row.hose);
        EXPECT_EQ(Answers(CageHo::kBallCatcher), !row.hose);
        EXPECT_EQ(InContainer(CageHo::kBall), !row.hose);
        EXPECT_EQ(Findable(CageHo::kBall), row.hose);
        EXPECT_EQ(Alpha(CageHo::kBall), row.hose ? 255 : 0);
        EXPECT_EQ(Alpha(CageHo::kHoseOn), row.hose ? 255 : 0);
        EXPECT_EQ(Alpha(CageHo::kValveOff), row.hose ? 0 : 255);
        EXPECT_EQ(Alpha(CageHo::kFlatBall), row.hose ? 0 : 255);
        EXPECT_EQ(Alpha(CageHo::kHalfBall), 0);
        EXPECT_FALSE(Playing(CageHo::kHoseVao));
        ASSERT_TRUE(m_player->WaitTicks(2));
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
    }
}

// ---- Playing ----

TEST_F(TempleCageSearch, TheCrabGetsAngryThenTheBellSendsItAwayAndEveryObjectIsFoundToTheReward) {
    ASSERT_NO_FATAL_FAILURE(Enter({}, kSteps));
    // Eleven single objects and the three fish skeletons of the group.
    ASSERT_EQ(m_scene->GetRemaining().size(), 14u);

    // The targets clicked with no tool speak their lines.
    ASSERT_TRUE(m_player->Click(CageHo::kBallCatcher)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), CageHo::kBallText);
    ASSERT_TRUE(m_player->Click(CageHo::kBellCatcher)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), CageHo::kBellText);

    // The crab clicked: angry, deaf until its anger has played, then idle on the diamond again.
    ASSERT_TRUE(m_player->Click(CageHo::kCrabCatcher)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), CageHo::kCrabText);
    EXPECT_FALSE(Answers(CageHo::kCrabCatcher));
    EXPECT_TRUE(Playing(CageHo::kCrabAngryVao));
    EXPECT_EQ(Alpha(CageHo::kCrabIdleVao), 0);
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return Answers(CageHo::kCrabCatcher); }, 400, "the crab calms down"))
        << m_player->LastError();
    EXPECT_EQ(Alpha(CageHo::kCrabIdleVao), 255);
    EXPECT_EQ(Alpha(CageHo::kCrabAngryVao), 0);
    EXPECT_FALSE(Findable(CageHo::kDiamond));

    // The clapper dropped beside the bell goes home; nothing is recorded.
    ASSERT_NO_FATAL_FAILURE(Deliver(CageHo::kClapper, "CE-TempleRuins-Cage-HO_knife_o"));
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return ToolAtHome(m_scene->GetClapper()); }, 300, "the clapper goes home"))
        << m_player->LastError();
    EXPECT_FALSE(Saved(CageHo::kClapperUsedKey));

    // The clapper in the bell: the bell rings, the crab moves away, and only then the step counts.
    ASSERT_NO_FATAL_FAILURE(Deliver(CageHo::kClapper, CageHo::kBellCatcher));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    EXPECT_TRUE(Playing(CageHo::kBellVao));
    EXPECT_TRUE(ToolGone(m_scene->GetClapper()));
    EXPECT_FALSE(Saved(CageHo::kClapperUsedKey));
    ASSERT_TRUE(m_player->WaitUntil([&] { return Playing(CageHo::kCrabMovesVao); }, 400, "the crab moves"))
        << m_player->LastError();
    EXPECT_FALSE(Saved(CageHo::kClapperUsedKey));
    EXPECT_TRUE(VaoAt(CageHo::kBellVao, true));
    EXPECT_EQ(Alpha(CageHo::kCrabIdleVao), 0);
    ASSERT_NO_FATAL_FAILURE(WaitSaved(CageHo::kClapperUsedKey, "the crab has moved away"));
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);
    EXPECT_TRUE(Findable(CageHo::kDiamond));
    EXPECT_FALSE(InContainer(CageHo::kDiamond));
    EXPECT_FALSE(Answers(CageHo::kCrabCatcher));
    EXPECT_FALSE(Answers(CageHo::kBellCatcher));
    EXPECT_EQ(Alpha(CageHo::kCrabAwayVao), 255);
    EXPECT_EQ(Alpha(CageHo::kCrabMovesVao), 0);
    // A crab that has moved away is no longer asked.
    ASSERT_NO_FATAL_FAILURE(ClickAtScene(CageHo::kDiamondPoint.x - 40.0f, CageHo::kDiamondPoint.y));
    EXPECT_FALSE(Playing(CageHo::kCrabAngryVao));

    // The diamond is found and stays found.
    ASSERT_TRUE(m_player->Click(CageHo::kDiamond)) << m_player->LastError();
    EXPECT_TRUE(Saved(CageHo::kDiamondTakenKey));
    ASSERT_TRUE(m_player->WaitTicks(5));
    ASSERT_NO_FATAL_FAILURE(Enter());
    EXPECT_FALSE(Findable(CageHo::kDiamond));
    EXPECT_EQ(m_scene->GetRemaining().size(), 13u);

    // The hose pumps the ball up (twice or once, as the run's count has it), then the rest is found.
    if (!Saved(CageHo::kHoseUsedKey)) {
        ASSERT_NO_FATAL_FAILURE(Deliver(CageHo::kHose, CageHo::kBallCatcher));
        ASSERT_NO_FATAL_FAILURE(WaitSaved(CageHo::kHoseUsedKey, "the ball is pumped up"));
        ASSERT_NO_FATAL_FAILURE(WaitInput("the input comes back"));
    }
    ASSERT_TRUE(m_player->Click(CageHo::kBall)) << m_player->LastError();
    EXPECT_TRUE(Saved(CageHo::kBallTakenKey));
    ASSERT_NO_FATAL_FAILURE(FindAll());
    ASSERT_TRUE(m_player->WaitUntil([&] { return !m_hud.windows.empty(); }, 200, "the completion window"))
        << m_player->LastError();
    EXPECT_EQ(m_hud.windows, std::vector<std::string>{CageHo::kRewardItem});
    EXPECT_EQ(Tide::GetProfileInt(L"CE-TempleRuins-Cage-HO_complete_no_object_name", 0), 1);
}

TEST_F(TempleCageSearch, LeftWhileTheBellRingsTheClapperIsBackAndTheDiamondOutOfReach) {
    ASSERT_NO_FATAL_FAILURE(Enter({}, kSteps));
    ASSERT_NO_FATAL_FAILURE(Deliver(CageHo::kClapper, CageHo::kBellCatcher));
    ASSERT_TRUE(Playing(CageHo::kBellVao));
    // Entered again before the crab moved.
    ASSERT_NO_FATAL_FAILURE(Enter());
    EXPECT_FALSE(Saved(CageHo::kClapperUsedKey));
    EXPECT_TRUE(ToolAtHome(m_scene->GetClapper()));
    EXPECT_TRUE(Answers(CageHo::kBellCatcher));
    EXPECT_TRUE(Answers(CageHo::kCrabCatcher));
    EXPECT_FALSE(Findable(CageHo::kDiamond));
    EXPECT_TRUE(VaoAt(CageHo::kBellVao, false));
    EXPECT_EQ(Alpha(CageHo::kCrabIdleVao), 255);
}

// ---- Hints ----

TEST_F(TempleCageSearch, AHintAtABlockedObjectPointsTheWayToFreeIt) {
    struct Row {
        const char* what;
        std::vector<const wchar_t*> saved;
        const char* picked;
        Tide::FPoint point;
        std::vector<std::pair<float, float>> effects;
    };
    const Row rows[] = {
        {"the ball before the hose", {}, CageHo::kBall, {516, 238}, {{1116, 397}}},
        {"the diamond before the bell", {}, CageHo::kDiamond, {330, 231}, {{356, 119}}},
        {"the ball after the hose",
         {CageHo::kHoseUsedKey, CageHo::kClapperUsedKey},
         CageHo::kBall,
         {965, 559},
         {}},
        {"the diamond after the bell",
         {CageHo::kHoseUsedKey, CageHo::kClapperUsedKey},
         CageHo::kDiamond,
         {560, 584},
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(Enter(row.saved, kSteps));
        const HintAnswer press = HintUntilPicked(row.picked);
        EXPECT_TRUE(press.answer);
        EXPECT_FLOAT_EQ(press.point.x, row.point.x);
        EXPECT_FLOAT_EQ(press.point.y, row.point.y);
        EXPECT_EQ(press.effects, row.effects);
        EXPECT_TRUE(Saved(L"Is_Skip_This_HO___ACHIEVE"));
    }
    constexpr const char* kKnife = "CE-TempleRuins-Cage-HO_knife_o";
    const HintAnswer press = HintUntilPicked(kKnife);
    Tide::BaseGameObj* knife = m_scene->FindObject(kKnife);
    ASSERT_NE(knife, nullptr);
    EXPECT_FLOAT_EQ(press.point.x, knife->GetX());
    EXPECT_FLOAT_EQ(press.point.y, knife->GetY());
    EXPECT_TRUE(press.effects.empty());
}

} // namespace
