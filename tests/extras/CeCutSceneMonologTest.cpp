// The extras monologue box played on the fake clock with real clicks on its window: the notices in
// their order, the bars and the hint, letters that wait for their line's text delay, a blank line
// that waits for a click, clicks before the first line, the GUI level given back, and a finish close
// to a line's end that must not let that line's timers speak after the lines were done.
#include "extras/CeCutSceneMonolog.h"

#include "framework/AnimSprite.h"
#include "framework/Text.h"
#include "framework/WidgetManager.h"
#include "scenes/CutSceneMonologListener.h"
#include "scenes/QuenScene.h"
#include "tests/support/MenuPictures.h"
#include "tests/support/RecordingGameApp.h"
#include "tests/support/ScriptedGame.h"
#include "tests/support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using Tide::CeCutSceneMonolog;
using Tide::MonologLine;
using Strings = std::vector<std::string>;

namespace {

constexpr int kLevelBefore = 1;
constexpr int kBoxLevel = 2;

class Notices : public Tide::CutSceneMonologListener {
public:
    explicit Notices(Tide::QuenScene*& scene) : m_scene(scene) {}
    void OnMonologBegin(int) override { heard.push_back("begin"); }
    void OnMonologFirstLine(int) override { heard.push_back("first"); }
    void OnMonologLinesDone(int) override { heard.push_back("lines done"); }
    void OnMonologClosed(int id) override {
        heard.push_back("closed");
        closedId = id;
        levelAtClose = m_scene->GetGuiLevel();
    }
    void OnMonologLineShown(int, int line) override { heard.push_back("shown " + std::to_string(line)); }
    void OnMonologLineDone(int, int line) override { heard.push_back("done " + std::to_string(line)); }
    void OnMonologLineTextComplete(int, int line) override {
        heard.push_back("complete " + std::to_string(line));
    }
    bool Has(const std::string& what) const {
        return std::find(heard.begin(), heard.end(), what) != heard.end();
    }
    // What came after the first `what`.
    Strings After(const std::string& what) const {
        auto it = std::find(heard.begin(), heard.end(), what);
        return it == heard.end() ? Strings{} : Strings(it + 1, heard.end());
    }

    Strings heard;
    int closedId = -1;
    int levelAtClose = -1;

private:
    Tide::QuenScene*& m_scene;
};

class CeCutSceneMonologTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_game.ok()) << m_game.error();
        m_pictures = std::make_unique<testsupport::MenuPictures>(
            *m_game.app().GetResourceManager(), Strings{"IMAGE_FG_BLACK"},
            std::vector<testsupport::MenuPictures::Entry>{{"CUT_SCENE_SKIP", "Click to skip"},
                                                          {"TT_LINE_A", "Hello there"},
                                                          {"TT_LINE_B", "Farewell"}});
        ASSERT_TRUE(m_pictures->parsed);
        m_scene = new Tide::QuenScene(&m_game.app());
        m_game.app().GetWidgetManager()->AddWidget(m_scene);
        m_game.app().GetWidgetManager()->SetFocus(m_scene);
        m_player = std::make_unique<testsupport::ScriptedPlayer>(
            m_game.app(), *m_scene, [this](const std::string& n) -> Tide::BaseGameObj* {
                return n == "box" && !m_notices.Has("closed") ? m_box : nullptr;
            });
        ASSERT_TRUE(m_player->WaitTicks(2));
        m_scene->SetGuiLevel(kLevelBefore);
    }
    void TearDown() override {
        m_player.reset();
        m_game.app().GetWidgetManager()->RemoveWidget(m_scene);
        delete m_scene;
        for (const auto& box : m_game.boxes().boxes)
            ADD_FAILURE() << box.caption << ": " << box.text;
    }

    CeCutSceneMonolog* Open(const std::vector<MonologLine>& lines, bool skipMode) {
        m_box = new CeCutSceneMonolog(m_scene, kBoxLevel, lines, &m_notices);
        if (skipMode) m_box->ShowLineText();
        return m_box;
    }
    bool WaitFor(const std::string& what) {
        return m_player->WaitUntil([this, what] { return m_notices.Has(what); }, 3000, what);
    }

    testsupport::ScriptedGame m_game{"extras-monolog"};
    testsupport::RecordingGameApp m_app;
    std::unique_ptr<testsupport::MenuPictures> m_pictures;
    Tide::QuenScene* m_scene = nullptr;
    Notices m_notices{m_scene};
    CeCutSceneMonolog* m_box = nullptr;
    std::unique_ptr<testsupport::ScriptedPlayer> m_player;
};

