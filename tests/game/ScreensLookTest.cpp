// What a player sees of the menus and the HUD in the 4:3 window (1024 x 768, the middle 1024 of the
// 1280 design columns) on the sample tree, read back from the drawn frame: the glows under the
// pointer keep the buttons' dark words dark (the main menu's words, the HUD's menu plate); the pause
// menu's paper is centred on its title and buttons; the journal's word on the HUD lies clear of the
// compass's; the words of the item window stay inside its frame; the frame of the island's close-up
// tip shows whole at the window's right edge; the profiles window's captions stay on their buttons;
// the things a player finds or clicks in a scene lie in the window and clear of the HUD; a search's
// list shows each of its words whole; the dialogs' captions stay readable on their buttons under the
// pointer; the options window's paper is centred in the window and under its bars.
#include "app/AppScreenState.h"
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "framework/BaseGameObj.h"
#include "framework/Text.h"
#include "hud/GameMenuBtn.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "hud/JournalBtn.h"
#include "menus/GamePauseMenu.h"
#include "menus/MainMenuScene.h"
#include "menus/MainMenuSceneTextBtn.h"
#include "menus/ButtonWithText.h"
#include "menus/ProfilesWindow.h"
#include "scenes/HidenPanelSlot.h"
#include "scenes/HidenSceneBase.h"
#include "scenes/HoGameScene.h"
#include "menus/YesNoDlg.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/Tutorial.h"
#include "tests/support/FramePixels.h"
#include "tests/support/TextHelpers.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/WindowFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <type_traits>
#include <string>
#include <vector>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;
using testsupport::WindowFrame;
using testsupport::WindowRect;

// Named, not anonymous: the test files of a program are compiled together.
namespace screens_look {

// The pixels of a box dark enough to be read as words on a light plate, lit or not (a contrast of
// 4 at least against white): the sample's ink is about (60, 30, 10).
int DarkPixels(const WindowFrame& frame, const WindowRect& box) {
    return testsupport::FindPixels(
               frame, box.left, box.top, box.right, box.bottom,
               [](uint32_t pixel) { return testsupport::Luminance(testsupport::RgbOf(pixel)) < 0.2; })
        .count;
}

WindowRect Inset(WindowRect box, int by) {
    return {box.left + by, box.top + by, box.right - by, box.bottom - by};
}

class ScreensLook : public testsupport::SampleTreeTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(TreeWritten());
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "screens-look");
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        ASSERT_TRUE(Tide::CreateUser(L"Ann"));
    }
    void TearDown() override {
        m_player.reset();
        m_game.reset();
    }

    // A location entered with a scripted player on it, once its entry is over.
    void EnterLocation(const wchar_t* id) {
        Tide::SetProfileString(Tide::kCurrentSceneKey, id);
        m_game->app().EnterCurrentScene(nullptr);
        m_scene = dynamic_cast<Tide::KeySceneBase*>(m_game->WaitForScene(nullptr));
        ASSERT_NE(m_scene, nullptr) << "a location";
        m_panel = dynamic_cast<Tide::InventoryPanel*>(m_scene->GetInventoryPanel());
        ASSERT_NE(m_panel, nullptr);
        m_player = std::make_unique<ScriptedPlayer>(m_game->app(), *m_scene, [this](const std::string& name) {
            if (name == "menu button") {
                auto* button = dynamic_cast<Tide::GameMenuBtn*>(m_scene->GetHud().menuButton);
                return button != nullptr ? static_cast<Tide::BaseGameObj*>(button->GetPlate()) : nullptr;
            }
            return testsupport::findInKeyScene(*m_scene, *m_panel, name);
        });
        ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
        ASSERT_TRUE(m_game->WaitForScreenFades());
    }

    // Goes to the main menu, for a player who needs no name, and waits until it has faded in.
    void OpenMainMenu(Tide::MainMenuScene*& menu) {
        m_game->app().SetNeedsUserName(false);
        m_game->app().SetNextScreen(Tide::kScreenMainMenu, false);
        m_game->app().ChangeScreen(nullptr);
        menu = m_game->app().GetMainMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(m_game->WaitForScreenFades());
    }

    // The window box of a design box (centre and size) of the HUD or a window.
    WindowRect Box(float x, float y, float width, float height) {
        WindowRect box;
        EXPECT_TRUE(testsupport::SceneBoxInWindow(*m_player, x, y, width, height, true, box));
        return box;
    }

    std::unique_ptr<ScriptedVelkorGame> m_game;
    std::unique_ptr<ScriptedPlayer> m_player;
    Tide::KeySceneBase* m_scene = nullptr;
    Tide::InventoryPanel* m_panel = nullptr;
};

