/*
 * Lays out the concept art screen and steps through its pictures by swapping the image of a single
 * sprite. A click on an arrow moves m_index around the ring, loads the matching id and hides that
 * arrow until its own timer shows it again. Each arrow has a light that follows the pointer and
 * has to be faded separately when the screen closes.
 */
#include "extras/CeConcept.h"

#include "core/CommonHelpers.h"
#include "extras/CeContentDlgBaseExitBtn.h"
#include "framework/AnimSprite.h"
#include "scenes/QuenScene.h"
#include "scenes/SceneLightMap.h"

namespace Tide {

namespace {

constexpr float kArrowLightsOutSeconds = 0.3f;

// The light jumps to `alpha` at once; its flicker goes on from there at its next phase.
void SetArrowLight(SceneLightMap* light, int alpha) {
    light->FadeTo(alpha, 0.0f, 0);
    light->SetAlpha(alpha);
}

} // namespace

CeConcept::CeConcept(QuenScene* scene, int guiLevel) : CeContentDlgBase(scene, guiLevel) {
    // Added from back to front: the glass patch comes after the picture so that it lies over it.
    AddImage("IMAGE_CE-GUI-Menu-Concept_background_f", 640, 384, 1280, 768);
    m_leftArrow = AddImage("IMAGE_CE-GUI-Menu-Concept_left-normal_f", 155, 366, 102, 162);
    m_leftArrow->SetMouseListener(this);
    m_leftArrow->SetClickable(true);
    m_rightArrow = AddImage("IMAGE_CE-GUI-Menu-Concept_right-normal_f", 1137, 364, 114, 166);
    m_rightArrow->SetMouseListener(this);
    m_rightArrow->SetClickable(true);
    m_picture = AddImage("IMAGE_CE-GUI-Menu-Concept_cocept1_f", 647, 367, 742, 532);
    AddImage("IMAGE_CE-GUI-Menu-Concept_glass-patch_f", 647, 374, 742, 518);

    // File ids count from 1 and m_index from 0, so index 0 is picture 1 and index 7 is picture 8.
    for (int i = 1; i <= kPictureCount; ++i)
        m_pictureIds.push_back(StrFormat("IMAGE_CE-GUI-Menu-Concept_cocept%d_f", i));
    m_index = 0;

    m_leftLight = AddLight("IMAGE_CE-GUI-Menu-Concept_left-hover_lm2", 150, 351, 222, 226);
    m_rightLight = AddLight("IMAGE_CE-GUI-Menu-Concept_right-hover_lm2", 1123, 360, 214, 164);

    new ExitBtn(this, "IMAGE_CE-GUI-Menu-Wallpapers_cancel-normal_f",
                "IMAGE_CE-GUI-Menu-Wallpapers_cancel-pushed_f");
}

SceneLightMap* CeConcept::AddLight(const std::string& imageId, float x, float y, float width, float height) {
    auto* light = new SceneLightMap(GetQuenScene());
    light->SetImage(imageId);
    light->Place(0, x, y, width, height);
    light->mAdditive = true;
    light->SetRegularFlicker(155, 20, 1.3f, 0.5f);
    GetQuenScene()->AddToRender(light, GetGuiLevel());
    // Its own alpha: it does not take the screen's, but shows, hides and goes with it.
    AttachHere(light, false);
    return light;
}

void CeConcept::OnMouseDown(BaseGameObj* obj, float, float, int button, int clicks) {
    // Only a single left click steps; the second press of a double click arrives with another
    // count and is ignored.
    if (button != 0 || clicks != 1) return;
    int timer = -1;
    if (obj == m_leftArrow) {
        // From index 7 the left arrow wraps to 0; from 0 the right arrow wraps to 7.
        m_index = m_index + 1 >= kPictureCount ? 0 : m_index + 1;
        timer = kLeftTimer;
    } else if (obj == m_rightArrow) {
        m_index = m_index - 1 < 0 ? kPictureCount - 1 : m_index - 1;
        timer = kRightTimer;
    } else {
        return;
    }
    m_picture->SetImage(m_pictureIds[static_cast<size_t>(m_index)]);
    // Drops an earlier timer of this arrow, which would otherwise show it before the new 0.2 s are
    // over.
    KillTimer(timer);
    obj->SetVisible(false);
    SetTimer(kPressSeconds, timer);
}

void CeConcept::OnTimer(int id) {
    if (id == kLeftTimer)
        m_leftArrow->SetVisible(true);
    else if (id == kRightTimer)
        m_rightArrow->SetVisible(true);
    else
        CeContentDlgBase::OnTimer(id);
}

void CeConcept::OnMouseEnter(BaseGameObj* obj) {
    if (obj == m_leftArrow)
        SetArrowLight(m_leftLight, 255);
    else if (obj == m_rightArrow)
        SetArrowLight(m_rightLight, 255);
}

void CeConcept::OnMouseLeave(BaseGameObj* obj) {
    if (obj == m_leftArrow)
        SetArrowLight(m_leftLight, 0);
    else if (obj == m_rightArrow)
        SetArrowLight(m_rightLight, 0);
}

void CeConcept::OnClose() {
    // The lights do not inherit the screen's alpha, so its fade would leave them lit. Their own
    // fade takes the same 0.3 s as the screen's.
    for (SceneLightMap* light : {m_leftLight, m_rightLight}) {
        light->Pause();
        light->FadeTo(0, kArrowLightsOutSeconds, 0);
    }
}

} // namespace Tide
