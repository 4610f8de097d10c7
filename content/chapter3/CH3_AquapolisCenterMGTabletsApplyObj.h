#pragma once
#include "content/chapter3/CH3_AquapolisCenterMGTablets.h"
#include "content/shared/ApplyObj.h"

namespace Tide {

// The click area over the closed doors: the three tablets go in, in any order. After every single
// left click, whatever the hand held, the doors open once all three are in.
class CH3_AquapolisCenterMGTablets::ApplyObj : public Tide::ApplyObj {
public:
    explicit ApplyObj(CH3_AquapolisCenterMGTablets* owner);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;

protected:
    bool IsPart(const std::wstring& item) const override;
    void OnPartApplied(const std::wstring& item) override;
    // An empty hand is told to try something else.
    void OnEmptyHand() override;
    // Another item gets no answer.
    void OnOtherItem(const std::wstring& item) override;

private:
    CH3_AquapolisCenterMGTablets* m_game;
};

} // namespace Tide
