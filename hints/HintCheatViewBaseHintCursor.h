#pragma once
#include "framework/Text.h"
#include "hints/HintCheatViewBase.h"

#include <string>
#include <vector>

namespace Tide {

// The marker of one hint record in the last-hint view: a pulsing cross at the point and a label
// beside it, moved around the cross until it overlaps no other marker's label. Each marker pulses
// out of step with the one made before it.
class HintCheatViewBase::HintCursor : public Text {
public:
    class Cursor;

    static constexpr float kFontSize = 26.0f;
    static constexpr float kLabelHeight = 20.0f;
    // How much later in its pulse each new marker starts.
    static constexpr float kPhaseStep = 4.0f;

    // `current`: the label is green and opaque (a record of the view's own scene with a point),
    // else a pale white.
    HintCursor(QuenScene* scene, float x, float y, const std::wstring& label, bool current, int guiLevel);
    ~HintCursor() override;

    void UpdateActions(float step) override;
    void OnRemovedFromScene() override;

    float GetPhase() const { return m_phase; }
    Cursor* GetCross() const { return m_cross; }
    // Every marker alive, in the order they were made.
    static const std::vector<HintCursor*>& All();
    // Whether the label rectangles of two markers overlap.
    bool Overlaps(const HintCursor& other) const;

private:
    void Leave();
    // Moves the label around the cross until it overlaps no other label.
    void PlaceLabel(float x, float y);

    float m_phase;
    Cursor* m_cross = nullptr;
    bool m_listed = false;
};

} // namespace Tide
