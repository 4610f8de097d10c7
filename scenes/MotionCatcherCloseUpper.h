#pragma once
#include "scenes/MotionCatcher.h"

namespace Tide {

// A catcher that opens a close-up of its scene when it is activated (whatever the gesture's
// result). An item held on the cursor stays there: the inventory panel is told to ignore the click.
class MotionCatcherCloseUpper : public MotionCatcher {
public:
    MotionCatcherCloseUpper(ObjScene* scene, const std::wstring& contextName, const std::wstring& closeUpId,
                            const std::string& frameType, bool noFrame, int gestureKind,
                            const std::string& eventName);

    void OnActivated(bool success) override;

    const std::wstring& GetCloseUpId() const { return m_closeUpId; }
    const std::string& GetFrameType() const { return m_frameType; }
    bool IsNoFrame() const { return m_noFrame; }

protected:
    std::wstring m_closeUpId;
    bool m_noFrame = false;
    std::string m_frameType;
};

} // namespace Tide
