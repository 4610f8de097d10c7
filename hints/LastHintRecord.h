#pragma once
#include "core/FPoint.h"
#include "hints/HintObj.h"

#include <map>
#include <string>

namespace Tide {

// A copy of one hint object's data for the developer's last-hint view.
struct LastHintRecord {
    int id = -1;
    std::wstring actionKey;
    std::wstring sceneName;
    std::map<std::string, FPoint> closeUpPoints;
    float x = 0.0f;
    float y = 0.0f;

    LastHintRecord() = default;
    explicit LastHintRecord(const HintObj& hint)
        : id(hint.GetId()), actionKey(hint.GetActionKey()), sceneName(hint.GetSceneName()),
          closeUpPoints(hint.GetCloseUpPoints()), x(hint.GetPoint().x), y(hint.GetPoint().y) {}
};

} // namespace Tide
