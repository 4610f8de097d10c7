/*
 * Copies an object's rectangle and forwards mouse events to that object's listener, which is
 * looked up anew for each event. Moves, enters and leaves pass straight on, while a press ends the
 * map tutorial step between the lookup and the call.
 */
#include "content/chapter1/Chapter1_HouseShipTDelegater.h"

#include "scenes/Tutorial.h"

namespace Tide {

Chapter1_HouseShip::TDelegater::TDelegater(ObjScene* scene) : BaseGameObj(scene) {
    mTypeTag = L"TDelegater";
    SetMouseListener(this);
}

void Chapter1_HouseShip::TDelegater::Attach(BaseGameObj* object) {
    // The rectangle is copied once, so a later move or resize of the object is not followed.
    m_attached = object;
    if (object == nullptr) return;
    SetPosition(object->GetX(), object->GetY());
    SetSize(object->GetWidth(), object->GetHeight());
}

void Chapter1_HouseShip::TDelegater::Draw(Graphics&) {}

ObjMouseListener* Chapter1_HouseShip::TDelegater::Target() const {
    // Callers must test the result: it is null when nothing is attached or the object was removed.
    if (m_attached == nullptr || m_attached->IsRemoved()) return nullptr;
    return m_attached->GetMouseListener();
}

void Chapter1_HouseShip::TDelegater::OnMouseDown(BaseGameObj*, float x, float y, int button, int clicks) {
    // Ending the step takes this relay down; what it relays to is read before.
    BaseGameObj* attached = m_attached;
    ObjMouseListener* target = Target();
    Tutorial::EndStep(kMapTutorialStep);
    if (target != nullptr) target->OnMouseDown(attached, x, y, button, clicks);
}

void Chapter1_HouseShip::TDelegater::OnMouseMove(BaseGameObj*, float x, float y) {
    if (ObjMouseListener* target = Target()) target->OnMouseMove(m_attached, x, y);
}

void Chapter1_HouseShip::TDelegater::OnMouseEnter(BaseGameObj*) {
    if (ObjMouseListener* target = Target()) target->OnMouseEnter(m_attached);
}

void Chapter1_HouseShip::TDelegater::OnMouseLeave(BaseGameObj*) {
    if (ObjMouseListener* target = Target()) target->OnMouseLeave(m_attached);
}

} // namespace Tide
