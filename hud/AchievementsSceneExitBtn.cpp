/*
 * Leaves the achievements screen on a click. A second picture, transparent at first, holds the
 * pressed look; the click fades it in while the scene's leave event waits for the same time.
 */
#include "hud/AchievementsSceneExitBtn.h"

#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "framework/Sprite.h"

namespace Tide {

AchievementsScene::ExitBtn::ExitBtn(AchievementsScene* screen) : AnimSprite(screen), m_screen(screen) {
    mTypeTag = L"AchievementsScene::ExitBtn";
    m_pressed = screen->AddSceneSprite(Picture{L"IMAGE_Achivments_button-push_f", 411, 712, 178, 78, 5});
    m_pressed->SetAlpha(0);

    SetImage(L"IMAGE_Achivments_button-base_f");
    SetPosition(411.0f, 710.0f);
    SetSize(222.0f, 104.0f);
    SetLayer(7);
    screen->AddToRender(this, 0);
    SetMouseListener(this);
    SetClickable(true);
}

void AchievementsScene::ExitBtn::OnMouseEnter(BaseGameObj* /*obj*/) {
    SetHighlight(true);
    PlaySound("misc/cursor");
}

void AchievementsScene::ExitBtn::OnMouseLeave(BaseGameObj* /*obj*/) {
    SetHighlight(false);
}

void AchievementsScene::ExitBtn::OnMouseUp(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int button,
                                           int clicks) {
    // Double clicks and the other buttons are ignored.
    if (button != 0 || clicks != 1) return;
    m_wasPressed = true;
    // Switched off before the event is posted, so that further clicks during the fade do not queue
    // another leave.
    SetMouseEnabled(false);
    m_pressed->FadeTo(255, kPressSeconds, Linear);
    // The delay equals the fade, so the pressed look is complete when the event comes.
    m_screen->PostSceneEvent(kLeaveEvent, kPressSeconds);
    PlaySound("misc/journal_close_1");
}

} // namespace Tide
