#pragma once
#include <string>

namespace Tide {

// The pictures of the aquarium, the dolphin pool and the sea-creature album are a resource group of
// their own, "sealife", read when one of them opens the first time rather than at every start of
// the game. A tree without that group (its pictures elsewhere) loads nothing here.
void LoadSeaLifePictures();

class VertexAnimObj;
class XmlScene;

// A vertex animation of a sea-life screen, named `name`, in `layer` of `scene` (added to no level
// yet): fitted to its animation when the start-up found it, else left empty with a log line that
// names `owner`.
VertexAnimObj* MakeSeaLifeAnimation(XmlScene* scene, const char* owner, const std::string& name, int layer,
                                    bool looped);

} // namespace Tide
