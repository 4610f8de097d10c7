/*
 * Builds the compass from a base sprite and separate attached sprites, then keeps them together
 * through fading, slides, reordering and removal. The constructor adds each part to the scene
 * before attaching it, and reads the profile flag that Activate later writes. The button holds
 * plain pointers to its parts, so ReleaseParts clears them and the methods that use them test for
 * null first. A click runs through OnMouseDown to OpenMap, which hands control of the scene's
 * input to a new MapScene.
 */
#include "hud/MapBtn.h"

#include "core/NamedValueStore.h"
#include "engine/KLog.h"
#include "framework/AnimSprite.h"
#include "framework/EaseType.h"
#include "hud/MapScene.h"
#include "hud/SetSceneInputEnabled.h"
#include "scenes/HoGameScene.h"
#include "scenes/VertexAnimObj.h"
#include "scenes/VertexAnimationManager.h"

namespace Tide {

namespace {

constexpr int kMapBtnHudLevel = 4;
constexpr float kMapBtnWidth = 78.0f, kMapBtnHeight = 100.0f;
// Glass and light positions are scene coordinates, like kX and kY; the constructor converts them
// to button coordinates before attaching. The glass at (173, 639) stands 9 less in x and 17 less
// in y than the button at (182, 656).
constexpr float kGlassX = 173.0f, kGlassY = 639.0f, kGlassWidth = 64.0f, kGlassHeight = 70.0f;
constexpr float kMapBtnLightX = 175.0f, kMapBtnLightY = 638.0f, kMapBtnLightSize = 52.0f;
constexpr float kFadeInTime = 0.3f;
constexpr float kMapBtnLightFadeTime = 0.25f;
constexpr const wchar_t* kNeedleAnimation = L"CompasArrowIdle";
constexpr const wchar_t* kInitKey = L"IS_MAP_BTN_INIT";

} // namespace

// ---- Construction ----

MapBtn::MapBtn(QuenScene* scene) : GhostItem(scene), m_quenScene(scene) {
    mTypeTag = L"MapBtn";
    SetImage(L"IMAGE_MenuInventory_compas-base_f");
    SetPosition(kX, kY);
    SetSize(kMapBtnWidth, kMapBtnHeight);
    SetLayer(0);
    scene->AddToRender(this, kMapBtnHudLevel);
    SetClickable(true);

    // The needle turns only where the game has its animation; a tree without it shows the compass
    // without a needle rather than an error box in every scene.
    const VertexAnimationManager* vaos = VertexAnimationManager::GetInstance();
    if (vaos != nullptr && vaos->PeekAnimation(kNeedleAnimation) != nullptr) {
        m_needle = new VertexAnimObj(scene);
        m_needle->SetLayer(0);
        scene->AddToRender(m_needle, kMapBtnHudLevel);
        m_needle->SetVertexAnimationName(kNeedleAnimation);
        m_needle->FitToAnimation();
        m_needle->SetLoop(true);
        m_needle->PlayAnimation(0.0f);
        m_needle->SetInheritAlphaOnly(true);
        const FPoint local = WorldToLocal(m_needle->GetX(), m_needle->GetY());
        m_needle->AttachTo(this, false, false, true, true, local.x, local.y);
    }

    m_glass = new AnimSprite(scene);
    m_glass->SetImage(L"IMAGE_MenuInventory_compas-glass_f");
    m_glass->SetPosition(kGlassX, kGlassY);
    m_glass->SetSize(kGlassWidth, kGlassHeight);
    m_glass->SetLayer(0);
    scene->AddToRender(m_glass, kMapBtnHudLevel);
    m_glass->SetInheritAlphaOnly(true);
    FPoint local = WorldToLocal(kGlassX, kGlassY);
    m_glass->AttachTo(this, false, false, true, true, local.x, local.y);

    m_light = new AnimSprite(scene);
    m_light->SetImage(L"IMAGE_MenuInventory_compas-light_lm2");
    m_light->SetPosition(kMapBtnLightX, kMapBtnLightY);
    m_light->SetSize(kMapBtnLightSize, kMapBtnLightSize);
    m_light->SetLayer(0);
    m_light->SetHighlight(true);
    m_light->SetAlpha(0);
    scene->AddToRender(m_light, kMapBtnHudLevel);
    local = WorldToLocal(kMapBtnLightX, kMapBtnLightY);
    // The third flag is false here but true for the needle and glass. The light keeps its own
    // alpha, so the button's fade in Activate does not light it up; the mouse handlers drive it
    // instead.
    m_light->AttachTo(this, false, false, false, true, local.x, local.y);

    // Until the map is unlocked the compass is transparent and inert.
    if (GetProfileInt(kInitKey, 0) == 0) {
        SetAlpha(0);
        SetMouseEnabled(false);
    }
}

// A button deleted with its scene hands its parts over here; one removed during play did so when it
// was removed.
MapBtn::~MapBtn() {
    ReleaseParts();
}

void MapBtn::OnRemovedFromScene() {
    ReleaseParts();
    GhostItem::OnRemovedFromScene();
}

// Runs from both OnRemovedFromScene and the destructor. Clearing the pointers makes the second run
// do nothing, and the IsRemoved test skips parts that were already removed on their own.
void MapBtn::ReleaseParts() {
    BaseGameObj* parts[] = {m_needle, m_glass, m_light};
    for (BaseGameObj* part : parts)
        if (part != nullptr && !part->IsRemoved()) part->Remove();
    m_needle = nullptr;
    m_glass = nullptr;
    m_light = nullptr;
}

// ---- Unlocking and sliding ----

void MapBtn::Activate() {
    // The constructor reads this value, so a compass built for a later scene starts visible.
    // Clicks are accepted at once, not after the 0.3 second fade.
    SetProfileInt(kInitKey, 1);
    FadeTo(255, kFadeInTime, Linear);
    SetMouseEnabled(true);
}

void MapBtn::SlideOut() {
    // The target is absolute: y goes from 656 to 756, and a repeated call does not push the
    // compass further down.
    MoveToEased(Linear, kSlideTime, kX, kY + kSlideDistance);
}

void MapBtn::SlideIn() {
    MoveToEased(Linear, kSlideTime, kX, kY);
}

void MapBtn::BringToFront() {
    // The button goes first and the parts follow in their creation order, which keeps them drawn
    // over the base.
    m_quenScene->BringToFront(this);
    BaseGameObj* parts[] = {m_needle, m_glass, m_light};
    for (BaseGameObj* part : parts)
        if (part != nullptr) m_quenScene->BringToFront(part);
}

// ---- Mouse ----

void MapBtn::OnMouseEnter(BaseGameObj* obj) {
    GhostItem::OnMouseEnter(obj);
    if (m_light != nullptr) m_light->FadeTo(255, kMapBtnLightFadeTime, Linear);
}

void MapBtn::OnMouseLeave(BaseGameObj* obj) {
    GhostItem::OnMouseLeave(obj);
    if (m_light != nullptr) m_light->FadeTo(0, kMapBtnLightFadeTime, Linear);
}

void MapBtn::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int button, int clicks) {
    // A press reported with a click count of 2 is ignored, so a double click does not open a
    // second map.
    if (button != 0 || clicks != 1) return;
    OpenMap();
}

void MapBtn::OpenMap() {
    auto* scene = dynamic_cast<HoGameScene*>(m_quenScene);
    if (scene == nullptr) {
        logMessage("Tide::MapBtn::OpenMap : the compass is not in a game scene; no map opens.");
        return;
    }
    if (m_light != nullptr) m_light->FadeTo(0, kMapBtnLightFadeTime, Linear);
    // Input goes off and the GUI level becomes 2 before the window is built, as MapScene expects.
    // The window adds itself to the scene, so no pointer is kept; its exit click turns input back
    // on and returns the level to 0.
    SetSceneInputEnabled(scene, false);
    scene->SetGuiLevel(MapScene::kGuiLevel);
    new MapScene(scene);
}

} // namespace Tide
