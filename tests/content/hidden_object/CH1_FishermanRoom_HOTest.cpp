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

using Search = Tide::CH1_FishermanRoom_HO;

namespace {

constexpr const char* kSkull = "CH1-FishermanRoomHO_skull_o";
const std::vector<const wchar_t*> kSteps = {Search::kBellUsedKey, Search::kFlatironUsedKey,
                                            Search::kFlatironVaoKey};

class FishermanRoomSearch : public testsupport::ClassicSearchWorld<Search> {
protected:
    void SetUp() override {
        ClassicSearchWorld::SetUp();
        m_containers = {Search::kBull, Search::kPhoto};
    }
    Tide::BaseGameObj* Find(const std::string& name) override {
        if (name == Search::kBell) return m_scene->GetBell();
        if (name == Search::kFlatiron) return m_scene->GetFlatiron();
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
    bool PictureAside() const {
        Tide::VertexAnimObj* vao = m_scene->FindObjectAs<Tide::VertexAnimObj>(Search::kPictureVao);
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
        {"the bell hung", {Search::kBellUsedKey}, true, false},
        {"the picture knocked aside", {Search::kFlatironUsedKey, Search::kFlatironVaoKey}, false, true},
        {"both done", kSteps, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(Enter(row.saved, kSteps));
        EXPECT_EQ(ToolGone(m_scene->GetBell()), row.bell);
        EXPECT_EQ(ToolAtHome(m_scene->GetBell()), !row.bell);
        EXPECT_EQ(Answers(Search::kBullTarget), !row.bell);
        EXPECT_EQ(Alpha(Search::kBullPatch) > 0, !row.bell);
        EXPECT_EQ(InContainer(Search::kBull), !row.bell);
        EXPECT_EQ(Findable(Search::kBull), row.bell);

        EXPECT_EQ(ToolGone(m_scene->GetFlatiron()), row.flatiron);
        EXPECT_EQ(ToolAtHome(m_scene->GetFlatiron()), !row.flatiron);
        EXPECT_EQ(Answers(Search::kPictureTarget), !row.flatiron);
        EXPECT_EQ(InContainer(Search::kPhoto), !row.flatiron);
        EXPECT_EQ(Findable(Search::kPhoto), row.flatiron);
        EXPECT_EQ(PictureAside(), row.flatiron);
        EXPECT_FALSE(Playing(Search::kPictureVao));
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
    ASSERT_TRUE(m_player->Click(Search::kBullTarget)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), Search::kBellText);
    ASSERT_TRUE(m_player->Click(Search::kPictureTarget)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), Search::kFlatironText);

    // The bell dropped beside the bull goes home; nothing is recorded.
    ASSERT_NO_FATAL_FAILURE(Deliver(Search::kBell, kSkull));
    ASSERT_TRUE(m_player->WaitUntil([&] { return ToolAtHome(m_scene->GetBell()); }, 300, "the bell goes home"))
        << m_player->LastError();
    EXPECT_FALSE(Saved(Search::kBellUsedKey));
    EXPECT_TRUE(Answers(Search::kBullTarget));
    EXPECT_EQ(m_scene->GetRemaining().size(), toFind);

    // The bell hung on the bull frees it at once; the picture is locked for half a second.
    ASSERT_NO_FATAL_FAILURE(Deliver(Search::kBell, Search::kBullTarget));
    EXPECT_TRUE(Saved(Search::kBellUsedKey));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    EXPECT_TRUE(ToolGone(m_scene->GetBell()));
    EXPECT_FALSE(Answers(Search::kBullTarget));
    EXPECT_TRUE(Findable(Search::kBull));
    ASSERT_TRUE(m_player->WaitTicks(45));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "still locked before half a second";
    ASSERT_NO_FATAL_FAILURE(WaitInput("the bull is free"));
    ASSERT_TRUE(m_player->WaitTicks(5));
    EXPECT_EQ(Alpha(Search::kBullPatch), 0);

    // The flat iron knocks the picture aside; the step counts only when the animation has ended.
    ASSERT_NO_FATAL_FAILURE(Deliver(Search::kFlatiron, Search::kPictureTarget));
    EXPECT_FALSE(Saved(Search::kFlatironUsedKey));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    EXPECT_TRUE(Playing(Search::kPictureVao));
    EXPECT_TRUE(ToolGone(m_scene->GetFlatiron()));
    EXPECT_FALSE(Findable(Search::kPhoto));
    ASSERT_TRUE(m_player->WaitUntil([&] { return Saved(Search::kFlatironUsedKey); }, 300, "the picture moves"))
        << m_player->LastError();
    EXPECT_TRUE(Saved(Search::kFlatironVaoKey));
    EXPECT_TRUE(Findable(Search::kPhoto));
    EXPECT_FALSE(Answers(Search::kPictureTarget));
    ASSERT_NO_FATAL_FAILURE(WaitInput("the input comes back"));
    EXPECT_TRUE(PictureAside());

    ASSERT_NO_FATAL_FAILURE(FindAll());
    ASSERT_TRUE(m_player->WaitUntil([&] { return !m_hud.windows.empty(); }, 200, "the completion window"))
        << m_player->LastError();
    EXPECT_EQ(m_hud.windows, std::vector<std::string>{Search::kRewardItem});
    EXPECT_EQ(Tide::GetProfileInt(L"CH1-FishermanRoomHO_complete_no_object_name", 0), 1);
}

TEST_F(FishermanRoomSearch, LeftWhileThePictureMovesTheFlatIronIsBackAndThePhotoOutOfReach) {
    ASSERT_NO_FATAL_FAILURE(Enter({}, kSteps));
    ASSERT_NO_FATAL_FAILURE(Deliver(Search::kFlatiron, Search::kPictureTarget));
    ASSERT_TRUE(Playing(Search::kPictureVao));
    // Entered again before the animation ended.
    ASSERT_NO_FATAL_FAILURE(Enter());
    EXPECT_FALSE(Saved(Search::kFlatironUsedKey));
    EXPECT_TRUE(ToolAtHome(m_scene->GetFlatiron()));
    EXPECT_TRUE(Answers(Search::kPictureTarget));
    EXPECT_FALSE(Findable(Search::kPhoto));
    EXPECT_FALSE(PictureAside());
    // And it can be delivered again.
    ASSERT_NO_FATAL_FAILURE(Deliver(Search::kFlatiron, Search::kPictureTarget));
    ASSERT_NO_FATAL_FAILURE(WaitInput("the picture moves"));
    EXPECT_TRUE(Saved(Search::kFlatironUsedKey));
    EXPECT_TRUE(Findable(Search::kPhoto));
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
        {"the bull before the bell", {}, Search::kBull, {978, 150}, {{512, 158}}},
        {"the photo before the flat iron", {}, Search::kPhoto, {321, 624}, {{229.65f, 117}}},
        {"the bull after the bell", kSteps, Search::kBull, {978, 150}, {}},
        {"the photo after the flat iron", kSteps, Search::kPhoto, {338, 166}, {}},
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
