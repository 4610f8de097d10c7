/*
 * Moves one button and keeps the beam ends tied to it in step. A drag goes through DragTo, which
 * clamps, moves, updates the beams and then lets the owner trace and test the board. A glide sets
 * m_following instead, so Update pulls the beams along until EndGlide clears the flag and saves
 * the place.
 */
#include "content/bonus/CE_TempleRuinsMGPoint.h"

#include "core/NamedValueStore.h"
#include "content/bonus/CE_TempleRuinsMGLaser.h"
#include "content/shared/UniversalDragger.h"
#include "framework/EaseType.h"

#include <algorithm>

namespace Tide {

using Point = CE_TempleRuinsMG::Point;

Point::Point(CE_TempleRuinsMG* owner, int id, float x, float y) : Sprite(owner), m_owner(owner), m_id(id) {
    mTypeTag = L"CE_TempleRuinsMG::Point";
    SetImage(std::string(kImage));
    SetSize(kWidth, kHeight);
    SetLayer(kLayer);
    SetPosition(x, y);
    m_start = FPoint{x, y};
    owner->AddToRender(this, 0);
    SetMouseListener(this);
    SetClickable(true);
}

void Point::ForgetBeam(const Laser* beam) {
    // The connections are plain pointers, so a beam has to be forgotten here before it is deleted;
    // UpdateBeams would otherwise call into it.
    std::erase_if(m_connections, [beam](const auto& c) { return c.first == beam; });
}

void Point::UpdateBeams() {
    const FPoint here = GetPlace();
    for (const auto& [beam, isEnd] : m_connections) {
        // Only the end tied to this button changes; the other is read back from the beam and
        // passed on as it was.
        if (isEnd)
            beam->SetEnds(beam->GetStart(), here);
        else
            beam->SetEnds(here, beam->GetEnd());
    }
}

// ---- Saved place ----

void Point::SavePosition() {
    SetSceneFloat(PointXKey(m_id), GetX());
    SetSceneFloat(PointYKey(m_id), GetY());
}

void Point::LoadPosition(const FPoint& place) {
    SetPosition(place.x, place.y);
    UpdateBeams();
}

// ---- The drag ----

void Point::DragTo(float x, float y) {
    const FPoint target = m_owner->ClampToPlayArea(FPoint{x + m_dragOffset.x, y + m_dragOffset.y});
    SetPosition(target.x, target.y);
    // The beams need their new ends before the trace, and the trace has to run before the circles
    // are asked.
    UpdateBeams();
    m_owner->TraceBeams();
    if (m_owner->AllCirclesLit()) {
        // The drag ends here and stores the place; later moves of this gesture find no piece.
        if (UniversalDragger* dragger = m_owner->GetDragger()) dragger->EndDrag();
        m_owner->Solve();
    }
}

void Point::OnDrop() {
    SavePosition();
}

// ---- Glides ----

void Point::GlideTo(const FPoint& target, float seconds) {
    // Set before the move starts, because OnMoveFinished ends a glide only while this flag is on.
    m_following = true;
    m_glideTarget = target;
    MoveToEased(Linear, seconds, target.x, target.y);
}

void Point::MoveToSolution(float seconds) {
    GlideTo(m_solution, seconds);
}

void Point::MoveToStart(float seconds) {
    GlideTo(m_start, seconds);
}

void Point::EndGlide() {
    m_following = false;
    UpdateBeams();
    SavePosition();
}

void Point::FinishGlide() {
    // Without a running glide m_glideTarget is stale, so the button must stay where it is.
    if (!m_following) return;
    SetPosition(m_glideTarget.x, m_glideTarget.y);
    // The running move ends on its next step, at this same place.
    MoveToEased(Linear, 0.0f, m_glideTarget.x, m_glideTarget.y);
    // Clears m_following, so the finish of the zero-length move does not end the glide and save a
    // second time.
    EndGlide();
}

void Point::OnMoveFinished() {
    Sprite::OnMoveFinished();
    // A glide's end stores the place, so that a reset survives leaving the scene.
    if (m_following) EndGlide();
}

void Point::Update(float now) {
    Sprite::Update(now);
    if (m_following) UpdateBeams();
}

// ---- Mouse ----

void Point::OnMouseDown(BaseGameObj* /*obj*/, float x, float y, int /*button*/, int /*clicks*/) {
    if (!m_shown) return;
    m_owner->BeginPointDrag(this, x, y);
}

void Point::OnMouseEnter(BaseGameObj* /*obj*/) {
    if (!m_shown) return;
    m_owner->SetCursorFor(true);
    SetHighlight(true);
}

void Point::OnMouseLeave(BaseGameObj* /*obj*/) {
    if (!m_shown) return;
    m_owner->SetCursorFor(false);
    SetHighlight(false);
}

} // namespace Tide
