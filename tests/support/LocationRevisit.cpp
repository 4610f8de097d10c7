#include "tests/support/LocationRevisit.h"

#include "app/core/GameNames.h"
#include "app/core/NamedValueStore.h"
#include "hud/HintPanelBtn.h"
#include "tests/support/FreshPlayer.h"
#include "tests/support/TextHelpers.h"

namespace testsupport {

void LocationRevisit::Revisit(const std::string& tag, const std::string& sceneId,
                              const std::vector<std::wstring>& items, OpenHints open,
                              const std::function<void()>& prepare) {
    if (m_game == nullptr) {
        ASSERT_NO_FATAL_FAILURE(ArriveAt(tag, sceneId, items, open, prepare));
        return;
    }
    m_player.reset();
    m_scene = nullptr;
    m_panel = nullptr;
    m_button = nullptr;
    ASSERT_TRUE(StartFreshPlayer(*m_game));
    // What a start writes before the arrival (StartGame).
    Tide::SetProfileInt(L"HINT_PANEL_BTN_STATE", Tide::HintPanelBtn::kReady);
    Tide::SetProfileFloat(L"HINT_PANEL_BTN_FILL", 360.0f);
    SetInventory(items);
    MarkHintsDoneOutside(open);
    if (prepare) prepare();
    Tide::SetProfileString(Tide::kCurrentSceneKey, wide(sceneId));
    ASSERT_NO_FATAL_FAILURE(EnterSaved());
}

} // namespace testsupport
