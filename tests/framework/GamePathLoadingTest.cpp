// Files whose names are not ASCII load through every layer alike: the framework's resource
// manager (from a manifest naming them), the engine's file, picture and sound layers, and the
// application's readers (XML, node files, saved buffers).
#include "core/BTLParser.h"
#include "core/Buffer.h"
#include "core/XMLElement.h"
#include "core/XMLParser.h"
#include "engine/KImage.h"
#include "engine/KMiscTools.h"
#include "engine/KResource.h"
#include "engine/KSound.h"
#include "framework/AppServices.h"
#include "framework/AtlasParser.h"
#include "framework/FontManager.h"
#include "framework/ImageManager.h"
#include "framework/MusicManager.h"
#include "framework/ResourceManager.h"
#include "framework/SoundManager.h"
#include "platform/GamePath.h"
#include "platform/SoundMixer.h"
#include "tests/support/BtlBuilder.h"
#include "tests/support/RecordingBackEnd.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testsupport::TempDir;
using Tide::AppServices;
using Tide::ResourceManager;

namespace {

// Every name twice: as the bytes the file system holds (UTF-8) and as the game's wide text. The
// compiler makes each form from the source on its own, so neither is derived from the code under
// test.
struct Name {
    std::string bytes;
    std::wstring wide;
};

const Name kFolder{"Ресурсы", L"Ресурсы"};
const Name kPicture{"Картинки/Ünïcödé-Ж.png", L"Картинки/Ünïcödé-Ж.png"};
const Name kSound{"Звуки/Звук-ü.wav", L"Звуки/Звук-ü.wav"};
const Name kSceneXml{"Сцены/Сцена-é.xml", L"Сцены/Сцена-é.xml"};
const Name kSceneBtl{"Сцены/Сцена-é.btl", L"Сцены/Сцена-é.btl"};
const Name kManifest{"Манифест-ß.xml", L"Манифест-ß.xml"};
// Node files hold narrow text byte for byte: a name there is Latin-1, one byte per character.
const std::string kMaskInNodeFile = "m\xE4sk.msk";
const Name kMask{"mäsk.msk", L"mäsk.msk"};

std::string pngBytes(int width, int height) {
    KImage image;
    EXPECT_TRUE(image.allocatePixels(width, height));
    for (int i = 0; i < width * height; ++i)
        image.getPixels()[i] = KImage::makePixel(10 * i, 20, 30);
    image.setHasAlpha(true);
    unsigned char* bytes = nullptr;
    size_t count = 0;
    EXPECT_TRUE(KImage::encode(K_IMAGE_PNG, &image, &bytes, &count));
    std::string out(reinterpret_cast<char*>(bytes), count);
    delete[] bytes;
    return out;
}

std::string sceneBtl() {
    testsupport::BtlBuilder b;
    b.String(0, "door")
        .FloatPair(1, 1.0f, 2.0f)
        .FloatPair(2, 3.0f, 4.0f)
        .String(3, kMaskInNodeFile)
        .EndNode();
    return b.bytes();
}

// The wide text as UTF-16 little-endian with its byte-order mark.
std::string utf16le(const std::wstring& text) {
    std::string out = "\xFF\xFE";
    for (wchar_t c : text) {
        const uint32_t u = uint32_t(c);
        if (u >= 0x10000) {
            const uint32_t v = u - 0x10000;
            for (uint32_t unit : {0xD800 + (v >> 10), 0xDC00 + (v & 0x3FF)})
                out += char(unit & 0xFF), out += char(unit >> 8);
        } else {
            out += char(u & 0xFF), out += char(u >> 8);
        }
    }
    return out;
}

class GamePathLoadingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { KResource::createFileSystemArchive(); }
    void SetUp() override {
        platform::SoundMixer::instance().setDeviceMode(false, true);
        sounds = std::make_unique<Tide::SoundManager>();
        music = std::make_unique<Tide::MusicManager>();
        AppServices::SetImageCache(&images);
        AppServices::SetFontCache(&fonts);
        AppServices::SetSoundManager(sounds.get());
        AppServices::SetMusicManager(music.get());

        write(kPicture, pngBytes(3, 2));
        write(kSound, testsupport::pcmWav(testsupport::sine(200, 1, 22050, 440, 8000), 1, 22050));
        write(kSceneBtl, sceneBtl());
        write(kSceneXml, "<Atlas><Cell id=\"door\"/></Atlas>");
        write(kMask, std::string("\x01\x00\x00\x00\x01\x00\x00\x00\x20", 9));
    }
    void TearDown() override {
        manager.reset();
        Tide::AtlasParser::SetUseBinaryForm(false);
        images.PurgeUnused(true);
        fonts.PurgeUnused(true);
        AppServices::Reset();
        sounds.reset();
        music.reset();
        KSound::shutdownSystem();
    }

