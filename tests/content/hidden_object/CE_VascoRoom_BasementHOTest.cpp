// The basement under Vasco's room on its scene of the sample tree: entered, it finds every object of
// its list by itself, without a click, and its completion gives the accumulator a second later; a
// second visit finds nothing more and gives no second reward.
#include "content/hidden_object/CE_VascoRoom_BasementHO.h"

#include "scenes/SceneRegistryTable.h"
#include "tests/content/hidden_object/ClassicSearchWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using BasementHo = Tide::CE_VascoRoom_BasementHO;

namespace {

class BasementSearch : public testsupport::ClassicSearchWorld<BasementHo> {};

TEST_F(BasementSearch, EveryObjectIsFoundOnEntryAndTheAccumulatorIsGivenOnce) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    EXPECT_EQ(m_scene->GetBackSceneId(), BasementHo::kBackSceneId);
    const std::vector<std::string> list = Tide::SceneRegistryTable::HidenObjectList(BasementHo::kSceneId);
    ASSERT_EQ(list.size(), 12u);
    EXPECT_TRUE(m_scene->GetRemaining().empty()) << "nothing is left to find";
    for (const std::string& name : list) {
        Tide::BaseGameObj* obj = m_scene->FindObject(name);
        ASSERT_NE(obj, nullptr) << name;
        EXPECT_FALSE(m_scene->IsRemaining(obj)) << name;
    }
    EXPECT_TRUE(m_hud.windows.empty()) << "the completion waits a second";
    EXPECT_EQ(Tide::GetProfileInt(Scoped(L"complete_no_object_name"), 0), 0);
    ASSERT_TRUE(m_player->WaitUntil([&] { return !m_hud.windows.empty(); }, 200, "the completion window"))
        << m_player->LastError();
    EXPECT_EQ(m_hud.windows, std::vector<std::string>{BasementHo::kRewardItem});
    EXPECT_EQ(Tide::GetProfileInt(Scoped(L"complete_no_object_name"), 0), 1);

    // A second visit: everything stays found and no second reward comes.
    ASSERT_NO_FATAL_FAILURE(Enter());
    EXPECT_TRUE(m_scene->GetRemaining().empty());
    ASSERT_TRUE(m_player->WaitTicks(150));
    EXPECT_EQ(m_hud.windows.size(), 1u) << "the accumulator is given once";
    EXPECT_EQ(m_scene->GetGuiLevel(), 0) << "the scene opens up again";
}

} // namespace
