#pragma once

namespace Tide {

// Reads the object records of the "map" scene into the map's object table; called once during
// the game application's start-up, after the resource group "map" was loaded.
// This is the least form until the player HUD is built: the table stays empty.
void LoadMapObjects();

} // namespace Tide