TEST_F(ScreensLook, TheMainMenusGlowsKeepTheButtonsWordsDark) {
    Tide::MainMenuScene* menu = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenMainMenu(menu));
    m_player = std::make_unique<ScriptedPlayer>(m_game->app(), *menu, [menu](const std::string& name) {
        Tide::BaseGameObj* button = nullptr;
        if (name == "play") button = menu->GetPlayButton();
        if (name == "options") button = menu->GetOptionsButton();
        if (name == "quit") button = menu->GetExitButton();
        if (name == "achievements") button = menu->GetAchievementsButton();
        if (name == "credits") button = menu->GetCreditsButton();
        return button;
    });
    // Each button's words are on the picture it stands on; the pointer rests on the button's own
    // area (the player button's lies below its picture).
    struct Case {
        const char* name;
        float x, y, width, height; // the picture with the words
        float pointX, pointY;      // where the pointer rests, or 0 for the button's own point
    };
    const Case cases[] = {
        {"play", 353, 468, 206, 114, 0, 0},   {"options", 661, 459, 168, 54, 0, 0},
        {"quit", 953, 472, 134, 90, 0, 0},    {"achievements", 826, 538, 226, 70, 0, 0},
        {"credits", 531, 529, 156, 44, 0, 0}, {"change player", 640, 598, 236, 48, 640, 660},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_player->MoveToWindow(4, 4);
        m_game->Frames(50);
        const WindowRect words = Inset(Box(c.x, c.y, c.width, c.height), 4);
        const int atRest = DarkPixels(testsupport::ReadWindowFrame(), words);
        ASSERT_GT(atRest, 60) << "the words show at rest";
        int x = 0, y = 0;
        if (c.pointX > 0)
            ASSERT_TRUE(m_player->SceneToWindow(c.pointX, c.pointY, false, x, y));
        else
            ASSERT_TRUE(m_player->FindPoint(c.name, x, y)) << m_player->LastError();
        m_player->MoveToWindow(x, y);
        m_game->Frames(50);
        const int lit = DarkPixels(testsupport::ReadWindowFrame(), words);
        EXPECT_GT(lit, atRest * 3 / 4)
            << "under the pointer " << lit << " of " << atRest << " pixels of the words stay dark";
    }
}

TEST_F(ScreensLook, TheHudsMenuPlateKeepsItsWordDarkUnderThePointer) {
    ASSERT_NO_FATAL_FAILURE(EnterLocation(L"SAMPLE-Workshop"));
    // The plate: 176 x 50 at (297, 743).
    const WindowRect plate = Inset(Box(297, 743, 176, 50), 4);
    m_player->MoveToWindow(512, 250);
    m_game->Frames(30);
    const int atRest = DarkPixels(testsupport::ReadWindowFrame(), plate);
    ASSERT_GT(atRest, 60) << "the word shows at rest";
    ASSERT_TRUE(m_player->MoveTo("menu button")) << m_player->LastError();
    m_game->Frames(30);
    const int lit = DarkPixels(testsupport::ReadWindowFrame(), plate);
    EXPECT_GT(lit, atRest * 3 / 4) << "under the pointer " << lit << " of " << atRest
                                   << " pixels of the word stay dark";
}

