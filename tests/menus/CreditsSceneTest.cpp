// The credits screen: the credit texts split into heading and columns, the table of entry heights,
// and the screen in the game started on the sample tree: the roll, the way back to the main menu
// after 127 s, and the close button played with real mouse events.
#include "menus/CreditsScene.h"

#include "app/AppScreenState.h"
#include "framework/TextML.h"
#include "framework/WidgetManager.h"
#include "menus/CreditsSceneExitBtn.h"
#include "menus/CreditsSceneTitleCloud.h"
#include "menus/MainMenuScene.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;
using Tide::CreditsScene;

namespace {

// One text to split and the three parts expected from it. The pointers refer to string literals,
// so cases can be copied freely; `name` becomes the suffix of the test's name, so it has to be
// unique and made of letters and digits.
struct SplitCase {
    const char* name;
    const wchar_t* text;
    const wchar_t* heading;
    const wchar_t* left;
    const wchar_t* right;
};

class CreditText : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CreditText, SplitsIntoHeadingAndColumns) {
    const CreditsScene::TitleCloud::Parts parts = CreditsScene::TitleCloud::SplitText(GetParam().text);
    EXPECT_EQ(testsupport::narrow(parts.heading), testsupport::narrow(GetParam().heading));
    EXPECT_EQ(testsupport::narrow(parts.left), testsupport::narrow(GetParam().left));
    EXPECT_EQ(testsupport::narrow(parts.right), testsupport::narrow(GetParam().right));
}

// The last bar ends the heading, which reaches back to the bar before it or to the start of the
// text. In each row after it the first space parts role from name, later spaces vanish and
// underscores turn into spaces: "Painter Anna_Berg" gives "Painter" and "Anna Berg", while "A  b
// c" gives "A" and "bc". Every row adds a line break to both columns, even when it has no name, so
// the rows stay level.
INSTANTIATE_TEST_SUITE_P(
    Texts, CreditText,
    ::testing::Values(
        SplitCase{"RoleAndName", L"Art|Painter Anna_Berg\n", L"Art", L"Painter\n", L"Anna Berg\n"},
        SplitCase{"NoBarNoHeading", L"Code Ben_Li\nTests Eve\n", L"", L"Code\nTests\n", L"Ben Li\nEve\n"},
        SplitCase{"TextBeforeAnEarlierBarIsDropped", L"old|Head|Role Name\n", L"Head", L"Role\n", L"Name\n"},
        SplitCase{"FurtherSpacesAreDropped", L"A  b c\n", L"", L"A\n", L"bc\n"},
        SplitCase{"UnderscoreInTheRole", L"Lead_artist Kim\n", L"", L"Lead artist\n", L"Kim\n"},
        SplitCase{"ARowWithoutSpaceHasNoName", L"Studio\n", L"", L"Studio\n", L"\n"},
        SplitCase{"ALastRowWithoutLineBreakIsKept", L"H|Role Name", L"H", L"Role\n", L"Name\n"},
        SplitCase{"CarriageReturnsAreDropped", L"Role Name\r\n", L"", L"Role\n", L"Name\n"},
        SplitCase{"EmptyBody", L"Heading|", L"Heading", L"", L""},
        SplitCase{"EmptyText", L"", L"", L"", L""}),
    [](const auto& info) { return std::string(info.param.name); });

// Entry 50 is expected at 840, which is a table height of 540 plus 300. An id without a height
// gets -1100, and such ids also occur between valid ones: 56 lies between 51 and 67.
TEST(CreditsEntries, PlacedByTheirTableHeightPlus300OrAboveTheScreen) {
    struct Row {
        int id;
        float y;
    };
    const Row rows[] = {{50, 840},  {51, 1080},  {82, 2269}, {80, 3724}, {67, 6517},
                        {79, 7358}, {56, -1100}, {0, -1100}, {83, -1100}};
    for (const Row& row : rows)
        EXPECT_EQ(CreditsScene::GetEntryY(row.id), row.y) << row.id;
}

// Starts a game of its own for each test and switches it to the credits. A failed assertion in
// SetUp skips the test body but still runs TearDown, which therefore copes with a game or player
// that was never made.
class CreditsScreen : public testsupport::SampleTreeTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(TreeWritten());
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "credits-screen");
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        App().SetNextScreen(Tide::kScreenCredits, false);
        App().ChangeScreen(nullptr);
        // The app makes the screen itself, so it is looked up by type among the widgets. If none
        // matches, m_screen stays null and the assertion below stops the test.
        for (Tide::Widget* w : App().GetWidgetManager()->Children())
            if (auto* screen = dynamic_cast<CreditsScene*>(w)) m_screen = screen;
        ASSERT_NE(m_screen, nullptr);
        m_player = std::make_unique<ScriptedPlayer>(App(), *m_screen, [this](const std::string& name) {
            // "close" is the one name the player can resolve here; any other yields null.
            return name == "close" ? static_cast<Tide::BaseGameObj*>(m_screen->GetExitButton()) : nullptr;
        });
    }
    void TearDown() override {
        // The player was built on the app and the screen, so it goes before the game that holds
        // them.
        m_player.reset();
        m_game.reset();
    }
    Tide::VelkorApp& App() { return m_game->app(); }
    bool MenuShown() { return App().GetMainMenu() != nullptr; }
    // Runs frames until the main menu is up; false when it never comes.
    bool WaitForMenu() {
        // The player refers to the credits screen, which the change to the menu replaces, so it is
        // dropped first. After this call a test must use neither m_player nor m_screen.
        m_player.reset();
        for (int i = 0; i < 200 && !MenuShown(); ++i)
            m_game->Frames(1);
        return MenuShown();
    }

    std::unique_ptr<ScriptedVelkorGame> m_game;
    // Borrowed from the widget manager, never deleted here.
    CreditsScene* m_screen = nullptr;
    std::unique_ptr<ScriptedPlayer> m_player;
};

} // namespace

