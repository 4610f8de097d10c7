/*
 * Sits between a location's own objects and two optional helpers, the inventory panel and the hint
 * button, both obtained from the registered KeySceneHud while the scene is constructed. Either may
 * be null, so each use of the panel tests the pointer first and falls back to the base scene or
 * does nothing. Input goes to the base scene first and then to the panel, converted to interface
 * coordinates. Both pointers are handed to KeepHudObject for their lifetime, and DeleteObject
 * clears them when their object goes early.
 */
#include "scenes/KeySceneBase.h"

#include "framework/BaseGameObj.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/KeySceneHud.h"
#include "scenes/PlayableSceneHooks.h"

namespace Tide {

namespace {

constexpr const wchar_t* kEmptyHand = L"NOTHING";

} // namespace

// ---- Construction ----

KeySceneBase::KeySceneBase(TideAppBase* app, const std::string& backSceneId, bool withHintButton)
    : HoGameScene(app, backSceneId) {
    CreateBackCatcher();
    KeySceneHud& hud = KeySceneHud::Get();
    // The scene is still under construction here, so virtual calls the HUD makes on it reach this
    // class's versions, not those of a derived location.
    m_inventoryPanel = hud.CreateInventoryPanel(*this, this);
    // A panel that is an object of the HUD level is the scene's: it goes with the scene.
    if (auto* panel = dynamic_cast<BaseGameObj*>(m_inventoryPanel)) KeepHudObject(panel);
    if (withHintButton) m_hintButton = hud.CreateHintButton(*this, this);
    // So is the hint button: a scene deleted directly frees it.
    if (m_hintButton) KeepHudObject(m_hintButton);
    hud.ShowPendingHidenCompleteWindow(*this);
    hud.BringHudButtonsToFront(*this);
}

// The panel and the hint button are deleted with the scene's other HUD objects.
KeySceneBase::~KeySceneBase() = default;

void KeySceneBase::DeleteObject(BaseGameObj* obj) {
    // The panel's interface is not itself a BaseGameObj, so the cast is needed to compare the two.
    // It must run before the base call below, while the panel is still alive. A panel of another
    // kind casts to null, which the test of obj keeps from matching.
    if (obj != nullptr && m_inventoryPanel != nullptr && obj == dynamic_cast<BaseGameObj*>(m_inventoryPanel))
        m_inventoryPanel = nullptr;
    if (obj != nullptr && obj == m_hintButton) m_hintButton = nullptr;
    HoGameScene::DeleteObject(obj);
}

// ---- Input ----
// The panel sees every event after the scene's own objects, in interface coordinates.

FPoint KeySceneBase::InterfacePoint(int x, int y) const {
    return ObjScene::ScreenToScene(float(x), float(y), true);
}

void KeySceneBase::OnMouseDown(int x, int y, int button, int clicks) {
    if (clicks == 1) KeySceneHud::Get().HideMessageLine(*this);
    QuenScene::OnMouseDown(x, y, button, clicks);
    // Tested only after the scene's handling, because a click handler may have passed the panel to
    // DeleteObject.
    if (m_inventoryPanel == nullptr) return;
    const FPoint at = InterfacePoint(x, y);
    m_inventoryPanel->MouseDown(at.x, at.y, button, clicks);
}

void KeySceneBase::MouseMove(int x, int y) {
    HoGameScene::MouseMove(x, y);
    if (m_inventoryPanel == nullptr) return;
    const FPoint at = InterfacePoint(x, y);
    m_inventoryPanel->MouseMove(at.x, at.y);
}

void KeySceneBase::MouseDrag(int x, int y) {
    QuenScene::MouseDrag(x, y);
    if (m_inventoryPanel == nullptr) return;
    const FPoint at = InterfacePoint(x, y);
    // A drag only refreshes the panel's hover state; MouseMove of the panel is not called.
    m_inventoryPanel->UpdateHover(at.x, at.y);
}

void KeySceneBase::UpdateScene(double gameClock) {
    HoGameScene::UpdateScene(gameClock);
}

bool KeySceneBase::IsHandEmpty() const {
    if (m_inventoryPanel == nullptr) return HoGameScene::IsHandEmpty();
    return m_inventoryPanel->GetHandItem() == kEmptyHand;
}

void KeySceneBase::SuppressNextInventoryClick() {
    if (m_inventoryPanel == nullptr)
        HoGameScene::SuppressNextInventoryClick();
    else
        m_inventoryPanel->SuppressNextClick();
}

// ---- Hints ----

bool KeySceneBase::OnHintRequest(bool& handled, FPoint& point) {
    if (!IsHandEmpty()) return false;
    bool otherLocation = false;
    handled = KeySceneHud::Get().FindHint(m_currentCloseUpName, m_inventoryPanel, GetLocationName(),
                                          otherLocation, point);
    // A hint leading to another location gives handled true but a return of false: the point is
    // shown and the charge stays.
    if (handled) return !otherLocation;
    PlayableSceneHooks::Get().ShowMessageLine(
        m_currentCloseUpName.empty() ? kNoHintInScene : kNoHintInCloseUp, 0.0f);
    return false;
}

// ---- Monologues ----

void KeySceneBase::OnMonologBegin(int id) {
    (void)id;
    if (m_inventoryPanel != nullptr) m_inventoryPanel->Hide();
}

void KeySceneBase::OnMonologClosed(int id) {
    HoGameScene::OnMonologClosed(id);
    if (m_inventoryPanel != nullptr) m_inventoryPanel->Show();
}

std::wstring KeySceneBase::HeldItem() const {
    return m_inventoryPanel != nullptr ? m_inventoryPanel->GetHandItem() : std::wstring(L"NOTHING");
}

CloseUpLoaderBase* KeySceneBase::OpenedCloseUp(const char* id) const {
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
    // The name is set separately from the close-up stack, so both must agree. `id` must not be
    // null, as it is compared with a std::string.
    return closeUp != nullptr && GetCurrentCloseUpName() == id ? closeUp : nullptr;
}

} // namespace Tide
