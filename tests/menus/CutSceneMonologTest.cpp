// The typed monologue played on the fake clock with real clicks on its skip area: the order and the
// times of its notices, typing, clicks that complete or end a line, skipping, finish requests, the
// music and the GUI level, and the handle that goes empty when it closes.
#include "menus/CutSceneMonolog.h"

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

using Tide::CutSceneMonolog;
using Tide::MonologLine;
using Strings = std::vector<std::string>;

namespace {

// Writes every notice with the scene's GUI clock.
class Notices : public Tide::CutSceneMonologListener {
public:
    // The listener keeps a reference to the fixture's scene pointer, not a copy of its value. The
    // fixture builds it while that pointer is still null and SetUp fills the pointer in later, so
    // a notice reads the scene as it stands when the notice comes.
    explicit Notices(Tide::QuenScene*& scene) : m_scene(scene) {}
    void OnMonologBegin(int) override { Add("begin"); }
    void OnMonologFirstLine(int) override { Add("first"); }
    void OnMonologLinesDone(int) override { Add("lines done"); }
    void OnMonologClosed(int id) override {
        Add("closed");
        closedId = id;
        // Read inside the notice, because only here can a test tell that the old GUI level is
        // already back when the listener hears of the closing. A check made later would pass
        // either way.
        levelAtClose = m_scene->GetGuiLevel();
    }
    void OnMonologLineShown(int, int line) override { Add("shown " + std::to_string(line)); }
    void OnMonologLineDone(int, int line) override { Add("done " + std::to_string(line)); }
    void OnMonologLineTextComplete(int, int line) override { Add("pre-end " + std::to_string(line)); }

    Strings Whats() const {
        Strings out;
        for (const auto& n : heard)
            out.push_back(n.first);
        return out;
    }
    // Gives the clock of the first notice with that text, or -1 when it has not been heard. Has()
    // rests on this, as a real clock reading is not negative. When one test plays two monologues
    // it must clear the list between them, or the times of the first are found for the second.
    double When(const std::string& what) const {
        for (const auto& n : heard)
            if (n.first == what) return n.second;
        return -1.0;
    }
    bool Has(const std::string& what) const { return When(what) >= 0.0; }
    std::vector<std::pair<std::string, double>> heard;
    int closedId = -1;
    int levelAtClose = -1;

private:
    void Add(const std::string& what) { heard.push_back({what, m_scene->GetGuiClock()}); }
    Tide::QuenScene*& m_scene;
};

class CutSceneMonologTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_game.ok()) << m_game.error();
        m_pictures = std::make_unique<testsupport::MenuPictures>(
            *m_game.app().GetResourceManager(),
            Strings{"IMAGE_FG_BLACK", "IMAGE_cutscene_button_skip_f", "IMAGE_cutscene_light",
                    "IMAGE_cutscene_skip_light_lm2", "IMAGE_cutscene"},
            std::vector<testsupport::MenuPictures::Entry>{{"TT_SKIP", "Skip"},
                                                          {"CUT_SCENE_SKIP", "Skip"},
                                                          {"TT_LINE_A", "Hello there"},
                                                          {"TT_LINE_B", "Second line of the talk"}});
        ASSERT_TRUE(m_pictures->parsed);
        m_scene = new Tide::QuenScene(&m_game.app());
        m_game.app().GetWidgetManager()->AddWidget(m_scene);
        m_game.app().GetWidgetManager()->SetFocus(m_scene);
        m_player = std::make_unique<testsupport::ScriptedPlayer>(
            m_game.app(), *m_scene, [this](const std::string& n) -> Tide::BaseGameObj* {
                // The skip area is looked up through the handle at each call and not stored. Once
                // the monologue has closed the handle is empty and the player gets null instead of
                // a pointer to a deleted object.
                CutSceneMonolog* monolog = m_ref.Get();
                if (n == "skip" && monolog != nullptr) return monolog->GetSkipArea();
                return nullptr;
            });
        ASSERT_TRUE(m_player->WaitTicks(2));
    }
    void TearDown() override {
        // The player was built on a reference to the scene, so it goes before the scene does. The
        // scene in turn leaves the widget manager before it is deleted, so that the manager does
        // not keep a dangling widget.
        m_player.reset();
        if (m_scene != nullptr) {
            m_game.app().GetWidgetManager()->RemoveWidget(m_scene);
            delete m_scene;
        }
        // A message box raised during a test does not stop it, it is only recorded. Here each one
        // becomes a failure with its caption and text.
        for (const auto& box : m_game.boxes().boxes)
            ADD_FAILURE() << box.caption << ": " << box.text;
    }

    // Opens the monologue on GUI level 2 with id 5, the number the closing notice must carry. A
    // line is given as text key, duration, pre-end time, whether clicks act on it, and the delay
    // before typing, with times in seconds. The returned pointer is good only until the monologue
    // closes; after that use m_ref.
    CutSceneMonolog* Open(const std::vector<MonologLine>& lines, bool timed, bool skippable,
                          bool panel = false) {
        auto* monolog = new CutSceneMonolog(m_scene, 2, 5, lines, &m_notices, false, timed, false, panel);
        // This call is what makes a click skip the whole monologue. Without it a click works on
        // the current line only, first completing its typing and then ending it.
        if (skippable) monolog->ShowLineText();
        m_ref = monolog->GetRef();
        return monolog;
    }
    // Succeeds at once if a closing is already in the list, so it may follow a plain wait during
    // which the monologue closed. The limit of 3000 ticks makes a monologue that hangs fail
    // instead of running for ever.
    bool WaitClosed() {
        return m_player->WaitUntil([this] { return m_notices.Has("closed"); }, 3000, "the monologue closed");
    }
    bool WaitFor(const std::string& what) {
        return m_player->WaitUntil([this, what] { return m_notices.Has(what); }, 3000, what);
    }

    testsupport::ScriptedGame m_game{"monolog"};
    testsupport::RecordingGameApp m_app;
    // Built on the resource manager of m_game, so it stands after m_game and is destroyed before
    // it.
    std::unique_ptr<testsupport::MenuPictures> m_pictures;
    Tide::QuenScene* m_scene = nullptr;
    Notices m_notices{m_scene};
    CutSceneMonolog::Ref m_ref;
    std::unique_ptr<testsupport::ScriptedPlayer> m_player;
};

