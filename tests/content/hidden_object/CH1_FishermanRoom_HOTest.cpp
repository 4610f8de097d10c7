// The search in the fisherman's room on its scene of the sample tree, played with real mouse events:
// the picture rebuilt from every saved step; the bell freeing the bull at once; the flat iron
// knocking the picture aside, counted only when its animation has ended, so that a scene left
// meanwhile comes back with the flat iron at its place; a tool dropped beside its target going
// home; the targets' own lines; the hint pointing the way to a blocked object; and every object found
// to the reward.
#include "content/hidden_object/CH1_FishermanRoom_HO.h"

#include "tests/content/hidden_object/ClassicSearchWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using FishermanHo = Tide::CH1_FishermanRoom_HO;

namespace {

constexpr const char* kSkull = "CH1-FishermanRoomHO_skull_o";
const std::vector<const wchar_t*> kSteps = {FishermanHo::kBellUsedKey, FishermanHo::kFlatironUsedKey,
                                            FishermanHo::kFlatironVaoKey};

class FishermanRoomSearch : public testsupport::ClassicSearchWorld<FishermanHo> {
protected:
    void SetUp() override {
        ClassicSearchWorld::SetUp();
        m_containers = {FishermanHo::kBull, FishermanHo::kPhoto};
    }
    Tide::BaseGameObj* Find(const std::string& name) override {
        if (name == FishermanHo::kBell) return m_scene->GetBell();
        if (name == FishermanHo::kFlatiron) return m_scene->GetFlatiron();
        return ClassicSearchWorld::Find(name);
    }
    bool PictureAside() const {
        Tide::VertexAnimObj* vao = m_scene->FindObjectAs<Tide::VertexAnimObj>(FishermanHo::kPictureVao);
        return vao != nullptr && !vao->IsPlaying() && int(vao->GetFrame()) == vao->GetFrameCount() - 1;
    }
};

// ---- The picture at every saved step ----

TEST_F(FishermanRoomSearch, EverySavedStepRebuildsTheSamePicture) {
    struct Row {
        const char* what;
        std::vector<const wchar_t*> saved;
        bool bell, flatiron;
    };
    const Row rows[] = {
        {"nothing done", {}, false, false},
        {"the bell hung", {FishermanHo::kBellUsedKey}, true, false},
        {"the picture knocked aside",
         {FishermanHo::kFlatironUsedKey, FishermanHo::kFlatironVaoKey},
         false,
         true},
        {"both done", kSteps, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(Enter(row.saved, kSteps));
        EXPECT_EQ(ToolGone(m_scene->GetBell()), row.bell);
        EXPECT_EQ(ToolAtHome(m_scene->GetBell()), !row.bell);
        EXPECT_EQ(Answers(FishermanHo::kBullTarget), !row.bell);
        EXPECT_EQ(Alpha(FishermanHo::kBullPatch) > 0, !row.bell);
        EXPECT_EQ(InContainer(FishermanHo::kBull), !row.bell);
        EXPECT_EQ(Findable(FishermanHo::kBull), row.bell);

        EXPECT_EQ(ToolGone(m_scene->GetFlatiron()), row.flatiron);
        EXPECT_EQ(ToolAtHome(m_scene->GetFlatiron()), !row.flatiron);
        EXPECT_EQ(Answers(FishermanHo::kPictureTarget), !row.flatiron);
        EXPECT_EQ(InContainer(FishermanHo::kPhoto), !row.flatiron);
        EXPECT_EQ(Findable(FishermanHo::kPhoto), row.flatiron);
        EXPECT_EQ(PictureAside(), row.flatiron);
        EXPECT_FALSE(Playing(FishermanHo::kPictureVao));
        ASSERT_TRUE(m_player->WaitTicks(2));
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
    }
}

// ---- Playing ----

TEST_F(FishermanRoomSearch, TheBellAndTheFlatIronFreeTheBullAndThePhotoAndEveryObjectIsFoundToTheReward) {
    ASSERT_NO_FATAL_FAILURE(Enter({}, kSteps));
    const size_t toFind = m_scene->GetRemaining().size();
    ASSERT_EQ(toFind, 12u);

    // The targets clicked with no tool speak their lines.
    ASSERT_TRUE(m_player->Click(FishermanHo::kBullTarget)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), FishermanHo::kBellText);
    ASSERT_TRUE(m_player->Click(FishermanHo::kPictureTarget)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), FishermanHo::kFlatironText);

    // The bell dropped beside the bull goes home; nothing is recorded.
    ASSERT_NO_FATAL_FAILURE(Deliver(FishermanHo::kBell, kSkull));
    ASSERT_TRUE(m_player->WaitUntil([&] { return ToolAtHome(m_scene->GetBell()); }, 300, "the bell goes home"))
        << m_player->LastError();
    EXPECT_FALSE(Saved(FishermanHo::kBellUsedKey));
    EXPECT_TRUE(Answers(FishermanHo::kBullTarget));
    EXPECT_EQ(m_scene->GetRemaining().size(), toFind);

