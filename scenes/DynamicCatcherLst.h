#pragma once
#include <string>

namespace Tide {

// Told when a catcher of a dynamic hidden-object scene is used: clicked with nothing needed, or
// with the object it needs held on the pointer.
class DynamicCatcherLst {
public:
    virtual ~DynamicCatcherLst() = default;
    virtual void OnCatcherUsed(const std::string& catcherName) = 0;
};

} // namespace Tide