TEST_F(CutSceneMonologTest, TimedLinesGiveTheSevenNoticesInOrderAtTheirTimes) {
    m_scene->SetGuiLevel(1);
    const double start = m_scene->GetGuiClock();
    // Counted from the start, line A shows at 0.4, gives its pre-end notice at 0.4 + 0.5 = 0.9 and
    // ends at 0.4 + 1.0 = 1.4. After a pause of 0.3 line B shows at 1.7 and ends at 2.3, its
    // pre-end coming at about 2.29. The lines are done at 2.6 and the monologue closes at 3.0.
    Open({{L"TT_LINE_A", 1.0f, 0.5f, true, -1.0f}, {L"TT_LINE_B", 0.6f, -1.0f, false, 0.2f}}, true, false);
    // No tick has run yet, so taking the GUI level and ducking the music are both done while the
    // monologue is being constructed.
    EXPECT_EQ(m_scene->GetGuiLevel(), 2);
    EXPECT_EQ(m_app.calls, Strings{"DuckMusic"});
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(m_notices.Whats(), (Strings{"begin", "first", "shown 0", "pre-end 0", "done 0", "shown 1",
                                          "pre-end 1", "done 1", "lines done", "closed"}));
    // Each notice comes on the tick its time falls due, or within two ticks after it.
    const double tick = 0.025;
    EXPECT_NEAR(m_notices.When("begin") - start, 0.0, tick);
    EXPECT_NEAR(m_notices.When("shown 0") - start, 0.4, tick);
    EXPECT_NEAR(m_notices.When("pre-end 0") - start, 0.9, tick);
    EXPECT_NEAR(m_notices.When("done 0") - start, 1.4, tick);
    EXPECT_NEAR(m_notices.When("shown 1") - start, 1.7, tick);
    // A negative pre-end time comes just before the end.
    EXPECT_NEAR(m_notices.When("done 1") - m_notices.When("pre-end 1"), 0.01, tick);
    // 0.3 s after the last line the overlay goes, and 0.4 s later it has closed.
    EXPECT_NEAR(m_notices.When("lines done") - m_notices.When("done 1"), 0.3, tick);
    EXPECT_NEAR(m_notices.When("closed") - m_notices.When("lines done"), 0.4, tick);
    EXPECT_EQ(m_notices.closedId, 5);
    EXPECT_EQ(m_notices.levelAtClose, 1);
    EXPECT_EQ(m_app.calls, (Strings{"DuckMusic", "RestoreMusic"}));
    // Closed: the handle is empty and a late finish request reaches nothing.
    EXPECT_FALSE(m_ref);
    m_ref.SetFinishFlag();
    ASSERT_TRUE(m_player->WaitTicks(3));
    EXPECT_TRUE(m_scene->GetGuiLevelObjects(2).empty());
}

