/*
 * Checks the sequence of logos shown before the intro: which logos are read, which picture size is
 * picked, how they are timed and what is drawn. The fixture gives each test a folder of its own,
 * where the test writes pictures and a splash list before it builds the widget, because the widget
 * reads them in its constructor. UpdateF then moves the widget through fade-in, hold and the next
 * logo until it calls the intro callback, which the fixture counts. Drawing goes to a recording
 * context, so calls are compared as text, in order.
 */
#include "app/SplashShowerWidget.h"

#include "core/CommandLine.h"
#include "app/TideAppBase.h"
#include "framework/AppServices.h"
#include "framework/Graphics.h"
#include "framework/TideImage.h"
#include "tests/support/RecordingBackEnd.h"
#include "tests/support/TempDir.h"
#include "tests/support/TgaBuilder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using testsupport::TempDir;
using Tide::Rect;
using Tide::SplashShowerWidget;
using Description = SplashShowerWidget::SplashDescription;

namespace {

// A logo picture of the given size as a run-length Targa file (one grey run per row), so that
// wide logos stay small on disk.
void writeLogo(const TempDir& dir, const std::string& name, int width, int height) {
    testsupport::TgaBuilder tga(width, height, 24);
    // A Targa run covers at most 128 pixels, so a row of 800 becomes six runs of 128 and one of
    // 32.
    tga.runLength();
    for (int row = 0; row < height; ++row)
        for (int left = width; left > 0; left -= 128)
            tga.repeat(left < 128 ? left : 128, {90, 90, 90});
    dir.write(name, tga.bytes());
}

// Runs the test inside a folder of its own: the widget reads "splashes.xml" and "noLogos" from the
// current folder, as the game does from the executable's folder.
class SplashFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The old folder is kept before the change so that TearDown can go back to it.
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        // The same size is given to the services and to the application; the widget's rectangle is
        // expected to match the application's.
        Tide::AppServices::SetSize(1024, 768);
        Tide::AppServices::SetWindow(&window);
        app.SetSize(1024, 768);
    }
    void TearDown() override {
        Tide::AppServices::Reset();
        // This runs before the members are destroyed, so the temporary folder is no longer the
        // current one when it is removed; some systems refuse to remove a current folder. Later
        // tests also rely on the old folder.
        std::filesystem::current_path(m_previous);
    }

    void writeSplashes(const std::string& body) {
        dir.write("splashes.xml", "<?xml version=\"1.0\"?>\n<Splashes>\n" + body + "</Splashes>\n");
    }
    std::unique_ptr<SplashShowerWidget> makeWidget() {
        // The callback only counts, so a test can tell a missing start from a repeated one. It
        // holds the fixture's address, so the widget must not outlive the fixture.
        return std::make_unique<SplashShowerWidget>(&app, [this] { ++introStarts; });
    }
    // Advances by whole 10 ms steps until the intro starts; answers the number of steps taken.
    int stepsUntilIntro(SplashShowerWidget& w, int limit = 10000) {
        // The count must be 0 on entry: after an earlier start this would answer 1 whatever the
        // widget did. The limit ends the loop with -1 if the intro never comes.
        for (int i = 1; i <= limit; ++i) {
            w.UpdateF(1.0f);
            if (introStarts > 0) return i;
        }
        return -1;
    }

    TempDir dir;
    testsupport::RecordingBackEnd backEnd;
    testsupport::RecordingWindow window;
    Tide::TideAppBase app;
    int introStarts = 0;

private:
    std::filesystem::path m_previous;
};

// Records the calls the widget draws with.
class RecordingGraphics : public Tide::Graphics {
public:
    std::vector<std::string> calls;
    void FillRect(int x, int y, int w, int h) override {
        calls.push_back(
            fmt("fill %d,%d,%d,%d colour %d,%d,%d,%d", x, y, w, h, color.r, color.g, color.b, color.a));
    }
    void DrawImage(Tide::TideImage* image, int x, int y, int w, int h) override {
        // The picture's own width goes into the record because it tells which of a logo's sizes
        // was chosen. The tint is written only while colorizing is on, so an untinted draw reads
        // differently from one tinted with full alpha.
        calls.push_back(
            fmt("image %dw at %d,%d,%d,%d", image->GetWidth(), x, y, w, h) +
            (colorizeImages ? fmt(" tinted %d,%d,%d,%d", color.r, color.g, color.b, color.a) : ""));
    }
    void PushState() override {
        calls.push_back("push");
        // The base class still does its work, so the colour and tint recorded later follow the
        // real saved state.
        Graphics::PushState();
    }
    void PopState() override {
        calls.push_back("pop");
        Graphics::PopState();
    }

private:
    template <typename... Args> static std::string fmt(const char* format, Args... args) {
        char buffer[160];
        // A longer text would be cut to the buffer, but it stays terminated.
        std::snprintf(buffer, sizeof(buffer), format, args...);
        return buffer;
    }
};

} // namespace