TEST_F(CreditsScreen, EntriesRollUpwardsSixtyUnitsASecond) {
    ASSERT_FALSE(m_screen->GetTextEntries().empty());
    CreditsScene::TitleCloud* director = m_screen->GetTextEntries().front();
    ASSERT_NE(director->GetRightColumn(), nullptr) << "the sample text of the first entry has a body";
    EXPECT_EQ(testsupport::narrow(director->GetHeading()->GetText()), "Director");
    const float startY = director->GetY();
    // Holds only while no tick has moved the entry yet, so the start is read before any waiting.
    EXPECT_EQ(startY, CreditsScene::GetEntryY(director->GetEntryId()));
    ASSERT_TRUE(m_player->WaitTicks(100));
    // 100 ticks are one second, so an entry moves 0.6 units a tick; the tolerance of 2 allows for
    // about three ticks more or less.
    EXPECT_NEAR(startY - director->GetY(), 60.0f, 2.0f);
    // The first logo is entry 50: starting at 840, it should be near 780 once the text has moved
    // 60.
    EXPECT_NEAR(m_screen->GetLogoEntries().front()->GetY(),
                CreditsScene::GetEntryY(50) - (startY - director->GetY()), 1.0f)
        << "logos roll with the texts";
}

TEST_F(CreditsScreen, WithoutAClickGoesBackToTheMainMenuAfter127Seconds) {
    // The screen's own ticks, without drawing: 126.9 s, then the last tenth.
    for (int i = 0; i < 12690; ++i)
        m_screen->Update();
    EXPECT_FALSE(m_screen->IsLeaving());
    // 12690 + 15 ticks make 127.05 s, five ticks past the limit.
    for (int i = 0; i < 15; ++i)
        m_screen->Update();
    EXPECT_TRUE(m_screen->IsLeaving());
    // The app's state already names the menu when the screen starts to leave; the menu itself
    // appears only after further frames.
    EXPECT_EQ(App().GetScreenState(), Tide::kScreenMainMenu);
    EXPECT_TRUE(WaitForMenu());
}

TEST_F(CreditsScreen, APressAloneDoesNothingAndAReleaseOverTheCloseButtonLeaves) {
    int x = 0, y = 0;
    ASSERT_TRUE(m_player->FindPoint("close", x, y)) << m_player->LastError();
    // Pressed on the button, released far from it: nothing.
    m_player->MoveToWindow(x, y);
    m_player->DragWindow(x, y, 40, 40);
    // 60 ticks are 0.6 s, twice the delay before leaving, so a release that had wrongly counted
    // would show by now.
    ASSERT_TRUE(m_player->WaitTicks(60));
    EXPECT_FALSE(m_screen->IsLeaving());

    // Pressed elsewhere, released over the button: the screen leaves 0.3 s later.
    m_player->DragWindow(40, 40, x, y);
    // 25 ticks are 0.25 s, just short of the 0.3 s delay.
    ASSERT_TRUE(m_player->WaitTicks(25));
    EXPECT_FALSE(m_screen->IsLeaving());
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_screen->IsLeaving(); }, 20, "the screen leaves"))
        << m_player->LastError();
    EXPECT_TRUE(WaitForMenu());
}

TEST_F(CreditsScreen, EachRowOfTheSampleCreditsIsALineOfItsOwnInBothColumns) {
    const CreditsScene::TitleCloud* oneRow = nullptr;
    const CreditsScene::TitleCloud* twoRows = nullptr;
    for (const CreditsScene::TitleCloud* entry : m_screen->GetTextEntries()) {
        // An entry whose text has no body has no columns to check.
        if (entry->GetRightColumn() == nullptr) continue;
        // The rows end in line breaks, none in a character of their own.
        for (const Tide::TextML* column : {entry->GetLeftColumn(), entry->GetRightColumn()}) {
            const std::string text = testsupport::narrow(column->GetText());
            EXPECT_EQ(text.find('&'), std::string::npos) << entry->GetEntryId() << ": " << text;
            EXPECT_EQ(text.back(), '\n') << entry->GetEntryId() << ": " << text;
        }
        if (entry->GetEntryId() == 53) oneRow = entry;
        if (entry->GetEntryId() == 55) twoRows = entry;
    }
    // Null if the sample has no such entry, or if it has no right column and was skipped above.
    ASSERT_NE(oneRow, nullptr) << "the director's entry";
    ASSERT_NE(twoRows, nullptr) << "the writers' entry";
    EXPECT_EQ(testsupport::narrow(twoRows->GetLeftColumn()->GetText()), "Writer\nWriter\n");
    // A space inside a name can only come from an underscore in the credit text, since plain
    // spaces after the first are dropped.
    EXPECT_EQ(testsupport::narrow(twoRows->GetRightColumn()->GetText()), "First Writer\nSecond Writer\n");
    // Each column is as high as its lines: a second row adds a line of the font's height (size 33).
    const float step = twoRows->GetRightColumn()->GetHeight() - oneRow->GetRightColumn()->GetHeight();
    // The bounds are loose, 19.8 to 52.8, because line height depends on the font and not just on
    // its size.
    EXPECT_GT(step, 33.0f * 0.6f);
    EXPECT_LT(step, 33.0f * 1.6f);
    EXPECT_NEAR(twoRows->GetLeftColumn()->GetHeight() - oneRow->GetLeftColumn()->GetHeight(), step, 1.0f);
    // The names fit their column: nothing wraps, so the height is whole lines.
    EXPECT_NEAR(oneRow->GetRightColumn()->GetHeight(), 2.0f * step, 2.0f);
}
