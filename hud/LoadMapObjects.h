#pragma once
#include "scenes/SceneNodeRecord.h"

#include <map>
#include <string>

namespace Tide {

// The map's art: the node records of the pseudo-scene "map" (its scene file
// "Res/Scenes/map/scene_base.btl"), by node name. Every location of the map names its parts by
// convention (the location name followed by "-base_f", "-textbox_f", "-picture_f", "-locked_f",
// "-light_f" and "-point_f"), and every road the two location names joined by "-" and followed
// by "_f"; the map takes image, centre and size of a node.

// The pseudo-scene's id: a folder under "Res/Scenes/" that holds only the map's node file, never a
// scene a game is played or continued in (the map is a window over the scene it was opened from).
inline constexpr const char* kMapSceneId = "map";

// Reads the "map" scene file into the table; called once during the game application's start-up,
// after the resource group "map" was loaded. A tree without the file leaves the table empty with a
// log line (the map then shows its locations without art).
void LoadMapObjects();

// A copy of the named node. A missing one gives the default record with the id "wrong" (image
// "UNKNOWN", place and size 0), after the box "Error" / "Unknown parsed map obj" when `showError`.
SceneNodeRecord GetMapObject(const std::string& name, bool showError);

// The table as LoadMapObjects left it.
std::map<std::string, SceneNodeRecord>& MapObjects();

} // namespace Tide
