// The sea-life screens in the started game, played with real clicks from the main menu through its
// sea-life menu: the aquarium and the dolphin pool spend the money of save slot 2 (bought only with
// enough of it, saved at once, there again on the next visit), the aquarium's feeder feeds the fish,
// the pool's toys make the dolphin play and its fish is carried and thrown; the album shows the
// dolphin first and then the creatures in the order they were found, leaves none of its effects
// behind and gives back the slot that was current. Each screen also takes a seeded stream of random
// clicks and can still be left. Read back from the window (1024 wide, the design's middle 1024
// columns): the aquarium's and the pool's Back plates show and answer all over, and the money
// frame's word and count show apart. One game for the whole suite.
#include "app/AppScreenState.h"
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "core/UserAccounts.h"
#include "extras/Aquarium.h"
#include "extras/AquariumExitButton.h"
#include "extras/AquariumFeederEat.h"
#include "extras/AquariumFish.h"
#include "extras/AquariumInventoryItem.h"
#include "extras/Dolphin.h"
#include "extras/DolphinBigObj.h"
#include "extras/DolphinDolphinToy.h"
#include "extras/DolphinExitButton.h"
#include "extras/SeaCreatures.h"
#include "extras/SeaCreaturesButtonInSeaCreatures.h"
#include "extras/SeaCreaturesImageObj.h"
#include "framework/Sprite.h"
#include "framework/Text.h"
#include "framework/WidgetManager.h"
#include "framework/TextML.h"
#include "menus/ButtonWithText.h"
#include "menus/InfoDlg.h"
#include "menus/MainMenuScene.h"
#include "menus/MainMenuSceneVaoBtn.h"
#include "menus/MenuMarineInhabitants.h"
#include "menus/YesNoDlg.h"
#include "scenes/MagicParticleEffect.h"
#include "scenes/VertexAnimObj.h"
#include "tests/support/FramePixels.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"
#include "tools/SampleCaptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;
using Tide::Aquarium;
using Tide::Dolphin;
using Tide::MenuMarineInhabitants;
using Tide::SeaCreatures;

