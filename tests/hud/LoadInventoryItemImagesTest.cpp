// The item-picture scan: which files become image resources, which item ids and sizes their names
// give, the size suffixes the item keys then use, and the pictures and texts items fall back to.
#include "hud/LoadInventoryItemImages.h"

#include "framework/ResourceManager.h"
#include "framework/StringManager.h"
#include "hud/InventoryItemKeys.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testsupport::TempDir;
using WStrings = std::vector<std::wstring>;

namespace {

// Each byte becomes one wide character, so this suits plain ASCII text; a multi-byte UTF-8
// character would turn into several wrong ones.
std::wstring Wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// The ids, sizes and suffixes of a scan are read through free functions, so they outlive the
// manager and the folder that gave them. The fixture therefore ends each test with another scan.
class LoadInventoryItemImagesTest : public ::testing::Test {
protected:
    // The table holds INV_HINT_A and no INV_HINT_B, which gives the last test one key that is
    // found and one that is missing.
    void SetUp() override {
        dir.write("strings.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<Stringlist lang="en">
    <Text id="INV_HINT_A">An apple</Text>
</Stringlist>)");
        strings = std::make_unique<Tide::StringManager>(Wide(dir.file("strings.xml")), L"en");
    }
    void TearDown() override {
        // Later tests see the pictures of no scan.
        Tide::LoadInventoryItemImages(nullptr, Folder("empty", {}), nullptr);
    }

    // A folder `name` holding small files of these names.
    std::wstring Folder(const std::string& name, const std::vector<std::string>& files) {
        // This file makes the folder exist even when `files` is empty, as in TearDown. Its name
        // does not end in ".png", so the scan passes over it.
        dir.write(name + "/.keep", "");
        for (const std::string& file : files)
            dir.write(name + "/" + file, "png");
        // The closing slash is needed because a resource path is the folder text with the file
        // name put straight behind it.
        return Wide(dir.file(name)) + L"/";
    }

    // Declared first and so destroyed last: the files outlive the string table and the resource
    // manager that were given paths to them.
    TempDir dir;
    testsupport::RecordingMessageBoxSink boxes;
    Tide::ResourceManager resources;
    // Built in SetUp and not in place, because the XML file has to be written first.
    std::unique_ptr<Tide::StringManager> strings;
};

// One folder and what a scan of it must leave. `ids` is compared as a whole, order included, while
// `images` lists names that must be found.
struct ScanCase {
    const char* name;
    std::vector<std::string> files;
    WStrings images;
    WStrings ids;
    int smallest, largest;
    const wchar_t* smallSuffix;
    const wchar_t* largeSuffix;
};

} // namespace

TEST_F(LoadInventoryItemImagesTest, EveryPngFileIsAnImageAndItsNameGivesTheItemAndItsSize) {
    // The first row gives the ids A and B: a64 and a128 share the id A, which is listed once. Row
    // order matters. The second row finds no size, so its "64" and "128" are the suffixes the
    // first row left; placed after the third row it would see "128" twice.
    const ScanCase cases[] = {
        {"two sizes and a capital extension",
         {"a64.png", "a128.png", "b64.PNG"},
         {L"IMAGE_A64", L"IMAGE_A128", L"IMAGE_B64"},
         {L"A", L"B"},
         64,
         128,
         L"64",
         L"128"},
        {"no size suffix: registered, an empty id, sizes and suffixes unchanged",
         {"x32.png"},
         {L"IMAGE_X32"},
         {L""},
         0,
         0,
         L"64",
         L"128"},
        {"other files and sub-folders are skipped",
         {"note.txt", "sub/c64.png", "ch1-ladder128.png", "pngfile"},
         {L"IMAGE_CH1-LADDER128"},
         {L"CH1-LADDER"},
         128,
         128,
         L"128",
         L"128"},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new manager for each row, so that an image registered by an earlier row cannot satisfy
        // a lookup in this one.
        Tide::ResourceManager manager;
        const std::wstring folder = Folder(c.name, c.files);
        ASSERT_TRUE(Tide::LoadInventoryItemImages(&manager, folder, strings.get()));
        for (const std::wstring& image : c.images) {
            const Tide::ResourceManager::ImageRes* res = manager.GetImageRes(image);
            ASSERT_NE(res, nullptr) << std::string(image.begin(), image.end());
            EXPECT_EQ(res->group, L"InvItems");
            // substr stops at the end of a shorter path, so a wrong path fails the comparison and
            // does not throw.
            EXPECT_EQ(res->path.substr(0, folder.size()), folder);
        }
        // These two names could come from the third row alone, from note.txt and sub/c64.png. For
        // the other rows the checks hold trivially.
        EXPECT_EQ(manager.GetImageRes(L"IMAGE_NOTE"), nullptr);
        EXPECT_EQ(manager.GetImageRes(L"IMAGE_C64"), nullptr);
        EXPECT_EQ(Tide::GetKnownItemIds(), c.ids);
        EXPECT_EQ(Tide::GetItemImageSmallestSize(), c.smallest);
        EXPECT_EQ(Tide::GetItemImageLargestSize(), c.largest);
        EXPECT_EQ(Tide::GetItemSmallSuffix(), c.smallSuffix);
        EXPECT_EQ(Tide::GetItemLargeSuffix(), c.largeSuffix);
    }
}

