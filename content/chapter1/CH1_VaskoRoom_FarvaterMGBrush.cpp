/*
 * Keeps the colour in hand and moves a pointer object that carries one tassel at a time into view.
 * TakePaint starts a dip and raises the GUI level, and the scene's OnVaoFinished ends it; Clean
 * sends the pointer back to rest.
 */
#include "content/chapter1/CH1_VaskoRoom_FarvaterMGBrush.h"

#include "framework/EaseType.h"
#include "scenes/VertexAnimObj.h"

namespace Tide {

namespace {

constexpr float kBrushFade = 0.25f;

} // namespace

CH1_VaskoRoom_FarvaterMG::Brush::Brush(CH1_VaskoRoom_FarvaterMG* scene) : AnimSprite(scene), m_owner(scene) {
    mTypeTag = L"CH1_VaskoRoom_FarvaterMG::Brush";
    m_pointer = new BaseGameObj(scene);
    m_pointer->SetName("brush pointer");
    scene->AddToRender(m_pointer, 0);
    m_pointer->SetSize(kPointerSize, kPointerSize);
    m_pointer->SetPosition(kRestX, kRestY);
    m_tassel = dynamic_cast<VertexAnimObj*>(scene->FindObject(kFirstTassel));
}

void CH1_VaskoRoom_FarvaterMG::Brush::TakePaint(int code) {
    m_color = code;
    // Every tassel rests on its first frame, unseen.
    for (const char* name : {"vao_TasselBlue", "vao_TasselRed", "vao_TasselGreen", "vao_TasselYellow"})
        if (auto* tassel = dynamic_cast<VertexAnimObj*>(m_owner->FindObject(name))) {
            // Rewound as well as hidden, so a pot used before starts its dip from the beginning.
            tassel->PlayAnimation(0.0f);
            tassel->StopAnimation(true);
            tassel->FadeTo(0, 0.0f, Linear);
        }
    float dipTime = 0.0f;
    if (const Dip* dip = FindDip(code)) {
        if (auto* tassel = dynamic_cast<VertexAnimObj*>(m_owner->FindObject(dip->tassel))) m_tassel = tassel;
        // Ends a return to rest that Clean may have just started; otherwise the pointer could
        // drift away from the pot.
        m_pointer->ClearPath();
        m_pointer->SetPosition(dip->x, dip->y);
        dipTime = dip->seconds;
    }
    m_owner->HideObject(kBrushAtRest, kBrushFade, 0.0f);
    if (m_tassel != nullptr) {
        m_tassel->FadeTo(255, 0.0f, Linear);
        // Set only when there is a tassel to play, because it is the end of its animation that
        // clears the flag.
        m_owner->SetDipRunning(true);
        m_owner->SetGuiLevel(1);
        m_tassel->PlayAnimation(0.0f);
    }
    m_owner->PostSceneEvent(kEventBrushSound, dipTime);
    // Attached once, on its first dip. The offset is measured after the pointer has reached the
    // pot, so the order matters.
    if (m_tassel != nullptr && m_tassel->GetParent() == nullptr) {
        // The tassel rides on the pointer from where it stands now.
        const FPoint offset = m_pointer->WorldToLocal(m_tassel->GetX(), m_tassel->GetY());
        m_tassel->AttachTo(m_pointer, false, false, false, false, offset.x, offset.y);
    }
}

void CH1_VaskoRoom_FarvaterMG::Brush::Clean() {
    m_color = 0;
    m_pointer->ClearPath();
    m_pointer->MoveTo(kReturnSpeed, true, kRestX, kRestY);
    if (m_tassel != nullptr) {
        m_tassel->SetLayer(kCleanLayer);
        m_tassel->FadeTo(0, kBrushFade, Linear);
    }
    m_owner->ShowObject(kBrushAtRest, kBrushFade, 0.0f);
}

} // namespace Tide
