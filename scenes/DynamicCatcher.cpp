/*
 * Turns mouse events on a scene area into a use reported to the listener or a request for a
 * missing object, judged by what the scene's panel holds and shows at that moment. Hovering only
 * sets a flag, which the scene reads when it chooses the cursor.
 */
#include "scenes/DynamicCatcher.h"

#include "scenes/DynamicCatcherLst.h"
#include "scenes/DynamicHidenPanel.h"
#include "scenes/DynamicHidenScene.h"

namespace Tide {

DynamicCatcher::DynamicCatcher(DynamicHidenScene* scene, DynamicCatcherLst* listener, const std::string& name)
    : AnimSprite(scene), m_dynamicScene(scene), m_listener(listener), m_catcherName(name) {
    mTypeTag = L"DynamicCatcher";
    SetMouseListener(this);
}

void DynamicCatcher::SetActive(bool active) {
    m_active = active;
    // Switching off under the pointer must clear the hover at once; switching on again waits for
    // the next enter event.
    if (!active) m_hovered = false;
}

// ---- Mouse ----

void DynamicCatcher::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int /*button*/,
                                 int /*clicks*/) {
    if (!m_active || m_listener == nullptr) return;
    if (m_requiredObject.empty()) {
        m_listener->OnCatcherUsed(m_catcherName);
        return;
    }
    DynamicHidenPanel* panel = m_dynamicScene->GetPanel();
    if (panel == nullptr) return;
    if (panel->HasSelection()) {
        // Another object held: the catcher leaves the click to the panel, which sends it back.
        if (panel->GetSelectedName() == m_requiredObject) m_listener->OnCatcherUsed(m_catcherName);
        return;
    }
    if (panel->IsObjectInView(m_requiredObject)) m_dynamicScene->OnObjectNeeded(m_catcherName);
}

void DynamicCatcher::OnMouseEnter(BaseGameObj* /*obj*/) {
    if (!m_active) return;
    DynamicHidenPanel* panel = m_dynamicScene->GetPanel();
    // Judged once on entry, so an object that comes into view later changes nothing until the
    // pointer enters again.
    m_hovered = m_requiredObject.empty() || (panel != nullptr && panel->IsObjectInView(m_requiredObject));
}

void DynamicCatcher::OnMouseLeave(BaseGameObj* /*obj*/) {
    m_hovered = false;
}

} // namespace Tide
