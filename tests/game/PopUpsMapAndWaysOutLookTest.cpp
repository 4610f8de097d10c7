// What a player reads in the 4:3 window (1024 x 768, the middle 1024 of the 1280 design columns) on
// the sample tree, read back from the drawn frame: the words the collectibles' pop-ups write lie on a
// plain part of their pictures, never over the pictures' own words or the inhabitant's picture; the
// island's tip about sparkles points at the way into its search; the map's crab patch leaves the
// map's title whole and shows its own word inside the window; a mini-game's way out, in play or
// waiting for its part, is a labelled place the player can see, and a click on the label leads back.
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/SaveSlotWindow.h"
#include "core/UserAccounts.h"
#include "extras/Lily.h"
#include "extras/LilyCongratulationCounter.h"
#include "extras/SeaInhabitantCongratulation.h"
#include "framework/Sprite.h"
#include "framework/Text.h"
#include "framework/TextML.h"
#include "hud/InventoryPanel.h"
#include "hud/MapScene.h"
#include "hud/PlayerHud.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MiniGameSceneBase.h"
#include "scenes/MiniGameSceneBaseButton.h"
#include "scenes/MotionCatcherTeleport.h"
#include "hints/HintObj.h"
#include "scenes/Tutorial.h"
#include "scenes/TutorialArrow.h"
#include "tests/support/FramePixels.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TextHelpers.h"
#include "tests/support/WindowFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;
using testsupport::WindowFrame;
using testsupport::WindowRect;

