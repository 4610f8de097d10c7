// The strategy guide: the reader over good, cut, out-of-order and missing files, and the window
// played with real clicks: contents links, arrows that stop at both ends, the kept page and its
// clamp, and closing.
#include "menus/LoadStrategyGuide.h"
#include "menus/StrategicGuideMenu.h"

#include "core/NamedValueStore.h"
#include "framework/WidgetManager.h"
#include "scenes/QuenScene.h"
#include "tests/support/MenuPictures.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/ScriptedGame.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"
#include "platform/FileSystem.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Tide::StrategicGuideMenu;
using GuideStrings = std::vector<std::string>;

namespace {

// The guide behind most expected numbers in these tests. Its chapters have two, no and one page,
// which makes three chapter pages and, with the contents in front, four display pages numbered 0
// to 3. The second img has neither src nor position, to show what the reader puts in their place.
// Changing a page or a line here shifts the page numbers and line names used below.
const char* const kGuide = R"(<?xml version="1.0" encoding="utf-8"?>
<xml>
  <toc>
    <h2>Contents</h2>
    <ul><li>Chapter one</li><li>Chapter two</li><li>Chapter three</li></ul>
  </toc>
  <guide>
    <chapter>
      <h2>One</h2>
      <page><img src="a.png" position="2"/><img/><ul><li>Walk to the shore.</li><li>Take the net.</li></ul></page>
      <page><ul><li>Open the box.</li></ul></page>
    </chapter>
    <chapter><h2>Two</h2></chapter>
    <chapter>
      <h2>Three</h2>
      <page><ul><li>Cross the dam.</li></ul></page>
    </chapter>
  </guide>
</xml>
)";

std::string Narrow(const std::wstring& s) {
    return testsupport::narrow(s);
}

// The guide as lines: "toc <title>", "line <text>", "chapter <title>", "page", "img <src> <pos>".
GuideStrings Describe(const Tide::StrategyGuideContent& guide) {
    // Written even for an empty guide, which is why the missing file is expected to give "toc "
    // and nothing more.
    GuideStrings out{"toc " + Narrow(guide.contents.title)};
    // Contents pages get no "page" entry of their own, so this text does not show how the contents
    // are split into pages.
    for (const Tide::GuidePage& page : guide.contents.pages)
        for (const std::wstring& line : page.lines)
            out.push_back("line " + Narrow(line));
    for (const Tide::GuideChapter& chapter : guide.chapters) {
        out.push_back("chapter " + Narrow(chapter.title));
        for (const Tide::GuidePage& page : chapter.pages) {
            out.push_back("page");
            // Images come before lines whatever their order in the file, because a page keeps them
            // in two separate lists.
            for (const Tide::GuideImage& image : page.images)
                out.push_back("img " + Narrow(image.src) + " " + std::to_string(image.position));
            for (const std::wstring& line : page.lines)
                out.push_back("line " + Narrow(line));
        }
    }
    return out;
}

TEST(StrategyGuideReader, ReadsGoodCutOutOfOrderAndMissingFiles) {
    struct Case {
        const char* name;
        std::string text; // empty: no file
        bool ok;
        GuideStrings guide;
    };
    // The cut file fails but keeps what was complete: the page had been opened and stays, while
    // the unfinished line "b" is lost. In the out-of-order file the contents list may come before
    // its title, but a page outside a chapter, and an image or list outside a page, are dropped
    // without making the read fail. So only the title of chapter "Only" is left.
    const Case cases[] = {
        {"good",
         kGuide,
         true,
         {"toc Contents", "line Chapter one", "line Chapter two", "line Chapter three", "chapter One", "page",
          "img a.png 2", "img wrong file path -1", "line Walk to the shore.", "line Take the net.", "page",
          "line Open the box.", "chapter Two", "chapter Three", "page", "line Cross the dam."}},
        {"cut",
         "<xml><toc><h2>Cut</h2><ul><li>a</li></ul></toc><guide><chapter><h2>One</h2><page><ul><li>b",
         false,
         {"toc Cut", "line a", "chapter One", "page"}},
        {"out of order",
         "<xml><toc><ul><li>early</li></ul><h2>Late</h2></toc><guide><page/><chapter><img src=\"x\"/>"
         "<ul><li>lost</li></ul><h2>Only</h2></chapter></guide></xml>",
         true,
         {"toc Late", "line early", "chapter Only"}},
        {"missing", "", false, {"toc "}},
    };
    testsupport::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.file(std::string(c.name) + ".xml");
        // A case without text writes no file, so the path handed to the reader leads nowhere.
        if (!c.text.empty()) dir.write(std::string(c.name) + ".xml", c.text);
        // A guide read before is forgotten, whatever this file holds.
        ASSERT_TRUE(Tide::ReadStrategyGuide(kGuide, Tide::GetStrategyGuide()));
        // The return value and the content are checked apart, since a failed read can still leave
        // part of a guide behind.
        EXPECT_EQ(Tide::LoadStrategyGuide(testsupport::wide(file)), c.ok);
        EXPECT_EQ(Describe(Tide::GetStrategyGuide()), c.guide);
    }
}

