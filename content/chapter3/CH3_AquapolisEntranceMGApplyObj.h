#pragma once
#include "content/chapter3/CH3_AquapolisEntranceMG.h"
#include "content/shared/ApplyObj.h"

namespace Tide {

// The click area over the closed gate: the glass ball first, then the sea grass, which opens it. The
// grass before the ball is another item; an empty hand is told what is missing next.
class CH3_AquapolisEntranceMG::ApplyObj : public Tide::ApplyObj {
public:
    explicit ApplyObj(CH3_AquapolisEntranceMG* owner);

protected:
    bool IsPart(const std::wstring& item) const override;
    void OnPartApplied(const std::wstring& item) override;
    void OnEmptyHand() override;

private:
    CH3_AquapolisEntranceMG* m_game;
};

} // namespace Tide