TEST_F(ScreensLook, ThePauseMenusPaperIsCentredOnItsTitleAndButtons) {
    ASSERT_NO_FATAL_FAILURE(EnterLocation(L"SAMPLE-Workshop"));
    ASSERT_TRUE(m_player->Click("menu button")) << m_player->LastError();
    m_player->MoveToWindow(4, 4);
    m_game->Frames(60);
    const WindowFrame frame = testsupport::ReadWindowFrame();
    // The paper's row between the title (246) and the first button (320), across the whole window.
    int centreX = 0, centreY = 0;
    ASSERT_TRUE(m_player->SceneToWindow(634, 285, true, centreX, centreY));
    const testsupport::PixelBox paper =
        testsupport::FindPixels(frame, 0, centreY, frame.width - 1, centreY, [](uint32_t pixel) {
            return testsupport::NearColour(pixel, {214, 196, 160}, 10);
        });
    ASSERT_GT(paper.count, 100) << "the menu's paper shows";
    EXPECT_NEAR((paper.left + paper.right) / 2.0, centreX, 3.0)
        << "the paper from " << paper.left << " to " << paper.right << " around the buttons' " << centreX;
}

TEST_F(ScreensLook, TheJournalsWordOnTheHudLiesClearOfTheCompasssWord) {
    Tide::SetProfileInt(L"IS_MAP_BTN_INIT", 1);
    Tide::SetProfileInt(L"IS_JOURNAL_INITIALIZED", 1);
    ASSERT_NO_FATAL_FAILURE(EnterLocation(L"CH1-HouseShip"));
    auto* journal = dynamic_cast<Tide::JournalBtn*>(m_scene->GetHud().journalButton);
    ASSERT_NE(journal, nullptr);
    ASSERT_NE(journal->GetCover(), nullptr);
    ASSERT_TRUE(journal->GetCover()->IsVisible()) << "the journal is picked up";
    m_player->MoveToWindow(512, 250);
    m_game->Frames(30);
    // What the cover draws: the frame with it against the frame without it.
    const WindowFrame with = testsupport::ReadWindowFrame();
    journal->GetCover()->SetVisible(false);
    m_game->Frames(1);
    const WindowFrame without = testsupport::ReadWindowFrame();
    journal->GetCover()->SetVisible(true);
    ASSERT_EQ(with.pixels.size(), without.pixels.size());
    // The journal's word: dark pixels the cover brings.
    const WindowRect cover = Box(219, 698, 136, 130);
    int shown = 0, underCompass = 0;
    // The compass: 78 x 100 at (182, 656).
    const WindowRect compass = Box(182, 656, 78, 100);
    for (int y = std::max(0, cover.top); y <= std::min(with.height - 1, cover.bottom); ++y)
        for (int x = std::max(0, cover.left); x <= std::min(with.width - 1, cover.right); ++x) {
            if (with.At(x, y) == without.At(x, y)) continue;
            if (!testsupport::NearColour(with.At(x, y), {60, 30, 10}, 30)) continue;
            ++shown;
            if (x >= compass.left && x <= compass.right && y >= compass.top && y <= compass.bottom)
                ++underCompass;
        }
    EXPECT_GT(shown, 60) << "the journal's word shows";
    EXPECT_EQ(underCompass, 0) << "none of it lies where the compass stands";
}

