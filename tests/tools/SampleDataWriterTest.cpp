#include "tools/SampleDataWriter.h"

#include "core/TideProperties.h"
#include "core/TidePropertiesParser.h"
#include "core/XMLElement.h"
#include "core/XMLParser.h"
#include "framework/ResourceManager.h"
#include "framework/StringManager.h"
#include "engine/KImage.h"
#include "engine/KResource.h"
#include "engine/KSound.h"
#include "engine/KVideo.h"
#include "platform/FileSystem.h"
#include "scenes/ObjectNameFields.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/TempDir.h"
#include "platform/particles/PtcReader.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using sampledata::Rgb;
using sampledata::SampleDataWriter;
using testsupport::narrow;
using testsupport::RecordingMessageBoxSink;
using testsupport::TempDir;
using testsupport::wide;

namespace {

// Every element of an XML file, read with the game's own reader.
std::vector<Tide::XMLElement> readXml(const std::string& path, bool* failed = nullptr) {
    std::vector<Tide::XMLElement> out;
    Tide::XMLParser parser;
    if (!parser.OpenFileNarrow(path)) {
        if (failed) *failed = true;
        return out;
    }
    Tide::XMLElement e;
    while (parser.NextElement(&e))
        out.push_back(e);
    if (failed) *failed = parser.HasFailed();
    return out;
}

std::vector<Tide::XMLElement> startTags(const std::vector<Tide::XMLElement>& all, const std::wstring& name) {
    std::vector<Tide::XMLElement> out;
    for (const Tide::XMLElement& e : all)
        if (e.type == Tide::XMLElement::kStartTag && e.value == name) out.push_back(e);
    return out;
}

bool decodePng(const std::string& path, KImage& image) {
    std::vector<unsigned char> bytes;
    if (!platform::FileSystem::readFile(path, bytes)) return false;
    return KImage::decode(K_IMAGE_PNG, bytes.data(), bytes.size(), &image);
}

Rgb pixelAt(const KImage& image, int x, int y) {
    const auto* bytes =
        reinterpret_cast<const unsigned char*>(image.getPixels() + size_t(y) * image.getWidth() + x);
    return {bytes[0], bytes[1], bytes[2]};
}

bool same(Rgb a, Rgb b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// One tree for every test of the suite, written once per build: writing it takes a while under the
// sanitizers. Its splash times are the suite's own, so it is a tree of its own beside the default.
class SampleDataWriterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SampleDataWriter::Options options;
        options.splashShowingMs = 120;
        options.splashShowedMs = 900;
        s_written = testsupport::SharedSampleTree("splash-120-900", options, s_own, s_path, s_error);
    }
    static void TearDownTestSuite() { s_own.reset(); }
    void SetUp() override { ASSERT_TRUE(s_written) << s_error; }

    static std::string file(const std::string& relative) { return s_path + "/" + relative; }

    inline static std::unique_ptr<TempDir> s_own;
    inline static std::string s_path;
    inline static bool s_written = false;
    inline static std::string s_error;
};

TEST_F(SampleDataWriterTest, EveryFileTheStartUpOpensIsFoundUnderTheNameTheGameUses) {
    // Spelled as the game spells them; the file layer's case-insensitive lookup finds them.
    const char* const names[] = {
        "splashes.xml",
        "res/resdb/resources.xml",
        "Res/resdb/resources2.xml",
        "res/resdb/strings.xml",
        "res/resdb/sounds.ini",
        "res/resdb/settings.xml",
        "res/resdb/default.xml",
        "Res/resdb/preEndSymbols.xml",
        "Res/video/first.ogv",
        "Res/Sounds/Music/menu_theme_1_1.ogg",
        "Res/Sounds/Music/movies/first.ogg",
        "Res/Sounds/Music/game_theme_7_1.ogg",
        "Res/images/InvItems/EMPTY64.png",
        "Res/images/InvItems/EMPTY128.png",
    };
    for (const char* name : names)
        EXPECT_TRUE(platform::FileSystem::exists(file(name))) << name;
    for (const char* folder : {"Res/Scenes", "res/vertexanimation"}) {
        platform::FileSystem::Info info;
        EXPECT_TRUE(platform::FileSystem::stat(file(folder), info) && info.isFolder) << folder;
    }
}

