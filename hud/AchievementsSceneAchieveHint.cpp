/*
 * Shows the hint panel as a fixed picture with a separate text object placed over it. The text
 * starts fully transparent, and showing or hiding a hint fades that text alone, so the panel
 * picture stays as it is. Each new text is also re-centred for the height it wraps to.
 */
#include "hud/AchievementsSceneAchieveHint.h"

#include "framework/EaseType.h"
#include "framework/TextML.h"

namespace Tide {

namespace {

constexpr float kOneLineHeight = 18.0f;
constexpr float kOneLineY = 115.0f;
constexpr float kTwoLinesY = 109.0f;

} // namespace

AchievementsScene::AchieveHint::AchieveHint(AchievementsScene* screen)
    : AnimSprite(screen), m_screen(screen) {
    mTypeTag = L"AchievementsScene::AchieveHint";
    SetImage(L"IMAGE_Achivments_windows-gui-text_f");
    SetPosition(1020.0f, 84.0f);
    SetSize(278.0f, 168.0f);
    SetLayer(4);
    screen->AddToRender(this, 0);

    m_text = new TextML(screen);
    m_text->SetLayer(3);
    screen->AddToRender(m_text, 0);
    m_text->SetColor(69, 27, 8, 0);
    m_text->SetFont(L"FONT_GEORGIA18", 18.0f);
    m_text->SetSpacing(1.0f);
    m_text->SetAlignment(1);
    m_text->SetPosition(1018.0f, 100.0f);
    m_text->SetSize(223.0f, 65.0f);
}

float AchievementsScene::AchieveHint::TextCentreY(float blockHeight) {
    // One line stands at 115 and two at 109; each further line lifts the text by half a line more.
    const float lines = blockHeight / kOneLineHeight;
    if (lines < 1.5f) return kOneLineY;
    // A block of 36 is 36 / 18 = 2 lines and stands at 109; one of 54 is 3 lines and stands at 109
    // - 1 * 6 = 103.
    return kTwoLinesY - (lines - 2.0f) * (kOneLineY - kTwoLinesY);
}

void AchievementsScene::AchieveHint::Show(const std::wstring& text, float duration) {
    m_text->SetSize(200.0f, m_text->GetHeight());
    m_text->FadeTo(255, duration, Linear);
    m_text->SetText(text);
    // The height is read only now because the wrapping depends on both the width and the text set
    // above.
    m_text->SetPosition(m_text->GetX(), TextCentreY(m_text->GetBlockHeight()));
}

void AchievementsScene::AchieveHint::Hide(float duration) {
    m_text->FadeTo(0, duration, Linear);
}

} // namespace Tide