TEST_F(CutSceneMonologTest, LettersAreTypedOneEvery10MsAndFadeWhenTheLineEnds) {
    // The typing delay of 0.3 s keeps the letter list empty when the line is shown. After 31 ticks
    // the delay is over and typing has begun, and 15 more are enough for the eleven letters.
    CutSceneMonolog* monolog = Open({{L"TT_LINE_A", 2.0f, -1.0f, true, 0.3f}}, true, false);
    ASSERT_TRUE(WaitFor("shown 0"));
    EXPECT_TRUE(monolog->GetLetters().empty());
    ASSERT_TRUE(m_player->WaitTicks(31));
    // "Hello there": one letter per character, in reading order, typed one after the other.
    ASSERT_EQ(monolog->GetLetters().size(), 11u);
    std::wstring typed;
    for (const auto* letter : monolog->GetLetters())
        typed += letter->GetText();
    EXPECT_EQ(typed, L"Hello there");
    const auto& letters = monolog->GetLetters();
    // The letters run from left to right and the line is centred: the middle between its first and
    // last letter must lie within 20 units of x = 640.
    EXPECT_LT(letters.front()->GetX(), letters.back()->GetX());
    EXPECT_NEAR((letters.front()->GetX() + letters.back()->GetX()) / 2.0f, 640.0f, 20.0f);
    // The list already holds all eleven letters while typing still goes on. Its size therefore
    // says nothing about progress, and AreLettersDone() has to be asked.
    EXPECT_FALSE(monolog->AreLettersDone());
    ASSERT_TRUE(m_player->WaitTicks(15));
    EXPECT_TRUE(monolog->AreLettersDone());
    ASSERT_TRUE(WaitClosed());
}

TEST_F(CutSceneMonologTest, FirstClickCompletesTheTypingTheSecondEndsTheLine) {
    // At 1000 s the line cannot end by itself within the test, so its end must come from the
    // clicks. The longer text leaves typing unfinished after two ticks, which the first click
    // needs.
    CutSceneMonolog* monolog = Open({{L"TT_LINE_B", 1000.0f, -1.0f, true, -1.0f}}, false, false);
    ASSERT_TRUE(WaitFor("shown 0"));
    ASSERT_TRUE(m_player->WaitTicks(2));
    ASSERT_FALSE(monolog->AreLettersDone());
    ASSERT_TRUE(m_player->Click("skip"));
    EXPECT_TRUE(monolog->AreLettersDone());
    EXPECT_FALSE(m_notices.Has("done 0"));
    ASSERT_TRUE(m_player->Click("skip"));
    // The pre-end notice comes first, then the end.
    EXPECT_EQ(m_notices.Whats(), (Strings{"begin", "first", "shown 0", "pre-end 0", "done 0"}));
    ASSERT_TRUE(WaitClosed());
}

TEST_F(CutSceneMonologTest, UntimedLineWithoutClicksLastsItsHundredThousandSeconds) {
    CutSceneMonolog* monolog = Open({{L"TT_LINE_A", 2.0f, -1.0f, true, -1.0f}}, false, false);
    // An untimed monologue replaces the 2 s given for the line with 100000 s, so that in practice
    // only a click, a skip or a finish request ends it.
    EXPECT_FLOAT_EQ(monolog->GetLines()[0].duration, 100000.0f);
    ASSERT_TRUE(m_player->WaitTicks(400));
    EXPECT_FALSE(m_notices.Has("done 0"));
    EXPECT_TRUE(monolog->IsLineRunning());
    monolog->Skip();
    ASSERT_TRUE(WaitClosed());
}

TEST_F(CutSceneMonologTest, SkippingEndsEverythingWithoutTheLineDone) {
    Open({{L"TT_LINE_A", 5.0f, 4.0f, true, -1.0f}, {L"TT_LINE_B", 5.0f, -1.0f, true, -1.0f}}, true, true);
    // Clicks before the first line are ignored.
    ASSERT_TRUE(m_player->Click("skip"));
    EXPECT_FALSE(m_notices.Has("lines done"));
    ASSERT_TRUE(WaitFor("shown 0"));
    ASSERT_TRUE(m_player->WaitTicks(20));
    EXPECT_TRUE(m_ref.Get()->GetSkipCaption()->IsVisible());
    ASSERT_TRUE(m_player->Click("skip"));
    ASSERT_TRUE(WaitClosed());
    // A skip drops the pre-end and done notices of the running line and the whole second line, yet
    // still sends "lines done" and closes after the usual 0.4 s.
    EXPECT_EQ(m_notices.Whats(), (Strings{"begin", "first", "shown 0", "lines done", "closed"}));
    EXPECT_NEAR(m_notices.When("closed") - m_notices.When("lines done"), 0.4, 0.015);
    // Waits on after the closing, so that a notice left scheduled by the skipped lines would turn
    // up as a sixth entry.
    ASSERT_TRUE(m_player->WaitTicks(600));
    EXPECT_EQ(m_notices.Whats().size(), 5u);
}