namespace {

constexpr int kSharedSlot = 2;

// The values of save slot 2 written from outside the screens, the current slot kept.
void InSharedSlot(const std::function<void()>& action) {
    const int before = Tide::Profile::GetInstance()->GetSaveSlot();
    Tide::SetSaveSlot(kSharedSlot);
    action();
    Tide::SetSaveSlot(before);
}

// The current slot's file as it is on disk now, in lower case.
std::string SlotFileOnDisk() {
    Tide::Profile* profile = Tide::Profile::GetInstance();
    std::string text =
        testsupport::TempDir::read(testsupport::narrow(profile->GetFileName(profile->GetUserId())));
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

template <class T> T* InGuiLevels(Tide::QuenScene& scene) {
    for (int level = 1; level < Tide::QuenScene::kGuiLevelCount; ++level)
        for (Tide::BaseGameObj* obj : scene.GetGuiLevelObjects(level))
            if (auto* found = dynamic_cast<T*>(obj); found != nullptr && !found->IsRemoved()) return found;
    return nullptr;
}

class SeaLifePlayed : public testsupport::SampleTreeTest {
protected:
    static void SetUpTestSuite() {
        SampleTreeTest::SetUpTestSuite();
        if (!TreeWritten()) return;
        s_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "sea-life");
        if (!s_game->ok()) return;
        s_userMade = Tide::CreateUser(L"Player");
        s_game->app().SetNeedsUserName(false);
        // Marks in the other slots, which the screens must never touch.
        for (int slot : {0, 1}) {
            Tide::SetSaveSlot(slot);
            Tide::SetProfileInt(L"slot_mark", 100 + slot);
        }
        Tide::SetSaveSlot(0);
    }
    static void TearDownTestSuite() {
        s_game.reset();
        SampleTreeTest::TearDownTestSuite();
    }
    void SetUp() override {
        ASSERT_TRUE(TreeWritten());
        ASSERT_TRUE(s_game != nullptr && s_game->ok()) << (s_game ? s_game->error() : "");
        ASSERT_TRUE(s_userMade);
        // A test that failed half-way leaves its screen open: the next starts from the main menu.
        if (Aquarium* aquarium = Screen<Aquarium>()) aquarium->Leave();
        if (Dolphin* pool = Screen<Dolphin>()) pool->Leave();
        if (SeaCreatures* album = Album()) album->Close();
        for (int i = 0; i < 300 && (Screen<Aquarium>() != nullptr || Screen<Dolphin>() != nullptr); ++i)
            s_game->Frames(1);
        Tide::SetSaveSlot(0);
    }
    void TearDown() override { m_player.reset(); }

    Tide::VelkorApp& App() { return s_game->app(); }
    template <class T> T* Screen() {
        for (Tide::Widget* w : App().GetWidgetManager()->Children())
            if (auto* screen = dynamic_cast<T*>(w)) return screen;
        return nullptr;
    }
    MenuMarineInhabitants* SeaLife() {
        Tide::MainMenuScene* menu = App().GetMainMenu();
        if (menu == nullptr) return nullptr;
        for (Tide::BaseGameObj* obj : menu->GetGuiLevelObjects(MenuMarineInhabitants::kGuiLevel))
            if (auto* sea = dynamic_cast<MenuMarineInhabitants*>(obj);
                sea != nullptr && !obj->IsRemoved() && !sea->IsClosing())
                return sea;
        return nullptr;
    }
    SeaCreatures* Album() {
        Tide::MainMenuScene* menu = App().GetMainMenu();
        if (menu == nullptr) return nullptr;
        for (Tide::BaseGameObj* obj : menu->GetGuiLevelObjects(SeaCreatures::kGuiLevel))
            if (auto* album = dynamic_cast<SeaCreatures*>(obj); album != nullptr && !album->IsRemoved())
                return album;
        return nullptr;
    }

    // The main menu with its sea-life menu open, and a player on the menu.
    void OpenSeaLife() {
        m_player.reset();
        if (App().GetMainMenu() == nullptr) {
            App().SetNextScreen(Tide::kScreenMainMenu, false);
            App().ChangeScreen(nullptr);
        }
        Tide::MainMenuScene* menu = App().GetMainMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(s_game->WaitForScreenFades());
        m_player = std::make_unique<ScriptedPlayer>(App(), *menu,
                                                    [this](const std::string& n) { return OnMenu(n); });
        ASSERT_TRUE(m_player->WaitTicks(2));
        if (SeaLife() == nullptr) {
            ASSERT_TRUE(m_player->Click("album button")) << m_player->LastError();
            ASSERT_TRUE(
                m_player->WaitUntil([&] { return SeaLife() != nullptr; }, 60, "the sea-life menu opens"))
                << m_player->LastError();
        }
        // Its pictures fade in over a quarter of a second.
        ASSERT_TRUE(m_player->WaitTicks(30));
        ASSERT_EQ(menu->GetGuiLevel(), MenuMarineInhabitants::kGuiLevel);
    }
    Tide::BaseGameObj* OnMenu(const std::string& name) {
        Tide::MainMenuScene* menu = App().GetMainMenu();
        if (menu == nullptr) return nullptr;
        if (name == "album button") return menu->GetAlbumButton()->GetNormalPicture();
        if (SeaCreatures* album = Album()) {
            if (name == "back") return album->GetButton(SeaCreatures::ButtonInSeaCreatures::kBack);
            if (name == "previous") return album->GetButton(SeaCreatures::ButtonInSeaCreatures::kPrevious);
            if (name == "next") return album->GetButton(SeaCreatures::ButtonInSeaCreatures::kNext);
        }
        MenuMarineInhabitants* sea = SeaLife();
        if (sea == nullptr) return nullptr;
        if (name == "album") return sea->GetArea(MenuMarineInhabitants::kLeft);
        if (name == "aquarium") return sea->GetArea(MenuMarineInhabitants::kMiddle);
        if (name == "dolphin pool") return sea->GetArea(MenuMarineInhabitants::kRight);
        return nullptr;
    }

    // From the sea-life menu into a screen by its area; a player on the screen.
    template <class T> T* Enter(const std::string& area) {
        OpenSeaLife();
        if (HasFatalFailure()) return nullptr;
        EXPECT_TRUE(m_player->Click(area)) << m_player->LastError();
        m_player.reset();
        for (int i = 0; i < 300 && Screen<T>() == nullptr; ++i)
            s_game->Frames(1);
        T* screen = Screen<T>();
        EXPECT_NE(screen, nullptr) << "the " << area << " opened";
        if (screen == nullptr) return nullptr;
        EXPECT_EQ(App().GetMainMenu(), nullptr);
        EXPECT_TRUE(s_game->WaitForScreenFades());
        EXPECT_EQ(Tide::Profile::GetInstance()->GetSaveSlot(), kSharedSlot)
            << "the screen runs in the shared slot";
        m_screen = screen;
        m_player = std::make_unique<ScriptedPlayer>(App(), *screen,
                                                    [this](const std::string& n) { return m_find(n); });
        m_player->WaitTicks(2);
        return screen;
    }

    // The screen's exit, back to the main menu, which opens the sea-life menu again.
    void LeaveBy(const std::string& exit) {
        ASSERT_TRUE(m_player->Click(exit)) << m_player->LastError();
        m_player.reset();
        for (int i = 0; i < 300 && App().GetMainMenu() == nullptr; ++i)
            s_game->Frames(1);
        ASSERT_NE(App().GetMainMenu(), nullptr) << "the exit led back to the main menu";
        EXPECT_EQ(Screen<Aquarium>(), nullptr);
        EXPECT_EQ(Screen<Dolphin>(), nullptr);
        s_game->Frames(5);
        EXPECT_NE(SeaLife(), nullptr) << "the main menu opened its sea-life menu again";
        EXPECT_EQ(Tide::Profile::GetInstance()->GetSaveSlot(), 0) << "the main game's slot is current";
        ExpectOtherSlotsUntouched();
    }

    void ExpectOtherSlotsUntouched() {
        const int before = Tide::Profile::GetInstance()->GetSaveSlot();
        for (int slot : {0, 1}) {
            Tide::SetSaveSlot(slot);
            EXPECT_EQ(Tide::GetProfileInt(L"slot_mark", -1), 100 + slot) << "slot " << slot;
            EXPECT_EQ(Tide::GetProfileInt(L"Money_count", -1), -1) << "slot " << slot;
            for (const wchar_t* key : {L"isCASTLEUsed", L"isLAMPUsed", L"isFEEDUsed", L"IS_WHISTLE_BOUGHT",
                                       L"IS_FISH_BOUGHT", L"SeaInhabitant_is_taken_20"})
                EXPECT_FALSE(Tide::GetProfileBool(key, false)) << "slot " << slot;
        }
        Tide::SetSaveSlot(before);
    }

    // Answers the open dialog of the screen with the named button ("yes", "no", "ok").
    void Answer(const std::string& button) {
        ASSERT_TRUE(m_player->WaitTicks(30)); // the box fades in
        ASSERT_TRUE(m_player->Click(button)) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_screen->GetGuiLevel() == 0 || TrickRunning(); }, 100,
                                        "the dialog gives the screen back"))
            << m_player->LastError();
    }
    Tide::BaseGameObj* DialogButton(const std::string& name) {
        if (auto* question = InGuiLevels<Tide::YesNoDlg>(*m_screen)) {
            if (name == "yes") return static_cast<Tide::BaseGameObj*>(question->GetYesButton());
            if (name == "no") return static_cast<Tide::BaseGameObj*>(question->GetNoButton());
        }
        if (auto* info = InGuiLevels<Tide::InfoDlg>(*m_screen))
            if (name == "ok") return static_cast<Tide::BaseGameObj*>(info->GetOkButton());
        return nullptr;
    }
    bool TrickRunning() {
        auto* pool = dynamic_cast<Dolphin*>(m_screen);
        return pool != nullptr && pool->IsTrickDue();
    }

    Tide::BaseGameObj* InAquarium(Aquarium* aquarium, const std::string& name) {
        if (Tide::BaseGameObj* button = DialogButton(name)) return button;
        if (name == "exit") return aquarium->GetExitButton()->GetLight();
        if (name == "feeder") return aquarium->GetFeeder()->GetFeeder();
        if (Aquarium::InventoryItem* item = aquarium->GetItem(name)) return item->GetIcon();
        return nullptr;
    }
    Tide::BaseGameObj* InPool(Dolphin* pool, const std::string& name) {
        if (Tide::BaseGameObj* button = DialogButton(name)) return button;
        if (name == "exit") return pool->GetExitButton()->GetLight();
        if (name == "fish") return pool->GetFishSprite();
        const char* const toys[] = {"whistle", "ball", "fish toy", "ring"};
        for (int i = 0; i < Dolphin::kToyCount; ++i)
            if (name == toys[i]) return pool->GetToy(i);
        return nullptr;
    }

    void WaitForTrickEnd(Dolphin* pool) {
        ASSERT_TRUE(m_player->WaitUntil([&] { return !pool->IsTrickDue() && pool->GetGuiLevel() == 0; }, 1200,
                                        "the trick ends and the pool answers again"))
            << m_player->LastError();
    }

    inline static std::unique_ptr<ScriptedVelkorGame> s_game;
    inline static bool s_userMade = false;
    std::unique_ptr<ScriptedPlayer> m_player;
    Tide::QuenScene* m_screen = nullptr;
    std::function<Tide::BaseGameObj*(const std::string&)> m_find;
};

} // namespace

