// The crimson flower's pot in the started game on the sample tree, played with real mouse events:
// the first visit starts the game, root points are dragged (and stop on the ring when pulled out of
// it), the reset button and the skull, the net untangled by dragging every loose root to its place,
// the raised pot taken with an empty hand and the way back to the peak, and a second visit that
// leaves at once. Then saved boards entered again, damaged ones among them. One game for the suite.
#include "content/chapter2/CH2_CrimsonFlower_MG.h"

#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "content/chapter2/CH2_CrimsonFlower_MGLine.h"
#include "content/chapter2/CH2_CrimsonFlower_MGRoot.h"
#include "hints/HintSystem.h"
#include "hud/AchievementsCongratulation.h"
#include "hud/HintPanelBtn.h"
#include "hud/InventoryPanel.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MiniGameSceneBaseButton.h"
#include "scenes/SceneManager.h"
#include "tests/support/AchievementPopUp.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/SuiteGame.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

using Tide::CH2_CrimsonFlower_MG;

namespace {

// Every saved value of the pot is written and read here as this prefix plus a short key, for
// example GAME_STATE or the keys from RootXKey and RootYKey. It has to equal what the scene puts
// before its own keys; otherwise a prepared board would go unnoticed.
const std::wstring kFlowerPrefix = L"CH2-CrimsonFlowerMG_";

// One game runs for the whole suite, while m_scene, m_panel and m_player belong to a single visit
// to the pot. Enter fills all three, so a test calls it before anything else here. The player then
// clicks and drags things by the names Find resolves, and the checks read both the live scene and
// the saved profile values.
class CrimsonFlowerPlay : public testsupport::SuiteGame<CrimsonFlowerPlay> {
protected:
    // The base class is given this class as its template argument and needs the friendship to
    // reach the protected kGameTag and OnGameStarted.
    friend class testsupport::SuiteGame<CrimsonFlowerPlay>;
    static constexpr const char* kGameTag = "crimson-flower";
    // The game starts at the peak, the pot's location.
    static void OnGameStarted() {
        // EnterCurrentScene is given no scene id, so the saved current scene has to name the peak
        // before the call.
        Tide::SetProfileString(Tide::kCurrentSceneKey, L"CH2-Peak");
        s_game->app().EnterCurrentScene(nullptr);
        s_game->WaitForScene(nullptr);
    }
    // The player is built on one scene object, and the game lives on after the test, so the player
    // is dropped before the next test changes scenes.
    void TearDown() override { m_player.reset(); }