TEST_F(ScreensLook, TheItemWindowsWordsStayInsideItsFrame) {
    ASSERT_NO_FATAL_FAILURE(EnterLocation(L"SAMPLE-Workshop"));
    ASSERT_TRUE(m_player->Click("inv_T-KEY_o")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return m_panel->GetWindow() != nullptr && m_panel->GetWindow()->IsReady(); }, 100,
        "the item window shows the item"))
        << m_player->LastError();
    m_player->MoveToWindow(4, 4);
    // The window's second line and the item's name, told from what lies behind them by drawing the
    // frame with them and without them.
    std::vector<Tide::Text*> lines;
    for (Tide::BaseGameObj* obj : m_scene->GetGuiLevelObjects(4))
        if (auto* text = dynamic_cast<Tide::Text*>(obj);
            text != nullptr && !text->IsRemoved() &&
            (text->GetTextId() == L"HIDEN_COMPLETE_WINDOW_TEXT2" ||
             text == m_panel->GetWindow()->GetDescription()))
            lines.push_back(text);
    ASSERT_EQ(lines.size(), 2u);
    const WindowFrame with = testsupport::ReadWindowFrame();
    for (Tide::Text* text : lines)
        text->SetVisible(false);
    m_game->Frames(1);
    const WindowFrame without = testsupport::ReadWindowFrame();
    for (Tide::Text* text : lines)
        text->SetVisible(true);
    ASSERT_EQ(with.pixels.size(), without.pixels.size());
    testsupport::PixelBox ink;
    ink.left = with.width, ink.top = with.height;
    // Their rows (456 and 480); the scene's own moving things change pixels too, but not to the
    // words' brown.
    const WindowRect rows = Box(639, 468, 1280, 60);
    for (int y = std::max(0, rows.top); y <= std::min(with.height - 1, rows.bottom); ++y)
        for (int x = 0; x < with.width; ++x)
            if (with.At(x, y) != without.At(x, y) &&
                testsupport::NearColour(with.At(x, y), {61, 35, 16}, 40)) {
                ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
                ++ink.count;
            }
    // The window: 330 x 534 at (639, 363), inside a frame of 6.
    const WindowRect window = Box(639, 363, 330, 534);
    ASSERT_GT(ink.count, 60) << "the words show";
    EXPECT_GT(ink.left, window.left + 6) << "the words start inside the frame";
    EXPECT_LT(ink.right, window.right - 6) << "the words end inside the frame";
}

TEST_F(ScreensLook, TheIslandsCloseUpTipShowsItsWholeFrame) {
    ASSERT_NO_FATAL_FAILURE(EnterLocation(L"CH1-SmallIsland"));
    // The tip about close-ups: its window (434 x 422 at 943, 253) reaches the right of the design
    // beyond the 4:3 window.
    Tide::Tutorial::StartStep(2, "");
    m_player->MoveToWindow(512, 250);
    m_game->Frames(20);
    const WindowFrame frame = testsupport::ReadWindowFrame();
    // A row between the tip's text and its lower button, from its middle to the window's edge.
    int left = 0, y = 0;
    ASSERT_TRUE(m_player->SceneToWindow(943, 360, false, left, y));
    const int right = frame.width - 1;
    const testsupport::PixelBox sand = testsupport::FindPixels(frame, left, y, right, y, [](uint32_t pixel) {
        return testsupport::NearColour(pixel, {222, 200, 150}, 12);
    });
    const testsupport::PixelBox edge = testsupport::FindPixels(frame, left, y, right, y, [](uint32_t pixel) {
        return testsupport::NearColour(pixel, {70, 50, 30}, 12);
    });
    ASSERT_GT(sand.count, 100) << "the tip shows";
    EXPECT_GE(edge.count, 6) << "its frame's right edge shows";
    EXPECT_GT(edge.left, sand.right) << "to the right of its sand";
}

TEST_F(ScreensLook, TheProfilesWindowsCaptionsStayOnTheirButtons) {
    Tide::MainMenuScene* menu = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenMainMenu(menu));
    m_player = std::make_unique<ScriptedPlayer>(m_game->app(), *menu, [menu](const std::string& name) {
        return name == "change player" ? menu->GetProfileClickArea() : nullptr;
    });
    ASSERT_TRUE(m_player->Click("change player")) << m_player->LastError();
    Tide::ProfilesWindow* window = nullptr;
    ASSERT_TRUE(m_player->WaitUntil(
        [&] {
            for (int level = 1; level <= 4 && window == nullptr; ++level)
                for (Tide::BaseGameObj* obj : menu->GetGuiLevelObjects(level))
                    if (auto* open = dynamic_cast<Tide::ProfilesWindow*>(obj);
                        open != nullptr && !open->IsRemoved())
                        window = open;
            return window != nullptr;
        },
        60, "the profiles window opens"))
        << m_player->LastError();
    m_player->MoveToWindow(4, 4);
    m_game->Frames(100);
    struct Case {
        const char* name;
        Tide::AnimSprite* button;
    };
    const Case cases[] = {{"add", window->GetAddButton()},
                          {"delete", window->GetDeleteButton()},
                          {"cancel", window->GetCancelButton()},
                          {"ok", window->GetOkButton()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* button = dynamic_cast<Tide::ButtonWithText*>(c.button);
        ASSERT_NE(button, nullptr);
        // The caption: what the frame shows with it and not without it, along the button's row on
        // the window's still paper. The caption's box is the button's, set 2 pixels to the left.
        const WindowRect box = Box(button->GetX(), button->GetY(), button->GetWidth(), button->GetHeight());
        const WindowFrame with = testsupport::ReadWindowFrame();
        button->GetCaption()->SetVisible(false);
        m_game->Frames(1);
        const WindowFrame without = testsupport::ReadWindowFrame();
        button->GetCaption()->SetVisible(true);
        m_game->Frames(1);
        ASSERT_EQ(with.pixels.size(), without.pixels.size());
        testsupport::PixelBox ink;
        ink.left = with.width, ink.top = with.height;
        for (int y = std::max(0, box.top); y <= std::min(with.height - 1, box.bottom); ++y)
            for (int x = std::max(0, box.left - 40); x <= std::min(with.width - 1, box.right + 40); ++x)
                if (with.At(x, y) != without.At(x, y)) {
                    ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
                    ++ink.count;
                }
        ASSERT_GT(ink.count, 20) << "the caption shows";
        EXPECT_GE(ink.left, box.left - 3) << "the caption starts on its button";
        EXPECT_LE(ink.right, box.right + 3) << "the caption ends on its button";
    }
}