// Named, not anonymous: the test files of a program are compiled together.
namespace popups_map_ways_look {

bool Dark(uint32_t pixel) {
    return testsupport::Luminance(testsupport::RgbOf(pixel)) < 0.15;
}

int Difference(uint32_t a, uint32_t b) {
    return std::abs(int((a >> 16) & 0xff) - int((b >> 16) & 0xff)) +
           std::abs(int((a >> 8) & 0xff) - int((b >> 8) & 0xff)) + std::abs(int(a & 0xff) - int(b & 0xff));
}

class PopUpsMapAndWaysOutLook : public testsupport::SampleTreeTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(TreeWritten());
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "popups-map-ways-look");
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        ASSERT_TRUE(Tide::CreateUser(L"Ann"));
    }
    void TearDown() override {
        m_player.reset();
        m_game.reset();
    }

    // A playable scene entered from the profile with a scripted player on it, once its entry is over.
    void Enter(const char* id) {
        Tide::SetProfileString(Tide::kCurrentSceneKey, testsupport::wide(id));
        Tide::QuenScene* before = m_game->CurrentScene();
        m_player.reset();
        m_game->app().EnterCurrentScene(nullptr);
        m_scene = dynamic_cast<Tide::KeySceneBase*>(m_game->WaitForScene(before));
        ASSERT_NE(m_scene, nullptr) << id << " is a location or a mini-game";
        m_panel = dynamic_cast<Tide::InventoryPanel*>(m_scene->GetInventoryPanel());
        ASSERT_NE(m_panel, nullptr);
        m_player = std::make_unique<ScriptedPlayer>(m_game->app(), *m_scene, [this](const std::string& name) {
            if (name == "compass") return m_scene->GetHud().mapButton;
            return testsupport::findInKeyScene(*m_scene, *m_panel, name);
        });
        ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
        ASSERT_TRUE(m_game->WaitForScreenFades());
        m_player->MoveToWindow(4, 4);
    }

    // The window box of a design box given by its edges, cut at the window's edges (a 4:3 window
    // shows the design columns 128 to 1151).
    WindowRect Edges(float left, float top, float right, float bottom, bool gui) {
        WindowRect box;
        EXPECT_TRUE(m_player->SceneToWindow(std::clamp(left, 128.0f, 1151.0f), std::clamp(top, 0.0f, 767.0f),
                                            gui, box.left, box.top));
        EXPECT_TRUE(m_player->SceneToWindow(std::clamp(right, 128.0f, 1151.0f),
                                            std::clamp(bottom, 0.0f, 767.0f), gui, box.right, box.bottom));
        return box;
    }

    // Where a text's words show, and whether what lies under them is plain: the frame drawn with the
    // text and without it tells its ink (within `near`, a box around it), and under that ink, grown
    // by 2 pixels, the frame without the text holds one colour but for a few pixels. Returns the
    // share of pixels under the words that differ from the most common one; the ink's box in `ink`.
    double BusyUnder(Tide::BaseGameObj& text, const WindowRect& near, testsupport::PixelBox& ink) {
        const WindowFrame with = testsupport::ReadWindowFrame();
        text.SetVisible(false);
        m_game->Frames(1);
        const WindowFrame without = testsupport::ReadWindowFrame();
        text.SetVisible(true);
        m_game->Frames(1);
        EXPECT_EQ(with.pixels.size(), without.pixels.size());
        ink = {};
        ink.left = with.width, ink.top = with.height;
        for (int y = std::max(0, near.top); y <= std::min(with.height - 1, near.bottom); ++y)
            for (int x = std::max(0, near.left); x <= std::min(with.width - 1, near.right); ++x)
                if (Difference(with.At(x, y), without.At(x, y)) > 60) {
                    ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
                    ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
                    ++ink.count;
                }
        if (ink.count == 0) return 1.0;
        std::map<uint32_t, int> colours;
        int all = 0;
        for (int y = std::max(0, ink.top - 2); y <= std::min(with.height - 1, ink.bottom + 2); ++y)
            for (int x = std::max(0, ink.left - 2); x <= std::min(with.width - 1, ink.right + 2); ++x, ++all)
                ++colours[without.At(x, y)];
        uint32_t common = 0;
        int most = 0;
        for (const auto& [colour, count] : colours)
            if (count > most) most = count, common = colour;
        int busy = 0;
        for (int y = std::max(0, ink.top - 2); y <= std::min(with.height - 1, ink.bottom + 2); ++y)
            for (int x = std::max(0, ink.left - 2); x <= std::min(with.width - 1, ink.right + 2); ++x)
                if (Difference(without.At(x, y), common) > 45) ++busy;
        return double(busy) / all;
    }

    // The box around a text where its words may show.
    WindowRect Around(const Tide::Text& text, float width, float height, bool gui) {
        return Edges(text.GetX() - width / 2, text.GetY() - height / 2, text.GetX() + width / 2,
                     text.GetY() + height / 2, gui);
    }

    std::unique_ptr<ScriptedVelkorGame> m_game;
    std::unique_ptr<ScriptedPlayer> m_player;
    Tide::KeySceneBase* m_scene = nullptr;
    Tide::InventoryPanel* m_panel = nullptr;
};

