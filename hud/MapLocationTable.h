#pragma once
#include <map>
#include <span>
#include <string>
#include <vector>

namespace Tide {

// The map's geography and the player's map state of each location. Three process-wide tables hold
// the locations of the current campaign (the main game, or the bonus chapter when the profile's
// save slot is not 0): their order on the map, the scene each one enters and the location each one
// is joined to by a road. Map location names are the names of the map's art and captions, not
// scene ids ("CH2-Crystal-cave" enters "CH2-CrystalCave").
//
// The state of a location is the profile int "<location>_MAP_STATE": 0 hidden (no button on the
// map), 1 open (a button the player can travel by), 2 locked (shown, not clickable).

enum MapState { kMapHidden = 0, kMapOpen = 1, kMapLocked = 2 };

// One location of a campaign: its map name, the scene it enters and the location its road leads to
// (null for none).
struct MapLocationRow {
    const char* location;
    const char* scene;
    const char* road;
};

// The rows of the two campaigns in map order, whatever the current save slot.
std::span<const MapLocationRow> MainGameMapRows();
std::span<const MapLocationRow> BonusChapterMapRows();

// The tables as the last BuildMapLocationTables left them.
std::vector<std::string>& MapLocationOrder();
std::map<std::string, std::string>& MapLocationScenes();
std::map<std::string, std::string>& MapRoads();

// Empties the three tables and fills them for the campaign of the current save slot.
void BuildMapLocationTables();
// The map location whose scene is `sceneId` (the first in name order), or the empty string.
std::string GetMapLocationOfScene(const std::string& sceneId);
int GetMapState(const std::string& location);
void SetMapState(const std::string& location, int state);
// SetMapState for the scene's map location; nothing when the scene has none.
void SetMapStateForScene(const std::string& sceneId, int state);
// Every known location of MapLocationOrder but the scene's own whose state is not hidden gets
// hidden (`hide` set) or locked (`hide` clear); hidden ones stay hidden.
void SetOtherMapLocationsState(const std::string& sceneId, bool hide);
void SetMapLocationLocked(const std::string& location);
// The profile string "CURRENT_KEY_SCENE_LOCATION_NAME": the last location scene loaded, or
// "unknown_location".
std::string GetCurrentKeySceneName();

} // namespace Tide