// A thing to find or to click in a scene has its centre, and most of its box, in the 4:3 window and
// clear of the HUD that scene shows with the map and the journal picked up: the HUD's pictures, the
// search panel, and the back catcher, which takes the clicks over the scene at the bottom edge.
TEST_F(ScreensLook, ThingsToFindOrClickLieInTheWindowClearOfTheHud) {
    struct Case {
        const char* scene;
        int slot;
        const char* object;
    };
    const Case cases[] = {
        {"CE-VascoPrison", 1, "inv_CE-SHARP-RAZOR_o"},
        {"CE-AncestralHall", 1, "inv_CE-RIVET2_o"},
        {"CE-UnderwaterPlateau", 1, "CATCHER_URCHIN"},
        {"CE-VascoFortress", 1, "CATCHER_STAIRS_CLICK"},
        {"CE-AncestralHall-Pillar-HO", 1, "CATHCER_PLACE_CANDLE"},
        {"CE-AncestralHall-Pillar-HO", 1, "CE-AncestralHall-Pillar-HO_bullet_o"},
        {"CH3-AncestorsHall-TableHO", 0, "CH3-AncestorsHall-TableHO_TakeScrewdriver_hi"},
        {"SAMPLE-Harbour", 0, "to_minigame"},
        {"SAMPLE-Chapter3Games", 0, "to_workshop"},
        {"SAMPLE-Chapter3Games", 0, "inv_CH3-CUBE_o"},
        {"SAMPLE-Chapter3Games", 0, "inv_CH3-TABLET2_o"},
        {"SAMPLE-Chapter2Games", 0, "inv_CH2-CYLINDER_o"},
        {"SAMPLE-BonusGames", 0, "to_workshop"},
        {"SAMPLE-BonusGames", 0, "inv_CE-SEA-HORSE1_o"},
    };
    struct Box {
        float left, top, right, bottom;
        bool Holds(float x, float y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    };
    auto boxOf = [](const Tide::BaseGameObj& obj) {
        return Box{obj.GetX() - obj.GetWidth() / 2, obj.GetY() - obj.GetHeight() / 2,
                   obj.GetX() + obj.GetWidth() / 2, obj.GetY() + obj.GetHeight() / 2};
    };
    // The design columns a 4:3 window shows.
    const Box window{128, 0, 1152, 768};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.object);
        Tide::SetSaveSlot(c.slot);
        Tide::SetProfileInt(L"IS_MAP_BTN_INIT", 1);
        Tide::SetProfileInt(L"IS_JOURNAL_INITIALIZED", 1);
        Tide::SetProfileString(Tide::kCurrentSceneKey, testsupport::wide(c.scene));
        Tide::QuenScene* before = m_game->CurrentScene();
        m_game->app().EnterCurrentScene(nullptr);
        auto* scene = dynamic_cast<Tide::HoGameScene*>(m_game->WaitForScene(before));
        ASSERT_NE(scene, nullptr) << "a playable scene";
        m_game->Frames(120);
        ASSERT_TRUE(m_game->WaitForScreenFades());
        Tide::BaseGameObj* obj = scene->FindObject(c.object);
        ASSERT_NE(obj, nullptr);
        // What the HUD covers: its shown pictures and the back catcher while it answers.
        std::vector<Box> hud;
        for (Tide::BaseGameObj* other : scene->GetGuiLevelObjects(4)) {
            if (other == obj || other->IsRemoved() || !other->IsVisible() || other->GetColor().a == 0) continue;
            // Lights are added over what lies below them and hide nothing.
            if (dynamic_cast<Tide::Text*>(other) != nullptr || other->mAdditive || other->GetWidth() >= 1280) continue;
            hud.push_back(boxOf(*other));
        }
        if (Tide::MotionCatcherTeleport* back = scene->GetBackCatcher(); back != nullptr && back->IsMouseEnabled())
            hud.push_back(boxOf(*back));
        auto covered = [&](float x, float y) {
            return !window.Holds(x, y) ||
                   std::any_of(hud.begin(), hud.end(), [&](const Box& b) { return b.Holds(x, y); });
        };
        std::string over;
        for (const Box& b : hud)
            if (b.Holds(obj->GetX(), obj->GetY()))
                over += " (" + std::to_string(int(b.left)) + ", " + std::to_string(int(b.top)) + ") - (" +
                        std::to_string(int(b.right)) + ", " + std::to_string(int(b.bottom)) + ")";
        EXPECT_FALSE(covered(obj->GetX(), obj->GetY()))
            << "the centre (" << obj->GetX() << ", " << obj->GetY() << ") is in sight; over it:" << over;
        const Box own = boxOf(*obj);
        int hidden = 0, points = 0;
        for (int i = 0; i <= 10; ++i)
            for (int j = 0; j <= 10; ++j, ++points)
                if (covered(own.left + (own.right - own.left) * i / 10, own.top + (own.bottom - own.top) * j / 10))
                    ++hidden;
        EXPECT_LT(hidden * 2, points) << hidden << " of " << points << " points of its box are out of sight";
    }
}