// The turtle symbols' counter writes "1/35" on its picture, and the sea inhabitant's window its two
// lines and the inhabitant's name on its frame beside the inhabitant's picture: each on a plain part.
TEST_F(PopUpsMapAndWaysOutLook, ThePopUpsWordsLieOnPlainPartsOfTheirPictures) {
    // The island with its search done and no tutorial; one symbol and one inhabitant found before,
    // so that neither pop-up explains itself over the other.
    Tide::SetProfileBool(L"IS_DLG_SHOWED_TUTORIAL", true);
    Tide::SetProfileBool(L"TUTORIAL_SKIPPED", true);
    Tide::SetProfileInt(L"TUTORIAL_SKIPED", 1);
    Tide::SetProfileBool(L"CH1-SmallIsland_isMedallionTaken", true);
    Tide::SetProfileInt(L"CH1-SmallIsland_shovelState", 3);
    {
        Tide::SaveSlotWindow shared;
        Tide::SetProfileInt(L"lily_count", 1);
        Tide::SetProfileInt(L"SeaInhabitant_count", 1);
    }
    ASSERT_NO_FATAL_FAILURE(Enter("CH1-SmallIsland"));
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0; }, 300, "the island takes clicks"))
        << m_player->LastError() << " level " << m_scene->GetGuiLevel();

    // ---- The turtle symbols' counter, at rest at the top left ----
    ASSERT_TRUE(m_player->Click("CH1-SmallIsland_turtle_x")) << m_player->LastError();
    Tide::LilyCongratulationCounter* counter = nullptr;
    ASSERT_TRUE(m_player->WaitUntil(
        [&] {
            for (Tide::BaseGameObj* obj : m_scene->GetWorldObjects())
                if (auto* c = dynamic_cast<Tide::LilyCongratulationCounter*>(obj);
                    c != nullptr && !c->IsRemoved())
                    counter = c;
            return counter != nullptr;
        },
        100, "the counter comes"))
        << m_player->LastError();
    // It slides in for 0.4 s.
    m_game->Frames(60);
    ASSERT_EQ(counter->GetText()->GetText(), L"2/35");
    m_player->MoveToWindow(4, 700);
    m_game->Frames(2);
    {
        SCOPED_TRACE("the counter's count");
        testsupport::PixelBox ink;
        const double busy = BusyUnder(*counter->GetText(), Around(*counter->GetText(), 120, 40, false), ink);
        ASSERT_GT(ink.count, 20) << "the count shows";
        EXPECT_LT(busy, 0.02) << "the picture is plain under the count";
    }
    // A removed object is deleted at the end of its frame: the counter is looked for, never asked.
    ASSERT_TRUE(m_player->WaitUntil(
        [&] {
            for (Tide::BaseGameObj* obj : m_scene->GetWorldObjects())
                if (obj == counter && !obj->IsRemoved()) return false;
            return true;
        },
        700, "the counter leaves"))
        << m_player->LastError();

    // ---- The sea inhabitant's window, open ----
    ASSERT_TRUE(m_player->Click("CH1-SmallIsland_CH1-SmallIsland_l")) << m_player->LastError();
    Tide::SeaInhabitantCongratulation* reveal = nullptr;
    ASSERT_TRUE(m_player->WaitUntil(
        [&] {
            for (Tide::BaseGameObj* obj :
                 m_scene->GetGuiLevelObjects(Tide::SeaInhabitantCongratulation::kGuiLevel))
                if (auto* r = dynamic_cast<Tide::SeaInhabitantCongratulation*>(obj);
                    r != nullptr && !r->IsRemoved())
                    reveal = r;
            return reveal != nullptr && !reveal->IsBusy();
        },
        100, "the inhabitant's window opens"))
        << m_player->LastError();
    m_game->Frames(40);
    std::vector<Tide::Text*> lines;
    for (Tide::BaseGameObj* obj : m_scene->GetGuiLevelObjects(Tide::SeaInhabitantCongratulation::kGuiLevel))
        if (auto* text = dynamic_cast<Tide::Text*>(obj); text != nullptr && !text->IsRemoved())
            lines.push_back(text);
    ASSERT_EQ(lines.size(), 3u) << "two lines and the name";
    for (Tide::Text* line : lines) {
        SCOPED_TRACE(testsupport::narrow(line->GetTextId()));
        testsupport::PixelBox ink;
        const double busy = BusyUnder(*line, Around(*line, 240, 44, true), ink);
        ASSERT_GT(ink.count, 20) << "the words show";
        EXPECT_LT(busy, 0.02) << "the frame is plain under them";
    }
}

