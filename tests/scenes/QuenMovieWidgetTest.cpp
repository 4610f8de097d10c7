// The movie screen: its letterbox, the skip corner and Escape played through real input events,
// the fades and the closing told once, the subtitles' timing, the wrapping of their lines, and the
// pacing of its repaints by the application's clock.
#include "scenes/QuenMovieWidget.h"

#include "engine/KInput.h"
#include "framework/WidgetManager.h"
#include "scenes/MovieWidget.h"
#include "scenes/QuenMovieWidget_Callbacks.h"
#include "tests/support/ScriptedGame.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestMovieWriter.h"
#include "tests/support/TextHelpers.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using Tide::QuenMovieWidget;
using Tide::Rect;
using WidgetStrings = std::vector<std::string>;

namespace {

// The window of the click tests: the offscreen desktop holds it pixel for pixel, so every game
// pixel of the skip corner's edge can be clicked.
constexpr int kW = 1024, kH = 768;

// Both callbacks write to one list, so comparing it whole checks their order and also that neither
// came twice.
class RecordingMovieListener : public Tide::QuenMovieWidget_Callbacks {
public:
    void OnMovieFinished() override { events.push_back("finished"); }
    void OnMovieClosing() override { events.push_back("closing"); }
    WidgetStrings events;
};

class MovieScreenTest : public ::testing::Test {
protected:
    // The window size is fixed when the game is built, so each size needs its own derived fixture.
    MovieScreenTest(int width, int height) : m_game("movie", width, height) {}
    void SetUp() override { ASSERT_TRUE(m_game.ok()) << m_game.error(); }
    // Also called by hand between the cases of the skip corner test, so it must leave the fixture
    // ready for another Open and do no harm when gtest calls it again.
    void TearDown() override {
        // The player holds a reference to the screen, so it goes before the screen does.
        m_player.reset();
        // A screen that has not closed itself is still the test's.
        if (m_movie != nullptr && !Finished()) {
            // The widget manager must let go of the screen before it is deleted, or it would keep
            // a dangling pointer.
            m_game.app().GetWidgetManager()->RemoveWidget(m_movie);
            delete m_movie;
        }
        m_movie = nullptr;
    }

    // Ownership hangs on this answer: once "finished" is recorded the application deletes the
    // screen, and TearDown must not. A test that cleared the events after that point would cause a
    // second delete.
    bool Finished() const {
        for (const std::string& e : m_listener.events)
            if (e == "finished") return true;
        return false;
    }

    // A screen with no movie file behind it (it counts as ended) and an end wait long enough that
    // it stays until skipped.
    QuenMovieWidget* Open(float endWait = 1000.0f, std::vector<Tide::MovieSubtitle> subtitles = {},
                          const std::string& path = "") {
        // An empty path becomes a name in the test's own temporary folder, where no such file has
        // been written.
        const std::wstring moviePath = testsupport::wide(path.empty() ? m_dir.file("none.ogv") : path);
        // The two 600s are the opening and closing fades in milliseconds, 60 frames of 10 ms each,
        // while the end wait counts in seconds. The frame counts in the tests below are worked out
        // from these values.
        m_movie = new QuenMovieWidget(&m_game.app(), moviePath, -1, subtitles, &m_listener, 600.0f, 600.0f,
                                      endWait, false, "NULL");
        // The screen has no named objects to look up, so the finder returns null and the tests aim
        // by window pixel or key instead.
        m_player = std::make_unique<testsupport::ScriptedPlayer>(m_game.app(), *m_movie,
                                                                 [](const std::string&) { return nullptr; });
        return m_movie;
    }
    // Each frame moves the manual clock on by 10 ms, so n frames are n * 10 ms of screen time
    // whatever the machine's speed.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            m_player->Frame();
    }

    testsupport::ScriptedGame m_game;
    testsupport::TempDir m_dir;
    RecordingMovieListener m_listener;
    // Not an owning pointer once the screen has finished. Tests that play it to the end set it to
    // null after the frame that deletes it.
    QuenMovieWidget* m_movie = nullptr;
    std::unique_ptr<testsupport::ScriptedPlayer> m_player;
};

class QuenMovieWidgetTest : public MovieScreenTest {
protected:
    QuenMovieWidgetTest() : MovieScreenTest(kW, kH) {}
};

// A window of 1280 x 720.
class QuenMovieWidgetWideTest : public MovieScreenTest {
protected:
    QuenMovieWidgetWideTest() : MovieScreenTest(1280, 720) {}
};

// ---- Letterbox ----

