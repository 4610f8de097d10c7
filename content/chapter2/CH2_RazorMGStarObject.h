#pragma once
#include "content/chapter2/CH2_RazorMG.h"
#include "framework/AnimSprite.h"

namespace Tide {

class SceneLightMap;

// One star of the panel: it takes no mouse; it knows its number, its track position and the value of
// that position, and carries a light that the win may show.
class CH2_RazorMG::StarObject : public AnimSprite {
public:
    StarObject(CH2_RazorMG* owner, const SceneNodeRecord& node, int number);

    int GetNumber() const { return m_number; }
    int GetTrackPosition() const { return m_position; }
    void SetTrackPosition(int position) { m_position = position; }
    int GetValue() const { return m_value; }
    void SetValue(int value) { m_value = value; }
    SceneLightMap* GetLight() const { return m_light; }

private:
    int m_number;
    int m_position = kStartPosition;
    int m_value = 0;
    SceneLightMap* m_light = nullptr;
};

} // namespace Tide