TEST(StrategyGuideReader, ReadingTwiceGivesTheSameGuideAndChaptersCountTheirPages) {
    testsupport::TempDir dir;
    dir.write("guide.xml", kGuide);
    ASSERT_TRUE(Tide::LoadStrategyGuide(testsupport::wide(dir.file("guide.xml"))));
    const GuideStrings once = Describe(Tide::GetStrategyGuide());
    ASSERT_TRUE(Tide::LoadStrategyGuide(testsupport::wide(dir.file("guide.xml"))));
    // A second read replaces the guide; if it added to the first, each chapter would appear twice.
    EXPECT_EQ(Describe(Tide::GetStrategyGuide()), once);
    // These numbers leave out the contents page. Chapter 0 holds pages 0 and 1, so chapter 1
    // starts at 2. Having no pages, it shares that start with chapter 2, and an index past the
    // last chapter gives the total, 3.
    EXPECT_EQ(Tide::GetFirstPageOfChapter(0), 0);
    EXPECT_EQ(Tide::GetFirstPageOfChapter(1), 2);
    EXPECT_EQ(Tide::GetFirstPageOfChapter(2), 2);
    EXPECT_EQ(Tide::GetFirstPageOfChapter(7), 3);
    // The contents page goes in front, so a chapter page's display number is one higher: chapter
    // three starts at 2 + 1 = 3. The empty chapter two gets no display page.
    const auto pages = StrategicGuideMenu::BuildDisplayPages();
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[0].title, L"Contents");
    EXPECT_EQ(pages[0].lines.size(), 3u);
    EXPECT_EQ(pages[1].title, L"One");
    // The image without a src is kept under the reader's substitute text, so the page still has
    // two entries.
    EXPECT_EQ(pages[1].images, (std::vector<std::wstring>{L"a.png", L"wrong file path"}));
    EXPECT_EQ(pages[3].title, L"Three");
}

// Runs the window in a real scene with a scripted player. The guide's content is global, so SetUp
// fills it before any window opens and TearDown empties it for the next test. m_guide is a plain
// pointer that Find follows, so tests set it to null once the window has closed.
class StrategicGuideTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_game.ok()) << m_game.error();
        m_pictures = std::make_unique<testsupport::MenuPictures>(
            *m_game.app().GetResourceManager(),
            GuideStrings{"IMAGE_CE-GUI-Strategy-Guide_background_f", "IMAGE_CE-GUI-Strategy-Guide_exit_lm2",
                         "IMAGE_CE-GUI-Strategy-Guide_menu_lm2", "IMAGE_CE-GUI-Strategy-Guide_left-arrow_f",
                         "IMAGE_CE-GUI-Strategy-Guide_right-arrow_f",
                         "IMAGE_CE-GUI-Strategy-Guide_left-arrow-not-push_f",
                         "IMAGE_CE-GUI-Strategy-Guide_right-arrow-not-push_f",
                         "IMAGE_CE-GUI-Strategy-Guide_left-arrow-light_lm2",
                         "IMAGE_CE-GUI-Strategy-Guide_right-arrow-light_lm2",
                         "IMAGE_CE-GUI-Strategy-Guide_total-light_lm2", "IMAGE_Journal_turtlebody_f",
                         "IMAGE_Journal_crabbody_f"},
            std::vector<testsupport::MenuPictures::Entry>{});
        ASSERT_TRUE(m_pictures->parsed);
        ASSERT_TRUE(Tide::ReadStrategyGuide(kGuide, Tide::GetStrategyGuide()));
        m_scene = new Tide::QuenScene(&m_game.app());
        m_game.app().GetWidgetManager()->AddWidget(m_scene);
        m_game.app().GetWidgetManager()->SetFocus(m_scene);
        m_player = std::make_unique<testsupport::ScriptedPlayer>(
            m_game.app(), *m_scene, [this](const std::string& n) -> Tide::BaseGameObj* { return Find(n); });
        ASSERT_TRUE(m_player->WaitTicks(2));
    }
    void TearDown() override {
        // The player refers to the scene and goes first; the scene then leaves the widget manager
        // before it is deleted. The null check covers a SetUp that stopped before the scene was
        // made.
        m_player.reset();
        if (m_scene != nullptr) {
            m_game.app().GetWidgetManager()->RemoveWidget(m_scene);
            delete m_scene;
        }
        Tide::GetStrategyGuide() = Tide::StrategyGuideContent();
    }
    Tide::BaseGameObj* Find(const std::string& name) {
        if (m_guide == nullptr) return nullptr;
        if (name == "left") return m_guide->GetLeftArrow();
        if (name == "right") return m_guide->GetRightArrow();
        if (name == "contents") return m_guide->GetContentsButton();
        if (name == "exit") return m_guide->GetExitButton();
        if (name == "shot") return m_named;
        // "line N": the N-th text line of the page.
        if (name.rfind("line ", 0) == 0) {
            int wanted = std::stoi(name.substr(5));
            for (Tide::BaseGameObj* obj : m_guide->GetPageObjects())
                if (dynamic_cast<StrategicGuideMenu::TextHyperLink*>(obj) != nullptr && wanted-- == 0)
                    return obj;
        }
        return nullptr;
    }
    // The window is made on the scene and not deleted here. The 25 ticks give it time to open
    // before the first click. The check is an EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    StrategicGuideMenu* Open() {
        m_guide = new StrategicGuideMenu(m_scene);
        EXPECT_TRUE(m_player->WaitTicks(25));
        return m_guide;
    }

    testsupport::ScriptedGame m_game{"guide"};
    testsupport::ProfileSandbox m_profile;
    std::unique_ptr<testsupport::MenuPictures> m_pictures;
    Tide::QuenScene* m_scene = nullptr;
    StrategicGuideMenu* m_guide = nullptr;
    // The object that "shot" stands for; the screenshot test sets it, since the window has no
    // getter by that name.
    Tide::BaseGameObj* m_named = nullptr;
    std::unique_ptr<testsupport::ScriptedPlayer> m_player;
};