TEST_F(SampleDataWriterTest, ManifestsReadCleanlyAndEveryRecordPointsAtAFile) {
    KResource::createFileSystemArchive();
    RecordingMessageBoxSink boxes;
    Tide::ResourceManager manager;
    ASSERT_TRUE(manager.ParseResourcesFile(wide(file("res/resdb/resources.xml"))))
        << narrow(manager.GetErrorText());
    ASSERT_TRUE(manager.ParseResourcesFile(wide(file("Res/resdb/resources2.xml"))))
        << narrow(manager.GetErrorText());
    EXPECT_TRUE(boxes.boxes.empty());

    // The five groups the start-up loads, the main menu's, and the one read when the intro starts.
    for (const wchar_t* name : {L"map", L"achieveWnd", L"SeaInhabitant", L"TutorialWindow",
                                L"menu_marine_inhabitants", L"mainmenu", L"loading"}) {
        const Tide::ResourceManager::ResourceGroup* group = manager.GetGroup(name);
        ASSERT_NE(nullptr, group) << narrow(name);
        EXPECT_FALSE(group->empty()) << narrow(name);
        for (const Tide::ResourceManager::BaseRes* res : *group) {
            if (res->type == Tide::kResourceAnimation) continue;
            EXPECT_TRUE(std::filesystem::is_regular_file(file(narrow(res->path))))
                << narrow(res->id) << ": " << narrow(res->path);
        }
    }
    // Pictures the intro and the tutorial window ask for by name, and the animation's picture.
    for (const wchar_t* id : {L"IMAGE_CURSOR_NONE", L"IMAGE_TutorialWindow_background_f",
                              L"IMAGE_TutorialWindow_skip_button", L"IMAGE_TutorialWindow_skip_button1"})
        EXPECT_NE(nullptr, manager.GetImageRes(id)) << narrow(id);
    const Tide::ResourceManager::AnimationRes* anim = manager.GetAnimationRes(L"ANIM_SEA_INHABITANT");
    ASSERT_NE(nullptr, anim);
    EXPECT_NE(nullptr, manager.GetImageRes(anim->imageId));
    EXPECT_NE(nullptr, manager.GetFontRes(L"FONT_Arial20ItalicsBrown"));
    EXPECT_NE(nullptr, manager.GetFontRes(L"FONT_MARINE"));
    EXPECT_NE(nullptr, manager.GetMovieRes(L"VIDEO_FIRST"));
}

TEST_F(SampleDataWriterTest, EveryPictureTheHintButtonTheCloseUpFramesAndTheGlintNameIsInTheFirstGroup) {
    KResource::createFileSystemArchive();
    RecordingMessageBoxSink boxes;
    Tide::ResourceManager manager;
    ASSERT_TRUE(manager.ParseResourcesFile(wide(file("res/resdb/resources.xml"))))
        << narrow(manager.GetErrorText());
    // Each with the cels its users pick from: the edges have two, the corners four and the close
    // buttons three (idle, hovered, pressed).
    struct Case {
        const wchar_t* id;
        int cels;
    };
    const Case cases[] = {
        {L"IMAGE_HINT_SKULL", 1},
        {L"IMAGE_HINT_SKULL_BACK2", 1},
        {L"IMAGE_sphere_f", 1},
        {L"IMAGE_hint_water", 4},
        {L"IMAGE_GameSceneGui_hint-red_lm", 1},
        {L"IMAGE_GameSceneGui_hint-darkhint_f", 1},
        {L"IMAGE_GameSceneGui_hint-skipblack", 1},
        {L"IMAGE_hint-eyeslight_lm2", 1},
        {L"IMAGE_GameSceneGui_guide_f", 1},
        {L"IMAGE_FG_BLACK", 1},
        {L"IMAGE_LINEW", 2},
        {L"IMAGE_LINEH", 2},
        {L"IMAGE_CONERS", 4},
        {L"IMAGE_XBT", 3},
        {L"IMAGE_XBTC", 3},
        {L"IMAGE_CIRCLECU_BIG", 1},
        {L"IMAGE_CIRCLECU_MIDDLE", 1},
        {L"IMAGE_CIRCLECU_SMALL", 1},
        {L"IMAGE_ScopeSquare_corner-top-right-light_lm2", 1},
        // the glint sparkle of the easy difficulty
        {L"IMAGE_PART5", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(c.id));
        const Tide::ResourceManager::ImageRes* image = manager.GetImageRes(c.id);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->group, L"map");
        EXPECT_EQ(image->rows * image->columns, c.cels);
        KImage picture;
        ASSERT_TRUE(decodePng(file(narrow(image->path)), picture)) << narrow(image->path);
        EXPECT_EQ(picture.getWidth() % image->columns, 0);
        EXPECT_EQ(picture.getHeight() % image->rows, 0);
    }
    const Tide::ResourceManager::AnimationRes* water = manager.GetAnimationRes(L"ANIM_hint_water");
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->imageId, L"IMAGE_hint_water");
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(SampleDataWriterTest, PropertyFilesParseWithTheSettingsKeys) {
    Tide::TideProperties settings;
    Tide::TidePropertiesParser parser;
    parser.SetProperties(&settings);
    ASSERT_TRUE(parser.ParsePropertiesFile(wide(file("res/resdb/settings.xml"))));
    EXPECT_TRUE(settings.GetBoolean(L"IsWindowed", false));
    EXPECT_EQ(85, settings.GetInteger(L"MusicVolume", -1));
    EXPECT_EQ(85, settings.GetInteger(L"SfxVolume", -1));
    EXPECT_FALSE(settings.GetBoolean(L"Muted", true));
    EXPECT_FALSE(settings.GetBoolean(L"WaitForVSync", true));
    EXPECT_FALSE(settings.GetBoolean(L"IsBuferedRender", true));

    Tide::TideProperties defaults;
    Tide::TidePropertiesParser defaultsParser;
    defaultsParser.SetProperties(&defaults);
    EXPECT_TRUE(defaultsParser.ParsePropertiesFile(wide(file("res/resdb/default.xml"))));
}

