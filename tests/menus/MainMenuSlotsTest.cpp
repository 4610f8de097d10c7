// The main menu's save-slot checks when it opens, in the game started on the sample tree: the
// bonus chapter's message after the first win of the main game, the bonus chapter's completion
// message after its first win, each once, and slot 0 current afterwards whatever slot came in.
#include "app/AppScreenState.h"
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "core/UserAccounts.h"
#include "framework/TextML.h"
#include "framework/WidgetManager.h"
#include "menus/InfoDlg.h"
#include "menus/MainMenuScene.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using testsupport::ScriptedVelkorGame;

namespace {

constexpr const wchar_t* kSlotsGameWon = L"IS_GAME_WIN_1113";
constexpr const wchar_t* kBonusWon = L"IS_GAME_WIN_1113_COLLECTOR";

struct SlotCase {
    const char* name;
    int slot;          // current when the menu opens
    int wonInSlot;     // "IS_GAME_WIN_1113" in that slot
    int mainToldSlot2; // "IS_GAME_WIN_1113" in slot 2 before
    int bonusToldSlot2;
    const char* box; // the message's text key, or ""
    int mainToldAfter;
    int bonusToldAfter;
};

class MainMenuSlots : public testsupport::SampleTreeTest, public ::testing::WithParamInterface<SlotCase> {};

std::string OpenBoxText(Tide::MainMenuScene& menu) {
    for (int level = 1; level <= 3; ++level)
        for (Tide::BaseGameObj* obj : menu.GetGuiLevelObjects(level))
            if (auto* info = dynamic_cast<Tide::InfoDlg*>(obj))
                return testsupport::narrow(info->GetTextBox()->GetTextId());
    return "";
}

TEST_P(MainMenuSlots, TellOnceAndEndOnSlotZero) {
    const SlotCase& c = GetParam();
    ASSERT_TRUE(TreeWritten());
    ScriptedVelkorGame game(TreePath(), std::string("menu-slots-") + c.name);
    ASSERT_TRUE(game.ok()) << game.error();
    ASSERT_TRUE(Tide::CreateUser(L"Ann"));
    game.app().SetNeedsUserName(false);
    Tide::SetSaveSlot(2);
    Tide::SetProfileInt(kSlotsGameWon, c.mainToldSlot2);
    Tide::SetProfileInt(kBonusWon, c.bonusToldSlot2);
    Tide::SetSaveSlot(c.slot);
    Tide::SetProfileInt(kSlotsGameWon, c.wonInSlot);

    game.app().SetNextScreen(Tide::kScreenMainMenu, false);
    game.app().ChangeScreen(nullptr);
    Tide::MainMenuScene* menu = game.app().GetMainMenu();
    ASSERT_NE(menu, nullptr);
    game.Frames(5);

    EXPECT_EQ(Tide::Profile::GetInstance()->GetSaveSlot(), 0);
    EXPECT_EQ(OpenBoxText(*menu), c.box);
    Tide::SetSaveSlot(2);
    EXPECT_EQ(Tide::GetProfileInt(kSlotsGameWon, 0), c.mainToldAfter);
    EXPECT_EQ(Tide::GetProfileInt(kBonusWon, 0), c.bonusToldAfter);
    Tide::SetSaveSlot(0);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, MainMenuSlots,
    ::testing::Values(SlotCase{"MainGameWonFirstTime", 0, 1, 0, 0, "TT_COLLECTOR_OPEN_TEXT", 1, 0},
                      SlotCase{"MainGameWonToldBefore", 0, 1, 1, 0, "", 1, 0},
                      SlotCase{"MainGameNotWon", 0, 0, 0, 0, "", 0, 0},
                      SlotCase{"BonusWonFirstTime", 1, 1, 1, 0, "TT_COLLECTOR_COMPLETE_TEXT", 1, 1},
                      SlotCase{"BonusWonToldBefore", 1, 1, 1, 1, "", 1, 1},
                      SlotCase{"BonusNotWon", 1, 0, 1, 0, "", 1, 0},
                      SlotCase{"BackFromAReplayedMiniGame", 3, 0, 1, 1, "", 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
