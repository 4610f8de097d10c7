// The journal's part of the sample tree, written on its own into a folder laid out as the tree is:
// every picture the journal button, the book and the pages ask for is defined in its resources and
// decodes; every title, text and subtitle key has a text; the memory movies, their soundtracks and
// the voices lie where the game looks for them; the page fonts and the journal's sounds are there.
#include "core/XMLElement.h"
#include "core/XMLParser.h"
#include "engine/KImage.h"
#include "framework/StringManager.h"
#include "hud/Journal.h"
#include "platform/FileSystem.h"
#include "tests/support/JournalPictures.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/TempDir.h"
#include "tools/SampleDataWriter.h"
#include "tools/SamplePart.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using testsupport::narrow;
using testsupport::wide;

namespace sampledata {
void AddJournal(SamplePartFiles& out);
}

namespace {

struct Manifest {
    // Image id (with its prefix) -> picture path.
    std::map<std::string, std::string> images;
    std::map<std::string, std::string> animations;
    std::map<std::string, std::string> fonts;
};

Manifest ReadManifest(const std::string& path) {
    Manifest manifest;
    Tide::XMLParser parser;
    if (!parser.OpenFileNarrow(platform::FileSystem::resolve(path))) return manifest;
    std::string prefix, folder;
    Tide::XMLElement e;
    while (parser.NextElement(&e)) {
        if (e.type != Tide::XMLElement::kStartTag) continue;
        if (e.value == L"SetDefaults") {
            prefix = narrow(e.GetAttribute(L"idprefix", L""));
            folder = narrow(e.GetAttribute(L"path", L""));
        }
        const std::string id = prefix + narrow(e.GetAttribute(L"id", L""));
        const std::string file = folder + "/" + narrow(e.GetAttribute(L"path", L""));
        if (e.value == L"Image") manifest.images[id] = file;
        if (e.value == L"Animation") manifest.animations[id] = narrow(e.GetAttribute(L"imgname", L""));
        if (e.value == L"Font") manifest.fonts[id] = file;
    }
    return manifest;
}

bool Decodes(const std::string& path) {
    std::vector<unsigned char> bytes;
    KImage image;
    return platform::FileSystem::readFile(path, bytes) &&
           KImage::decode(K_IMAGE_PNG, bytes.data(), bytes.size(), &image) && image.getWidth() > 0;
}

// The part written as the tree writer writes it: its files by path, its resource groups inside a
// manifest, its texts inside a string table.
class SampleJournalTest : public ::testing::Test {
protected:
    // Written once for the suite: the part's movies and pictures take a while to make.
    static void SetUpTestSuite() {
        s_part = std::make_unique<sampledata::SamplePartFiles>();
        s_tree = std::make_unique<testsupport::TempDir>();
        sampledata::AddJournal(*s_part);
        for (const auto& [path, bytes] : s_part->files)
            s_tree->write(path, bytes);
        s_tree->write("res/resdb/resources.xml", "<?xml version=\"1.0\"?>\n<ResourceManifest>\n" +
                                                     s_part->resources + "</ResourceManifest>\n");
        s_tree->write("res/resdb/strings.xml",
                      "<Stringlist lang=\"en\">\n" + s_part->strings + "</Stringlist>\n");
    }
    static void TearDownTestSuite() {
        s_tree.reset();
        s_part.reset();
    }
    static const std::string& TreePath() { return s_tree->path(); }

    inline static std::unique_ptr<sampledata::SamplePartFiles> s_part;
    inline static std::unique_ptr<testsupport::TempDir> s_tree;
};

} // namespace

TEST_F(SampleJournalTest, EveryPictureOfTheButtonTheBookAndThePagesIsDefinedAndDecodes) {
    testsupport::ScopedCurrentDir here(TreePath());
    platform::FileSystem::clearCache();
    const Manifest manifest = ReadManifest("res/resdb/resources.xml");
    std::vector<std::string> ids(std::begin(testsupport::kJournalFixedPictures),
                                 std::end(testsupport::kJournalFixedPictures));
    for (const std::wstring& id : Tide::Journal::ListPageContent().images)
        ids.push_back(narrow(id));
    EXPECT_EQ(ids.size(), 75u);
    for (const std::string& id : ids) {
        auto it = manifest.images.find(id);
        ASSERT_NE(it, manifest.images.end()) << id;
        EXPECT_TRUE(Decodes(it->second)) << id << " at " << it->second;
    }
    for (const char* animation : {"ANIM_journal_open", "ANIM_journal-sheet"}) {
        auto it = manifest.animations.find(animation);
        ASSERT_NE(it, manifest.animations.end()) << animation;
        EXPECT_EQ(manifest.images.count(it->second), 1u) << animation << " draws " << it->second;
    }
    // The titles' "FONT_Georgia32" is one of the tree's common fonts; the hand-written notes' font
    // comes with the achievement pop-ups' start-up group, read with the whole tree below.
}