TEST_F(SampleDataWriterTest, StringTableAndPreEndCharactersReadBack) {
    bool failed = false;
    const auto strings = readXml(file("res/resdb/strings.xml"), &failed);
    ASSERT_FALSE(failed);
    std::map<std::wstring, std::wstring> texts;
    std::wstring key;
    for (const Tide::XMLElement& e : strings) {
        if (e.type == Tide::XMLElement::kStartTag && e.value == L"Stringlist") {
            EXPECT_EQ(L"en", e.GetAttribute(L"lang", L""));
        }
        if (e.type == Tide::XMLElement::kStartTag && e.section == L"Stringlist")
            key = e.GetAttribute(L"id", L"");
        if (e.type == Tide::XMLElement::kText && e.section == L"Stringlist/Text") {
            EXPECT_FALSE(texts.count(key)) << "duplicate " << narrow(key);
            texts[key] = e.value;
        }
    }
    EXPECT_EQ(L"Loading...", texts[L"TT_LOADING"]);
    // What the message line says when a charged hint finds nothing, in a location or a close-up.
    EXPECT_FALSE(texts[L"TT_HINT_KEY_SCENE_NONE"].empty());
    EXPECT_FALSE(texts[L"TT_HINT_CLOSE_UP_NONE"].empty());
    // The game's own table reads the same texts without a duplicate or a missing key.
    RecordingMessageBoxSink boxes;
    Tide::StringManager table(wide(file("res/resdb/strings.xml")), L"en");
    for (const auto& [k, text] : texts)
        EXPECT_EQ(text, table.GetString(k)) << narrow(k);
    EXPECT_EQ(L"en", table.GetFileLanguage());
    EXPECT_TRUE(boxes.boxes.empty());
    // Interface texts, remarks of the message line, item names and the item window's lines, the
    // map's location captions, the journal's page titles and texts, the monologue panel's skip
    // caption, the pause menu's question and the settings window's screen message, the main menu's
    // damaged-profile message and the difficulty dialog's texts, chapter 1's own lines, the
    // collectibles' pop-ups, and the panel texts of hidden objects (keyed by the object's name), their
    // groups, the steps of the dynamic scenes (keyed by the step's panel picture, N_i) and the lines
    // some of their spots say to an empty hand (keyed by the spot's name, N_c).
    for (const auto& [k, text] : texts) {
        const std::string third = Tide::GetNameThirdField(narrow(k));
        const bool panelText =
            third == "o" || third == "i" || third == "c" || k.find(L"_OBJECT_GROUP_") != std::wstring::npos;
        EXPECT_TRUE(k.starts_with(L"TT_") || k.starts_with(L"BB_") || k.starts_with(L"INV_HINT_") ||
                    k.starts_with(L"HIDEN_COMPLETE_WINDOW_TEXT") || k.starts_with(L"MAP_") ||
                    k.starts_with(L"journal_") || k.starts_with(L"JOURNAL_") ||
                    k.starts_with(L"CUT_SCENE_") || k.starts_with(L"DLG_") ||
                    k.starts_with(L"SMALL_RESOLUTION_") || k.starts_with(L"CORRUPT_PROFILE_") ||
                    k.starts_with(L"GAME_MODE_") ||
                    // the message line's general answers to a wrong item, in small letters
                    k.starts_with(L"bb_") ||
                    // the generic remarks the harder modes show instead of a scene's own lines
                    k.starts_with(L"CLICK_HINT_WRONG_ITEM") || k.starts_with(L"CASUAL_TAKE_ITEM") ||
                    // the chapter's own lines: its mini-games' rules and remarks, its searches' lines
                    k.starts_with(L"CH1_") || k.starts_with(L"CH1-") || k.starts_with(L"CH2_") ||
                    k.starts_with(L"CH3_") || k.starts_with(L"CH3-") || k.starts_with(L"NO_CASUAL_") ||
                    // the bonus chapter's own lines: its mini-games' rules and remarks
                    k.starts_with(L"CE_") || k.starts_with(L"CE-") ||
                    // the extras' soundtrack titles and save dialogs, and a replayed cut-scene's line
                    k.starts_with(L"ce-track") || k.starts_with(L"music_") || k.starts_with(L"wallpaper_") ||
                    k.starts_with(L"CUT_TO_") ||
                    // the chapter 2 shore's talks with Dolores and Vasco
                    k.starts_with(L"CUT_DOLORES_") || k.starts_with(L"CUT_VASKO_") ||
                    (k.starts_with(L"CUT_") && k.ends_with(L"_TALK")) || k == L"CUT_FIRST_FALK" ||
                    // the first-time explanation of the turtle symbols
                    k.starts_with(L"HIDDEN_TURTLES_SYMBOLS_") ||
                    // the extras menu's lock message and the replay list's game names
                    k.starts_with(L"EXTRA_") || k.starts_with(L"CE_MG_TEXT_") ||
                    // the sea-creature album's pages
                    k.starts_with(L"id_caption_") || k.starts_with(L"id_info_") ||
                    k.starts_with(L"id_text_") || panelText)
            << narrow(k);
        EXPECT_FALSE(text.empty()) << narrow(k);
    }
    for (const wchar_t* key :
         {L"BB_SAMPLE_WORKSHOP_LOCKED", L"BB_SAMPLE_WORKSHOP_WRONG_ITEM", L"BB_SAMPLE_WORKSHOP_OPENED",
          L"INV_HINT_T-KEY", L"HIDEN_COMPLETE_WINDOW_TEXT1", L"HIDEN_COMPLETE_WINDOW_TEXT2"})
        EXPECT_EQ(texts.count(key), 1u) << narrow(key);

    const auto preEnd = readXml(file("res/resdb/preEndSymbols.xml"), &failed);
    ASSERT_FALSE(failed);
    std::wstring symbols;
    for (const Tide::XMLElement& e : preEnd)
        if (e.type == Tide::XMLElement::kText && e.section == L"PreEnd") symbols = e.value;
    // The ideographic full stop arrives as one character, not as its UTF-8 bytes.
    EXPECT_EQ(L".,;:!?)]}\u3002\u3001", symbols);
}

