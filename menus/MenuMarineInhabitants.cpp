/*
 * Shows the sea-life menu as pictures and mouse areas attached to one small sprite, and turns a
 * release on an area into a change of screen or an opened album. AreaOf maps the object under the
 * mouse to an index that the lights, pressed pictures and areas share. Closing and leaving both
 * set m_closing, after which the mouse handlers do nothing. While the menu is open the scene's GUI
 * level is 1, and it must go back to 0 for the main menu to take input again.
 */
#include "menus/MenuMarineInhabitants.h"

#include "app/AppScreenState.h"
#include "app/GameAppServices.h"
#include "engine/KLog.h"
#include "framework/SoundEffectTable.h"
#include "scenes/QuenScene.h"
#include "scenes/ShadowSceneWidget.h"

namespace Tide {

namespace {

constexpr float kFadeInSeconds = 0.25f;
constexpr float kLightSeconds = 0.1f;
constexpr float kMarineScreenFadeMs = 600.0f;
constexpr float kMarineScreenFadeDelayMs = 100.0f;
constexpr int kMarineLeavingGuiLevel = 3;

MenuMarineInhabitants::AlbumOpener s_albumOpener = nullptr;

} // namespace

void MenuMarineInhabitants::SetAlbumOpener(AlbumOpener opener) {
    s_albumOpener = opener;
}

MenuMarineInhabitants::MenuMarineInhabitants(QuenScene* scene) : Sprite(scene), m_quenScene(scene) {
    // This sprite has to be placed before the first AddMenuPicture, which works out its offsets
    // with WorldToLocal relative to it.
    Place(0, 640, 384, 1, 1);
    scene->AddToRender(this, kGuiLevel);
    scene->SetGuiLevel(kGuiLevel);

    AddMenuPicture(640, 384, 1280, 768, "IMAGE_MenuMarineInhabitants_background_f");
    m_lights[kLeft] = AddMenuPicture(394, 287, 250, 184, "IMAGE_MenuMarineInhabitants_aquarium-light_lm");
    m_lights[kRight] =
        AddMenuPicture(867, 287, 250, 184, "IMAGE_MenuMarineInhabitants_dolphin's-pool-light_lm");
    m_lights[kMiddle] =
        AddMenuPicture(627, 287, 250, 184, "IMAGE_MenuMarineInhabitants_sea-creatures-album-light_lm");
    m_exit = AddMenuPicture(628, 585, 182, 76, "IMAGE_MenuMarineInhabitants_exit-pressed_f");
    m_pressed[kLeft] =
        AddMenuPicture(390, 413, 198, 92, "IMAGE_MenuMarineInhabitants_sea-creatures-album-pressed_f");
    m_pressed[kMiddle] = AddMenuPicture(627, 413, 198, 92, "IMAGE_MenuMarineInhabitants_aquarium-presssed_f");
    m_pressed[kRight] =
        AddMenuPicture(864, 413, 194, 88, "IMAGE_MenuMarineInhabitants_dolphin's-pool-pressed_f");
    // The exit picture is its pressed look: it shows only while pressed.
    m_exit->FadeTo(0, 0.0f, 0);
    m_exit->SetAlpha(0);
    // AddMenuPicture has already started a fade to 255; a fade to 0 in no time replaces it, so
    // these pictures stay hidden until the mouse calls for them.
    for (int i = 0; i < kAreaCount; ++i) {
        m_lights[i]->mAdditive = true;
        m_lights[i]->FadeTo(0, 0.0f, 0);
        m_lights[i]->SetAlpha(0);
        m_pressed[i]->FadeTo(0, 0.0f, 0);
        m_pressed[i]->SetAlpha(0);
    }

    for (int i = 0; i < kAreaCount; ++i) {
        auto* area = new BaseGameObj(scene);
        // The areas are centred on the pressed pictures' x, so at 390, 627 and 864 with a width of
        // 230 they span 275 to 505, 512 to 742 and 749 to 979 and don't overlap.
        area->Place(0, m_pressed[i]->GetX(), 344, 230, 260);
        scene->AddToRender(area, kGuiLevel);
        const FPoint offset = WorldToLocal(area->GetX(), area->GetY());
        area->AttachTo(this, false, false, false, true, offset.x, offset.y);
        m_areas[i] = area;
    }
    m_exit->SetMouseListener(this);
    for (BaseGameObj* area : m_areas)
        area->SetMouseListener(this);
    m_lights[kRight]->SetMouseListener(this);
}

Sprite* MenuMarineInhabitants::AddMenuPicture(float x, float y, float width, float height,
                                              const std::string& imageId) {
    auto* picture = new Sprite(m_quenScene);
    picture->SetImage(imageId);
    picture->Place(0, x, y, width, height);
    m_quenScene->AddToRender(picture, kGuiLevel);
    const FPoint offset = WorldToLocal(x, y);
    picture->AttachTo(this, false, true, false, true, offset.x, offset.y);
    picture->SetAlpha(0);
    picture->FadeTo(255, kFadeInSeconds, 0);
    m_pictures.push_back(picture);
    return picture;
}

int MenuMarineInhabitants::AreaOf(BaseGameObj* obj) const {
    for (int i = 0; i < kAreaCount; ++i)
        if (m_areas[i] == obj) return i;
    // The exit gets -1 as well, so callers test for it separately and check the index before using
    // it.
    return -1;
}

void MenuMarineInhabitants::OnMouseEnter(BaseGameObj* obj) {
    if (m_closing) return;
    PlaySound("misc/cursor");
    const int area = AreaOf(obj);
    if (area >= 0) m_lights[area]->FadeTo(255, kLightSeconds, 0);
}

void MenuMarineInhabitants::OnMouseLeave(BaseGameObj* obj) {
    if (m_closing) return;
    const int area = AreaOf(obj);
    if (area >= 0) {
        m_lights[area]->FadeTo(0, kLightSeconds, 0);
        m_pressed[area]->SetAlpha(0);
    } else if (obj == m_exit) {
        m_exit->SetAlpha(0);
    }
}

void MenuMarineInhabitants::OnMouseDown(BaseGameObj* obj, float, float, int, int) {
    if (m_closing) return;
    const int area = AreaOf(obj);
    if (area >= 0)
        m_pressed[area]->SetAlpha(255);
    else if (obj == m_exit)
        m_exit->SetAlpha(255);
}

void MenuMarineInhabitants::OnMouseUp(BaseGameObj* obj, float, float, int, int) {
    if (m_closing) return;
    if (obj == m_exit) {
        m_exit->SetAlpha(0);
        Close(kCloseSeconds);
        return;
    }
    const int area = AreaOf(obj);
    if (area < 0) return;
    if (area == kLeft) {
        m_pressed[area]->SetAlpha(0);
        if (s_albumOpener != nullptr)
            s_albumOpener(*m_quenScene);
        else
            logMessage(
                "Tide::MenuMarineInhabitants : WARNING : the sea-creature album is not part of this build.");
        // No closing here: the menu stays open beneath the album, whereas the two screen areas
        // below leave it for good.
        return;
    }
    if (GameAppServices* game = GameAppServices::Get())
        game->SetNextScreen(area == kMiddle ? kScreenAquarium : kScreenDolphin, true);
    m_quenScene->SetGuiLevel(kMarineLeavingGuiLevel);
    new ShadowSceneWidget(ShadowSceneWidget::kFadeOut, m_quenScene, nullptr, kMarineScreenFadeMs,
                          kMarineScreenFadeDelayMs);
    // Set directly instead of through Close, which would fade the menu away and bring the GUI
    // level back to 0 while the screen fade runs.
    m_closing = true;
}

void MenuMarineInhabitants::Close(float seconds) {
    if (m_closing) return;
    m_closing = true;
    for (Sprite* picture : m_pictures) {
        picture->FadeTo(0, seconds, 0);
        picture->RemoveAfter(seconds);
    }
    FadeTo(0, seconds, 0);
    RemoveAfter(seconds);
    // Input returns 0.03 s after the pictures are removed: with kCloseSeconds that is 0.28 s, so a
    // click can't reach the main menu through a fading picture.
    m_quenScene->SetGuiLevelDelayed(0, seconds + 0.03f);
}

} // namespace Tide
