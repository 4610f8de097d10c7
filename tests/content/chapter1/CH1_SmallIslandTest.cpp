// The small island entered at every saved step of its puzzle, on the real scene of the sample tree:
// the look (which catchers answer, which sand patches lie, whether the hand with the medallion is
// there, what the hint service holds of the search) is rebuilt from the saved steps alone. Also what
// the entry does about the tutorial: the question 1.5 s after a first run, the next step still on.
#include "content/chapter1/CH1_SmallIsland.h"
#include "content/chapter1/CH1_SmallIslandTutorialListener.h"
#include "content/hidden_object/CH1_SmallIsland_DHO.h"
#include "content/hidden_object/CH1_SmallIsland_DHOTutorialListener.h"

#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "hints/HintSystem.h"
#include "hud/InventoryPanel.h"
#include "menus/ButtonWithText.h"
#include "menus/YesNoDlg.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneManager.h"
#include "scenes/Tutorial.h"
#include "tests/support/SceneRevisit.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;
using Tide::CH1_SmallIsland;

namespace {

constexpr const char* kPatches[] = {"CH1-Small-Island_sand-1-1_f", "CH1-Small-Island_sand-1-2_f",
                                    "CH1-Small-Island_sand-2-1_f", "CH1-Small-Island_sand-2-2_f",
                                    "CH1-Small-Island_sand-2-3_f"};

// One saved step and the look it must give.
struct IslandLookCase {
    const char* name;
    bool medallionTaken;
    int shovelState;
    bool searchComplete;
    // The search's hint as an earlier visit left it.
    bool searchHintBefore;
    // Expected: the catchers that answer clicks, the sand patches, the hint of the search.
    bool medallionCatcher;
    bool shovelCloseUpCatcher;
    bool sandCatcher;
    bool searchCatcher;
    bool patchesLie;
    bool searchHintDone;
};

class SmallIslandEntry : public testsupport::SceneRevisit<CH1_SmallIsland> {
protected:
    // Starts the game or renews its player, lets `prepare` write the saved steps and enters the island.
    void Enter(const std::function<void()>& prepare) {
        ASSERT_NO_FATAL_FAILURE(Revisit("small-island", "CH1-SmallIsland", prepare));
    }
    // The tutorial question answered with no, and the first run over.
    static void NoTutorial() {
        Tide::SetProfileBool(L"IS_DLG_SHOWED_TUTORIAL", true);
        Tide::SetProfileBool(L"TUTORIAL_SKIPPED", true);
        Tide::SetProfileInt(L"TUTORIAL_SKIPED", 1);
        Tide::SetProfileBool(L"CH1-SmallIsland_IS_FIRST_RUN", false);
    }
    Tide::BaseGameObj* Find(const std::string& name) override {
        if (name == "no") return OpenQuestion() != nullptr ? OpenQuestion()->GetNoButton() : nullptr;
        return m_scene->FindObject(name);
    }
    Tide::YesNoDlg* OpenQuestion() {
        for (Tide::BaseGameObj* obj : m_scene->GetGuiLevelObjects(1))
            if (auto* dlg = dynamic_cast<Tide::YesNoDlg*>(obj); dlg != nullptr && !dlg->IsRemoved())
                return dlg;
        return nullptr;
    }
};

class SmallIslandLook : public SmallIslandEntry {
protected:
    // Enters at the row's saved step, in the game the first row started, and checks what the
    // row expects; a fatal failure ends only this row.
    void ExpectRow(const IslandLookCase& c) {
        ASSERT_NO_FATAL_FAILURE(Enter([&] {
            NoTutorial();
            Tide::SetProfileBool(L"CH1-SmallIsland_isMedallionTaken", c.medallionTaken);
            Tide::SetProfileInt(L"CH1-SmallIsland_shovelState", c.shovelState);
            Tide::SetProfileInt(L"CH1-SmallIsland-HO_complete_no_object_name", c.searchComplete ? 1 : 0);
            Tide::SetProfileInt(L"HINT_OBJ_43", c.searchHintBefore ? 1 : 0);
        }));
        EXPECT_EQ(Answers("CATHCER_MEDALLION"), c.medallionCatcher);
        EXPECT_EQ(Answers("CATCHER_SHOVELCU"), c.shovelCloseUpCatcher);
        EXPECT_EQ(Answers("CATCHER_SAND"), c.sandCatcher);
        EXPECT_EQ(Answers("CATCHER_HO"), c.searchCatcher);
        EXPECT_TRUE(Answers("CATHCER_ISLAND"));
        EXPECT_TRUE(Answers("CATCHER_DOLPHIN"));
        for (const char* patch : kPatches)
            EXPECT_EQ(Alpha(patch), c.patchesLie ? 255 : 0) << patch;
        // The hand with the medallion is there only until the medallion has been taken.
        EXPECT_EQ(Alpha("HANDWITHAMEDALLION_VAO") > 0, !c.medallionTaken);
        EXPECT_EQ(Alpha("HANDWITHAMEDALLIONPART2_VAO") > 0, !c.medallionTaken);
        // The shovel cannot be taken before the medallion.
        Tide::BaseGameObj* shovel = m_scene->FindObject("inv_CH1-SPADE-WITH-SHELL_o");
        ASSERT_NE(shovel, nullptr);
        if (!c.medallionTaken) {
            EXPECT_FALSE(shovel->IsMouseEnabled());
        }
        if (c.medallionTaken && c.shovelState == 0) {
            EXPECT_TRUE(shovel->IsMouseEnabled());
        }
        EXPECT_EQ(m_game->app().GetHintSystem()->IsDone(CH1_SmallIsland::kHintSearch), c.searchHintDone);
        // No input lock and no question with the tutorial answered.
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
        EXPECT_EQ(OpenQuestion(), nullptr);
        // Nothing here starts a scene change.
        ASSERT_TRUE(m_player->WaitTicks(60));
        EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentScene(), m_scene);
    }
};

