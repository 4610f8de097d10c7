#pragma once
#include <string>

namespace Tide {

class AnimSprite;
class ObjScene;
class Text;

// Makes the objects of a mounted row for a box that wants to keep them in a list of its own. The
// implementer creates the object for `scene`, keeps it and returns it; the row lays it out.
class CreateObjectToVectorCallBack {
public:
    virtual ~CreateObjectToVectorCallBack() = default;
    virtual AnimSprite* CreateSprite(ObjScene* scene, const std::string& partName) = 0;
    virtual Text* CreateLetter(ObjScene* scene, const std::string& partName) = 0;
};

} // namespace Tide
