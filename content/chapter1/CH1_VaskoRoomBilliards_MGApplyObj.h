#pragma once
#include "content/shared/ApplyObj.h"
#include "content/chapter1/CH1_VaskoRoomBilliards_MG.h"

namespace Tide {

// The click area over the locked table: the billiard ball set on the rhombus unlocks the game.
class CH1_VaskoRoomBilliards_MG::ApplyObj : public ::Tide::ApplyObj {
public:
    explicit ApplyObj(CH1_VaskoRoomBilliards_MG* owner);

protected:
    bool IsPart(const std::wstring& item) const override;
    void OnPartApplied(const std::wstring& item) override;

private:
    CH1_VaskoRoomBilliards_MG* m_game;
};

} // namespace Tide
