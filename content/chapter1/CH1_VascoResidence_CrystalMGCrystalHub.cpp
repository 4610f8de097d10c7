/*
 * Keeps one light per colour and switches it by source index; an index outside 0 to 2 is ignored
 * on writing and reads back as null.
 */
#include "content/chapter1/CH1_VascoResidence_CrystalMGCrystalHub.h"

#include "content/shared/MiniGamePieces.h"
#include "scenes/SceneLightMap.h"

namespace Tide {

void CH1_VascoResidence_CrystalMG::CrystalHub::SetColourLight(SceneLightMap* light, int index) {
    if (index >= 0 && index < kLights) m_lights[static_cast<size_t>(index)] = light;
}

void CH1_VascoResidence_CrystalMG::CrystalHub::SwitchColourLight(bool on, int index, float seconds) {
    SwitchLightMap(GetColourLight(index), on, seconds);
}

SceneLightMap* CH1_VascoResidence_CrystalMG::CrystalHub::GetColourLight(int index) const {
    return index >= 0 && index < kLights ? m_lights[static_cast<size_t>(index)] : nullptr;
}

// Empties the slot that points at obj, so that a later switch finds null there and not a deleted
// light.
void CH1_VascoResidence_CrystalMG::CrystalHub::Forget(const BaseGameObj* obj) {
    for (SceneLightMap*& light : m_lights)
        if (static_cast<const BaseGameObj*>(light) == obj) light = nullptr;
}

} // namespace Tide
