#pragma once
#include "content/shared/ApplyObj.h"
#include "content/chapter1/CH1_VascoResidence_CrystalMG.h"

#include <string>

namespace Tide {

// The click area over the locked vault: the crystal set in its socket starts the game.
class CH1_VascoResidence_CrystalMG::ApplyObj : public ::Tide::ApplyObj {
public:
    explicit ApplyObj(CH1_VascoResidence_CrystalMG* owner);

protected:
    bool IsPart(const std::wstring& item) const override { return item == kCrystal; }
    void OnPartApplied(const std::wstring& item) override;

private:
    CH1_VascoResidence_CrystalMG* m_game;
};

} // namespace Tide
