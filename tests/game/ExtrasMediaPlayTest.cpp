// The extras' media screens in the started game on the sample tree, reached as a player reaches
// them (the main menu's Extras button, then the extras menu's Music, Video or Wallpapers button),
// left through their exits to the extras menu and out to the main menu, and played with real
// clicks: the soundtrack's titles and player
// buttons, a saved title and a saved wallpaper compared byte for byte with their sources in the
// player's documents folder, a documents folder that refuses the copy (the failure text and a log
// line, not the "saved" text) and each saved wallpaper of the size its label names, the wallpaper
// preview, the size labels standing apart as the window shows them, a movie replayed and stopped, the bonus
// chapter's locked videos, and a seeded monkey on each screen after which the screen still leaves.
// One game for the whole suite.
#include "extras/CeCutSceneMonolog.h"
#include "extras/CeMusic.h"
#include "extras/CeMusicMusicBtn.h"
#include "extras/CeMusicMusicTrack.h"
#include "extras/CeVideo.h"
#include "extras/CeVideoJournalMovie.h"
#include "extras/CeWallpapers.h"
#include "extras/CeWallpapersWallpaperObj.h"

#include "app/AppScreenState.h"
#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "core/SaveSlotWindow.h"
#include "core/UserAccounts.h"
#include "engine/KImage.h"
#include "extras/CeContentDlgBaseExitBtn.h"
#include "extras/CeMain.h"
#include "extras/CeMainBtn.h"
#include "framework/AppServices.h"
#include "framework/MusicManager.h"
#include "framework/ResourceManager.h"
#include "framework/SoundEffectTable.h"
#include "framework/Text.h"
#include "framework/TextML.h"
#include "menus/ButtonWithText.h"
#include "menus/InfoDlg.h"
#include "menus/MainMenuScene.h"
#include "menus/MainMenuSceneVaoBtn.h"
#include "scenes/MovieObj.h"
#include "tests/support/FramePixels.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;
using testsupport::TempDir;

namespace {

namespace fs = std::filesystem;

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

constexpr int kMenuLevel = 1;
constexpr int kDialogLevel = 3;

class ExtrasMediaPlayed : public testsupport::SampleTreeTest {
protected:
    static void SetUpTestSuite() {
        testsupport::SampleTreeTest::SetUpTestSuite();
        if (!TreeWritten()) return;
        s_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "extras-media");
        if (!s_game->ok()) return;
        Tide::CreateUser(L"Player");
        s_game->app().SetNeedsUserName(false);
        // The main game won: the extras menu's Video button is open.
        {
            Tide::SaveSlotWindow shared;
            Tide::SetProfileInt(L"IS_GAME_WIN_1113", 1);
        }
        s_game->app().SetNextScreen(Tide::kScreenMainMenu, false);
        s_game->app().ChangeScreen(nullptr);
        s_game->Frames(2);
        s_game->WaitForScreenFades();
    }
    static void TearDownTestSuite() {
        s_game.reset();
        testsupport::SampleTreeTest::TearDownTestSuite();
    }
    void SetUp() override {
        ASSERT_TRUE(TreeWritten());
        ASSERT_TRUE(s_game && s_game->ok()) << (s_game ? s_game->error() : "no game");
        m_menu = s_game->app().GetMainMenu();
        ASSERT_NE(m_menu, nullptr);
        m_player = std::make_unique<ScriptedPlayer>(s_game->app(), *m_menu,
                                                    [this](const std::string& name) { return Find(name); });
        ASSERT_TRUE(m_player->WaitTicks(2));
    }
    void TearDown() override {
        m_player.reset();
        for (const std::string& gap : s_game->DataGaps())
            ADD_FAILURE() << "data gap: " << gap;
    }