TEST_F(SeaLifePlayed, TheAquariumSellsOnlyForEnoughMoneyFeedsTheFishAndKeepsWhatWasBought) {
    InSharedSlot([] { Tide::SetProfileInt(L"Money_count", 49); });
    Aquarium* aquarium = nullptr;
    m_find = [&](const std::string& n) { return InAquarium(aquarium, n); };
    aquarium = Enter<Aquarium>("aquarium");
    ASSERT_NE(aquarium, nullptr);
    EXPECT_EQ(aquarium->GetMoney(), 49);
    EXPECT_EQ(testsupport::narrow(aquarium->GetMoneyText()->GetText()), "49");
    EXPECT_EQ(aquarium->GetFish(2), nullptr) << "the lamp's fish comes with the lamp";

    // 49 is not enough for the castle: the message, and nothing changes.
    ASSERT_TRUE(m_player->Click("CASTLE")) << m_player->LastError();
    auto* info = InGuiLevels<Tide::InfoDlg>(*aquarium);
    ASSERT_NE(info, nullptr) << "the not-enough-money message";
    EXPECT_EQ(testsupport::narrow(info->GetTextBox()->GetTextId()), "TT_HAVE_NOT_MONEY_FOR_CASTLE");
    ASSERT_NO_FATAL_FAILURE(Answer("ok"));
    EXPECT_EQ(aquarium->GetMoney(), 49);
    EXPECT_FALSE(aquarium->GetItem("CASTLE")->IsBought());

    // The lamp for 10: asked, bought, saved at once; its decoration and its fish come.
    ASSERT_TRUE(m_player->Click("LAMP")) << m_player->LastError();
    ASSERT_NE(InGuiLevels<Tide::YesNoDlg>(*aquarium), nullptr) << "the buy question";
    ASSERT_NO_FATAL_FAILURE(Answer("yes"));
    EXPECT_EQ(aquarium->GetMoney(), 39);
    EXPECT_EQ(testsupport::narrow(aquarium->GetMoneyText()->GetText()), "39");
    EXPECT_TRUE(aquarium->GetItem("LAMP")->IsBought());
    EXPECT_EQ(Tide::GetProfileInt(L"Money_count", -1), 39);
    EXPECT_TRUE(Tide::GetProfileBool(L"isLAMPUsed", false));
    EXPECT_NE(SlotFileOnDisk().find("islampused"), std::string::npos) << "the purchase is on disk at once";
    EXPECT_NE(aquarium->GetFish(2), nullptr);
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_EQ(aquarium->GetDecoration("IMAGE_CE-AQUARIUM_lamp_f")->GetColor().a, 255);
    // The shop packs the icons left: the castle stays first, the corals move into the lamp's place.
    EXPECT_FLOAT_EQ(aquarium->GetItem("CASTLE")->GetIcon()->GetX(), 375.0f);
    EXPECT_FLOAT_EQ(aquarium->GetItem("CORALS")->GetIcon()->GetX(), 375.0f + 88.5f);
    EXPECT_FLOAT_EQ(aquarium->GetItem("FILTER")->GetIcon()->GetX(), 375.0f + 5 * 88.5f);

    // The feeder for 5 feeds the fish at once and then rests.
    ASSERT_TRUE(m_player->Click("FEED")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Answer("yes"));
    EXPECT_EQ(aquarium->GetMoney(), 34);
    Tide::MagicParticleEffect* feed = aquarium->GetEffect("Feed");
    ASSERT_TRUE(m_player->WaitUntil([&] { return feed->GetState() == 1; }, 60, "the first feeding"))
        << m_player->LastError();
    EXPECT_EQ(aquarium->GetFeeder()->GetFeeder()->GetColor().a, 255);
    EXPECT_FALSE(aquarium->GetFeeder()->IsClickable()) << "the feeder rests after a feeding";

    ASSERT_NO_FATAL_FAILURE(LeaveBy("exit"));
    InSharedSlot([] {
        EXPECT_EQ(Tide::GetProfileInt(L"Money_count", -1), 34);
        EXPECT_TRUE(Tide::GetProfileBool(L"isLAMPUsed", false));
        EXPECT_TRUE(Tide::GetProfileBool(L"isFEEDUsed", false));
        EXPECT_FALSE(Tide::GetProfileBool(L"isCASTLEUsed", false));
    });

    // The next visit: what was bought is there at once, and the lamp's fish with it; a cancelled
    // question buys nothing.
    aquarium = Enter<Aquarium>("aquarium");
    ASSERT_NE(aquarium, nullptr);
    EXPECT_EQ(aquarium->GetMoney(), 34);
    EXPECT_EQ(aquarium->GetDecoration("IMAGE_CE-AQUARIUM_lamp_f")->GetColor().a, 255);
    EXPECT_NE(aquarium->GetFish(2), nullptr);
    EXPECT_FALSE(aquarium->GetItem("LAMP")->GetIcon()->IsMouseEnabled());
    // The bought feeder is ready at once; a click feeds the fish, and it rests again.
    EXPECT_TRUE(aquarium->GetFeeder()->IsClickable());
    Tide::MagicParticleEffect* feeding = aquarium->GetEffect("Feed");
    EXPECT_NE(feeding->GetState(), 1);
    ASSERT_TRUE(m_player->Click("feeder")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return feeding->GetState() == 1; }, 60, "a feeding by the click"))
        << m_player->LastError();
    EXPECT_FALSE(aquarium->GetFeeder()->IsClickable());
    ASSERT_TRUE(m_player->Click("CORALS")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Answer("no"));
    EXPECT_EQ(aquarium->GetMoney(), 34);
    EXPECT_FALSE(aquarium->GetItem("CORALS")->IsBought());
    EXPECT_FALSE(aquarium->GetItem("CORALS")->IsPending());
    EXPECT_FALSE(Tide::GetProfileBool(L"isCORALSUsed", false));
    ASSERT_NO_FATAL_FAILURE(LeaveBy("exit"));
}

