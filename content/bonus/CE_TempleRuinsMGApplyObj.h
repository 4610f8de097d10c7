#pragma once
#include "content/bonus/CE_TempleRuinsMG.h"
#include "content/shared/ApplyObj.h"

namespace Tide {

// The click area over the locked board, made once the note is taken. It takes the complete crown
// parts, then the blueprint, which opens the board and removes the area. An incomplete crown is
// any other item.
class CE_TempleRuinsMG::ApplyObj : public Tide::ApplyObj {
public:
    explicit ApplyObj(CE_TempleRuinsMG* owner);

protected:
    bool IsPart(const std::wstring& item) const override;
    // The parts go in, and the click goes on with the now empty hand (asking for the blueprint);
    // the blueprint opens the board, or is told to wait for the parts.
    void OnPartApplied(const std::wstring& item) override;
    // The line for what is missing: the parts first, then the blueprint.
    void OnEmptyHand() override;

private:
    CE_TempleRuinsMG* m_game;
};

} // namespace Tide
