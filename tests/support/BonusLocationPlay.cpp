/*
 * Puts a player into a location of save slot 1, either as a new arrival or as a return with other
 * items, by writing the saved state first and entering the scene after it. ComeBackWith relies on
 * the slot that ArriveInBonus selected.
 */
#include "tests/support/BonusLocationPlay.h"

#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "core/UserAccounts.h"
#include "hud/HintPanelBtn.h"
#include "tests/support/FreshPlayer.h"
#include "tests/support/TextHelpers.h"

namespace testsupport {

void BonusLocationPlay::ArriveInBonus(const std::string& tag, const std::string& sceneId,
                                      const std::vector<std::wstring>& items, OpenHints open,
                                      const std::function<void()>& prepare) {
    if (m_game == nullptr) {
        ASSERT_NO_FATAL_FAILURE(StartGame(tag));
    } else {
        m_player.reset();
        m_scene = nullptr;
        m_panel = nullptr;
        m_button = nullptr;
        ASSERT_TRUE(StartFreshPlayer(*m_game));
    }
    // Comes before the writes below, which are meant for this slot and not for the one selected
    // until now.
    Tide::SetSaveSlot(kBonusSlot);
    ASSERT_EQ(Tide::Profile::GetInstance()->GetSaveSlot(), kBonusSlot);
    Tide::SetProfileInt(L"HINT_PANEL_BTN_STATE", Tide::HintPanelBtn::kReady);
    Tide::SetProfileFloat(L"HINT_PANEL_BTN_FILL", 360.0f);
    SetInventory(items);
    MarkHintsDoneOutside(open);
    // Runs after the defaults, so it can override them, but before the scene key, so `sceneId`
    // decides where the player enters.
    if (prepare) prepare();
    Tide::SetProfileString(Tide::kCurrentSceneKey, wide(sceneId));
    ASSERT_NO_FATAL_FAILURE(EnterSaved());
}

void BonusLocationPlay::ComeBackWith(const std::string& sceneId, const std::vector<std::wstring>& items,
                                     const std::vector<int>& done) {
    ASSERT_NO_FATAL_FAILURE(WaitPanelSettled());
    SetInventory(items);
    MarkHintsDone(done);
    ASSERT_NO_FATAL_FAILURE(ReturnTo(sceneId));
    ASSERT_EQ(Tide::Profile::GetInstance()->GetSaveSlot(), kBonusSlot) << "still in the bonus chapter's slot";
}

} // namespace testsupport