TEST(QuenMovieWidgetLetterbox, TheMovieFillsTheWidthOrTheHeightCentredWithHalvesTruncated) {
    struct Case {
        int mw, mh, w, h;
        Rect expected;
    };
    // In the first case the height decides: 720 * 640 / 480 = 960 wide, leaving (1280 - 960) / 2 =
    // 160 on each side. In the odd one the square would be 50 wide; the spare 51 halves to 25, and
    // the width becomes 101 - 2 * 25 = 51.
    const Case cases[] = {
        {640, 480, 1280, 720, {160, 0, 960, 720}},  // 4:3 in a wide window: bars at the sides
        {1280, 720, 1024, 768, {0, 96, 1024, 576}}, // 16:9 in a 4:3 window: bars above and below
        {800, 600, 1024, 768, {0, 0, 1024, 768}},   // the same aspect fills the window
        {100, 100, 101, 50, {25, 0, 51, 50}},       // odd room: left truncated, right mirrors it
        {100, 100, 50, 101, {0, 25, 50, 51}},       {0, 480, 1280, 720, {0, 0, 0, 0}}, // no size yet: nothing
        {640, 0, 1280, 720, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mw) + "x" + std::to_string(c.mh) + " in " + std::to_string(c.w) + "x" +
                     std::to_string(c.h));
        EXPECT_EQ(QuenMovieWidget::LetterboxRect(c.mw, c.mh, c.w, c.h), c.expected);
    }
}

TEST_F(QuenMovieWidgetWideTest, AFourByThreeMovieInAWideWindowSpansTheMiddle) {
    testsupport::MovieLayout layout;
    // 64 x 48 has the same 4:3 shape as the first letterbox case, so the same rectangle is
    // expected from a movie that is quick to write and decode.
    layout.frameWidth = 64;
    layout.frameHeight = 48;
    layout.frames = 40;
    ASSERT_TRUE(testsupport::writeTestMovie(m_dir.file("four_three.ogv"), layout));
    Open(1000.0f, {}, m_dir.file("four_three.ogv"));
    // The movie's size is known once its first frame has been decoded on its own thread.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The limit is in real time because the decoding thread does not follow the manual clock. A
    // width of 0 means the size is still unknown; if it stays so, the loop ends and the check
    // below fails instead of hanging.
    while (m_movie->GetVideoRect().width == 0 && std::chrono::steady_clock::now() < deadline) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(m_movie->GetVideoRect(), (Rect{160, 0, 960, 720}));
}

// ---- Skip ----

TEST_F(QuenMovieWidgetTest, OnlyAClickInsideTheSkipCornerSkips) {
    struct Case {
        int x, y;
        bool top;
        bool skips;
    };
    // The edges are exclusive: with a width of 1024, x = 825 is inside and 824 is not. At the top
    // y = 149 is inside and 150 is not; at the bottom, with a height of 768, 619 is inside and 618
    // is not.
    const Case cases[] = {
        {kW - 199, 149, true, true},       {kW - 200, 149, true, false},
        {kW - 199, 150, true, false},      {kW - 1, 0, true, true},
        {100, 100, true, false},           {kW - 199, kH - 149, true, false},
        {kW - 199, kH - 149, false, true}, {kW - 199, kH - 150, false, false},
        {kW - 200, kH - 1, false, false},
    };
    int offsetX = -1, offsetY = -1;
    float scale = 0.0f;
    // The cases differ by single pixels, so any offset or scaling between window and game would
    // move a click across the edge and make them meaningless.
    KInput::getMouseTransform(&offsetX, &offsetY, &scale);
    ASSERT_EQ(offsetX, 0);
    ASSERT_EQ(offsetY, 0);
    ASSERT_FLOAT_EQ(scale, 1.0f) << "window pixels are game pixels";
    for (const Case& c : cases) {
        SCOPED_TRACE("click at " + std::to_string(c.x) + "," + std::to_string(c.y) +
                     (c.top ? " top" : " bottom"));
        // The listener is shared by all the cases, so the last case's "closing" must go before the
        // next screen opens.
        m_listener.events.clear();
        Open();
        m_movie->mSkipCornerAtTop = c.top;
        Frames(2);
        m_player->ClickAtWindow(c.x, c.y);
        Frames(1);
        EXPECT_EQ(m_listener.events, c.skips ? WidgetStrings{"closing"} : WidgetStrings{});
        EXPECT_EQ(m_movie->IsCloseStarted(), c.skips);
        // The static rule is asked about the same point, so it cannot drift from what a real click
        // does.
        EXPECT_EQ(QuenMovieWidget::IsInSkipCorner(c.x, c.y, kW, kH, c.top), c.skips);
        // A screen that has begun to close cannot be used again, so each case gets a new one. None
        // has finished by now, so this call removes and deletes it.
        TearDown();
    }
}

