// The search in Dolores's house on its scene of the sample tree, played with real mouse events: the
// picture rebuilt from every saved step of its two chains (also in the middle of an animation, which
// plays again and keeps its object out of reach until it ends), the scissors cutting the thread and
// the nippers freeing the bird, a tool dropped beside its target going home with nothing recorded,
// the targets' own lines, the hint pointing the way to a blocked object, and every object found to
// the reward.
#include "content/hidden_object/CH1_DoloresHouse_HO.h"

#include "tests/content/hidden_object/ClassicSearchWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using DoloresHo = Tide::CH1_DoloresHouse_HO;

namespace {

constexpr const char* kBall = "CH1-DoloresHouse-HO_ball_o";
const std::vector<const wchar_t*> kDoloresSearchSteps = {
    DoloresHo::kScissorsUsedKey, DoloresHo::kScissorsEndKey, DoloresHo::kNippersUsedKey,
    DoloresHo::kNippersEndKey};

class DoloresHouseSearch : public testsupport::ClassicSearchWorld<DoloresHo> {
protected:
    void SetUp() override {
        ClassicSearchWorld::SetUp();
        m_containers = {DoloresHo::kBottle, DoloresHo::kBird};
    }
    Tide::BaseGameObj* Find(const std::string& name) override {
        if (name == DoloresHo::kScissors) return m_scene->GetScissors();
        if (name == DoloresHo::kNippers) return m_scene->GetNippers();
        return ClassicSearchWorld::Find(name);
    }
};

// ---- The picture at every saved step ----

TEST_F(DoloresHouseSearch, EverySavedStepRebuildsTheSamePicture) {
    struct Row {
        const char* what;
        std::vector<const wchar_t*> saved;
        bool scissorsUsed, scissorsEnded, nippersUsed, nippersEnded;
    };
    const Row rows[] = {
        {"nothing done", {}, false, false, false, false},
        {"the thread being cut", {DoloresHo::kScissorsUsedKey}, true, false, false, false},
        {"the thread cut",
         {DoloresHo::kScissorsUsedKey, DoloresHo::kScissorsEndKey},
         true,
         true,
         false,
         false},
        {"the bird being freed", {DoloresHo::kNippersUsedKey}, false, false, true, false},
        {"both done", kDoloresSearchSteps, true, true, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(Enter(row.saved, kDoloresSearchSteps));
        // The scissors' chain.
        EXPECT_EQ(ToolGone(m_scene->GetScissors()), row.scissorsUsed);
        EXPECT_EQ(ToolAtHome(m_scene->GetScissors()), !row.scissorsUsed);
        EXPECT_EQ(Answers(DoloresHo::kThreadTarget), !row.scissorsUsed);
        EXPECT_EQ(InContainer(DoloresHo::kBottle), !row.scissorsUsed);
        EXPECT_EQ(Playing(DoloresHo::kScissorsVao), row.scissorsUsed && !row.scissorsEnded);
        EXPECT_EQ(Alpha(DoloresHo::kBrokenThread) > 0, row.scissorsEnded);
        EXPECT_EQ(Alpha(DoloresHo::kEntireThread) > 0, !row.scissorsEnded);
        EXPECT_EQ(Findable(DoloresHo::kBottle), row.scissorsEnded);
        if (row.scissorsEnded) {
            Tide::VertexAnimObj* vao = m_scene->FindObjectAs<Tide::VertexAnimObj>(DoloresHo::kScissorsVao);
            ASSERT_NE(vao, nullptr);
            EXPECT_EQ(vao->GetColor().a, 255) << "the cut thread's animation stands on its last frame";
            EXPECT_EQ(int(vao->GetFrame()), vao->GetFrameCount() - 1);
        }
        // The nippers' chain.
        EXPECT_EQ(ToolGone(m_scene->GetNippers()), row.nippersUsed);
        EXPECT_EQ(ToolAtHome(m_scene->GetNippers()), !row.nippersUsed);
        EXPECT_EQ(Answers(DoloresHo::kBirdTarget), !row.nippersUsed);
        EXPECT_EQ(InContainer(DoloresHo::kBird), !row.nippersUsed);
        EXPECT_EQ(Alpha(DoloresHo::kPatch) > 0, !row.nippersUsed);
        EXPECT_EQ(Playing(DoloresHo::kNippersVao), row.nippersUsed && !row.nippersEnded);
        EXPECT_EQ(Findable(DoloresHo::kBird), row.nippersEnded);

        // An animation that had not ended when the scene was left ends now and frees its object.
        ASSERT_TRUE(m_player->WaitTicks(2));
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
        if (row.scissorsUsed && !row.scissorsEnded) {
            ASSERT_TRUE(
                m_player->WaitUntil([&] { return Saved(DoloresHo::kScissorsEndKey); }, 300, "the cut ends"))
                << m_player->LastError();
            EXPECT_TRUE(Findable(DoloresHo::kBottle));
            EXPECT_EQ(Alpha(DoloresHo::kScissorsVao), 0);
        }
        if (row.nippersUsed && !row.nippersEnded) {
            ASSERT_TRUE(m_player->WaitUntil([&] { return Saved(DoloresHo::kNippersEndKey); }, 300,
                                            "the bird is freed"))
                << m_player->LastError();
            EXPECT_TRUE(Findable(DoloresHo::kBird));
        }
    }
}

// ---- Playing ----

TEST_F(DoloresHouseSearch, TheToolsFreeTheBottleAndTheBirdAndEveryObjectIsFoundToTheReward) {
    ASSERT_NO_FATAL_FAILURE(Enter({}, kDoloresSearchSteps));
    const size_t toFind = m_scene->GetRemaining().size();
    ASSERT_EQ(toFind, 14u) << "eleven single objects and the group of three";

    // The targets clicked with no tool speak their lines; the bottle behind its thread is not found.
    Tide::BaseGameObj* bottle = m_scene->FindObject(DoloresHo::kBottle);
    ASSERT_NE(bottle, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickAtScene(bottle->GetX(), bottle->GetY()));
    EXPECT_EQ(MessageKey(), DoloresHo::kBottleText);
    EXPECT_EQ(m_scene->GetRemaining().size(), toFind);
    ASSERT_TRUE(m_player->Click(DoloresHo::kBirdTarget)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), DoloresHo::kBirdText);

    // The nippers dropped beside the bird go home; nothing is recorded.
    ASSERT_NO_FATAL_FAILURE(Deliver(DoloresHo::kNippers, kBall));
    ASSERT_TRUE(m_player->WaitUntil([&] { return ToolAtHome(m_scene->GetNippers()); }, 300, "the nippers go home"))
        << m_player->LastError();
    EXPECT_FALSE(Saved(DoloresHo::kNippersUsedKey));
    EXPECT_TRUE(Answers(DoloresHo::kBirdTarget));
    EXPECT_EQ(m_scene->GetRemaining().size(), toFind) << "the ball under the miss is not found";

    // The scissors cut the thread: the picture is locked while the animation plays.
    ASSERT_NO_FATAL_FAILURE(Deliver(DoloresHo::kScissors, DoloresHo::kThreadTarget));
    EXPECT_TRUE(Saved(DoloresHo::kScissorsUsedKey));
    EXPECT_FALSE(Saved(DoloresHo::kScissorsEndKey));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    EXPECT_TRUE(Playing(DoloresHo::kScissorsVao));
    EXPECT_TRUE(ToolGone(m_scene->GetScissors()));
    EXPECT_FALSE(Answers(DoloresHo::kThreadTarget));
    EXPECT_FALSE(Findable(DoloresHo::kBottle));
    ASSERT_NO_FATAL_FAILURE(WaitInput("the thread is cut"));
    EXPECT_TRUE(Saved(DoloresHo::kScissorsEndKey));
    EXPECT_TRUE(Findable(DoloresHo::kBottle));
    ASSERT_TRUE(m_player->WaitTicks(35)) << "the threads cross-fade";
    EXPECT_EQ(Alpha(DoloresHo::kBrokenThread), 255);
    EXPECT_EQ(Alpha(DoloresHo::kEntireThread), 0);
    EXPECT_EQ(Alpha(DoloresHo::kScissorsVao), 0);

    // The nippers free the bird.
    ASSERT_NO_FATAL_FAILURE(Deliver(DoloresHo::kNippers, DoloresHo::kBirdTarget));
    EXPECT_TRUE(Saved(DoloresHo::kNippersUsedKey));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    EXPECT_TRUE(Playing(DoloresHo::kNippersVao));
    EXPECT_EQ(Alpha(DoloresHo::kPatch), 0);
    EXPECT_FALSE(Findable(DoloresHo::kBird));
    ASSERT_NO_FATAL_FAILURE(WaitInput("the bird is freed"));
    EXPECT_TRUE(Saved(DoloresHo::kNippersEndKey));
    EXPECT_TRUE(Findable(DoloresHo::kBird));

    // Everything found: the reward a second later.
    ASSERT_NO_FATAL_FAILURE(FindAll());
    ASSERT_TRUE(m_player->WaitUntil([&] { return !m_hud.windows.empty(); }, 200, "the completion window"))
        << m_player->LastError();
    EXPECT_EQ(m_hud.windows, std::vector<std::string>{DoloresHo::kRewardItem});
    EXPECT_EQ(Tide::GetProfileInt(L"CH1-DoloresHouse-HO_complete_no_object_name", 0), 1);
}

// ---- Hints ----

TEST_F(DoloresHouseSearch, AHintAtABlockedObjectPointsTheWayToFreeIt) {
    struct Row {
        const char* what;
        std::vector<const wchar_t*> saved;
        const char* picked;
        Tide::FPoint point;
        std::vector<std::pair<float, float>> effects;
    };
    const Row rows[] = {
        {"the bird before the nippers", {}, DoloresHo::kBird, {530, 86}, {{1000, 440}}},
        {"the bottle before the scissors", {}, DoloresHo::kBottle, {620, 580}, {{860, 425}}},
        {"the bird after the nippers", kDoloresSearchSteps, DoloresHo::kBird, {530, 86}, {}},
        {"the bottle after the scissors", kDoloresSearchSteps, DoloresHo::kBottle, {860, 425}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(Enter(row.saved, kDoloresSearchSteps));
        ASSERT_NO_FATAL_FAILURE(WaitInput("the entry settles"));
        const HintAnswer press = HintUntilPicked(row.picked);
        EXPECT_TRUE(press.answer);
        EXPECT_FLOAT_EQ(press.point.x, row.point.x);
        EXPECT_FLOAT_EQ(press.point.y, row.point.y);
        EXPECT_EQ(press.effects, row.effects);
        EXPECT_TRUE(Saved(L"Is_Skip_This_HO___ACHIEVE")) << "a hint withholds the achievement step";
    }
    // Any other object: the base's point, its own centre, and no second sparkles.
    const HintAnswer press = HintUntilPicked(kBall);
    Tide::BaseGameObj* ball = m_scene->FindObject(kBall);
    ASSERT_NE(ball, nullptr);
    EXPECT_FLOAT_EQ(press.point.x, ball->GetX());
    EXPECT_FLOAT_EQ(press.point.y, ball->GetY());
    EXPECT_TRUE(press.effects.empty());
}

} // namespace
