/*
 * Takes input away from the scene for the misclick penalty and hands it back at the end. The
 * constructor sets the penalty flag, GUI level 1, an empty cursor and the input lock, and OnTimer
 * reverses these four. Finish only chooses how long to wait, so the scene stays locked until its
 * timer fires. The overlay exists only with the game's own cursor on, and its absence tells the
 * later steps that the system pointer is in use.
 */
#include "scenes/HidenSceneBaseBrockenCursor.h"

#include "app/GameAppServices.h"
#include "engine/KInput.h"

#include <algorithm>
#include <cmath>

namespace Tide {

// ---- Construction ----

HidenSceneBase::BrockenCursor::BrockenCursor(HidenSceneBase* scene) : AnimSprite(scene), m_scene(scene) {
    mTypeTag = L"BrockenCursor";
    m_startTime = scene->GetGuiClock();
    AddToRender(kHudLevel);
    // The scene deletes it with itself should it close before the penalty ends.
    scene->KeepHudObject(this);
    SetSize(kWidth, kHeight);
    // The sprite's position is also the record of the held pointer: GetHeldPointer takes the same
    // offsets off again, so moving the sprite would move the point the pointer is pinned to.
    const FPoint pointer = PointerInScene(*scene, true);
    SetPosition(pointer.x + kOffsetX, pointer.y + kOffsetY);
    scene->SetPenaltyFlag(1);
    scene->SetGuiLevel(1);
    scene->SetCursorName(L"IMAGE_CURSOR_NONE", kHotspotX, kHotspotY);
    scene->SetInputLock(1);
    if (!CustomCursorsOn()) return;
    // Drawn after the cursor, at the same place in the world's coordinates, on the GUI clock that
    // the after-cursor list runs on.
    const FPoint world = PointerInScene(*scene, false);
    m_overlay = new AnimSprite(scene);
    m_overlay->mUsesGuiClock = true;
    m_overlay->SetSize(kWidth, kHeight);
    m_overlay->SetPosition(world.x + kOffsetX, world.y + kOffsetY);
    m_overlay->PlayAnimation(std::wstring(kOnAnimation), true);
    scene->AfterCursorObjects().push_back(m_overlay);
}

// Only the scene base's lists are touched here: a scene that closes during the penalty deletes the
// sprite after its hidden-object part is gone.
HidenSceneBase::BrockenCursor::~BrockenCursor() {
    DropOverlay();
}

void HidenSceneBase::BrockenCursor::DropOverlay() {
    if (m_overlay == nullptr) return;
    // Out of the list before the delete, so that the after-cursor list never holds a dead pointer.
    m_scene->AfterCursorObjects().remove(m_overlay);
    delete m_overlay;
    m_overlay = nullptr;
}

// ---- Ticks ----

void HidenSceneBase::BrockenCursor::UpdateActions(float step) {
    AnimSprite::UpdateActions(step);
    // Without an overlay the wanderer moves the system pointer, and holding it here as well would
    // work against that.
    if (m_overlay == nullptr || IsRemoved()) return;
    const FPoint held = GetHeldPointer();
    WarpPointerTo(*m_scene, held.x, held.y, true);
}

void HidenSceneBase::BrockenCursor::Finish() {
    // A second call must not set the timer again and put off the release.
    if (m_finishing) return;
    m_finishing = true;
    if (m_overlay == nullptr) {
        SetTimer(kPlainFinishSeconds, kTimerDone);
        return;
    }
    m_overlay->PlayAnimation(std::wstring(kOffAnimation), true);
    // The wait is one pass of the off animation, so 12 frames at 24 frames per second give 0.5 s.
    // If that animation is not the current one or has no frame rate, the short fixed time avoids a
    // wrong length or a division by zero.
    const float fps = m_overlay->GetFramesPerSecond();
    const float passTime = m_overlay->GetAnimationId() == kOffAnimation && fps > 0.0f
                               ? float(m_overlay->GetFrames().size()) / fps
                               : kPlainFinishSeconds;
    SetTimer(passTime, kTimerDone);
}

void HidenSceneBase::BrockenCursor::OnTimer(int id) {
    if (id != kTimerDone) return;
    m_scene->SetPenaltyFlag(0);
    m_scene->SetGuiLevel(0);
    m_scene->SetCursorName(L"ANIM_CURSOR_ARROW", kHotspotX, kHotspotY);
    m_scene->SetInputLock(0);
    // UpdateMissCounting starts a new penalty only while this pointer is null.
    if (m_scene->GetPenaltyCursor() == this) m_scene->SetPenaltyCursor(nullptr);
    DropOverlay();
    Remove();
}

// ---- Pointer ----

bool HidenSceneBase::BrockenCursor::CustomCursorsOn() {
    GameAppServices* game = GameAppServices::Get();
    return game == nullptr || game->IsCustomCursorsEnabled();
}

FPoint HidenSceneBase::BrockenCursor::PointerInScene(const HidenSceneBase& scene, bool gui) {
    return scene.ScreenToScene(gui, float(scene.GetLastScreenPointerX()),
                               float(scene.GetLastScreenPointerY()));
}

void HidenSceneBase::BrockenCursor::WarpPointerTo(HidenSceneBase& scene, float x, float y, bool gui) {
    const FPoint screen = scene.SceneToScreen(x, y, gui);
    const WidgetPoint origin = scene.GetAbsPos();
    KInput::setMousePosition(int(std::lround(screen.x)) + origin.x, int(std::lround(screen.y)) + origin.y);
}

} // namespace Tide
