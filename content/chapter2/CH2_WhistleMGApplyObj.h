#pragma once
#include "content/chapter2/CH2_WhistleMG.h"
#include "content/shared/ApplyObj.h"

namespace Tide {

// The click area over the whistle's locked board: the sphere opens the door; then the chisel and the
// wooden staff go in, in either order (before the door is open they are refused like any other
// item). After every click the game starts when all its tools and the blank are in.
class CH2_WhistleMG::ApplyObj : public Tide::ApplyObj {
public:
    explicit ApplyObj(CH2_WhistleMG* owner);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;

protected:
    bool IsPart(const std::wstring& item) const override;
    void OnPartApplied(const std::wstring& item) override;

private:
    CH2_WhistleMG* m_game;
};

} // namespace Tide
