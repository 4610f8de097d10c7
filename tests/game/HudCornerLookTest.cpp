// The HUD's corner and what lies near it, played on the sample tree with real mouse events and read
// back from the window, in the 4:3 window (1024 x 768) and the wide one (1360 x 768).
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "framework/Sprite.h"
#include "framework/TextML.h"
#include "hud/InventoryPanel.h"
#include "hud/Journal.h"
#include "hud/JournalBtn.h"
#include "hud/JournalSystem.h"
#include "hud/MapBtn.h"
#include "hud/MapScene.h"
#include "scenes/HoGameScene.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MiniGameSceneBase.h"
#include "scenes/SceneLightMap.h"
#include "tests/support/FramePixels.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TextHelpers.h"
#include "tests/support/WindowFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;
using testsupport::WindowFrame;
using testsupport::WindowRect;

// Named, not anonymous: the test files of a program are compiled together.
namespace hud_corner_look {

class HudCornerLook : public testsupport::SampleTreeTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override { ASSERT_TRUE(TreeWritten()); }

    // The game started afresh in the test's window with a new player.
    void Start() {
        m_player.reset();
        m_game.reset();
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "hud-corner-look", "",
                                                      std::vector<std::string>{},
                                                      testsupport::GameWindowSize{GetParam(), 768});
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        ASSERT_TRUE(Tide::CreateUser(L"Ann"));
    }
    void TearDown() override {
        m_player.reset();
        m_game.reset();
    }

    // A playable scene entered from the profile, as a continued game enters it, with a scripted
    // player on it once its entry is over.
    void Enter(const char* id) {
        Tide::SetProfileString(Tide::kCurrentSceneKey, testsupport::wide(id));
        Tide::QuenScene* before = m_game->CurrentScene();
        m_player.reset();
        m_game->app().EnterCurrentScene(nullptr);
        m_scene = dynamic_cast<Tide::HoGameScene*>(m_game->WaitForScene(before));
        ASSERT_NE(m_scene, nullptr) << id << " is a playable scene";
        m_player = std::make_unique<ScriptedPlayer>(m_game->app(), *m_scene, [this](const std::string& name) {
            if (name == "compass") return m_scene->GetHud().mapButton;
            if (name == "journal") return m_scene->GetHud().journalButton;
            return static_cast<Tide::BaseGameObj*>(nullptr);
        });
        ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
        ASSERT_TRUE(m_game->WaitForScreenFades());
        m_player->MoveToWindow(4, 4);
        m_game->Frames(40);
    }

    // A scene (the chapter 2 shore unless told) continued from a save that has the map unlocked, the
    // journal picked up and an unread note in it; once its entry's words and fades are over and the
    // HUD is at its place.
    void ContinueOnTheShore(const char* scene = "CH2-Shore") {
        ASSERT_NO_FATAL_FAILURE(Start());
        Tide::SetProfileInt(L"IS_MAP_BTN_INIT", 1);
        Tide::SetProfileInt(L"IS_JOURNAL_INITIALIZED", 1);
        Tide::JournalSystem::SetNoteByAddIndex(0, kNote);
        Tide::SetProfileInt(L"JOURNAL_ADDED_NOTES_COUNT", 1);
        Tide::JournalSystem::SetNoteState(kNote, Tide::JournalSystem::kNew);
        ASSERT_NO_FATAL_FAILURE(Enter(scene));
        auto* compass = m_scene->GetHud().mapButton;
        ASSERT_NE(compass, nullptr);
        ASSERT_TRUE(m_player->WaitUntil(
            [&] {
                return m_scene->GetGuiLevel() == 0 && compass->GetX() == Tide::MapBtn::kX &&
                       compass->GetY() == Tide::MapBtn::kY && compass->GetColor().a == 255;
            },
            1500, "the HUD is at its place"))
            << m_player->LastError();
        m_game->Frames(60);
    }

    // The window pixel at a HUD point, or one a design pixel or two beside it (a scaled window has
    // design pixels no window pixel lands on).
    bool WindowPointAt(float x, float y, int& windowX, int& windowY) const {
        for (float d : {0.0f, 1.0f, -1.0f, 2.0f, -2.0f})
            for (float e : {0.0f, 1.0f, -1.0f, 2.0f, -2.0f})
                if (m_player->SceneToWindow(x + d, y + e, true, windowX, windowY)) return true;
        return false;
    }

    // Chapter 2's first page.
    static constexpr int kNote = 22;

    std::unique_ptr<ScriptedVelkorGame> m_game;
    std::unique_ptr<ScriptedPlayer> m_player;
    Tide::HoGameScene* m_scene = nullptr;
};

