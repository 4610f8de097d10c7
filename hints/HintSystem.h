#pragma once
#include "core/FPoint.h"
#include "hud/MapHintSource.h"
#include "scenes/SceneHintService.h"

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Tide {

class HintObj;
class HintSystemListener;
class InventoryPanelBase;

// The hint service of the game: every useful action as a hint object by id, the choice of the hint
// the button shows, and the locations the map marks. The game application owns one for the whole
// run and registers it with the scenes (SceneHintService) and the map (MapHintSource); scene code
// reaches it through GameAppServices::GetHintSystem to mark actions done.
//
// The objects are rebuilt from the hint table at every construction of a game scene; only their
// done flags ("HINT_OBJ_<id>") live in the player's profile.
class HintSystem : public SceneHintService, public MapHintSource {
public:
    HintSystem();
    ~HintSystem() override;
    HintSystem(const HintSystem&) = delete;
    HintSystem& operator=(const HintSystem&) = delete;

    // ---- Objects ----

    // Takes `hint` under its id; an object already there under that id is replaced and deleted.
    void Add(HintObj* hint);
    // Deletes every object; the current hint id keeps its value.
    void Clear();
    // Builds every object of the game from the hint table, row by row (a later row with the id of an
    // earlier one replaces it).
    void BuildDatabase();
    // The object of `id`, or null.
    HintObj* Find(int id) const;
    size_t GetHintCount() const { return mHints.size(); }
    const std::map<int, std::unique_ptr<HintObj>>& GetHints() const { return mHints; }

    // ---- Done flags ----

    // Marks a known id done (or not done); the listeners are told in every case.
    void SetDone(int id);
    void SetUndone(int id);
    // The done flag of a known id; false for an id the service does not hold.
    bool IsDone(int id) const;

    void AddListener(HintSystemListener* listener) { mListeners.insert(listener); }
    void RemoveListener(HintSystemListener* listener) { mListeners.erase(listener); }

    // ---- Hint search ----

    // First pass: the lowest available id of `sceneId` (its point in the open close-up `closeUpName`
    // when one is open, skipping objects without a point there; its scene point otherwise). With a
    // close-up open nothing else is looked for. Second pass: the lowest available id of another scene
    // that open passages reach; the point is the arrow of the first passage on the way and
    // `otherLocation` is set. Sets the current hint id (-1 when nothing is found, `point` untouched).
    bool FindHint(const std::string& closeUpName, InventoryPanelBase* panel, const std::wstring& sceneId,
                  FPoint& point, bool& otherLocation) override;
    int GetCurrentHintId() const { return mCurrentHintId; }

    // Appends, without repeats, the map location of every available object of `currentLocation` and
    // of the scenes open passages reach from it, in the order of their lowest ids. Without a panel
    // the items are judged by the inventory as the profile saved it.
    void CollectMapHintLocations(const std::wstring& currentLocation, InventoryPanelBase* panel,
                                 std::vector<std::wstring>& locations) override;

    // ---- What playable scenes ask ----

    // Clear, BuildDatabase, then the passages' arrow points and the passages open at the start.
    void RebuildHints() override;
    // Opens or closes the passage from -> to.
    void SetPassage(const std::wstring& from, const std::wstring& to, bool open) override;

    // The scene ids the path finder walks, in the order it tries them; null (the default) for the
    // scene registry's. The list must outlive its use.
    void SetSceneList(const std::vector<std::wstring>* sceneIds) { mSceneIds = sceneIds; }

private:
    bool FindFirstStep(const std::wstring& from, const std::wstring& to, FPoint& point) const;
    void TellListeners();

    std::map<int, std::unique_ptr<HintObj>> mHints;
    int mCurrentHintId = -1;
    std::set<HintSystemListener*> mListeners;
    const std::vector<std::wstring>* mSceneIds = nullptr;
};

} // namespace Tide
