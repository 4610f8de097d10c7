#include "content/hidden_object/CH3_UnderwaterPlateauHoBackFon.h"

namespace Tide {

namespace plateau_backfon {
constexpr int kBackdropAlpha = 100;
} // namespace plateau_backfon

CH3_UnderwaterPlateauHo::BackFon::BackFon(CH3_UnderwaterPlateauHo* scene, int guiLevel,
                                          const std::string& imageId, bool ownListener, float x, float y,
                                          float width, float height)
    : AnimSprite(scene), m_owner(scene) {
    mTypeTag = L"CH3_UnderwaterPlateauHo::BackFon";
    scene->SetGuiLevel(guiLevel);
    scene->AddToRender(this, guiLevel);
    scene->AdoptHudObject(this);
    SetSize(width, height);
    SetPosition(x, y);
    SetImage(imageId);
    // Blocks the presses meant for what lies below; the picture plate keeps the silent listener.
    SetClickable(true);
    if (ownListener) {
        SetAlpha(plateau_backfon::kBackdropAlpha);
        SetMouseListener(this);
    }
}

void CH3_UnderwaterPlateauHo::BackFon::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/,
                                                   int /*button*/, int /*clicks*/) {
    m_owner->OnBackdropPressed();
}

} // namespace Tide