TEST_F(LoadInventoryItemImagesTest, AFileNameGivesThePathAsFoundInTheFolder) {
    const std::wstring folder = Folder("items", {"Ch2-Rope64.png"});
    ASSERT_TRUE(Tide::LoadInventoryItemImages(&resources, folder, strings.get()));
    // The resource name and the item id are upper-cased, but the path must keep the spelling on
    // disk, or the file would not open where the file system tells case apart.
    const Tide::ResourceManager::ImageRes* res = resources.GetImageRes(L"IMAGE_CH2-ROPE64");
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(res->path, folder + L"Ch2-Rope64.png");
    EXPECT_TRUE(Tide::HasItemImages(L"CH2-ROPE"));
}

TEST_F(LoadInventoryItemImagesTest, AMissingFolderChangesNothing) {
    ASSERT_TRUE(
        Tide::LoadInventoryItemImages(&resources, Folder("items", {"a64.png", "a128.png"}), strings.get()));
    Tide::SetItemImageSuffixes(L"64", L"128");
    // The scan has to notice the missing folder before it drops anything: the ids, sizes and
    // suffixes checked below are still those of the first scan.
    EXPECT_FALSE(Tide::LoadInventoryItemImages(&resources, Wide(dir.file("missing")) + L"/", strings.get()));
    EXPECT_EQ(Tide::GetKnownItemIds(), (WStrings{L"A"}));
    EXPECT_EQ(Tide::GetItemImageSmallestSize(), 64);
    EXPECT_EQ(Tide::GetItemSmallSuffix(), L"64");
    EXPECT_EQ(Tide::GetItemLargeSuffix(), L"128");
}

TEST_F(LoadInventoryItemImagesTest, ItemsWithoutPicturesShowThePlaceholdersAndMissingTextsSayWhichItem) {
    // The scan returns true although no item comes out of it; the result tells whether the folder
    // could be read, not whether pictures were found.
    ASSERT_TRUE(
        Tide::LoadInventoryItemImages(&resources, Folder("odd", {"a48.png", "a96.png"}), strings.get()));
    // No name ends in "64" or "128": nothing is known.
    EXPECT_FALSE(Tide::HasItemImages(L"A"));
    Tide::ResourceManager manager;
    ASSERT_TRUE(
        Tide::LoadInventoryItemImages(&manager, Folder("items", {"a64.png", "a128.png"}), strings.get()));
    EXPECT_EQ(Tide::ItemSmallPicture(L"A"), L"IMAGE_A64");
    EXPECT_EQ(Tide::ItemLargePicture(L"A"), L"IMAGE_A128");
    // B has no file, so the name is built from EMPTY and the suffix in use. Neither placeholder is
    // in this folder: the functions return names and do not need the image to exist.
    EXPECT_EQ(Tide::ItemSmallPicture(L"B"), L"IMAGE_EMPTY64");
    EXPECT_EQ(Tide::ItemLargePicture(L"B"), L"IMAGE_EMPTY128");
    EXPECT_FLOAT_EQ(Tide::ItemSmallSize(), 64.0f);
    EXPECT_FLOAT_EQ(Tide::ItemLargeSize(), 128.0f);

    EXPECT_TRUE(Tide::HasItemText(L"INV_HINT_A"));
    EXPECT_FALSE(Tide::HasItemText(L"INV_HINT_B"));
    // Created after both scans, because the log is compared as a whole and must hold nothing but
    // the lines of the two ItemTextOr calls.
    testsupport::LogCapture log;
    EXPECT_EQ(Tide::ItemTextOr(L"INV_HINT_A", L"A"), L"An apple");
    // The text shown is made from the second argument, the key goes to the log alone.
    EXPECT_EQ(Tide::ItemTextOr(L"INV_HINT_B", L"B"), L"Not txt B");
    // The fallback is told in the log, by the missing key (a found text is not).
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"Tide::Inventory : WARNING : no string \"INV_HINT_B\"; the item "
                                        "is shown as \"Not txt B\""}));
    // Asking never shows the table's "no string" box.
    EXPECT_TRUE(boxes.boxes.empty());
}
