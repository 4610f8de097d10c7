/*
 * Shows a pulsing text label near a hint's point and owns the link to the cross drawn there. Each
 * marker takes its starting phase from a shared counter and enters a shared list, which later
 * markers search for a free label position. The label advances the phase and the cross reads it,
 * so the two must be parted before the label goes away.
 */
#include "hints/HintCheatViewBaseHintCursor.h"

#include "hints/HintCheatViewBaseHintCursorCursor.h"
#include "scenes/QuenScene.h"

#include <algorithm>
#include <cmath>

namespace Tide {

namespace {

std::vector<HintCheatViewBase::HintCursor*>& Markers() {
    static std::vector<HintCheatViewBase::HintCursor*> markers;
    return markers;
}

float& NextPhase() {
    static float phase = 0.0f;
    return phase;
}

} // namespace

const std::vector<HintCheatViewBase::HintCursor*>& HintCheatViewBase::HintCursor::All() {
    return Markers();
}

// The order matters: font and text must be set before the text width is measured, and the size
// before PlaceLabel compares rectangles. The marker joins the list last, or its label would
// collide with itself at every position.
HintCheatViewBase::HintCursor::HintCursor(QuenScene* scene, float x, float y, const std::wstring& label,
                                          bool current, int guiLevel)
    : Text(scene), m_phase(NextPhase()) {
    NextPhase() += kPhaseStep;
    AddToRender(guiLevel);
    SetFontSize(kFontSize);
    SetText(label);
    SetSize(std::max(GetTextWidth(), 1.0f), kLabelHeight);
    if (current)
        SetColor(0, 255, 0, 255);
    else
        SetColor(255, 255, 255, 170);
    m_cross = new Cursor(scene, this, x, y, guiLevel);
    PlaceLabel(x, y);
    Markers().push_back(this);
    m_listed = true;
}

HintCheatViewBase::HintCursor::~HintCursor() {
    Leave();
}

void HintCheatViewBase::HintCursor::OnRemovedFromScene() {
    Text::OnRemovedFromScene();
    if (m_cross != nullptr) {
        // The cross reads the phase through its owner pointer, so that link is cut before the
        // cross is removed.
        m_cross->Forget();
        m_cross->Remove();
        m_cross = nullptr;
    }
    Leave();
}

// Reached from both the removal and the destructor; m_listed makes the second call do nothing. If
// the marker is destroyed without having been removed, the cross is still set here and is told to
// forget its owner.
void HintCheatViewBase::HintCursor::Leave() {
    if (!m_listed) return;
    std::vector<HintCursor*>& markers = Markers();
    markers.erase(std::remove(markers.begin(), markers.end(), this), markers.end());
    m_listed = false;
    if (m_cross != nullptr) m_cross->Forget();
}

void HintCheatViewBase::HintCursor::UpdateActions(float step) {
    Text::UpdateActions(step);
    m_phase += step / 100.0f;
    // The absolute sine keeps alpha between 0 and 255 and replaces the alpha the constructor gave.
    SetAlpha(int32_t(255.0f * std::fabs(std::sin(2.0f * m_phase))));
}

bool HintCheatViewBase::HintCursor::Overlaps(const HintCursor& other) const {
    // Positions are centres, so doubled distances are compared with summed sizes: labels 100 and
    // 60 wide overlap across only when their centres are less than 80 apart. Labels that merely
    // touch do not count.
    return std::fabs(GetX() - other.GetX()) * 2.0f < GetWidth() + other.GetWidth() &&
           std::fabs(GetY() - other.GetY()) * 2.0f < GetHeight() + other.GetHeight();
}

void HintCheatViewBase::HintCursor::PlaceLabel(float x, float y) {
    // Rings further and further out, eight directions on each, starting to the right of the cross.
    const float kPi = 3.14159265f;
    for (int ring = 1; ring <= 12; ++ring) {
        const float distance = Cursor::kSize * float(ring);
        for (int direction = 0; direction < 8; ++direction) {
            const float angle = float(direction) * kPi / 4.0f;
            // Half the label's width is added to the horizontal reach, so that to the right its
            // near edge, not its centre, lies `distance` from the point.
            SetPosition(x + std::cos(angle) * (distance + GetWidth() / 2.0f), y + std::sin(angle) * distance);
            const bool free = std::none_of(Markers().begin(), Markers().end(),
                                           [this](const HintCursor* other) { return Overlaps(*other); });
            if (free) return;
        }
    }
    // Crowded everywhere: beside the cross.
    SetPosition(x + Cursor::kSize + GetWidth() / 2.0f, y);
}

} // namespace Tide