TEST(SplashPlacement, LogoFillsTheHeightAndIsCentredAcross) {
    // The height is one less than the window's and the width is worked out from the full height.
    // For 1920x1080 in 1360x768, 16 / 9 x 768 is 1365.33, rounded up to 1366, and the left edge is
    // (1360 - 1366) / 2 = -3, so a logo may stick out on both sides.
    const struct {
        int w, h, W, H;
        Rect expected;
    } cases[] = {
        {800, 600, 1024, 600, {112, 0, 800, 599}},   // 4:3 in a wide window: ceil(4 / 3 x 600) wide
        {1920, 1080, 1360, 768, {-3, 0, 1366, 767}}, // slightly wider than the window
        {1024, 768, 1024, 768, {0, 0, 1024, 767}},
        {100, 400, 1000, 400, {450, 0, 100, 399}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplashShowerWidget::PlaceLogo(c.w, c.h, c.W, c.H), c.expected) << c.w << "x" << c.h;
}

TEST_F(SplashFolder, BestImageIsTheNarrowestAtLeastAsWideAsTheWindowElseTheWidest) {
    writeLogo(dir, "logo1920.tga", 1920, 2);
    writeLogo(dir, "logo800.tga", 800, 2);
    writeLogo(dir, "logo1280.tga", 1280, 2);
    // The widths are given out of order, so the choice cannot rest on position in the list, and
    // the missing file must be passed over without spoiling the others.
    SplashShowerWidget::SplashImage image(L"logo1920.tga", {L"logo800.tga", L"missing.tga", L"logo1280.tga"});
    ASSERT_FALSE(image.IsEmpty());
    // An equal width counts as wide enough. For 1360 the 1280 picture is too narrow and 1920 is
    // taken; for 2000 nothing is wide enough, so the widest, 1920, is used.
    const struct {
        int window, expected;
    } cases[] = {{1280, 1280}, {1360, 1920}, {2000, 1920}, {640, 800}, {801, 1280}};
    for (const auto& c : cases) {
        Tide::TideImage* best = image.GetBestImage(c.window);
        ASSERT_NE(best, nullptr);
        EXPECT_EQ(best->GetWidth(), c.expected) << c.window;
    }
    SplashShowerWidget::SplashImage none(L"missing.tga", {});
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(none.GetBestImage(100), nullptr);
}

TEST_F(SplashFolder, SplashesFileGivesLogosInOrderWithTheirSizesAndSoundTimes) {
    // Only Splash elements directly under the root count: Other and the one nested in Group must
    // not appear among the three.
    writeSplashes(
        "  <Splash fileName=\"a.png\" showingTime=\"500\" showedTime=\"2000.5\"\n"
        "          additionFileName1=\"a1.png\" additionFileName2=\"a2.png\" additionFileName4=\"a4.png\"/>\n"
        "  <Other fileName=\"x.png\"/>\n"
        "  <Splash fileName=\"b.png\" showingTime=\"nan\" showedTime=\"-3\"/>\n"
        "  <Splash fileName=\"c.png\" showingTime=\"inf\"/>\n"
        "  <Group><Splash fileName=\"nested.png\" showingTime=\"1\" showedTime=\"1\"/></Group>\n");
    const std::vector<Description> logos = SplashShowerWidget::ReadSplashesFile(L"splashes.xml");
    ASSERT_EQ(logos.size(), 3u);
    EXPECT_EQ(logos[0].fileName, L"a.png");
    EXPECT_EQ(logos[0].id, 0);
    EXPECT_FLOAT_EQ(logos[0].showingTime, 500.0f);
    EXPECT_FLOAT_EQ(logos[0].showedTime, 2000.5f);
    // The first missing number ends the list of further sizes.
    EXPECT_EQ(logos[0].additionalFileNames, (std::vector<std::wstring>{L"a1.png", L"a2.png"}));
    // Unreadable, negative, endless and missing times are 0.
    EXPECT_EQ(logos[1].fileName, L"b.png");
    EXPECT_EQ(logos[1].showingTime, 0.0f);
    EXPECT_EQ(logos[1].showedTime, 0.0f);
    EXPECT_EQ(logos[2].showingTime, 0.0f);
    EXPECT_EQ(logos[2].showedTime, 0.0f);

    // A missing file gives an empty list, just as a list without logos would.
    EXPECT_TRUE(SplashShowerWidget::ReadSplashesFile(L"absent.xml").empty());
}

TEST(SplashStreaming, EntriesWithOneOrderNumberAreSizesOfOneLogo) {
    // Number 2 comes first and returns after number 1. The logos keep the order of first
    // appearance and are not sorted by number, and the later picture joins the logo already made.
    const std::vector<Tide::SplashScreenEntry> entries = {
        {2, L"big.png"}, {1, L"studio.png"}, {2, L"huge.png"}};
    const std::vector<Description> logos = SplashShowerWidget::FromStreamingEntries(entries);
    ASSERT_EQ(logos.size(), 2u);
    EXPECT_EQ(logos[0].id, 2);
    EXPECT_EQ(logos[0].fileName, L"big.png");
    EXPECT_EQ(logos[0].additionalFileNames, std::vector<std::wstring>{L"huge.png"});
    EXPECT_EQ(logos[1].id, 1);
    EXPECT_EQ(logos[1].fileName, L"studio.png");
    // The entries carry no times, so both logos get the same fixed ones.
    for (const Description& d : logos) {
        EXPECT_EQ(d.showingTime, 300.0f);
        EXPECT_EQ(d.showedTime, 3000.0f);
    }
}

TEST_F(SplashFolder, EachLogoFadesInThenHoldsAndTheIntroFollowsTheLast) {
    writeLogo(dir, "one.tga", 4, 3);
    writeLogo(dir, "two.tga", 4, 3);
    writeSplashes("<Splash fileName=\"one.tga\" showingTime=\"500\" showedTime=\"2000\"/>\n"
                  "<Splash fileName=\"two.tga\" showingTime=\"500\" showedTime=\"2000\"/>\n");
    auto w = makeWidget();
    ASSERT_EQ(w->GetLogoCount(), 2u);
    EXPECT_EQ(w->GetState(), SplashShowerWidget::kStateFadingIn);
    EXPECT_EQ(w->GetRect(), (Rect{0, 0, 1024, 768}));

    w->UpdateF(1.0f);
    EXPECT_EQ(w->GetAlpha(), 0); // the alpha of the time before the step
    for (int i = 1; i < 26; ++i)
        w->UpdateF(1.0f);
    // This is the 26th step, so the alpha belongs to the 25 steps before it: 250 / 500 x 255 =
    // 127.5, cut to 127.
    EXPECT_EQ(w->GetAlpha(), 127); // 250 ms of 500
    for (int i = 26; i < 50; ++i)
        w->UpdateF(1.0f);
    // The 50th step completes the 500 ms and changes the state; full alpha is read only after the
    // following step.
    EXPECT_EQ(w->GetState(), SplashShowerWidget::kStateShowing);
    w->UpdateF(1.0f);
    EXPECT_EQ(w->GetAlpha(), 255);

    // 2.5 s a logo: the intro starts on the 500th step, once.
    EXPECT_EQ(stepsUntilIntro(*w), 500 - 51);
    EXPECT_EQ(w->GetState(), SplashShowerWidget::kStateDone);
    // Once done, the index stands one past the last logo.
    EXPECT_EQ(w->GetIndex(), 2);
    for (int i = 0; i < 100; ++i)
        w->UpdateF(1.0f);
    EXPECT_EQ(introStarts, 1);
}

TEST_F(SplashFolder, AClickSkipsTheHoldButNotTheFadeIn) {
    writeLogo(dir, "one.tga", 4, 3);
    writeSplashes("<Splash fileName=\"one.tga\" showingTime=\"100\" showedTime=\"5000\"/>\n"
                  "<Splash fileName=\"one.tga\" showingTime=\"100\" showedTime=\"5000\"/>\n");
    auto w = makeWidget();
    w->UpdateF(1.0f);
    w->OnMouseDown(10, 10, 0, 1); // fading in: nothing
    // The click left the time at the 10 ms of the single step, so the fade-in neither restarted
    // nor jumped ahead.
    EXPECT_EQ(w->GetStateTime(), 10.0f);
    for (int i = 0; i < 9; ++i)
        w->UpdateF(1.0f);
    ASSERT_EQ(w->GetState(), SplashShowerWidget::kStateShowing);
    w->UpdateF(1.0f);
    w->OnMouseDown(10, 10, 0, 1);
    // Without the click the hold would need 500 steps, so reaching the second logo here can only
    // come from it.
    w->UpdateF(1.0f);
    EXPECT_EQ(w->GetIndex(), 1);
    EXPECT_EQ(w->GetState(), SplashShowerWidget::kStateFadingIn);
    EXPECT_EQ(introStarts, 0);
}

TEST_F(SplashFolder, ALogoWithoutFadeInTimeIsShownAtOnce) {
    writeLogo(dir, "one.tga", 4, 3);
    writeSplashes("<Splash fileName=\"one.tga\" showingTime=\"0\" showedTime=\"30\"/>\n");
    auto w = makeWidget();
    w->UpdateF(1.0f);
    EXPECT_EQ(w->GetAlpha(), 255);
    EXPECT_EQ(w->GetState(), SplashShowerWidget::kStateShowing);
    // The empty fade-in uses up the first step, and none of it counts towards the hold: 30 ms then
    // take three more.
    EXPECT_EQ(stepsUntilIntro(*w), 3);
}

TEST_F(SplashFolder, ALogoWhosePicturesAreMissingIsLeftOut) {
    writeLogo(dir, "two.tga", 4, 3);
    writeSplashes("<Splash fileName=\"gone.tga\" showingTime=\"100\" showedTime=\"100\"/>\n"
                  "<Splash fileName=\"two.tga\" showingTime=\"100\" showedTime=\"100\"/>\n");
    auto w = makeWidget();
    EXPECT_EQ(w->GetLogoCount(), 1u);
    // Only the second logo takes time: 100 + 100 ms are 20 steps, and the missing one adds none.
    EXPECT_EQ(stepsUntilIntro(*w), 20);
}

TEST_F(SplashFolder, NoLogosGoStraightToTheIntroOnTheFirstUpdate) {
    writeLogo(dir, "one.tga", 4, 3);
    const struct {
        const char* label;
        std::string splashes; // empty: no file
        bool marker;
    } cases[] = {
        {"no splashes.xml", "", false},
        {"empty list", "<Splashes></Splashes>", false},
        {"every picture missing", "<Splashes><Splash fileName=\"gone.tga\" showingTime=\"1\"/></Splashes>",
         false},
        {"noLogos marker", "<Splashes><Splash fileName=\"one.tga\" showingTime=\"1\"/></Splashes>", true},
    };
    for (const auto& c : cases) {
        // The cases share one folder, so both files left by the previous case go first. Removing a
        // file that is not there is no error.
        std::filesystem::remove("splashes.xml");
        std::filesystem::remove("noLogos");
        if (!c.splashes.empty()) dir.write("splashes.xml", c.splashes);
        if (c.marker) dir.write("noLogos", "");
        // The counter belongs to the fixture and would otherwise carry over from the previous
        // case.
        introStarts = 0;
        auto w = makeWidget();
        EXPECT_EQ(w->GetState(), SplashShowerWidget::kStateDone) << c.label;
        EXPECT_EQ(introStarts, 0) << c.label; // not from inside the constructor
        w->UpdateF(1.0f);
        EXPECT_EQ(introStarts, 1) << c.label;
        w->UpdateF(1.0f);
        EXPECT_EQ(introStarts, 1) << c.label;
        RecordingGraphics g;
        w->Draw(g);
        // Without a logo nothing is painted, not even the background.
        EXPECT_EQ(g.calls, (std::vector<std::string>{"push", "pop"})) << c.label;
    }
}

TEST_F(SplashFolder, DrawShowsEarlierLogosFullAndTheCurrentOneTinted) {
    // The size is set before the widget is built. At 1360 the 800 picture is too narrow, so the
    // first logo must use its 1920 one.
    app.SetSize(1360, 768);
    writeLogo(dir, "a800.tga", 800, 2);
    writeLogo(dir, "a1920.tga", 1920, 1080);
    writeLogo(dir, "b.tga", 4, 3);
    writeSplashes("<Splash fileName=\"a800.tga\" additionFileName1=\"a1920.tga\" showingTime=\"100\" "
                  "showedTime=\"100\"/>\n"
                  "<Splash fileName=\"b.tga\" showingTime=\"100\" showedTime=\"100\"/>\n");
    auto w = makeWidget();
    // The first logo takes 20 steps, so the 21st is the second logo's first. Five more make the
    // alpha that of 50 ms out of 100, which is 127.
    for (int i = 0; i < 21; ++i)
        w->UpdateF(1.0f); // the second logo, first step of its fade-in
    for (int i = 0; i < 5; ++i)
        w->UpdateF(1.0f);
    ASSERT_EQ(w->GetIndex(), 1);
    ASSERT_EQ(w->GetAlpha(), 127);
    RecordingGraphics g;
    w->Draw(g);
    // The first logo stays underneath, untinted, while the second fades in over it. The 4x3
    // picture becomes 1024 wide in a height of 768, so its left edge is (1360 - 1024) / 2 = 168.
    EXPECT_EQ(g.calls, (std::vector<std::string>{
                           "push",
                           "fill 0,0,1360,768 colour 0,53,101,255",
                           "image 1920w at -3,0,1366,767",
                           "image 4w at 168,0,1024,767 tinted 255,255,255,127",
                           "pop",
                       }));

    while (introStarts == 0)
        w->UpdateF(1.0f);
    RecordingGraphics done;
    w->Draw(done);
    // After the last logo the background is black and only that logo is drawn, without tint.
    EXPECT_EQ(done.calls, (std::vector<std::string>{"push", "fill 0,0,1360,768 colour 0,0,0,255",
                                                    "image 4w at 168,0,1024,767", "pop"}));
}

TEST_F(SplashFolder, FollowsTheApplicationsSize) {
    auto w = makeWidget();
    app.SetSize(1280, 720);
    // There are no logos here, so the widget is already done, and a step must still take over the
    // new size.
    w->UpdateF(1.0f);
    EXPECT_EQ(w->GetRect(), (Rect{0, 0, 1280, 720}));
}

TEST_F(SplashFolder, StreamingModeTakesTheLogosOfTheStreamingConfiguration) {
    writeLogo(dir, "big.tga", 1920, 1080);
    writeLogo(dir, "small.tga", 800, 600);
    writeLogo(dir, "studio.tga", 4, 3);
    // This list holds a single logo, so the count of two below shows that it was not used.
    writeSplashes("<Splash fileName=\"studio.tga\" showingTime=\"1\" showedTime=\"1\"/>\n");
    dir.write("streaming_config.xml", "<StreamingServiceConfiguration><SplashScreens>"
                                      "<SplashScreen order=\"2\">small.tga</SplashScreen>"
                                      "<SplashScreen order=\"1\">studio.tga</SplashScreen>"
                                      "<SplashScreen order=\"2\">big.tga</SplashScreen>"
                                      "</SplashScreens></StreamingServiceConfiguration>");
    // The configuration is reset after the switch is stored so that it is read afresh, from this
    // test's folder.
    Tide::StoreCommandLine("-streaming");
    Tide::ResetStreamingConfig();
    auto w = makeWidget();
    // The widget already has its logos, so the switch can be taken back at once and later tests do
    // not run in streaming mode.
    Tide::StoreCommandLine("");
    Tide::ResetStreamingConfig();

    ASSERT_EQ(w->GetLogoCount(), 2u);
    // 300 ms in and 3 s held each: 330 steps a logo.
    EXPECT_EQ(stepsUntilIntro(*w), 660);
    RecordingGraphics g;
    w->Draw(g);
    // The logo numbered 1 ends the sequence because number 2 appears first in the file.
    EXPECT_EQ(g.calls, (std::vector<std::string>{"push", "fill 0,0,1024,768 colour 0,0,0,255",
                                                 "image 4w at 0,0,1024,767", "pop"}));
}
