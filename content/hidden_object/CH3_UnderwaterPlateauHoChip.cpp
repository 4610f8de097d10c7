/*
 * Puts a tile on the puzzle's GUI level and hands its presses, with button and click count, to the
 * scene. The tile never moves itself: the board, the selection and the pair count belong to the
 * scene.
 */
#include "content/hidden_object/CH3_UnderwaterPlateauHoChip.h"

namespace Tide {

CH3_UnderwaterPlateauHo::Chip::Chip(CH3_UnderwaterPlateauHo* scene, const std::string& imageId, int value,
                                    float x, float y, float width, float height)
    : AnimSprite(scene), m_owner(scene), m_value(value) {
    mTypeTag = L"CH3_UnderwaterPlateauHo::Chip";
    scene->AddToRender(this, kPuzzleLevel);
    scene->AdoptHudObject(this);
    SetSize(width, height);
    SetPosition(x, y);
    SetImage(imageId);
    SetMouseListener(this);
    SetClickable(true);
}

void CH3_UnderwaterPlateauHo::Chip::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int button,
                                                int clicks) {
    m_owner->OnChipPressed(this, button, clicks);
}

} // namespace Tide
