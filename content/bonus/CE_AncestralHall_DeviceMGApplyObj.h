#pragma once
#include "content/bonus/CE_AncestralHall_DeviceMG.h"
#include "content/shared/ApplyObj.h"

namespace Tide {

// The click area over the locked device: it takes the two sea horses, each into its own panel. A
// panel whose horse was put in on an earlier visit shows it; the other waits empty. With both in,
// the area goes and the game starts.
class CE_AncestralHall_DeviceMG::ApplyObj : public Tide::ApplyObj {
public:
    explicit ApplyObj(CE_AncestralHall_DeviceMG* owner);

protected:
    bool IsPart(const std::wstring& item) const override;
    void OnPartApplied(const std::wstring& item) override;

private:
    CE_AncestralHall_DeviceMG* m_game;
};

} // namespace Tide
