/*
 * Decides whether an action can be offered as a hint now, and where to point for it. Done flags
 * live in the profile under the action's id, so they outlast the object, and prerequisites are
 * checked by id without needing the other objects. Held items come from the panel passed in or,
 * without one, from a snapshot shared by all objects, which has to be filled before the question
 * is asked.
 */
#include "hints/HintObj.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "hud/InventoryItemKeys.h"
#include "hud/InventoryPanel.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/SceneManager.h"

namespace Tide {

HintObj::HintObj(int id, const std::wstring& actionKey, const std::wstring& sceneName,
                 const std::wstring& requiredItem, float x, float y)
    : m_actionKey(actionKey), m_id(id), m_x(x), m_y(y), m_sceneName(sceneName) {
    // An empty id must not enter the list, or HasRequiredItems would look for an item without a
    // name.
    if (!requiredItem.empty()) m_requiredItems.push_back(requiredItem);
}

void HintObj::AddCloseUpPoint(const std::string& closeUpId, float x, float y) {
    m_closeUpPoints[closeUpId] = FPoint{x, y};
}

// ---- Done flag ----

std::wstring HintObj::DoneKey(int id) {
    return StrFormatW(L"HINT_OBJ_%d", id);
}

bool HintObj::IsDoneFlag() const {
    return GetProfileInt(DoneKey(m_id), m_doneDefault) != 0;
}

void HintObj::MarkDone() {
    SetProfileInt(DoneKey(m_id), 1);
}

void HintObj::MarkUndone() {
    SetProfileInt(DoneKey(m_id), 0);
}

// ---- Availability ----

std::map<std::wstring, int>& HintObj::InventorySnapshot() {
    // One map for the whole program, created on first use and handed out by reference, so what one
    // caller fills in, all objects see.
    static std::map<std::wstring, int> snapshot;
    return snapshot;
}

// Stops at the first item that is missing; an empty list counts as satisfied.
bool HintObj::HasRequiredItems(InventoryPanelBase* panel) const {
    for (const std::wstring& item : m_requiredItems) {
        if (panel != nullptr) {
            if (auto* hud = dynamic_cast<InventoryPanel*>(panel)) {
                const bool held = m_acceptPartial ? hud->GetItemCount(item) >= 1 : hud->HasFullItem(item);
                if (!held) return false;
            } else {
                // A panel that only knows whether an item is there: one piece.
                if (!panel->HasItem(item)) return false;
                // Being there proves one piece only, so an item of several pieces fails unless
                // partial is accepted.
                if (!m_acceptPartial && GetRequiredItemCount(item) > 1) return false;
            }
            continue;
        }
        const std::map<std::wstring, int>& snapshot = InventorySnapshot();
        const auto found = snapshot.find(item);
        if (found == snapshot.end()) return false;
        // With 2 pieces held of an item that needs 3, the test fails, but with accept-partial 1 is
        // enough and it passes.
        const int needed = m_acceptPartial ? 1 : GetRequiredItemCount(item);
        if (found->second < needed) return false;
    }
    return true;
}

bool HintObj::IsAvailable(InventoryPanelBase* panel) const {
    if (IsDoneFlag()) return false;
    if (!HasRequiredItems(panel)) return false;
    // Every id must be done, and one whose flag was never written reads as 0 and blocks the
    // action.
    for (int id : m_prerequisites)
        if (GetProfileInt(DoneKey(id), 0) == 0) return false;
    return true;
}

// ---- Data ----

bool HintObj::GetCloseUpPoint(const std::string& closeUpId, FPoint& point) const {
    // On a miss `point` keeps the caller's value.
    const auto found = m_closeUpPoints.find(closeUpId);
    if (found == m_closeUpPoints.end()) return false;
    point = found->second;
    return true;
}

std::wstring HintObj::GetMapLocation() const {
    const SceneManager* scenes = SceneManager::GetInstance();
    if (scenes == nullptr) return m_sceneName;
    const std::string scene = WStringToString(m_sceneName);
    if (scenes->GetSceneKind(scene) == SceneManager::kMiniGame) return scenes->GetSceneParent(scene);
    return m_sceneName;
}

} // namespace Tide
