#pragma once
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

#include <string>

namespace Tide {

class DynamicCatcherLst;
class DynamicHidenScene;

// A click area of a dynamic hidden-object scene (a scene node whose name ends in "_c"). It may need
// one of the scene's objects: then it is used only with that object held on the pointer, and a
// click with an empty hand while the object lies in the panel view asks the scene to say so. An
// inactive catcher takes no click and never shows the work cursor.
class DynamicCatcher : public AnimSprite, public ObjMouseListener {
public:
    DynamicCatcher(DynamicHidenScene* scene, DynamicCatcherLst* listener, const std::string& name);

    // ---- Mouse ----

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    // ---- State ----

    const std::string& GetCatcherName() const { return m_catcherName; }
    void SetRequiredObject(const std::string& name) { m_requiredObject = name; }
    const std::string& GetRequiredObject() const { return m_requiredObject; }
    void SetActive(bool active);
    bool IsActive() const { return m_active; }
    bool IsHoveredCatcher() const { return m_hovered; }

private:
    DynamicHidenScene* m_dynamicScene;
    DynamicCatcherLst* m_listener;
    std::string m_catcherName;
    bool m_active = true;
    std::string m_requiredObject;
    bool m_hovered = false;
};

} // namespace Tide
