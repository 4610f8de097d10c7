// Text of several lines on the sample tree, drawn by the game started on it and read back from the
// frame: the exit question's two lines and the strategy guide's contents lines each lie on rows of
// their own, one under the other, not on top of each other. Each text is found by drawing the frame
// with it and without it: the pixels that differ are its ink.
#include "app/AppScreenState.h"
#include "core/UserAccounts.h"
#include "framework/TextML.h"
#include "framework/WidgetManager.h"
#include "menus/LoadStrategyGuide.h"
#include "menus/MainMenuScene.h"
#include "menus/MainMenuSceneTextBtn.h"
#include "menus/StrategicGuideMenu.h"
#include "menus/YesNoDlg.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/WindowFrame.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;

namespace {

using Frame = testsupport::WindowFrame;
using testsupport::ReadWindowFrame;

// A window rectangle, right and bottom excluded.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The rows of ink the texts leave in `box`: runs of rows on which drawing them changed a pixel,
// as (first row, last row) pairs from the top.
struct Bands {
    std::vector<std::pair<int, int>> runs;
    int inkColumnsLeft = 0;
    int inkColumnsRight = 0;
};

class TextReadBack : public testsupport::SampleTreeTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(TreeWritten());
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "text-read-back");
        ASSERT_TRUE(m_game->ok()) << m_game->error();
    }
    void TearDown() override {
        m_player.reset();
        m_game.reset();
        Tide::GetStrategyGuide() = Tide::StrategyGuideContent();
    }
    Tide::VelkorApp& App() { return m_game->app(); }

    // The main menu with a player named, once its fade is over.
    void OpenTheMenu() {
        ASSERT_TRUE(Tide::CreateUser(L"Ann"));
        App().SetNeedsUserName(false);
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

    // The window rectangle that holds every text of `texts`.
    bool WindowBox(ScriptedPlayer& player, const std::vector<Tide::TextML*>& texts, Box& box) {
        bool first = true;
        for (Tide::TextML* text : texts)
            for (float u : {-1.0f, 1.0f})
                for (float v : {-1.0f, 1.0f}) {
                    const Tide::FPoint corner = text->LocalToWorld(u, v);
                    int x = 0, y = 0;
                    if (!player.SceneToWindow(corner.x, corner.y, text->IsGui(), x, y)) return false;
                    if (first) box = {x, y, x + 1, y + 1};
                    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                           std::max(box.bottom, y + 1)};
                    first = false;
                }
        return !first;
    }

    // Draws a frame without the texts and one with them and compares the two over `box` widened by
    // a margin (a line that runs out of its box is caught too).
    Bands InkOf(const std::vector<Tide::TextML*>& texts, Box box) {
        const int margin = 40;
        for (Tide::TextML* text : texts)
            text->SetVisible(false);
        m_game->Frames(1);
        const Frame without = ReadWindowFrame();
        for (Tide::TextML* text : texts)
            text->SetVisible(true);
        m_game->Frames(1);
        const Frame with = ReadWindowFrame();
        Bands bands;
        if (with.width == 0 || with.width != without.width || with.height != without.height) return bands;
        box = {std::max(0, box.left - margin), std::max(0, box.top - margin),
               std::min(with.width, box.right + margin), std::min(with.height, box.bottom + margin)};
        int runStart = -1;
        int left = with.width, right = -1;
        for (int y = box.top; y < box.bottom; ++y) {
            bool ink = false;
            for (int x = box.left; x < box.right; ++x)
                if (with.At(x, y) != without.At(x, y)) {
                    ink = true;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            if (ink && runStart < 0) runStart = y;
            if (!ink && runStart >= 0) {
                bands.runs.emplace_back(runStart, y - 1);
                runStart = -1;
            }
        }
        if (runStart >= 0) bands.runs.emplace_back(runStart, box.bottom - 1);
        bands.inkColumnsLeft = left;
        bands.inkColumnsRight = right;
        return bands;
    }

    std::unique_ptr<ScriptedVelkorGame> m_game;
    std::unique_ptr<ScriptedPlayer> m_player;
    Tide::MainMenuScene* m_menu = nullptr;
};

std::string Describe(const Bands& bands) {
    std::string out;
    for (const auto& [top, bottom] : bands.runs)
        out += "[" + std::to_string(top) + ".." + std::to_string(bottom) + "] ";
    return out;
}

// The runs of a text of `lines` lines: at least that many, the last one below the first by more
// than half the tallest run (lines drawn over each other make one run).
void ExpectLinesApart(const Bands& bands, size_t lines) {
    ASSERT_GE(bands.runs.size(), lines) << "ink rows: " << Describe(bands);
    int tallest = 0;
    for (const auto& [top, bottom] : bands.runs)
        tallest = std::max(tallest, bottom - top + 1);
    EXPECT_GT(bands.runs.back().first - bands.runs.front().first, tallest / 2)
        << "ink rows: " << Describe(bands);
}

} // namespace

TEST_F(TextReadBack, TheExitQuestionShowsItsTwoLinesOneUnderTheOther) {
    ASSERT_NO_FATAL_FAILURE(OpenTheMenu());
    ASSERT_TRUE(m_player->Click("exit")) << m_player->LastError();
    Tide::YesNoDlg* question = nullptr;
    ASSERT_TRUE(m_player->WaitUntil(
        [&] {
            for (int level = 1; level <= 3 && question == nullptr; ++level)
                for (Tide::BaseGameObj* obj : m_menu->GetGuiLevelObjects(level))
                    if (auto* q = dynamic_cast<Tide::YesNoDlg*>(obj); q != nullptr && !q->IsRemoved())
                        question = q;
            return question != nullptr;
        },
        60, "the exit question opens"))
        << m_player->LastError();
    // The box fades in over a quarter of a second.
    ASSERT_TRUE(m_player->WaitTicks(40));
    Tide::TextML* text = question->GetTextBox();
    ASSERT_EQ(testsupport::narrow(text->GetText()), "Do you really want to quit the game?");
    Box box;
    ASSERT_TRUE(WindowBox(*m_player, {text}, box));
    const Bands bands = InkOf({text}, box);
    ASSERT_NO_FATAL_FAILURE(ExpectLinesApart(bands, 2));
    // The lines stay inside the box's width.
    EXPECT_GE(bands.inkColumnsLeft, box.left - 2);
    EXPECT_LE(bands.inkColumnsRight, box.right + 2);
}

TEST_F(TextReadBack, TheGuideShowsItsContentsLinesOneUnderTheOther) {
    ASSERT_TRUE(Tide::LoadStrategyGuide(testsupport::wide(TreePath() + "/Res/guide/en/guide.xml")));
    ASSERT_NO_FATAL_FAILURE(OpenTheMenu());
    auto* guide = new Tide::StrategicGuideMenu(m_menu);
    ASSERT_TRUE(m_player->WaitTicks(40));
    std::vector<Tide::TextML*> lines;
    for (Tide::BaseGameObj* obj : guide->GetPageObjects())
        if (auto* line = dynamic_cast<Tide::StrategicGuideMenu::TextHyperLink*>(obj)) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u) << "the sample guide's contents name its two chapters";
    Box box;
    ASSERT_TRUE(WindowBox(*m_player, lines, box));
    ASSERT_NO_FATAL_FAILURE(ExpectLinesApart(InkOf(lines, box), 2));
}
