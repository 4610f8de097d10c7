/*
 * Builds the pop-up from separate scene objects and drives its life with one lock and two timers.
 * The constructor places every part at alpha 0, starts the fades and takes over the GUI level. The
 * unlock timer then lets OnMouseDown accept one click, which starts the fade-out and the close
 * timer. OnTimer does the actual closing, so the click path and the path for a missing picture or
 * name end in the same steps.
 */
#include "hud/AchievementsCongratulation.h"

#include "framework/EaseType.h"
#include "framework/Text.h"
#include "framework/TextML.h"
#include "hud/AchievementNames.h"
#include "hud/AchievementsCongratulationLst.h"
#include "scenes/HoGameScene.h"

namespace Tide {

namespace {

constexpr float kScreenX = 640.0f, kScreenY = 384.0f, kScreenWidth = 1280.0f, kScreenHeight = 768.0f;
const wchar_t* const kFont = L"FONT_GEORGIA18";

struct TextPlace {
    float x, y, width, size, spacing;
};
// These places are set by hand to lie on the window picture, which covers x 772 to 1162 and y 2 to
// 250; if the window's rectangle moves, they must move too.
constexpr TextPlace kTitlePlace{1004.0f, 109.0f, 220.0f, 24.0f, 2.0f};
constexpr TextPlace kSubtitlePlace{1003.0f, 141.0f, 144.0f, 16.0f, 1.0f};
constexpr TextPlace kNamePlace{1005.0f, 160.0f, 220.0f, 20.0f, 1.0f};

void PlaceText(QuenScene* scene, Text* text, const TextPlace& place) {
    scene->AddToRender(text, AchievementsCongratulation::kPopupLevel);
    text->SetPosition(place.x, place.y);
    text->SetSize(place.width, 2.0f);
    // The last value, 0, keeps the text invisible until the constructor's FadeTo(255).
    text->SetColor(94, 64, 32, 0);
    text->SetFont(kFont, place.size);
    text->SetSpacing(place.spacing);
    text->SetAlignment(1);
}

Sprite* PlacedSprite(QuenScene* scene, const std::wstring& imageId) {
    auto* sprite = new Sprite(scene);
    // With an empty id the sprite gets no image and a zero rectangle, but it still exists, so the
    // fade and remove loops need no null checks.
    if (!imageId.empty()) sprite->SetImage(imageId);
    sprite->SetPosition(GetAchievementImagePos(imageId).x, GetAchievementImagePos(imageId).y);
    sprite->SetSize(GetAchievementImageSize(imageId).x, GetAchievementImageSize(imageId).y);
    sprite->SetAlpha(0);
    scene->AddToRender(sprite, AchievementsCongratulation::kPopupLevel);
    return sprite;
}

} // namespace

// The scene and the listener are kept as plain pointers and used again at closing, so both must
// still exist then; the listener may be null.
AchievementsCongratulation::AchievementsCongratulation(QuenScene* scene, int counter, int tier,
                                                       AchievementsCongratulationLst* listener)
    : Sprite(scene), m_quenScene(scene), m_listener(listener), m_counter(counter) {
    mTypeTag = L"AchievementsCongratulation";
    SetImage(L"IMAGE_backBlack");
    SetSize(kScreenWidth, kScreenHeight);
    SetPosition(kScreenX, kScreenY);
    SetAlpha(0);
    scene->AddToRender(this, kPopupLevel);

    m_window = PlacedSprite(scene, kAchievementWindowImage);
    const std::wstring imageId = AchievementImageName(counter, tier);
    m_picture = PlacedSprite(scene, imageId);

    m_title = new Text(scene);
    PlaceText(scene, m_title, kTitlePlace);
    m_title->SetTextId(L"TT_ACHIEVE_CONGRATULATIONWND_CONGRATULATION");
    m_subtitle = new Text(scene);
    PlaceText(scene, m_subtitle, kSubtitlePlace);
    m_subtitle->SetTextId(L"TT_ACHIEVE_CONGRATULATIONWND_YOU_GOT_ACHIEVE");
    m_name = new TextML(scene);
    PlaceText(scene, m_name, kNamePlace);
    const std::wstring nameKey = AchievementName(tier, counter);
    if (!nameKey.empty()) m_name->SetTextId(nameKey);

    FadeTo(kDimmerAlpha, kFadeSeconds, Linear);
    // The casts give the braced list a single element type, which the loop needs to deduce it. The
    // dimmer is faded apart because it stops at kDimmerAlpha.
    for (BaseGameObj* part : {static_cast<BaseGameObj*>(m_window), static_cast<BaseGameObj*>(m_picture),
                              static_cast<BaseGameObj*>(m_title), static_cast<BaseGameObj*>(m_subtitle),
                              static_cast<BaseGameObj*>(m_name)})
        part->FadeTo(255, kFadeSeconds, Linear);

    m_previousGuiLevel = scene->GetGuiLevel();
    scene->SetGuiLevel(kPopupLevel);

    // Clicks arrive through this image-less object covering the whole screen, so a click anywhere
    // closes the pop-up.
    m_catcher = new BaseGameObj(scene);
    m_catcher->SetSize(kScreenWidth, kScreenHeight);
    m_catcher->SetPosition(kScreenX, kScreenY);
    scene->AddToRender(m_catcher, kPopupLevel);
    m_catcher->SetMouseListener(this);

    m_closingLock = true;
    SetTimer(kFadeSeconds, kTimerUnlock);
    // Counter 4 with tier 4, for example, has neither picture nor name, so the close timer is set
    // at 0 s, ahead of the unlock at 0.5 s.
    if (imageId.empty() || nameKey.empty()) SetTimer(0.0f, kTimerClose);
}

void AchievementsCongratulation::OnTimer(int id) {
    if (id == kTimerUnlock) {
        m_closingLock = false;
    } else if (id == kTimerClose) {
        // Unlike the fade loops, this one includes the catcher, which would otherwise stay in the
        // scene.
        for (BaseGameObj* part : {static_cast<BaseGameObj*>(m_window), static_cast<BaseGameObj*>(m_picture),
                                  static_cast<BaseGameObj*>(m_title), static_cast<BaseGameObj*>(m_subtitle),
                                  static_cast<BaseGameObj*>(m_name), m_catcher})
            part->Remove();
        Remove();
        // Leaving the pop-up's level lets go of whatever it held pressed.
        m_quenScene->SetGuiLevel(0);
        // An achievement without picture or name closes at once: it is not told twice.
        m_closingLock = true;
        // Matters for the immediate close, where the unlock is still pending and would clear the
        // lock again.
        KillTimer(kTimerUnlock);
        // Told only after the level is back at 0: a listener that opens the next pop-up raises it
        // to 1 again, and a later reset would undo that.
        if (m_listener != nullptr) m_listener->OnCongratulationClosed(m_counter);
        if (auto* playable = dynamic_cast<HoGameScene*>(m_quenScene)) playable->OnPopupClosed();
    }
    Sprite::OnTimer(id);
}

void AchievementsCongratulation::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int /*button*/,
                                             int /*clicks*/) {
    // Opened at 0 s, a click at 0.3 s is ignored; one at 2 s starts the close, which ends at 2.5
    // s, and further clicks cannot restart it.
    if (m_closingLock) return;
    m_closingLock = true;
    SetTimer(kFadeSeconds, kTimerClose);
    FadeTo(0, kFadeSeconds, Linear);
    for (BaseGameObj* part : {static_cast<BaseGameObj*>(m_window), static_cast<BaseGameObj*>(m_picture),
                              static_cast<BaseGameObj*>(m_title), static_cast<BaseGameObj*>(m_subtitle),
                              static_cast<BaseGameObj*>(m_name)})
        part->FadeTo(0, kFadeSeconds, Linear);
}

} // namespace Tide
