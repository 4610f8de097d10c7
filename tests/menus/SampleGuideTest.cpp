// The sample tree's strategy guide: the game's reader finds it where the game looks for it and reads
// two chapters whose pages have lines, and every screenshot it names lies in the screenshot folder.
#include "menus/LoadStrategyGuide.h"

#include "tests/support/SampleTreeTest.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class SampleGuideTest : public testsupport::SampleTreeTest {};

TEST_F(SampleGuideTest, TheGuideReadsWithItsChaptersAndEveryScreenshotIsThere) {
    ASSERT_TRUE(TreeWritten());
    ASSERT_TRUE(Tide::LoadStrategyGuide(testsupport::wide(TreePath() + "/Res/guide/en/guide.xml")));
    const Tide::StrategyGuideContent& guide = Tide::GetStrategyGuide();
    EXPECT_FALSE(guide.contents.title.empty());
    ASSERT_FALSE(guide.contents.pages.empty());
    ASSERT_EQ(guide.chapters.size(), 2u);
    // One contents line per chapter, so every line leads to a chapter.
    EXPECT_EQ(guide.contents.pages.front().lines.size(), guide.chapters.size());
    int screenshots = 0;
    for (const Tide::GuideChapter& chapter : guide.chapters) {
        EXPECT_FALSE(chapter.title.empty());
        ASSERT_FALSE(chapter.pages.empty());
        for (const Tide::GuidePage& page : chapter.pages) {
            EXPECT_FALSE(page.lines.empty());
            for (const Tide::GuideImage& image : page.images) {
                ++screenshots;
                EXPECT_TRUE(std::filesystem::is_regular_file(TreePath() + "/res/guide/screens/" +
                                                             testsupport::narrow(image.src)))
                    << testsupport::narrow(image.src);
            }
        }
    }
    EXPECT_EQ(screenshots, 2);
    Tide::GetStrategyGuide() = Tide::StrategyGuideContent();
}

} // namespace
