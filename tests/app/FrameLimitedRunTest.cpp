/*
 * Checks the run mode that plays a set number of frames and then shuts the application down,
 * controlled by environment variables. The tests set those variables through a scoped helper and
 * count the calls reaching a real application object. The fixture gives each test a temporary home
 * and an empty game folder, so start-up and screenshots stay out of the user's own folders.
 */
#include "app/FrameLimitedRun.h"

#include "app/TideAppBase.h"
#include "engine/KImage.h"
#include "platform/FileSystem.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using testsupport::TempDir;
using testsupport::TempHome;
using Tide::FrameLimitedRun;

namespace {

// Sets an environment variable (or removes it, for a null value) for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : m_name(name) {
        // The old value is copied before the change, since setenv may invalidate the pointer
        // getenv returned. The flag keeps a variable that was absent apart from one that was set
        // but empty.
        if (const char* old = std::getenv(name)) m_old = old, m_had = true;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        if (m_had)
            setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }

private:
    std::string m_name, m_old;
    bool m_had = false;
};

TEST(FrameLimitedRun, FrameCountComesOnlyFromAPositiveWholeNumber) {
    struct Case {
        const char* text;
        int frames;
    };
    // A leading blank is accepted but a trailing one is not, and 99999999999 exceeds the largest
    // 32-bit int, 2147483647, so it counts as no request instead of being cut to fit.
    const Case cases[] = {{nullptr, 0}, {"", 0},    {"0", 0},  {"-3", 0}, {"12", 12},        {"1", 1},
                          {"12x", 0},   {"x12", 0}, {" 7", 7}, {"7 ", 0}, {"99999999999", 0}};
    for (const Case& c : cases) {
        ScopedVariable frames(FrameLimitedRun::kFramesVariable, c.text);
        EXPECT_EQ(c.frames, FrameLimitedRun::RequestedFrames()) << (c.text ? c.text : "(absent)");
    }
}

// Counts the frames and the shutdown of a real start-up over an empty tree.
class CountingApp : public Tide::TideAppBase {
public:
    void RunFrame() override {
        // Counted before the base class runs, so the number is that of calls made, whatever the
        // frame does.
        ++frames;
        TideAppBase::RunFrame();
    }
    void PreLoop() override {
        preLoop = true;
        TideAppBase::PreLoop();
    }
    void Shutdown() override {
        shutDown = true;
        TideAppBase::Shutdown();
    }
    int frames = 0;
    bool preLoop = false, shutDown = false;
};

class FrameLimitedRunApp : public ::testing::Test {
protected:
    void SetUp() override {
        Tide::TideAppBase::SetExecutableFolder(std::wstring(tree.path().begin(), tree.path().end()));
    }
    void TearDown() override { Tide::TideAppBase::SetExecutableFolder(L""); }

    // A title of this process alone, so that parallel tests are not taken for a second copy.
    static std::string title() { return "FrameLimitedRunTest-" + std::to_string(getpid()); }

    // Narrows character by character, which holds for plain ASCII names only.
    static std::string folderName(const Tide::TideAppBase& app) {
        const std::wstring name = app.GetAppDataFolderName();
        return std::string(name.begin(), name.end());
    }

    TempHome home;
    TempDir tree;
    // Start-up makes the executable's folder current; the test's own folder comes back before the
    // tree goes, so that the tests after these do not run in a deleted folder.
    testsupport::ScopedCurrentDir inTree{tree.path()};
};

TEST_F(FrameLimitedRunApp, WithoutTheVariableNothingRuns) {
    ScopedVariable frames(FrameLimitedRun::kFramesVariable, nullptr);
    CountingApp app;
    // The application was never initialised, so the call has to decline before using it; the null
    // pointer at the end checks the same.
    EXPECT_FALSE(FrameLimitedRun::RunIfRequested(&app));
    EXPECT_FALSE(app.preLoop);
    EXPECT_EQ(0, app.frames);
    EXPECT_FALSE(app.shutDown);
    EXPECT_FALSE(FrameLimitedRun::RunIfRequested(nullptr));
}

TEST_F(FrameLimitedRunApp, RunsTheAskedFramesShutsDownAndSavesTheLastOne) {
    ScopedVariable frames(FrameLimitedRun::kFramesVariable, "3");
    ScopedVariable screenshot(FrameLimitedRun::kScreenshotVariable, "1");
    CountingApp app;
    app.SetTitle(title().c_str());
    ASSERT_TRUE(app.Init());
    EXPECT_TRUE(FrameLimitedRun::RunIfRequested(&app));
    EXPECT_TRUE(app.preLoop);
    EXPECT_EQ(3, app.frames);
    EXPECT_TRUE(app.shutDown);
    // The picture is looked for below the temporary home, in a folder named after the
    // application's data folder.
    const std::string shot = home.path() + "/Desktop/" + folderName(app) + "_screenshots/image0.png";
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(platform::FileSystem::readFile(shot, bytes)) << shot;
    KImage image;
    ASSERT_TRUE(KImage::decode(K_IMAGE_PNG, bytes.data(), bytes.size(), &image));
    // Decoding the file and comparing sizes shows that it holds a full window picture, not just
    // that a file exists.
    EXPECT_EQ(app.GetWidth(), image.getWidth());
    EXPECT_EQ(app.GetHeight(), image.getHeight());
}

TEST_F(FrameLimitedRunApp, AQuitEndsTheRunEarlyAndNoPictureIsTakenUnlessAskedFor) {
    ScopedVariable frames(FrameLimitedRun::kFramesVariable, "50");
    ScopedVariable screenshot(FrameLimitedRun::kScreenshotVariable, nullptr);
    CountingApp app;
    app.SetTitle(title().c_str());
    ASSERT_TRUE(app.Init());
    // Quitting before the run leaves none of the 50 frames to draw. The result is still true and
    // the shutdown still happens: true means that a run was asked for, not that all its frames
    // were drawn.
    app.Quit();
    EXPECT_TRUE(FrameLimitedRun::RunIfRequested(&app));
    EXPECT_EQ(0, app.frames);
    EXPECT_TRUE(app.shutDown);
    EXPECT_FALSE(
        std::filesystem::exists(home.path() + "/Desktop/" + folderName(app) + "_screenshots/image0.png"));
}

} // namespace