const IslandLookCase kIslandSteps[] = {
    // name, medallion, shovel, search done, hint 43 before |
    //     medallion, close-up, sand, search, patches, hint 43 after
    // Before the medallion the search's hint is left as it was; after it, the hint is open only
    // while the way into the search is.
    IslandLookCase{"Opening", false, 0, false, true, true, false, false, false, true, true},
    IslandLookCase{"MedallionTaken", true, 0, false, false, false, true, true, false, true, true},
    IslandLookCase{"ShovelWithShellTaken", true, 1, false, false, false, true, true, false, true, true},
    IslandLookCase{"ShovelCleaned", true, 2, false, false, false, false, true, false, true, true},
    IslandLookCase{"SandDug", true, 3, false, true, false, false, false, true, false, false},
    IslandLookCase{"SearchComplete", true, 3, true, false, false, false, false, false, false, true},
    IslandLookCase{"SearchCompleteBeforeDigging", true, 2, true, false, false, false, true, false, true,
                   true}};

TEST_F(SmallIslandLook, EverySavedStepRebuildsTheSameLook) {
    for (const IslandLookCase& c : kIslandSteps) {
        SCOPED_TRACE(c.name);
        ExpectRow(c);
    }
}

TEST_F(SmallIslandEntry, AFirstRunAfterTheMedallionHoldsTheInputThenAsksForTheTutorial) {
    // The game was left after the memory closed but before the medallion reached the panel.
    ASSERT_NO_FATAL_FAILURE(Enter([] { Tide::SetProfileBool(L"CH1-SmallIsland_isMedallionTaken", true); }));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    EXPECT_FALSE(Tide::GetProfileBool(L"CH1-SmallIsland_IS_FIRST_RUN", true));
    EXPECT_EQ(OpenQuestion(), nullptr);
    ASSERT_TRUE(m_player->WaitUntil([&] { return OpenQuestion() != nullptr; }, 250, "the question comes up"))
        << m_player->LastError();
    EXPECT_EQ(OpenQuestion()->GetPreviousGuiLevel(), 0);
}

TEST_F(SmallIslandEntry, AnUnansweredQuestionIsAskedAgainAtOnce) {
    ASSERT_NO_FATAL_FAILURE(Enter([] {
        Tide::SetProfileBool(L"CH1-SmallIsland_isMedallionTaken", true);
        Tide::SetProfileBool(L"CH1-SmallIsland_IS_FIRST_RUN", false);
    }));
    EXPECT_NE(OpenQuestion(), nullptr);
}

