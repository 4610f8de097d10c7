#pragma once
#include <string>
#include <vector>

namespace sampledata {

// The names a player reads for the game's scenes and items, made for the placeholders from the ids
// the game's code uses: an id is the code's, never the player's.

// An item's name: "CH1-GOLD-COIN" reads "Gold coin" (the id without its chapter, in lower case,
// dashes as spaces); a few read better written out ("CH1-SPADE-WITH-SHELL" is "Shovel with a shell
// stuck to it").
std::string SampleItemName(const std::string& id);
// The items whose name is written out rather than made from the id.
std::vector<std::string> SampleItemsNamedInFull();

// A scene's name: "CH1-SmallIsland-HO" reads "Small island search" (the id without its chapter, its
// joined words apart, "HO" a search, "MG" a game and "CU" a close-up); "SCENE_DEFAULT" is "The
// default scene".
std::string SampleSceneName(const std::string& id);

} // namespace sampledata