// The HUD's corner of a continued game with the map unlocked and an unread note: the compass
// stands over the journal's cover, and where it shows it takes the pointer: hovering its middle
// lights the compass and leaves the journal's cover as it is, a click there opens the map and not
// the journal; a click on the journal's word opens the journal.
TEST_P(HudCornerLook, TheCompassTakesThePointerWhereItShowsAndTheJournalTheRest) {
    struct Case {
        const char* what;
        const char* scene;
        float x, y;
        bool map;
    };
    const Case cases[] = {
        {"the compass's middle", "CH2-Shore", Tide::MapBtn::kX, Tide::MapBtn::kY, true},
        {"the compass's lower part, over the cover", "CH2-Shore", 190.0f, 695.0f, true},
        {"the journal's word", "CH2-Shore", 254.0f, 684.0f, false},
        {"the cover's lower left, below the compass", "CH2-Shore", 170.0f, 740.0f, false},
        {"the compass's middle in a search", "CH2-PeakHO", Tide::MapBtn::kX, Tide::MapBtn::kY, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(ContinueOnTheShore(c.scene));
        auto* compass = dynamic_cast<Tide::MapBtn*>(m_scene->GetHud().mapButton);
        auto* journal = dynamic_cast<Tide::JournalBtn*>(m_scene->GetHud().journalButton);
        ASSERT_NE(compass, nullptr);
        ASSERT_NE(journal, nullptr);
        int x = 0, y = 0;
        ASSERT_TRUE(WindowPointAt(c.x, c.y, x, y));
        m_player->MoveToWindow(x, y);
        m_game->Frames(40);
        EXPECT_EQ(compass->IsHovered(), c.map) << "the compass lights under the pointer at " << x << ", " << y;
        EXPECT_EQ(compass->GetLight()->GetColor().a > 200, c.map) << "its light";
        EXPECT_EQ(journal->IsHovered(), !c.map) << "the journal lights under the pointer";
        EXPECT_EQ(journal->GetCover()->GetImageId() == L"IMAGE_journal-open_f", !c.map) << "the cover's look";

        m_player->ClickAtWindow(x, y);
        // The journal opens after its cover's short animation; the map at once.
        m_game->Frames(150);
        bool mapOpen = false, journalOpen = false;
        for (Tide::BaseGameObj* obj : m_scene->GetGuiLevelObjects(Tide::MapScene::kGuiLevel))
            mapOpen |= dynamic_cast<Tide::MapScene*>(obj) != nullptr && !obj->IsRemoved();
        for (Tide::BaseGameObj* obj : m_scene->GetGuiLevelObjects(Tide::JournalBtn::kJournalGuiLevel))
            journalOpen |= dynamic_cast<Tide::Journal*>(obj) != nullptr && !obj->IsRemoved();
        EXPECT_EQ(mapOpen, c.map) << "the map opens";
        EXPECT_EQ(journalOpen, !c.map) << "the journal opens";
        EXPECT_EQ(m_scene->GetGuiLevel(), c.map ? Tide::MapScene::kGuiLevel : Tide::JournalBtn::kJournalGuiLevel);
    }
}

// The journal's word on its cover: the dark pixels the cover brings to the box of its word (64 x 34
// at 254, 684), read with and without the cover.
int WordInk(ScriptedVelkorGame& game, ScriptedPlayer& player, Tide::JournalBtn& journal) {
    const WindowFrame with = testsupport::ReadWindowFrame();
    journal.GetCover()->SetVisible(false);
    game.Frames(1);
    const WindowFrame without = testsupport::ReadWindowFrame();
    journal.GetCover()->SetVisible(true);
    game.Frames(1);
    WindowRect box;
    EXPECT_TRUE(testsupport::SceneBoxInWindow(player, 254, 684, 64, 34, true, box));
    int ink = 0;
    for (int y = std::max(0, box.top); y <= std::min(with.height - 1, box.bottom); ++y)
        for (int x = std::max(0, box.left); x <= std::min(with.width - 1, box.right); ++x)
            if (with.At(x, y) != without.At(x, y) &&
                testsupport::Luminance(testsupport::RgbOf(with.At(x, y))) < 0.2)
                ++ink;
    return ink;
}

// The journal's word reads whole on its cover: over a step search's panel, and under the light an
// unread note lights, in a location with the compass and in the bonus chapter without it.
TEST_P(HudCornerLook, TheJournalsWordReadsWholeOverTheSearchPanelAndUnderItsLight) {
    struct Case {
        const char* scene;
        bool map;
    };
    const Case cases[] = {{"CH2-Shore", true}, {"CE-AncientCity", false}, {"CH1-SmallIsland-HO", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ASSERT_NO_FATAL_FAILURE(Start());
        Tide::SetProfileInt(L"IS_MAP_BTN_INIT", c.map ? 1 : 0);
        Tide::SetProfileInt(L"IS_JOURNAL_INITIALIZED", 1);
        Tide::JournalSystem::SetNoteByAddIndex(0, kNote);
        Tide::SetProfileInt(L"JOURNAL_ADDED_NOTES_COUNT", 1);
        Tide::JournalSystem::SetNoteState(kNote, Tide::JournalSystem::kNew);
        ASSERT_NO_FATAL_FAILURE(Enter(c.scene));
        auto* journal = dynamic_cast<Tide::JournalBtn*>(m_scene->GetHud().journalButton);
        ASSERT_NE(journal, nullptr);
        ASSERT_TRUE(m_player->WaitUntil(
            [&] {
                return m_scene->GetGuiLevel() == 0 && journal->GetX() == Tide::JournalBtn::kX &&
                       journal->GetY() == Tide::JournalBtn::kY;
            },
            1500, "the HUD is at its place"))
            << m_player->LastError();
        m_game->Frames(60);
        ASSERT_TRUE(journal->IsLit()) << "the unread note lights the journal";
        ASSERT_TRUE(journal->GetLight()->IsVisible());
        const int lit = WordInk(*m_game, *m_player, *journal);
        journal->GetLight()->SetVisible(false);
        m_game->Frames(1);
        const int unlit = WordInk(*m_game, *m_player, *journal);
        journal->GetLight()->SetVisible(true);
        // "Journal" in the sample's caption font: over a hundred dark pixels in the 4:3 window, some 95 in
        // the wide one, where the picture is drawn smaller (the cover's thin frame adds a few).
        EXPECT_GT(unlit, 75) << "the word shows on the cover";
        EXPECT_GE(lit, unlit * 99 / 100) << "the light leaves the word dark";
    }
}

// Where a picture of the window draws: the pixels that change when it is hidden, within `near`.
testsupport::PixelBox DrawnPart(ScriptedVelkorGame& game, Tide::BaseGameObj& obj, const WindowRect& near,
                                const std::function<bool(uint32_t)>& keep = nullptr) {
    const WindowFrame with = testsupport::ReadWindowFrame();
    obj.SetVisible(false);
    game.Frames(1);
    const WindowFrame without = testsupport::ReadWindowFrame();
    obj.SetVisible(true);
    game.Frames(1);
    testsupport::PixelBox box;
    box.left = with.width, box.top = with.height;
    for (int y = std::max(0, near.top); y <= std::min(with.height - 1, near.bottom); ++y)
        for (int x = std::max(0, near.left); x <= std::min(with.width - 1, near.right); ++x)
            if (with.At(x, y) != without.At(x, y) && (!keep || keep(with.At(x, y)))) {
                box.left = std::min(box.left, x), box.right = std::max(box.right, x);
                box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
                ++box.count;
            }
    return box;
}

// The journal opened on chapter 2's first page: its title lies clear of the crab in the book's
// corner, and the page picture's word stays inside the picture's frame.
TEST_P(HudCornerLook, ThePagesTitleLiesClearOfTheCrabAndThePicturesWordInsideItsFrame) {
    ASSERT_NO_FATAL_FAILURE(ContinueOnTheShore());
    int x = 0, y = 0;
    ASSERT_TRUE(WindowPointAt(254, 684, x, y));
    m_player->ClickAtWindow(x, y);
    Tide::Journal* journal = nullptr;
    ASSERT_TRUE(m_player->WaitUntil(
        [&] {
            for (Tide::BaseGameObj* obj : m_scene->GetGuiLevelObjects(Tide::JournalBtn::kJournalGuiLevel))
                if (auto* found = dynamic_cast<Tide::Journal*>(obj); found != nullptr && !obj->IsRemoved())
                    journal = found;
            return journal != nullptr;
        },
        300, "the journal opens"))
        << m_player->LastError();
    m_player->MoveToWindow(4, 300);
    m_game->Frames(150);
    Tide::TextML* title = nullptr;
    Tide::Sprite* picture = nullptr;
    for (Tide::BaseGameObj* obj : journal->GetPageObjects()) {
        if (auto* text = dynamic_cast<Tide::TextML*>(obj); text != nullptr && title == nullptr) title = text;
        if (auto* sprite = dynamic_cast<Tide::Sprite*>(obj);
            sprite != nullptr && sprite->GetImageId() == L"IMAGE_journal_2_First_date_f")
            picture = sprite;
    }
    Tide::Sprite* crab = nullptr;
    for (Tide::BaseGameObj* obj : m_scene->GetGuiLevelObjects(Tide::JournalBtn::kJournalGuiLevel))
        if (auto* sprite = dynamic_cast<Tide::Sprite*>(obj);
            sprite != nullptr && !obj->IsRemoved() && sprite->GetImageId() == L"IMAGE_Journal_crabbody_f")
            crab = sprite;
    ASSERT_NE(title, nullptr) << "the page has its title";
    ASSERT_NE(picture, nullptr) << "the page shows its picture";
    ASSERT_NE(crab, nullptr) << "the crab lies in the book's corner";

    // The title's words, and what the crab draws where they lie.
    const WindowRect page{0, 0, 2000, 2000};
    const testsupport::PixelBox words = DrawnPart(*m_game, *title, page);
    ASSERT_GT(words.count, 40) << "the title shows";
    const WindowRect underWords{words.left - 2, words.top - 2, words.right + 2, words.bottom + 2};
    const testsupport::PixelBox crabThere = DrawnPart(*m_game, *crab, underWords);
    EXPECT_EQ(crabThere.count, 0) << "the crab draws nothing where the title's words lie (from x " << words.left
                                  << " to " << words.right << "; the crab's pixels from x " << crabThere.left
                                  << " to " << crabThere.right << ")";

    // The picture's word: its dark pixels within the picture's frame (2 picture pixels, some 4 in the
    // window), clear of the frame.
    const testsupport::PixelBox drawn = DrawnPart(*m_game, *picture, page);
    ASSERT_GT(drawn.count, 1000) << "the picture shows";
    const WindowRect inside{drawn.left + 6, drawn.top + 6, drawn.right - 6, drawn.bottom - 6};
    const testsupport::PixelBox word = DrawnPart(*m_game, *picture, inside, [](uint32_t pixel) {
        return testsupport::Luminance(testsupport::RgbOf(pixel)) < 0.1;
    });
    ASSERT_GT(word.count, 30) << "the picture's word shows";
    EXPECT_GT(word.left, inside.left) << "the word starts inside the frame (from x " << drawn.left << ")";
    EXPECT_LT(word.right, inside.right) << "the word ends inside the frame (to x " << drawn.right << ")";
}

INSTANTIATE_TEST_SUITE_P(Windows, HudCornerLook, ::testing::Values(1024, 1360));

} // namespace hud_corner_look