// Each line of a classic search's list shows whole in the window: what the frame shows with the line
// and not without it spans the line's measured width and keeps inside the window, so no HUD picture
// lies over it and the window's edge cuts none of it.
TEST_F(ScreensLook, EverySearchListsWordsShowWhole) {
    const char* const searches[] = {"CH1-FishermanRoomHO", "CH1-DoloresHouse-HO", "CH2-ForestHO",
                                    "CH2-PeakHO",          "CH3-WharfHO",         "CE-VascoPrison-MachineryHO"};
    for (const char* id : searches) {
        SCOPED_TRACE(id);
        Tide::SetProfileInt(L"IS_MAP_BTN_INIT", 1);
        Tide::SetProfileInt(L"IS_JOURNAL_INITIALIZED", 1);
        Tide::SetProfileString(Tide::kCurrentSceneKey, testsupport::wide(id));
        Tide::QuenScene* before = m_game->CurrentScene();
        m_game->app().EnterCurrentScene(nullptr);
        auto* search = dynamic_cast<Tide::HidenSceneBase*>(m_game->WaitForScene(before));
        ASSERT_NE(search, nullptr) << "a classic search";
        m_game->Frames(120);
        ASSERT_TRUE(m_game->WaitForScreenFades());
        m_player = std::make_unique<ScriptedPlayer>(m_game->app(), *search,
                                                    [](const std::string&) { return nullptr; });
        m_player->MoveToWindow(4, 4);
        m_game->Frames(2);
        for (int k = 0; k < 12; ++k) {
            Tide::Text* text = search->GetSlot(k).GetText();
            ASSERT_NE(text, nullptr);
            if (text->GetText().empty()) continue;
            SCOPED_TRACE(testsupport::narrow(text->GetText()));
            const WindowFrame with = testsupport::ReadWindowFrame();
            text->SetVisible(false);
            m_game->Frames(1);
            const WindowFrame without = testsupport::ReadWindowFrame();
            text->SetVisible(true);
            m_game->Frames(1);
            ASSERT_EQ(with.pixels.size(), without.pixels.size());
            // The line's row band, across the whole window.
            int rowTop = 0, rowBottom = 0, unused = 0;
            ASSERT_TRUE(m_player->SceneToWindow(text->GetX(), text->GetY() - 14, true, unused, rowTop));
            if (!m_player->SceneToWindow(text->GetX(), text->GetY() + 14, true, unused, rowBottom))
                rowBottom = m_game->app().GetHeight() - 1;
            testsupport::PixelBox ink;
            ink.left = with.width, ink.top = with.height;
            for (int y = std::max(0, rowTop); y <= std::min(with.height - 1, rowBottom); ++y)
                for (int x = 0; x < with.width; ++x)
                    if (with.At(x, y) != without.At(x, y)) {
                        ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
                        ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
                        ++ink.count;
                    }
            ASSERT_GT(ink.count, 10) << "the line shows";
            int left = 0, right = 0;
            ASSERT_TRUE(m_player->SceneToWindow(text->GetX() - text->GetTextWidth() / 2, text->GetY(), true, left, unused));
            ASSERT_TRUE(m_player->SceneToWindow(text->GetX() + text->GetTextWidth() / 2, text->GetY(), true, right, unused));
            EXPECT_LE(ink.left, left + 6) << "its start shows";
            EXPECT_GE(ink.right, right - 6) << "its end shows";
            EXPECT_LT(ink.bottom, with.height - 1) << "the window's edge leaves it whole";
        }
    }
}