TEST_F(SampleDataWriterTest, SplashListNamesTwoLogosWithTheirTimesAndColours) {
    bool failed = false;
    const auto all = readXml(file("splashes.xml"), &failed);
    ASSERT_FALSE(failed);
    const auto splashes = startTags(all, L"Splash");
    ASSERT_EQ(2u, splashes.size());
    struct Expected {
        Rgb panel, mark;
    };
    const Expected expected[2] = {{SampleDataWriter::kPublisherPanel, SampleDataWriter::kPublisherMark},
                                  {SampleDataWriter::kStudioPanel, SampleDataWriter::kStudioMark}};
    for (size_t i = 0; i < 2; ++i) {
        const Tide::XMLElement& s = splashes[i];
        EXPECT_EQ(L"Splashes", s.section);
        EXPECT_EQ(L"120", s.GetAttribute(L"showingTime", L""));
        EXPECT_EQ(L"900", s.GetAttribute(L"showedTime", L""));
        std::vector<std::string> files = {narrow(s.GetAttribute(L"fileName", L""))};
        if (s.HasAttribute(&s, L"additionFileName1"))
            files.push_back(narrow(s.GetAttribute(L"additionFileName1", L"")));
        for (const std::string& f : files) {
            KImage image;
            ASSERT_TRUE(decodePng(file(f), image)) << f;
            // 4:3, so that the logo fills a 4:3 window edge to edge.
            EXPECT_EQ(image.getWidth() * 3, image.getHeight() * 4) << f;
            const int w = image.getWidth(), h = image.getHeight();
            EXPECT_TRUE(same(expected[i].mark, pixelAt(image, w / 2, h / 2))) << f;
            EXPECT_TRUE(same(expected[i].panel, pixelAt(image, w / 8, h / 4))) << f;
            EXPECT_TRUE(same(expected[i].mark, pixelAt(image, 0, 0))) << f; // the frame
        }
    }
    // The larger publisher picture is the one a 1024-wide window draws.
    KImage large;
    ASSERT_TRUE(decodePng(file(narrow(splashes[0].GetAttribute(L"fileName", L""))), large));
    EXPECT_EQ(SampleDataWriter::kLogoWidth, large.getWidth());
}

