/*
 * Turns mouse and drag events on a root into calls on the scene, and keeps the attached lines in
 * step. A press is passed to the scene to begin the drag, each drag report moves the lines and
 * rechecks the net, and the drop saves the place.
 */
#include "content/chapter2/CH2_CrimsonFlower_MGRoot.h"

#include "content/chapter2/CH2_CrimsonFlower_MGLine.h"
#include "scenes/SceneNodeRecord.h"

#include <algorithm>

namespace Tide {

CH2_CrimsonFlower_MG::Root::Root(CH2_CrimsonFlower_MG* scene, const SceneNodeRecord& node, int index,
                                 bool fixed)
    : AnimSprite(scene), m_scene(scene), m_index(index), m_fixed(fixed) {
    mTypeTag = L"CH2_CrimsonFlower_MG::Root";
    SetPosition(node.x, node.y);
    SetSize(node.width, node.height);
    SetLayer(node.layer);
    if (!fixed) {
        SetImage(node.imageId);
        SetMouseListener(this);
        SetClickable(true);
    }
}

void CH2_CrimsonFlower_MG::Root::ForgetLine(const Line* line) {
    std::erase(m_lines, line);
}

void CH2_CrimsonFlower_MG::Root::UpdateLines() {
    for (Line* line : m_lines)
        line->Update();
}

void CH2_CrimsonFlower_MG::Root::OnMouseDown(BaseGameObj* /*obj*/, float x, float y, int button, int clicks) {
    // A fixed root never starts a drag, nor does an inactive one, a double click or a button other
    // than 0.
    if (button != 0 || clicks != 1 || !m_active || m_fixed) return;
    m_scene->BeginRootDrag(this, x, y);
}

void CH2_CrimsonFlower_MG::Root::OnMouseEnter(BaseGameObj* /*obj*/) {
    if (!m_active) return;
    SetHighlight(true);
    m_scene->SetCursorFor(true);
}

void CH2_CrimsonFlower_MG::Root::OnMouseLeave(BaseGameObj* /*obj*/) {
    if (!m_active) return;
    SetHighlight(false);
    m_scene->SetCursorFor(false);
}

void CH2_CrimsonFlower_MG::Root::OnDrag(FPoint& /*value*/, bool /*armed*/) {
    // The lines go first: Update sets each one clear, so a check made earlier would use old ends
    // and lose its marks.
    UpdateLines();
    m_scene->CheckCrossings();
}

void CH2_CrimsonFlower_MG::Root::OnDrop() {
    m_scene->SaveRootPosition(this);
}

} // namespace Tide
