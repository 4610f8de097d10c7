#pragma once
#include "content/shared/ApplyObj.h"
#include "content/chapter1/CH1_CityEmbankment_DoloresDoorMiniGame.h"

#include <string>

namespace Tide {

// The click area over the locked door: it takes the yellow and the violet part, one a click, in
// either order. Each part fades its empty place out; the second one starts the game.
class CH1_CityEmbankment_DoloresDoorMiniGame::ApplyObj : public ::Tide::ApplyObj {
public:
    explicit ApplyObj(CH1_CityEmbankment_DoloresDoorMiniGame* owner);

protected:
    bool IsPart(const std::wstring& item) const override;
    void OnPartApplied(const std::wstring& item) override;

private:
    CH1_CityEmbankment_DoloresDoorMiniGame* m_game;
};

} // namespace Tide