TEST_F(CutSceneMonologTest, EmptyListComesInAndClosesWithoutLineNotices) {
    Open({}, true, false);
    ASSERT_TRUE(WaitClosed());
    // "first" is missing as well as the line notices: it belongs to the first line, not to the
    // opening of the overlay.
    EXPECT_EQ(m_notices.Whats(), (Strings{"begin", "lines done", "closed"}));
}

TEST_F(CutSceneMonologTest, TextDelayLongerThanTheLineNeverTypes) {
    // The line ends at 0.5 s, before its typing would start at 2 s. The end has to cancel that
    // start, or letters would appear on level 2 after the line is over.
    CutSceneMonolog* monolog = Open({{L"TT_LINE_A", 0.5f, -1.0f, true, 2.0f}}, true, false);
    ASSERT_TRUE(WaitFor("done 0"));
    EXPECT_TRUE(monolog->GetLetters().empty());
    ASSERT_TRUE(m_player->WaitTicks(200));
    ASSERT_TRUE(WaitClosed());
    EXPECT_TRUE(m_scene->GetGuiLevelObjects(2).empty());
}

TEST_F(CutSceneMonologTest, FinishRequestCompletesTypingFirstThenEndsAnUnclickableLine) {
    CutSceneMonolog* monolog = Open({{L"TT_LINE_B", 1000.0f, -1.0f, false, -1.0f}}, true, false);
    ASSERT_TRUE(WaitFor("shown 0"));
    // A click on an unclickable line does nothing.
    ASSERT_TRUE(m_player->Click("skip"));
    EXPECT_FALSE(monolog->AreLettersDone());
    // A finish request goes through the same two steps as clicks do, but also works on a line that
    // ignores clicks. One tick takes up one request, so ending a line that is still typing needs
    // two.
    m_ref.SetFinishFlag();
    ASSERT_TRUE(m_player->WaitTicks(1));
    EXPECT_TRUE(monolog->AreLettersDone());
    EXPECT_FALSE(m_notices.Has("done 0"));
    m_ref.SetFinishFlag();
    ASSERT_TRUE(m_player->WaitTicks(1));
    EXPECT_TRUE(m_notices.Has("done 0"));
    ASSERT_TRUE(WaitClosed());
}

TEST_F(CutSceneMonologTest, StopAfterCurrentLineDropsTheRest) {
    CutSceneMonolog* monolog = Open(
        {{L"TT_LINE_A", 1000.0f, -1.0f, true, 5.0f}, {L"TT_LINE_B", 1.0f, -1.0f, true, -1.0f}}, true, false);
    ASSERT_TRUE(WaitFor("shown 0"));
    monolog->StopAfterCurrentLine();
    // The later lines leave the list during the call itself, not on the next tick.
    EXPECT_EQ(monolog->GetLines().size(), 1u);
    ASSERT_TRUE(WaitClosed());
    // Unlike Skip(), this keeps the pre-end and done notices of the current line. The closing also
    // comes far sooner than the 1000 s the line was given.
    EXPECT_EQ(m_notices.Whats(),
              (Strings{"begin", "first", "shown 0", "pre-end 0", "done 0", "lines done", "closed"}));
}

TEST_F(CutSceneMonologTest, ASceneLeftWhileItsMonologueRunsGetsItsMusicBack) {
    Open({{L"TT_LINE_A", 1000.0f, -1.0f, true, -1.0f}}, true, false);
    ASSERT_TRUE(WaitFor("shown 0"));
    EXPECT_EQ(m_app.calls, Strings{"DuckMusic"});
    // The scene closes as a scene change closes it: its objects go with it.
    m_scene->m_closing = true;
    // Plain frames are driven here, since the scene that the other waits watch is closing.
    for (int i = 0; i < 3; ++i)
        m_player->Frame();
    ASSERT_GE(m_app.calls.size(), 2u);
    EXPECT_EQ(m_app.calls[0], "DuckMusic");
    // Other calls may be recorded while the scene closes, so the list may be longer than two, but
    // the music must be given back exactly once.
    EXPECT_EQ(std::count(m_app.calls.begin(), m_app.calls.end(), "RestoreMusic"), 1);
    EXPECT_FALSE(m_ref);
    // No notice reaches the listener from a scene that is gone.
    EXPECT_FALSE(m_notices.Has("closed"));
}

