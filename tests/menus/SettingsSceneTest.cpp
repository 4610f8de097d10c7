// The settings window played with real drags and clicks on the fake clock: the sliders set the
// application's volumes at once (clamped at both ends), the check boxes switch the window mode and
// the drawn cursor, and OK closes the window once, only when released on it.
#include "menus/SettingsScene.h"

#include "framework/Sprite.h"
#include "menus/SettingsListener.h"
#include "tests/menus/WindowTestScene.h"
#include "tests/support/RecordingGameApp.h"

#include <algorithm>
#include <string>
#include <vector>

using Tide::SettingsScene;

namespace {

// A crop ends on a whole texel of the bar's picture, a test picture of 16 texels across.
constexpr float kTexel = 1.0f / 16.0f + 1e-4f;

// Counts the window's closing calls, so a test can tell one call from none or from a repeated one.
class Closed : public Tide::SettingsListener {
public:
    void OnSettingsClosed() override { ++count; }
    int count = 0;
};

class SettingsSceneTest : public WindowTestScene {
protected:
    // Sets three different volumes before the window is built, so a slider tied to the wrong
    // volume shows up at once. The voice volume is set on the recording side, the other two on the
    // application. The 40 ticks let the window finish appearing. A failed ASSERT leaves only this
    // helper, which is why the tests wrap the call in ASSERT_NO_FATAL_FAILURE.
    void Open(int level, bool cover) {
        m_game.app().SetSfxVolume(20, false);
        m_game.app().SetMusicVolume(60, false);
        m_recording.voiceVolume = 40;
        m_window = new SettingsScene(m_scene, level, cover, &m_closed);
        // Names the controls for Click, which finds its target by these keys.
        named["ok"] = m_window->GetOkButton();
        named["fullscreen"] = m_window->GetFullScreenBox();
        named["cursor"] = m_window->GetCursorBox();
        ASSERT_TRUE(m_player->WaitTicks(40));
    }
    // Drags with the left button from one design point of the window's level to another.
    void Drag(float fromX, float fromY, float toX, float toY) {
        // The player drags in window coordinates, so both design points are converted first, and a
        // point that cannot be converted ends the drag.
        int fx = 0, fy = 0, tx = 0, ty = 0;
        ASSERT_TRUE(m_player->SceneToWindow(fromX, fromY, true, fx, fy));
        ASSERT_TRUE(m_player->SceneToWindow(toX, toY, true, tx, ty));
        m_player->DragWindow(fx, fy, tx, ty);
        ASSERT_TRUE(m_player->WaitTicks(5));
    }
    // Searches the whole record, so a call from an earlier step counts too; clear the calls first
    // when only the latest step matters.
    bool Heard(const std::string& call) const {
        return std::find(m_recording.calls.begin(), m_recording.calls.end(), call) != m_recording.calls.end();
    }

    testsupport::RecordingGameApp m_recording;
    Closed m_closed;
    SettingsScene* m_window = nullptr;
};

} // namespace

TEST_F(SettingsSceneTest, OpensOverTheSceneWithTheApplicationsValues) {
    // Starts from level 0, so the 1 read after opening can only come from the window.
    m_scene->SetGuiLevel(0);
    ASSERT_NO_FATAL_FAILURE(Open(1, true));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    EXPECT_NE(m_window->GetCover(), nullptr);
    EXPECT_EQ(m_window->GetColor().a, 255);
    const int volumes[] = {20, 60, 40};
    // The slider constants run 1, 2, 3 in the order sfx, music, voice, so slider - 1 picks the
    // volume: the music slider, 2, reads volumes[1], which is 60.
    for (int slider = SettingsScene::kSfxSlider; slider <= SettingsScene::kVoiceSlider; ++slider) {
        SCOPED_TRACE(slider);
        const float expected = SettingsScene::SliderXFor(volumes[slider - 1]);
        EXPECT_FLOAT_EQ(m_window->GetSlider(slider)->GetX(), expected);
        EXPECT_NEAR(m_window->GetBar(slider)->GetCrop().width, volumes[slider - 1] / 100.0f, kTexel);
    }
    // Cel 0 shows a ticked box and cel 1 an empty one, so a windowed game shows 1 for full screen.
    EXPECT_EQ(m_window->GetFullScreenBox()->GetCel(), m_game.app().IsWindowed() ? 1 : 0);
    EXPECT_EQ(m_window->GetCursorBox()->GetCel(), 1) << "the drawn cursor is off";
}