    // Forgets the pot's saved values, lets `prepare` write some, and enters the pot from the peak.
    void Enter(const std::function<void()>& prepare = {}) {
        // Both are let go before the scene change, since they refer to a scene that is about to be
        // replaced.
        m_player.reset();
        m_scene = nullptr;
        // A test may end inside the pot, as the skull test does. Going to the peak first makes the
        // next entry a real scene change, and the pot's values below are written while the pot is
        // not the current scene.
        if (s_game->CurrentScene() == nullptr || SceneName() != "CH2-Peak") {
            const Tide::QuenScene* before = s_game->CurrentScene();
            Tide::ChangeScene(CH2_CrimsonFlower_MG::kBackSceneId, 0.0f);
            // A fatal assertion in a helper returns from the helper alone, so callers wrap Enter
            // in ASSERT_NO_FATAL_FAILURE to stop the test as well.
            ASSERT_NE(s_game->WaitForScene(before), nullptr);
        }
        ASSERT_TRUE(s_game->WaitForScreenFades());
        // State 2 is a pot not yet played: entered with it, the game starts and saves 0. The saved
        // root places are not cleared here, so a test that enters with state 0 has to write the
        // places it relies on.
        Tide::SetProfileInt(kFlowerPrefix + L"GAME_STATE", 2);
        for (const wchar_t* key : {L"isOpenVase", L"isTakenVase", L"Is_Skip_This_MG___ACHIEVE"})
            Tide::SetProfileBool(kFlowerPrefix + key, false);
        // This runs after the clearing, so its values win, and before the scene change, so that
        // the scene finds them on entry.
        if (prepare) prepare();
        const Tide::QuenScene* peak = s_game->CurrentScene();
        Tide::ChangeScene(CH2_CrimsonFlower_MG::kSceneId, 0.0f);
        ASSERT_NE(s_game->WaitForScene(peak), nullptr);
        m_scene = dynamic_cast<CH2_CrimsonFlower_MG*>(s_game->CurrentScene());
        ASSERT_NE(m_scene, nullptr) << "the pot is played by its own class";
        m_panel = dynamic_cast<Tide::InventoryPanel*>(m_scene->GetInventoryPanel());
        ASSERT_NE(m_panel, nullptr);
        // The lambda keeps `this` and not the scene, so each name is looked up through m_scene at
        // the moment of the click.
        m_player = std::make_unique<testsupport::ScriptedPlayer>(
            s_game->app(), *m_scene, [this](const std::string& name) { return Find(name); });
        ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
        ASSERT_TRUE(s_game->WaitForScreenFades());
        ASSERT_NO_FATAL_FAILURE(testsupport::CloseAchievementPopUps(*m_player, *m_scene));
    }
    // Gives an empty string when there is no scene or the scene is no XmlScene, so a comparison
    // with a scene's name then simply fails.
    static std::string SceneName() {
        auto* scene = dynamic_cast<Tide::XmlScene*>(s_game->CurrentScene());
        return scene != nullptr ? scene->GetSceneName() : std::string();
    }
    Tide::BaseGameObj* Find(const std::string& name) {
        // rfind with position 0 tests for a prefix. "root:105" leaves "105" after the five
        // characters are cut, which gives root 105; std::stoi throws if no number follows.
        if (name.rfind("root:", 0) == 0) return m_scene->FindRoot(std::stoi(name.substr(5)));
        if (name == "reset") return m_scene->GetResetButton();
        if (name == "skull")
            return m_scene->GetPuzzleHintButton() != nullptr
                       ? m_scene->GetPuzzleHintButton()->GetButtonObject()
                       : nullptr;
        return testsupport::findInKeyScene(*m_scene, *m_panel, name);
    }
    // Drags root `index` by its own point to the scene point (x, y).
    void DragRoot(int index, float x, float y) {
        int fromX = 0, fromY = 0, toX = 0, toY = 0;
        // The drag works in window pixels: the start is the root's own point in the window, and
        // the target is converted from scene units on its own.
        ASSERT_TRUE(m_player->FindPoint("root:" + std::to_string(index), fromX, fromY))
            << m_player->LastError();
        ASSERT_TRUE(m_player->SceneToWindow(x, y, false, toX, toY));
        m_player->DragWindow(fromX, fromY, toX, toY, 6);
        // Two ticks let the game act on the release before a caller reads the root's place or the
        // saved values.
        ASSERT_TRUE(m_player->WaitTicks(2));
    }
    // Input counts as back when the GUI level is 0, no delayed level is waiting and no scene event
    // is left. Level 0 alone would not do, because a waiting change could still raise it again.
    void WaitInputBack(const std::string& what) {
        ASSERT_TRUE(m_player->WaitUntil(
            [&] {
                return m_scene->GetGuiLevel() == 0 && !m_scene->HasDelayedGuiLevel() &&
                       m_scene->GetEvents().empty();
            },
            300, what))
            << m_player->LastError();
    }
    // A place that was never saved reads as -1, which matches none of the expected coordinates, so
    // a missing save fails the check.
    static float SavedX(int index) {
        return Tide::GetProfileFloat(kFlowerPrefix + CH2_CrimsonFlower_MG::RootXKey(index), -1.0f);
    }
    static float SavedY(int index) {
        return Tide::GetProfileFloat(kFlowerPrefix + CH2_CrimsonFlower_MG::RootYKey(index), -1.0f);
    }
    // Static, so that the prepare lambdas can call it without capturing the fixture.
    static void Save(int index, float x, float y) {
        Tide::SetProfileFloat(kFlowerPrefix + CH2_CrimsonFlower_MG::RootXKey(index), x);
        Tide::SetProfileFloat(kFlowerPrefix + CH2_CrimsonFlower_MG::RootYKey(index), y);
    }
    static int SavedState() { return Tide::GetProfileInt(kFlowerPrefix + L"GAME_STATE", -1); }
    // Whether the loose roots stand at the places of the table.
    bool RootsAt(const std::array<CH2_CrimsonFlower_MG::Place, 14>& places, float tolerance = 0.01f) {
        // Only the 14 loose roots of the table are compared, each axis on its own. A root the
        // scene does not have makes the answer false and is not skipped.
        for (const auto& p : places) {
            const CH2_CrimsonFlower_MG::Root* root = m_scene->FindRoot(p.index);
            if (root == nullptr || std::fabs(root->GetX() - p.x) > tolerance ||
                std::fabs(root->GetY() - p.y) > tolerance)
                return false;
        }
        return true;
    }
    // Counts the lines that some other line crosses; 0 means the net is untangled.
    int RedLines() {
        int red = 0;
        for (const CH2_CrimsonFlower_MG::Line* line : m_scene->GetLines())
            red += line->IsClear() ? 0 : 1;
        return red;
    }
    // Gives -1 for an object that does not exist, so that neither "hidden" (0) nor "shown" (255)
    // can pass by accident when a node is missing.
    int Alpha(const char* name) {
        Tide::BaseGameObj* obj = m_scene->FindObject(name);
        return obj != nullptr ? obj->GetColor().a : -1;
    }
    bool Done(int id) { return s_game->app().GetHintSystem()->IsDone(id); }

