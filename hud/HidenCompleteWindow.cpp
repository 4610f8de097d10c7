/*
 * Shows the reward of a finished hidden-object scene in two stages. The fresh window fades in over
 * that scene, accepts clicks after a delay and leads the player out. The second opens in a
 * location with a reward pending, passes the item to the inventory panel by timer and fades away.
 * The two are linked only by profile values, a pending flag and the item's id, which are written
 * on opening and read by the later window. While a window stands, its scene is held at the
 * window's GUI level.
 */
#include "hud/HidenCompleteWindow.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "framework/EaseType.h"
#include "framework/Text.h"
#include "hud/AchievementPending.h"
#include "hud/AchievementThresholds.h"
#include "hud/CompleteWindowText.h"
#include "hud/InventoryItemKeys.h"
#include "hud/InventoryPanel.h"
#include "hud/LoadInventoryItemImages.h"
#include "scenes/HoGameScene.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/SceneManager.h"

namespace Tide {

const wchar_t* const kHidenCompleteWindowKey = L"HIDEN_COMPLETE_WINDOW";
const wchar_t* const kHidenCompleteWindowItemKey = L"HIDEN_COMPLETE_WINDOW_ITEM";

namespace {

constexpr float kCompleteWindowX = 639.0f, kCompleteWindowY = 363.0f, kCompleteWindowWidth = 330.0f,
                kCompleteWindowHeight = 534.0f;
constexpr float kCompletePictureX = 640.0f, kCompletePictureY = 370.0f, kCompletePictureSize = 128.0f;
// The catcher covers the widest view whatever the window's size.
constexpr float kCoverX = 640.0f, kCoverY = 384.0f, kCoverWidth = 1280.0f, kCoverHeight = 768.0f;

constexpr CompleteWindowText kCompleteTitle{637.0f, 269.0f, 28.0f, 3.0f};
constexpr CompleteWindowText kCompleteSubtitle{636.0f, 456.0f, 22.0f, 2.0f};
constexpr CompleteWindowText kCompleteDescription{635.0f, 480.0f, 24.0f, 2.0f};
constexpr float kCompleteDescriptionWidth = 200.0f;

// Where the window's click leads: the back catcher's target, else the scene's back scene.
std::string LeaveTarget(QuenScene* scene) {
    auto* playable = dynamic_cast<HoGameScene*>(scene);
    if (playable == nullptr) return std::string();
    if (MotionCatcherTeleport* back = playable->GetBackCatcher())
        return WStringToString(back->GetTargetScene());
    return playable->GetBackSceneId();
}

// Congratulations earned with the completion wait for this scene, which the player is leaving for
// good; they open in the location the reward is handed over in instead.
void MoveCongratulations(QuenScene* scene, const std::string& target) {
    // Entries are matched by the name of the present location and rewritten to the target. With no
    // target the player goes nowhere, so they stay as they are.
    auto* playable = dynamic_cast<HoGameScene*>(scene);
    if (playable == nullptr || target.empty()) return;
    const std::wstring here = StringToWString(playable->GetLocationName());
    for (int counter = 0; counter < AchievementThresholds::kCounterCount; ++counter)
        if (GetPendingCongratulationState(counter) == kCongratulationThisScene &&
            GetPendingCongratulationScene(counter) == here)
            SetPendingCongratulationScene(counter, StringToWString(target));
}

} // namespace

// ---- The window ----

HidenCompleteWindow::HidenCompleteWindow(QuenScene* scene, bool fresh)
    : AnimSprite(scene), m_quenScene(scene), m_fresh(fresh) {
    mTypeTag = L"HidenCompleteWindow";
    // Locked from the start. Only the unlock timer, which the fresh window alone sets, lifts the
    // lock; the second window stays locked and closes by itself.
    m_clickLock = 1;
    scene->SetGuiLevel(kWindowLevel);

    SetImage(L"IMAGE_HIDEN_WINDOW_COMPLETE");
    SetPosition(kCompleteWindowX, kCompleteWindowY);
    SetSize(kCompleteWindowWidth, kCompleteWindowHeight);
    SetLayer(0);
    scene->AddToRender(this, kHudLevel);

    if (fresh) {
        // Only the fresh window needs the cover, as only it waits for a click.
        m_reCover = new ReCover(scene, this);
        SetAlpha(0);
        FadeTo(255, kFadeSeconds, Linear);
        SetTimer(kUnlockDelay, kTimerUnlock);
    } else {
        // Full alpha at once, with no fade: the player has already seen this window in the scene
        // before. The inventory panel is opened now so that it stands ready when the timer hands
        // the item over.
        SetAlpha(255);
        SetTimer(kHandOverDelay, kTimerHandOver);
        if (auto* location = dynamic_cast<KeySceneBase*>(scene))
            if (auto* panel = dynamic_cast<InventoryPanel*>(location->GetInventoryPanel())) panel->SnapOpen();
    }

    // Both kinds of window take the item from the profile, so the id has to be stored before the
    // constructor runs.
    m_itemId = GetProfileString(kHidenCompleteWindowItemKey, kInventoryNothing);

    m_itemPicture = new AnimSprite(scene);
    m_itemPicture->SetImage(ItemLargePicture(m_itemId));
    m_itemPicture->SetSize(kCompletePictureSize, kCompletePictureSize);
    m_itemPicture->SetPosition(kCompletePictureX, kCompletePictureY);
    m_itemPicture->SetLayer(0);
    scene->AddToRender(m_itemPicture, kHudLevel);
    // The picture fades with the window but keeps its own colours.
    m_itemPicture->SetInheritAlphaOnly(true);
    const FPoint local = WorldToLocal(kCompletePictureX, kCompletePictureY);
    m_itemPicture->AttachTo(this, false, false, true, true, local.x, local.y);

    AddCompleteWindowText(scene, HidenCompleteWindow::kHudLevel, this, kCompleteTitle)
        ->SetTextId(L"HIDEN_COMPLETE_WINDOW_TEXT1");
    AddCompleteWindowText(scene, HidenCompleteWindow::kHudLevel, this, kCompleteSubtitle)
        ->SetTextId(L"HIDEN_COMPLETE_WINDOW_TEXT2");
    m_description = AddCompleteWindowText(scene, HidenCompleteWindow::kHudLevel, this, kCompleteDescription);
    m_description->SetSize(kCompleteDescriptionWidth, m_description->GetHeight());
    m_description->SetAutoFit(true);
    m_description->SetText(ItemTextOr(ItemHintTextKey(m_itemId), m_itemId));
}

void HidenCompleteWindow::OnTimer(int id) {
    if (id == kTimerUnlock) {
        m_clickLock = 0;
    } else if (id == kTimerHandOver) {
        FadeTo(0, kFadeSeconds, Linear);
        // Removal is timed to the end of the fade just started.
        RemoveAfter(kFadeSeconds);
        // Place and size are read before the picture is removed, because the panel is given them
        // along with the item.
        const float x = m_itemPicture->GetX(), y = m_itemPicture->GetY();
        const float width = m_itemPicture->GetWidth(), height = m_itemPicture->GetHeight();
        m_itemPicture->Remove();
        // The location was held at the window's level while it showed; it plays on now.
        if (m_quenScene->GetGuiLevel() == kWindowLevel) m_quenScene->SetGuiLevel(0);
        if (auto* location = dynamic_cast<KeySceneBase*>(m_quenScene))
            if (InventoryPanelBase* panel = location->GetInventoryPanel())
                panel->AddItem(m_itemId, x, y, width, height, true);
        // The flag is cleared only at the hand-over. Until then ShowPendingHidenCompleteWindow
        // goes on opening a window for the same item.
        SetProfileInt(kHidenCompleteWindowKey, 0);
    }
    AnimSprite::OnTimer(id);
}

void HidenCompleteWindow::Leave() {
    if (m_clickLock == 1) return;
    // Locked again before the change is requested, so that more clicks during the leave delay do
    // not request it again.
    m_clickLock = 1;
    const std::string target = LeaveTarget(m_quenScene);
    // Done before the scene change, so that the congratulations already wait in the target
    // location when the player gets there.
    MoveCongratulations(m_quenScene, target);
    if (!target.empty()) ChangeScene(target, kLeaveDelay);
}

// ---- The click catcher ----

HidenCompleteWindow::ReCover::ReCover(QuenScene* scene, HidenCompleteWindow* window)
    : BaseGameObj(scene), m_window(window) {
    mTypeTag = L"HidenCompleteWindow::ReCover";
    SetSize(kCoverWidth, kCoverHeight);
    SetPosition(kCoverX, kCoverY);
    scene->AddToRender(this, kWindowLevel);
    // The cover is centred on the view, not on the window: it stands 640 - 639 = 1 in x and 384 -
    // 363 = 21 in y from the window's centre. The offset keeps it there while it is attached.
    const FPoint local = window->WorldToLocal(kCoverX, kCoverY);
    AttachTo(window, false, false, false, true, local.x, local.y);
    SetMouseListener(this);
    SetClickable(true);
}

void HidenCompleteWindow::ReCover::OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) {
    LeftClickListener::OnMouseDown(obj, x, y, button, clicks);
    // Any left press on the cover counts, with no check of the click count; Leave drops those that
    // come while the lock is set.
    if (button == 0) m_window->Leave();
}

// ---- Opening ----

void OpenHidenCompleteWindow(HoGameScene& scene, const std::string& itemId) {
    // Flag and item are stored first, because the window's constructor reads the item back from
    // the profile.
    SetProfileInt(kHidenCompleteWindowKey, 1);
    SetProfileString(kHidenCompleteWindowItemKey, StringToWString(itemId));
    new HidenCompleteWindow(&scene, true);
}

HidenCompleteWindow* ShowPendingHidenCompleteWindow(KeySceneBase& scene) {
    // 0 means nothing is pending, and it is also the fallback when the profile has no such value.
    if (GetProfileInt(kHidenCompleteWindowKey, 0) == 0) return nullptr;
    return new HidenCompleteWindow(&scene, false);
}

void ApplyBrownTitleStyle(Text* text) {
    // Null is accepted and ignored. Otherwise only colour, font and spacing change; place,
    // alignment and wording stay as the caller set them.
    if (text == nullptr) return;
    text->SetColor(69, 27, 8, 255);
    text->SetFont(L"FONT_Georgia32", 18.0f);
    text->SetSpacing(2.0f);
}

} // namespace Tide
