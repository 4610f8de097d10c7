/*
 * Copies one of two fixed row lists into process-wide containers, which the scene lookup and the
 * map window then read. BuildMapLocationTables has to run before any lookup by scene: with empty
 * tables no scene has a location, and SetMapStateForScene does nothing. The state of a location is
 * kept apart from these tables, as a profile value under a key made from its map name, so
 * rebuilding them does not reset it.
 */
#include "hud/MapLocationTable.h"

#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "core/CommonHelpers.h"

namespace Tide {

namespace {

// Row order is the order in which the map creates its buttons. The road column holds map names,
// not scene ids, and each road is listed from one end only, because CreateRoads tries the art name
// both ways round. Map names also form the profile keys, so renaming one loses its saved state.
const MapLocationRow kMainGame[] = {
    {"CH1-VascoRoom", "CH1-VascoRoom", nullptr},
    {"CH1-VascoResidence", "CH1-VascoResidence", "CH1-VascoRoom"},
    {"CH1-EntranceVasco", "CH1-EntranceVasco", "CH1-VascoResidence"},
    {"CH1-FishermanRoom", "CH1-FishermanRoom", "CH1-FishingVillage"},
    {"CH1-FishingVillage", "CH1-FishingVillage", "CH1-EntranceVasco"},
    {"CH1-Museum", "CH1-Museum", "CH1-CityOutskirts"},
    {"CH1-CityOutskirts", "CH1-CityOutskirts", "CH1-FishingVillage"},
    {"CH1-DoloresHouse", "CH1-DoloresHouse", "CH1-CityEmbankment"},
    {"CH1-CityEmbankment", "CH1-CityEmbankment", "CH1-CityOutskirts"},
    {"CH1-Dam", "CH1-Dam", "CH1-CityEmbankment"},
    {"CH1-HouseShip", "CH1-HouseShip", "CH1-Dam"},
    {"CH1-Shore", "CH1-Shore", "CH1-HouseShip"},
    {"CH1-SmallIsland", "CH1-SmallIsland", "CH1-Shore"},
    {"CH2-Forest", "CH2-Forest", "CH2-Crystal-island"},
    {"CH2-Crystal-cave", "CH2-CrystalCave", "CH2-Crystal-island"},
    {"CH2-Crystal-island", "CH2-CrystalIsland", nullptr},
    {"CH2-Shore-2", "CH2-Shore2", "CH2-Slope"},
    {"CH2-Slope", "CH2-Slope", "CH2-Peak"},
    {"CH2-Peak", "CH2-Peak", "CH2-Canyon"},
    {"CH2-Canyon", "CH2-Canyon", "CH2-Mountain-path"},
    {"CH2-Mountain-path", "CH2-MountainPath", "CH2-Shore"},
    {"CH2-Ship-house", "CH2-ShipHouse", nullptr},
    {"CH2-Shore", "CH2-Shore", "CH2-Ship-house"},
    {"CH3-Underwater-jungle", "CH3-UnderwaterJungle", "CH3-Underwater-plateau"},
    {"CH3-Underwater-plateau", "CH3-Underwater-plateau", "CH3-Aquapolis-entrance"},
    {"CH3-Ancestors-hall", "CH3-AncestorsHall", "CH3-Aquapolis-center"},
    {"CH3-Velkor-room", "CH3-Velkor-Room", "CH3-Aquapolis-center"},
    {"CH3-Aquapolis-center", "CH3-AquapolisCenter", "CH3-Wharf"},
    {"CH3-Aquapolis-entrance", "CH3-AquapolisEntrance", "CH3-Aquapolis-center"},
    {"CH3-Vascos-schooner", "CH3-VascosSchooner", "CH3-Wharf"},
    {"CH3-Sea-hall", "CH3-SeaHall", "CH1-Museum"},
    {"CH3-Wharf", "CH3-Wharf", "CH1-FishingVillage"},
    {"CH3-Vascos-prison", "CH3-Vascos-prison", "CH1-VascoResidence"},
};

// Every chain of roads ends at CE-City-Center, the one row without a road: CE-Submarine leads to
// CE-Cleft, then CE-Ancient-City, then CE-City-Center.
const MapLocationRow kBonusChapter[] = {
    {"CE-Vascos-Prison", "CE-VascoPrison", "CE-Vasco-Fortress"},
    {"CE-Vascos-Room", "CE-VascoRoom", "CE-Vasco-Fortress"},
    {"CE-Ancestral-Hall", "CE-AncestralHall", "CE-Aquapolis-center"},
    {"CE-Ancient-City", "CE-AncientCity", "CE-City-Center"},
    {"CE-Underwater-Plateau", "CE-UnderwaterPlateau", "CE-Cleft"},
    {"CE-Temple-Ruins", "CE-TempleRuins", "CE-Ancient-City"},
    {"CE-City-Center", "CE-CitySquare", nullptr},
    {"CE-Vasco-Fortress", "CE-VascoFortress", "CE-Cleft"},
    {"CE-Cleft", "CE-Cleft", "CE-Ancient-City"},
    {"CE-Submarine", "CE-Submarine", "CE-Cleft"},
    {"CE-Aquapolis-center", "CE-AquapolisCenter", "CE-Underwater-Plateau"},
    {"CE-Aquapolis-House", "CE-AquapolisHouse", "CE-Aquapolis-center"},
};

// The key uses the map name: "CH2-Crystal-cave" gives "CH2-Crystal-cave_MAP_STATE", while its
// scene id "CH2-CrystalCave" would give a different key.
std::wstring StateKey(const std::string& location) {
    return StringToWString(location + "_MAP_STATE");
}

} // namespace

std::span<const MapLocationRow> MainGameMapRows() {
    return kMainGame;
}

std::span<const MapLocationRow> BonusChapterMapRows() {
    return kBonusChapter;
}

std::vector<std::string>& MapLocationOrder() {
    // Created on the first call and returned by reference, so the builder and the readers share
    // one container.
    static std::vector<std::string> order;
    return order;
}

std::map<std::string, std::string>& MapLocationScenes() {
    static std::map<std::string, std::string> scenes;
    return scenes;
}

std::map<std::string, std::string>& MapRoads() {
    static std::map<std::string, std::string> roads;
    return roads;
}

void BuildMapLocationTables() {
    // Emptied first, or locations of the other campaign would remain after a change of save slot.
    MapLocationOrder().clear();
    MapLocationScenes().clear();
    MapRoads().clear();
    const Profile* profile = Profile::GetInstance();
    // Without a profile the main game is used, as for slot 0; any other slot selects the bonus
    // chapter.
    const bool bonus = profile != nullptr && profile->GetSaveSlot() != 0;
    auto fill = [](std::span<const MapLocationRow> rows) {
        for (const MapLocationRow& row : rows) {
            MapLocationOrder().push_back(row.location);
            MapLocationScenes()[row.location] = row.scene;
            // A null road gets no entry: a std::string cannot be made from a null pointer, and
            // CreateRoads treats each entry as a real pair.
            if (row.road != nullptr) MapRoads()[row.location] = row.road;
        }
    };
    fill(bonus ? BonusChapterMapRows() : MainGameMapRows());
}

// Searches by value, since the table is keyed by map name: "CH2-CrystalCave" returns
// "CH2-Crystal-cave". A scene of the other campaign returns the empty string.
std::string GetMapLocationOfScene(const std::string& sceneId) {
    for (const auto& [location, scene] : MapLocationScenes())
        if (scene == sceneId) return location;
    return std::string();
}

int GetMapState(const std::string& location) {
    // A location whose state was never written reads as hidden, so it stays off the map until
    // something sets it.
    return GetProfileInt(StateKey(location), kMapHidden);
}

void SetMapState(const std::string& location, int state) {
    SetProfileInt(StateKey(location), state);
}

void SetMapStateForScene(const std::string& sceneId, int state) {
    const std::string location = GetMapLocationOfScene(sceneId);
    if (!location.empty()) SetMapState(location, state);
}

void SetOtherMapLocationsState(const std::string& sceneId, bool hide) {
    // For a scene without a map location this is empty and matches no row, so every location that
    // is not hidden gets changed.
    const std::string own = GetMapLocationOfScene(sceneId);
    for (const std::string& location : MapLocationOrder()) {
        // Skipping hidden locations keeps locking from revealing them. With `hide` clear, states
        // 0, 1 and 2 become 0, 2 and 2; with it set, all three end at 0. The scene's own state is
        // left as it was.
        if (location == own || GetMapState(location) == kMapHidden) continue;
        SetMapState(location, hide ? kMapHidden : kMapLocked);
    }
}

void SetMapLocationLocked(const std::string& location) {
    // Writes without looking at the old state, so a hidden location goes from 0 to 2 and appears
    // on the map as locked.
    SetMapState(location, kMapLocked);
}

std::string GetCurrentKeySceneName() {
    // The fallback matches no scene in either row list, so GetMapLocationOfScene answers it with
    // the empty string.
    return WStringToString(GetProfileString(L"CURRENT_KEY_SCENE_LOCATION_NAME", L"unknown_location"));
}

} // namespace Tide