// The island's tip about sparkles comes back on every visit while its search is open (the tutorial's
// rule), also after the turtle symbol near its arrow was taken: the arrow, turned from where it
// comes from toward its target, ends at the way into the search, whose sign is there to see.
TEST_F(PopUpsMapAndWaysOutLook, TheSparklesTipsArrowEndsAtTheWayIntoTheSearch) {
    Tide::SetProfileBool(L"IS_DLG_SHOWED_TUTORIAL", true);
    Tide::SetProfileBool(L"CH1-SmallIsland_isMedallionTaken", true);
    Tide::SetProfileInt(L"CH1-SmallIsland_shovelState", 3);
    for (int step = 0; step <= 4; ++step)
        Tide::Tutorial::DisableStep(step);
    for (int id : {40, 41, 42, 45})
        Tide::SetProfileInt(Tide::HintObj::DoneKey(id), 1);
    {
        Tide::SaveSlotWindow shared;
        Tide::SetProfileInt(Tide::Lily::TakenKey("CH1-SmallIsland_turtle_x"), Tide::Lily::kTaken);
    }
    ASSERT_NO_FATAL_FAILURE(Enter("CH1-SmallIsland"));
    Tide::Tutorial::TutorialArrow* arrow = nullptr;
    ASSERT_TRUE(m_player->WaitUntil(
        [&] {
            for (Tide::BaseGameObj* obj : m_scene->GetWorldObjects())
                if (auto* a = dynamic_cast<Tide::Tutorial::TutorialArrow*>(obj);
                    a != nullptr && !a->IsRemoved())
                    arrow = a;
            return arrow != nullptr;
        },
        300, "the tip about sparkles shows its arrow"))
        << m_player->LastError();
    m_game->Frames(30);
    Tide::BaseGameObj* way = m_scene->FindObject("CATCHER_HO");
    ASSERT_NE(way, nullptr);
    const Tide::FPoint from = arrow->GetFrom(), to = arrow->GetTo();
    // Its target lies well inside the way into the search.
    EXPECT_LT(std::abs(to.x - way->GetX()), way->GetWidth() / 2 - 10);
    EXPECT_LT(std::abs(to.y - way->GetY()), way->GetHeight() / 2 - 10);

    // What the arrow draws, told from the scene by drawing it and not.
    const WindowFrame with = testsupport::ReadWindowFrame();
    arrow->SetVisible(false);
    m_game->Frames(1);
    const WindowFrame without = testsupport::ReadWindowFrame();
    arrow->SetVisible(true);
    ASSERT_EQ(with.pixels.size(), without.pixels.size());
    const WindowRect near = Edges(std::min(from.x, to.x) - 100, std::min(from.y, to.y) - 100,
                                  std::max(from.x, to.x) + 100, std::max(from.y, to.y) + 100, false);
    // Its farthest pixel along the way from its start to its target is its tip.
    int targetX = 0, targetY = 0;
    ASSERT_TRUE(m_player->SceneToWindow(to.x, to.y, false, targetX, targetY));
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    const float ux = (to.x - from.x) / length, uy = (to.y - from.y) / length;
    int drawn = 0, tipX = 0, tipY = 0;
    float farthest = -1e9f;
    for (int y = near.top; y <= near.bottom; ++y)
        for (int x = near.left; x <= near.right; ++x)
            if (Difference(with.At(x, y), without.At(x, y)) > 60) {
                ++drawn;
                if (const float along = x * ux + y * uy; along > farthest)
                    farthest = along, tipX = x, tipY = y;
            }
    ASSERT_GT(drawn, 200) << "the arrow shows";
    // Round its target the way's sign shows (the sample's signs are this yellow, with the way's name
    // in dark words).
    const testsupport::PixelBox sign = testsupport::FindPixels(
        without, targetX - 6, targetY - 6, targetX + 6, targetY + 6, [](uint32_t pixel) {
            return testsupport::NearColour(pixel, {250, 226, 120}, 16);
        });
    EXPECT_GT(sign.count, 13 * 13 * 3 / 5)
        << "the sign of the way into the search lies round the arrow's target";
    EXPECT_LT(std::hypot(float(tipX - targetX), float(tipY - targetY)), 16.0f)
        << "its tip (" << tipX << ", " << tipY << ") ends at its target (" << targetX << ", " << targetY
        << ")";
}

