#pragma once
#include "content/chapter1/CH1_VascoResidence_CrystalMG.h"

#include <array>

namespace Tide {

// The crystal in the middle of the lock, with the three colour lights that come on while their
// source's beam joins it (0 violet, 1 green, 2 orange).
class CH1_VascoResidence_CrystalMG::CrystalHub {
public:
    static constexpr int kLights = 3;

    explicit CrystalHub(CH1_VascoResidence_CrystalMG* owner) : m_owner(owner) {}

    void SetColourLight(SceneLightMap* light, int index);
    void SwitchColourLight(bool on, int index, float seconds);
    SceneLightMap* GetColourLight(int index) const;
    void Forget(const BaseGameObj* obj);
    CH1_VascoResidence_CrystalMG* GetOwner() const { return m_owner; }

private:
    CH1_VascoResidence_CrystalMG* m_owner;
    std::array<SceneLightMap*, kLights> m_lights{};
};

} // namespace Tide
