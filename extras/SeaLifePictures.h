#pragma once

namespace Tide {

// The pictures of the aquarium, the dolphin pool and the sea-creature album are a resource group of
// their own, "sealife", read when one of them opens the first time rather than at every start of
// the game. A tree without that group (its pictures elsewhere) loads nothing here.
void LoadSeaLifePictures();

} // namespace Tide
