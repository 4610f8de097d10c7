// The extras screens' common base and exit button, played with real mouse events on the fake clock
// over a plain scene: the fade-in, the clicks kept from what lies below, the exit's 0.2 s press and
// the close that gives the input back to the screen's level once the screen is gone.
#include "extras/CeContentDlgBase.h"
#include "extras/CeContentDlgBaseExitBtn.h"

#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"
#include "framework/WidgetManager.h"
#include "scenes/QuenScene.h"
#include "tests/support/MenuPictures.h"
#include "tests/support/ScriptedGame.h"
#include "tests/support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

using Tide::BaseGameObj;
using Tide::CeContentDlgBase;

namespace {

// The one GUI level these tests play on: the button below, the screen and its pictures share it,
// so a click that misses the button was stopped by the screen and not by a change of level.
constexpr int kLevel = 1;

// Counts button-down events only, so one full click adds one.
class CountingListener : public Tide::ObjMouseListener {
public:
    void OnMouseDown(BaseGameObj*, float, float, int, int) override { ++presses; }
    int presses = 0;
};

// A screen that counts its close hooks.
class CountingScreen : public CeContentDlgBase {
public:
    using CeContentDlgBase::CeContentDlgBase;
    // Counting, where a flag would do for a single close, lets a test tell one close from two.
    void OnClose() override { ++closes; }
    int closes = 0;
};

// Gives each test its own game, pictures and scene. Tests put objects in `named` to let the player
// find them by name, and `InLevel` tells whether an object is still in the scene.
class CeContentDlgBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_game.ok()) << m_game.error();
        m_pictures = std::make_unique<testsupport::MenuPictures>(
            *m_game.app().GetResourceManager(),
            std::vector<std::string>{"IMAGE_below", "IMAGE_back", "IMAGE_exit", "IMAGE_exit_pushed"},
            std::vector<testsupport::MenuPictures::Entry>{});
        ASSERT_TRUE(m_pictures->parsed);
        // The fixture owns the scene: the widget manager only has it registered, and TearDown
        // takes it out and deletes it.
        m_scene = new Tide::QuenScene(&m_game.app());
        m_game.app().GetWidgetManager()->AddWidget(m_scene);
        m_game.app().GetWidgetManager()->SetFocus(m_scene);
        // The lookup reads `named` at each call, so a test can add objects after the player is
        // made. An unknown name gives null.
        m_player = std::make_unique<testsupport::ScriptedPlayer>(
            m_game.app(), *m_scene, [this](const std::string& n) -> BaseGameObj* {
                auto it = named.find(n);
                return it != named.end() ? it->second : nullptr;
            });
        ASSERT_TRUE(m_player->WaitTicks(2));
    }
    void TearDown() override {
        // The player works on the scene, so it goes first. The scene then leaves the widget
        // manager before it is deleted, or the manager would keep a dangling pointer.
        m_player.reset();
        m_game.app().GetWidgetManager()->RemoveWidget(m_scene);
        delete m_scene;
        // A message box raised during the test fails it, even when its own checks passed.
        for (const auto& box : m_game.boxes().boxes)
            ADD_FAILURE() << box.caption << ": " << box.text;
    }
    // Compares addresses and never reads through `obj`, so it can be asked about an object that
    // has already been deleted.
    bool InLevel(BaseGameObj* obj) const {
        const auto& list = m_scene->GetGuiLevelObjects(kLevel);
        return std::find(list.begin(), list.end(), obj) != list.end();
    }

    // Declared first, so destroyed last, after the pictures and the player built on its app.
    testsupport::ScriptedGame m_game{"extras-base"};
    std::unique_ptr<testsupport::MenuPictures> m_pictures;
    Tide::QuenScene* m_scene = nullptr;
    std::unique_ptr<testsupport::ScriptedPlayer> m_player;
    std::map<std::string, BaseGameObj*> named;
    // Outlives the scene, which tells it of the pointer leaving when it goes.
    CountingListener below;
};

