#pragma once
#include "content/bonus/CE_Cleft_PortableRadioMG.h"
#include "framework/Sprite.h"

#include <utility>
#include <vector>

namespace Tide {

// One stone of the wall, built from its row of the stone table in the world level: the cells it
// covers, the stones that lie over it, whether it is still on the wall, and where it was built.
class CE_Cleft_PortableRadioMG::Stone : public Sprite {
public:
    static constexpr int kLayer = 15;

    Stone(CE_Cleft_PortableRadioMG* scene, const StoneInfo& info);

    int GetId() const { return m_id; }
    std::vector<std::pair<int, int>> GetCells() const { return m_cells; }
    std::vector<int> GetBlockers() const { return m_blockers; }
    bool IsPresent() const { return m_present; }
    void SetPresent(bool present) { m_present = present; }
    float GetHomeX() const { return m_homeX; }
    float GetHomeY() const { return m_homeY; }

private:
    int m_id;
    std::vector<std::pair<int, int>> m_cells;
    std::vector<int> m_blockers;
    bool m_present = true;
    float m_homeX;
    float m_homeY;
};

} // namespace Tide