    template <class T> T* OnMenu() const {
        for (Tide::BaseGameObj* obj : m_menu->GetGuiLevelObjects(kMenuLevel))
            if (auto* found = dynamic_cast<T*>(obj); found != nullptr && !obj->IsRemoved()) return found;
        return nullptr;
    }
    // The screen's button of the extras menu.
    template <class Screen> static int ButtonOf() {
        if constexpr (std::is_same_v<Screen, Tide::CeMusic>) return Tide::CeMain::kMusic;
        if constexpr (std::is_same_v<Screen, Tide::CeVideo>) return Tide::CeMain::kVideo;
        return Tide::CeMain::kWallpapers;
    }
    // The player's way in: the main menu's Extras button, the extras menu's fade-in, the screen's
    // button on it, and the screen's own fade-in.
    template <class Screen> Screen* Open() {
        EXPECT_EQ(OnMenu<Tide::CeMain>(), nullptr) << "the test starts on the main menu";
        if (!m_player->Click("extras")) {
            ADD_FAILURE() << m_player->LastError();
            return nullptr;
        }
        if (!m_player->WaitUntil([this] { return OnMenu<Tide::CeMain>() != nullptr; }, 150,
                                 "the extras menu") ||
            !s_game->WaitForScreenFades() ||
            !m_player->WaitUntil([this] { return OnMenu<Tide::CeMain>()->GetColor().a == 255; }, 60,
                                 "the extras menu faded in")) {
            ADD_FAILURE() << m_player->LastError();
            return nullptr;
        }
        m_button = ButtonOf<Screen>();
        if (!m_player->Click("menu button")) {
            ADD_FAILURE() << m_player->LastError();
            return nullptr;
        }
        Screen* screen = nullptr;
        if (!m_player->WaitUntil(
                [&] {
                    screen = OnMenu<Screen>();
                    return screen != nullptr && screen->GetColor().a == 255;
                },
                80, "the screen faded in")) {
            ADD_FAILURE() << m_player->LastError();
            return nullptr;
        }
        m_screen = screen;
        return screen;
    }
    // Leaves the screen by the exit named `exit` back to the extras menu, which takes input again,
    // and the extras menu by its own exit back to the main menu.
    void Leave(const std::string& exit) {
        Tide::CeContentDlgBase* left = m_screen;
        ASSERT_TRUE(m_player->Click(exit)) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil(
            [&] {
                for (Tide::BaseGameObj* obj : m_menu->GetGuiLevelObjects(kMenuLevel))
                    if (obj == left) return false;
                return m_menu->GetGuiLevel() == kMenuLevel;
            },
            120, "the screen is gone and the extras menu takes input"));
        EXPECT_EQ(m_menu->GetGuiLevel(), kMenuLevel);
        EXPECT_NE(OnMenu<Tide::CeMain>(), nullptr) << "back at the extras menu";
        m_screen = nullptr;
        m_button = Tide::CeMain::kExit;
        ASSERT_TRUE(m_player->Click("menu button")) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil(
            [this] { return OnMenu<Tide::CeMain>() == nullptr && m_menu->GetGuiLevel() == 0; }, 100,
            "the main menu answers again"));
        EXPECT_FALSE(m_menu->IsExtrasOpen());
    }
    Tide::InfoDlg* Dialog() const {
        for (Tide::BaseGameObj* obj : m_menu->GetGuiLevelObjects(kDialogLevel))
            if (auto* dialog = dynamic_cast<Tide::InfoDlg*>(obj); dialog != nullptr && !dialog->IsRemoved())
                return dialog;
        return nullptr;
    }
    Tide::CeCutSceneMonolog* Box() const {
        for (int level = 1; level <= 4; ++level)
            for (Tide::BaseGameObj* obj : m_menu->GetGuiLevelObjects(level))
                if (auto* box = dynamic_cast<Tide::CeCutSceneMonolog*>(obj);
                    box != nullptr && !box->IsRemoved())
                    return box;
        return nullptr;
    }
    // Waits for the dialog, checks its text, and closes it with its button.
    void ExpectDialogAndClose(const std::wstring& textKey) {
        ASSERT_TRUE(m_player->WaitUntil([this] { return Dialog() != nullptr; }, 50, "the dialog"));
        EXPECT_EQ(Dialog()->GetTextBox()->GetTextId(), textKey);
        ASSERT_TRUE(m_player->WaitTicks(40));
        ASSERT_TRUE(m_player->Click("dialog:ok")) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil([this] { return Dialog() == nullptr; }, 60, "the dialog closed"));
        ASSERT_TRUE(m_player->WaitTicks(10));
    }

    Tide::BaseGameObj* Find(const std::string& name) {
        if (name == "dialog:ok") return Dialog() != nullptr ? Dialog()->GetOkButton() : nullptr;
        if (name == "box") return Box();
        if (name == "extras") return m_menu->GetExtrasButton()->GetNormalPicture();
        if (name == "menu button")
            if (auto* menu = OnMenu<Tide::CeMain>()) return menu->GetButton(m_button);
        if (m_screen == nullptr) return nullptr;
        if (name == "exit")
            for (Tide::BaseGameObj* child : m_screen->GetChildren())
                if (auto* exit = dynamic_cast<Tide::CeContentDlgBase::ExitBtn*>(child)) return exit;
        if (auto* music = dynamic_cast<Tide::CeMusic*>(m_screen)) {
            if (name == "previous") return music->GetPreviousButton();
            if (name == "next") return music->GetNextButton();
            if (name == "play") return music->GetPlayButton();
            if (name == "stop") return music->GetStopButton();
            if (name == "save") return music->GetSaveButton();
            if (name == "close") return music->GetCloseButton();
            if (name.rfind("track:", 0) == 0) return music->GetTracks().at(std::stoul(name.substr(6)));
        }
        if (auto* walls = dynamic_cast<Tide::CeWallpapers*>(m_screen)) {
            // "wall:<index>" the thumbnail, "wall:<index>:size:<k>", "wall:<index>:preview".
            if (name.rfind("wall:", 0) == 0) {
                const size_t colon = name.find(':', 5);
                Tide::CeWallpapers::WallpaperObj* w =
                    walls->GetWallpapers().at(std::stoul(name.substr(5, colon)));
                if (colon == std::string::npos) return w->GetClickArea();
                const std::string rest = name.substr(colon + 1);
                if (rest == "preview") return w->GetBlocker();
                if (rest.rfind("size:", 0) == 0) return w->GetSizeButton(std::stoi(rest.substr(5)));
            }
        }
        if (auto* video = dynamic_cast<Tide::CeVideo*>(m_screen)) {
            // "video:<number>", the movie's number on the board.
            if (name.rfind("video:", 0) == 0) {
                const std::wstring file =
                    Tide::CeVideo::Videos().at(std::stoul(name.substr(6)) - 1).movieFile;
                for (Tide::CeVideo::JournalMovie* movie : video->GetMovies())
                    if (movie->GetMovieObj()->GetFileName() == file) return movie;
            }
        }
        return nullptr;
    }

    static std::string Documents() { return Tide::WStringToString(Tide::GetDocumentsFolder()); }
    static std::string TreeFile(const std::string& relative) {
        return TempDir::read(TreePath() + "/" + relative);
    }

    // Makes the documents folder refuse writes until the guard goes: read-only, or, for a user whom
    // no permission stops (root), a file standing where the folder should be.
    struct RefusingDocuments {
        RefusingDocuments() : folder(Documents()) {
            folder.pop_back();
            fs::create_directories(folder);
            if (geteuid() != 0) {
                chmod(folder.c_str(), 0555);
            } else {
                fs::remove_all(folder);
                WriteFile(folder, "not a folder");
            }
        }
        ~RefusingDocuments() {
            if (geteuid() != 0) {
                chmod(folder.c_str(), 0755);
            } else {
                fs::remove(folder);
                fs::create_directories(folder);
            }
        }
        std::string folder;
    };

    inline static std::unique_ptr<ScriptedVelkorGame> s_game;
    Tide::MainMenuScene* m_menu = nullptr;
    Tide::CeContentDlgBase* m_screen = nullptr;
    // The extras menu's button that "menu button" names.
    int m_button = Tide::CeMain::kExit;
    std::unique_ptr<ScriptedPlayer> m_player;
};

