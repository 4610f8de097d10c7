/*
 * Places the click sheet over the scene and turns a mouse press on it into a call to the owner's
 * DeselectHose, ignoring position, button and click count.
 */
#include "content/hidden_object/CE_AncientCity_AncientCityHOBigObj.h"

namespace Tide {

CE_AncientCity_AncientCityHO::BigObj::BigObj(CE_AncientCity_AncientCityHO* owner)
    : BaseGameObj(owner), m_listener(owner) {
    SetName(kBigObjName);
    SetPosition(kX, kY);
    SetSize(kWidth, kHeight);
    SetLayer(kLayer);
    SetMouseListener(&m_listener);
    // The owner must not be null, since it is used here.
    owner->AddToRender(this, 0);
}

void CE_AncientCity_AncientCityHO::BigObj::Listener::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/,
                                                                 float /*y*/, int /*button*/,
                                                                 int /*clicks*/) {
    m_owner->DeselectHose();
}

} // namespace Tide