// How well a caption reads on its button: the contrast between the caption's own pixels (those the
// frame shows with it and not without it) and the button's face around it (the pixels of the
// button's box that stay), each taken as its mean colour.
double CaptionContrast(testsupport::ScriptedVelkorGame& game, Tide::Text& caption, const WindowRect& box) {
    const WindowFrame with = testsupport::ReadWindowFrame();
    caption.SetVisible(false);
    game.Frames(1);
    const WindowFrame without = testsupport::ReadWindowFrame();
    caption.SetVisible(true);
    game.Frames(1);
    if (with.pixels.size() != without.pixels.size()) return 0;
    double ink[3] = {0, 0, 0}, face[3] = {0, 0, 0};
    int inkCount = 0, faceCount = 0;
    for (int y = std::max(0, box.top); y <= std::min(with.height - 1, box.bottom); ++y)
        for (int x = std::max(0, box.left); x <= std::min(with.width - 1, box.right); ++x) {
            const testsupport::PixelRgb c = testsupport::RgbOf(with.At(x, y));
            double* sum = with.At(x, y) != without.At(x, y) ? ink : face;
            (with.At(x, y) != without.At(x, y) ? inkCount : faceCount) += 1;
            sum[0] += c.r, sum[1] += c.g, sum[2] += c.b;
        }
    if (inkCount < 20 || faceCount < 20) return 0;
    const testsupport::PixelRgb inkMean{int(ink[0] / inkCount), int(ink[1] / inkCount), int(ink[2] / inkCount)};
    const testsupport::PixelRgb faceMean{int(face[0] / faceCount), int(face[1] / faceCount), int(face[2] / faceCount)};
    return testsupport::ContrastRatio(inkMean, faceMean);
}