TEST_F(CeCutSceneMonologTest, LinesRunInOrderUnderTheBarsAndTheLevelBeforeComesBack) {
    CeCutSceneMonolog* box =
        Open({{L"TT_LINE_A", 0.8f, 0.5f, true, 0.3f}, {L"TT_LINE_B", 0.5f, -1.0f, false, -1.0f}}, false);
    EXPECT_EQ(m_scene->GetGuiLevel(), kBoxLevel) << "the box takes the input";
    EXPECT_EQ(m_app.calls, Strings{"DuckMusic"});
    EXPECT_EQ(m_notices.heard, Strings{"begin"});
    // The bars come in from outside the window in 0.4 s; the top one is 28 high.
    EXPECT_FLOAT_EQ(box->GetTopBar()->GetHeight(), 28.0f);
    EXPECT_FLOAT_EQ(box->GetTopBar()->GetY(), -14.0f);
    EXPECT_FLOAT_EQ(box->GetBottomBar()->GetY(), 835.5f);
    ASSERT_TRUE(WaitFor("shown 0"));
    EXPECT_FLOAT_EQ(box->GetTopBar()->GetY(), 14.0f);
    EXPECT_FLOAT_EQ(box->GetBottomBar()->GetY(), 700.5f);
    EXPECT_FALSE(box->GetSkipHint()->IsVisible()) << "typing, not skipping: no hint";
    // The letters wait for the line's text delay (0.3 s); the line's time runs meanwhile.
    EXPECT_TRUE(box->GetLetters().empty());
    ASSERT_TRUE(m_player->WaitTicks(25));
    EXPECT_TRUE(box->GetLetters().empty());
    ASSERT_TRUE(m_player->WaitTicks(10));
    ASSERT_EQ(box->GetLetters().size(), 11u);
    std::wstring typed;
    for (const auto* letter : box->GetLetters())
        typed += letter->GetText();
    EXPECT_EQ(typed, L"Hello there");
    EXPECT_NEAR(box->GetLetters().front()->GetY(), 650.0f, 1.0f);

    ASSERT_TRUE(WaitFor("closed"));
    EXPECT_EQ(m_notices.heard, (Strings{"begin", "first", "shown 0", "complete 0", "done 0", "shown 1",
                                        "complete 1", "done 1", "lines done", "closed"}));
    EXPECT_EQ(m_notices.closedId, 9);
    EXPECT_EQ(m_notices.levelAtClose, kLevelBefore);
    EXPECT_EQ(m_scene->GetGuiLevel(), kLevelBefore);
    EXPECT_EQ(m_app.calls, (Strings{"DuckMusic", "RestoreMusic"}));
    ASSERT_TRUE(m_player->WaitTicks(3));
    EXPECT_TRUE(m_scene->GetGuiLevelObjects(kBoxLevel).empty()) << "the box, its bars and its hint are gone";
}

