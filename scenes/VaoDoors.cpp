#include "scenes/VaoDoors.h"

#include "framework/ObjScene.h"
#include "framework/SoundEffectTable.h"
#include "scenes/VertexAnimationManager.h"

#include <algorithm>

namespace Tide {

VaoDoors::VaoDoors(ObjScene* scene, const std::wstring& animationName, int layer, BaseGameObj* clickTemplate,
                   CutSceneDoorListener* doorListener)
    : VertexAnimObj(scene), m_doorName(animationName), m_doorListener(doorListener) {
    SetLayer(layer);
    mScene->AddToRender(this, 0);
    PlayAnimationByName(m_doorName, 0.0f);
    StopAnimation(false);
    FitToAnimation();
    m_clickArea = new BaseGameObj(mScene);
    if (clickTemplate != nullptr) {
        m_clickArea->SetPosition(clickTemplate->GetX(), clickTemplate->GetY());
        m_clickArea->SetSize(clickTemplate->GetWidth(), clickTemplate->GetHeight());
        m_clickArea->SetLayer(clickTemplate->GetLayer());
    }
    mScene->AddToRender(m_clickArea, 0);
    // Taking a listener switches the mouse on; the area stays deaf until the scene shows it.
    m_clickArea->SetMouseListener(this);
    m_clickArea->SetMouseEnabled(false);
}

void VaoDoors::SetClickAreaVisible(bool on) {
    m_clickArea->SetMouseEnabled(on);
}

float VaoDoors::SecondsTo(bool open) const {
    if (!(m_fps > 0.0f)) return 0.0f;
    return open ? (static_cast<float>(GetFrameCount()) - m_frame) / m_fps : m_frame / m_fps;
}

void VaoDoors::Move(bool open, bool withSound) {
    SetReverse(!open);
    PlayAnimationByName(m_doorName, m_frame);
    if (withSound && m_soundOn) PlaySound(m_doorSound);
}

void VaoDoors::OnMouseEnter(BaseGameObj*) {
    if (m_scripted) return;
    Move(true, true);
    if (m_doorListener == nullptr) return;
    m_doorListener->OnDoorOpenStart();
    m_doorListener->OnDoorOpening(SecondsTo(true));
}

void VaoDoors::OnMouseLeave(BaseGameObj*) {
    if (m_scripted) return;
    Move(false, false);
    if (m_doorListener == nullptr) return;
    m_doorListener->OnDoorCloseStart();
    m_doorListener->OnDoorClosing(SecondsTo(false));
}

void VaoDoors::OpenAfter(float seconds) {
    m_scripted = true;
    SetTimer(seconds, 0);
}

void VaoDoors::OnTimer(int id) {
    if (id != 0 && id != 1) return;
    const bool open = id == 0;
    Move(open, true);
    if (m_doorListener == nullptr) return;
    if (open)
        m_doorListener->OnDoorOpening(SecondsTo(true));
    else
        m_doorListener->OnDoorClosing(SecondsTo(false));
}

void VaoDoors::OnAnimationEnd() {
    if (m_doorListener == nullptr) return;
    if (IsReverse())
        m_doorListener->OnDoorClosed();
    else
        m_doorListener->OnDoorOpened();
}

void VaoDoors::ShowOpened() {
    m_scripted = true;
    PlayAnimationByName(m_doorName, 0.0f);
    m_frame = static_cast<float>(std::max(0, GetFrameCount() - 1));
    StopAnimation(false);
}

void VaoDoors::ShowClosed() {
    m_scripted = true;
    PlayAnimationByName(m_doorName, 0.0f);
    StopAnimation(false);
}

} // namespace Tide