    // Borrowed from the running game, not owned. Once the pot has been left it must not be used
    // until Enter has set it again.
    CH2_CrimsonFlower_MG* m_scene = nullptr;
    Tide::InventoryPanel* m_panel = nullptr;
    std::unique_ptr<testsupport::ScriptedPlayer> m_player;
};

TEST_F(CrimsonFlowerPlay, TheRootsAreDraggedUntilNoLineCrossesAndThePotIsTaken) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    EXPECT_EQ(m_scene->GetGameState(), CH2_CrimsonFlower_MG::kPlaying) << "no lock: the first visit starts";
    EXPECT_EQ(SavedState(), 0);
    // The 46 roots are 14 loose ones, 20 anchors of the outer ring (100 to 119) and 12 of the
    // inner circle (200 to 211). The 78 lines include the 12 hidden ones of that circle.
    EXPECT_EQ(m_scene->GetRoots().size(), 46u);
    EXPECT_EQ(m_scene->GetLines().size(), 78u);
    EXPECT_TRUE(RootsAt(CH2_CrimsonFlower_MG::StartPlaces()));
    EXPECT_FLOAT_EQ(SavedX(3), 640.118f) << "the first visit saves every root";
    EXPECT_FLOAT_EQ(SavedY(105), m_scene->FindRoot(105)->GetY());
    EXPECT_GT(RedLines(), 20);
    EXPECT_EQ(Alpha(CH2_CrimsonFlower_MG::kRaisedPot), 0);

    // A root pulled far out of the ring stops on it, and its place is saved when it is let go.
    ASSERT_NO_FATAL_FAILURE(DragRoot(10, 1140.0f, 304.0f));
    const CH2_CrimsonFlower_MG::Root* ten = m_scene->FindRoot(10);
    EXPECT_LT(ten->GetX(), 1030.0f) << "stopped on the ring";
    EXPECT_GT(ten->GetX(), 990.0f);
    EXPECT_FLOAT_EQ(SavedX(10), ten->GetX());
    EXPECT_EQ(m_scene->GetGuiLevel(), 0) << "the release ends the drag";

    // Every loose root to its place: the last drag solves the puzzle.
    for (const auto& p : CH2_CrimsonFlower_MG::SolutionPlaces()) {
        ASSERT_EQ(m_scene->GetGameState(), CH2_CrimsonFlower_MG::kPlaying)
            << "solved too early, before root " << p.index;
        // The target is rounded to whole window pixels, so a root lands near its place and not
        // exactly on it. That is why the solved board is judged by its red lines here and not by
        // RootsAt.
        ASSERT_NO_FATAL_FAILURE(DragRoot(p.index, p.x, p.y));
    }
    EXPECT_EQ(RedLines(), 0);
    EXPECT_EQ(m_scene->GetGameState(), CH2_CrimsonFlower_MG::kHandedBack);
    EXPECT_EQ(SavedState(), 4);
    EXPECT_TRUE(Tide::GetProfileBool(kFlowerPrefix + L"isOpenVase", false));
    EXPECT_TRUE(Done(CH2_CrimsonFlower_MG::kHintSolved));
    const CH2_CrimsonFlower_MG::Root* last = m_scene->FindRoot(14);
    EXPECT_FLOAT_EQ(SavedX(14), last->GetX()) << "the solving drag is ended and saved";
    ASSERT_NO_FATAL_FAILURE(WaitInputBack("the solution's pause"));
    // The pot is checked after input is back: the raised picture has to reach full alpha before
    // the old pot and the roots are expected to be gone.
    ASSERT_TRUE(m_player->WaitUntil([&] { return Alpha(CH2_CrimsonFlower_MG::kRaisedPot) == 255; }, 100,
                                    "the pot rises"))
        << m_player->LastError();
    EXPECT_EQ(Alpha(CH2_CrimsonFlower_MG::kPot), 0);
    EXPECT_EQ(m_scene->FindRoot(1)->GetColor().a, 0);
    EXPECT_FALSE(m_scene->FindRoot(1)->IsActive());

