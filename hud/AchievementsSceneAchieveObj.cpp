/*
 * Turns one achievement counter into a place that reacts to the mouse. After construction
 * SetImages has to run: it lays the hit area over the hover picture, and only there does the
 * object join the scene's render list and start listening. Entering the place shows its hint and
 * lights the hover picture; leaving reverses both. Whether the earned picture shows is worked out
 * afresh from the counter at each UpdateLook.
 */
#include "hud/AchievementsSceneAchieveObj.h"

#include "framework/AppServices.h"
#include "framework/EaseType.h"
#include "framework/Sprite.h"
#include "framework/StringManager.h"
#include "hud/AchievementThresholds.h"
#include "hud/AchievementsSceneAchieveHint.h"

namespace Tide {

namespace {

std::wstring AchieveLookUp(const std::wstring& key) {
    StringManager* strings = AppServices::GetStringManager();
    // Without a string manager the key itself serves as the text.
    return strings != nullptr ? strings->GetString(key) : key;
}

} // namespace

AchievementsScene::AchieveObj::AchieveObj(AchievementsScene* screen, int counter, int threshold,
                                          const std::wstring& textKey)
    : BaseGameObj(screen), m_screen(screen), m_counter(counter), m_text(AchieveLookUp(textKey)),
      m_threshold(threshold) {
    mTypeTag = L"AchievementsScene::AchieveObj";
}

void AchievementsScene::AchieveObj::SetImages(Sprite* earned, Sprite* hover) {
    m_earnedPicture = earned;
    m_hoverPicture = hover;
    if (hover != nullptr) {
        SetPosition(hover->GetX(), hover->GetY());
        SetSize(hover->GetWidth(), hover->GetHeight());
        SetLayer(hover->GetLayer());
    }
    m_screen->AddToRender(this, 0);
    SetMouseListener(this);
    SetClickable(true);
}

bool AchievementsScene::AchieveObj::IsEarned() const {
    // Reaching the threshold is enough: with a threshold of 10, a counter of 10 is earned and 9 is
    // not.
    return AchievementThresholds::GetAchievementCounter(m_counter) >= m_threshold;
}

void AchievementsScene::AchieveObj::UpdateLook(bool hovered, float duration) {
    const bool earned = IsEarned();
    if (m_earnedPicture != nullptr) m_earnedPicture->FadeTo(earned ? 255 : 0, duration, Linear);
    if (m_hoverPicture != nullptr) m_hoverPicture->FadeTo(hovered ? 255 : 0, duration, Linear);
}

void AchievementsScene::AchieveObj::OnTimer(int id) {
    if (id == kTimerShowHint) {
        m_hintShown = true;
        if (AchieveHint* hint = m_screen->GetHint()) hint->Show(m_text, kHintFade);
    }
    BaseGameObj::OnTimer(id);
}

void AchievementsScene::AchieveObj::OnMouseEnter(BaseGameObj* /*obj*/) {
    // Calls the timer handler directly, with no timer set, so the hint starts to fade in at once.
    OnTimer(kTimerShowHint);
    UpdateLook(true, kLookFade);
}

void AchievementsScene::AchieveObj::OnMouseLeave(BaseGameObj* /*obj*/) {
    // Until this place has shown its hint once, a leave does not touch the panel's text.
    if (m_hintShown)
        if (AchieveHint* hint = m_screen->GetHint()) hint->Hide(kHintHide);
    UpdateLook(false, kLookFade);
}

} // namespace Tide
