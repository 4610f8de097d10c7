// Dialogs over the main menu on the sample tree, read back from the frame the game draws: the
// exit question's black cover dims the whole menu alike (not one triangle of it opaque), and the
// player-name dialog shows the typed name below its title and its OK and Cancel captions apart.
// What an object draws is found by drawing the frame with it and without it.
#include "app/AppScreenState.h"
#include "app/SimpleTextEdit.h"
#include "core/UserAccounts.h"
#include "framework/Sprite.h"
#include "framework/Text.h"
#include "menus/ButtonWithText.h"
#include "menus/MainMenuScene.h"
#include "menus/UserNameDlg.h"
#include "menus/YesNoDlg.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/WindowFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;

// Named, not anonymous: the test files of a program are compiled together.
namespace dialog_read_back {

using Frame = testsupport::WindowFrame;
using testsupport::ReadWindowFrame;

int Channel(uint32_t pixel, int shift) {
    return int((pixel >> shift) & 0xFF);
}

// A window rectangle, right and bottom excluded; empty when right <= left.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
    bool Holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

std::string Describe(const Box& box) {
    return box.Empty() ? std::string("nothing")
                       : "(" + std::to_string(box.left) + "," + std::to_string(box.top) + ")-(" +
                             std::to_string(box.right) + "," + std::to_string(box.bottom) + ")";
}

class DialogReadBack : public testsupport::SampleTreeTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(TreeWritten());
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "dialog-read-back");
        ASSERT_TRUE(m_game->ok()) << m_game->error();
    }
    void TearDown() override {
        m_player.reset();
        m_game.reset();
    }
    Tide::VelkorApp& App() { return m_game->app(); }

    // The main menu once its fade is over, with a scripted player on it.
    void OpenTheMenu() {
        App().SetNextScreen(Tide::kScreenMainMenu, false);
        App().ChangeScreen(App().GetMainMenu());
        for (int i = 0; i < 300 && App().GetMainMenu() == nullptr; ++i)
            m_game->Frames(1);
        m_menu = App().GetMainMenu();
        ASSERT_NE(m_menu, nullptr) << "no main menu";
        ASSERT_TRUE(m_game->WaitForScreenFades());
        m_player = std::make_unique<ScriptedPlayer>(App(), *m_menu, [this](const std::string& name) {
            return name == "exit" ? static_cast<Tide::BaseGameObj*>(m_menu->GetExitButton()) : nullptr;
        });
        ASSERT_TRUE(m_player->WaitTicks(2));
    }

    template <class T> T* OnLevel(int level) {
        for (Tide::BaseGameObj* obj : m_menu->GetGuiLevelObjects(level))
            if (auto* t = dynamic_cast<T*>(obj); t != nullptr && !obj->IsRemoved()) return t;
        return nullptr;
    }

    // The pixels of `within` that `object` draws: a frame without it against one with it.
    Box InkOf(Tide::BaseGameObj* object, Box within) {
        object->SetVisible(false);
        m_game->Frames(1);
        const Frame without = ReadWindowFrame();
        object->SetVisible(true);
        m_game->Frames(1);
        const Frame with = ReadWindowFrame();
        Box ink;
        if (with.width == 0 || with.width != without.width || with.height != without.height) return ink;
        within = {std::max(0, within.left), std::max(0, within.top), std::min(with.width, within.right),
                  std::min(with.height, within.bottom)};
        ink = {with.width, with.height, -1, -1};
        for (int y = within.top; y < within.bottom; ++y)
            for (int x = within.left; x < within.right; ++x)
                if (with.At(x, y) != without.At(x, y))
                    ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                           std::max(ink.bottom, y + 1)};
        return ink;
    }

    // The window rectangle of an object's box.
    bool WindowBox(Tide::BaseGameObj* object, Box& box) {
        bool first = true;
        for (float u : {-1.0f, 1.0f})
            for (float v : {-1.0f, 1.0f}) {
                const Tide::FPoint corner = object->LocalToWorld(u, v);
                int x = 0, y = 0;
                if (!m_player->SceneToWindow(corner.x, corner.y, object->IsGui(), x, y)) return false;
                if (first) box = {x, y, x + 1, y + 1};
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
                first = false;
            }
        return true;
    }

    std::unique_ptr<ScriptedVelkorGame> m_game;
    std::unique_ptr<ScriptedPlayer> m_player;
    Tide::MainMenuScene* m_menu = nullptr;
};