TEST_F(SeaLifePlayed, TheDolphinPoolSellsToysThatMakeTheDolphinPlayAndTheFishIsThrown) {
    InSharedSlot([] { Tide::SetProfileInt(L"Money_count", 25); });
    Dolphin* pool = nullptr;
    m_find = [&](const std::string& n) { return InPool(pool, n); };
    pool = Enter<Dolphin>("dolphin pool");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GetMoney(), 25);
    EXPECT_EQ(pool->GetBucket()->GetColor().a, 0) << "no bucket before the fish is bought";

    // The whistle for 10: bought, and the dolphin plays with it at once.
    ASSERT_TRUE(m_player->Click("whistle")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Answer("yes"));
    EXPECT_EQ(pool->GetMoney(), 15);
    EXPECT_TRUE(Tide::GetProfileBool(L"IS_WHISTLE_BOUGHT", false));
    EXPECT_EQ(Tide::GetProfileInt(L"Money_count", -1), 15);
    EXPECT_NE(SlotFileOnDisk().find("is_whistle_bought"), std::string::npos)
        << "the purchase is on disk at once";
    EXPECT_TRUE(pool->IsTrickDue());
    EXPECT_EQ(pool->GetGuiLevel(), 1) << "nothing answers until the trick is over";
    ASSERT_TRUE(m_player->WaitUntil([&] { return pool->GetTrick(Dolphin::kWhistle)->IsPlaying(); }, 300,
                                    "the whistle trick starts"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitForTrickEnd(pool));
    EXPECT_EQ(pool->GetPriceTag(Dolphin::kWhistle)->GetColor().a, 0);

    // The ring for 25 is more than the 15 left: the message.
    ASSERT_TRUE(m_player->Click("ring")) << m_player->LastError();
    auto* info = InGuiLevels<Tide::InfoDlg>(*pool);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(testsupport::narrow(info->GetTextBox()->GetTextId()), "TT_HAVE_NOT_MONEY_FOR_Ring");
    ASSERT_NO_FATAL_FAILURE(Answer("ok"));
    EXPECT_EQ(pool->GetMoney(), 15);
    EXPECT_FALSE(pool->GetToy(Dolphin::kRing)->IsBought());

    // A bought toy costs nothing to use again.
    ASSERT_TRUE(m_player->Click("whistle")) << m_player->LastError();
    EXPECT_TRUE(pool->IsTrickDue());
    ASSERT_NO_FATAL_FAILURE(WaitForTrickEnd(pool));
    EXPECT_EQ(pool->GetMoney(), 15);

    ASSERT_NO_FATAL_FAILURE(LeaveBy("exit"));
    InSharedSlot([] {
        EXPECT_EQ(Tide::GetProfileInt(L"Money_count", -1), 15);
        EXPECT_TRUE(Tide::GetProfileBool(L"IS_WHISTLE_BOUGHT", false));
        EXPECT_FALSE(Tide::GetProfileBool(L"IS_RING_BOUGHT", false));
        Tide::SetProfileInt(L"Money_count", 20);
    });

    // The next visit: the whistle is there at once; the fish for 20 brings the bucket, and the fish
    // picked up and thrown makes the dolphin catch it.
    pool = Enter<Dolphin>("dolphin pool");
    ASSERT_NE(pool, nullptr);
    EXPECT_TRUE(pool->GetToy(Dolphin::kWhistle)->IsBought());
    EXPECT_EQ(pool->GetToy(Dolphin::kWhistle)->GetIcon()->GetColor().a, 255);
    EXPECT_EQ(pool->GetPriceTag(Dolphin::kWhistle)->GetColor().a, 0);
    ASSERT_TRUE(m_player->Click("fish toy")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Answer("yes"));
    EXPECT_EQ(pool->GetMoney(), 0);
    ASSERT_NO_FATAL_FAILURE(WaitForTrickEnd(pool));
    ASSERT_NE(pool->GetFishCarrier(), nullptr);
    EXPECT_EQ(pool->GetFishSprite()->GetColor().a, 255);
    ASSERT_TRUE(m_player->Click("fish")) << m_player->LastError();
    EXPECT_TRUE(pool->IsCarrying());
    int seaX = 0, seaY = 0;
    ASSERT_TRUE(m_player->SceneToWindow(900, 330, false, seaX, seaY));
    m_player->ClickAtWindow(seaX, seaY);
    EXPECT_FALSE(pool->IsCarrying());
    EXPECT_TRUE(pool->IsTrickDue()) << "the thrown fish makes the dolphin play";
    ASSERT_TRUE(m_player->WaitUntil([&] { return pool->GetTrick(Dolphin::kFish)->IsPlaying(); }, 300,
                                    "the fish trick starts"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitForTrickEnd(pool));
    ASSERT_NO_FATAL_FAILURE(LeaveBy("exit"));
    InSharedSlot([] { EXPECT_TRUE(Tide::GetProfileBool(L"IS_FISH_BOUGHT", false)); });
}

TEST_F(SeaLifePlayed, TheAlbumShowsTheDolphinFirstThenTheCreaturesInFindOrderAndLeavesNothingBehind) {
    InSharedSlot([] {
        for (int i = 0; i <= 20; ++i)
            Tide::SetProfileBool(L"SeaInhabitant_is_taken_" + std::to_wstring(i), false);
    });
    ASSERT_NO_FATAL_FAILURE(OpenSeaLife());
    Tide::MainMenuScene* menu = App().GetMainMenu();
    const size_t gapsBefore = s_game->DataGaps().size();

    // A player who has found nothing: the dolphin alone, on the left; the right page shows nothing.
    ASSERT_TRUE(m_player->Click("album")) << m_player->LastError();
    SeaCreatures* album = Album();
    ASSERT_NE(album, nullptr);
    ASSERT_EQ(album->GetShownPages().size(), 1u);
    EXPECT_EQ(album->GetShownPages()[0].index, SeaCreatures::kDolphinPage);
    EXPECT_TRUE(album->GetPicture(1)->GetImageId().empty()) << "no picture before a page is set";
    EXPECT_EQ(album->GetPicture(1)->GetColor().a, 0);
    for (size_t i = gapsBefore; i < s_game->DataGaps().size(); ++i)
        ADD_FAILURE() << "opening the album names a missing resource: " << s_game->DataGaps()[i];
    EXPECT_FALSE(album->GetButton(SeaCreatures::ButtonInSeaCreatures::kNext)->IsMouseEnabled());
    ASSERT_TRUE(m_player->WaitTicks(30));
    ASSERT_TRUE(m_player->Click("back")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return Album() == nullptr; }, 30, "the album closes"))
        << m_player->LastError();

    // Four creatures found, in the order 7, 2, 15 and 4; creature 4's finding left no number (as an
    // older profile may have it). The bonus chapter's slot is current when the album opens.
    InSharedSlot([] {
        const int found[][2] = {{7, 0}, {2, 1}, {15, 2}};
        for (const auto& [index, serial] : found) {
            Tide::SetProfileBool(L"SeaInhabitant_is_taken_" + std::to_wstring(index), true);
            Tide::SetProfileInt(L"SeaInhabitant_serial_number_" + std::to_wstring(index), serial);
        }
        Tide::SetProfileBool(L"SeaInhabitant_is_taken_4", true);
        Tide::SetProfileBool(L"SeaInhabitant_is_taken_20", true);
    });
    Tide::SetSaveSlot(1);
    ASSERT_TRUE(m_player->WaitUntil([&] { return menu->GetGuiLevel() == MenuMarineInhabitants::kGuiLevel; },
                                    30, "the sea-life menu answers again"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->Click("album")) << m_player->LastError();
    album = Album();
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(Tide::Profile::GetInstance()->GetSaveSlot(), kSharedSlot);
    EXPECT_FALSE(Tide::GetProfileBool(L"SeaInhabitant_is_taken_20", true)) << "the dolphin is never found";
    std::vector<int> order;
    for (const Tide::SeaCreaturePage& page : album->GetShownPages())
        order.push_back(page.index);
    EXPECT_EQ(order, (std::vector<int>{20, 4, 7, 2, 15}))
        << "the dolphin first, then in the order of finding";
    EXPECT_EQ(album->GetPicture(0)->GetImageId(), L"IMAGE_seacreatures_dolphin_f");
    EXPECT_EQ(album->GetPicture(1)->GetImageId(), L"IMAGE_seacreatures_crayfish_f");

    // The spreads: next, next again does nothing, previous back to the first.
    ASSERT_TRUE(m_player->WaitTicks(30));
    ASSERT_TRUE(m_player->Click("next")) << m_player->LastError();
    EXPECT_EQ(album->GetPicture(0)->GetImageId(), L"IMAGE_seacreatures_lionfish_f");
    EXPECT_EQ(album->GetPicture(1)->GetImageId(), L"IMAGE_seacreatures_stingray_f");
    ASSERT_TRUE(m_player->Click("next")) << m_player->LastError();
    EXPECT_EQ(album->GetPicture(0)->GetImageId(), L"IMAGE_seacreatures_octopus_f");
    ASSERT_TRUE(m_player->WaitTicks(10));
    EXPECT_EQ(album->GetPicture(1)->GetColor().a, 0) << "the last spread has a single page";
    ASSERT_TRUE(m_player->Click("next")) << m_player->LastError();
    EXPECT_EQ(album->GetPicture(0)->GetImageId(), L"IMAGE_seacreatures_octopus_f");
    ASSERT_TRUE(m_player->Click("previous")) << m_player->LastError();
    EXPECT_EQ(album->GetPicture(0)->GetImageId(), L"IMAGE_seacreatures_lionfish_f");
    ASSERT_TRUE(m_player->Click("previous")) << m_player->LastError();
    EXPECT_EQ(album->GetPicture(0)->GetImageId(), L"IMAGE_seacreatures_dolphin_f");

    // Closed: nothing of it stays, its two bulbs neither, and the slot of before is current again.
    ASSERT_TRUE(m_player->Click("back")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return Album() == nullptr; }, 30, "the album closes"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(5));
    for (int level = 1; level < Tide::QuenScene::kGuiLevelCount; ++level)
        for (Tide::BaseGameObj* obj : menu->GetGuiLevelObjects(level))
            EXPECT_EQ(dynamic_cast<Tide::MagicParticleEffect*>(obj), nullptr)
                << "an effect of the album stayed in GUI level " << level;
    EXPECT_EQ(Tide::Profile::GetInstance()->GetSaveSlot(), 1);
    EXPECT_EQ(menu->GetGuiLevel(), MenuMarineInhabitants::kGuiLevel) << "the sea-life menu answers again";
    Tide::SetSaveSlot(0);
    ExpectOtherSlotsUntouched();
}

