#include "scenes/SceneNodeRecord.h"

#include "scenes/SceneFileAlphabet.h"

namespace Tide {

bool SceneNodeRecord::operator==(const SceneNodeRecord& other) const {
    // Every field is filled by exactly one attribute of the scene-file alphabet.
    for (const SceneFileAttribute& attribute : SceneFileAlphabet::Attributes())
        if (!SceneFileAlphabet::SameValue(attribute, *this, other)) return false;
    return true;
}

} // namespace Tide