bool Playing(int stream) {
    Tide::MusicManager* music = Tide::AppServices::GetMusicManager();
    return music != nullptr && music->IsStreamPlaying(stream);
}

// ---- Soundtrack ----

TEST_F(ExtrasMediaPlayed, TheJukeboxPlaysStopsAndStepsThroughItsTitlesAndGivesBackTheMenuMusic) {
    auto* music = Open<Tide::CeMusic>();
    ASSERT_NE(music, nullptr);
    ASSERT_EQ(music->GetTracks().size(), 7u);
    EXPECT_EQ(music->GetSelectedIndex(), 0);
    EXPECT_TRUE(music->GetTracks()[0]->IsSelected()) << "the first title is selected, nothing started";
    EXPECT_FALSE(Playing(17));

    testsupport::LogCapture log;
    ASSERT_TRUE(m_player->Click("track:2")) << m_player->LastError();
    EXPECT_EQ(music->GetSelectedIndex(), 2);
    EXPECT_FALSE(music->GetTracks()[0]->IsSelected());
    ASSERT_TRUE(m_player->WaitUntil([] { return Playing(19); }, 50, "the third title plays"));
    // Only the streams that played were faded: none is told to fade while silent.
    EXPECT_TRUE(log.linesStartingWith("Trying to fade out").empty());
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("Trying to fade out a not playing stream"), std::string::npos) << line;

    // Next and previous wrap; each button rests 0.3 s after its press.
    ASSERT_TRUE(m_player->WaitTicks(35));
    ASSERT_TRUE(m_player->Click("previous")) << m_player->LastError();
    EXPECT_EQ(music->GetSelectedIndex(), 1);
    ASSERT_TRUE(m_player->Click("track:6")) << m_player->LastError();
    ASSERT_TRUE(m_player->Click("next")) << m_player->LastError();
    EXPECT_EQ(music->GetSelectedIndex(), 0) << "next after the last title is the first";
    ASSERT_TRUE(m_player->WaitUntil([] { return Playing(17); }, 50, "the first title plays"));
    ASSERT_TRUE(m_player->WaitTicks(35));
    ASSERT_TRUE(m_player->Click("previous")) << m_player->LastError();
    EXPECT_EQ(music->GetSelectedIndex(), 6) << "previous before the first title is the last";
    ASSERT_TRUE(m_player->WaitUntil([] { return Playing(23); }, 50, "the last title plays"));

    ASSERT_TRUE(m_player->WaitTicks(35));
    ASSERT_TRUE(m_player->Click("stop")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([] { return !Playing(23); }, 400, "the music stops"));
    EXPECT_EQ(music->GetSelectedIndex(), 6) << "stop keeps the selection";
    ASSERT_TRUE(m_player->WaitTicks(35));
    ASSERT_TRUE(m_player->Click("play")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([] { return Playing(23); }, 50, "play starts the selection again"));

    // Leaving brings the menu's music back.
    ASSERT_NO_FATAL_FAILURE(Leave("close"));
    ASSERT_TRUE(m_player->WaitUntil([] { return Playing(4) && !Playing(23); }, 200, "the menu music"));
}

