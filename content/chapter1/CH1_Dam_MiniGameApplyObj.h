#pragma once
#include "content/shared/ApplyObj.h"
#include "content/chapter1/CH1_Dam_MiniGame.h"

namespace Tide {

// The click area over the locked control box: the battery, the clamp (whole) and the power unit go
// in, in any order; the uncharged battery is refused with its own line.
class CH1_Dam_MiniGame::ApplyObj : public Tide::ApplyObj {
public:
    explicit ApplyObj(CH1_Dam_MiniGame* owner);

protected:
    bool IsPart(const std::wstring& item) const override;
    void OnPartApplied(const std::wstring& item) override;
    void OnOtherItem(const std::wstring& item) override;

private:
    CH1_Dam_MiniGame* m_game;
};

} // namespace Tide