TEST_F(SampleJournalTest, EveryPageAndSubtitleTextIsInTheStringTable) {
    testsupport::ScopedCurrentDir here(TreePath());
    testsupport::RecordingMessageBoxSink boxes;
    Tide::StringManager strings(wide(platform::FileSystem::resolve("res/resdb/strings.xml")), L"en");
    const std::vector<std::wstring> keys = Tide::Journal::ListPageContent().texts;
    // 59 titles, their texts and hand-written notes, and seven subtitle lines.
    EXPECT_GT(keys.size(), 130u);
    for (const std::wstring& key : keys) {
        EXPECT_TRUE(strings.HasString(key)) << narrow(key);
        EXPECT_FALSE(strings.GetString(key).empty()) << narrow(key);
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(SampleJournalTest, TheMemoryMoviesTheirSoundtracksAndTheVoicesAreFoundByTheGamesPaths) {
    testsupport::ScopedCurrentDir here(TreePath());
    platform::FileSystem::clearCache();
    const Tide::Journal::PageContentList content = Tide::Journal::ListPageContent();
    std::vector<std::string> paths;
    for (const auto* list : {&content.movies, &content.soundtracks})
        for (const std::wstring& path : *list)
            paths.push_back(narrow(path));
    for (const char* voice :
         {"vasco_06", "dolores_09", "vasco_07", "velkor_01", "dolores_01", "vasco_02", "vasco_03"})
        paths.push_back(std::string("Res/Sounds/voices/") + voice + ".ogg");
    EXPECT_EQ(paths.size(), 10u + 10u + 7u);
    for (const std::string& path : paths) {
        platform::FileSystem::Info info;
        ASSERT_TRUE(platform::FileSystem::stat(path, info)) << path;
        EXPECT_GT(info.size, 1000u) << path;
    }
}

TEST_F(SampleJournalTest, TheJournalsSoundsAreInTheSoundTable) {
    std::vector<std::string> names;
    for (const auto& [name, hz] : s_part->sounds) {
        names.push_back(name);
        EXPECT_GT(hz, 0.0) << name;
    }
    // "misc/note_add" is one of the tree's common sounds.
    EXPECT_EQ(names, (std::vector<std::string>{"misc/journal_open_1", "misc/journal_close_1",
                                               "misc/journal_page_1"}));
}

// The hand-written notes share "FONT_GEORGIA18" with the achievement pop-ups, which may open in any
// scene: the whole tree defines it once, in a group loaded at start-up.
TEST(SampleJournalFont, TheNotesFontIsDefinedOnceInAStartUpGroup) {
    std::unique_ptr<testsupport::TempDir> own;
    std::string tree, error;
    ASSERT_TRUE(testsupport::SharedSampleTree("default", {}, own, tree, error)) << error;
    Tide::XMLParser parser;
    ASSERT_TRUE(parser.OpenFileNarrow(tree + "/res/resdb/resources.xml"));
    std::string group, prefix;
    std::vector<std::string> groups;
    Tide::XMLElement e;
    while (parser.NextElement(&e)) {
        if (e.type != Tide::XMLElement::kStartTag) continue;
        if (e.value == L"Resources") group = narrow(e.GetAttribute(L"id", L""));
        if (e.value == L"SetDefaults") prefix = narrow(e.GetAttribute(L"idprefix", L""));
        if (e.value == L"Font" && prefix + narrow(e.GetAttribute(L"id", L"")) == "FONT_GEORGIA18")
            groups.push_back(group);
    }
    EXPECT_EQ(groups, std::vector<std::string>{"achieveWnd"});
}