TEST_F(CutSceneMonologTest, BarsSlideInAndOutAndThePanelFadesInAtItsPlace) {
    CutSceneMonolog* bars = Open({{L"TT_LINE_A", 1.0f, -1.0f, true, -1.0f}}, true, false);
    // Read before any tick: the bars start outside their resting places, the top one 40 units
    // above and the bottom one 135 below, and slide in before the first line shows.
    EXPECT_FLOAT_EQ(bars->GetTopBar()->GetY(), -20.0f);
    EXPECT_FLOAT_EQ(bars->GetBottomBar()->GetY(), 835.5f);
    ASSERT_TRUE(WaitFor("shown 0"));
    ASSERT_TRUE(m_player->WaitTicks(2));
    EXPECT_FLOAT_EQ(bars->GetTopBar()->GetY(), 20.0f);
    EXPECT_FLOAT_EQ(bars->GetBottomBar()->GetY(), 700.5f);
    EXPECT_FLOAT_EQ(bars->GetSkipSign()->GetY(), 51.0f);
    EXPECT_EQ(bars->GetBottomBar()->GetColor().a, 255);
    // The skip sign and its light stand at the middle of the view.
    EXPECT_FLOAT_EQ(bars->GetSkipSign()->GetX(), m_scene->GetGuiCameraCentre().x - 103.0f);
    EXPECT_EQ(bars->GetSkipArea()->GetImageId(), L"IMAGE_cutscene_skip_light_lm2");
    ASSERT_TRUE(WaitFor("lines done"));
    // The monologue closes 0.4 s after "lines done". The bars are read just before that, nearly
    // back at their starting places, while the pointer is still good.
    ASSERT_TRUE(m_player->WaitTicks(38));
    EXPECT_NEAR(bars->GetTopBar()->GetY(), -20.0f, 1.0f);
    EXPECT_NEAR(bars->GetBottomBar()->GetY(), 835.5f, 1.0f);
    ASSERT_TRUE(WaitClosed());
    // Without this the wait for "shown 0" below would be met at once by the notice of the first
    // monologue.
    m_notices.heard.clear();

    CutSceneMonolog* panel = Open({{L"TT_LINE_A", 1.0f, -1.0f, true, -1.0f}}, true, false, true);
    ASSERT_TRUE(WaitFor("shown 0"));
    ASSERT_TRUE(m_player->WaitTicks(2));
    // Panel mode has no separate object for the panel: the bottom bar takes its picture and size,
    // and the skip sign is put far off the view at x = -5000.
    EXPECT_EQ(panel->GetBottomBar()->GetImageId(), L"IMAGE_cutscene");
    EXPECT_FLOAT_EQ(panel->GetBottomBar()->GetY(), 656.0f);
    EXPECT_FLOAT_EQ(panel->GetBottomBar()->GetWidth(), 1032.0f);
    EXPECT_EQ(panel->GetBottomBar()->GetColor().a, 255);
    EXPECT_FLOAT_EQ(panel->GetSkipSign()->GetX(), -5000.0f);
    // The skip caption shows in panel mode even on a timed monologue that cannot be skipped.
    EXPECT_TRUE(panel->GetSkipCaption()->IsVisible());
    ASSERT_TRUE(WaitClosed());
}

TEST_F(CutSceneMonologTest, SkipCaptionIsSmallerOnlyInPanelModeOnANarrowWindow) {
    struct Case {
        bool panel, wide;
        float size;
        const wchar_t* key;
    };
    // The text key depends on panel mode alone, while the size needs both conditions: 15 for a
    // panel on a narrow window, 20 otherwise.
    for (const Case c : {Case{true, false, 15.0f, L"CUT_SCENE_SKIP"},
                         Case{true, true, 20.0f, L"CUT_SCENE_SKIP"}, Case{false, false, 20.0f, L"TT_SKIP"}}) {
        // Set before opening, because the caption size is checked right after construction, with
        // no tick in between.
        m_app.wideScreen = c.wide;
        CutSceneMonolog* monolog = Open({}, true, false, c.panel);
        EXPECT_FLOAT_EQ(monolog->GetSkipCaption()->GetBaseSize(), c.size);
        EXPECT_EQ(monolog->GetSkipCaption()->GetTextId(), c.key);
        monolog->Skip();
        ASSERT_TRUE(WaitClosed());
        m_notices.heard.clear();
    }
}

} // namespace
