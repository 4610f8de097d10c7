#pragma once
#include "content/chapter3/CH3_AquapolisCenterMGCube.h"
#include "content/shared/ApplyObj.h"

namespace Tide {

// The click area over the cube machine: made once the decoder is taken, it takes the cube, which
// starts the game. After the win it is made again over the shown cage, which an empty hand takes.
class CH3_AquapolisCenterMGCube::ApplyObj : public Tide::ApplyObj {
public:
    explicit ApplyObj(CH3_AquapolisCenterMGCube* owner);

    // The take cursor while the cage waits, the arrow otherwise.
    void OnMouseEnter(BaseGameObj* obj) override;

protected:
    bool IsPart(const std::wstring& item) const override;
    void OnPartApplied(const std::wstring& item) override;
    // The cage is taken once the game is won; before, something is missing here.
    void OnEmptyHand() override;
    // Nothing while the cage waits.
    void OnOtherItem(const std::wstring& item) override;

private:
    CH3_AquapolisCenterMGCube* m_game;
};

} // namespace Tide