// ---- The monkey ----

namespace {

unsigned MonkeySeed() {
    const char* text = std::getenv("TIDE_MONKEY_SEED");
    return text != nullptr ? unsigned(std::strtoul(text, nullptr, 10)) : 20261214u;
}

} // namespace

// Going into the aquarium or the pool and back fades only the music that plays, and the main menu
// they come back to finds every effect it starts in the sample tree.
TEST_F(SeaLifePlayed, GoingInAndOutOfAScreenFadesOnlyPlayingMusicAndFindsEveryEffect) {
    struct Case {
        const char* area;
        std::function<bool()> enter;
    };
    Aquarium* aquarium = nullptr;
    Dolphin* pool = nullptr;
    const Case cases[] = {
        {"aquarium",
         [&] {
             m_find = [&](const std::string& n) { return InAquarium(aquarium, n); };
             return (aquarium = Enter<Aquarium>("aquarium")) != nullptr;
         }},
        {"dolphin pool",
         [&] {
             m_find = [&](const std::string& n) { return InPool(pool, n); };
             return (pool = Enter<Dolphin>("dolphin pool")) != nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        testsupport::LogCapture log;
        ASSERT_TRUE(c.enter());
        ASSERT_TRUE(m_player->WaitTicks(40));
        ASSERT_NO_FATAL_FAILURE(LeaveBy("exit"));
        s_game->Frames(60);
        int silentFades = 0;
        for (const std::string& line : log.lines()) {
            if (line.find("Trying to fade out a not playing stream") != std::string::npos) ++silentFades;
            EXPECT_EQ(line.find("cannot be opened"), std::string::npos) << line;
        }
        EXPECT_EQ(silentFades, 0) << "fades of streams that did not play";
    }
}

TEST_F(SeaLifePlayed, EachScreenSurvivesRandomClicksAndCanStillBeLeft) {
    std::mt19937 random(MonkeySeed());
    // A stream of clicks anywhere on the window but on the way out, which is kept for the end.
    auto clicks = [&](Tide::BaseGameObj* keepOut) {
        int keepX = -1000, keepY = -1000;
        if (keepOut != nullptr) m_player->FindPoint("exit", keepX, keepY);
        const int width = App().GetWidth(), height = App().GetHeight();
        for (int i = 0; i < 40; ++i) {
            int x = std::uniform_int_distribution<int>(0, width - 1)(random);
            int y = std::uniform_int_distribution<int>(0, height - 1)(random);
            if (std::abs(x - keepX) < 120 && std::abs(y - keepY) < 120) continue;
            m_player->ClickAtWindow(x, y);
            m_player->WaitTicks(std::uniform_int_distribution<int>(1, 8)(random));
        }
    };
    // Whatever the clicks left open is answered, and the screen waits for its input to come back.
    auto calm = [&](const std::function<bool()>& ready) {
        for (int attempt = 0; attempt < 20 && !ready(); ++attempt) {
            for (const char* button : {"no", "ok"})
                if (DialogButton(button) != nullptr) m_player->Click(button);
            m_player->WaitTicks(60);
        }
    };

    InSharedSlot([] { Tide::SetProfileInt(L"Money_count", 200); });
    Aquarium* aquarium = nullptr;
    m_find = [&](const std::string& n) { return InAquarium(aquarium, n); };
    aquarium = Enter<Aquarium>("aquarium");
    ASSERT_NE(aquarium, nullptr);
    clicks(aquarium->GetExitButton()->GetLight());
    calm([&] { return aquarium->GetGuiLevel() == 0; });
    ASSERT_EQ(aquarium->GetGuiLevel(), 0);
    ASSERT_NO_FATAL_FAILURE(LeaveBy("exit"));

    Dolphin* pool = nullptr;
    m_find = [&](const std::string& n) { return InPool(pool, n); };
    pool = Enter<Dolphin>("dolphin pool");
    ASSERT_NE(pool, nullptr);
    clicks(pool->GetExitButton()->GetLight());
    calm([&] {
        if (pool->IsCarrying()) m_player->Click("fish");
        return pool->GetGuiLevel() == 0 && !pool->IsTrickDue() && !pool->IsCarrying();
    });
    ASSERT_EQ(pool->GetGuiLevel(), 0);
    ASSERT_NO_FATAL_FAILURE(LeaveBy("exit"));

    // The album over the sea-life menu: clicks anywhere but on its back button; should one close it
    // after all, it is opened again.
    ASSERT_NO_FATAL_FAILURE(OpenSeaLife());
    ASSERT_TRUE(m_player->Click("album")) << m_player->LastError();
    ASSERT_NE(Album(), nullptr);
    int backX = 0, backY = 0;
    ASSERT_TRUE(m_player->WaitTicks(30));
    ASSERT_TRUE(m_player->FindPoint("back", backX, backY)) << m_player->LastError();
    const int width = App().GetWidth(), height = App().GetHeight();
    for (int i = 0; i < 40; ++i) {
        const int x = std::uniform_int_distribution<int>(0, width - 1)(random);
        const int y = std::uniform_int_distribution<int>(0, height - 1)(random);
        if (std::abs(x - backX) < 120 && std::abs(y - backY) < 80) continue;
        m_player->ClickAtWindow(x, y);
        m_player->WaitTicks(std::uniform_int_distribution<int>(1, 10)(random));
        ASSERT_NE(App().GetMainMenu(), nullptr) << "the clicks on the album left the main menu";
    }
    ASSERT_NE(Album(), nullptr);
    ASSERT_TRUE(m_player->Click("back")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return Album() == nullptr; }, 30, "the album closes"))
        << m_player->LastError();
    EXPECT_EQ(Tide::Profile::GetInstance()->GetSaveSlot(), 0);
    ExpectOtherSlotsUntouched();
}

