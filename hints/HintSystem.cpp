/*
 * Owns the hint objects, keeps their done flags up to date and picks which hint to show.
 * RebuildHints fills the store from the record tables and then resets the scene graph, and the
 * searches rely on both. FindHint looks in the current scene first and then in scenes the graph
 * can reach, while CollectMapHintLocations gathers the map locations of all available hints by the
 * same reachability test. Changes to done flags are passed on to the registered listeners.
 */
#include "hints/HintSystem.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "hints/HintGraph.h"
#include "hints/HintObj.h"
#include "hints/HintRecords.h"
#include "hints/HintSystemListener.h"
#include "hud/InventoryItemKeys.h"
#include "hud/InventoryModel.h"

#include <algorithm>

namespace Tide {

HintSystem::HintSystem() = default;

HintSystem::~HintSystem() = default;

// ---- Objects ----

void HintSystem::Add(HintObj* hint) {
    // Takes ownership, so the caller must not delete the hint or add the same object twice. Null
    // is dropped before its id is read.
    if (hint == nullptr) return;
    // The object it replaces goes with the old pointer.
    mHints[hint->GetId()].reset(hint);
}

// Destroys the hints, so pointers obtained from Find must not be used afterwards.
void HintSystem::Clear() {
    mHints.clear();
}

// Adds to whatever is stored, so RebuildHints clears first. Rows with a repeated id replace
// earlier ones: 299 ends up with prerequisite 300, not with an empty list.
void HintSystem::BuildDatabase() {
    for (const HintRecord& row : AllHintRecords()) {
        auto* hint = new HintObj(row.id, row.actionKey, row.scene, row.requiredItem, row.x, row.y);
        if (row.acceptPartial) hint->SetAcceptPartial();
        // Placeholder rows are still stored, so Find and the done flags work for their ids, but
        // both searches skip them.
        if (IsPlaceholderRecord(row)) hint->SetNotLaidOut();
        // Points are kept by close-up name. Row 491 gets two, and FindHint asks for the one that
        // matches the open close-up.
        for (const HintRecordCloseUpPoint& point : row.closeUpPoints)
            hint->AddCloseUpPoint(point.closeUp, point.x, point.y);
        for (int id : row.prerequisites)
            hint->AddPrerequisite(id);
        Add(hint);
    }
}

// Returns a borrowed pointer, or null for an unknown id. It stays valid until the hint is replaced
// or cleared.
HintObj* HintSystem::Find(int id) const {
    const auto found = mHints.find(id);
    return found == mHints.end() ? nullptr : found->second.get();
}

// ---- Done flags ----

void HintSystem::SetDone(int id) {
    // An unknown id changes nothing, yet the listeners are still told.
    if (HintObj* hint = Find(id)) hint->MarkDone();
    TellListeners();
}

void HintSystem::SetUndone(int id) {
    if (HintObj* hint = Find(id)) hint->MarkUndone();
    TellListeners();
}

// An unknown id reads as not done.
bool HintSystem::IsDone(int id) const {
    const HintObj* hint = Find(id);
    return hint != nullptr && hint->IsDoneFlag();
}

void HintSystem::TellListeners() {
    // A listener may leave while it is told.
    const std::set<HintSystemListener*> listeners = mListeners;
    // The loop runs over the copy, so changes to mListeners cannot break the iteration. A listener
    // removed by an earlier one is skipped, and one added meanwhile waits for the next round.
    for (HintSystemListener* listener : listeners)
        if (mListeners.count(listener) != 0) listener->OnHintsChanged();
}

// ---- Hint search ----

bool HintSystem::FindFirstStep(const std::wstring& from, const std::wstring& to, FPoint& point) const {
    // Both searches come through here, so FindHint and the map agree on which scenes can be
    // reached.
    if (mSceneIds != nullptr) return HintGraph::FindFirstStep(*mSceneIds, from, to, point);
    return HintGraph::FindFirstStep(from, to, point);
}

// The first match in the order of mHints wins. The out point is written only on success, and
// mCurrentHintId becomes -1 when nothing is found.
bool HintSystem::FindHint(const std::string& closeUpName, InventoryPanelBase* panel,
                          const std::wstring& sceneId, FPoint& point, bool& otherLocation) {
    otherLocation = false;
    for (const auto& [id, hint] : mHints) {
        if (hint->GetSceneName() != sceneId || !hint->IsLaidOut() || !hint->IsAvailable(panel)) continue;
        if (!closeUpName.empty()) {
            FPoint inCloseUp;
            // A hint with no point in the open close-up is passed over. With
            // CH3-Velkor-Room-DrawingCUPaper open, 491 can answer with 808, 299, while 243 cannot
            // because it only has a point in DrawingCU.
            if (!hint->GetCloseUpPoint(closeUpName, inCloseUp)) continue;
            mCurrentHintId = id;
            point = inCloseUp;
            return true;
        }
        mCurrentHintId = id;
        // With no close-up open the point is the one in the scene itself, for 491 that is 991.8,
        // 218.7.
        point = hint->GetPoint();
        return true;
    }
    // Hints never lead out of an open close-up.
    if (!closeUpName.empty()) {
        mCurrentHintId = -1;
        return false;
    }
    // Nothing fits in this scene, so try the others. The point returned is the first step of the
    // way there, in the current scene, not the hint's own point.
    for (const auto& [id, hint] : mHints) {
        if (hint->GetSceneName() == sceneId || !hint->IsLaidOut() || !hint->IsAvailable(panel)) continue;
        FPoint step;
        if (!FindFirstStep(sceneId, hint->GetSceneName(), step)) continue;
        otherLocation = true;
        mCurrentHintId = id;
        point = step;
        return true;
    }
    mCurrentHintId = -1;
    return false;
}

void HintSystem::CollectMapHintLocations(const std::wstring& currentLocation, InventoryPanelBase* panel,
                                         std::vector<std::wstring>& locations) {
    // The snapshot belongs to HintObj and outlives this call. Without a panel it has to be filled
    // before the IsAvailable calls below.
    std::map<std::wstring, int>& snapshot = HintObj::InventorySnapshot();
    if (panel == nullptr) {
        // The inventory as the next panel will load it: a missing position reads as the empty hand,
        // and a saved count out of range gives no items.
        for (const std::wstring& item : InventoryModel::ReadSaved().items)
            snapshot[item] = GetProfileInt(ItemCountKey(item), 0);
    }
    // Remembers the path search for each scene, so the eight CH3-SeaHall hints cost one search. It
    // lives for this call only, because SetPassage can change the answer. The current location
    // needs no path.
    std::map<std::wstring, bool> reachable;
    for (const auto& [id, hint] : mHints) {
        if (!hint->IsLaidOut()) continue;
        const std::wstring scene = hint->GetSceneName();
        if (scene != currentLocation) {
            auto known = reachable.find(scene);
            if (known == reachable.end()) {
                FPoint unused;
                known = reachable.emplace(scene, FindFirstStep(currentLocation, scene, unused)).first;
            }
            if (!known->second) continue;
        }
        if (!hint->IsAvailable(panel)) continue;
        const std::wstring location = hint->GetMapLocation();
        // Several hints can give the same location, which is listed once. Entries the caller
        // already had in the vector are kept and also count as duplicates.
        if (std::find(locations.begin(), locations.end(), location) == locations.end())
            locations.push_back(location);
    }
    // Emptied so that saved counts do not linger into later checks. An early return added above
    // would have to do this too.
    snapshot.clear();
}

// ---- What playable scenes ask ----

void HintSystem::RebuildHints() {
    // Clearing first keeps hints from an earlier build from surviving beside the new ones.
    // Transitions are built before the initial passages are opened. Listeners are not told.
    Clear();
    BuildDatabase();
    HintGraph::BuildTransitions();
    HintGraph::OpenInitialPassages();
}

// Affects later searches through the graph: a closed passage can put the hints of other scenes out
// of reach. Listeners are not told.
void HintSystem::SetPassage(const std::wstring& from, const std::wstring& to, bool open) {
    if (open)
        HintGraph::Open(from, to);
    else
        HintGraph::Close(from, to);
}

} // namespace Tide
