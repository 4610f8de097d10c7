// The small island played from a new game with real mouse events on the sample tree: the medallion's
// memory, the tutorial question, the shovel taken, cleaned on the stone of its close-up and used on
// the sand, the search (whose result the test writes as the search scene stores it), and the whistle
// on the dolphin to the shore. After every step the hint button is pressed and must point at the
// object where the next action really is. A second playthrough answers yes and follows the tutorial's
// steps: each lets through only the object it shows.
#include "content/chapter1/CH1_SmallIsland.h"
#include "content/chapter1/CH1_SmallIslandTutorialListener.h"

#include "hud/HintPanelBtn.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelSpider.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/Tutorial.h"
#include "tests/support/Chapter1Steps.h"

#include <gtest/gtest.h>

using Tide::CH1_SmallIsland;
using Tide::HintPanelBtn;

namespace {

class SmallIslandPlay : public testsupport::Chapter1Steps {
protected:
    // A new game: nothing saved but a charged hint button.
    void StartNewGame() {
        ASSERT_NO_FATAL_FAILURE(ArriveAt("small-island-play", CH1_SmallIsland::kSceneId, {}, kAllHintsOpen));
        ASSERT_NE(Here<CH1_SmallIsland>(), nullptr) << "the island's own class plays it";
    }
};

} // namespace

TEST_F(SmallIslandPlay, FromTheMedallionToTheDolphinWithoutTheTutorial) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    ASSERT_NO_FATAL_FAILURE(IslandBeforeTheMedallion());
    ASSERT_NO_FATAL_FAILURE(IslandTakeMedallion());
    ASSERT_NO_FATAL_FAILURE(IslandDeclineTutorial());
    ASSERT_NO_FATAL_FAILURE(IslandTakeSpade());
    ASSERT_NO_FATAL_FAILURE(IslandCleanSpade());
    ASSERT_NO_FATAL_FAILURE(IslandDig());
    ASSERT_NO_FATAL_FAILURE(IslandSearch());
    // The shore itself is not entered here.
    ASSERT_NO_FATAL_FAILURE(IslandWhistle());
}

TEST_F(SmallIslandPlay, TheTutorialShowsEachStepOnTheObjectItTeaches) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    ASSERT_NO_FATAL_FAILURE(IslandTakeMedallion());
    ASSERT_TRUE(m_player->Click("yes")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return Question() == nullptr; }, 100, "the question closes"))
        << m_player->LastError();
    CH1_SmallIsland::TutorialListener* teacher = Here<CH1_SmallIsland>()->GetTutorialListener();
    auto window = [&] { return teacher->GetWindow() != nullptr ? teacher->GetWindow()->GetStep() : -1; };

    // Step 0: only the shovel can be clicked; the skull takes no clicks meanwhile.
    EXPECT_EQ(window(), 0);
    EXPECT_FALSE(m_button->IsMouseEnabled());
    ASSERT_TRUE(m_player->Click("CATHCER_ISLAND")) << m_player->LastError();
    EXPECT_NE(MessageKey(), L"BB_CH1_SMALLISLAND_ISLAND_CLICK") << "the blocker keeps the island's click";
    ASSERT_TRUE(m_player->Click("inv_CH1-SPADE-WITH-SHELL_o")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(TakeFromWindow(L"CH1-SPADE-WITH-SHELL"));
    EXPECT_TRUE(Tide::Tutorial::IsStepDisabled(0));

    // Step 1: the spider of the panel.
    ASSERT_TRUE(m_player->WaitUntil([&] { return window() == 1; }, 100, "step 1")) << m_player->LastError();
    EXPECT_EQ(teacher->GetFirstArrow()->GetTarget(), m_panel->GetSpider());
    ASSERT_TRUE(m_player->MoveTo("panel")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->IsOpen(); }, 80, "the panel opens"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->Click("spider")) << m_player->LastError();
    EXPECT_TRUE(Tide::Tutorial::IsStepDisabled(1));

    // Step 2: the way into the shovel close-up; step 3 inside it, on the stone.
    ASSERT_TRUE(m_player->WaitUntil([&] { return window() == 2; }, 100, "step 2")) << m_player->LastError();
    EXPECT_EQ(teacher->GetBlocker()->GetLifted(), m_scene->FindObject("CATCHER_SHOVELCU"));
    ASSERT_TRUE(m_player->Click("CATCHER_SHOVELCU")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return window() == 3; }, 100, "step 3")) << m_player->LastError();
    ASSERT_NE(m_scene->GetCurrentCloseUp(), nullptr);
    EXPECT_EQ(teacher->GetBlocker()->GetLifted(), m_scene->GetCurrentCloseUp()->FindObject("CATCHER_STONE"));
    ASSERT_NE(teacher->GetSecondArrow(), nullptr);
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-SPADE-WITH-SHELL"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_STONE")) << m_player->LastError();
    EXPECT_TRUE(Tide::Tutorial::IsStepDisabled(3));
    ASSERT_NO_FATAL_FAILURE(TakeFromWindow(L"CH1-SPADE"));

    // Step 4: the sand; step 5: the way into the search.
    ASSERT_TRUE(m_player->WaitUntil([&] { return window() == 4; }, 200, "step 4")) << m_player->LastError();
    EXPECT_EQ(teacher->GetBlocker()->GetLifted(), m_scene->FindObject("CATCHER_SAND"));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-SPADE"));
    ASSERT_TRUE(m_player->Click("CATCHER_SAND")) << m_player->LastError();
    EXPECT_TRUE(Tide::Tutorial::IsStepDisabled(4));
    EXPECT_EQ(teacher->GetWindow(), nullptr);
    ASSERT_TRUE(m_player->WaitUntil([&] { return window() == 5; }, 1000, "step 5")) << m_player->LastError();
    EXPECT_EQ(teacher->GetBlocker()->GetLifted(), m_scene->FindObject("CATCHER_HO"));
    EXPECT_FALSE(m_button->IsMouseEnabled());
}
