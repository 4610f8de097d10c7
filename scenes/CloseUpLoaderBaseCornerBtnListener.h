#pragma once
#include "framework/BaseButtonListener.h"
#include "scenes/CloseUpLoaderBase.h"

namespace Tide {

// The close button of a close-up: pressed, it closes its close-up as a click on the backdrop
// would; hovered, it shows its lit cel, highlights and its light fades in over 0.2 s.
class CloseUpLoaderBase::CornerBtnListener : public BaseButtonListener {
public:
    explicit CornerBtnListener(CloseUpLoaderBase* owner) : m_owner(owner) {}

    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;
    // The button's click (on the press).
    void OnButtonClick(BaseGameObj* obj) override;

private:
    // Lights the button up or puts it out; only the close button (mouse mark 1) reacts.
    void Light(BaseGameObj* obj, bool on);

    CloseUpLoaderBase* m_owner;
};

} // namespace Tide
