/*
 * Builds the icon of a step together with a cross that rides on it, made in advance at alpha 0, so
 * that marking a step as failed later needs no new object, just ShowCross raising the alpha.
 */
#include "content/bonus/CE_Cleft_PortableRadioMGAction.h"

namespace Tide {

CE_Cleft_PortableRadioMG::Action::Action(CE_Cleft_PortableRadioMG* scene, int type)
    : Sprite(scene), m_type(type) {
    mTypeTag = L"CE_Cleft_PortableRadioMG::Action";
    SetImage(std::string(PictureOf(type)));
    Place(kLayer, kBuildX, kBuildY, kSize, kSize);
    scene->AddToRender(this, 0);

    m_cross = new Sprite(scene);
    m_cross->SetImage(std::string(kCrossPicture));
    m_cross->Place(kCrossLayer, kBuildX, kBuildY, kCrossSize, kCrossSize);
    m_cross->SetAlpha(0);
    m_cross->AttachTo(this, false, false, false, true, 0.0f, 0.0f);
    scene->AddToRender(m_cross, 0);
}

// The grab has no case of its own: a value other than the three moves gets the tongs icon.
const char* CE_Cleft_PortableRadioMG::Action::PictureOf(int type) {
    switch (type) {
    case kLeft:
        return "IMAGE_CE-Cleft-PortableRadioMG_left-icon_f";
    case kRight:
        return "IMAGE_CE-Cleft-PortableRadioMG_right-icon_f";
    case kDown:
        return "IMAGE_CE-Cleft-PortableRadioMG_bottom-icon_f";
    default:
        return "IMAGE_CE-Cleft-PortableRadioMG_tongs-icon_f";
    }
}

void CE_Cleft_PortableRadioMG::Action::ShowCross() {
    if (m_cross != nullptr) m_cross->SetAlpha(255);
}

} // namespace Tide
