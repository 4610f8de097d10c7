/*
 * Runs the menu button as three objects: an invisible carrier that handles the mouse, a plate that
 * passes its mouse events to the carrier, and an additive highlight. Plate and highlight are
 * attached to the carrier, so sliding the carrier moves them too. The pause menu opens through one
 * registered function that all buttons share. The parts are released on removal or in the
 * destructor, whichever comes first.
 */
#include "hud/GameMenuBtn.h"

#include "engine/KLog.h"
#include "framework/AnimSprite.h"
#include "framework/EaseType.h"
#include "hud/InventoryItemKeys.h"
#include "hud/InventoryPanel.h"
#include "scenes/QuenScene.h"

namespace Tide {

namespace {

constexpr int kMenuBtnHudLevel = 4;
constexpr float kMenuBtnWidth = 176.0f, kMenuBtnHeight = 50.0f;
constexpr float kHighlightX = 278.0f, kHighlightY = 733.0f, kHighlightWidth = 156.0f,
                kHighlightHeight = 70.0f;

// Returns a reference so that the setter and the getter work on the same slot; it is null until a
// menu registers.
GameMenuBtn::PauseMenuOpener& PauseOpenerSlot() {
    static GameMenuBtn::PauseMenuOpener opener = nullptr;
    return opener;
}

} // namespace

void GameMenuBtn::SetPauseMenuOpener(PauseMenuOpener opener) {
    PauseOpenerSlot() = opener;
}

GameMenuBtn::PauseMenuOpener GameMenuBtn::GetPauseMenuOpener() {
    return PauseOpenerSlot();
}

// ---- Construction ----

GameMenuBtn::GameMenuBtn(QuenScene* scene) : GhostItem(scene), m_quenScene(scene) {
    mTypeTag = L"GameMenuBtn";
    SetImage(L"IMAGE_GAMEUI_MENUBTN");
    SetPosition(kX, kY);
    SetSize(kMenuBtnWidth, kMenuBtnHeight);
    SetLayer(0);
    scene->AddToRender(this, kMenuBtnHudLevel);
    SetVisible(false);
    SetClickable(true);
    // The carrier takes no mouse input of its own; events reach it through the plate, which names
    // it as listener.
    SetMouseEnabled(false);

    m_plate = new AnimSprite(scene);
    m_plate->SetImage(L"IMAGE_GAMEUI_MENUBTN");
    m_plate->SetPosition(kX, kY);
    m_plate->SetSize(kMenuBtnWidth, kMenuBtnHeight);
    m_plate->SetLayer(0);
    scene->AddToRender(m_plate, kMenuBtnHudLevel);
    m_plate->SetMouseListener(this);
    m_plate->SetClickable(true);
    // Attached without following visibility: the button object stays invisible, the plate shows.
    m_plate->AttachTo(this, false, false, false, true, 0.0f, 0.0f);

    m_highlight = new AnimSprite(scene);
    m_highlight->SetImage(L"IMAGE_menubtnFront");
    m_highlight->SetPosition(kHighlightX, kHighlightY);
    m_highlight->SetSize(kHighlightWidth, kHighlightHeight);
    m_highlight->SetLayer(0);
    m_highlight->mAdditive = true;
    scene->AddToRender(m_highlight, kMenuBtnHudLevel);
    m_highlight->SetVisible(false);
    // The highlight is not centred on the plate: it stands 278 - 297 = -19 in x and 733 - 743 =
    // -10 in y from it. The local offset keeps that gap while the button slides.
    const FPoint local = WorldToLocal(kHighlightX, kHighlightY);
    m_highlight->AttachTo(this, false, false, false, true, local.x, local.y);
}

// A button deleted with its scene hands its parts over here; one removed during play did so when it
// was removed.
GameMenuBtn::~GameMenuBtn() {
    ReleaseParts();
}

void GameMenuBtn::OnRemovedFromScene() {
    ReleaseParts();
    GhostItem::OnRemovedFromScene();
}

void GameMenuBtn::ReleaseParts() {
    // Goes through the addresses of the members so that each is also set to null; a second call
    // then finds nothing to do. A part the scene has already removed is not removed again.
    for (AnimSprite** part : {&m_plate, &m_highlight}) {
        if (*part != nullptr && !(*part)->IsRemoved()) (*part)->Remove();
        *part = nullptr;
    }
}

// ---- Frames ----

void GameMenuBtn::UpdateActions(float step) {
    GhostItem::UpdateActions(step);
    // The parts are gone once ReleaseParts has run.
    if (m_plate == nullptr) return;
    // The order is repeated at each step: plate, highlight over it, then the inventory's arrows
    // over both.
    m_quenScene->BringToFront(m_plate);
    m_quenScene->BringToFront(m_highlight);
    // The plate lies under the open inventory's west arrow: the arrows stay in front of it.
    InventoryPanel::KeepArrowsInFrontIn(m_quenScene);
}

void GameMenuBtn::BringToFront() {
    m_quenScene->BringToFront(this);
    if (m_plate == nullptr) return;
    m_quenScene->BringToFront(m_plate);
    m_quenScene->BringToFront(m_highlight);
}

void GameMenuBtn::SlideOut() {
    // The target is 743 + 100 = 843, so the plate, 50 high, spans 818 to 868 and is out of a view
    // 768 high. Both slides aim at fixed places, so repeated calls do not add up.
    MoveToEased(Linear, kSlideTime, kX, kY + kSlideDistance);
}

void GameMenuBtn::SlideIn() {
    MoveToEased(Linear, kSlideTime, kX, kY);
}

// ---- Mouse ----

void GameMenuBtn::OnMouseEnter(BaseGameObj* obj) {
    GhostItem::OnMouseEnter(obj);
    if (m_highlight != nullptr) m_highlight->SetVisible(true);
}

void GameMenuBtn::OnMouseLeave(BaseGameObj* obj) {
    GhostItem::OnMouseLeave(obj);
    if (m_highlight != nullptr) m_highlight->SetVisible(false);
}

void GameMenuBtn::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int button, int clicks) {
    if (button != 0 || clicks != 1) return;
    // With an item on the cursor the click is the panel's: it sends the item back.
    if (IsItemInHand(m_quenScene)) return;
    // Without a registered menu the click is only logged.
    if (PauseOpenerSlot() == nullptr) {
        logMessage("Tide::GameMenuBtn::OnMouseDown : no pause menu is registered; none opens.");
        return;
    }
    PauseOpenerSlot()(*m_quenScene);
}

} // namespace Tide
