#pragma once
#include "content/chapter3/CH3_WharfMG_Harpoon.h"
#include "content/shared/ApplyObj.h"

namespace Tide {

// The click area over the corroded gun (its own smaller rectangle): the cod liver oil frees it.
class CH3_WharfMG_Harpoon::ApplyObj : public Tide::ApplyObj {
public:
    static constexpr float kX = 404.71f;
    static constexpr float kY = 317.0f;
    static constexpr float kWidth = 380.0f;
    static constexpr float kHeight = 445.0f;

    explicit ApplyObj(CH3_WharfMG_Harpoon* owner);

protected:
    bool IsPart(const std::wstring& item) const override;
    void OnPartApplied(const std::wstring& item) override;
    void OnEmptyHand() override;

private:
    CH3_WharfMG_Harpoon* m_game;
};

} // namespace Tide