TEST_F(QuenMovieWidgetTest, EscapeDuringTheOpeningFadeSkipsAtOnceAndTheClosingFadeTakesOver) {
    Open();
    // 100 ms into a 600 ms fade gives a factor of about 0.17, inside the bounds below.
    Frames(10);
    const float opening = m_movie->FadeFactor();
    EXPECT_GT(opening, 0.05f);
    EXPECT_LT(opening, 0.3f);
    m_player->Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(m_listener.events, WidgetStrings{"closing"});
    ASSERT_TRUE(m_movie->IsClosingFadeRunning());
    // The backdrop jumps to nearly full and fades out from there.
    const float closing = m_movie->FadeFactor();
    EXPECT_GT(closing, 0.9f);
    // 300 ms is half of the closing fade, hence the drop of 0.5; the tolerance of 0.05 is worth
    // three frames.
    Frames(30);
    EXPECT_NEAR(m_movie->FadeFactor(), closing - 0.5f, 0.05f);
    // About 30 frames of the fade remain. The cap of 40 leaves some slack and keeps a fade that
    // never ends from hanging the test.
    for (int i = 0; i < 40 && !Finished(); ++i)
        Frames(1);
    EXPECT_EQ(m_listener.events, (WidgetStrings{"closing", "finished"}));
    // The screen has left the widget manager and was deleted after its frame.
    Frames(1);
    EXPECT_FALSE(m_game.app().GetWidgetManager()->HasWidget(m_movie));
    m_movie = nullptr;
}

TEST_F(QuenMovieWidgetTest, ASecondSkipDuringTheClosingFadeChangesNothing) {
    Open();
    m_movie->mSkipCornerAtTop = true;
    // 700 ms is past the 600 ms opening fade, so this skip starts from a full backdrop, unlike the
    // one in the Escape test.
    Frames(70);
    m_player->ClickAtWindow(kW - 10, 10);
    ASSERT_EQ(m_listener.events, WidgetStrings{"closing"});
    Frames(20);
    // Read 200 ms into the closing fade, when about two thirds is left; a restarted fade would
    // jump back above this value.
    const float before = m_movie->FadeFactor();
    m_player->ClickAtWindow(kW - 10, 10);
    m_player->Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(m_listener.events, WidgetStrings{"closing"});
    // The fade runs on: it was not started over.
    EXPECT_LT(m_movie->FadeFactor(), before);
    for (int i = 0; i < 60 && !Finished(); ++i)
        Frames(1);
    EXPECT_EQ(m_listener.events, (WidgetStrings{"closing", "finished"}));
    Frames(1);
    m_movie = nullptr;
}

TEST_F(QuenMovieWidgetTest, NoSkipIsTakenBeforeTheSkipDelayNorWhenSkippingIsOff) {
    Open();
    m_movie->mSkipCornerAtTop = true;
    m_movie->SetSkipDelay(500.0f);
    // Only 200 ms have passed, less than the delay of 500 ms, so both the click and the key must
    // be ignored.
    Frames(20);
    m_player->ClickAtWindow(kW - 10, 10);
    m_player->Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(m_listener.events, WidgetStrings{});
    m_movie->SetSkipEnabled(false);
    // This brings the total to at least 600 ms, past the delay, so only the switch can still
    // refuse the key. Turning it on again lets the same key through at once.
    Frames(40);
    m_player->Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(m_listener.events, WidgetStrings{});
    m_movie->SetSkipEnabled(true);
    m_player->Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(m_listener.events, WidgetStrings{"closing"});
}

// ---- The end of the movie ----

TEST_F(QuenMovieWidgetTest, AnEndedMovieWaitsItsEndWaitThenFadesOutAndCloses) {
    // No file: the movie counts as ended from the start, so the screen never hangs.
    Open(1.0f);
    // 950 ms: the opening fade was over at 600 ms, but the end wait of one second is not. Ten more
    // frames reach 1050 ms and cross it.
    Frames(95);
    EXPECT_EQ(m_listener.events, WidgetStrings{});
    EXPECT_FLOAT_EQ(m_movie->FadeFactor(), 1.0f);
    Frames(10);
    EXPECT_EQ(m_listener.events, WidgetStrings{"closing"});
    for (int i = 0; i < 70 && !Finished(); ++i)
        Frames(1);
    EXPECT_EQ(m_listener.events, (WidgetStrings{"closing", "finished"}));
    Frames(1);
    m_movie = nullptr;
}

// ---- Subtitles ----