// The crab patch lies at the top right of the map, partly past a 4:3 window: the map's title ends
// before it, and its own word shows whole inside the window.
TEST_F(PopUpsMapAndWaysOutLook, TheMapsCrabPatchLeavesTheTitleWholeAndShowsItsWordInTheWindow) {
    Tide::SetProfileInt(L"IS_MAP_BTN_INIT", 1);
    ASSERT_NO_FATAL_FAILURE(Enter("SAMPLE-Workshop"));
    ASSERT_TRUE(m_player->Click("compass")) << m_player->LastError();
    Tide::Sprite* patch = nullptr;
    ASSERT_TRUE(m_player->WaitUntil(
        [&] {
            for (Tide::BaseGameObj* obj : m_scene->GetGuiLevelObjects(Tide::MapScene::kGuiLevel))
                if (auto* sprite = dynamic_cast<Tide::Sprite*>(obj);
                    sprite != nullptr && !sprite->IsRemoved() &&
                    sprite->GetImageId() == L"IMAGE_Velkor-MAP_crab-patch_f")
                    patch = sprite;
            return patch != nullptr;
        },
        30, "the map opens"))
        << m_player->LastError();
    m_player->MoveToWindow(4, 400);
    m_game->Frames(30);
    const float left = patch->GetX() - patch->GetWidth() / 2, top = patch->GetY() - patch->GetHeight() / 2;
    const float right = patch->GetX() + patch->GetWidth() / 2,
                bottom = patch->GetY() + patch->GetHeight() / 2;

    const WindowFrame with = testsupport::ReadWindowFrame();
    patch->SetVisible(false);
    m_game->Frames(1);
    const WindowFrame without = testsupport::ReadWindowFrame();
    patch->SetVisible(true);
    m_game->Frames(1);

    // The title's rows (it stands 44 down, 40 high), below the map's own frame.
    const WindowRect titleUnderPatch = Edges(left, 16, right, 72, true);
    const testsupport::PixelBox title =
        testsupport::FindPixels(without, titleUnderPatch.left, titleUnderPatch.top, titleUnderPatch.right,
                                titleUnderPatch.bottom, Dark);
    EXPECT_EQ(title.count, 0) << "no word of the title lies where the patch goes, from x "
                              << titleUnderPatch.left << " (words from x " << title.left << " to "
                              << title.right << ")";

    // The patch's word, inside its frame of 2 picture pixels.
    const WindowRect inside = Edges(left + 8, top + 8, right - 8, bottom - 8, true);
    const testsupport::PixelBox word =
        testsupport::FindPixels(with, inside.left, inside.top, inside.right, inside.bottom, Dark);
    ASSERT_GT(word.count, 40) << "the patch's word shows";
    EXPECT_LT(word.right, with.width - 4) << "its word ends inside the window";
}