    // The raised pot with an empty hand: the bowl, and back to the peak.
    const Tide::QuenScene* pot = m_scene;
    ASSERT_TRUE(m_player->Click(CH2_CrimsonFlower_MG::kVaseCatcher)) << m_player->LastError();
    EXPECT_EQ(SavedState(), 1);
    EXPECT_TRUE(Tide::GetProfileBool(kFlowerPrefix + L"isTakenVase", false));
    EXPECT_TRUE(Done(CH2_CrimsonFlower_MG::kHintPotTaken));
    ASSERT_NE(s_game->WaitForScene(pot), nullptr);
    m_player.reset();
    EXPECT_EQ(SceneName(), "CH2-Peak");
    auto* peak = dynamic_cast<Tide::KeySceneBase*>(s_game->CurrentScene());
    ASSERT_NE(peak, nullptr);
    // The bowl is looked up in the peak's own panel, which shows that the item came along through
    // the scene change.
    auto* peakPanel = dynamic_cast<Tide::InventoryPanel*>(peak->GetInventoryPanel());
    ASSERT_NE(peakPanel, nullptr);
    EXPECT_TRUE(peakPanel->HasItem(CH2_CrimsonFlower_MG::kBowl));

    // A second visit shows the taken pot and leaves again.
    ASSERT_NO_FATAL_FAILURE(Enter([] {
        Tide::SetProfileInt(kFlowerPrefix + L"GAME_STATE", 1);
        Tide::SetProfileBool(kFlowerPrefix + L"isOpenVase", true);
        Tide::SetProfileBool(kFlowerPrefix + L"isTakenVase", true);
    }));
    EXPECT_EQ(m_scene->GetGameState(), CH2_CrimsonFlower_MG::kSolved);
    EXPECT_EQ(Alpha(CH2_CrimsonFlower_MG::kRaisedPot), 0);
    EXPECT_EQ(Alpha(CH2_CrimsonFlower_MG::kPot), 0);
    EXPECT_EQ(m_scene->FindRoot(5)->GetColor().a, 0);
    // The second visit has a new scene object. With the address from the first visit, the wait
    // could end at once on the pot itself.
    pot = m_scene;
    ASSERT_NE(s_game->WaitForScene(pot), nullptr) << "a solved pot sends the player back";
    m_player.reset();
    EXPECT_EQ(SceneName(), "CH2-Peak");
}

TEST_F(CrimsonFlowerPlay, ResetPutsTheRootsBackAndTheSkullSolvesTheNet) {
    // The skull is charged.
    ASSERT_NO_FATAL_FAILURE(
        Enter([] { Tide::SetProfileFloat(kFlowerPrefix + L"HINT_PANEL_BTN_FILL", 360.0f); }));
    ASSERT_NO_FATAL_FAILURE(DragRoot(4, 400.0f, 300.0f));
    // Makes sure the drag really moved a root; otherwise the reset below would prove nothing.
    EXPECT_FALSE(RootsAt(CH2_CrimsonFlower_MG::StartPlaces()));
    ASSERT_TRUE(m_player->Click("reset")) << m_player->LastError();
    // The reset moves the roots back in a glide, so the start places are compared after input has
    // returned and not right after the click.
    EXPECT_TRUE(m_scene->IsGliding());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack("the reset glide"));
    EXPECT_FALSE(m_scene->IsGliding());
    EXPECT_TRUE(RootsAt(CH2_CrimsonFlower_MG::StartPlaces()));
    EXPECT_FLOAT_EQ(SavedX(4), 584.941f) << "the reset board is saved";
    EXPECT_EQ(m_scene->GetGameState(), CH2_CrimsonFlower_MG::kPlaying);

    ASSERT_TRUE(m_player->WaitTicks(40));
    ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
    // The skip has a state of its own while the roots glide. Only when the glide has ended does
    // the game reach kHandedBack, the state a solution by hand gives as well.
    EXPECT_EQ(m_scene->GetGameState(), CH2_CrimsonFlower_MG::kSkipped);
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_scene->GetGameState() == CH2_CrimsonFlower_MG::kHandedBack; }, 300,
                            "the skip's glide ends solved"))
        << m_player->LastError();
    // The glide ends on the table's own coordinates, so the tight default tolerance of 0.01 holds
    // here, unlike after drags by hand.
    EXPECT_TRUE(RootsAt(CH2_CrimsonFlower_MG::SolutionPlaces()));
    EXPECT_EQ(RedLines(), 0);
    EXPECT_TRUE(Tide::GetProfileBool(kFlowerPrefix + L"isOpenVase", false));
    EXPECT_TRUE(Tide::GetProfileBool(kFlowerPrefix + L"Is_Skip_This_MG___ACHIEVE", false));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack("the solution's pause"));
    ASSERT_TRUE(m_player->WaitUntil([&] { return Alpha(CH2_CrimsonFlower_MG::kRaisedPot) == 255; }, 100,
                                    "the pot rises"))
        << m_player->LastError();
}

