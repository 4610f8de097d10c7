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

using Search = Tide::CH1_DoloresHouse_HO;

namespace {

constexpr const char* kBall = "CH1-DoloresHouse-HO_ball_o";
const std::vector<const wchar_t*> kSteps = {Search::kScissorsUsedKey, Search::kScissorsEndKey,
                                            Search::kNippersUsedKey, Search::kNippersEndKey};

class DoloresHouseSearch : public testsupport::ClassicSearchWorld<Search> {
protected:
    void SetUp() override {
        ClassicSearchWorld::SetUp();
        m_containers = {Search::kBottle, Search::kBird};
    }
    Tide::BaseGameObj* Find(const std::string& name) override {
        if (name == Search::kScissors) return m_scene->GetScissors();
        if (name == Search::kNippers) return m_scene->GetNippers();
        return ClassicSearchWorld::Find(name);
    }
    bool ToolAtHome(Tide::DreamInteractiveObj* tool) const {
        return tool != nullptr && tool->GetColor().a == 255 && tool->IsMouseEnabled() &&
               tool->GetState() == Tide::DreamInteractiveObj::kIdle;
    }
    bool ToolGone(Tide::DreamInteractiveObj* tool) const {
        return tool != nullptr && tool->GetColor().a == 0 && !tool->IsMouseEnabled();
    }
    bool InContainer(const char* object) const {
        return Tide::GetProfileBool(Scoped(L"") + std::wstring(object, object + std::strlen(object)) +
                                        L"_inContainer",
                                    true);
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
        {"the thread being cut", {Search::kScissorsUsedKey}, true, false, false, false},
        {"the thread cut", {Search::kScissorsUsedKey, Search::kScissorsEndKey}, true, true, false, false},
        {"the bird being freed", {Search::kNippersUsedKey}, false, false, true, false},
        {"both done", kSteps, true, true, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(Enter(row.saved, kSteps));
        // The scissors' chain.
        EXPECT_EQ(ToolGone(m_scene->GetScissors()), row.scissorsUsed);
        EXPECT_EQ(ToolAtHome(m_scene->GetScissors()), !row.scissorsUsed);
        EXPECT_EQ(Answers(Search::kThreadTarget), !row.scissorsUsed);
        EXPECT_EQ(InContainer(Search::kBottle), !row.scissorsUsed);
        EXPECT_EQ(Playing(Search::kScissorsVao), row.scissorsUsed && !row.scissorsEnded);
        EXPECT_EQ(Alpha(Search::kBrokenThread) > 0, row.scissorsEnded);
        EXPECT_EQ(Alpha(Search::kEntireThread) > 0, !row.scissorsEnded);
        EXPECT_EQ(Findable(Search::kBottle), row.scissorsEnded);
        if (row.scissorsEnded) {
            Tide::VertexAnimObj* vao = m_scene->FindObjectAs<Tide::VertexAnimObj>(Search::kScissorsVao);
            ASSERT_NE(vao, nullptr);
            EXPECT_EQ(vao->GetColor().a, 255) << "the cut thread's animation stands on its last frame";
            EXPECT_EQ(int(vao->GetFrame()), vao->GetFrameCount() - 1);
        }
        // The nippers' chain.
        EXPECT_EQ(ToolGone(m_scene->GetNippers()), row.nippersUsed);
        EXPECT_EQ(ToolAtHome(m_scene->GetNippers()), !row.nippersUsed);
        EXPECT_EQ(Answers(Search::kBirdTarget), !row.nippersUsed);
        EXPECT_EQ(InContainer(Search::kBird), !row.nippersUsed);
        EXPECT_EQ(Alpha(Search::kPatch) > 0, !row.nippersUsed);
        EXPECT_EQ(Playing(Search::kNippersVao), row.nippersUsed && !row.nippersEnded);
        EXPECT_EQ(Findable(Search::kBird), row.nippersEnded);

        // An animation that had not ended when the scene was left ends now and frees its object.
        ASSERT_TRUE(m_player->WaitTicks(2));
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
        if (row.scissorsUsed && !row.scissorsEnded) {
            ASSERT_TRUE(m_player->WaitUntil([&] { return Saved(Search::kScissorsEndKey); }, 300, "the cut ends"))
                << m_player->LastError();
            EXPECT_TRUE(Findable(Search::kBottle));
            EXPECT_EQ(Alpha(Search::kScissorsVao), 0);
        }
        if (row.nippersUsed && !row.nippersEnded) {
            ASSERT_TRUE(m_player->WaitUntil([&] { return Saved(Search::kNippersEndKey); }, 300, "the bird is freed"))
                << m_player->LastError();
            EXPECT_TRUE(Findable(Search::kBird));
        }
    }
}

// ---- Playing ----

TEST_F(DoloresHouseSearch, TheToolsFreeTheBottleAndTheBirdAndEveryObjectIsFoundToTheReward) {
    ASSERT_NO_FATAL_FAILURE(Enter({}, kSteps));
    const size_t toFind = m_scene->GetRemaining().size();
    ASSERT_EQ(toFind, 14u) << "eleven single objects and the group of three";

    // The targets clicked with no tool speak their lines; the bottle behind its thread is not found.
    Tide::BaseGameObj* bottle = m_scene->FindObject(Search::kBottle);
    ASSERT_NE(bottle, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickAtScene(bottle->GetX(), bottle->GetY()));
    EXPECT_EQ(MessageKey(), Search::kBottleText);
    EXPECT_EQ(m_scene->GetRemaining().size(), toFind);
    ASSERT_TRUE(m_player->Click(Search::kBirdTarget)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), Search::kBirdText);

