#pragma once
#include "content/shared/ApplyObj.h"
#include "content/sample/SampleMiniGame.h"

namespace Tide {

// The invisible click area over the locked lamp machine: the gear held on the cursor fits, and the
// game starts; an empty hand or another item hears the sample's own message lines.
class SampleMiniGame::ApplyObj : public Tide::ApplyObj {
public:
    // Queued in the owner's world level.
    explicit ApplyObj(SampleMiniGame* owner);

protected:
    bool IsPart(const std::wstring& item) const override;
    void OnPartApplied(const std::wstring& item) override;
    void OnEmptyHand() override;
    void OnOtherItem(const std::wstring& item) override;

private:
    SampleMiniGame* m_game;
};

} // namespace Tide