    // The bell hung on the bull frees it at once; the picture is locked for half a second.
    ASSERT_NO_FATAL_FAILURE(Deliver(FishermanHo::kBell, FishermanHo::kBullTarget));
    EXPECT_TRUE(Saved(FishermanHo::kBellUsedKey));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    EXPECT_TRUE(ToolGone(m_scene->GetBell()));
    EXPECT_FALSE(Answers(FishermanHo::kBullTarget));
    EXPECT_TRUE(Findable(FishermanHo::kBull));
    ASSERT_TRUE(m_player->WaitTicks(45));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "still locked before half a second";
    ASSERT_NO_FATAL_FAILURE(WaitInput("the bull is free"));
    ASSERT_TRUE(m_player->WaitTicks(5));
    EXPECT_EQ(Alpha(FishermanHo::kBullPatch), 0);

    // The flat iron knocks the picture aside; the step counts only when the animation has ended.
    ASSERT_NO_FATAL_FAILURE(Deliver(FishermanHo::kFlatiron, FishermanHo::kPictureTarget));
    EXPECT_FALSE(Saved(FishermanHo::kFlatironUsedKey));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    EXPECT_TRUE(Playing(FishermanHo::kPictureVao));
    EXPECT_TRUE(ToolGone(m_scene->GetFlatiron()));
    EXPECT_FALSE(Findable(FishermanHo::kPhoto));
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return Saved(FishermanHo::kFlatironUsedKey); }, 300, "the picture moves"))
        << m_player->LastError();
    EXPECT_TRUE(Saved(FishermanHo::kFlatironVaoKey));
    EXPECT_TRUE(Findable(FishermanHo::kPhoto));
    EXPECT_FALSE(Answers(FishermanHo::kPictureTarget));
    ASSERT_NO_FATAL_FAILURE(WaitInput("the input comes back"));
    EXPECT_TRUE(PictureAside());

    ASSERT_NO_FATAL_FAILURE(FindAll());
    ASSERT_TRUE(m_player->WaitUntil([&] { return !m_hud.windows.empty(); }, 200, "the completion window"))
        << m_player->LastError();
    EXPECT_EQ(m_hud.windows, std::vector<std::string>{FishermanHo::kRewardItem});
    EXPECT_EQ(Tide::GetProfileInt(L"CH1-FishermanRoomHO_complete_no_object_name", 0), 1);
}

TEST_F(FishermanRoomSearch, LeftWhileThePictureMovesTheFlatIronIsBackAndThePhotoOutOfReach) {
    ASSERT_NO_FATAL_FAILURE(Enter({}, kSteps));
    ASSERT_NO_FATAL_FAILURE(Deliver(FishermanHo::kFlatiron, FishermanHo::kPictureTarget));
    ASSERT_TRUE(Playing(FishermanHo::kPictureVao));
    // Entered again before the animation ended.
    ASSERT_NO_FATAL_FAILURE(Enter());
    EXPECT_FALSE(Saved(FishermanHo::kFlatironUsedKey));
    EXPECT_TRUE(ToolAtHome(m_scene->GetFlatiron()));
    EXPECT_TRUE(Answers(FishermanHo::kPictureTarget));
    EXPECT_FALSE(Findable(FishermanHo::kPhoto));
    EXPECT_FALSE(PictureAside());
    // And it can be delivered again.
    ASSERT_NO_FATAL_FAILURE(Deliver(FishermanHo::kFlatiron, FishermanHo::kPictureTarget));
    ASSERT_NO_FATAL_FAILURE(WaitInput("the picture moves"));
    EXPECT_TRUE(Saved(FishermanHo::kFlatironUsedKey));
    EXPECT_TRUE(Findable(FishermanHo::kPhoto));
}

// ---- Hints ----

TEST_F(FishermanRoomSearch, AHintAtABlockedObjectPointsTheWayToFreeIt) {
    struct Row {
        const char* what;
        std::vector<const wchar_t*> saved;
        const char* picked;
        Tide::FPoint point;
        std::vector<std::pair<float, float>> effects;
    };
    const Row rows[] = {
        {"the bull before the bell", {}, FishermanHo::kBull, {978, 150}, {{512, 158}}},
        {"the photo before the flat iron", {}, FishermanHo::kPhoto, {321, 589}, {{229.65f, 117}}},
        {"the bull after the bell", kSteps, FishermanHo::kBull, {978, 150}, {}},
        {"the photo after the flat iron", kSteps, FishermanHo::kPhoto, {338, 166}, {}},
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
    const HintAnswer press = HintUntilPicked(kSkull);
    Tide::BaseGameObj* skull = m_scene->FindObject(kSkull);
    ASSERT_NE(skull, nullptr);
    EXPECT_FLOAT_EQ(press.point.x, skull->GetX());
    EXPECT_FLOAT_EQ(press.point.y, skull->GetY());
    EXPECT_TRUE(press.effects.empty());
}

} // namespace
