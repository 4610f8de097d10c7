/*
 * Tests application start-up and services: the pre-end character table, resources and strings,
 * volumes, window mode, default properties and copying into the documents folder. Each test writes
 * the files it needs into a temporary game tree and then calls the real loading code. Where an
 * application is made, the tree is declared first, so it outlives the application. Message boxes
 * and log lines are captured by recorders, which must exist before the call under test.
 */
#include "app/QuenApp.h"

#include "core/CommonHelpers.h"
#include "core/TidePropertiesWriter.h"
#include "engine/KTextFace.h"
#include "framework/AppServices.h"
#include "framework/PartEffect.h"
#include "framework/ResourceManager.h"
#include "framework/StringManager.h"
#include "framework/Text.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameTestApp.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingMessageBoxSink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using testsupport::FakeSound;
using testsupport::GameTestApp;
using testsupport::GameTree;
using testsupport::TempDir;

namespace {

// Reads the table back through the engine. The buffer of 300 is larger than the 256 entries the
// loader keeps, so a table that grew past its limit would show up here as a longer result.
std::vector<int32_t> PreEndTable() {
    int32_t table[300] = {};
    const int count = getTextPreEndSymbols(table, 300);
    return std::vector<int32_t>(table, table + count);
}

class QuenAppPreEnd : public ::testing::Test {
protected:
    // The table is global to the process, so it is emptied after each test to keep characters from
    // leaking into the next.
    void TearDown() override { setTextPreEndSymbols(nullptr, 0); }
    GameTree tree;
};

TEST_F(QuenAppPreEnd, CharactersOfThePreEndElementFillTheTable) {
    tree.write("Res/resdb/preEndSymbols.xml", "<?xml version=\"1.0\"?>\n<PreEnd>.,!?</PreEnd>\n");
    Tide::LoadPreEndSymbols();
    EXPECT_EQ(PreEndTable(), (std::vector<int32_t>{'.', ',', '!', '?'}));
}

TEST_F(QuenAppPreEnd, OnlyTheLastPreEndElementCounts) {
    tree.write("Res/resdb/preEndSymbols.xml", "<Root><PreEnd>ab</PreEnd></Root>");
    // The two elements are not joined: "ab" is discarded and just ";:" remains.
    tree.write("Res/resdb/preEndSymbols.xml", "<PreEnd>ab</PreEnd><PreEnd>;:</PreEnd>");
    Tide::LoadPreEndSymbols();
    EXPECT_EQ(PreEndTable(), (std::vector<int32_t>{';', ':'}));
}

TEST_F(QuenAppPreEnd, CharactersBeyondTheBasicPlaneTakeTwoUnits) {
    // U+3002 (ideographic full stop) in UTF-8, then U+1F600 as a surrogate pair.
    tree.write("Res/resdb/preEndSymbols.xml", "\xEF\xBB\xBF<PreEnd>\xE3\x80\x82\xF0\x9F\x98\x80</PreEnd>");
    // The table holds UTF-16 units. U+3002 fits in one; for U+1F600 the remainder 0xF600 splits
    // into 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00. The byte order mark at the start of
    // the file must not become an entry.
    Tide::LoadPreEndSymbols();
    EXPECT_EQ(PreEndTable(), (std::vector<int32_t>{0x3002, 0xD83D, 0xDE00}));
}

TEST_F(QuenAppPreEnd, MissingOrEmptyFileLeavesTheTableAlone) {
    // The table is filled beforehand, because an empty one could not show whether a load without
    // characters leaves it alone or clears it. The first load finds no file, the second an element
    // with no text.
    const int32_t before[] = {'x', 'y'};
    setTextPreEndSymbols(before, 2);
    Tide::LoadPreEndSymbols();
    EXPECT_EQ(PreEndTable(), (std::vector<int32_t>{'x', 'y'}));
    tree.write("Res/resdb/preEndSymbols.xml", "<PreEnd></PreEnd>");
    Tide::LoadPreEndSymbols();
    EXPECT_EQ(PreEndTable(), (std::vector<int32_t>{'x', 'y'}));
}

TEST_F(QuenAppPreEnd, TooManyCharactersAreCutAtTheTableSizeWithALogLine) {
    std::string text;
    // Letters repeat every 26 places, so each entry can be checked by its index: the last one
    // kept, 255, must be 'V' because 255 % 26 is 21. Entries dropped from the front instead of the
    // end would shift the pattern.
    for (int i = 0; i < 300; ++i)
        text += static_cast<char>('A' + i % 26);
    tree.write("Res/resdb/preEndSymbols.xml", "<PreEnd>" + text + "</PreEnd>");
    testsupport::LogCapture log;
    Tide::LoadPreEndSymbols();
    const std::vector<int32_t> table = PreEndTable();
    ASSERT_EQ(table.size(), 256u);
    for (size_t i = 0; i < table.size(); ++i)
        ASSERT_EQ(table[i], 'A' + static_cast<int>(i % 26)) << i;
    EXPECT_TRUE(log.contains(
        "Tide::LoadPreEndSymbols: WARNING : 300 pre-end characters, only the first 256 are kept."));
}

TEST(QuenApp, BrokenManifestShowsItsErrorAndLoadingGoesOn) {
    GameTree tree;
    // The manifest breaks off inside a tag, so parsing must fail, while the strings file beside it
    // is whole.
    tree.write("res/resdb/resources.xml", "<ResourceManifest><Resources id=\"a\"><Image id=");
    tree.write("res/resdb/strings.xml",
               "<Stringlist lang=\"en\"><Text id=\"TT_HELLO\">Hello</Text></Stringlist>");
    GameTestApp app;
    testsupport::RecordingMessageBoxSink boxes;
    EXPECT_FALSE(app.LoadResources(L""));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Resourse.xml Error!!!");
    EXPECT_EQ(boxes.boxes[0].text, Tide::WStringToString(app.GetResourceManager()->GetErrorText()));
    // The equality above would also hold for two empty texts, so the error text is checked for
    // content too.
    EXPECT_FALSE(boxes.boxes[0].text.empty());
    // The rest of the start-up still ran.
    EXPECT_NE(app.GetStringManager(), nullptr);
}

TEST(QuenApp, ManifestThatParsesShowsNoBox) {
    GameTree tree;
    tree.write("res/resdb/resources.xml", "<ResourceManifest></ResourceManifest>");
    GameTestApp app;
    testsupport::RecordingMessageBoxSink boxes;
    EXPECT_TRUE(app.LoadResources(L""));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(QuenApp, StartUpHandsItsTablesAndBatchToTheFramework) {
    GameTree tree;
    tree.write("res/resdb/resources.xml", "<ResourceManifest></ResourceManifest>");
    {
        // The inner block ends the application's life before the last two checks, which require
        // that the shared pointers are taken back and not left dangling.
        GameTestApp app;
        app.LoadResources(L"");
        ASSERT_NE(app.GetStringManager(), nullptr);
        // Text objects find their texts, particle effects their batch, without asking the application.
        EXPECT_EQ(Tide::AppServices::GetStringManager(), app.GetStringManager());
        EXPECT_EQ(Tide::PartEffect::GetSharedBatch(), Tide::GetParticleSharedBatch());
        // The developer outline switch is the one text objects read.
        Tide::QuenApp::SetTextOutline(true);
        // Both states are checked, so the result does not depend on how the switch stood before
        // the test.
        EXPECT_TRUE(Tide::Text::GetShowOutlines());
        Tide::QuenApp::SetTextOutline(false);
        EXPECT_FALSE(Tide::Text::GetShowOutlines());
    }
    EXPECT_EQ(Tide::AppServices::GetStringManager(), nullptr);
    EXPECT_EQ(Tide::PartEffect::GetSharedBatch(), nullptr);
}

TEST(QuenApp, StringsComeFromThePlayersLanguage) {
    GameTree tree;
    tree.write("res/resdb/resources.xml", "<ResourceManifest></ResourceManifest>");
    tree.write("res/resdb/strings.xml",
               "<Stringlist lang=\"en\"><Text id=\"TT_HELLO\">Hello</Text></Stringlist>");
    tree.write("res/resdb/local/de/strings.xml",
               "<Stringlist lang=\"de\"><Text id=\"TT_HELLO\">Hallo</Text></Stringlist>");
    {
        GameTestApp app;
        app.LoadResources(L"");
        ASSERT_NE(app.GetStringManager(), nullptr);
        EXPECT_EQ(app.GetStringManager()->GetString(L"TT_HELLO"), L"Hello");
    }
    {
        GameTestApp app;
        // The language has to be set before the resources load, as it decides which strings file
        // is read. The first application is gone by then, so its "Hello" cannot be what is found
        // here.
        app.SetLanguage(L"de");
        app.LoadResources(L"");
        ASSERT_NE(app.GetStringManager(), nullptr);
        EXPECT_EQ(app.GetStringManager()->GetString(L"TT_HELLO"), L"Hallo");
    }
}

TEST(QuenApp, MusicVolumeGoesToThePlayingStreams) {
    GameTree tree;
    GameTestApp app;
    FakeSound* track = app.StartStream(4, 85);
    // The stream is already playing, so the new volume must reach it at once and not merely be
    // stored for the next start.
    app.SetMusicVolume(55, true);
    EXPECT_EQ(app.GetMusicVolume(), 55);
    EXPECT_EQ(track->volume(), 55);
}

TEST(QuenApp, PlayMusicStreamUsesTheMusicOrTheSoundVolume) {
    GameTree tree;
    GameTestApp app;
    app.SetMusicVolume(30, false);
    app.SetSfxVolume(70, false);
    FakeSound* music = app.StartStream(5, 1);
    // Both streams are stopped first, so a playing state seen later can only come from
    // PlayMusicStream. The volumes 30 and 70 differ to show which of them was applied.
    music->stopStream();
    FakeSound* ambient = app.StartStream(0, 1);
    ambient->stopStream();

    // With both flags false the stream must play once at the music volume; with both true, below,
    // it must loop at the sound volume.
    app.PlayMusicStream(5, 0.0f, false, false);
    EXPECT_TRUE(music->playing);
    EXPECT_FALSE(music->looping);
    EXPECT_EQ(music->volume(), 30);
    app.PlayMusicStream(0, 0.0f, true, true);
    EXPECT_TRUE(ambient->playing);
    EXPECT_TRUE(ambient->looping);
    EXPECT_EQ(ambient->volume(), 70);
}

TEST(QuenApp, PlayMusicStreamBeforeTheSoundDeviceDoesNothing) {
    // The sound device an earlier test of the suite opened runs threads of its own: no fork with
    // them running.
    KSound::shutdownSystem();
    const int status = testsupport::runInChild([] {
        GameTree tree;
        GameTestApp app;
        FakeSound* music = app.StartStream(6, 1);
        music->stopStream();
        // The device is closed after the stream was set up, so the stream is known but cannot be
        // played. The child reports 2 if the device is still open, which would make the test
        // meaningless, 1 if the stream plays and 0 when nothing happens.
        KSound::shutdownSystem();
        if (KSound::isSystemInitialised()) return 2;
        app.PlayMusicStream(6, 0.0f, true, false);
        return music->playing ? 1 : 0;
    });
    EXPECT_EQ(status, 0);
}

// A screen that notes the sizes it is told.
class SizeRecordingWidget : public Tide::Widget {
public:
    // Keeps each call in order, so a repeated notification shows up as an extra entry.
    void ScreenSizeChanged(int width, int height) override { sizes.emplace_back(width, height); }
    std::vector<std::pair<int, int>> sizes;
};

TEST(QuenApp, WindowModeSwitchTellsEveryScreen) {
    GameTree tree;
    GameTestApp app;
    auto* a = new SizeRecordingWidget;
    auto* b = new SizeRecordingWidget;
    app.GetWidgetManager()->AddWidget(a);
    app.GetWidgetManager()->AddWidget(b);
    app.SetWindowed(false);
    // The expected list holds one pair, read after the switch: each screen must be told exactly
    // once, with the size the application now reports.
    const std::vector<std::pair<int, int>> expected{{app.GetWidth(), app.GetHeight()}};
    EXPECT_EQ(a->sizes, expected);
    EXPECT_EQ(b->sizes, expected);
}

TEST(QuenApp, LanguageChoosesTheDefaultFile) {
    GameTree tree;
    tree.write("Res/resdb/Local/de/default.xml", "");
    // The file is produced by the properties writer itself, so the test covers writing and reading
    // together and need not spell out the format.
    Tide::TideProperties written;
    written.SetInteger(L"answer", 42);
    Tide::TidePropertiesWriter writer;
    writer.SetProperties(&written);
    ASSERT_TRUE(writer.WritePropertiesFile(L"Res/resdb/Local/de/default.xml"));
    GameTestApp app;
    app.SetLanguage(L"de");
    EXPECT_TRUE(app.LoadDefaults());
    ASSERT_NE(app.GetDefaultProperties(), nullptr);
    // The fallback of 0 differs from 42, so a missing key cannot pass.
    EXPECT_EQ(app.GetDefaultProperties()->GetInteger(L"answer", 0), 42);
}

TEST(QuenApp, FilesAreCopiedIntoTheDocumentsFolder) {
    GameTree tree;
    tree.write("Res/extras/wallpaper.jpg", "picture bytes");
    EXPECT_TRUE(Tide::CopyFileToDocuments(L"Res/extras/wallpaper.jpg", L"wallpaper.jpg"));
    // The file name is appended directly, so the folder must come back with its trailing
    // separator.
    const std::string copy = Tide::WStringToString(Tide::GetDocumentsFolder()) + "wallpaper.jpg";
    EXPECT_EQ(TempDir::read(copy), "picture bytes");
    // A file already there is replaced; a missing source copies nothing and says so.
    tree.write("Res/extras/wallpaper.jpg", "newer bytes");
    // The path differs in case from the file written above, so the source must be found regardless
    // of case.
    EXPECT_TRUE(Tide::CopyFileToDocuments(L"res/EXTRAS/wallpaper.jpg", L"wallpaper.jpg"));
    EXPECT_EQ(TempDir::read(copy), "newer bytes");
    EXPECT_FALSE(Tide::CopyFileToDocuments(L"Res/extras/missing.jpg", L"missing.jpg"));
}

TEST(QuenApp, ACopyNamedOutOfTheDocumentsFolderIsRefusedWithALogLine) {
    GameTree tree;
    tree.write("Res/extras/wallpaper.jpg", "picture bytes");
    const std::string home = tree.home();
    struct Case {
        const char* what;
        std::wstring name;
    };
    // The last name needs its explicit length: 11 characters, the null and 4 more make 16. Built
    // from the literal alone it would stop at the null and become the ordinary name "escaped.jpg".
    const Case cases[] = {
        {"a parent step", L".."},
        {"a parent step before a name", L"../escaped.jpg"},
        {"a folder below", L"sub/escaped.jpg"},
        {"a back slash", L"..\\escaped.jpg"},
        {"an absolute path", L"/escaped.jpg"},
        {"the folder itself", L"."},
        {"no name", L""},
        {"a character ending the name early", std::wstring(L"escaped.jpg\0.txt", 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::LogCapture log;
        EXPECT_FALSE(Tide::CopyFileToDocuments(L"Res/extras/wallpaper.jpg", c.name));
        // Exactly one error line per refusal: neither a silent failure nor a second message
        // passes.
        EXPECT_EQ(log.linesStartingWith("Tide::CopyFileToDocuments : ERROR : ").size(), 1u);
    }
    // Nothing was written anywhere in the home folder, and a name with dots inside is plain.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home))
        EXPECT_FALSE(entry.is_regular_file()) << entry.path();
    // Two dots within a name are not a parent step, so a plain search for ".." would wrongly
    // refuse this one.
    EXPECT_TRUE(Tide::CopyFileToDocuments(L"Res/extras/wallpaper.jpg", L"a..b.jpg"));
    EXPECT_EQ(TempDir::read(Tide::WStringToString(Tide::GetDocumentsFolder()) + "a..b.jpg"), "picture bytes");
}

} // namespace
