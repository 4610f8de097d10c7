#include "framework/ResourceManager.h"

#include "engine/KResource.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::LogCapture;
using testsupport::RecordingMessageBoxSink;
using testsupport::TempDir;
using Tide::ResourceManager;

namespace {

std::wstring wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

std::string narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

class ResourceManifestTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { KResource::createFileSystemArchive(); }

    // Writes `body` as a manifest and reads it; answers the read's result.
    bool parse(const std::string& body, const std::string& name = "resources.xml") {
        dir.write(name, body);
        return manager.ParseResourcesFile(wide(dir.file(name)));
    }
    std::wstring base() const { return wide(dir.path()); }

    TempDir dir;
    RecordingMessageBoxSink boxes;
    ResourceManager manager;
};

TEST_F(ResourceManifestTest, ItemsBecomeRecordsWithTheirTypeIdPathAndGroup) {
    ASSERT_TRUE(parse("<?xml version=\"1.0\"?>\n"
                      "<ResourceManifest>\n"
                      "  <Resources id=\"Menu\">\n"
                      "    <SetDefaults path=\"Res/Items/\" idprefix=\"IMG_\"/>\n"
                      "    <Image path=\"Img/A.PNG\"/>\n"
                      "    <Image id=\"Named\" path=\"b.png\"/>\n"
                      "    <Sound id=\"click\" path=\"Snd/Click.ogg\" volume=\"40\"/>\n"
                      "    <Music id=\"theme\" path=\"Theme.ogg\" forceload=\"1\"/>\n"
                      "    <Font id=\"f\" path=\"Fonts/Arial.TTF\" size=\"12\"/>\n"
                      "    <Movie id=\"intro\" path=\"Intro.ogv\" preload=\"no\"/>\n"
                      "    <Animation id=\"walk\" imgname=\"IMG_a\" frames=\"0-3\" fps=\"12\" looped=\"\"/>\n"
                      "  </Resources>\n"
                      "  <Resources id=\"menu\">\n"
                      "    <Image id=\"x\" path=\"!program\"/>\n"
                      "    <Image id=\"fixed\" path=\"!Res/Fixed.png\"/>\n"
                      "  </Resources>\n"
                      "</ResourceManifest>\n"))
        << narrow(manager.GetErrorText());

    struct Row {
        int type;
        std::wstring id, path, group;
    };
    const Row expected[] = {
        {Tide::kResourceImage, L"IMG_a", L"res/items/img/a.png", L"Menu"},
        {Tide::kResourceImage, L"IMG_Named", L"res/items/b.png", L"Menu"},
        {Tide::kResourceSound, L"IMG_click", L"res/items/snd/click.ogg", L"Menu"},
        {Tide::kResourceMusic, L"IMG_theme", L"res/items/theme.ogg", L"Menu"},
        {Tide::kResourceFont, L"IMG_f", L"res/items/fonts/arial.ttf", L"Menu"},
        {Tide::kResourceMovie, L"IMG_intro", L"res/items/intro.ogv", L"Menu"},
        {Tide::kResourceAnimation, L"IMG_walk", L"", L"Menu"},
        {Tide::kResourceImage, L"IMG_x", L"!program", L"menu"},
        {Tide::kResourceImage, L"IMG_fixed", L"!Res/Fixed.png", L"menu"},
    };
    // "Menu" and "menu" are one group, in declaration order.
    const ResourceManager::ResourceGroup* group = manager.GetGroup(L"MENU");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->size(), std::size(expected));
    size_t i = 0;
    for (const ResourceManager::BaseRes* res : *group) {
        const Row& row = expected[i++];
        EXPECT_EQ(res->type, row.type) << narrow(row.id);
        EXPECT_EQ(res->id, row.id);
        EXPECT_EQ(res->path, row.path) << narrow(row.id);
        EXPECT_EQ(res->group, row.group) << narrow(row.id);
    }
    EXPECT_TRUE(manager.GetImageRes(L"IMG_x")->fromProgram);
    EXPECT_FALSE(manager.GetImageRes(L"IMG_fixed")->fromProgram);
    EXPECT_EQ(manager.GetSoundRes(L"IMG_click")->volume, 40);
    EXPECT_TRUE(manager.GetMusicRes(L"IMG_theme")->forceLoad);
    EXPECT_TRUE(manager.GetFontRes(L"IMG_f")->trueType);
    EXPECT_EQ(manager.GetFontRes(L"IMG_f")->size, 12);
    EXPECT_TRUE(manager.GetMovieRes(L"IMG_intro")->preload);
    const ResourceManager::AnimationRes* walk = manager.GetAnimationRes(L"IMG_walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->imageId, L"IMG_a");
    EXPECT_EQ(walk->frames, (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_FLOAT_EQ(walk->fps, 12.0f);
    EXPECT_TRUE(walk->looped);
    EXPECT_FALSE(walk->randomStart);
    // Ids are exact: case matters.
    EXPECT_EQ(manager.GetImageRes(L"img_a"), nullptr);
}

TEST_F(ResourceManifestTest, OnlyTheFirstErrorIsKeptWithItsLineAndFile) {
    LogCapture log;
    EXPECT_FALSE(parse("<ResourceManifest>\n"
                       "<Resources id=\"g\">\n"
                       "<Image id=\"a\" path=\"a.png\" rotation=\"45\"/>\n"
                       "<Image id=\"a\" path=\"a.png\"/>\n"
                       "</Resources>\n"
                       "</ResourceManifest>\n"));
    const std::wstring expected =
        L"Tide::ResourceManager::ParseImageResource : ERROR : Invalid rotation value. On "
        L"Line 3 in File '" +
        wide(dir.file("resources.xml")) + L"'.";
    EXPECT_EQ(manager.GetErrorText(), expected);
    EXPECT_TRUE(manager.HasFailed());
    EXPECT_TRUE(log.contains(narrow(expected)));
    // The failing item stays defined with what was read before its error.
    EXPECT_NE(manager.GetImageRes(L"a"), nullptr);
}

} // namespace