TEST_F(DialogReadBack, TheExitQuestionsCoverDimsTheMenuAlikeOnBothSidesOfItsDiagonal) {
    ASSERT_TRUE(Tide::CreateUser(L"Ann"));
    App().SetNeedsUserName(false);
    ASSERT_NO_FATAL_FAILURE(OpenTheMenu());
    ASSERT_TRUE(m_player->Click("exit")) << m_player->LastError();
    Tide::YesNoDlg* question = nullptr;
    ASSERT_TRUE(m_player->WaitUntil(
        [&] {
            for (int level = 1; level <= 3 && question == nullptr; ++level)
                question = OnLevel<Tide::YesNoDlg>(level);
            return question != nullptr;
        },
        60, "the exit question opens"))
        << m_player->LastError();
    // The cover fades to half in a second.
    ASSERT_TRUE(m_player->WaitTicks(150));
    Tide::Sprite* cover = question->GetCover();
    ASSERT_NE(cover, nullptr);
    ASSERT_EQ(cover->GetColor().a, 128);
    Box panel;
    ASSERT_TRUE(WindowBox(question, panel));

    cover->SetVisible(false);
    m_game->Frames(1);
    const Frame bare = ReadWindowFrame();
    cover->SetVisible(true);
    m_game->Frames(1);
    const Frame dimmed = ReadWindowFrame();
    ASSERT_GT(bare.width, 0);
    ASSERT_EQ(bare.width, dimmed.width);
    ASSERT_EQ(bare.height, dimmed.height);

    // Every light pixel of the menu outside the panel is halved. A cover that lost its tint for one
    // of the two triangles of its quad draws that one opaque: the upper right and the lower left of
    // the window are counted apart, so that a failure tells where. Dark pixels (where half of
    // nothing tells nothing) are left out.
    struct Side {
        const char* name;
        int points = 0;
        int halved = 0;
        std::string example;
    };
    Side sides[2] = {{"upper right"}, {"lower left"}};
    for (int y = 4; y < bare.height; y += 12)
        for (int x = 4; x < bare.width; x += 12) {
            if (panel.Holds(x, y)) continue;
            const uint32_t before = bare.At(x, y);
            if (std::max({Channel(before, 0), Channel(before, 8), Channel(before, 16)}) < 40) continue;
            Side& side = sides[y * bare.width < x * bare.height ? 0 : 1];
            ++side.points;
            bool halved = true;
            for (int shift : {0, 8, 16})
                halved =
                    halved && std::abs(Channel(dimmed.At(x, y), shift) * 2 - Channel(before, shift)) <= 6;
            if (halved)
                ++side.halved;
            else if (side.example.empty())
                side.example = "at " + std::to_string(x) + "," + std::to_string(y);
        }
    for (const Side& side : sides) {
        ASSERT_GT(side.points, 100) << side.name << ": the menu shows light pixels there";
        // A few pixels may change between two frames on their own (the menu's glows).
        EXPECT_GT(side.halved, side.points * 9 / 10)
            << side.name << ": " << side.halved << " of " << side.points << " dimmed to half, not "
            << side.example;
    }
}

TEST_F(DialogReadBack, TheNameDialogShowsTheTypedNameBelowItsTitleAndOkApartFromCancel) {
    // No player yet: the menu asks for a name.
    ASSERT_NO_FATAL_FAILURE(OpenTheMenu());
    Tide::UserNameDlg* dialog = nullptr;
    ASSERT_TRUE(m_player->WaitUntil([&] { return (dialog = OnLevel<Tide::UserNameDlg>(1)) != nullptr; }, 60,
                                    "the name dialog opens"))
        << m_player->LastError();
    m_player->Type("Gwyneth");
    // The cover fades in over a second.
    ASSERT_TRUE(m_player->WaitTicks(150));
    Tide::SimpleTextEdit* field = dialog->GetNameField();
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->GetText(), L"Gwyneth");
    // The blinking caret would change frames on its own.
    ASSERT_NE(field->GetCaret(), nullptr);
    field->GetCaret()->SetAlpha(0);

    Tide::Text* title = nullptr;
    for (Tide::BaseGameObj* obj : m_menu->GetGuiLevelObjects(1))
        if (auto* text = dynamic_cast<Tide::Text*>(obj);
            text != nullptr && text->GetTextId() == L"TT_NEW_PLAYER")
            title = text;
    ASSERT_NE(title, nullptr) << "the dialog's title";
    auto* ok = dynamic_cast<Tide::ButtonWithText*>(dialog->GetOkButton());
    auto* cancel = dynamic_cast<Tide::ButtonWithText*>(dialog->GetCancelButton());
    ASSERT_TRUE(ok != nullptr && cancel != nullptr);

    Box panel;
    ASSERT_TRUE(WindowBox(dialog, panel));
    // Only the inside of the dialog's panel is compared: the menu below it has lights of its own,
    // which show through the panel's blended edge.
    const Box around{panel.left + 8, panel.top + 8, panel.right - 8, panel.bottom - 8};
    const Box titleInk = InkOf(title, around);
    const Box nameInk = InkOf(field, around);
    const Box okInk = InkOf(ok->GetCaption(), around);
    const Box cancelInk = InkOf(cancel->GetCaption(), around);
    const Frame fieldFrame = ReadWindowFrame();
    for (const Box* ink : {&titleInk, &nameInk, &okInk, &cancelInk})
        ASSERT_FALSE(ink->Empty()) << "every text draws something";

    // The name lies wholly below the title.
    EXPECT_GT(nameInk.top, titleInk.bottom)
        << "title " << Describe(titleInk) << ", name " << Describe(nameInk);
    // OK on the left, Cancel on the right, on one row, with a clear space between them.
    EXPECT_LT(okInk.top, cancelInk.bottom);
    EXPECT_LT(cancelInk.top, okInk.bottom);
    // More than the space between two words (a third of the 24-pixel caption size).
    EXPECT_GE(cancelInk.left - okInk.right, 12)
        << "OK " << Describe(okInk) << ", Cancel " << Describe(cancelInk);
    // The name stands on the light field, its letters below the line too: the rows just above and
    // just below its ink are the field's, in its middle column.
    const int middle = (nameInk.left + nameInk.right) / 2;
    for (int y : {nameInk.top - 2, nameInk.bottom + 1}) {
        const uint32_t pixel = fieldFrame.At(middle, y);
        EXPECT_GT(std::min({Channel(pixel, 0), Channel(pixel, 8), Channel(pixel, 16)}), 200)
            << "at " << middle << "," << y << " next to the name " << Describe(nameInk) << ": " << std::hex
            << pixel;
    }
    // Both captions below the name.
    EXPECT_GT(okInk.top, nameInk.bottom) << "name " << Describe(nameInk) << ", OK " << Describe(okInk);
}

} // namespace dialog_read_back