// ---- What a player sees in a window 1024 wide ----

// The same game, its frames drawn and read back from the window (the suites that read no
// pixel run on a driver that draws nothing).
class SeaLifeLook : public SeaLifePlayed {};

// The aquarium's and the pool's exits show nothing of their own until the pointer comes: their
// plate with its word is painted beneath. The plate must show in the window, and a click anywhere
// on it, as the player sees it, must lead back (the pool's exit answers only inside the outline of
// its painted button).
TEST_F(SeaLifeLook, AClickAnywhereOnTheDrawnBackPlateLeaves) {
    struct Case {
        const char* screen;
        float across, down; // where on the plate, as fractions of its box
    };
    const Case cases[] = {
        {"aquarium", 0.15f, 0.15f}, {"dolphin pool", 0.5f, 0.12f}, {"dolphin pool", 0.85f, 0.85f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " at " + std::to_string(c.across) + ", " +
                     std::to_string(c.down));
        const bool aquariumCase = std::string(c.screen) == "aquarium";
        Tide::Sprite* light = nullptr;
        m_find = [](const std::string&) -> Tide::BaseGameObj* { return nullptr; };
        if (aquariumCase) {
            Aquarium* aquarium = Enter<Aquarium>("aquarium");
            ASSERT_NE(aquarium, nullptr);
            light = aquarium->GetExitButton()->GetLight();
        } else {
            Dolphin* pool = Enter<Dolphin>("dolphin pool");
            ASSERT_NE(pool, nullptr);
            light = pool->GetExitButton()->GetLight();
        }
        // The pointer away from the exit, its light faded out.
        m_player->MoveToWindow(500, 300);
        ASSERT_TRUE(m_player->WaitTicks(40));
        const testsupport::WindowFrame frame = testsupport::ReadWindowFrame();
        ASSERT_GT(frame.width, 0);
        // The plate lies within the exit's light, which shines over it under the pointer.
        testsupport::WindowRect around;
        ASSERT_TRUE(testsupport::SceneBoxInWindow(*m_player, light->GetX(), light->GetY(), light->GetWidth(),
                                                  light->GetHeight(), light->IsGui(), around));
        const testsupport::PixelBox plate = testsupport::FindPixels(
            frame, around.left, around.top, around.right, around.bottom, [](uint32_t pixel) {
                return testsupport::NearColour(
                    pixel,
                    {sampledata::kCaptionFace.r, sampledata::kCaptionFace.g, sampledata::kCaptionFace.b}, 16);
            });
        ASSERT_GT(plate.count, 2000) << "the exit's plate shows in the window";
        const int x = plate.left + int(c.across * float(plate.Width()));
        const int y = plate.top + int(c.down * float(plate.Height()));
        m_player->ClickAtWindow(x, y);
        m_player.reset();
        for (int i = 0; i < 300 && App().GetMainMenu() == nullptr; ++i)
            s_game->Frames(1);
        ASSERT_NE(App().GetMainMenu(), nullptr)
            << "a click on the plate at " << x << ", " << y << " led back";
        s_game->Frames(5);
    }
}