    void write(const Name& name, const std::string& bytes) const {
        dir.write(kFolder.bytes + "/" + name.bytes, bytes);
    }
    // The file as the file system names it, and as the game names it (with the separators the
    // game's data may use).
    std::string fileBytes(const Name& name) const {
        return dir.path() + "/" + kFolder.bytes + "/" + name.bytes;
    }
    std::wstring gameFolder() const {
        return platform::GamePath::fromFileSystem(dir.path()) + L"/" + kFolder.wide;
    }
    std::wstring gameFile(const Name& name, wchar_t separator = L'/') const {
        std::wstring path = gameFolder() + L"/" + name.wide;
        for (wchar_t& c : path)
            if (c == L'/') c = separator;
        return path;
    }

    // The manifest naming a picture, a sound and a scene's cells, all under the non-ASCII folder.
    std::wstring manifest() const {
        return L"<ResourceManifest>\n"
               L"<Resources id=\"Сцена\">\n"
               L"<SetDefaults path=\"" +
               gameFolder() +
               L"\" idprefix=\"R_\"/>\n"
               L"<Image id=\"picture\" path=\"" +
               kPicture.wide +
               L"\"/>\n"
               L"<Sound id=\"sound\" path=\"" +
               kSound.wide +
               L"\" volume=\"50\"/>\n"
               L"<Image id=\"sheet\" path=\"" +
               kPicture.wide + L"\" atlasXml=\"" + kSceneXml.wide +
               L"\"/>\n"
               L"</Resources>\n"
               L"</ResourceManifest>\n";
    }

    TempDir dir;
    // Pictures decode their files without a window.
    testsupport::RecordingBackEnd backEnd;
    testsupport::RecordingMessageBoxSink boxes;
    Tide::ImageManager images;
    Tide::FontManager fonts;
    std::unique_ptr<Tide::SoundManager> sounds;
    std::unique_ptr<Tide::MusicManager> music;
    std::unique_ptr<ResourceManager> manager = std::make_unique<ResourceManager>();
};

} // namespace

TEST_F(GamePathLoadingTest, TheResourceManagerLoadsFilesWithNonAsciiNames) {
    struct Form {
        const char* name;
        std::string bytes;
    };
    const std::wstring text = manifest();
    // The manifest as our own writer makes it (UTF-8 with its mark) and as UTF-16.
    const Form forms[] = {
        {"utf-8", "\xEF\xBB\xBF" + platform::GamePath::toFileSystem(text)},
        {"utf-16", utf16le(text)},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        write(kManifest, form.bytes);
        manager = std::make_unique<ResourceManager>();
        images.PurgeUnused(true);
        sounds->ReleaseSamples();
        Tide::AtlasParser::SetUseBinaryForm(true);

        ASSERT_TRUE(manager->ParseResourcesFile(gameFile(kManifest)))
            << platform::GamePath::toFileSystem(manager->GetErrorText());
        ASSERT_TRUE(manager->LoadResources(L"Сцена"))
            << platform::GamePath::toFileSystem(manager->GetErrorText());

        const ResourceManager::ImageRes* picture = manager->GetImageRes(L"R_picture");
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(picture->image.Get(), nullptr);
        EXPECT_EQ(picture->image.Get()->GetWidth(), 3);
        EXPECT_EQ(picture->image.Get()->GetHeight(), 2);
        const ResourceManager::SoundRes* sound = manager->GetSoundRes(L"R_sound");
        ASSERT_NE(sound, nullptr);
        EXPECT_NE(sound->sampleId, -1);
        // The scene's cells come from the node file next to the named description, and the cell's
        // mask from the file its Latin-1 name stands for.
        const ResourceManager::AtlasCellRes* door = manager->GetAtlasCellRes(L"door");
        ASSERT_NE(door, nullptr);
        EXPECT_FLOAT_EQ(door->width, 3.0f);
        EXPECT_EQ(door->atlasImageId, L"R_sheet");
        EXPECT_EQ(door->mask.bytes, (std::vector<uint8_t>{0x20}));
        EXPECT_TRUE(boxes.boxes.empty());
    }
}