    // The nippers dropped beside the bird go home; nothing is recorded.
    ASSERT_NO_FATAL_FAILURE(Deliver(Search::kNippers, kBall));
    ASSERT_TRUE(m_player->WaitUntil([&] { return ToolAtHome(m_scene->GetNippers()); }, 300, "the nippers go home"))
        << m_player->LastError();
    EXPECT_FALSE(Saved(Search::kNippersUsedKey));
    EXPECT_TRUE(Answers(Search::kBirdTarget));
    EXPECT_EQ(m_scene->GetRemaining().size(), toFind) << "the ball under the miss is not found";

    // The scissors cut the thread: the picture is locked while the animation plays.
    ASSERT_NO_FATAL_FAILURE(Deliver(Search::kScissors, Search::kThreadTarget));
    EXPECT_TRUE(Saved(Search::kScissorsUsedKey));
    EXPECT_FALSE(Saved(Search::kScissorsEndKey));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    EXPECT_TRUE(Playing(Search::kScissorsVao));
    EXPECT_TRUE(ToolGone(m_scene->GetScissors()));
    EXPECT_FALSE(Answers(Search::kThreadTarget));
    EXPECT_FALSE(Findable(Search::kBottle));
    ASSERT_NO_FATAL_FAILURE(WaitInput("the thread is cut"));
    EXPECT_TRUE(Saved(Search::kScissorsEndKey));
    EXPECT_TRUE(Findable(Search::kBottle));
    ASSERT_TRUE(m_player->WaitTicks(35)) << "the threads cross-fade";
    EXPECT_EQ(Alpha(Search::kBrokenThread), 255);
    EXPECT_EQ(Alpha(Search::kEntireThread), 0);
    EXPECT_EQ(Alpha(Search::kScissorsVao), 0);

    // The nippers free the bird.
    ASSERT_NO_FATAL_FAILURE(Deliver(Search::kNippers, Search::kBirdTarget));
    EXPECT_TRUE(Saved(Search::kNippersUsedKey));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    EXPECT_TRUE(Playing(Search::kNippersVao));
    EXPECT_EQ(Alpha(Search::kPatch), 0);
    EXPECT_FALSE(Findable(Search::kBird));
    ASSERT_NO_FATAL_FAILURE(WaitInput("the bird is freed"));
    EXPECT_TRUE(Saved(Search::kNippersEndKey));
    EXPECT_TRUE(Findable(Search::kBird));

    // Everything found: the reward a second later.
    ASSERT_NO_FATAL_FAILURE(FindAll());
    ASSERT_TRUE(m_player->WaitUntil([&] { return !m_hud.windows.empty(); }, 200, "the completion window"))
        << m_player->LastError();
    EXPECT_EQ(m_hud.windows, std::vector<std::string>{Search::kRewardItem});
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
        {"the bird before the nippers", {}, Search::kBird, {530, 86}, {{1000, 440}}},
        {"the bottle before the scissors", {}, Search::kBottle, {620, 580}, {{860, 425}}},
        {"the bird after the nippers", kSteps, Search::kBird, {530, 86}, {}},
        {"the bottle after the scissors", kSteps, Search::kBottle, {860, 425}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(Enter(row.saved, kSteps));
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
