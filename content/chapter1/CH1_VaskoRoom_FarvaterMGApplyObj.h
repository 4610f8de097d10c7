#pragma once
#include "content/shared/ApplyObj.h"
#include "content/chapter1/CH1_VaskoRoom_FarvaterMG.h"

namespace Tide {

// The click area over the fairway chart. Locked, it takes the paint set. Unlike the other games' it
// stays when the set is in: it covers the board until the chart is solved, turns the tools on while
// the pointer is over the board and off when it leaves (not during a dip), moves the brush's pointer
// with the mouse, and from the first move over it lets the clicks through to the fields and pots.
class CH1_VaskoRoom_FarvaterMG::ApplyObj : public Tide::ApplyObj {
public:
    explicit ApplyObj(CH1_VaskoRoom_FarvaterMG* owner);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseMove(BaseGameObj* obj, float x, float y) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

protected:
    bool IsPart(const std::wstring& item) const override;
    void OnPartApplied(const std::wstring& item) override;
    void OnEmptyHand() override;
    void OnOtherItem(const std::wstring& item) override;

private:
    CH1_VaskoRoom_FarvaterMG* m_game;
};

} // namespace Tide