// A mini-game's way back is its back catcher under the panel, where neither the panel's buttons nor
// the closed inventory panel take the clicks: a labelled plate marks it there, and a click on the
// plate leads back to the game's location. So too while the game waits for its part, the panel away
// and the inventory shown.
TEST_F(PopUpsMapAndWaysOutLook, AMiniGamesWayBackIsALabelledPlateThatLeadsBack) {
    const char* const games[] = {"SAMPLE-MiniGame", "CH1-DamMG", "CH2-RazorMG"};
    const int states[] = {Tide::MiniGameSceneBase::kPlaying, Tide::MiniGameSceneBase::kLocked};
    for (const char* id : games)
        for (const int state : states) {
            SCOPED_TRACE(std::string(id) +
                         (state == Tide::MiniGameSceneBase::kLocked ? ", locked" : ", in play"));
            Tide::SetProfileInt(testsupport::wide(id) + L"_GAME_STATE", state);
            ASSERT_NO_FATAL_FAILURE(Enter(id));
            auto* game = dynamic_cast<Tide::MiniGameSceneBase*>(m_scene);
            ASSERT_NE(game, nullptr);
            ASSERT_EQ(game->GetGameState(), state);
            if (state == Tide::MiniGameSceneBase::kPlaying)
                ASSERT_TRUE(
                    m_player->WaitUntil([&] { return game->IsGamePanelShown(); }, 100, "the panel comes up"))
                    << m_player->LastError();
            // The panel slides up (or the inventory in) for 0.3 s.
            m_game->Frames(60);
            const std::string way = game->GetBackSceneId();
            Tide::MotionCatcherTeleport* back = game->GetBackCatcher();
            ASSERT_NE(back, nullptr);
            // Where a click reaches the catcher: its box, but for what takes the clicks in the HUD (the
            // panel's buttons, the closed inventory panel, the HUD's plates).
            auto boxOf = [&](const Tide::BaseGameObj& obj, bool gui) {
                return Edges(obj.GetX() - obj.GetWidth() / 2, obj.GetY() - obj.GetHeight() / 2,
                             obj.GetX() + obj.GetWidth() / 2, obj.GetY() + obj.GetHeight() / 2, gui);
            };
            const WindowRect catcher = boxOf(*back, false);
            std::vector<WindowRect> takers;
            for (Tide::BaseGameObj* other : game->GetGuiLevelObjects(Tide::MiniGameSceneBase::kHudLevel))
                if (other != back && !other->IsRemoved() && other->IsMouseEnabled())
                    takers.push_back(boxOf(*other, true));
            auto reaches = [&](int x, int y) {
                return std::none_of(takers.begin(), takers.end(), [&](const WindowRect& b) {
                    return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom;
                });
            };
            // The panel's caption, gold words on the panel above the buttons' row, is no plate.
            const Tide::BaseGameObj& caption = *game->GetPanelCaption();
            const WindowRect words = boxOf(caption, true);
            auto plain = [&](int x, int y) {
                return reaches(x, y) &&
                       !(x >= words.left && x <= words.right && y >= words.top - 4 && y <= words.bottom + 4);
            };
            const WindowFrame frame = testsupport::ReadWindowFrame();
            // A light plate with dark words, all of it where the catcher answers.
            testsupport::PixelBox plate;
            plate.left = frame.width, plate.top = frame.height;
            for (int y = std::max(0, catcher.top); y <= std::min(frame.height - 1, catcher.bottom); ++y)
                for (int x = std::max(0, catcher.left); x <= std::min(frame.width - 1, catcher.right); ++x)
                    if (plain(x, y) && testsupport::Luminance(testsupport::RgbOf(frame.At(x, y))) > 0.6) {
                        plate.left = std::min(plate.left, x), plate.right = std::max(plate.right, x);
                        plate.top = std::min(plate.top, y), plate.bottom = std::max(plate.bottom, y);
                        ++plate.count;
                    }
            ASSERT_GT(plate.count, 400) << "a plate marks the way back";
            EXPECT_TRUE(reaches(plate.left, plate.top) && reaches(plate.right, plate.bottom))
                << "the plate lies clear of what takes clicks in the HUD";
            const testsupport::PixelBox label = testsupport::FindPixels(
                frame, plate.left + 2, plate.top + 2, plate.right - 2, plate.bottom - 2, Dark);
            EXPECT_GT(label.count, 30) << "words on it";
            // The click on the plate leads to the game's location.
            Tide::QuenScene* before = m_scene;
            m_player->ClickAtWindow((plate.left + plate.right) / 2, (plate.top + plate.bottom) / 2);
            auto* after = dynamic_cast<Tide::HoGameScene*>(m_game->WaitForScene(before));
            ASSERT_NE(after, nullptr) << "the click leads out";
            EXPECT_EQ(after->GetSceneName(), way);
            m_player.reset();
            m_scene = nullptr;
        }
}

} // namespace popups_map_ways_look