TEST_F(SettingsSceneTest, DraggedSlidersSetTheVolumesAtOnceAndStopAtTheirEnds) {
    ASSERT_NO_FATAL_FAILURE(Open(2, false));
    EXPECT_EQ(m_window->GetCover(), nullptr);
    struct Case {
        int slider;
        float toX;
        int volume;
        float sliderX;
    };
    // The track runs from x 519 to 748, 229 units, and the volume is the covered part in percent
    // with the fraction dropped. 610 gives 91 / 229 = 39.7, so 39; 540 gives 21 / 229 = 9.2, so 9.
    // 990 and 300 lie beyond the ends and stop at 748 and 519, giving 100 and 0. The last case
    // pulls the sfx slider back from the end where the first one left it.
    const Case cases[] = {
        {SettingsScene::kSfxSlider, 990.0f, 100, 748.0f},
        {SettingsScene::kMusicSlider, 300.0f, 0, 519.0f},
        {SettingsScene::kVoiceSlider, 610.0f, 39, 610.0f},
        {SettingsScene::kSfxSlider, 540.0f, 9, 540.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        Tide::AnimSprite* slider = m_window->GetSlider(c.slider);
        // Each drag starts where the slider stands now, because an earlier case may have moved it.
        ASSERT_NO_FATAL_FAILURE(Drag(slider->GetX(), slider->GetY(), c.toX, slider->GetY()));
        EXPECT_EQ(m_window->GetDraggedSlider(), SettingsScene::kNoSlider) << "released";
        EXPECT_FLOAT_EQ(slider->GetX(), c.sliderX);
        EXPECT_NEAR(m_window->GetBar(c.slider)->GetCrop().width, (c.sliderX - 519.0f) / 229.0f, kTexel);
        // At the two ends the one-texel allowance is dropped: the bar must be exactly empty or
        // exactly full.
        if (c.volume == 0 || c.volume == 100) {
            EXPECT_FLOAT_EQ(m_window->GetBar(c.slider)->GetCrop().width, c.volume / 100.0f);
        }
        switch (c.slider) {
        case SettingsScene::kSfxSlider:
            EXPECT_EQ(m_game.app().GetSfxVolume(), c.volume);
            break;
        case SettingsScene::kMusicSlider:
            EXPECT_EQ(m_game.app().GetMusicVolume(), c.volume);
            break;
        // The voice volume is checked through the recorded call, whose text must match to the
        // number, such as "SetVoiceVolume 39".
        default:
            EXPECT_TRUE(Heard("SetVoiceVolume " + std::to_string(c.volume)));
            break;
        }
    }
    EXPECT_EQ(m_game.app().GetMusicVolume(), 0) << "the later drags left the music alone";
}

// The drag ends at x 560, inside the track's span, where a held slider would be set to 41 / 229,
// or 17. Only the starting point decides whether a slider is held, so the values from Open stay.
TEST_F(SettingsSceneTest, ADragThatStartsOffTheSlidersMovesNothing) {
    ASSERT_NO_FATAL_FAILURE(Open(1, true));
    const float x = m_window->GetSlider(SettingsScene::kMusicSlider)->GetX();
    ASSERT_NO_FATAL_FAILURE(Drag(700.0f, 290.0f, 560.0f, 328.0f));
    EXPECT_FLOAT_EQ(m_window->GetSlider(SettingsScene::kMusicSlider)->GetX(), x);
    EXPECT_EQ(m_game.app().GetSfxVolume(), 20);
    EXPECT_EQ(m_game.app().GetMusicVolume(), 60);
    EXPECT_FALSE(Heard("SetVoiceVolume 0"));
}

TEST_F(SettingsSceneTest, TheCursorBoxSwitchesTheDrawnCursorBothWays) {
    ASSERT_NO_FATAL_FAILURE(Open(1, true));
    ASSERT_NO_FATAL_FAILURE(Click("cursor"));
    EXPECT_TRUE(Heard("SetCustomCursorsEnabled on"));
    EXPECT_TRUE(Heard("UseCustomCursor"));
    // The switch reaches both the application and the scene, and each keeps its own flag.
    EXPECT_TRUE(m_recording.customCursors);
    EXPECT_EQ(m_scene->GetCursorName(), L"ANIM_CURSOR_ARROW");
    EXPECT_TRUE(m_scene->m_customCursor);
    EXPECT_EQ(m_window->GetCursorBox()->GetCel(), 0);
    // Forgets the first click's calls, so what is heard below belongs to the second click.
    m_recording.calls.clear();
    ASSERT_NO_FATAL_FAILURE(Click("cursor"));
    EXPECT_TRUE(Heard("SetCustomCursorsEnabled off"));
    EXPECT_TRUE(Heard("UseSystemArrowCursor"));
    EXPECT_FALSE(m_scene->m_customCursor);
    EXPECT_EQ(m_window->GetCursorBox()->GetCel(), 1);
}

TEST_F(SettingsSceneTest, OkClosesOnceOnlyWhenReleasedOnItAndGivesTheLevelBack) {
    // Level 1 rather than 0, so the level given back must be the one remembered and not simply the
    // lowest.
    m_scene->SetGuiLevel(1);
    ASSERT_NO_FATAL_FAILURE(Open(2, false));
    // Pressed on OK, released beside it: the window stays.
    int okX = 0, okY = 0, awayX = 0, awayY = 0;
    ASSERT_TRUE(m_player->FindPoint("ok", okX, okY)) << m_player->LastError();
    ASSERT_TRUE(m_player->SceneToWindow(700.0f, 150.0f, true, awayX, awayY));
    m_player->DragWindow(okX, okY, awayX, awayY, 4);
    // Waits long enough for a delayed close to show before checking that none came.
    ASSERT_TRUE(m_player->WaitTicks(40));
    EXPECT_FALSE(m_window->IsClosing());
    EXPECT_EQ(m_closed.count, 0);

    ASSERT_NO_FATAL_FAILURE(Click("ok", 1));
    EXPECT_TRUE(m_window->IsClosing());
    // The listener is told at the click, while the window still holds its level; the level and the
    // window's objects follow later.
    EXPECT_EQ(m_closed.count, 1);
    EXPECT_EQ(m_scene->GetGuiLevel(), 2) << "the level of before comes back 0.4 s later";
    ASSERT_TRUE(Wait([&] { return m_scene->GetGuiLevel() == 1; }, "the level of before"));
    // From here only the scene and the listener are read, since the window has left its level.
    ASSERT_TRUE(Wait([&] { return m_scene->GetGuiLevelObjects(2).empty(); }, "the window gone"));
    EXPECT_EQ(m_closed.count, 1);
}

TEST_F(SettingsSceneTest, ControlsSwitchedOffByAStreamingSessionAreGreyedAndTakeNoInput) {
    // Must exist before Open, so the options are already off when the window builds its controls.
    StreamingOptionsOff streaming;
    ASSERT_NO_FATAL_FAILURE(Open(1, true));
    std::vector<std::wstring> overlays;
    for (Tide::BaseGameObj* child : m_window->GetChildren())
        if (auto* sprite = dynamic_cast<Tide::Sprite*>(child))
            if (sprite->GetImageId().find(L"unactive") != std::wstring::npos)
                overlays.push_back(sprite->GetImageId());
    // Compares the whole list in child order, so a missing, extra or reordered overlay fails.
    EXPECT_EQ(overlays, (std::vector<std::wstring>{L"IMAGE_MenuOptions_music-unactive_f",
                                                   L"IMAGE_MenuOptions_sound-unactive_f",
                                                   L"IMAGE_MenuOptions_fullscreen-point-unactive_f",
                                                   L"IMAGE_MenuOptions_cursor-point-unactive_f"}));
    EXPECT_FALSE(m_window->GetFullScreenBox()->IsMouseEnabled());
    EXPECT_FALSE(m_window->GetCursorBox()->IsMouseEnabled());
    // The two volume sliders are out of sight: a drag where they stood moves nothing.
    EXPECT_LT(m_window->GetSlider(SettingsScene::kSfxSlider)->GetX(), -1000.0f);
    EXPECT_LT(m_window->GetSlider(SettingsScene::kMusicSlider)->GetX(), -1000.0f);
    // Reaching 748 would mean volume 100 if the slider could still be caught, so an unchanged 60
    // shows the drag found nothing.
    ASSERT_NO_FATAL_FAILURE(
        Drag(SettingsScene::SliderXFor(60), SettingsScene::kMusicY, 748.0f, SettingsScene::kMusicY));
    EXPECT_EQ(m_game.app().GetMusicVolume(), 60);
    // The voice slider has no such switch.
    Tide::AnimSprite* voice = m_window->GetSlider(SettingsScene::kVoiceSlider);
    ASSERT_NO_FATAL_FAILURE(Drag(voice->GetX(), voice->GetY(), 519.0f, voice->GetY()));
    EXPECT_TRUE(Heard("SetVoiceVolume 0"));
}