TEST_F(ScreensLook, TheDialogsCaptionsStayReadableUnderThePointer) {
    Tide::MainMenuScene* menu = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenMainMenu(menu));
    Tide::BaseGameObj* target = nullptr;
    m_player = std::make_unique<ScriptedPlayer>(m_game->app(), *menu, [&](const std::string& name) {
        if (name == "change player") return menu->GetProfileClickArea();
        if (name == "quit") return static_cast<Tide::BaseGameObj*>(menu->GetExitButton());
        return target;
    });
    auto open = [&](auto* found) {
        for (int level = 1; level <= 4; ++level)
            for (Tide::BaseGameObj* obj : menu->GetGuiLevelObjects(level))
                if (auto* dialog = dynamic_cast<std::remove_pointer_t<decltype(found)>*>(obj);
                    dialog != nullptr && !dialog->IsRemoved())
                    return dialog;
        return static_cast<decltype(found)>(nullptr);
    };
    // Each button at rest and under the pointer, once its light has come up (0.2 s).
    auto expectReadable = [&](Tide::ButtonWithText* button, const char* name) {
        SCOPED_TRACE(name);
        ASSERT_NE(button, nullptr);
        const WindowRect box = Box(button->GetX(), button->GetY(), button->GetWidth(), button->GetHeight());
        m_player->MoveToWindow(4, 4);
        m_game->Frames(40);
        const double atRest = CaptionContrast(*m_game, *button->GetCaption(), box);
        target = button;
        ASSERT_TRUE(m_player->MoveTo("target")) << m_player->LastError();
        m_game->Frames(40);
        const double lit = CaptionContrast(*m_game, *button->GetCaption(), box);
        // (The means take in the letters' soft edges: a caption that reads well measures above 2.)
        EXPECT_GT(atRest, 2.0) << "the caption reads at rest";
        EXPECT_GT(lit, 2.0) << "the caption reads under the pointer";
    };
    // The leave question: its "Yes" and "No", then "No" answers it.
    ASSERT_TRUE(m_player->Click("quit")) << m_player->LastError();
    Tide::YesNoDlg* question = nullptr;
    ASSERT_TRUE(m_player->WaitUntil([&] { return (question = open(question)) != nullptr; }, 300,
                                    "the leave question opens"))
        << m_player->LastError();
    m_game->Frames(60);
    expectReadable(question->GetYesButton(), "Yes");
    expectReadable(question->GetNoButton(), "No");
    target = question->GetNoButton();
    ASSERT_TRUE(m_player->Click("target")) << m_player->LastError();
    m_game->Frames(60);
    // The players window's "Add".
    ASSERT_TRUE(m_player->Click("change player")) << m_player->LastError();
    Tide::ProfilesWindow* window = nullptr;
    ASSERT_TRUE(m_player->WaitUntil([&] { return (window = open(window)) != nullptr; }, 60, "the players window opens"))
        << m_player->LastError();
    m_game->Frames(100);
    expectReadable(dynamic_cast<Tide::ButtonWithText*>(window->GetAddButton()), "Add");
}

TEST_F(ScreensLook, TheOptionsPaperIsCentredInTheWindowAndUnderWhatItHolds) {
    Tide::MainMenuScene* menu = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenMainMenu(menu));
    m_player = std::make_unique<ScriptedPlayer>(m_game->app(), *menu, [menu](const std::string& name) {
        return name == "options" ? static_cast<Tide::BaseGameObj*>(menu->GetOptionsButton()) : nullptr;
    });
    ASSERT_TRUE(m_player->Click("options")) << m_player->LastError();
    m_player->MoveToWindow(4, 4);
    m_game->Frames(80);
    const WindowFrame frame = testsupport::ReadWindowFrame();
    // The paper's row between the title (80) and the first bar (252), across the whole window.
    int barsX = 0, rowY = 0, middleX = 0, unused = 0;
    ASSERT_TRUE(m_player->SceneToWindow(627, 160, true, barsX, rowY)); // the bars' centre
    ASSERT_TRUE(m_player->SceneToWindow(640, 160, true, middleX, unused)); // the window's centre
    const testsupport::PixelBox paper =
        testsupport::FindPixels(frame, 0, rowY, frame.width - 1, rowY, [](uint32_t pixel) {
            return testsupport::NearColour(pixel, {214, 196, 160}, 10);
        });
    ASSERT_GT(paper.count, 100) << "the window's paper shows";
    const double centre = (paper.left + paper.right) / 2.0;
    EXPECT_NEAR(centre, middleX, 12.0) << "the paper from " << paper.left << " to " << paper.right
                                       << " around the window's centre";
    EXPECT_NEAR(centre, barsX, 12.0) << "the paper from " << paper.left << " to " << paper.right
                                     << " around the bars";
}

} // namespace screens_look