TEST_F(CrimsonFlowerPlay, SavedBoardsComeBackAndDamagedOnesGiveALineAndAFreshOrClampedBoard) {
    // Set up before the first entry, so it collects the log of all four visits. The messages
    // searched for name their root, which keeps the visits apart.
    testsupport::LogCapture log;
    // A board in play with one root moved.
    ASSERT_NO_FATAL_FAILURE(Enter([] {
        Tide::SetProfileInt(kFlowerPrefix + L"GAME_STATE", 0);
        for (const auto& p : CH2_CrimsonFlower_MG::StartPlaces())
            Save(p.index, p.x, p.y);
        // Written after the loop, so it replaces the start place just saved for root 7 and leaves
        // the other 13 at their start.
        Save(7, 450.0f, 250.0f);
    }));
    EXPECT_EQ(m_scene->GetGameState(), CH2_CrimsonFlower_MG::kPlaying);
    EXPECT_FLOAT_EQ(m_scene->FindRoot(7)->GetX(), 450.0f);
    EXPECT_FLOAT_EQ(m_scene->FindRoot(7)->GetY(), 250.0f);
    EXPECT_FLOAT_EQ(m_scene->FindRoot(3)->GetX(), 640.118f);

    // A solved board with the pot still there: no roots, the raised pot, no new solution.
    ASSERT_NO_FATAL_FAILURE(Enter([] {
        // isTakenVase stays false from Enter, and that is what sets this board apart from the
        // taken pot, which sends the player straight back.
        Tide::SetProfileInt(kFlowerPrefix + L"GAME_STATE", 4);
        Tide::SetProfileBool(kFlowerPrefix + L"isOpenVase", true);
        for (const auto& p : CH2_CrimsonFlower_MG::SolutionPlaces())
            Save(p.index, p.x, p.y);
    }));
    EXPECT_EQ(m_scene->GetGameState(), CH2_CrimsonFlower_MG::kHandedBack);
    EXPECT_EQ(Alpha(CH2_CrimsonFlower_MG::kRaisedPot), 255);
    EXPECT_EQ(m_scene->FindRoot(2)->GetColor().a, 0);
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);

    // A place that is no number: a line and a fresh board, saved.
    ASSERT_NO_FATAL_FAILURE(Enter([] {
        Tide::SetProfileInt(kFlowerPrefix + L"GAME_STATE", 0);
        // Only root 7 is written; the others keep what the solved board above left. Finding every
        // root at its start therefore shows that one unreadable number drops the whole board.
        Save(7, std::numeric_limits<float>::quiet_NaN(), 250.0f);
    }));
    EXPECT_TRUE(RootsAt(CH2_CrimsonFlower_MG::StartPlaces()));
    EXPECT_FLOAT_EQ(SavedX(7), 579.882f);
    EXPECT_TRUE(
        log.contains("CH2_CrimsonFlower_MG::LoadRootPositions : WARNING : the saved place of root 7 is no "
                     "number; the board starts afresh."));

    // A root saved far outside the ring comes back onto it; an anchor saved elsewhere stays put.
    ASSERT_NO_FATAL_FAILURE(Enter([] {
        Tide::SetProfileInt(kFlowerPrefix + L"GAME_STATE", 0);
        for (const auto& p : CH2_CrimsonFlower_MG::StartPlaces())
            Save(p.index, p.x, p.y);
        // Unlike the value that is no number, a readable place outside the ring costs only that
        // root its place: x = 5000 must come back between 990 and 1030, as after a drag.
        Save(9, 5000.0f, 305.0f);
        Save(100, 10.0f, 10.0f);
    }));
    EXPECT_LT(m_scene->FindRoot(9)->GetX(), 1030.0f);
    EXPECT_GT(m_scene->FindRoot(9)->GetX(), 990.0f);
    EXPECT_NE(m_scene->FindRoot(100)->GetX(), 10.0f);
    // Each message is searched by the part that names its root, so the coordinates in the line
    // need not be known here.
    bool clampedLine = false, anchorLine = false;
    for (const std::string& line : log.lines()) {
        clampedLine = clampedLine || line.find("root 9 was saved outside the ring") != std::string::npos;
        anchorLine = anchorLine || line.find("of the fixed root 100 is not its own") != std::string::npos;
    }
    EXPECT_TRUE(clampedLine);
    EXPECT_TRUE(anchorLine);
}

} // namespace