TEST_F(QuenMovieWidgetTest, TheIntroSubtitleShowsFromItsStartFadesInAndOutAndGoesAtItsEnd) {
    Tide::MovieSubtitle line;
    line.start = 6500.0f;
    line.end = 10000.0f;
    line.text = L"Long ago";
    line.started = true; // the screen clears it
    Open(1000.0f, {line});
    EXPECT_FALSE(m_movie->GetSubtitles()[0].started);
    struct Case {
        float ms;  // screen time
        int shown; // subtitle index, -1 none
        float alpha;
    };
    // Both subtitle fades last 200 ms: at 6550 the alpha is 50 / 200 = 0.25, and at 9950 there are
    // 50 ms left, again 0.25. The fade-out ends at the end time rather than starting there, and at
    // exactly 6500 nothing shows yet.
    const Case cases[] = {
        {6000.0f, -1, 0.0f},  {6500.0f, -1, 0.0f},  {6550.0f, 0, 0.25f}, {6600.0f, 0, 0.5f},
        {6800.0f, 0, 1.0f},   {9700.0f, 0, 1.0f},   {9900.0f, 0, 0.5f},  {9950.0f, 0, 0.25f},
        {10050.0f, -1, 0.0f}, {12000.0f, -1, 0.0f},
    };
    float now = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE("at " + std::to_string(c.ms) + " ms");
        // UpdateF counts in units of 10 ms, so the step from 6000 to 6500 ms is 50. The screen
        // only moves forward, so the cases must stay in rising order.
        m_movie->UpdateF((c.ms - now) / 10.0f);
        now = c.ms;
        ASSERT_NEAR(m_movie->GetScreenTime(), c.ms, 0.01f);
        // Starts at a value no case expects, so a StepSubtitles that left it unset when nothing is
        // shown would be caught.
        float alpha = -1.0f;
        EXPECT_EQ(m_movie->StepSubtitles(1.0f, alpha), c.shown);
        EXPECT_NEAR(alpha, c.alpha, 0.001f);
    }
    EXPECT_TRUE(m_movie->GetSubtitles()[0].started);
    // The index has moved past the only subtitle, so the line cannot come back later.
    EXPECT_EQ(m_movie->GetSubtitleIndex(), 1);
}

TEST_F(QuenMovieWidgetTest, TheSubtitleAlphaFollowsTheScreenFade) {
    Tide::MovieSubtitle line;
    line.start = 0.0f;
    line.end = 5000.0f;
    Open(1000.0f, {line});
    m_movie->UpdateF(100.0f); // 1000 ms: past the subtitle's fade-in
    float alpha = 0.0f;
    // The subtitle's own fade is complete, so its alpha is 1 * 0.4, the screen's factor alone.
    EXPECT_EQ(m_movie->StepSubtitles(0.4f, alpha), 0);
    EXPECT_NEAR(alpha, 0.4f, 0.001f);
}

TEST(QuenMovieWidgetWrap, WordsFillLinesGreedilyAndDropTrailingSpaces) {
    // Ten pixels a letter, spaces included.
    const QuenMovieWidget::MeasureText measure = [](const std::wstring& s) { return int(s.size()) * 10; };
    struct Case {
        std::wstring text;
        int width;
        std::vector<std::wstring> lines;
    };
    // A line may be exactly as wide as the limit: "one two" is 7 * 10 = 70 and fits 70 but not 60.
    // A single word wider than the limit is not split but gets a line of its own, and double
    // spaces inside a line are kept.
    const Case cases[] = {
        {L"one two three", 70, {L"one two", L"three"}},
        {L"one two three", 200, {L"one two three"}},
        {L"one two three", 60, {L"one", L"two", L"three"}},
        {L"unbreakable word", 50, {L"unbreakable", L"word"}},
        {L"two  spaces ", 120, {L"two  spaces"}},
        {L"", 100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testsupport::narrow(c.text) + " in " + std::to_string(c.width));
        EXPECT_EQ(QuenMovieWidget::WrapTextWords(c.text, c.width, measure), c.lines);
    }
}

