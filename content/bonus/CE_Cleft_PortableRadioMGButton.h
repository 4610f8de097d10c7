#pragma once
#include "content/bonus/CE_Cleft_PortableRadioMG.h"
#include "scenes/MgToolButtonExt.h"

#include <string>

namespace Tide {

// A tool button of the radio, made from its scene node: a short fade when pressed, then the game
// acts by the button's name. The pointer over it shows its light picture and leaving shows its own
// picture again; the cursor stays as it is and the game hears nothing of the pointer.
class CE_Cleft_PortableRadioMG::Button : public MgToolButtonExt {
public:
    Button(const std::string& name, CE_Cleft_PortableRadioMG* scene, const SceneNodeRecord& node,
           const std::string& lightPicture);

    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    const std::string& GetNodeName() const { return m_nodeName; }
    const std::string& GetLightPicture() const { return m_lightPicture; }

private:
    std::string m_nodeName;
    std::string m_lightPicture;
};

} // namespace Tide