TEST_F(CeCutSceneMonologTest, InSkipModeABlankLineWaitsForTheFirstClickAfterItBegan) {
    CeCutSceneMonolog* box = Open({{L" ", 100000.0f, -1.0f, true, -1.0f}}, true);
    // A click while the bars come in does nothing.
    ASSERT_TRUE(m_player->Click("box")) << m_player->LastError();
    EXPECT_FALSE(box->IsStarted());
    ASSERT_TRUE(WaitFor("shown 0"));
    EXPECT_FALSE(m_notices.Has("lines done"));
    EXPECT_TRUE(box->GetSkipHint()->IsVisible());
    ASSERT_TRUE(m_player->WaitTicks(300));
    EXPECT_TRUE(box->GetLetters().empty()) << "a blank line shows no text";
    EXPECT_TRUE(box->IsLineRunning());
    ASSERT_TRUE(m_player->Click("box")) << m_player->LastError();
    EXPECT_EQ(m_notices.After("shown 0"), Strings{"lines done"});
    EXPECT_FALSE(box->GetSkipHint()->IsVisible());
    ASSERT_TRUE(WaitFor("closed"));
    EXPECT_EQ(m_scene->GetGuiLevel(), kLevelBefore);
}

TEST_F(CeCutSceneMonologTest, OutsideSkipModeAClickTypesTheRestAndTheNextEndsTheLine) {
    CeCutSceneMonolog* box =
        Open({{L"TT_LINE_A", 1000.0f, -1.0f, true, -1.0f}, {L"TT_LINE_B", 0.5f, -1.0f, false, -1.0f}}, false);
    ASSERT_TRUE(WaitFor("shown 0"));
    ASSERT_TRUE(m_player->WaitTicks(1));
    ASSERT_TRUE(m_player->Click("box")) << m_player->LastError();
    for (const auto* letter : box->GetLetters())
        EXPECT_TRUE(letter->IsShown());
    EXPECT_FALSE(m_notices.Has("done 0"));
    ASSERT_TRUE(m_player->Click("box")) << m_player->LastError();
    EXPECT_EQ(m_notices.After("shown 0"), (Strings{"complete 0", "done 0"}));
    // The second line is not clickable: a click leaves it running.
    ASSERT_TRUE(WaitFor("shown 1"));
    ASSERT_TRUE(m_player->Click("box")) << m_player->LastError();
    EXPECT_FALSE(m_notices.Has("done 1"));
    ASSERT_TRUE(WaitFor("closed"));
}

// A finish shortly before a line's end: the line's timers still pending (its text-complete notice,
// its end and the next line's start), due within the 0.4 s the bars take to leave, must not speak
// after the listener heard that the lines are done.
TEST_F(CeCutSceneMonologTest, AFinishNearALineEndLeavesNoLineNoticeAfterTheLinesAreDone) {
    Open({{L"TT_LINE_A", 0.5f, -1.0f, false, -1.0f}, {L"TT_LINE_B", 5.0f, -1.0f, false, -1.0f}}, true);
    ASSERT_TRUE(WaitFor("shown 0"));
    ASSERT_TRUE(m_player->WaitTicks(42));
    ASSERT_FALSE(m_notices.Has("done 0"));
    ASSERT_TRUE(m_player->Click("box")) << m_player->LastError();
    ASSERT_TRUE(m_notices.Has("lines done"));
    ASSERT_TRUE(WaitFor("closed"));
    ASSERT_TRUE(m_player->WaitTicks(100));
    EXPECT_EQ(m_notices.After("lines done"), Strings{"closed"});
    EXPECT_FALSE(m_notices.Has("shown 1"));
}

TEST_F(CeCutSceneMonologTest, ASecondFinishFromTheOwnerChangesNothing) {
    CeCutSceneMonolog* box = Open({{L" ", 100000.0f, -1.0f, true, -1.0f}}, true);
    ASSERT_TRUE(WaitFor("shown 0"));
    ASSERT_TRUE(m_player->Click("box")) << m_player->LastError();
    // The movie ends while the bars leave.
    box->Finish();
    ASSERT_TRUE(WaitFor("closed"));
    EXPECT_EQ(m_notices.heard, (Strings{"begin", "first", "shown 0", "lines done", "closed"}));
    EXPECT_EQ(m_app.calls, (Strings{"DuckMusic", "RestoreMusic"}));
}

} // namespace