TEST_F(ExtrasMediaPlayed, SavingATitleCopiesItsFileByteForByteAndAFailureSaysSoAndLogs) {
    fs::remove_all(Documents());
    auto* music = Open<Tide::CeMusic>();
    ASSERT_NE(music, nullptr);
    // Without a pick the first title is saved.
    ASSERT_TRUE(m_player->Click("save")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(ExpectDialogAndClose(L"music_saved"));
    const std::string first = TreeFile("res/music/MainTheme.mp3");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(TempDir::read(Documents() + "Velkor_MainTheme.mp3"), first);

    ASSERT_TRUE(m_player->Click("track:4")) << m_player->LastError();
    ASSERT_TRUE(m_player->Click("save")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(ExpectDialogAndClose(L"music_saved"));
    EXPECT_EQ(TempDir::read(Documents() + "Velkor_GameTheme2.mp3"), TreeFile("res/music/GameTheme2.mp3"));
    // Saved again: the copy is replaced without a question.
    WriteFile(Documents() + "Velkor_GameTheme2.mp3", "older");
    ASSERT_TRUE(m_player->Click("save")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(ExpectDialogAndClose(L"music_saved"));
    EXPECT_EQ(TempDir::read(Documents() + "Velkor_GameTheme2.mp3"), TreeFile("res/music/GameTheme2.mp3"));

    {
        RefusingDocuments refusing;
        testsupport::LogCapture log;
        ASSERT_TRUE(m_player->Click("save")) << m_player->LastError();
        ASSERT_NO_FATAL_FAILURE(ExpectDialogAndClose(L"music_save_failed"));
        EXPECT_EQ(log.linesStartingWith("Tide::CeMusic::SaveSelectedTrack : ERROR : could not copy "
                                        "'Res/music/GameTheme2.mp3'")
                      .size(),
                  1u);
    }
    EXPECT_EQ(music->GetSelectedIndex(), 4);
    ASSERT_NO_FATAL_FAILURE(Leave("close"));
}

// ---- Wallpapers ----

TEST_F(ExtrasMediaPlayed, AWallpaperZoomsOutAndBackAndEachSizeIsSavedByteForByte) {
    fs::remove_all(Documents());
    auto* walls = Open<Tide::CeWallpapers>();
    ASSERT_NE(walls, nullptr);
    ASSERT_EQ(walls->GetWallpapers().size(), 9u);
    Tide::CeWallpapers::WallpaperObj* shore = walls->GetWallpapers()[0];

    ASSERT_TRUE(m_player->Click("wall:0")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(40));
    EXPECT_TRUE(shore->IsPreviewing());
    EXPECT_FLOAT_EQ(shore->GetPreview()->GetWidth(), 1280.0f);
    EXPECT_EQ(shore->GetPreview()->GetColor().a, 255);
    // A press on a size button while the preview shows only closes the preview.
    ASSERT_TRUE(m_player->Click("wall:0:preview")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(40));
    EXPECT_FALSE(shore->IsPreviewing());
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_FLOAT_EQ(shore->GetPreview()->GetX(), shore->GetX());
    EXPECT_EQ(shore->GetPreview()->GetColor().a, 0);

    struct Case {
        size_t wallpaper;
        int size;
        const char* file;
    };
    const Case cases[] = {{0, 0, "CH2-Shore-1024.jpg"},
                          {0, 1, "CH2-Shore-1280.jpg"},
                          {0, 2, "CH2-Shore-1980.jpg"},
                          {8, 2, "CE-AncientCity-1980.jpg"},
                          {5, 1, "CH3-UnderwaterJungle-1280.jpg"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(
            m_player->Click("wall:" + std::to_string(c.wallpaper) + ":size:" + std::to_string(c.size)))
            << m_player->LastError();
        ASSERT_NO_FATAL_FAILURE(ExpectDialogAndClose(L"wallpaper_saved"));
        const std::string source = TreeFile(std::string("res/images/ce-wallpappers/") + c.file);
        ASSERT_FALSE(source.empty());
        const std::string copy = TempDir::read(Documents() + "HollowRunes_VelkorLegacy_" + c.file);
        EXPECT_EQ(copy, source);
        // The saved picture has the size its label names ("1980 x 1080": 1980 by 1080).
        const std::string label = Tide::WStringToString(Tide::CeWallpapers::kSizes[c.size].label);
        int width = 0, height = 0;
        ASSERT_EQ(std::sscanf(label.c_str(), "%d x %d", &width, &height), 2) << label;
        KImage picture;
        ASSERT_TRUE(KImage::decode(K_IMAGE_JPG, reinterpret_cast<const unsigned char*>(copy.data()),
                                   copy.size(), &picture));
        EXPECT_EQ(picture.getWidth(), width) << label;
        EXPECT_EQ(picture.getHeight(), height) << label;
    }

    {
        RefusingDocuments refusing;
        testsupport::LogCapture log;
        ASSERT_TRUE(m_player->Click("wall:3:size:0")) << m_player->LastError();
        ASSERT_NO_FATAL_FAILURE(ExpectDialogAndClose(L"wallpaper_save_failed"));
        EXPECT_EQ(log.linesStartingWith("Tide::CeWallpapers::WallpaperObj::Save : ERROR : could not copy "
                                        "'Res/images/ce-wallpappers/CH2-CrystalIsland-1024.jpg'")
                      .size(),
                  1u);
    }
    ASSERT_NO_FATAL_FAILURE(Leave("exit"));
}

// The same game, its frames drawn and read back from the window (the suites that read no
// pixel run on a driver that draws nothing).
class ExtrasMediaLook : public ExtrasMediaPlayed {};

// Under each painting its three size labels, as the window shows them: each label's drawn words
// (a frame with only that label shown) keep clear of the others', the two of the first row side
// by side with a gap between, the third below both.
TEST_F(ExtrasMediaLook, TheSizeLabelsUnderEachPaintingStandApart) {
    auto* walls = Open<Tide::CeWallpapers>();
    ASSERT_NE(walls, nullptr);
    m_player->MoveToWindow(10, 10);
    ASSERT_TRUE(m_player->WaitTicks(40));
    auto ink = [](uint32_t pixel) { return testsupport::NearColour(pixel, {255, 228, 133}, 90); };
    for (size_t index = 0; index < walls->GetWallpapers().size(); ++index) {
        SCOPED_TRACE("wallpaper " + std::to_string(index));
        Tide::CeWallpapers::WallpaperObj* wall = walls->GetWallpapers()[index];
        // The wallpaper's labels: the texts of the screen at its size buttons' places.
        Tide::Text* labels[Tide::CeWallpapers::kSizeCount] = {};
        for (Tide::BaseGameObj* child : walls->GetChildren())
            if (auto* text = dynamic_cast<Tide::Text*>(child))
                for (int k = 0; k < Tide::CeWallpapers::kSizeCount; ++k) {
                    const Tide::CeWallpapers::SizeEntry& size = Tide::CeWallpapers::kSizes[k];
                    if (text->GetText() == size.label &&
                        std::abs(text->GetX() - wall->GetX() - size.offsetX) < 2 &&
                        std::abs(text->GetY() - wall->GetY() - size.offsetY) < 2)
                        labels[k] = text;
                }
        testsupport::WindowRect area;
        ASSERT_TRUE(testsupport::SceneBoxInWindow(*m_player, wall->GetX(), wall->GetY() + 70, 180, 60,
                                                  wall->IsGui(), area));
        testsupport::PixelBox drawn[Tide::CeWallpapers::kSizeCount];
        for (int k = 0; k < Tide::CeWallpapers::kSizeCount; ++k) {
            ASSERT_NE(labels[k], nullptr) << "label " << k;
            for (int other = 0; other < Tide::CeWallpapers::kSizeCount; ++other)
                labels[other]->SetVisible(other == k);
            ASSERT_TRUE(m_player->WaitTicks(1));
            drawn[k] = testsupport::FindPixels(testsupport::ReadWindowFrame(), area.left, area.top,
                                               area.right, area.bottom, ink);
            EXPECT_GT(drawn[k].count, 30) << "label " << k << " shows";
        }
        for (Tide::Text* label : labels)
            label->SetVisible(true);
        EXPECT_LT(drawn[0].right + 1, drawn[1].left) << "the first row's labels run into each other";
        EXPECT_LT(std::max(drawn[0].bottom, drawn[1].bottom) + 1, drawn[2].top)
            << "the second row runs into the first";
    }
    ASSERT_NO_FATAL_FAILURE(Leave("exit"));
}

// ---- Videos ----

TEST_F(ExtrasMediaPlayed, AMovieIsReplayedUnderItsSubtitlesAndAClickStopsIt) {
    auto* video = Open<Tide::CeVideo>();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(Tide::Profile::GetInstance()->GetSaveSlot(), 0) << "the slot read for the lock is left again";
    ASSERT_FALSE(video->IsBonusWon());
    ASSERT_EQ(video->GetMovies().size(), 6u) << "the bonus chapter's three are locked";
    EXPECT_EQ(Find("video:7"), nullptr);

    ASSERT_TRUE(m_player->Click("video:3")) << m_player->LastError();
    Tide::CeCutSceneMonolog* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(m_menu->GetGuiLevel(), kMenuLevel + 1) << "the box takes the input above the screen";
    EXPECT_TRUE(Tide::MovieReplayActive) << "the sound effects are silent";
    auto* movie = static_cast<Tide::CeVideo::JournalMovie*>(Find("video:3"));
    ASSERT_TRUE(m_player->WaitUntil([&] { return movie->GetMovieObj()->GetMovie() != nullptr; }, 60,
                                    "the movie starts with the first line"));
    EXPECT_EQ(box->GetCurrentTextKey(), L"CH1_FISHERMAN_ROOM_NEWSPAPER_CU_CUT_SCENE");
    ASSERT_TRUE(m_player->WaitTicks(50));
    ASSERT_TRUE(m_player->Click("box")) << m_player->LastError();
    EXPECT_FALSE(Tide::MovieReplayActive) << "the sounds come back as the box closes";
    ASSERT_TRUE(m_player->WaitUntil([this] { return Box() == nullptr; }, 60, "the box closed"));
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_EQ(movie->GetMovieObj()->GetMovie(), nullptr) << "the movie is stopped";
    EXPECT_EQ(m_menu->GetGuiLevel(), kMenuLevel);

    // The movie without lines plays to its end, which closes the box by itself.
    ASSERT_NO_FATAL_FAILURE(Leave("exit"));
    Tide::SetSaveSlot(1);
    Tide::SetProfileInt(L"IS_GAME_WIN_1113", 1);
    Tide::SetSaveSlot(0);
    video = Open<Tide::CeVideo>();
    ASSERT_NE(video, nullptr);
    ASSERT_TRUE(video->IsBonusWon());
    ASSERT_EQ(video->GetMovies().size(), 9u);
    ASSERT_TRUE(m_player->Click("video:8")) << m_player->LastError();
    ASSERT_NE(Box(), nullptr);
    // The movie keeps its sound's time, the real clock's, while the scene ticks on the test's own:
    // its end is waited for by the real clock, however fast the frames run (a count of ticks ran
    // out before the movie's two seconds where frames cost a millisecond).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Box() != nullptr && std::chrono::steady_clock::now() < deadline)
        ASSERT_TRUE(m_player->WaitTicks(1)) << m_player->LastError();
    ASSERT_EQ(Box(), nullptr) << "the movie's end closes the box";
    EXPECT_FALSE(Tide::MovieReplayActive);
    ASSERT_NO_FATAL_FAILURE(Leave("exit"));
    Tide::SetSaveSlot(1);
    Tide::SetProfileInt(L"IS_GAME_WIN_1113", 0);
    Tide::SetSaveSlot(0);
}

// ---- Monkey ----

// A fixed stream of clicks at random window points and at the screen's own objects, with waits
// between; then whatever a click left open (a dialog, a preview, a replay) is closed the way a
// player would, and the screen must still leave by its exit. TIDE_MONKEY_SEED plays another stream.
TEST_F(ExtrasMediaPlayed, AMonkeyOnEachScreenLeavesTheGameAliveAndTheScreenLeavable) {
    fs::remove_all(Documents());
    unsigned seed = 36;
    if (const char* chosen = std::getenv("TIDE_MONKEY_SEED"))
        seed = unsigned(std::strtoul(chosen, nullptr, 10));
    std::mt19937 random(seed);
    struct Screen {
        const char* what;
        std::function<void()> open;
        std::vector<std::string> names;
        const char* exit;
    };
    std::vector<std::string> wallNames, videoNames;
    for (int i = 0; i < 9; ++i) {
        wallNames.push_back("wall:" + std::to_string(i));
        wallNames.push_back("wall:" + std::to_string(i) + ":size:" + std::to_string(i % 3));
        if (i < 6) videoNames.push_back("video:" + std::to_string(i + 1));
    }
    const Screen screens[] = {
        {"soundtrack",
         [this] { Open<Tide::CeMusic>(); },
         {"track:0", "track:3", "track:6", "previous", "next", "play", "stop", "save"},
         "close"},
        {"wallpapers", [this] { Open<Tide::CeWallpapers>(); }, wallNames, "exit"},
        {"videos", [this] { Open<Tide::CeVideo>(); }, videoNames, "exit"},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.what);
        screen.open();
        ASSERT_NE(m_screen, nullptr);
        for (int step = 0; step < 16; ++step) {
            const int kind = int(random() % 4);
            if (kind == 0) {
                // A point of the design window; the parts a narrower window does not show are skipped.
                int x = 0, y = 0;
                if (m_player->SceneToWindow(float(random() % 1280u), float(random() % 768u), true, x, y))
                    m_player->ClickAtWindow(x, y);
            } else if (kind == 1 || kind == 2) {
                // A named object when it can be hit now; a miss is part of the game.
                (void)m_player->Click(screen.names[random() % screen.names.size()]);
            } else {
                ASSERT_TRUE(m_player->WaitTicks(int(random() % 25) + 1));
            }
            ASSERT_TRUE(m_player->WaitTicks(2)) << "the menu still runs";
        }
        // Close what is open: a replay, a dialog, a preview.
        auto previewing = [this]() -> int {
            if (auto* walls = dynamic_cast<Tide::CeWallpapers*>(m_screen))
                for (size_t i = 0; i < walls->GetWallpapers().size(); ++i)
                    if (walls->GetWallpapers()[i]->IsPreviewing()) return int(i);
            return -1;
        };
        for (int round = 0; round < 6 && (Box() != nullptr || Dialog() != nullptr || previewing() >= 0);
             ++round) {
            ASSERT_TRUE(m_player->WaitTicks(45));
            if (Box() != nullptr)
                (void)m_player->Click("box");
            else if (Dialog() != nullptr)
                (void)m_player->Click("dialog:ok");
            else if (previewing() >= 0)
                (void)m_player->Click("wall:" + std::to_string(previewing()) + ":preview");
        }
        ASSERT_TRUE(m_player->WaitTicks(60));
        ASSERT_EQ(Box(), nullptr);
        ASSERT_EQ(Dialog(), nullptr);
        ASSERT_EQ(m_menu->GetGuiLevel(), kMenuLevel);
        ASSERT_NO_FATAL_FAILURE(Leave(screen.exit));
        EXPECT_FALSE(Tide::MovieReplayActive);
    }
}

} // namespace
