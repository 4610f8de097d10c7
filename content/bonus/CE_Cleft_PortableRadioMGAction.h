#pragma once
#include "content/bonus/CE_Cleft_PortableRadioMG.h"
#include "framework/Sprite.h"

namespace Tide {

// One step of the radio's program: its icon in the row of steps above the buttons, with a cross that
// shows when the program aborts before the step. Built at the left end of the row in the world level;
// the board moves it along the row.
class CE_Cleft_PortableRadioMG::Action : public Sprite {
public:
    static constexpr int kLayer = 11;
    static constexpr float kSize = 54.0f;
    static constexpr float kBuildX = 170.0f;
    static constexpr float kBuildY = 458.0f;
    static constexpr float kCrossSize = 78.0f;
    static constexpr int kCrossLayer = 14;
    static constexpr const char* kCrossPicture = "IMAGE_CE-Cleft-PortableRadioMG_not-right-symbol_f";

    Action(CE_Cleft_PortableRadioMG* scene, int type);

    // The icon of a step of that type.
    static const char* PictureOf(int type);

    int GetType() const { return m_type; }
    float GetDuration() const { return StepSeconds(m_type); }
    Sprite* GetCross() const { return m_cross; }
    void ShowCross();

private:
    int m_type;
    Sprite* m_cross = nullptr;
};

} // namespace Tide
