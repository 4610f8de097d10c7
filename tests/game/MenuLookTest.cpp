// What a new player sees of the screens around the game on the sample tree, read back from the
// window: the main menu's Play button shows its words at rest, before the pointer comes near it,
// and the words on it are dark on a light plate; in a location the compass carries its word, and
// the map it opens (with a real click) shows its exit and the way to the journal at rest.
#include "app/AppScreenState.h"
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "engine/KImage.h"
#include "engine/KWindow.h"
#include "hud/MapScene.h"
#include "menus/MainMenuScene.h"
#include "platform/FileSystem.h"
#include "scenes/KeySceneBase.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TempDir.h"
#include "tools/SampleCaptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using testsupport::ScriptedVelkorGame;

namespace {

// The window shows the middle 1024 of the 1280 design columns.
constexpr int kWindowLeft = 128;

struct Shot {
    KImage image;
    bool ok = false;
    uint32_t at(int x, int y) const {
        return image.getPixels()[size_t(y) * size_t(image.getWidth()) + size_t(x)];
    }
};

// The frame last drawn, as the game's own screenshot service saves it.
void TakeShot(ScriptedVelkorGame& game, const std::string& file, Shot& shot) {
    std::vector<unsigned char> bytes;
    shot.ok = game.app().GetWindow()->saveBackBuffer(file.c_str(), K_IMAGE_PNG, 0, 0) &&
              platform::FileSystem::readFile(file, bytes) &&
              KImage::decode(K_IMAGE_PNG, bytes.data(), bytes.size(), &shot.image) &&
              shot.image.getWidth() == 1024;
}

int Channel(uint32_t pixel, int shift) {
    return int((pixel >> shift) & 0xFF);
}

bool Near(uint32_t pixel, sampledata::Rgb colour, int tolerance) {
    return std::abs(Channel(pixel, 0) - colour.r) <= tolerance &&
           std::abs(Channel(pixel, 8) - colour.g) <= tolerance &&
           std::abs(Channel(pixel, 16) - colour.b) <= tolerance;
}

// A plate with its words at (x, y) in design pixels, w x h: mostly the light face, with dark ink.
void ExpectPlateWithWords(const Shot& shot, int x, int y, int width, int height, const char* what) {
    int face = 0, ink = 0, total = 0;
    for (int py = y - height / 2 + 4; py < y + height / 2 - 4; ++py)
        for (int px = x - width / 2 + 4 - kWindowLeft; px < x + width / 2 - 4 - kWindowLeft; ++px) {
            const uint32_t pixel = shot.at(px, py);
            ++total;
            if (Near(pixel, sampledata::kCaptionFace, 24)) ++face;
            if (Near(pixel, sampledata::kCaptionInk, 40)) ++ink;
        }
    EXPECT_GT(face, total / 2) << what << ": the plate shows at rest";
    EXPECT_GT(ink, total / 50) << what << ": the words on it are drawn";
}

class MenuLook : public testsupport::SampleTreeTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(TreeWritten());
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "menu-look");
        ASSERT_TRUE(m_game->ok()) << m_game->error();
    }
    void TearDown() override { m_game.reset(); }

    std::unique_ptr<ScriptedVelkorGame> m_game;
    testsupport::TempDir m_dir;
};

} // namespace

TEST_F(MenuLook, ThePlayButtonShowsItsWordsOnALightPlateAtRest) {
    ASSERT_TRUE(Tide::CreateUser(L"Ann"));
    m_game->app().SetNeedsUserName(false);
    m_game->app().SetNextScreen(Tide::kScreenMainMenu, false);
    m_game->app().ChangeScreen(nullptr);
    ASSERT_NE(m_game->app().GetMainMenu(), nullptr);
    m_game->Frames(100);
    ASSERT_TRUE(m_game->WaitForScreenFades());
    m_game->Frames(2);

    Shot shot;
    TakeShot(*m_game, m_dir.file("menu.png"), shot);
    ASSERT_TRUE(shot.ok);
    // The Play button's picture: 206 x 114 at (353, 468); the pointer is far from it.
    int face = 0, ink = 0;
    for (int y = 468 - 50; y < 468 + 50; ++y)
        for (int x = 353 - 95 - kWindowLeft; x < 353 + 95 - kWindowLeft; ++x) {
            const uint32_t pixel = shot.at(x, y);
            if (Near(pixel, sampledata::kCaptionFace, 24)) ++face;
            if (Near(pixel, sampledata::kCaptionInk, 40)) ++ink;
        }
    EXPECT_GT(face, 190 * 100 / 2) << "the plate shows at rest";
    EXPECT_GT(ink, 150) << "the words on it are drawn";
}

TEST_F(MenuLook, TheCompassAndTheMapsButtonsShowTheirWordsAtRest) {
    Tide::SetProfileInt(L"IS_MAP_BTN_INIT", 1);
    Tide::SetProfileString(Tide::kCurrentSceneKey, L"CH1-HouseShip");
    m_game->app().EnterCurrentScene(nullptr);
    auto* scene = dynamic_cast<Tide::KeySceneBase*>(m_game->WaitForScene(nullptr));
    ASSERT_NE(scene, nullptr) << "the house ship is a location";
    testsupport::ScriptedPlayer player(m_game->app(), *scene,
                                       [scene](const std::string& name) -> Tide::BaseGameObj* {
                                           return name == "compass" ? scene->GetHud().mapButton : nullptr;
                                       });
    ASSERT_TRUE(player.WaitForEntry()) << player.LastError();
    ASSERT_TRUE(m_game->WaitForScreenFades());
    m_game->Frames(2);
    Shot location;
    TakeShot(*m_game, m_dir.file("location.png"), location);
    ASSERT_TRUE(location.ok);
    // The compass at (182, 656): its word on a plate along its top, above the journal's cover.
    ExpectPlateWithWords(location, 182, 619, 70, 24, "the compass");

    ASSERT_TRUE(player.Click("compass")) << player.LastError();
    Tide::MapScene* map = nullptr;
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            for (Tide::BaseGameObj* obj : scene->GetGuiLevelObjects(Tide::MapScene::kGuiLevel))
                if (auto* open = dynamic_cast<Tide::MapScene*>(obj); open != nullptr && !open->IsRemoved())
                    map = open;
            return map != nullptr;
        },
        20, "the map opens"))
        << player.LastError();
    m_game->Frames(60);
    Shot shot;
    TakeShot(*m_game, m_dir.file("map.png"), shot);
    ASSERT_TRUE(shot.ok);
    // The pointer stays on the compass, far from the map's buttons.
    ExpectPlateWithWords(shot, 653, 714, 178, 78, "the map's exit");
    ExpectPlateWithWords(shot, 876, 714, 178, 78, "the map's way to the journal");
}