TEST_F(SampleDataWriterTest, SoundTableEffectsAndMusicDecode) {
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(platform::FileSystem::readFile(file("res/resdb/sounds.ini"), bytes));
    const std::string table(bytes.begin(), bytes.end());
    std::vector<std::string> names;
    size_t start = 0;
    while (start < table.size()) {
        size_t end = table.find('\n', start);
        if (end == std::string::npos) end = table.size();
        const std::string line = table.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue; // every other line names a sound: the format has no comments
        names.push_back(line.substr(0, line.find(' ')));
    }
    ASSERT_GE(names.size(), 3u);
    std::vector<std::string> sounds;
    for (const std::string& n : names)
        sounds.push_back("Res/Sounds/Sfx/" + n + ".ogg"); // the folder the sound table loads from
    sounds.push_back("res/sounds/music/menu_theme_1_1.ogg");
    sounds.push_back("res/sounds/music/movies/first.ogg");
    for (const std::string& s : sounds) {
        std::vector<unsigned char> ogg;
        ASSERT_TRUE(platform::FileSystem::readFile(file(s), ogg)) << s;
        KSound::DecodedPcm pcm;
        ASSERT_TRUE(KSound::decodeOgg(ogg.data(), ogg.size(), pcm)) << s;
        EXPECT_GT(pcm.size, 0u) << s;
    }
}

TEST_F(SampleDataWriterTest, EveryParticleEffectTheGamePlaysByNameReadsWithOneEmitterAndItsTextures) {
    // The effects the ambient dust, the hint button and its flight, the hint texts and the
    // hidden-object scenes play; each file holds the one emitter the game plays.
    const char* const names[] = {"dust_micro_in", "hint_fly", "hint_circle", "hint_maiage",
                                 "hint_text",     "give_up",  "HO",          "HO2"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(
            platform::FileSystem::readFile(file(std::string("Res/Particles/") + name + ".ptc"), bytes));
        particles::EffectFile effect;
        std::string error;
        ASSERT_TRUE(particles::PtcReader::Read(reinterpret_cast<const char*>(bytes.data()), bytes.size(),
                                               effect, error))
            << error;
        ASSERT_EQ(effect.emitters.size(), 1u);
        ASSERT_FALSE(effect.emitters[0]->frames.empty());
        for (const particles::TextureFrame& frame : effect.emitters[0]->frames) {
            KImage texture;
            EXPECT_TRUE(decodePng(file("res/particles/textures/" + frame.file), texture)) << frame.file;
        }
    }
    KImage fallback;
    EXPECT_TRUE(decodePng(file("Res/images/Particles/default_part.png"), fallback));
}

