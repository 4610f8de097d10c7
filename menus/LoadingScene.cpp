/*
 * Builds the loading screen and drives it by events. The constructor starts the slider and posts
 * the parse and ready events; Progress reads the slider's position to clip the bar, and ReCover
 * sends the leave event on a click. OnEvent then does the loading, unlocks the screen, or hands
 * over to the main menu.
 */
#include "menus/LoadingScene.h"

#include "app/AppScreenState.h"
#include "app/GameAppServices.h"
#include "framework/AppServices.h"
#include "framework/ResourceManager.h"
#include "framework/Sprite.h"
#include "menus/LoadStrategyGuide.h"
#include "menus/LoadingSceneProgress.h"
#include "menus/LoadingSceneReCover.h"

namespace Tide {

namespace {

// No object of the screen lives in this level: while it is active no click reaches anything.
constexpr int kLoadingLockedGuiLevel = 1;
constexpr int kEaseLinear = 0;
constexpr float kSliderWidth = 26.0f;

} // namespace

// ---- Construction ----

LoadingScene::LoadingScene(TideAppBase* app) : XmlScene(app) {
    m_customCursor = true;
    SetCursorName(L"ANIM_CURSOR_ARROW", 28.0f, 29.0f);

    m_progress = new Progress(this);
    // The bar runs from 671 - 282 = 389 to 671 + 282 = 953, and the slider's centre travels
    // between these two points.
    const float left = kBarX - kBarWidth / 2.0f;
    const float right = kBarX + kBarWidth / 2.0f;
    m_slider =
        AddSceneSprite(this, "IMAGE_LoadingMenu_slider-start_f", left, kBarY, kSliderWidth, kBarHeight, 23);
    m_slider->MoveToEased(kEaseLinear, kFillSeconds, right, kBarY);

    AddSceneSprite(this, "IMAGE_LoadingMenu_background_f", 640, 384, 1280, 768, 30);
    m_loadingText = AddSceneSprite(this, "IMAGE_LoadingMenu_loading_text_loading_f", 676, 715, 88, 36, 26);
    m_continueText = AddSceneSprite(this, "IMAGE_LoadingMenu_loading_text_continue_f", 673, 712, 104, 26, 26);
    m_continueText->SetVisible(false);

    PostSceneEvent(kParseEvent, kParseDelay);
    // The delay equals the slider's travel time, so the slider is hidden when it is due at the
    // right end.
    PostSceneEvent(kReadyEvent, kFillSeconds);

    m_reCover = new ReCover(this);
    SetGuiLevel(kLoadingLockedGuiLevel);
}

LoadingScene::~LoadingScene() = default;

// ---- Events ----

void LoadingScene::OnEvent(int id) {
    switch (id) {
    case kParseEvent:
        // A missing manifest is reported by the resource manager itself; the screen goes on.
        if (ResourceManager* resources = AppServices::GetResourceManager())
            resources->ParseResourcesFile(L"Res/resdb/resources2.xml");
        LoadStrategyGuide(L"Res/guide/en/guide.xml");
        break;
    case kReadyEvent:
        m_slider->SetVisible(false);
        SetGuiLevel(0);
        m_continueText->SetVisible(true);
        m_continueText->StartPulse(150, 255, 0.3f, 0.0f);
        m_loadingText->SetVisible(false);
        m_ready = true;
        break;
    case kLeaveEvent:
        // A second click can arrive before the screen is gone; the next screen must be requested
        // just once.
        if (m_leaving) return;
        m_leaving = true;
        if (GameAppServices* game = GameAppServices::Get()) game->SetNextScreen(kScreenMainMenu, true);
        m_closing = true;
        break;
    default:
        break;
    }
}

} // namespace Tide
