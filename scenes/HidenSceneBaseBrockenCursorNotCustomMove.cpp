#include "scenes/HidenSceneBaseBrockenCursorNotCustomMove.h"

#include "core/MTRand.h"
#include "scenes/HidenSceneBaseBrockenCursor.h"

#include <algorithm>

namespace Tide {

namespace {

// A random offset of -75 .. 75.
float RandomOffset() {
    return float(MTRand::Next()) / 2147483647.0f * 2.0f * HidenSceneBase::BrockenCursorNotCustomMove::kStep -
           HidenSceneBase::BrockenCursorNotCustomMove::kStep;
}

// The point kept on the picture the player sees: the window's game pixels taken back into the world.
// Kept inside it, the pointer never leaves the window.
FPoint OnPicture(HidenSceneBase& scene, float x, float y) {
    const FPoint topLeft = scene.ScreenToScene(false, 0.0f, 0.0f);
    const FPoint bottomRight = scene.ScreenToScene(false, float(scene.mWidth - 1), float(scene.mHeight - 1));
    return FPoint{std::clamp(x, topLeft.x, bottomRight.x), std::clamp(y, topLeft.y, bottomRight.y)};
}

} // namespace

HidenSceneBase::BrockenCursorNotCustomMove::BrockenCursorNotCustomMove(HidenSceneBase* scene)
    : BaseGameObj(scene), m_scene(scene) {
    mTypeTag = L"BrockenCursorNotCustomMove";
    const FPoint pointer = BrockenCursor::PointerInScene(*scene, false);
    SetPosition(pointer.x, pointer.y);
    SetLayer(0);
    scene->AddToRender(this, 0);
    RandomMove();
}

void HidenSceneBase::BrockenCursorNotCustomMove::RandomMove() {
    const float x = GetX() + RandomOffset();
    const float y = GetY() + RandomOffset();
    m_target = OnPicture(*m_scene, x, y);
    MoveTo(kSpeed, true, m_target.x, m_target.y);
}

void HidenSceneBase::BrockenCursorNotCustomMove::OnMoveFinished() {
    RandomMove();
}

void HidenSceneBase::BrockenCursorNotCustomMove::UpdateActions(float step) {
    if (IsRemoved()) return;
    if (m_scene->GetPenaltyFlag() == 0) {
        Remove();
        return;
    }
    BaseGameObj::UpdateActions(step);
    // A move may run a step past its end before it stops there.
    const FPoint at = OnPicture(*m_scene, GetX(), GetY());
    BrockenCursor::WarpPointerTo(*m_scene, at.x, at.y, false);
}

} // namespace Tide
