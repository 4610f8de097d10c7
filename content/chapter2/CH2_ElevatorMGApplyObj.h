#pragma once
#include "content/chapter2/CH2_ElevatorMG.h"
#include "content/shared/ApplyObj.h"

namespace Tide {

// The click area over the shut panel: the resistor opens it.
class CH2_ElevatorMG::ApplyObj : public Tide::ApplyObj {
public:
    explicit ApplyObj(CH2_ElevatorMG* owner);

protected:
    bool IsPart(const std::wstring& item) const override;
    void OnPartApplied(const std::wstring& item) override;
    void OnEmptyHand() override;
    void OnOtherItem(const std::wstring& item) override;

private:
    CH2_ElevatorMG* m_game;
};

} // namespace Tide
