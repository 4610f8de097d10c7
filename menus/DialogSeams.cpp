/*
 * Connects the HUD's guide button to the strategy guide window, clears that link again, and makes
 * a captioned OK button.
 */
#include "menus/DialogSeams.h"

#include "framework/Text.h"
#include "hud/HintPanelBtnStrategicGuide.h"
#include "menus/ButtonWithText.h"
#include "menus/StrategicGuideMenu.h"

namespace Tide {

void RegisterDialogSeams() {
    StrategicGuideMenu::RegisterHudOpener();
}

void UnregisterDialogSeams() {
    HintPanelBtn::StrategicGuide::SetGuideOpener(nullptr);
}

AnimSprite* MakeModeOkButton(QuenScene& scene, int guiLevel, const std::wstring& captionKey) {
    // Only the caption is set here; placing, attaching and listening are left to the caller.
    auto* button = new ButtonWithText(kButtonModeOk, guiLevel, &scene);
    button->GetCaption()->SetTextId(captionKey);
    return button;
}

} // namespace Tide
