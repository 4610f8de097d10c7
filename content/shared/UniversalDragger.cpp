/*
 * Carries one piece at a time, with the held pointer as the whole drag state: while it is null,
 * DragTo and EndDrag do nothing. Pointer moves go to the owner's move step, and the release runs
 * that step once more at the final point before the drag ends.
 */
#include "content/shared/UniversalDragger.h"

#include "content/shared/UniversalDraggerLst.h"
#include "scenes/QuenScene.h"

namespace Tide {

UniversalDragger::UniversalDragger(QuenScene* owner) : BaseGameObj(owner), m_owner(owner) {
    mTypeTag = L"UniversalDragger";
    owner->AddToRender(this, kGuiLevel);
    SetPosition(kX, kY);
    SetSize(kWidth, kHeight);
    mMouseBlocker = false;
    SetMouseListener(this);
}

// ---- The drag ----

void UniversalDragger::BeginDrag(BaseGameObj* piece) {
    // A change of level ends hover and press first and drops a pending delayed change.
    m_owner->SetGuiLevel(kGuiLevel);
    m_piece = piece;
}

void UniversalDragger::DragTo(float x, float y) {
    if (m_piece != nullptr && m_moveStep) m_moveStep(m_piece, x, y);
}

void UniversalDragger::EndDrag() {
    if (m_piece == nullptr) return;
    if (m_endLook) m_endLook();
    // Looked up before the pointer is cleared. A piece that doesn't derive from the listener gives
    // null here and is simply not told.
    auto* listener = dynamic_cast<UniversalDraggerLst*>(m_piece);
    // Cleared before OnDrop, so that the piece finds no drag running and could begin a new one
    // from there.
    m_piece = nullptr;
    m_owner->SetGuiLevel(0);
    if (listener != nullptr) listener->OnDrop();
}

// ---- Mouse ----

void UniversalDragger::OnMouseUp(BaseGameObj* /*obj*/, float x, float y, int button, int clicks) {
    if (button != 0 || clicks != 1 || m_piece == nullptr) return;
    DragTo(x, y);
    EndDrag();
}

void UniversalDragger::OnMouseDrag(BaseGameObj* /*obj*/, float x, float y) {
    DragTo(x, y);
}

} // namespace Tide
