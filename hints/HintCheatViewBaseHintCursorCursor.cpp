/*
 * Draws the diagonal cross at a hint's point and makes it pulse. It keeps no time of its own: the
 * alpha comes from the owning label's phase, and without an owner it stays as it was.
 */
#include "hints/HintCheatViewBaseHintCursorCursor.h"

#include "framework/Graphics.h"
#include "scenes/QuenScene.h"

#include <cmath>

namespace Tide {

HintCheatViewBase::HintCursor::Cursor::Cursor(QuenScene* scene, HintCursor* owner, float x, float y,
                                              int guiLevel)
    : BaseGameObj(scene), m_owner(owner) {
    AddToRender(guiLevel);
    SetPosition(x, y);
    SetSize(kSize, kSize);
}

void HintCheatViewBase::HintCursor::Cursor::UpdateActions(float step) {
    BaseGameObj::UpdateActions(step);
    if (m_owner == nullptr) return;
    // Twice the label's rate: at phase 0.785 the label is at its brightest while the cross has
    // faded out.
    SetAlpha(int32_t(255.0f * std::fabs(std::sin(4.0f * m_owner->GetPhase()))));
}

void HintCheatViewBase::HintCursor::Cursor::Draw(Graphics& g) {
    const FRect& r = GetScreenRect();
    const int left = int(r.x), top = int(r.y);
    const int right = int(r.x + r.width), bottom = int(r.y + r.height);
    // The saved state keeps the cross's colour from reaching whatever is drawn next.
    g.PushState();
    g.SetColor(GetColor());
    g.DrawLine(left, top, right, bottom);
    g.DrawLine(left, bottom, right, top);
    g.PopState();
}

} // namespace Tide
