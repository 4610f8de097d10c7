#pragma once
#include "content/chapter3/CH3_AquapolisCenterMGFinal.h"
#include "content/shared/ApplyObj.h"

namespace Tide {

// The click area over the locked gem board: it takes the sceptre, which breaks the seal open.
class CH3_AquapolisCenterMGFinal::ApplyObj : public Tide::ApplyObj {
public:
    explicit ApplyObj(CH3_AquapolisCenterMGFinal* owner);

protected:
    bool IsPart(const std::wstring& item) const override;
    void OnPartApplied(const std::wstring& item) override;
    void OnEmptyHand() override;
    void OnOtherItem(const std::wstring& item) override;

private:
    CH3_AquapolisCenterMGFinal* m_game;
};

} // namespace Tide
