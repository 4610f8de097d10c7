#pragma once
#include "framework/BaseGameObj.h"
#include "hints/HintCheatViewBaseHintCursor.h"

namespace Tide {

// The cross of a last-hint marker, 20 x 20 at the record's point, pulsing twice as fast as its label.
class HintCheatViewBase::HintCursor::Cursor : public BaseGameObj {
public:
    static constexpr float kSize = 20.0f;

    Cursor(QuenScene* scene, HintCursor* owner, float x, float y, int guiLevel);

    void UpdateActions(float step) override;
    void Draw(Graphics& g) override;
    void Forget() { m_owner = nullptr; }

private:
    HintCursor* m_owner;
};

} // namespace Tide
