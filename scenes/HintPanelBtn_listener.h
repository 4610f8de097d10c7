#pragma once
#include "core/FPoint.h"

namespace Tide {

// What the charged hint button asks of its scene: where to point. The answer says whether the
// charge is spent; `handled` says whether `point` is a place to show.
class HintPanelBtn_listener {
public:
    virtual ~HintPanelBtn_listener() = default;
    virtual bool OnHintRequest(bool& handled, FPoint& point) = 0;
};

} // namespace Tide