TEST_F(SampleDataWriterTest, IntroMovieOpensWithPictureAndSound) {
    KVideo video;
    ASSERT_TRUE(video.openVideo(file("res/video/first.ogv").c_str()));
    EXPECT_TRUE(video.hasVideo());
    EXPECT_TRUE(video.hasAudio());
    EXPECT_EQ(320, video.getFrameWidth());
    EXPECT_EQ(240, video.getFrameHeight());
    video.closeVideo();
}

TEST_F(SampleDataWriterTest, BitmapFontListsThePrintableCharactersInsideItsPage) {
    bool failed = false;
    const auto all = readXml(file("res/fonts/marine.xml"), &failed);
    ASSERT_FALSE(failed);
    const auto root = startTags(all, L"ZevezFont");
    ASSERT_EQ(1u, root.size());
    EXPECT_GT(root[0].GetAttributeInt(L"height", 0), 0);
    const auto planes = startTags(all, L"Plane");
    ASSERT_EQ(1u, planes.size());
    KImage page;
    ASSERT_TRUE(decodePng(file("res/fonts/" + narrow(planes[0].GetAttribute(L"path", L""))), page));
    const auto chars = startTags(all, L"Char");
    ASSERT_EQ(95u, chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
        const Tide::XMLElement& c = chars[i];
        const std::wstring code = c.GetAttribute(L"code", L"");
        ASSERT_EQ(1u, code.size()) << i;
        EXPECT_EQ(wchar_t(32 + i), code[0]); // '<', '&' and '"' come back unescaped
        const double x1 = std::atof(narrow(c.GetAttribute(L"sx1", L"")).c_str());
        const double y1 = std::atof(narrow(c.GetAttribute(L"sy1", L"")).c_str());
        const double x2 = std::atof(narrow(c.GetAttribute(L"sx2", L"")).c_str());
        const double y2 = std::atof(narrow(c.GetAttribute(L"sy2", L"")).c_str());
        EXPECT_TRUE(x1 >= 0 && y1 >= 0 && x2 > x1 && y2 > y1 && x2 <= page.getWidth() &&
                    y2 <= page.getHeight())
            << "character " << (32 + i);
    }
    // Something was drawn: 'A' has covered pixels in its cell.
    const Tide::XMLElement& a = chars['A' - 32];
    const int ax1 = std::atoi(narrow(a.GetAttribute(L"sx1", L"")).c_str());
    const int ay1 = std::atoi(narrow(a.GetAttribute(L"sy1", L"")).c_str());
    const int ax2 = std::atoi(narrow(a.GetAttribute(L"sx2", L"")).c_str());
    const int ay2 = std::atoi(narrow(a.GetAttribute(L"sy2", L"")).c_str());
    int covered = 0;
    for (int y = ay1; y < ay2; ++y)
        for (int x = ax1; x < ax2; ++x)
            covered += (page.getPixels()[size_t(y) * page.getWidth() + x] >> 24) > 128;
    EXPECT_GT(covered, 20);
}

TEST(SampleDataWriterFailure, ReportsWhatCouldNotBeWritten) {
    TempDir dir;
    dir.write("blocked", "a file where the tree should go");
    SampleDataWriter writer;
    EXPECT_FALSE(writer.write(dir.file("blocked")));
    EXPECT_NE(std::string::npos, writer.errorText().find("blocked")) << writer.errorText();

    // A folder the tree cannot be written into: res/resdb is a file.
    dir.write("partly/res/resdb", "in the way");
    SampleDataWriter second;
    EXPECT_FALSE(second.write(dir.file("partly")));
    EXPECT_NE(std::string::npos, second.errorText().find("resdb")) << second.errorText();
}

TEST(SampleDataWriterFailure, MissingFontIsNamed) {
    TempDir dir;
    SampleDataWriter::Options options;
    options.fontFile = dir.file("no-such-font.ttf");
    SampleDataWriter writer(options);
    EXPECT_FALSE(writer.write(dir.file("tree")));
    EXPECT_NE(std::string::npos, writer.errorText().find("no-such-font.ttf")) << writer.errorText();
    // The font is looked for before anything is drawn: no half tree is left behind.
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.file("tree"), ec))
        EXPECT_FALSE(entry.is_regular_file()) << entry.path().string() << " was written";
}

} // namespace
