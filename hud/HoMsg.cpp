/*
 * Shows one line of text on a dark backing, reached through static calls that act on the line
 * constructed last, held in gCurrent. Showing cancels earlier timers, sets the text and reveals it
 * at once or from a timer; hiding also goes through a timer, and OnTimer starts the fades. The
 * text is a scene object of its own, so the line hands it back when it is removed or destroyed.
 */
#include "hud/HoMsg.h"

#include "engine/KLog.h"
#include "framework/EaseType.h"
#include "framework/ObjScene.h"
#include "framework/TextML.h"
#include "platform/WinRand.h"
#include "scenes/DifficultyMode.h"
#include "scenes/HoGameScene.h"

namespace Tide {

namespace {

constexpr int kMsgHudLevel = 4;
// The sprite is placed by its centre: y 16 with height 32 puts the top edge at 0.
constexpr float kBackingX = 640.0f, kBackingY = 16.0f, kBackingWidth = 1280.0f, kBackingHeight = 32.0f;
constexpr float kMsgTextX = 640.0f, kMsgTextY = 32.0f, kMsgTextWidth = 1024.0f, kMsgTextHeight = 64.0f;
constexpr int kBackingAlpha = 160;
constexpr float kRevealTime = 0.3f;
constexpr float kHideDelay = 0.3f;
constexpr float kFadeOutTime = 0.1f;
// The backing hangs from the top edge, this much taller than the text.
constexpr float kBackingMargin = 10.0f;

HoMsg* gCurrent = nullptr;

// The line made last, or null with a log line naming what could not be done.
HoMsg* CurrentMsg(const char* operation, const std::wstring& key) {
    if (gCurrent == nullptr)
        logMessage("Tide::HoMsg::%s : no message line in this scene; [%ls] is not shown.", operation,
                   key.c_str());
    return gCurrent;
}

} // namespace

// ---- Construction ----

HoMsg::HoMsg(ObjScene* scene) : Sprite(scene) {
    mTypeTag = L"HoMsg";
    SetImage(L"IMAGE_FG_BLACK");
    SetPosition(kBackingX, kBackingY);
    SetSize(kBackingWidth, kBackingHeight);
    SetLayer(0);
    mScene->AddToRender(this, kMsgHudLevel);
    SetAlpha(0);

    m_text = new TextML(scene);
    m_text->SetLayer(0);
    mScene->AddToRender(m_text, kMsgHudLevel);
    m_text->SetFont(L"FONT_VANI24", -1.0f);
    m_text->SetAlignment(1);
    m_text->SetPosition(kMsgTextX, kMsgTextY);
    m_text->SetSize(kMsgTextWidth, kMsgTextHeight);
    m_text->SetAlpha(0);

    gCurrent = this;
}

HoMsg::~HoMsg() {
    // A newer line may have taken over gCurrent already; only the line still registered there
    // clears it.
    if (gCurrent == this) gCurrent = nullptr;
    ReleaseText();
}

void HoMsg::OnRemovedFromScene() {
    // A removed line is deleted at the scene's next safe point; from now on it says nothing.
    if (gCurrent == this) gCurrent = nullptr;
    ReleaseText();
    Sprite::OnRemovedFromScene();
}

void HoMsg::ReleaseText() {
    if (m_text == nullptr) return;
    TextML* text = m_text;
    // Cleared before the deletion, so the second call, from the destructor after a removal, finds
    // null and deletes nothing.
    m_text = nullptr;
    mScene->DeleteObject(text);
}

HoMsg* HoMsg::GetCurrent() {
    return gCurrent;
}

// ---- Speaking ----

void HoMsg::ShowText(const std::wstring& key, float delay) {
    if (HoMsg* line = CurrentMsg("ShowText", key)) line->Show(key, delay);
}

void HoMsg::ShowWrongItem(const std::wstring& key, float delay) {
    HoMsg* line = CurrentMsg("ShowWrongItem", key);
    if (line == nullptr) return;
    const int mode = GetHardMode();
    // Casual skips the scene test, so its remark comes while a close-up is open too; in the other
    // modes the call is then dropped without a log line.
    if (mode != kHardModeCasual && !line->TakesGenericRemarks()) return;
    line->Show(WrongItemText(mode, key, platform::WinRand::next()), delay);
}

void HoMsg::ShowTakeItem(const std::wstring& key, float delay) {
    HoMsg* line = CurrentMsg("ShowTakeItem", key);
    if (line == nullptr) return;
    const int mode = GetHardMode();
    if (mode != kHardModeCasual && !line->TakesGenericRemarks()) return;
    line->Show(TakeItemText(mode, key, platform::WinRand::next()), delay);
}

void HoMsg::Hide() {
    if (gCurrent == nullptr) return;
    gCurrent->SetTimer(kHideDelay, kHideStep);
}

bool HoMsg::TakesGenericRemarks() const {
    // A scene of another class answers false, just as an open close-up does.
    const auto* scene = dynamic_cast<const HoGameScene*>(mScene);
    return scene != nullptr && !scene->m_closeUpOpened;
}

void HoMsg::Show(const std::wstring& key, float delay) {
    // A delayed text or a pending hide from before does not come after this one.
    CancelAllTimers();
    if (m_text == nullptr) return;
    // Only the text is blanked; a backing still up from the last message stays, and Reveal fades
    // it to 160 again.
    m_text->SetAlpha(0);
    m_text->SetTextId(key);
    if (delay > 0.0f)
        SetTimer(delay, kRevealStep);
    else
        Reveal();
}

void HoMsg::Reveal() {
    if (m_text == nullptr) return;
    m_text->FadeTo(255, kRevealTime, Linear);
    FadeTo(kBackingAlpha, kRevealTime, Linear);
    const float height = m_text->GetBlockHeight() + kBackingMargin;
    // A text block 54 high gives a backing of 64 centred at y 32, so the top edge stays at 0 and
    // the backing grows downward.
    SetSize(GetWidth(), height);
    SetPosition(GetX(), height / 2.0f);
}

void HoMsg::OnTimer(int id) {
    if (id == kRevealStep) {
        Reveal();
    } else if (id == kHideStep) {
        FadeTo(0, kFadeOutTime, Linear);
        if (m_text != nullptr) m_text->FadeTo(0, kFadeOutTime, Linear);
    }
    Sprite::OnTimer(id);
}

} // namespace Tide
