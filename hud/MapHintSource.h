#pragma once
#include <string>
#include <vector>

namespace Tide {

class InventoryPanelBase;

// Where the map learns which locations have a hint waiting: the hint system, which sits above the
// HUD, registers its answer while it runs. With none registered the map marks no location.
class MapHintSource {
public:
    virtual ~MapHintSource() = default;

    static void Register(MapHintSource* source);
    // Forgets `source` when it is the registered one.
    static void Unregister(MapHintSource* source);
    // The registered source, or null.
    static MapHintSource* Get();

    // Appends the locations at which a hint is available, seen from the location scene
    // `currentLocation`, with the items of `panel` (null: the items saved in the profile). A
    // location is named by its scene id (a mini-game by its parent location's) or by its map name;
    // the map joins scene ids to its places through the location table.
    virtual void CollectMapHintLocations(const std::wstring& currentLocation, InventoryPanelBase* panel,
                                         std::vector<std::wstring>& locations) = 0;
};

} // namespace Tide
