#pragma once
#include "extras/CeContentDlgBase.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

#include <string>

namespace Tide {

// The exit button shared by the extras screens, always at the same place near the bottom. A left
// click shows the pushed picture for 0.2 s with all input off, then closes the screen it belongs
// to. It is attached to that screen and goes with it.
class CeContentDlgBase::ExitBtn : public AnimSprite, public ObjMouseListener {
public:
    static constexpr float kX = 650.0f;
    static constexpr float kY = 667.0f;
    static constexpr float kWidth = 230.0f;
    static constexpr float kHeight = 46.0f;
    // How long the pushed picture shows before the screen closes.
    static constexpr float kPressSeconds = 0.2f;
    static constexpr int kPressTimer = 0;

    ExitBtn(CeContentDlgBase* owner, const std::string& normalImageId, const std::string& pushedImageId);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;
    void OnTimer(int id) override;

    CeContentDlgBase* GetOwner() const { return m_owner; }
    bool IsPressed() const { return m_pressed; }

private:
    CeContentDlgBase* m_owner;
    std::string m_normalImageId;
    std::string m_pushedImageId;
    bool m_pressed = false;
};

} // namespace Tide
