#pragma once
#include "content/bonus/CE_AquapolisCenter_AtlantisMG.h"
#include "content/shared/ApplyObj.h"

namespace Tide {

// The click area over the closed doors: the two coats of arms go into their sockets, in either order.
// An empty hand hears that something is missing, another item that something else is needed.
class CE_AquapolisCenter_AtlantisMG::ApplyObj : public Tide::ApplyObj {
public:
    // Hides the picture of each socket that is still empty.
    explicit ApplyObj(CE_AquapolisCenter_AtlantisMG* owner);

protected:
    bool IsPart(const std::wstring& item) const override;
    void OnPartApplied(const std::wstring& item) override;

private:
    CE_AquapolisCenter_AtlantisMG* m_game;
};

} // namespace Tide
