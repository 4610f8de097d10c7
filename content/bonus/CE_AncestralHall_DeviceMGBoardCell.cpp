/*
 * Holds the state of one board cell and shows it through two lights, one for a possible jump and
 * one for a mark. A click goes to the owner, which decides about the jump; the cell itself changes
 * only when SetVisited, SetAvailable or Hide is called. Both lights may be null, as the move light
 * is cloned later and the visited light is handed in from outside.
 */
#include "content/bonus/CE_AncestralHall_DeviceMGBoardCell.h"

#include "content/shared/MiniGamePieces.h"
#include "framework/EaseType.h"
#include "scenes/NodeSprite.h"
#include "scenes/SceneLightMap.h"
#include "scenes/SceneNodeRecord.h"

namespace Tide {

using Cell = CE_AncestralHall_DeviceMG::Board::BoardCell;

Cell::BoardCell(CE_AncestralHall_DeviceMG* owner, int index, int x, int y)
    : AnimSprite(owner), m_owner(owner), m_index(index), m_x(x), m_y(y) {
    mTypeTag = L"CE_AncestralHall_DeviceMG::Board::BoardCell";
    SetMouseListener(this);
    SetClickable(true);
    // The cell takes no mouse input until SetAvailable turns it on.
    SetMouseEnabled(false);
}

void Cell::TakeNode(const SceneNodeRecord& node) {
    m_hasNode = true;
    NodeSprite::Dress(this, node);
    SetAlpha(0);
}

void Cell::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int button, int clicks) {
    if (button != 0 || clicks != 1 || m_visited) return;
    m_owner->OnCellPressed(m_x, m_y);
}

void Cell::SetVisited(bool visited, float seconds) {
    m_visited = visited;
    if (visited) {
        if (m_moveLight != nullptr) {
            m_moveLight->Pause();
            m_moveLight->FadeTo(0, seconds, Linear);
        }
        if (m_visitedLight != nullptr) {
            m_visitedLight->Resume();
            m_visitedLight->SetHighlight(true);
        }
        // A marked cell can no longer be a target, so the flag and the mouse go off together with
        // the move light.
        m_available = false;
        SetMouseEnabled(false);
        return;
    }
    // Unmarking darkens both lights but leaves m_available and the mouse as they are; those belong
    // to SetAvailable.
    for (SceneLightMap* light : {m_moveLight, m_visitedLight}) {
        if (light == nullptr) continue;
        light->Pause();
        light->FadeTo(0, seconds, Linear);
    }
    if (m_visitedLight != nullptr) m_visitedLight->SetHighlight(false);
}

void Cell::SetAvailable(bool on, float seconds) {
    m_available = on;
    SwitchLightMap(m_moveLight, on, seconds);
    SetMouseEnabled(on);
}

void Cell::Hide(float seconds) {
    for (BaseGameObj* obj : {static_cast<BaseGameObj*>(m_moveLight),
                             static_cast<BaseGameObj*>(m_visitedLight), static_cast<BaseGameObj*>(this)}) {
        if (obj == nullptr) continue;
        // The list also holds the cell itself, which is no light and has nothing to pause, hence
        // the cast.
        if (auto* light = dynamic_cast<SceneLightMap*>(obj)) light->Pause();
        obj->FadeTo(0, seconds, Linear);
    }
    m_available = false;
    SetMouseEnabled(false);
}

void Cell::CreateMoveLight() {
    if (m_moveLight != nullptr) return;
    m_moveLight = m_owner->CloneCellLight();
    if (m_moveLight == nullptr) return;
    // The clone has the template's position, so it is moved to the cell; the cell must already
    // have its own place from TakeNode.
    m_moveLight->SetPosition(GetX(), GetY());
    m_moveLight->SetColor(kMoveRed, kMoveGreen, kMoveBlue, kMoveAlpha);
    m_moveLight->Pause();
    m_moveLight->FadeTo(0, 0.0f, Linear);
}

void Cell::Forget(BaseGameObj* obj) {
    if (obj == static_cast<BaseGameObj*>(m_moveLight)) m_moveLight = nullptr;
    if (obj == static_cast<BaseGameObj*>(m_visitedLight)) m_visitedLight = nullptr;
}

} // namespace Tide
