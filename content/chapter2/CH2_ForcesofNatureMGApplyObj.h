#pragma once
#include "content/chapter2/CH2_ForcesofNatureMG.h"
#include "content/shared/ApplyObj.h"

namespace Tide {

// The click area over the latched box: the three figurines go in, in any order. After every single
// left click, whatever the hand held, the latch opens once all three are in.
class CH2_ForcesofNatureMG::ApplyObj : public Tide::ApplyObj {
public:
    explicit ApplyObj(CH2_ForcesofNatureMG* owner);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;

protected:
    bool IsPart(const std::wstring& item) const override;
    void OnPartApplied(const std::wstring& item) override;

private:
    CH2_ForcesofNatureMG* m_game;
};

} // namespace Tide
