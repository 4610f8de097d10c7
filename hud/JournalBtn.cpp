/*
 * Draws the journal button in the HUD and opens the journal window from it. The constructor places
 * the button and its three attached sprites, makes the button current and registers it for note
 * changes, which switch the light. A click starts the opening animation together with a timer, and
 * that timer creates the Journal. Removal and destruction both unregister the button and give up
 * its sprites; from then on a null m_cover tells the handlers that the parts are gone.
 */
#include "hud/JournalBtn.h"

#include "core/NamedValueStore.h"
#include "engine/KLog.h"
#include "framework/AnimSprite.h"
#include "framework/EaseType.h"
#include "hud/InventoryItemKeys.h"
#include "hud/Journal.h"
#include "hud/SetSceneInputEnabled.h"
#include "scenes/QuenScene.h"
#include "scenes/SceneLightMap.h"

namespace Tide {

namespace {

constexpr int kJournalBtnHudLevel = 4;
constexpr float kJournalBtnWidth = 284.0f, kJournalBtnHeight = 164.0f;
constexpr const wchar_t* kCoverImage = L"IMAGE_inventory_journa-induced_f";
constexpr const wchar_t* kCoverHoverImage = L"IMAGE_journal-open_f";

// Returning a reference lets the same function both read and replace the pointer.
JournalBtn*& CurrentJournalBtn() {
    static JournalBtn* current = nullptr;
    return current;
}

// A part of the button: placed in the HUD level and attached at its place.
template <class Part>
Part* MakePart(QuenScene* scene, JournalBtn* button, float x, float y, float w, float h) {
    auto* part = new Part(scene);
    part->SetPosition(x, y);
    part->SetSize(w, h);
    part->SetLayer(0);
    scene->AddToRender(part, kJournalBtnHudLevel);
    // The offset is computed from the button's place at this moment, so the button must be
    // positioned before its parts are made.
    const FPoint local = button->WorldToLocal(x, y);
    part->AttachTo(button, false, false, false, true, local.x, local.y);
    return part;
}

} // namespace

JournalBtn* JournalBtn::GetCurrent() {
    return CurrentJournalBtn();
}

// ---- Construction ----

JournalBtn::JournalBtn(QuenScene* scene) : GhostItem(scene), m_quenScene(scene) {
    mTypeTag = L"JournalBtn";
    SetImage(L"IMAGE_GAME_SCENE_JOURNAL");
    SetPosition(kX, kY);
    SetSize(kJournalBtnWidth, kJournalBtnHeight);
    SetLayer(0);
    scene->AddToRender(this, kJournalBtnHudLevel);
    SetMouseListener(this);
    DisableHighlight();

    m_cover = MakePart<AnimSprite>(scene, this, 219.0f, 698.0f, 136.0f, 130.0f);
    m_cover->SetImage(kCoverImage);
    m_cover->SetVisible(GetProfileInt(L"IS_JOURNAL_INITIALIZED", 0) != 0);

    m_opening = MakePart<AnimSprite>(scene, this, 203.0f, 678.0f, 198.0f, 174.0f);
    // Started and stopped at once so that the sprite already has its animation: OnMouseDown later
    // asks it for the animation id and the frames.
    m_opening->PlayAnimation(L"ANIM_journal_open", true);
    m_opening->StopAnimation();
    m_opening->SetVisible(false);

    m_light = MakePart<SceneLightMap>(scene, this, 202.0f, 652.0f, 82.0f, 92.0f);
    m_light->SetImage(L"IMAGE_journal-light_lm2");
    m_light->mAdditive = true;
    m_light->SetRegularFlicker(255, 150, 2.0f, 0.5f);
    m_light->SetVisible(false);

    CurrentJournalBtn() = this;
    JournalSystem::AddListener(this);
    m_registered = true;
    // Picks up notes that were already new before this button existed. It may switch m_light, so
    // it comes after the parts are made.
    OnNotesChanged();
}

// A button deleted with its scene hands its parts over and unregisters here; one removed during play
// did so when it was removed.
JournalBtn::~JournalBtn() {
    Unregister();
    ReleaseParts();
}

void JournalBtn::OnRemovedFromScene() {
    Unregister();
    ReleaseParts();
    GhostItem::OnRemovedFromScene();
}

void JournalBtn::Unregister() {
    // An older button that goes after a newer one was made must not clear the newer one's entry.
    if (CurrentJournalBtn() == this) CurrentJournalBtn() = nullptr;
    if (m_registered) JournalSystem::RemoveListener(this);
    m_registered = false;
}

void JournalBtn::ReleaseParts() {
    AnimSprite* parts[] = {m_cover, m_opening, m_light};
    for (AnimSprite* part : parts)
        if (part != nullptr && !part->IsRemoved()) part->Remove();
    // Cleared together, so testing m_cover alone is enough for all three, and a second call finds
    // nothing to remove.
    m_cover = m_opening = nullptr;
    m_light = nullptr;
}

// ---- The light ----

void JournalBtn::OnNotesChanged() {
    if (JournalSystem::HasNewNote())
        LightOn();
    else
        LightOff();
}

void JournalBtn::LightOn() {
    // A note that arrives before the journal is picked up sets m_lit but leaves the light hidden;
    // the timer started by RevealFrom shows it then.
    if (!m_lit && JournalSystem::IsJournalInitialized() && m_light != nullptr) m_light->SetVisible(true);
    m_lit = true;
}

void JournalBtn::LightOff() {
    if (m_lit && m_light != nullptr) m_light->SetVisible(false);
    m_lit = false;
}

// ---- Timers ----

void JournalBtn::OnTimer(int id) {
    GhostItem::OnTimer(id);
    if (m_cover == nullptr) return;
    if (id == kLightTimer) {
        m_light->SetVisible(true);
    } else if (id == kOpenTimer) {
        SetSceneInputEnabled(m_quenScene, false);
        m_cover->SetVisible(true);
        // OnMouseDown refuses clicks while this sprite is visible, so hiding it also makes the
        // button clickable again.
        m_opening->SetVisible(false);
        new Journal(m_quenScene, kJournalGuiLevel, kJournalFadeTime);
    }
}

// ---- Mouse ----

void JournalBtn::OnMouseEnter(BaseGameObj* obj) {
    GhostItem::OnMouseEnter(obj);
    if (m_cover != nullptr) m_cover->SetImage(kCoverHoverImage);
}

void JournalBtn::OnMouseLeave(BaseGameObj* obj) {
    GhostItem::OnMouseLeave(obj);
    if (m_cover != nullptr) m_cover->SetImage(kCoverImage);
}

void JournalBtn::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int button, int clicks) {
    if (button != 0 || clicks != 1 || m_cover == nullptr) return;
    m_cover->SetImage(kCoverImage);
    // The button takes no items: with one on the cursor the click is the panel's.
    if (IsItemInHand(m_quenScene)) return;
    if (JournalSystem::GetAddedNotesCount() == 0 || !JournalSystem::IsJournalInitialized()) return;
    // Opening already: the window is on its way.
    if (m_opening->IsVisible()) return;
    // A light still pending from RevealFrom would otherwise come on over the opening animation.
    KillTimer(kLightTimer);
    m_quenScene->SetGuiLevel(kJournalGuiLevel);
    m_cover->SetVisible(false);
    m_light->SetVisible(false);
    m_opening->SetVisible(true);
    m_opening->PlayAnimation(m_opening->GetAnimationId(), true);
    const float fps = m_opening->GetFramesPerSecond();
    // The time of one pass: 12 frames at 24 frames per second give 0.5 s. A rate of zero gives 0
    // instead of a division by zero.
    const float pass = fps > 0.0f ? float(m_opening->GetFrames().size()) / fps : 0.0f;
    SetTimer(pass, kOpenTimer);
}

