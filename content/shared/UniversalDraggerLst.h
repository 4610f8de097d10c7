#pragma once
#include "core/FPoint.h"

namespace Tide {

// What a draggable mini-game piece learns of its drag (UniversalDragger): each new value that the
// owner's move step works out for it, and the end of the drag. Both do nothing here; a piece class
// derives from this next to its other bases.
class UniversalDraggerLst {
public:
    virtual ~UniversalDraggerLst() = default;
    // The move step has a new value for the piece (the billiards: the shot velocity, and whether the
    // pull is long enough to shoot).
    virtual void OnDrag(FPoint& value, bool armed) { (void)value, (void)armed; }
    // The drag has ended; the scene is back at GUI level 0.
    virtual void OnDrop() {}
};

} // namespace Tide