TEST_F(SmallIslandEntry, TheTutorialGoesOnAtTheFirstStepStillOn) {
    // Yes was answered; steps 0 to 3 are behind, the shovel is clean: step 4 shows the sand.
    ASSERT_NO_FATAL_FAILURE(Enter([] {
        Tide::SetProfileBool(L"IS_DLG_SHOWED_TUTORIAL", true);
        Tide::SetProfileBool(L"CH1-SmallIsland_IS_FIRST_RUN", false);
        Tide::SetProfileBool(L"CH1-SmallIsland_isMedallionTaken", true);
        Tide::SetProfileInt(L"CH1-SmallIsland_shovelState", 2);
        for (int step = 0; step <= 3; ++step)
            Tide::Tutorial::DisableStep(step);
        for (int id : {40, 41, 45})
            Tide::SetProfileInt(L"HINT_OBJ_" + std::to_wstring(id), 1);
    }));
    EXPECT_EQ(OpenQuestion(), nullptr);
    EXPECT_TRUE(Tide::Tutorial::IsStepActive(4));
    CH1_SmallIsland::TutorialListener* teacher = m_scene->GetTutorialListener();
    ASSERT_NE(teacher->GetWindow(), nullptr);
    EXPECT_EQ(teacher->GetWindow()->GetStep(), 4);
    ASSERT_NE(teacher->GetBlocker(), nullptr);
    EXPECT_EQ(teacher->GetBlocker()->GetLifted(), m_scene->FindObject("CATCHER_SAND"));
    ASSERT_NE(teacher->GetSecondArrow(), nullptr);
    EXPECT_FLOAT_EQ(teacher->GetSecondArrow()->GetTo().y, 660.29f);
    // The hint button takes no clicks while a step is shown.
    ASSERT_NE(m_scene->GetHintButton(), nullptr);
    EXPECT_FALSE(m_scene->GetHintButton()->IsMouseEnabled());
}

// No to the question turns the whole tutorial off: the island's search, entered next, teaches
// nothing either.
TEST_F(SmallIslandEntry, NoToTheQuestionTurnsOffEveryStepAlsoInTheSearch) {
    ASSERT_NO_FATAL_FAILURE(Enter([] {
        Tide::SetProfileBool(L"CH1-SmallIsland_isMedallionTaken", true);
        Tide::SetProfileBool(L"CH1-SmallIsland_IS_FIRST_RUN", false);
        Tide::SetProfileInt(L"CH1-SmallIsland_shovelState", 3);
        for (int id : {40, 41, 42, 45})
            Tide::SetProfileInt(L"HINT_OBJ_" + std::to_wstring(id), 1);
    }));
    ASSERT_NE(OpenQuestion(), nullptr);
    // The box fades in.
    ASSERT_TRUE(m_player->WaitTicks(30));
    ASSERT_TRUE(m_player->Click("no")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return OpenQuestion() == nullptr; }, 100, "the question closes"))
        << m_player->LastError();
    EXPECT_FALSE(Tide::Tutorial::IsAnyStepActive());

    ASSERT_TRUE(m_player->WaitTicks(30));
    ASSERT_TRUE(m_player->Click("CATCHER_HO")) << m_player->LastError();
    Tide::QuenScene* island = m_scene;
    m_player.reset();
    m_scene = nullptr;
    auto* search = dynamic_cast<Tide::CH1_SmallIsland_DHO*>(m_game->WaitForScene(island));
    ASSERT_NE(search, nullptr) << "the island's search opens";
    for (int step = 0; step < Tide::Tutorial::kStepCount; ++step)
        EXPECT_TRUE(Tide::Tutorial::IsStepDisabled(step)) << "step " << step;
    EXPECT_FALSE(Tide::Tutorial::IsAnyStepActive());
    ASSERT_NE(search->GetTutorialListener(), nullptr);
    EXPECT_EQ(search->GetTutorialListener()->GetWindow(), nullptr) << "no lesson window over the search";
    EXPECT_EQ(search->GetTutorialListener()->GetBlocker(), nullptr);
}

} // namespace
