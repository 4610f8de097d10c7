/*
 * Makes a tool button that reports to the scene it stands in and swaps its image as the pointer
 * comes and goes.
 */
#include "content/bonus/CE_Cleft_PortableRadioMGButton.h"

namespace Tide {

CE_Cleft_PortableRadioMG::Button::Button(const std::string& name, CE_Cleft_PortableRadioMG* scene,
                                         const SceneNodeRecord& node, const std::string& lightPicture)
    : MgToolButtonExt(name, scene, scene, kFade, node, 0), m_nodeName(name), m_lightPicture(lightPicture) {
    mTypeTag = L"CE_Cleft_PortableRadioMG::Button";
    SetDuration(kButtonPressSeconds);
}

void CE_Cleft_PortableRadioMG::Button::OnMouseEnter(BaseGameObj* /*obj*/) {
    SetImage(m_lightPicture);
}

void CE_Cleft_PortableRadioMG::Button::OnMouseLeave(BaseGameObj* /*obj*/) {
    // The normal picture's name is built from the node's name, so the two must keep matching.
    SetImage("IMAGE_" + m_nodeName);
}

} // namespace Tide