// The money frame stands at the top right, partly beyond the window's right edge: its word and the
// count both show in the window, the count not over the word.
TEST_F(SeaLifeLook, TheMoneyFrameShowsItsWordAndTheCountApartInTheWindow) {
    InSharedSlot([] { Tide::SetProfileInt(L"Money_count", 38); });
    for (const char* screen : {"aquarium", "dolphin pool"}) {
        SCOPED_TRACE(screen);
        m_find = [this](const std::string& n) -> Tide::BaseGameObj* {
            if (Aquarium* aquarium = Screen<Aquarium>()) return InAquarium(aquarium, n);
            if (Dolphin* pool = Screen<Dolphin>()) return InPool(pool, n);
            return nullptr;
        };
        if (std::string(screen) == "aquarium")
            ASSERT_NE(Enter<Aquarium>("aquarium"), nullptr);
        else
            ASSERT_NE(Enter<Dolphin>("dolphin pool"), nullptr);
        m_player->MoveToWindow(500, 300);
        ASSERT_TRUE(m_player->WaitTicks(20));
        const testsupport::WindowFrame frame = testsupport::ReadWindowFrame();
        ASSERT_GT(frame.width, 0);
        // The frame: 288 x 138 at (1131, 77).
        testsupport::WindowRect box;
        ASSERT_TRUE(testsupport::SceneBoxInWindow(*m_player, 1131, 77, 288, 138, false, box));
        const testsupport::PixelBox word =
            testsupport::FindPixels(frame, box.left, box.top, box.right, box.bottom, [](uint32_t pixel) {
                return testsupport::NearColour(
                    pixel, {sampledata::kShapeEdge.r, sampledata::kShapeEdge.g, sampledata::kShapeEdge.b},
                    24);
            });
        const testsupport::PixelBox count =
            testsupport::FindPixels(frame, box.left, box.top, box.right, box.bottom, [](uint32_t pixel) {
                const testsupport::PixelRgb c = testsupport::RgbOf(pixel);
                return c.r > 215 && c.g > 215 && c.b > 215;
            });
        EXPECT_GT(word.count, 60) << "the frame's word shows";
        EXPECT_GT(count.count, 60) << "the count shows";
        EXPECT_FALSE(word.Overlaps(count))
            << "word " << word.left << "," << word.top << "-" << word.right << "," << word.bottom << " count "
            << count.left << "," << count.top << "-" << count.right << "," << count.bottom;
        ASSERT_NO_FATAL_FAILURE(LeaveBy("exit"));
    }
}
