#include "extras/CeMainBtn.h"

#include "core/NamedValueStore.h"
#include "core/SaveSlotWindow.h"
#include "framework/SoundEffectTable.h"
#include "menus/InfoDlg.h"
#include "scenes/QuenScene.h"

namespace Tide {

namespace {

constexpr const wchar_t* kMainGameWonKey = L"IS_GAME_WIN_1113";

} // namespace

CeMain::Btn::Btn(CeMain* owner, int guiLevel, const std::string& baseImageId, const std::string& lightImageId,
                 bool lockable, float x, float y, float width, float height, float lightX, float lightY,
                 float lightWidth, float lightHeight)
    : AnimSprite(owner->GetQuenScene()), m_owner(owner), m_lockable(lockable) {
    QuenScene* scene = owner->GetQuenScene();
    scene->AddToRender(this, guiLevel);
    SetMouseListener(this);
    SetClickable(true);
    SetImage(baseImageId);
    Place(0, x, y, width, height);

    m_light = new AnimSprite(scene);
    scene->AddToRender(m_light, guiLevel);
    m_light->SetImage(lightImageId);
    m_light->Place(0, lightX, lightY, lightWidth, lightHeight);

    if (m_lockable) {
        // The shared slot holds the copy of the main game's win; whatever slot was current (the
        // replay slot when the player comes back from a mini-game) is current again afterwards.
        SaveSlotWindow shared;
        m_unlocked = GetProfileInt(kMainGameWonKey, 0) == 1;
    }
    if (IsLocked()) {
        SetColor(kLockedGrey, kLockedGrey, kLockedGrey, 255);
        m_light->SetColor(kLockedGrey, kLockedGrey, kLockedGrey, 255);
    }

    // Only the menu's alpha reaches the button, so its grey survives the menu's fades.
    SetInheritAlphaOnly(true);
    const FPoint offset = owner->WorldToLocal(x, y);
    AttachTo(owner, true, true, true, true, offset.x, offset.y);
    const FPoint lightOffset = WorldToLocal(lightX, lightY);
    m_light->AttachTo(this, true, true, false, true, lightOffset.x, lightOffset.y);
    m_light->SetAlpha(0);
    m_light->mAdditive = true;
}

void CeMain::Btn::OnMouseEnter(BaseGameObj*) {
    m_light->FadeTo(255, kLightSeconds, 0);
    PlaySound("misc/cursor");
}

void CeMain::Btn::OnMouseLeave(BaseGameObj*) {
    m_light->FadeTo(0, kLightSeconds, 0);
}

void CeMain::Btn::OnMouseDown(BaseGameObj*, float, float, int button, int clicks) {
    if (button != 0 || clicks != 1) return;
    PlaySound("misc/click");
    if (!IsLocked()) {
        m_light->FadeTo(0, kLightSeconds, 0);
        m_owner->OnButton(this);
        return;
    }
    new InfoDlg(m_owner->GetQuenScene(), CeContentDlgBase::kDialogGuiLevel, 0, nullptr, L"EXTRA_OPEN_CAPTION",
                L"EXTRA_OPEN_TEXT", L"TT_OK", true);
}

} // namespace Tide
