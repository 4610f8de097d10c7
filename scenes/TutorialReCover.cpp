#include "scenes/TutorialReCover.h"

#include "scenes/QuenScene.h"

namespace Tide {

Tutorial::TutorialReCover::TutorialReCover(QuenScene* scene, int renderGroup) : BaseGameObj(scene) {
    mTypeTag = L"TutorialReCover";
    mRenderGroup = renderGroup;
    Place(kLayer, kX, kY, kWidth, kHeight);
    SetMouseListener(this);
    SetClickable(true);
    mCull = false;
    if (scene != nullptr) scene->AddToRender(this, renderGroup);
}

void Tutorial::TutorialReCover::Draw(Graphics&) {}

void Tutorial::TutorialReCover::OnMouseDown(BaseGameObj*, float, float, int, int) {
    ++m_presses;
}

void Tutorial::TutorialReCover::LetThrough(BaseGameObj* object) {
    if (object == nullptr) return;
    if (!object->IsGui()) {
        // A second lift first puts the previous object back; an object of the HUD was never moved.
        if (m_lifted != nullptr && m_lifted != object && !m_lifted->IsGui())
            m_lifted->SetLayer(m_liftedLayer);
        if (m_lifted != object) m_liftedLayer = object->GetLayer();
        object->SetLayer(0);
    }
    m_lifted = object;
}

void Tutorial::TutorialReCover::Remove() {
    if (IsRemoved()) return;
    if (m_lifted != nullptr && !m_lifted->IsGui() && !m_lifted->IsRemoved())
        m_lifted->SetLayer(m_liftedLayer);
    m_lifted = nullptr;
    BaseGameObj::Remove();
}

} // namespace Tide