TEST(QuenMovieWidgetWrap, EastAsianTextBreaksBetweenLettersButKeepsFullStopsOnTheirLine) {
    const QuenMovieWidget::MeasureText measure = [](const std::wstring& s) { return int(s.size()) * 10; };
    // With "abcdefgh", "abc" is exactly 30 and not yet too wide, "abcd" is 40, so the break comes
    // before the e; "abcde." nevertheless stays whole. In the literals a hex escape runs on
    // through every hex digit, so the letter after \x3002 must not be one of a to f; the x ends
    // it.
    struct Case {
        std::wstring text;
        std::vector<std::wstring> lines;
    };
    // Lines of 30 pixels: a line is closed once it is already wider, before the next letter.
    const Case cases[] = {
        {L"abcdefgh", {L"abcd", L"efgh"}},
        {L"abcd.ef", {L"abcd.", L"ef"}},
        {L"abcde.", {L"abcde."}},
        {L"abcd\x3002xy", {L"abcd\x3002", L"xy"}},
        {L"abcd\xFF01", {L"abcd\xFF01"}},
        {L"ab\ncd", {L"ab", L"cd"}},
        {L"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testsupport::narrow(c.text));
        EXPECT_EQ(QuenMovieWidget::WrapTextChars(c.text, 30, measure), c.lines);
    }
}

TEST(QuenMovieWidgetWrap, OnlyJapaneseKoreanAndSimplifiedChineseCountAsEastAsian) {
    // The comparison is exact and minds the case, so "JAP" does not count, and an empty language
    // falls to the word wrapping side.
    const std::pair<std::wstring, bool> cases[] = {{L"jap", true},    {L"ko-kr", true}, {L"zh-chs", true},
                                                   {L"en", false},    {L"", false},     {L"JAP", false},
                                                   {L"zh-cht", false}};
    for (const auto& [language, cjk] : cases)
        EXPECT_EQ(QuenMovieWidget::DetectCjkLanguage(language), cjk) << testsupport::narrow(language);
}

// ---- Pacing ----

TEST_F(QuenMovieWidgetTest, TheScreenRepaintsAtMostOncePer34MsOfTheApplicationClock) {
    Open();
    std::vector<uint32_t> drawnAt;
    // Starting from the present count keeps any painting done while opening out of the list.
    int count = m_movie->GetDrawCount();
    // Frames of 10 ms on the manual clock: a screen that waited inside its draw for the clock to
    // move would never return here.
    for (int i = 0; i < 100; ++i) {
        m_player->Frame();
        if (m_movie->GetDrawCount() != count) {
            count = m_movie->GetDrawCount();
            // Noted after the frame, on the same clock that paces the painting. With 10 ms frames
            // the first one at or past 34 ms is the fourth, so draws come about 40 ms apart: some
            // 25 in these 1000 ms, between the bounds below.
            drawnAt.push_back(m_game.app().GetAppTime());
        }
    }
    ASSERT_GE(drawnAt.size(), 20u) << "the screen must keep painting while the movie plays";
    EXPECT_LE(drawnAt.size(), 30u);
    for (size_t i = 1; i < drawnAt.size(); ++i)
        EXPECT_GE(drawnAt[i] - drawnAt[i - 1], QuenMovieWidget::kDrawInterval) << "draw " << i;
}

// ---- The game's movies ----

TEST_F(QuenMovieWidgetTest, TheGamesMoviesOpenWithTheirSettings) {
    struct Case {
        Tide::MovieWidget::Screen screen;
        std::wstring path;
        size_t subtitles;
    };
    const Case cases[] = {{Tide::MovieWidget::Screen::kStudioLogo, L"Res/video/first.ogv", 0},
                          {Tide::MovieWidget::Screen::kIntro, L"Res/video/Intro.ogv", 1},
                          {Tide::MovieWidget::Screen::kBonusIntro, L"Res/video/intro_ce.ogv", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testsupport::narrow(c.path));
        EXPECT_EQ(Tide::MovieWidget::PathOf(c.screen), c.path);
        // Kept in a local and not in m_movie, so TearDown knows nothing of it and the loop has to
        // remove and delete it itself.
        Tide::MovieWidget* movie = Tide::MovieWidget::Open(c.screen, &m_listener);
        EXPECT_TRUE(m_game.app().GetWidgetManager()->HasWidget(movie));
        EXPECT_EQ(m_game.app().GetWidgetManager()->mFocusWidget, movie);
        EXPECT_TRUE(movie->mKeepMusicOnClose);
        EXPECT_TRUE(movie->mSkipCornerAtTop);
        EXPECT_EQ(movie->GetCursorName(), L"ANIM_CURSOR_ARROW");
        // Fatal, because the first subtitle is read by index just below.
        ASSERT_EQ(movie->GetSubtitles().size(), c.subtitles);
        if (c.subtitles == 1) {
            EXPECT_FLOAT_EQ(movie->GetSubtitles()[0].start, 6500.0f);
            EXPECT_FLOAT_EQ(movie->GetSubtitles()[0].end, 10000.0f);
        }
        m_game.app().GetWidgetManager()->RemoveWidget(movie);
        delete movie;
    }
}

} // namespace
