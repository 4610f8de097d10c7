/*
 * Builds the two press areas of the box puzzle from one table of looks and passes their presses to
 * the owning scene by kind. Hovering changes the alpha of the close button alone; the solve spot
 * stays at the zero it starts with.
 */
#include "content/hidden_object/CH3_UnderwaterPlateauHoButton.h"

namespace Tide {

namespace plateau_button {

struct Look {
    const char* image;
    float x, y, width, height;
};
// Indexed by kind, so the rows must stay in the order kClose (0), kSolve (1).
constexpr Look kLooks[] = {
    {CH3_UnderwaterPlateauHo::kCloseLightImage, 600.0f, 156.0f, 70.0f, 72.0f},
    {CH3_UnderwaterPlateauHo::kSolveSpotImage, 477.0f, 173.0f, 72.0f, 44.0f},
};
constexpr float kLightFade = 0.2f;

} // namespace plateau_button

// A kind other than kSolve becomes kClose: 5, for example, picks row 0 instead of reading past the
// table.
CH3_UnderwaterPlateauHo::Button::Button(CH3_UnderwaterPlateauHo* scene, int kind)
    : Sprite(scene), m_owner(scene), m_kind(kind == kSolve ? kSolve : kClose) {
    mTypeTag = L"CH3_UnderwaterPlateauHo::Button";
    const plateau_button::Look& look = plateau_button::kLooks[m_kind];
    scene->AddToRender(this, kPuzzleLevel);
    scene->AdoptHudObject(this);
    SetImage(std::string(look.image));
    SetSize(look.width, look.height);
    SetPosition(look.x, look.y);
    if (m_kind == kClose) mAdditive = true;
    SetMouseListener(this);
    SetClickable(true);
    FadeTo(0, 0.0f, 0);
}

void CH3_UnderwaterPlateauHo::Button::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/,
                                                  int /*button*/, int /*clicks*/) {
    m_owner->OnButtonPressed(m_kind);
}

void CH3_UnderwaterPlateauHo::Button::OnMouseEnter(BaseGameObj* /*obj*/) {
    if (m_kind == kClose) FadeTo(255, plateau_button::kLightFade, 0);
}

void CH3_UnderwaterPlateauHo::Button::OnMouseLeave(BaseGameObj* /*obj*/) {
    if (m_kind == kClose) FadeTo(0, plateau_button::kLightFade, 0);
}

} // namespace Tide
