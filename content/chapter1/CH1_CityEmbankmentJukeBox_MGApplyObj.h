#pragma once
#include "content/shared/ApplyObj.h"
#include "content/chapter1/CH1_CityEmbankmentJukeBox_MG.h"

namespace Tide {

// The click area over the locked juke-box: the record goes in first, then the coin. A coin before
// the record is refused and stays on the cursor; an empty hand hears which of the two is wanted.
class CH1_CityEmbankmentJukeBox_MG::ApplyObj : public Tide::ApplyObj {
public:
    explicit ApplyObj(CH1_CityEmbankmentJukeBox_MG* owner);

protected:
    bool IsPart(const std::wstring& item) const override;
    void OnPartApplied(const std::wstring& item) override;
    void OnEmptyHand() override;

private:
    CH1_CityEmbankmentJukeBox_MG* m_game;
};

} // namespace Tide