TEST_F(CeContentDlgBaseTest, TheScreenFadesInAndKeepsClicksFromWhatLiesBelow) {
    auto* button = new Tide::AnimSprite(m_scene);
    button->SetImage(std::string("IMAGE_below"));
    button->Place(0, 300, 300, 200, 100);
    m_scene->AddToRender(button, kLevel);
    button->SetMouseListener(&below);
    m_scene->SetGuiLevel(kLevel);
    named["below"] = button;
    ASSERT_TRUE(m_player->WaitTicks(2));
    // A control click: without it, an unchanged count later could just mean that the button never
    // worked.
    ASSERT_TRUE(m_player->Click("below")) << m_player->LastError();
    ASSERT_EQ(below.presses, 1) << "the button takes clicks before the screen opens";

    auto* screen = new CountingScreen(m_scene, kLevel);
    Tide::AnimSprite* back = screen->AddImage("IMAGE_back", 640, 384, 1280, 768);
    EXPECT_EQ(screen->GetColor().a, 0);
    EXPECT_EQ(back->GetColor().a, 0) << "the pictures fade with their screen";
    // A tick is 10 ms: 15 ticks fall inside the fade, and 20 more reach 0.35 s, by when it must be
    // complete.
    ASSERT_TRUE(m_player->WaitTicks(15));
    EXPECT_GT(screen->GetColor().a, 0);
    EXPECT_LT(screen->GetColor().a, 255) << "still fading after 0.15 s";
    ASSERT_TRUE(m_player->WaitTicks(20));
    EXPECT_EQ(screen->GetColor().a, 255);
    EXPECT_EQ(back->GetColor().a, 255);
    EXPECT_FLOAT_EQ(back->GetX(), 640.0f);
    EXPECT_FLOAT_EQ(back->GetY(), 384.0f);

    int x = 0, y = 0;
    // The point is converted once and used for both clicks, so only the screen's presence differs
    // between them.
    ASSERT_TRUE(m_player->SceneToWindow(300, 300, true, x, y));
    m_player->ClickAtWindow(x, y);
    ASSERT_TRUE(m_player->WaitTicks(5));
    EXPECT_EQ(below.presses, 1) << "the open screen swallows the click";
    screen->Close();
    // 60 ticks are 0.6 s, past the 0.4 s the input takes to come back after a close.
    ASSERT_TRUE(m_player->WaitTicks(60));
    m_player->ClickAtWindow(x, y);
    ASSERT_TRUE(m_player->WaitTicks(5));
    EXPECT_EQ(below.presses, 2) << "the button answers again once the screen is gone";
}

TEST_F(CeContentDlgBaseTest, TheExitShowsItsPressThenClosesTheScreenOnceAndGivesTheInputBack) {
    m_scene->SetGuiLevel(kLevel);
    auto* screen = new CountingScreen(m_scene, kLevel);
    Tide::AnimSprite* back = screen->AddImage("IMAGE_back", 640, 384, 1280, 768);
    auto* exit = new CeContentDlgBase::ExitBtn(screen, "IMAGE_exit", "IMAGE_exit_pushed");
    named["exit"] = exit;
    EXPECT_FLOAT_EQ(exit->GetX(), 650.0f);
    EXPECT_FLOAT_EQ(exit->GetY(), 667.0f);
    EXPECT_FLOAT_EQ(exit->GetWidth(), 230.0f);
    EXPECT_FLOAT_EQ(exit->GetHeight(), 46.0f);
    ASSERT_TRUE(m_player->WaitTicks(35));

    ASSERT_TRUE(m_player->MoveTo("exit")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(2));
    EXPECT_TRUE(exit->mHighlight) << "hovering lights the exit";
    ASSERT_TRUE(m_player->Click("exit")) << m_player->LastError();
    const double pressed = m_scene->GetGuiClock();
    EXPECT_EQ(exit->GetImageId(), L"IMAGE_exit_pushed");
    // The level changes at the press, not at the close, which is what keeps a second click out.
    EXPECT_EQ(m_scene->GetGuiLevel(), CeContentDlgBase::kNoInputGuiLevel);
    EXPECT_EQ(screen->closes, 0) << "the screen waits for the press to show";
    // A second click within the press reaches nothing.
    int x = 0, y = 0;
    ASSERT_TRUE(m_player->SceneToWindow(650, 667, true, x, y));
    m_player->ClickAtWindow(x, y);

    ASSERT_TRUE(m_player->WaitUntil([&] { return screen->closes > 0; }, 40, "the close"))
        << m_player->LastError();
    // Accepts 0.165 to 0.235 s, as time moves in 10 ms ticks.
    EXPECT_NEAR(m_scene->GetGuiClock() - pressed, 0.2, 0.035);
    EXPECT_EQ(screen->closes, 1);
    EXPECT_EQ(m_scene->GetGuiLevel(), CeContentDlgBase::kNoInputGuiLevel) << "no input while it fades";
    const double closed = m_scene->GetGuiClock();
    // From here the screen, its picture and its button are only compared as addresses, since they
    // may no longer exist.
    ASSERT_TRUE(m_player->WaitUntil([&] { return !InLevel(screen); }, 60, "the removal"))
        << m_player->LastError();
    EXPECT_FALSE(InLevel(back)) << "the pictures go with the screen";
    EXPECT_FALSE(InLevel(exit));
    EXPECT_EQ(m_scene->GetGuiLevel(), CeContentDlgBase::kNoInputGuiLevel) << "the input waits for 0.4 s";
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == kLevel; }, 30, "the input"))
        << m_player->LastError();
    // Counted from the close hook, not from the removal, which came earlier than the input.
    EXPECT_NEAR(m_scene->GetGuiClock() - closed, 0.4, 0.035);
    // Drops the pointer to the exit, which left with its screen, so that no later lookup can
    // return it.
    named.clear();
}

} // namespace
