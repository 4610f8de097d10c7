#pragma once
#include "content/chapter2/CH2_CryptBoxMG.h"
#include "content/shared/ApplyObj.h"

namespace Tide {

// The click area over the closed box: the cylinder opens it.
class CH2_CryptBoxMG::ApplyObj : public Tide::ApplyObj {
public:
    explicit ApplyObj(CH2_CryptBoxMG* owner);

protected:
    bool IsPart(const std::wstring& item) const override;
    void OnPartApplied(const std::wstring& item) override;
    void OnEmptyHand() override;

private:
    CH2_CryptBoxMG* m_game;
};

} // namespace Tide
