/*
 * Builds the rules dialog in its constructor and takes it down again on a click. The dialog is the
 * mouse listener of both itself and its backdrop, so one handler closes it from either. Closing
 * runs on delays: the pictures fade and go first, the scene's input level returns after them, and
 * the scene is told once the dialog is really removed.
 */
#include "scenes/MiniGameSceneBaseDialog.h"

#include "framework/EaseType.h"
#include "framework/TextML.h"

namespace Tide {

namespace {

constexpr float kCentreX = 640.0f;
constexpr float kCentreY = 384.0f;
constexpr float kDialogScreenWidth = 1280.0f;
constexpr float kDialogScreenHeight = 768.0f;
constexpr float kWidth = 1030.0f;
constexpr float kHeight = 198.0f;
constexpr float kTextX = 640.94f;
constexpr float kTextY = 404.0f;
constexpr float kTextWidth = 900.0f;
constexpr float kTextSize = 28.0f;
constexpr int kTextAlignment = 1;

} // namespace

MiniGameSceneBase::Dialog::Dialog(MiniGameSceneBase* scene, const std::wstring& text)
    : AnimSprite(scene), m_owner(scene) {
    mTypeTag = L"MiniGameSceneBase::Dialog";

    // The dark backdrop takes every click below the dialog.
    m_backdrop = new AnimSprite(scene);
    m_backdrop->SetImage(std::string(kBackdropImage));
    m_backdrop->SetPosition(kCentreX, kCentreY);
    m_backdrop->SetSize(kDialogScreenWidth, kDialogScreenHeight);
    m_backdrop->SetLayer(0);
    scene->AddToRender(m_backdrop, kLevel);
    m_backdrop->SetMouseListener(this);
    m_backdrop->SetClickable(true);
    m_backdrop->SetAlpha(0);
    m_backdrop->FadeTo(kBackdropAlpha, kFadeSeconds, Linear);
    scene->KeepHudObject(m_backdrop);

    scene->SetGuiLevel(kLevel);

    SetImage(std::string(kImage));
    SetPosition(kCentreX, kCentreY);
    SetSize(kWidth, kHeight);
    SetLayer(0);
    scene->AddToRender(this, kLevel);
    SetMouseListener(this);
    SetClickable(true);
    SetAlpha(0);
    FadeTo(255, kFadeSeconds, Linear);
    scene->KeepHudObject(this);

    m_text = new TextML(scene);
    m_text->SetPosition(kTextX, kTextY);
    // The width is set first with no height; the height can only be measured once font and text
    // are in place, below.
    m_text->SetSize(kTextWidth, 0.0f);
    m_text->SetLayer(0);
    scene->AddToRender(m_text, kLevel);
    // The offset is taken from the dialog's centre: 640.94 - 640 = 0.94 across and 404 - 384 = 20
    // down.
    m_text->AttachTo(this, false, false, false, true, kTextX - kCentreX, kTextY - kCentreY);
    m_text->SetFont(std::string(kFont), kTextSize);
    m_text->SetText(text);
    m_text->SetAlignment(kTextAlignment);
    m_text->SetColor(56, 36, 10, 255);
    m_text->SetSize(kTextWidth, m_text->GetBlockHeight());
    scene->KeepHudObject(m_text);
}

void MiniGameSceneBase::Dialog::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int button,
                                            int clicks) {
    // Once closing has begun, further clicks are dropped; otherwise each would start the fade, the
    // removal and the input delay anew.
    if (button != 0 || clicks != 1 || m_closing) return;
    m_closing = true;
    for (BaseGameObj* part : {static_cast<BaseGameObj*>(this), static_cast<BaseGameObj*>(m_backdrop)}) {
        part->FadeTo(0, kFadeSeconds, Linear);
        part->RemoveAfter(kFadeSeconds);
    }
    // Input goes back to level 0 after 0.3 s, later than the 0.2 s fade, so clicks during the fade
    // do not reach the world.
    m_owner->SetGuiLevelDelayed(0, kInputBackSeconds);
}

void MiniGameSceneBase::Dialog::OnRemovedFromScene() {
    m_owner->OnDialogClosed(this);
    AnimSprite::OnRemovedFromScene();
}

} // namespace Tide
