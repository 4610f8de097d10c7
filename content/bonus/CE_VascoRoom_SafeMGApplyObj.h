#pragma once
#include "content/bonus/CE_VascoRoom_SafeMG.h"
#include "content/shared/ApplyObj.h"

namespace Tide {

// The click area over the locked safe: the paper with the code unlocks it. An empty hand is told to
// look at the painting; any other item to try something else.
class CE_VascoRoom_SafeMG::ApplyObj : public Tide::ApplyObj {
public:
    explicit ApplyObj(CE_VascoRoom_SafeMG* owner);

protected:
    bool IsPart(const std::wstring& item) const override;
    void OnPartApplied(const std::wstring& item) override;
    void OnEmptyHand() override;

private:
    CE_VascoRoom_SafeMG* m_game;
};

} // namespace Tide
