// The plateau's sea-floor search in the started game on the sample tree: walked into from the chapter 3
// hub's sign, played with real clicks from its untouched state (the box's tile puzzle won by its kept
// winning presses) to the shell, the completion window clicked away, the oysters' picture handed over
// in the plateau, the two bools the plateau reads written, and a second visit leading straight back.
#include "content/hidden_object/CH3_UnderwaterPlateauHo.h"

#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "hud/InventoryPanel.h"
#include "scenes/HoGameScene.h"
#include "scenes/KeySceneBase.h"
#include "scenes/SceneManager.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/PlateauHoPlay.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/SuiteGame.h"

#include <gtest/gtest.h>

#include <string>

using PlateauHo = Tide::CH3_UnderwaterPlateauHo;

namespace {

constexpr const char* kChapter3Hub = "SAMPLE-Chapter3Games";

class UnderwaterPlateauSearchPlay : public testsupport::SuiteGame<UnderwaterPlateauSearchPlay> {
protected:
    friend class testsupport::SuiteGame<UnderwaterPlateauSearchPlay>;
    static constexpr const char* kGameTag = "ch3-plateau-search";
    static void OnGameStarted() {
        s_userMade = Tide::CreateUser(L"Player");
        s_game->app().SetNeedsUserName(false);
    }
    void SetUp() override {
        SuiteGame::SetUp();
        ASSERT_TRUE(s_userMade);
    }

    // Goes to the chapter 3 hub and follows its sign to the search with a real click; the game then
    // shows `arrivesAt` (the search, or where a search done before leads at once).
    void WalkInFromTheHub(const char* arrivesAt = PlateauHo::kSceneId) {
        Tide::QuenScene* from = s_game->CurrentScene();
        if (from == nullptr) {
            Tide::SetProfileString(Tide::kCurrentSceneKey, L"SAMPLE-Chapter3Games");
            s_game->app().EnterCurrentScene(nullptr);
        } else {
            Tide::ChangeScene(kChapter3Hub, 0.0f);
        }
        auto* hub = dynamic_cast<Tide::KeySceneBase*>(s_game->WaitForScene(from));
        ASSERT_NE(hub, nullptr);
        ASSERT_EQ(hub->GetSceneName(), kChapter3Hub);
        ASSERT_TRUE(s_game->WaitForScreenFades());
        auto* panel = dynamic_cast<Tide::InventoryPanel*>(hub->GetInventoryPanel());
        ASSERT_NE(panel, nullptr);
        testsupport::ScriptedPlayer walker(s_game->app(), *hub, [&](const std::string& name) {
            return testsupport::findInKeyScene(*hub, *panel, name);
        });
        ASSERT_TRUE(walker.WaitForEntry()) << walker.LastError();
        ASSERT_TRUE(walker.Click(std::string("to_") + PlateauHo::kSceneId)) << walker.LastError();
        Tide::QuenScene* shown = s_game->WaitForScene(hub);
        // A search done before may already have led on.
        for (int hop = 0; hop < 2 && shown != nullptr; ++hop) {
            auto* scene = dynamic_cast<Tide::HoGameScene*>(shown);
            ASSERT_NE(scene, nullptr);
            if (scene->GetSceneName() == arrivesAt) return;
            shown = s_game->WaitForScene(shown);
        }
        FAIL() << "the sign did not lead to " << arrivesAt;
    }

    inline static bool s_userMade = false;
};

TEST_F(UnderwaterPlateauSearchPlay, TheSearchIsPlayedFromTheHubToTheOystersInThePlateau) {
    ASSERT_NO_FATAL_FAILURE(WalkInFromTheHub());
    auto* search = dynamic_cast<PlateauHo*>(s_game->CurrentScene());
    ASSERT_NE(search, nullptr) << "the search is played by its own class";
    ASSERT_NO_FATAL_FAILURE(testsupport::PlayUnderwaterPlateauHoToItsReward(s_game->app()));
    EXPECT_TRUE(Tide::GetProfileBool(PlateauHo::kLampLitKey, false));
    EXPECT_TRUE(Tide::GetProfileBool(PlateauHo::kScepterSetKey, false));
    EXPECT_EQ(Tide::GetProfileInt(L"CH3-UnderwaterPlateauHO_complete_no_object_name", 0), 1);

    // Back in the plateau the oysters' picture lands in the panel.
    auto* plateau = dynamic_cast<Tide::KeySceneBase*>(s_game->WaitForScene(search));
    ASSERT_NE(plateau, nullptr);
    EXPECT_EQ(plateau->GetSceneName(), PlateauHo::kBackSceneId);
    auto* panel = dynamic_cast<Tide::InventoryPanel*>(plateau->GetInventoryPanel());
    ASSERT_NE(panel, nullptr);
    testsupport::ScriptedPlayer watcher(s_game->app(), *plateau,
                                        [&](const std::string& name) { return plateau->FindObject(name); });
    ASSERT_TRUE(watcher.WaitUntil([&] { return panel->HasItem(L"CH1-IMAGE-OYSTERS") && panel->IsIdle(); },
                                  600, "the oysters' picture lands in the panel"))
        << watcher.LastError();

    // A second visit finds the search done and leads back to the plateau, giving nothing again.
    ASSERT_NO_FATAL_FAILURE(WalkInFromTheHub(PlateauHo::kBackSceneId));
    auto* again = dynamic_cast<Tide::KeySceneBase*>(s_game->CurrentScene());
    ASSERT_NE(again, nullptr);
    auto* againPanel = dynamic_cast<Tide::InventoryPanel*>(again->GetInventoryPanel());
    ASSERT_NE(againPanel, nullptr);
    EXPECT_EQ(againPanel->GetItemCount(L"CH1-IMAGE-OYSTERS"), 1);
}

} // namespace
