#pragma once
#include "core/FPoint.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Tide {

class InventoryPanelBase;

// One useful action of the game (take an item, use one somewhere, open a close-up, play a
// mini-game): the scene it belongs to, the hint point in that scene and in each close-up where it
// happens, the item it needs and the actions that must be done before it. Its only state is its done
// flag, the profile integer "HINT_OBJ_<id>"; everything else is fixed data rebuilt with the scene.
class HintObj {
public:
    // `requiredItem` empty for none.
    HintObj(int id, const std::wstring& actionKey, const std::wstring& sceneName,
            const std::wstring& requiredItem, float x, float y);
    virtual ~HintObj() = default;

    // ---- Building ----

    // One piece of a multi-piece item is enough.
    void SetAcceptPartial() { m_acceptPartial = true; }
    // The point while the close-up `closeUpId` is open (a second call replaces it).
    void AddCloseUpPoint(const std::string& closeUpId, float x, float y);
    void AddPrerequisite(int id) { m_prerequisites.insert(id); }
    // The action has no place in its scene yet: it is never offered as a hint, on the hint button
    // or on the map, though its done flag works as any other.
    void SetNotLaidOut() { m_laidOut = false; }

    // ---- Done flag ----

    bool IsDoneFlag() const;
    void MarkDone();
    void MarkUndone();
    // The profile key of the done flag of `id`.
    static std::wstring DoneKey(int id);

    // ---- Availability ----

    // Every required item is held: with a panel, as the panel holds it (one piece with
    // accept-partial, otherwise the pieces the item needs); without one, as the inventory snapshot
    // holds it. A panel other than the HUD's inventory panel only tells whether an item is there,
    // which counts as one piece.
    bool HasRequiredItems(InventoryPanelBase* panel) const;
    // Not done, its items held and every prerequisite done (by the done flags in the profile).
    bool IsAvailable(InventoryPanelBase* panel) const;
    // Whether the hint system may point at the object at all (see SetNotLaidOut).
    bool IsLaidOut() const { return m_laidOut; }

    // The items the map judges by when there is no panel: item id -> pieces held. Filled and
    // emptied by HintSystem::CollectMapHintLocations; empty otherwise.
    static std::map<std::wstring, int>& InventorySnapshot();

    // ---- Data ----

    int GetId() const { return m_id; }
    FPoint GetPoint() const { return FPoint{m_x, m_y}; }
    std::wstring GetSceneName() const { return m_sceneName; }
    const std::wstring& GetActionKey() const { return m_actionKey; }
    const std::set<int>& GetPrerequisites() const { return m_prerequisites; }
    const std::vector<std::wstring>& GetRequiredItems() const { return m_requiredItems; }
    const std::map<std::string, FPoint>& GetCloseUpPoints() const { return m_closeUpPoints; }
    bool IsAcceptPartial() const { return m_acceptPartial; }
    int GetDoneDefault() const { return m_doneDefault; }
    // True with the point when the object has one for the close-up `closeUpId`.
    bool GetCloseUpPoint(const std::string& closeUpId, FPoint& point) const;
    // The scene the map shows for the object: a mini-game's parent location, else its own scene.
    std::wstring GetMapLocation() const;

private:
    std::wstring m_actionKey;
    int m_doneDefault = 0;
    int m_id;
    std::vector<std::wstring> m_requiredItems;
    float m_x;
    float m_y;
    std::map<std::string, FPoint> m_closeUpPoints;
    std::set<int> m_prerequisites;
    std::wstring m_sceneName;
    bool m_acceptPartial = false;
    bool m_laidOut = true;
};

} // namespace Tide
