/*
 * Builds the options window as a group of objects on one GUI level and applies every change at
 * once. Mouse input comes in by two ways: a large drag area reports to the window itself, which
 * finds the slider under the pointer and moves it, while the buttons and check boxes report to the
 * nested button listener. The sliders are not attached to the window, so opening, closing and
 * removal handle them separately. The constructor takes over the scene's GUI level, and Close
 * gives the former one back after the fade-out.
 */
#include "menus/SettingsScene.h"

#include "app/GameAppServices.h"
#include "app/TideAppBase.h"
#include "core/CommandLine.h"
#include "framework/SoundEffectTable.h"
#include "framework/Sprite.h"
#include "framework/Text.h"
#include "hud/HintPanelBtn.h"
#include "menus/ButtonWithText.h"
#include "menus/DialogHelpers.h"
#include "menus/InfoDlg.h"
#include "menus/SettingsListener.h"
#include "scenes/DifficultyMode.h"
#include "scenes/HardMode.h"
#include "scenes/HidenSceneBase.h"
#include "scenes/DynamicHidenScene.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MiniGameSceneBase.h"
#include "scenes/QuenScene.h"
#include "scenes/SceneAmbient.h"

#include <algorithm>

namespace Tide {

namespace {

// 748 - 519 = 229 units for the whole range, so one percent of volume is 2.29 units of x.
constexpr float kSliderRun = SettingsScene::kSliderMaxX - SettingsScene::kSliderMinX;
constexpr const char* kClickSound = "misc/click";
constexpr const char* kCursorSound = "misc/cursor";
constexpr const wchar_t* kVoiceTestFile = L"Res/Sounds/voices/test_sound.ogg";
constexpr float kOpenFade = 0.3f;
constexpr float kHoverFade = 0.2f;
constexpr int kMessageLevel = 3;
constexpr int kSmallResolutionMessageId = 1;

// Slider cels.
constexpr int kSliderCelNormal = 0;
constexpr int kSliderCelHover = 1;
constexpr int kSliderCelDragged = 2;
// Check-box cels.
constexpr int kBoxSet = 0;
constexpr int kBoxCleared = 1;

// The hint button of the scene, looked up by the scene's kind: mini-game, location, hidden-object
// scene.
HintPanelBtn* SceneHintButton(QuenScene* scene) {
    // A mini-game is tested first and ends the search, with null when it has no button.
    if (auto* puzzle = dynamic_cast<MiniGameSceneBase*>(scene)) {
        HintButtonBase* button = puzzle->GetPuzzleHintButton();
        return button != nullptr ? dynamic_cast<HintPanelBtn*>(button->GetButtonObject()) : nullptr;
    }
    // A location hands over the button object directly; the other kinds give a HintButtonBase
    // whose object must be fetched first.
    if (auto* location = dynamic_cast<KeySceneBase*>(scene))
        return dynamic_cast<HintPanelBtn*>(location->GetHintButton());
    // A scene of none of these kinds leaves this null, and the function then returns null.
    HintButtonBase* button = nullptr;
    if (auto* hidden = dynamic_cast<HidenSceneBase*>(scene)) button = hidden->GetHintButton();
    if (auto* dynamic = dynamic_cast<DynamicHidenScene*>(scene)) button = dynamic->GetHintButton();
    return button != nullptr ? dynamic_cast<HintPanelBtn*>(button->GetButtonObject()) : nullptr;
}

} // namespace

// ---- Opening ----

SettingsScene::SettingsScene(QuenScene* scene, int guiLevel, bool withCover, SettingsListener* listener)
    : AnimSprite(scene), m_quenScene(scene), m_guiLevel(guiLevel), m_listener(listener) {
    mTypeTag = L"SettingsScene";
    TideAppBase* app = TideAppBase::GetApp();
    GameAppServices* game = GameAppServices::Get();

    // Read before the level is changed, because Close needs the former level to give control back
    // to whatever opened the window. The scene must not be null.
    m_previousGuiLevel = scene->GetGuiLevel();
    scene->SetGuiLevel(guiLevel);

    if (withCover) {
        // The cover joins the level before the window does, so it comes earlier in the level's
        // order. It fades to alpha 128, about half of 255, which dims the scene without hiding it.
        m_cover = new Sprite(scene);
        scene->AddToRender(m_cover, guiLevel);
        m_cover->SetImage(std::string("IMAGE_FG_BLACK"), 0);
        m_cover->SetPosition(512.0f, 384.0f);
        m_cover->SetSize(10240.0f, 7680.0f);
        m_cover->SetAlpha(0);
        m_cover->FadeTo(128, 0.25f, 0);
    }

    SetImage(std::string("IMAGE_options_optionsback"), 0);
    // The window must have its position before any part is made: the parts turn their world
    // coordinates into local ones with WorldToLocal.
    SetPosition(684.0f, 336.0f);
    SetSize(556.0f, 652.0f);
    scene->AddToRender(this, guiLevel);
    SetAlpha(0);
    FadeTo(255, kOpenFade, 0);

    // Bars, sliders and volumes share this order: effects, music, voice at index 0 to 2. The
    // Slider enum counts from 1, so its value is the index plus one.
    const float barY[3] = {kSfxY, kMusicY, kVoiceY};
    for (int i = 0; i < 3; ++i)
        m_bars[i] = MakeAttached("IMAGE_options_progressbar", 627.0f, barY[i], 252.0f, 20.0f);

    // Takes the mouse for all three sliders, which have no listener of their own. As it covers
    // 1024 by 768 units, a drag goes on while the pointer is off the slider's small picture.
    m_dragArea = new BaseGameObj(scene);
    scene->AddToRender(m_dragArea, guiLevel);
    m_dragArea->SetPosition(512.0f, 384.0f);
    m_dragArea->SetSize(1024.0f, 768.0f);
    m_dragArea->SetMouseListener(static_cast<ObjMouseListener*>(this));

    // OK: only its glow shows, on hover.
    auto* ok = new ButtonWithText(kButtonOptions, guiLevel, scene);
    ok->SetImage(std::string("IMAGE_button-ok-light_lm2"), 0);
    ok->mAdditive = true;
    ok->SetSize(200.0f, 46.0f);
    ok->buttonTag = kOkTag;
    ok->SetMouseListener(&m_buttonListener);
    ok->SetPosition(626.0f, 584.0f);
    // The same world point in the window's local coordinates, so attaching leaves the button where
    // it was placed. The third flag is false here and for the other parts that fade on hover, and
    // true in MakeAttached.
    const FPoint okAt = WorldToLocal(626.0f, 584.0f);
    ok->AttachTo(this, true, true, false, true, okAt.x, okAt.y);
    if (Text* caption = ok->GetCaption()) caption->SetText(L"");
    ok->SetAlpha(0);
    m_okButton = ok;

    // Without an application the window counts as windowed, and the full-screen box starts
    // cleared.
    const bool windowed = app == nullptr || app->IsWindowed();
    m_fullScreenBox = MakeAttached("IMAGE_options_checkbutton", 725.0f, 488.0f, 20.0f, 20.0f);
    m_fullScreenBox->SetCel(windowed ? kBoxCleared : kBoxSet);
    m_fullScreenBox->SetMouseListener(&m_buttonListener);
    const bool custom = game != nullptr && game->IsCustomCursorsEnabled();
    m_cursorBox = MakeAttached("IMAGE_options_checkbutton", 725.0f, 456.0f, 20.0f, 20.0f);
    m_cursorBox->SetCel(custom ? kBoxSet : kBoxCleared);
    m_cursorBox->SetMouseListener(&m_buttonListener);

    // A missing service reads as volume 0, which puts its slider at the left end.
    const int volumes[3] = {app != nullptr ? app->GetSfxVolume() : 0,
                            app != nullptr ? app->GetMusicVolume() : 0,
                            game != nullptr ? game->GetVoiceVolume() : 0};
    for (int i = 0; i < 3; ++i) {
        // A volume of 40 puts the slider at 519 + 229 * 40 / 100 = 610.6 and crops the bar to 0.4
        // of its width, so the bar ends below the slider's middle.
        m_sliders[i] = MakeSlider(SliderXFor(volumes[i]), barY[i]);
        m_bars[i]->CropToLeft(std::clamp(volumes[i], 0, 100) / 100.0f);
    }

    // The difficulty button: a small invisible catcher over the difficulty picture; its highlight
    // shows on hover.
    ButtonWithText* difficulty = AddDialogButton(this, 715.0f, 515.0f, &m_buttonListener,
                                                 L"GAME_MODE_CAPTION", kDifficultyTag, kButtonMenu, guiLevel);
    if (difficulty != nullptr) {
        const FPoint at = WorldToLocal(715.0f, 515.0f);
        // Attached afresh with this window's own flags and local point, in place of the attachment
        // made by the dialog helper.
        difficulty->Detach();
        difficulty->AttachTo(this, true, true, false, true, at.x, at.y);
        difficulty->SetAlpha(0);
        difficulty->SetSize(28.0f, 24.0f);
        if (Text* caption = difficulty->GetCaption()) {
            caption->Detach();
            // Moves the caption 2000 units to the left of the button, out of view, since the
            // picture already stands for it.
            caption->AttachTo(difficulty, true, true, true, true, -2000.0f, 0.0f);
        }
    }
    m_difficultyButton = difficulty;
    // A separate picture with no listener: the catcher above gets the mouse, and the button
    // listener fades this sprite in and out for it.
    m_difficultyHighlight = new AnimSprite(scene);
    scene->AddToRender(m_difficultyHighlight, guiLevel);
    m_difficultyHighlight->SetImage(std::string("IMAGE_MenuOptions_difficulty-levels_lm2"), 0);
    m_difficultyHighlight->SetSize(28.0f, 24.0f);
    m_difficultyHighlight->SetAlpha(0);
    m_difficultyHighlight->mAdditive = true;
    m_difficultyHighlight->SetPosition(726.0f, 519.0f);
    const FPoint lightAt = WorldToLocal(726.0f, 519.0f);
    m_difficultyHighlight->AttachTo(this, true, true, false, true, lightAt.x, lightAt.y);

    // Controls a streaming configuration switches off get a greyed overlay.
    if (!IsMusicVolumeOptionEnabled()) {
        MakeAttached("IMAGE_MenuOptions_music-unactive_f", 629.0f, 318.0f, 344.0f, 60.0f);
        m_sliders[1]->SetMouseEnabled(false);
        // Disabling the mouse alone would not stop a drag, because the drag area finds sliders by
        // their position. At x -5000 the pointer can't reach it.
        m_sliders[1]->SetPosition(-5000.0f, 0.0f);
    }
    if (!IsSoundVolumeOptionEnabled()) {
        MakeAttached("IMAGE_MenuOptions_sound-unactive_f", 625.0f, 247.0f, 342.0f, 60.0f);
        m_sliders[0]->SetMouseEnabled(false);
        m_sliders[0]->SetPosition(-5000.0f, 0.0f);
    }
    if (!IsFullScreenOptionEnabled()) {
        MakeAttached("IMAGE_MenuOptions_fullscreen-point-unactive_f", 726.0f, 489.0f, 30.0f, 30.0f);
        // Enough for a check box, which gets its clicks itself and not through the drag area.
        m_fullScreenBox->SetMouseEnabled(false);
    }
    if (!IsCustomCursorOptionEnabled()) {
        MakeAttached("IMAGE_MenuOptions_cursor-point-unactive_f", 726.0f, 458.0f, 30.0f, 30.0f);
        m_cursorBox->SetMouseEnabled(false);
    }
}

SettingsScene::~SettingsScene() = default;

// Places a new sprite in world coordinates and then attaches it at the matching local point, so
// callers can give screen positions. The window must already have its final position.
AnimSprite* SettingsScene::MakeAttached(const char* image, float x, float y, float width, float height) {
    auto* sprite = new AnimSprite(mScene);
    m_quenScene->AddToRender(sprite, m_guiLevel);
    sprite->SetImage(std::string(image), 0);
    sprite->SetPosition(x, y);
    sprite->SetSize(width, height);
    const FPoint at = WorldToLocal(x, y);
    sprite->AttachTo(this, true, true, true, true, at.x, at.y);
    return sprite;
}

// The slider stays in scene coordinates instead of being attached, so a drag can pass on the
// mouse's x without converting it. In return it needs its own fade here and in Close, and its own
// removal in Remove.
AnimSprite* SettingsScene::MakeSlider(float x, float y) {
    auto* slider = new AnimSprite(mScene);
    m_quenScene->AddToRender(slider, m_guiLevel);
    slider->SetImage(std::string("IMAGE_options_slider"), 0);
    slider->SetPosition(x, y);
    slider->SetSize(34.0f, 56.0f);
    slider->SetAlpha(0);
    slider->FadeTo(255, kOpenFade, 0);
    return slider;
}

// Turns the enum value into an array index. kNoSlider and values out of range give null, so
// OnMouseUp can pass the dragged slider without testing it first.
AnimSprite* SettingsScene::GetSlider(int slider) const {
    return slider >= kSfxSlider && slider <= kVoiceSlider ? m_sliders[slider - 1] : nullptr;
}

AnimSprite* SettingsScene::GetBar(int slider) const {
    return slider >= kSfxSlider && slider <= kVoiceSlider ? m_bars[slider - 1] : nullptr;
}

int SettingsScene::VolumeAt(float x) {
    const float fraction = (std::clamp(x, kSliderMinX, kSliderMaxX) - kSliderMinX) / kSliderRun;
    // The cast drops the fraction: x 747 gives 228 / 229 and so 99, while x 748 gives 100.
    return static_cast<int>(fraction * 100.0f);
}

// The inverse of VolumeAt apart from its rounding down; volume 50 gives x 633.5. The volume is not
// clamped, so callers must keep it within 0 to 100.
float SettingsScene::SliderXFor(int volume) {
    return kSliderMinX + kSliderRun * static_cast<float>(volume) / 100.0f;
}

// ---- Every frame ----

void SettingsScene::UpdateActions(float step) {
    AnimSprite::UpdateActions(step);
    // Whatever cel a click has set, the application's real mode decides at the next update, even
    // when the mode was changed outside this window.
    if (TideAppBase* app = TideAppBase::GetApp(); app != nullptr && m_fullScreenBox != nullptr)
        m_fullScreenBox->SetCel(app->IsWindowed() ? kBoxCleared : kBoxSet);
}

void SettingsScene::Remove() {
    // A second call must not touch the parts again.
    if (IsRemoved()) return;
    // The slots are cleared as well, because the mouse handlers and Close test them for null
    // before use.
    for (AnimSprite*& slider : m_sliders) {
        if (slider != nullptr) slider->Remove();
        slider = nullptr;
    }
    if (m_dragArea != nullptr) m_dragArea->Remove();
    m_dragArea = nullptr;
    AnimSprite::Remove();
}

// ---- Sliders ----

bool SettingsScene::IsOnSlider(const AnimSprite* slider, float x, float y) const {
    if (slider == nullptr) return false;
    // Positions are centres, so half the size goes to each side: a slider 34 wide at x 600 takes
    // 583 to 617, both edges included.
    return x >= slider->GetX() - slider->GetWidth() / 2 && x <= slider->GetX() + slider->GetWidth() / 2 &&
           y >= slider->GetY() - slider->GetHeight() / 2 && y <= slider->GetY() + slider->GetHeight() / 2;
}

void SettingsScene::OnMouseDown(BaseGameObj*, float x, float y, int button, int) {
    // No new drag may start during the fade-out.
    if (button != 0 || m_closing) return;
    for (int i = 0; i < 3; ++i) {
        if (IsOnSlider(m_sliders[i], x, y)) {
            // Stored as the enum value, one above the index, because 0 means that nothing is
            // dragged.
            m_draggedSlider = i + 1;
            m_sliders[i]->SetCel(kSliderCelDragged);
            return;
        }
    }
}

void SettingsScene::OnMouseUp(BaseGameObj*, float, float, int button, int) {
    if (button != 0) return;
    // Without a drag GetSlider returns null and no cel changes. If the pointer is still on the
    // slider, the next mouse move brings the hover cel back.
    if (AnimSprite* slider = GetSlider(m_draggedSlider)) slider->SetCel(kSliderCelNormal);
    m_draggedSlider = kNoSlider;
}

void SettingsScene::OnMouseMove(BaseGameObj*, float x, float y) {
    // The dragged slider keeps its cel, and the others show no hover during a drag.
    if (m_draggedSlider != kNoSlider) return;
    for (AnimSprite* slider : m_sliders)
        if (slider != nullptr) slider->SetCel(IsOnSlider(slider, x, y) ? kSliderCelHover : kSliderCelNormal);
}

void SettingsScene::OnMouseDrag(BaseGameObj*, float x, float) {
    if (m_draggedSlider != kNoSlider) DragSliderTo(x);
}

void SettingsScene::OnMouseLeave(BaseGameObj*) {
    // Leaving the area does not end a drag; only releasing the left button does.
    if (m_draggedSlider != kNoSlider) return;
    for (AnimSprite* slider : m_sliders)
        if (slider != nullptr) slider->SetCel(kSliderCelNormal);
}

void SettingsScene::DragSliderTo(float x) {
    x = std::clamp(x, kSliderMinX, kSliderMaxX);
    // The same sum as in VolumeAt, but the bar gets the unrounded fraction so that it follows the
    // slider smoothly. At x 600 the fraction is 81 / 229 = 0.354, which gives volume 35.
    const float fraction = (x - kSliderMinX) / kSliderRun;
    const int volume = static_cast<int>(fraction * 100.0f);
    TideAppBase* app = TideAppBase::GetApp();
    GameAppServices* game = GameAppServices::Get();
    switch (m_draggedSlider) {
    case kSfxSlider:
        m_sliders[0]->SetPosition(x, kSfxY);
        if (app != nullptr) app->SetSfxVolume(volume, false);
        // One click at a time while the slider moves.
        if (!IsSoundPlaying(kClickSound)) PlaySound(kClickSound);
        m_bars[0]->CropToLeft(fraction);
        break;
    case kMusicSlider:
        m_sliders[1]->SetPosition(x, kMusicY);
        if (app != nullptr) app->SetMusicVolume(volume, false);
        m_bars[1]->CropToLeft(fraction);
        break;
    case kVoiceSlider:
        // Dragging calls this again and again, so the test phrase starts only when no voice is
        // playing; otherwise each step would start it anew.
        if (!IsVoicePlaying()) PlayVoice(kVoiceTestFile);
        m_sliders[2]->SetPosition(x, kVoiceY);
        if (game != nullptr) game->SetVoiceVolume(volume);
        m_bars[2]->CropToLeft(fraction);
        break;
    default:
        break;
    }
}

// ---- Buttons ----

void SettingsScene::MyButtonListener::OnMouseEnter(BaseGameObj* obj) {
    const int tag = GetButtonTag(obj);
    // Objects with any other tag get no hover effect.
    if (obj == nullptr || (tag != kOkTag && tag != kDifficultyTag)) return;
    if (auto* sprite = dynamic_cast<Sprite*>(obj)) sprite->SetCel(1);
    PlaySound(kCursorSound);
    // The OK button carries its own glow and fades itself; the difficulty button stays invisible
    // and its highlight fades instead.
    if (tag == kOkTag)
        obj->FadeTo(255, kHoverFade, 0);
    else if (m_owner.m_difficultyHighlight != nullptr)
        m_owner.m_difficultyHighlight->FadeTo(255, kHoverFade, 0);
}

void SettingsScene::MyButtonListener::OnMouseLeave(BaseGameObj* obj) {
    const int tag = GetButtonTag(obj);
    if (obj == nullptr || (tag != kOkTag && tag != kDifficultyTag)) return;
    if (auto* sprite = dynamic_cast<Sprite*>(obj)) sprite->SetCel(0);
    // Leaving the button cancels the press, so dragging off OK and releasing does not close the
    // window.
    m_pressed = false;
    if (tag == kOkTag)
        obj->FadeTo(0, kHoverFade, 0);
    else if (m_owner.m_difficultyHighlight != nullptr)
        m_owner.m_difficultyHighlight->FadeTo(0, kHoverFade, 0);
}

void SettingsScene::MyButtonListener::OnMouseDown(BaseGameObj* obj, float, float, int button, int) {
    // Clicks during the fade-out are ignored, so nothing can be switched or opened from a closing
    // window.
    if (button != 0 || obj == nullptr || m_owner.m_closing) return;
    if (obj == m_owner.m_okButton) {
        obj->FadeTo(0, kHoverFade, 0);
        if (auto* sprite = dynamic_cast<Sprite*>(obj)) sprite->SetCel(2);
        PlaySound(kClickSound);
        // OK acts on release and only notes the press here; the other three controls act on the
        // press itself.
        m_pressed = true;
    } else if (obj == m_owner.m_difficultyButton) {
        if (m_owner.m_difficultyHighlight != nullptr) m_owner.m_difficultyHighlight->FadeTo(0, kHoverFade, 0);
        m_owner.OpenDifficultyDialog();
    } else if (obj == m_owner.m_fullScreenBox) {
        m_owner.OnFullScreenBox();
    } else if (obj == m_owner.m_cursorBox) {
        m_owner.OnCursorBox();
    }
}

void SettingsScene::MyButtonListener::OnMouseUp(BaseGameObj* obj, float, float, int, int) {
    // The release counts only when the press also began on OK and the pointer has not left since.
    if (obj == nullptr || obj != m_owner.m_okButton || !m_pressed) return;
    m_pressed = false;
    if (auto* sprite = dynamic_cast<Sprite*>(obj)) sprite->SetCel(0);
    m_owner.Close();
}

void SettingsScene::OnFullScreenBox() {
    TideAppBase* app = TideAppBase::GetApp();
    if (app == nullptr) return;
    // The box shows the application's mode; the click switches it.
    if (app->IsWindowed()) {
        app->SetWindowed(false);
        m_fullScreenBox->SetCel(kBoxSet);
    } else if (app->IsWindowedLocked()) {
        // The application can't leave full screen here, so a message explains it on level 3, above
        // the levels this window is opened on. The mode stays as it is, and so does the box.
        new InfoDlg(m_quenScene, kMessageLevel, kSmallResolutionMessageId, nullptr,
                    L"SMALL_RESOLUTION_CAPTION", L"SMALL_RESOLUTION_TEXT", L"TT_OK", true);
        m_fullScreenBox->SetCel(kBoxSet);
    } else {
        app->SetWindowed(true);
        m_fullScreenBox->SetCel(kBoxCleared);
    }
}

void SettingsScene::OnCursorBox() {
    GameAppServices* game = GameAppServices::Get();
    if (game == nullptr) return;
    if (!game->IsCustomCursorsEnabled()) {
        // The application's option, the scene's flag and the cursor in use change together, here
        // and in the other branch. Changing only one would let the box and the visible cursor
        // disagree.
        game->SetCustomCursorsEnabled(true);
        m_quenScene->SetCursorName(L"ANIM_CURSOR_ARROW", 28.0f, 29.0f, 64.0f, 64.0f);
        m_quenScene->m_customCursor = true;
        game->UseCustomCursor();
        m_cursorBox->SetCel(kBoxSet);
    } else {
        game->SetCustomCursorsEnabled(false);
        m_quenScene->m_customCursor = false;
        game->UseSystemArrowCursor();
        m_cursorBox->SetCel(kBoxCleared);
    }
}

// ---- Difficulty ----

void SettingsScene::OpenDifficultyDialog() {
    // One dialog at a time; OnModeChosen clears the pointer, after which the button works again.
    if (m_difficultyDialog != nullptr) return;
    m_difficultyDialog = new HardMode(m_quenScene, this);
}

void SettingsScene::OnModeChosen() {
    // Choosing the hardcore mode resets the hint charge of the scene below. A scene without a hint
    // button is left alone.
    if (GetHardMode() == kHardModeHardcore)
        if (HintPanelBtn* button = SceneHintButton(m_quenScene)) button->ResetCharge();
    if (m_difficultyDialog != nullptr) m_difficultyDialog->RemoveAfter(0.2f);
    m_difficultyDialog = nullptr;
    // Back to this window's own level, not to the opener's. The 0.3 seconds outlast the dialog,
    // which goes after 0.2.
    m_quenScene->SetGuiLevelDelayed(m_guiLevel, 0.3f);
}

// ---- Closing ----

void SettingsScene::Close() {
    if (m_closing) return;
    if (m_cover != nullptr) {
        m_cover->FadeTo(0, 0.25f, 4);
        m_cover->RemoveAfter(0.3f);
        // The cover removes itself after its fade, so the pointer is dropped at once.
        m_cover = nullptr;
    }
    m_closing = true;
    // The times build on each other: the fade takes 0.3 seconds, the window goes at 0.35 and the
    // former level returns at 0.4, when nothing of the window is left to click.
    FadeTo(0, kOpenFade, 0);
    for (AnimSprite* slider : m_sliders)
        if (slider != nullptr) slider->FadeTo(0, kOpenFade, 0);
    m_quenScene->SetGuiLevelDelayed(m_previousGuiLevel, 0.4f);
    RemoveAfter(0.35f);
    // The listener hears of it at once, while the window is still fading and before the former
    // level is active again.
    if (m_listener != nullptr) m_listener->OnSettingsClosed();
}

} // namespace Tide
