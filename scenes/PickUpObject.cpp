#include "scenes/PickUpObject.h"
#include "scenes/ObjectNameFields.h"

#include "core/NamedValueStore.h"
#include "engine/KLog.h"
#include "framework/EaseType.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/HoGameScene.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/KeySceneBase.h"
#include "scenes/QuenScene.h"

namespace Tide {

namespace {

constexpr const wchar_t* kTakenPrefix = L"Inventory_";
constexpr const wchar_t* kCursorTake = L"ANIM_CURSOR_TAKE";
constexpr const wchar_t* kPickUpCursorArrow = L"ANIM_CURSOR_ARROW";

std::string PickUpNarrow(const std::wstring& text) {
    std::string narrow;
    for (wchar_t c : text)
        narrow.push_back(static_cast<char>(c));
    return narrow;
}

} // namespace

// ---- Construction ----

PickUpObject::PickUpObject(ObjScene* scene, const std::wstring& contextName)
    : AnimSprite(scene), m_contextName(contextName) {
    mTypeTag = L"PickUpObject";
    SetMouseListener(this);
    mMouseBlocker = true;
}

PickUpObject::~PickUpObject() = default;

HoGameScene* PickUpObject::PlayableScene() const {
    return dynamic_cast<HoGameScene*>(mScene);
}

CloseUpLoaderBase* PickUpObject::OwningCloseUp() const {
    HoGameScene* scene = PlayableScene();
    if (scene == nullptr || m_contextName.empty()) return nullptr;
    const std::string name = PickUpNarrow(mName);
    for (CloseUpLoaderBase* closeUp : scene->GetCloseUps())
        if (closeUp != nullptr && closeUp->FindObject(name) == this) return closeUp;
    return nullptr;
}

BaseGameObj* PickUpObject::FindShadow() const {
    // A close-up's objects have names of their own: its shadow is the close-up's, never the scene's.
    if (CloseUpLoaderBase* closeUp = OwningCloseUp()) return closeUp->FindShadow(PickUpNarrow(mName));
    if (!m_contextName.empty()) return nullptr;
    auto* fileScene = dynamic_cast<XmlScene*>(mScene);
    return fileScene != nullptr ? fileScene->FindShadow(PickUpNarrow(mName)) : nullptr;
}

std::string PickUpObject::GetTakenKey() const {
    return PickUpNarrow(kTakenPrefix + mName);
}

std::wstring PickUpObject::GetItemId() const {
    return ItemIdFromObjectName(mName);
}

// ---- Placement and removal ----

void PickUpObject::OnAddedToRender() {
    // An item taken on an earlier visit never sparkles; the taken-check hides it on the first update.
    if (!GetSceneBool(kTakenPrefix + mName, false)) RegisterGlint();
    SetTimer(0.0f, kTimerCheckTaken);
}

void PickUpObject::OnTimer(int id) {
    if (id != kTimerCheckTaken) return;
    if (GetSceneBool(kTakenPrefix + mName, false)) {
        UnregisterGlint();
        SetMouseEnabled(false);
        SetAlpha(0);
        if (BaseGameObj* shadow = FindShadow()) shadow->SetAlpha(0);
        return;
    }
    if (!m_glintRemoved) RegisterGlint();
}

void PickUpObject::Remove() {
    if (IsRemoved()) return;
    BaseGameObj::Remove();
    if (HoGameScene* scene = PlayableScene()) scene->RemoveGlintPoint(mName);
    m_glintRemoved = true;
}

// ---- Glint point ----

void PickUpObject::RegisterGlint() {
    if (HoGameScene* scene = PlayableScene()) scene->AddGlintPoint(mName, mX, mY, m_contextName);
    m_glintRemoved = false;
}

void PickUpObject::UnregisterGlint() {
    if (HoGameScene* scene = PlayableScene()) scene->RemoveGlintPoint(mName);
    m_glintRemoved = true;
}

// ---- Mouse ----

void PickUpObject::SetSceneCursor(const wchar_t* name) {
    if (auto* scene = dynamic_cast<QuenScene*>(mScene))
        scene->SetCursorName(name, kCursorHotspotX, kCursorHotspotY);
}

void PickUpObject::OnMouseEnter(BaseGameObj*) {
    // The take cursor shows even with an item held: the player sees the item lying there.
    SetSceneCursor(kCursorTake);
}

void PickUpObject::OnMouseLeave(BaseGameObj*) {
    SetSceneCursor(kPickUpCursorArrow);
}

void PickUpObject::OnLeftButtonDown(BaseGameObj*, float, float) {
    auto* keyScene = dynamic_cast<KeySceneBase*>(mScene);
    // A location lets the held item be used on the spot; the item lying here waits.
    if (keyScene != nullptr && !keyScene->IsHandEmpty()) return;
    InventoryPanelBase* panel = InventoryPanelBase::GetCurrent();
    if (panel == nullptr) {
        // Nowhere to put the item: taking it would lose it for good, so it stays where it lies.
        logMessage(
            "Tide::PickUpObject : ERROR : No inventory panel takes \"%s\"; the item stays in the scene.",
            PickUpNarrow(mName).c_str());
        return;
    }
    SetMouseEnabled(false);
    FadeTo(0, kFadeOutSeconds, EaseType::Linear);
    if (BaseGameObj* shadow = FindShadow()) shadow->FadeTo(0, kFadeOutSeconds, EaseType::Linear);
    SetSceneCursor(kPickUpCursorArrow);
    const std::wstring itemId = GetItemId();
    panel->AddItem(mName, mX, mY, mWidth, mHeight, false);
    SetSceneBool(kTakenPrefix + mName, true);
    // An item of a close-up is told through its close-up, which hands it on to the location.
    if (CloseUpLoaderBase* closeUp = OwningCloseUp())
        closeUp->OnItemPickedUp(this, itemId);
    else if (keyScene != nullptr)
        keyScene->OnItemPickedUp(this, itemId);
    UnregisterGlint();
}

} // namespace Tide