TEST_F(GamePathLoadingTest, TheEngineLoadsFilesWithNonAsciiNames) {
    // Narrow paths are UTF-8; wide ones may use either separator.
    unsigned char* narrowBytes = nullptr;
    size_t narrowSize = 0;
    ASSERT_TRUE(KResource::loadResource(fileBytes(kPicture).c_str(), narrowBytes, narrowSize));
    std::unique_ptr<unsigned char[]> ownedNarrow(narrowBytes);
    KImage picture;
    ASSERT_TRUE(
        KImage::decode(KImage::detectFormat(fileBytes(kPicture).c_str()), narrowBytes, narrowSize, &picture));
    EXPECT_EQ(picture.getWidth(), 3);
    EXPECT_EQ(picture.getHeight(), 2);

    for (wchar_t separator : {L'/', L'\\'}) {
        SCOPED_TRACE(separator == L'/' ? "slashes" : "backslashes");
        unsigned char* wideBytes = nullptr;
        size_t wideSize = 0;
        ASSERT_TRUE(KResource::loadResourceW(gameFile(kPicture, separator).c_str(), wideBytes, wideSize));
        std::unique_ptr<unsigned char[]> ownedWide(wideBytes);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(wideBytes), wideSize),
                  std::string(reinterpret_cast<char*>(narrowBytes), narrowSize));
    }

    KSound sound;
    EXPECT_TRUE(sound.loadSample(fileBytes(kSound).c_str(), 100));

    // A folder listing gives the names back as the game's text, and they load again.
    std::vector<std::wstring> names;
    KMiscTools::enumerateFolderW((gameFolder() + L"/Сцены").c_str(),
                                 [](const wchar_t* name, bool isFolder, void* user) {
                                     if (!isFolder)
                                         static_cast<std::vector<std::wstring>*>(user)->push_back(name);
                                     return true;
                                 },
                                 &names);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Сцена-é.btl", L"Сцена-é.xml"}));
    for (const std::wstring& name : names) {
        SCOPED_TRACE(platform::GamePath::toFileSystem(name));
        unsigned char* bytes = nullptr;
        size_t size = 0;
        EXPECT_TRUE(KResource::loadResourceW((gameFolder() + L"\\Сцены\\" + name).c_str(), bytes, size));
        delete[] bytes;
    }
}

TEST_F(GamePathLoadingTest, TheApplicationReadersOpenFilesWithNonAsciiNames) {
    // A node file by its game path.
    Tide::BTLParser scene;
    ASSERT_TRUE(scene.OpenFile(platform::GamePath::toFileSystem(gameFile(kSceneBtl, L'\\'))));
    scene.ParseFile();
    ASSERT_EQ(scene.GetNodesCount(), 1);
    EXPECT_EQ(scene.GetAtributeS(0, 0, "none"), "door");

    // An XML file by its wide path and by its narrow (UTF-8) path.
    write(kManifest, "\xEF\xBB\xBF<Probe name=\"Ж\"/>");
    for (bool narrow : {false, true}) {
        SCOPED_TRACE(narrow ? "narrow" : "wide");
        Tide::XMLParser parser;
        ASSERT_TRUE(narrow ? parser.OpenFileNarrow(fileBytes(kManifest))
                           : parser.OpenFile(gameFile(kManifest)));
        Tide::XMLElement element;
        ASSERT_TRUE(parser.NextElement(&element));
        EXPECT_EQ(element.value, L"Probe");
        EXPECT_EQ(parser.GetFileName(), gameFile(kManifest));
    }

    // A saved buffer goes to a non-ASCII folder it creates, and comes back.
    Tide::Buffer saved;
    ASSERT_TRUE(saved.WriteUtf8String(L"Игрок"));
    const std::wstring savedPath = gameFolder() + L"\\Профили\\Игрок-ü.dat";
    ASSERT_TRUE(saved.SaveToFile(savedPath));
    EXPECT_EQ(TempDir::read(dir.path() + "/" + kFolder.bytes + "/Профили/Игрок-ü.dat"),
              std::string(reinterpret_cast<const char*>(saved.GetData()), saved.GetByteCount()));
    Tide::Buffer loaded;
    ASSERT_TRUE(loaded.LoadFromFile(savedPath));
    EXPECT_EQ(loaded.ReadUtf8String(), L"Игрок");
}
