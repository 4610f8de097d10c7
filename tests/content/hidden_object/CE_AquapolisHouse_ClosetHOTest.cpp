// The search in the Aquapolis house's closet on its scene of the sample tree, played with real mouse
// events: the picture rebuilt from every saved step; the bull's own line in every difficulty mode
// while the picture's follows the wrong-item rule; a flat iron left while the picture moves coming
// back to its place; and the hint pointing the way to a blocked object.
#include "content/hidden_object/CE_AquapolisHouse_ClosetHO.h"

#include "scenes/DifficultyMode.h"
#include "tests/content/hidden_object/ClassicSearchWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using ClosetHo = Tide::CE_AquapolisHouse_ClosetHO;

namespace {

// Serves both as the list of this scene's step keys given to Enter and as the saved state with
// everything done. The flat iron has two keys, and the rows save them together.
const std::vector<const wchar_t*> kClosetSteps = {ClosetHo::kBellUsedKey, ClosetHo::kFlatironUsedKey,
                                                  ClosetHo::kFlatironVaoKey};

// Adapts the shared search world to the closet: the bull and the float begin blocked, and the bell
// and the flat iron are found through the scene's getters.
class ClosetSearch : public testsupport::ClassicSearchWorld<ClosetHo> {
protected:
    void SetUp() override {
        ClassicSearchWorld::SetUp();
        m_containers = {ClosetHo::kBull, ClosetHo::kFloat};
    }
    // The difficulty mode is set outside the fixture and would outlast the test, so it goes back
    // to casual here. GoogleTest runs TearDown even after a fatal assertion in the test body.
    void TearDown() override {
        Tide::SetHardMode(Tide::kHardModeCasual);
        ClassicSearchWorld::TearDown();
    }
    Tide::BaseGameObj* Find(const std::string& name) override {
        if (name == ClosetHo::kBell) return m_scene->GetBell();
        if (name == ClosetHo::kFlatiron) return m_scene->GetFlatiron();
        return ClassicSearchWorld::Find(name);
    }
    // True only when the animation has stopped on its last frame. The cast drops any fraction:
    // with 20 frames, 19.0 passes and 18.9 counts as 18 and fails. A missing animation also gives
    // false.
    bool PictureAside() const {
        auto* vao = m_scene->FindObjectAs<Tide::VertexAnimObj>(ClosetHo::kPictureVao);
        return vao != nullptr && !vao->IsPlaying() && int(vao->GetFrame()) == vao->GetFrameCount() - 1;
    }
};

TEST_F(ClosetSearch, EverySavedStepRebuildsTheSamePicture) {
    struct Row {
        const char* what;
        std::vector<const wchar_t*> saved;
        bool bell, flatiron;
    };
    // The bell frees the bull and the flat iron frees the float, independently of each other, so
    // the four rows cover each combination of the two.
    const Row rows[] = {
        {"nothing done", {}, false, false},
        {"the bell hung", {ClosetHo::kBellUsedKey}, true, false},
        {"the picture knocked aside", {ClosetHo::kFlatironUsedKey, ClosetHo::kFlatironVaoKey}, false, true},
        {"both done", kClosetSteps, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(Enter(row.saved, kClosetSteps));
        EXPECT_EQ(ToolGone(m_scene->GetBell()), row.bell);
        EXPECT_EQ(ToolAtHome(m_scene->GetBell()), !row.bell);
        EXPECT_EQ(Answers(ClosetHo::kBullTarget), !row.bell);
        EXPECT_EQ(Alpha(ClosetHo::kBullWithoutBell) > 0, !row.bell);
        // Being in a container and being findable are opposites here: until the bell is hung the
        // bull is held back, and afterwards it can be clicked. The float follows the flat iron in
        // the same way.
        EXPECT_EQ(InContainer(ClosetHo::kBull), !row.bell);
        EXPECT_EQ(Findable(ClosetHo::kBull), row.bell);

        EXPECT_EQ(ToolGone(m_scene->GetFlatiron()), row.flatiron);
        EXPECT_EQ(ToolAtHome(m_scene->GetFlatiron()), !row.flatiron);
        EXPECT_EQ(Answers(ClosetHo::kPictureTarget), !row.flatiron);
        EXPECT_EQ(InContainer(ClosetHo::kFloat), !row.flatiron);
        EXPECT_EQ(Findable(ClosetHo::kFloat), row.flatiron);
        EXPECT_EQ(PictureAside(), row.flatiron);
        ASSERT_TRUE(m_player->WaitTicks(2));
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
    }
}

TEST_F(ClosetSearch, TheBullSpeaksInEveryModeAndThePictureOnlyInCasual) {
    struct Row {
        int mode;
        bool pictureSpeaks;
    };
    const Row rows[] = {
        {Tide::kHardModeCasual, true}, {Tide::kHardModeAdvanced, false}, {Tide::kHardModeHardcore, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        // Set before the scene is entered, so both entries below run wholly in the row's mode.
        Tide::SetHardMode(row.mode);
        ASSERT_NO_FATAL_FAILURE(Enter({}, kClosetSteps));
        ASSERT_TRUE(m_player->Click(ClosetHo::kBullTarget)) << m_player->LastError();
        EXPECT_EQ(MessageKey(), ClosetHo::kBellText);
        // A fresh entry keeps the bull's click and its line out of the picture's check.
        ASSERT_NO_FATAL_FAILURE(Enter({}, kClosetSteps));
        ASSERT_TRUE(m_player->Click(ClosetHo::kPictureTarget)) << m_player->LastError();
        // In the two harder modes this asks only that the picture's own line is not the message
        // shown.
        EXPECT_EQ(MessageKey() == ClosetHo::kFlatironText, row.pictureSpeaks);
    }
}

TEST_F(ClosetSearch, LeftWhileThePictureMovesTheFlatIronIsBackAndTheFloatOutOfReach) {
    ASSERT_NO_FATAL_FAILURE(Enter({}, kClosetSteps));
    ASSERT_NO_FATAL_FAILURE(Deliver(ClosetHo::kFlatiron, ClosetHo::kPictureTarget));
    // Waits up to 30 ticks for the movement to begin, so that the scene is really left in the
    // middle of it.
    ASSERT_TRUE(m_player->WaitUntil([&] { return Playing(ClosetHo::kPictureVao); }, 30, "the picture moves"))
        << m_player->LastError();
    // Unlike a step saved at the drop, this one is not recorded while the picture still moves.
    // Entering again therefore finds nothing done, and the iron, the target and the picture must
    // all be back at their start.
    EXPECT_FALSE(Saved(ClosetHo::kFlatironUsedKey));
    ASSERT_NO_FATAL_FAILURE(Enter());
    EXPECT_TRUE(ToolAtHome(m_scene->GetFlatiron()));
    EXPECT_TRUE(Answers(ClosetHo::kPictureTarget));
    EXPECT_FALSE(Findable(ClosetHo::kFloat));
    EXPECT_FALSE(PictureAside());
}

TEST_F(ClosetSearch, AHintAtABlockedObjectPointsTheWayToFreeIt) {
    struct Row {
        const char* what;
        std::vector<const wchar_t*> saved;
        const char* picked;
        Tide::FPoint point;
        std::vector<std::pair<float, float>> effects;
    };
    // Before the bell, the hint at the bull points to (772.71, 164) with sparkles at (305.88,
    // 138). Once it is hung, the point itself becomes (305.88, 138) and the sparkles are gone. An
    // empty list means that no sparkles may fly.
    const Row rows[] = {
        {"the bull before the bell", {}, ClosetHo::kBull, {772.71f, 164}, {{305.88f, 138}}},
        {"the float before the flat iron", {}, ClosetHo::kFloat, {1047.53f, 142}, {{959.06f, 582}}},
        {"the bull after the bell", kClosetSteps, ClosetHo::kBull, {305.88f, 138}, {}},
        {"the float after the flat iron", kClosetSteps, ClosetHo::kFloat, {936.47f, 155}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(Enter(row.saved, kClosetSteps));
        const HintAnswer press = HintUntilPicked(row.picked);
        EXPECT_TRUE(press.answer);
        EXPECT_FLOAT_EQ(press.point.x, row.point.x);
        EXPECT_FLOAT_EQ(press.point.y, row.point.y);
        // The points above allow a tiny rounding difference, but this comparison is exact in
        // count, order and value, so the table's floats must equal the scene's.
        EXPECT_EQ(press.effects, row.effects);
    }
}

} // namespace