TEST_F(StrategicGuideTest, ContentsLinksArrowsAndTheKeptPagePlayedWithClicks) {
    Open();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    EXPECT_TRUE(m_scene->IsPaused());
    EXPECT_EQ(m_guide->GetPageCount(), 4);
    EXPECT_EQ(m_guide->GetPage(), 0);
    EXPECT_FALSE(m_guide->GetLeftArrow()->IsVisible());
    EXPECT_TRUE(m_guide->GetRightArrow()->IsVisible());
    // The arrow under the pointer lights; a contents line under it is highlighted.
    ASSERT_TRUE(m_player->MoveTo("right"));
    EXPECT_TRUE(m_guide->GetRightLight()->IsVisible());
    ASSERT_TRUE(m_player->MoveTo("line 1"));
    EXPECT_FALSE(m_guide->GetRightLight()->IsVisible());
    EXPECT_TRUE(Find("line 1")->mHighlight);
    ASSERT_TRUE(m_player->MoveTo("line 2"));
    EXPECT_FALSE(Find("line 1")->mHighlight);
    // The third contents line leads to the first page of chapter three (chapter two has none).
    ASSERT_TRUE(m_player->Click("line 2"));
    EXPECT_EQ(m_guide->GetPage(), 3);
    // The page is stored as soon as it is turned, not when the window closes.
    EXPECT_EQ(Tide::GetProfileInt(L"SG_PAGE", -1), 3);
    EXPECT_FALSE(m_guide->GetRightArrow()->IsVisible());
    EXPECT_TRUE(m_guide->GetLeftArrow()->IsVisible());
    ASSERT_TRUE(m_player->Click("left"));
    // Page 2 is the second page of chapter one, as the empty chapter two has nothing to stop at.
    EXPECT_EQ(m_guide->GetPage(), 2);
    ASSERT_TRUE(m_player->Click("contents"));
    EXPECT_EQ(m_guide->GetPage(), 0);
    ASSERT_TRUE(m_player->Click("line 0"));
    EXPECT_EQ(m_guide->GetPage(), 1);
    // Other pages' lines are plain, with their mark in front.
    auto* line = dynamic_cast<StrategicGuideMenu::TextHyperLink*>(Find("line 0"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetText(), L"> Walk to the shore.");
    // -1 marks a line that leads nowhere, unlike the contents lines, which carry a page.
    EXPECT_EQ(line->GetLinkPage(), -1);

    ASSERT_TRUE(m_player->Click("exit"));
    // Closing takes a while, so the test waits for the level to return before looking at the
    // pause.
    ASSERT_TRUE(m_player->WaitUntil([this] { return m_scene->GetGuiLevel() == 0; }, 100, "level 0 back"));
    EXPECT_FALSE(m_scene->IsPaused());
    ASSERT_TRUE(m_player->WaitTicks(5));
    EXPECT_TRUE(m_scene->GetGuiLevelObjects(1).empty());
    m_guide = nullptr;
}

TEST_F(StrategicGuideTest, AKeptPagePastTheLastShowsTheLastAndTheOnlyPageHidesTheLeftArrow) {
    // Stored before Open, because the window picks its first page while opening. With four pages,
    // 99 comes down to 3, and the corrected number is stored again.
    Tide::SetProfileInt(L"SG_PAGE", 99);
    Open();
    EXPECT_EQ(m_guide->GetPage(), 3);
    EXPECT_EQ(Tide::GetProfileInt(L"SG_PAGE", -1), 3);
    m_guide->Close();
    // Lets the first window leave the scene before the guide is replaced and a second window
    // opens.
    ASSERT_TRUE(m_player->WaitTicks(40));

    // A guide that could not be read has the contents page alone.
    Tide::GetStrategyGuide() = Tide::StrategyGuideContent();
    Open();
    EXPECT_EQ(m_guide->GetPageCount(), 1);
    // The stored page is still 3 from the first window, so it is brought down once more, this time
    // to 0.
    EXPECT_EQ(m_guide->GetPage(), 0);
    EXPECT_FALSE(m_guide->GetLeftArrow()->IsVisible());
    // Page 0 is first and last at once: the left arrow is hidden, the right one stays, and
    // clicking it turns nothing.
    EXPECT_TRUE(m_guide->GetRightArrow()->IsVisible());
    ASSERT_TRUE(m_player->Click("right"));
    EXPECT_EQ(m_guide->GetPage(), 0);
    m_guide->Close();
    ASSERT_TRUE(m_player->WaitTicks(40));
    m_guide = nullptr;
}

TEST_F(StrategicGuideTest, AScreenshotEnlargesOnAClickAndAClickAnywhereShrinksItBack) {
    // The screenshot file lies where the game looks for it, under the game's folder.
    testsupport::TempDir pictures;
    // The picture is made in a temporary folder, read back as bytes and written out again under
    // the game's current folder.
    testsupport::writeTestPng(pictures, "a.png", 32, 18);
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(platform::FileSystem::readFile(pictures.file("a.png"), bytes));
    // The game finds its files whatever their case; the tree keeps its folders lower-case.
    const std::string folder = platform::FileSystem::currentFolder() + "/res/guide/screens";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/a.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Runs after the file is written and closed, so that nothing remembered about the folder from
    // before hides the new picture.
    platform::FileSystem::clearCache();

    // Page 1 is the first page of chapter one, the only page with images.
    Tide::SetProfileInt(L"SG_PAGE", 1);
    Open();
    std::vector<StrategicGuideMenu::SpriteWithDeletingRes*> shots;
    for (Tide::BaseGameObj* obj : m_guide->GetPageObjects())
        if (auto* shot = dynamic_cast<StrategicGuideMenu::SpriteWithDeletingRes*>(obj)) shots.push_back(shot);
    // An ASSERT, because both entries are used by index below.
    ASSERT_EQ(shots.size(), 2u);
    StrategicGuideMenu::SpriteWithDeletingRes* shot = shots[0];
    ASSERT_NE(shot->GetImage(), nullptr);
    // A picture that is not there leaves its screenshot empty.
    EXPECT_EQ(shots[1]->GetImage(), nullptr);
    // The screenshots stand 106 units apart in y, and the empty one keeps its place.
    EXPECT_NEAR(shot->GetY() + 106.0f, shots[1]->GetY(), 0.01f);
    // Noted before the click, because enlarging moves the screenshot and the way back is checked
    // against these values.
    const float homeX = shot->GetX(), homeY = shot->GetY();

    // Lookup by name for the player.
    m_named = shot;
    ASSERT_TRUE(m_player->Click("shot"));
    // The size and place change over several ticks, and the exact values below hold only once that
    // has finished.
    ASSERT_TRUE(m_player->WaitTicks(35));
    EXPECT_TRUE(shot->IsEnlarged());
    EXPECT_FLOAT_EQ(shot->GetWidth(), 640.0f);
    EXPECT_FLOAT_EQ(shot->GetHeight(), 361.0f);
    EXPECT_FLOAT_EQ(shot->GetX(), 640.0f);
    // A click on the exit's place lands on the catcher, which puts the screenshot back.
    ASSERT_TRUE(m_player->Click("exit"));
    ASSERT_TRUE(m_player->WaitTicks(35));
    EXPECT_FALSE(shot->IsEnlarged());
    // Shows that the click did not get through to the exit button underneath.
    EXPECT_FALSE(m_guide->IsClosing());
    EXPECT_FLOAT_EQ(shot->GetWidth(), 172.8f);
    EXPECT_FLOAT_EQ(shot->GetX(), homeX);
    EXPECT_FLOAT_EQ(shot->GetY(), homeY);
    m_guide->Close();
    ASSERT_TRUE(m_player->WaitTicks(40));
    m_guide = nullptr;
}

} // namespace
