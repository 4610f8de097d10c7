#pragma once
#include "content/hidden_object/CE_AncientCity_AncientCityHO.h"
#include "framework/BaseGameObj.h"
#include "framework/ObjMouseListener.h"

namespace Tide {

// The invisible sheet over the whole picture while the hose can still be selected: a press that no
// click area above it takes puts a selected hose back (its light goes out). It lies at world layer
// 5, under the hose's and the fish's click areas, and the scene removes it once the hose is in the
// fish.
class CE_AncientCity_AncientCityHO::BigObj : public BaseGameObj {
public:
    static constexpr float kX = 640.0f;
    static constexpr float kY = 384.0f;
    static constexpr float kWidth = 1280.0f;
    static constexpr float kHeight = 768.0f;
    static constexpr int kLayer = 5;

    explicit BigObj(CE_AncientCity_AncientCityHO* owner);

private:
    // The sheet's own mouse listener.
    class Listener : public ObjMouseListener {
    public:
        explicit Listener(CE_AncientCity_AncientCityHO* owner) : m_owner(owner) {}
        void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;

    private:
        CE_AncientCity_AncientCityHO* m_owner;
    };

    Listener m_listener;
};

} // namespace Tide
