#pragma once
#include "content/chapter2/CH2_RazorMG.h"
#include "content/shared/ApplyObj.h"

namespace Tide {

// The click area over the live panel: the gloves first, then the horseshoe taken with an empty hand,
// then the wire cutter, which unlocks the panel. While the horseshoe can be taken the pointer shows
// the take cursor.
class CH2_RazorMG::ApplyObj : public Tide::ApplyObj {
public:
    explicit ApplyObj(CH2_RazorMG* owner);

    void OnMouseEnter(BaseGameObj* obj) override;

protected:
    bool IsPart(const std::wstring& item) const override;
    void OnPartApplied(const std::wstring& item) override;
    void OnEmptyHand() override;

private:
    CH2_RazorMG* m_game;
};

} // namespace Tide
