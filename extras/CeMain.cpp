/*
 * Builds the extras menu from layers of pictures, animations and lights, then one button per row
 * of kButtons. Each button reports back to OnButton, which compares it with m_buttons and opens
 * the matching screen above the menu, starts the bonus chapter or closes the menu. Rays and lamp
 * are kept as members because they do not follow the menu's alpha, so OnClose has to fade them
 * separately. Exit also gives the main menu its ambient sound and its input back.
 */
#include "extras/CeMain.h"

#include "core/UserAccounts.h"
#include "engine/KLog.h"
#include "extras/CeConcept.h"
#include "extras/CeMG.h"
#include "extras/CeMainBtn.h"
#include "extras/CeMusic.h"
#include "extras/CeVideo.h"
#include "extras/CeWallpapers.h"
#include "framework/AnimSprite.h"
#include "menus/MainMenuScene.h"
#include "menus/MainMenuSceneTextBtn.h"
#include "scenes/CrossFadeLightMap.h"
#include "scenes/MagicParticleEffect.h"
#include "scenes/QuenScene.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneLightMap.h"
#include "scenes/VertexAnimObj.h"
#include "scenes/VertexAnimationManager.h"

namespace Tide {

namespace {

// The mini-game list looks for the bonus chapter's win in slot 1 as well, so the two constants
// must stay equal.
constexpr int kPlaySlot = 1;
constexpr int kMenuOwnGuiLevel = 0;
// The main menu's own buttons answer again this long after the exit press.
constexpr float kMenuBackSeconds = 0.6f;
constexpr float kRayMinSeconds = 1.0f;
constexpr float kRayMaxSeconds = 3.0f;
constexpr float kMenuLightsOutSeconds = 0.3f;
constexpr int kLoopOn = 1;

// A button's picture and its light have separate rectangles, each given by centre and size. The
// light is the larger one, so that its glow reaches past the picture: for play, 168 by 82 over 134
// by 42.
struct ButtonRow {
    const char* base;
    const char* light;
    bool lockable;
    float x, y, width, height;
    float lightX, lightY, lightWidth, lightHeight;
};

// In the order of CeMain::Button.
constexpr ButtonRow kButtons[CeMain::kButtonCount] = {
    {"IMAGE_CeMenu_play-base_f", "IMAGE_CeMenu_play-not-push_lm2", true, 637, 133, 134, 42, 636, 132, 168,
     82},
    {"IMAGE_CeMenu_wallpaperes-base_f", "IMAGE_CeMenu_wallpaperes-push_lm2", false, 637, 437, 246, 38, 637,
     437, 264, 56},
    {"IMAGE_CeMenu_music-base_f", "IMAGE_CeMenu_music-push_lm2", false, 638, 225, 136, 36, 638, 225, 152, 54},
    {"IMAGE_CeMenu_conceptart-base_f", "IMAGE_CeMenu_conceptart-push_lm2", false, 640, 365, 284, 36, 640, 365,
     302, 54},
    {"IMAGE_CeMenu_minigame-base_f", "IMAGE_CeMenu_minigame-push_lm2", true, 641, 295, 248, 36, 641, 295, 266,
     54},
    {"IMAGE_CeMenu_video-base_f", "IMAGE_CeMenu_video-push_lm2", true, 637, 510, 134, 34, 637, 510, 154, 52},
    {"IMAGE_CeMenu_exit-base_f", "IMAGE_CeMenu_exit-push_lm2", false, 641, 577, 94, 34, 641, 577, 112, 52},
};

} // namespace

// The menu is made first and the mini-game list second, in the same GUI level, so the list comes
// above it. Closing the list then leaves the player in the extras menu.
void CeMain::Open(MainMenuScene& menu, bool miniGames) {
    new CeMain(&menu);
    if (miniGames) new CeMG(&menu, kGuiLevel);
}

CeMain::CeMain(QuenScene* scene) : CeContentDlgBase(scene, kGuiLevel) {
    // The ambient sound stopped here is started again by the exit branch of OnButton.
    StopAmbient();
    AddImage("IMAGE_CeMenu_background_f", 640, 384, 1280, 768);
    AddVertexAnimation(L"AlgaeCEMenu");
    AddVertexAnimation(L"FishesCEMenu");

    auto* bubbles = new MagicParticleEffect(scene, L"ce-extra/BubblesCEMenu");
    bubbles->SetLoopMode(kLoopOn);
    scene->AddToRender(bubbles, kGuiLevel);
    AttachHere(bubbles, true);

    // The two rays and the lamp keep alphas of their own: they do not take the menu's.
    AnimSprite* rays[2] = {};
    const char* const rayImages[2] = {"IMAGE_CeMenu_luchi-2_sma", "IMAGE_CeMenu_luchi-1_sma"};
    for (int i = 0; i < 2; ++i) {
        rays[i] = new AnimSprite(scene);
        rays[i]->SetImage(std::string(rayImages[i]));
        rays[i]->Place(0, 640, 384, 1280, 768);
        rays[i]->mAdditive = true;
        scene->AddToRender(rays[i], kGuiLevel);
        AttachHere(rays[i], false);
    }
    // The cross-fade drives the two ray sprites made above, so both must exist and have their
    // images before it is created.
    m_rays = new CrossFadeLightMap(scene, rays[0], rays[1], kRayMinSeconds, kRayMaxSeconds);
    scene->AddToRender(m_rays, kGuiLevel);
    AttachHere(m_rays, false);
    m_rays->Start(true);

    AddImage("IMAGE_CeMenu_plajka_f", 633, 369, 1056, 726);

    m_lamp = new SceneLightMap(scene);
    m_lamp->SetImage(std::string("IMAGE_CeMenu_lamp_lm2"));
    m_lamp->Place(0, 639, 660, 144, 140);
    m_lamp->mAdditive = true;
    m_lamp->SetRegularFlicker(150, 255, 3.0f, 1.0f);
    scene->AddToRender(m_lamp, kGuiLevel);
    AttachHere(m_lamp, false);

    // The row number becomes the button's identity, because OnButton compares against
    // m_buttons[kPlay] and so on. The rows must therefore follow the enum and not the order on
    // screen, where music at y 225 stands above wallpapers at y 437.
    for (int i = 0; i < kButtonCount; ++i) {
        const ButtonRow& b = kButtons[i];
        m_buttons[i] = new Btn(this, kGuiLevel, b.base, b.light, b.lockable, b.x, b.y, b.width, b.height,
                               b.lightX, b.lightY, b.lightWidth, b.lightHeight);
    }
}

// A missing manager or an unknown name costs only this one decoration: it is logged and the
// constructor carries on.
void CeMain::AddVertexAnimation(const wchar_t* name) {
    VertexAnimationManager* manager = VertexAnimationManager::GetInstance();
    if (manager == nullptr || manager->PeekAnimation(name) == nullptr) {
        logMessage("Tide::CeMain : WARNING : vertex animation \"%ls\" not found; the extras menu goes on "
                   "without it.",
                   name);
        return;
    }
    auto* animation = new VertexAnimObj(GetQuenScene());
    // The name goes first, because FitToAnimation needs to know which animation to fit to.
    animation->SetVertexAnimationName(name);
    animation->SetLoop(true);
    animation->FitToAnimation();
    GetQuenScene()->AddToRender(animation, kGuiLevel);
    animation->PlayAnimation(0.0f);
    AttachHere(animation, true);
}

void CeMain::OnClose() {
    // The timers are stopped before the fade, so that the cross-fade cannot start a new change of
    // the rays while they go dark. The lamp's flicker is paused for the same reason, as it drives
    // the same alpha that FadeTo changes.
    m_rays->StopTimers();
    m_rays->FadeOut(kMenuLightsOutSeconds);
    m_lamp->Pause();
    m_lamp->FadeTo(0, kMenuLightsOutSeconds, 0);
}

void CeMain::OnButton(Btn* button) {
    QuenScene* scene = GetQuenScene();
    // The result is null when the scene is not the main menu. The steps that need the menu are
    // then skipped, while the other screens still open.
    auto* menu = dynamic_cast<MainMenuScene*>(scene);
    if (button == m_buttons[kExit]) {
        if (menu != nullptr) menu->SetExtrasOpen(false);
        Close();
        PlayAmbientLoop(L"Res/Sounds/Music/Main-Menu_amb.ogg", true);
        // Replaces the return to the menu's own level that the close scheduled.
        scene->SetGuiLevelDelayed(kMenuOwnGuiLevel, kMenuBackSeconds);
    } else if (button == m_buttons[kConceptArt]) {
        new CeConcept(scene, GetGuiLevel());
    } else if (button == m_buttons[kMiniGames]) {
        new CeMG(scene, GetGuiLevel());
    } else if (button == m_buttons[kPlay]) {
        // The slot is chosen before the main menu's own play handler runs, so whatever that
        // handler does with the current slot happens in the bonus chapter's slot.
        SetSaveSlot(kPlaySlot);
        if (menu != nullptr) menu->OnButton(menu->GetPlayButton());
    } else if (button == m_buttons[kWallpapers]) {
        new CeWallpapers(scene, GetGuiLevel());
    } else if (button == m_buttons[kMusic]) {
        new CeMusic(scene, GetGuiLevel());
    } else if (button == m_buttons[kVideo]) {
        new CeVideo(scene, GetGuiLevel());
    }
}

} // namespace Tide