// ---- Picking up, sliding, order ----

void JournalBtn::RevealFrom(float x, float y) {
    // Stored before the null check, so the pick-up is remembered even when the cover has gone.
    SetProfileInt(L"IS_JOURNAL_INITIALIZED", 1);
    if (m_cover == nullptr) return;
    // The target is the cover's own place and size, so they must be read before the lines below
    // overwrite them.
    const float homeX = m_cover->GetX(), homeY = m_cover->GetY();
    const float homeWidth = m_cover->GetWidth(), homeHeight = m_cover->GetHeight();
    m_cover->SetSize(30.0f, 30.0f);
    m_cover->SetPosition(x, y);
    m_cover->SetAlpha(0);
    m_cover->SetVisible(true);
    // Fade, move and growth share one duration, so the cover arrives opaque, in place and at full
    // size together after 0.4 s.
    m_cover->FadeTo(255, kRevealTime, Linear);
    m_cover->MoveToEased(Linear, kRevealTime, homeX, homeY);
    m_cover->SizeTo(kRevealTime, Linear, homeWidth, homeHeight);
    if (JournalSystem::GetAddedNotesCount() > 0) SetTimer(kRevealLightDelay, kLightTimer);
}

void JournalBtn::SlideOut() {
    // The target is absolute (y 686 + 100 = 786), so calling this twice does not slide the button
    // further.
    MoveToEased(Linear, kSlideTime, kX, kY + kSlideDistance);
}

void JournalBtn::SlideIn() {
    MoveToEased(Linear, kSlideTime, kX, kY);
}

void JournalBtn::BringToFront() {
    m_quenScene->BringToFront(this);
    if (m_cover == nullptr) return;
    // The parts follow the button, the light last, so that each ends up in front of the one
    // before.
    m_quenScene->BringToFront(m_cover);
    m_quenScene->BringToFront(m_opening);
    m_quenScene->BringToFront(m_light);
}

} // namespace Tide
