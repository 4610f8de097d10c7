/*
 * Runs a ResourceManager over real files: each test writes a manifest into a temporary folder or
 * defines a record by code, loads through the image, font and sound caches registered in
 * AppServices, and reads the outcome back from the records. Control goes from parsing to loading
 * to unloading, and a group has to be defined before it can load anything. The image and font
 * caches live outside the manager, so a picture can outlast its record; a test that wants a fresh
 * load resets the manager and then purges them. Failures are read as an error text, a recorded
 * message box or an exception.
 */
#include "framework/ResourceManager.h"

#include "engine/KImage.h"
#include "engine/KResource.h"
#include "engine/KSound.h"
#include "core/CommonHelpers.h"
#include "framework/AppServices.h"
#include "framework/FontManager.h"
#include "framework/ImageManager.h"
#include "framework/MusicManager.h"
#include "framework/ResourceManagerException.h"
#include "framework/SoundManager.h"
#include "platform/SoundMixer.h"
#include "tests/support/BitmapFontFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingBackEnd.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestMovieWriter.h"
#include "tests/support/TextHelpers.h"
#include "framework/TideMovie.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using testsupport::DrawLog;
using testsupport::LogCapture;
using testsupport::narrow;
using testsupport::RecordingBackEnd;
using testsupport::RecordingMessageBoxSink;
using testsupport::TempDir;
using testsupport::wide;
using Tide::AppServices;
using Tide::ResourceManager;
using Tide::ResourceManagerException;
using Tide::SharedItemRef;
using Tide::TideImage;

namespace {

// The third argument lands in bits 16 to 23 and alpha in bits 24 to 31; the tests below shift and
// mask by that layout.
uint32_t loadPx(unsigned r, unsigned g, unsigned b, unsigned a = 255) {
    return KImage::makePixel(r, g, b, a);
}

// Writes a PNG of `width` x `height` whose pixel (x, y) is `pixel(x, y)`.
void writePng(const TempDir& dir, const std::string& name, int width, int height,
              const std::function<uint32_t(int, int)>& pixel) {
    // The assertions here only return from this helper, so a failure is reported but the calling
    // test still runs on.
    KImage image;
    ASSERT_TRUE(image.allocatePixels(width, height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.getPixels()[y * width + x] = pixel(x, y);
    }
    // Set before encoding, so that the alpha given by `pixel` belongs to the picture that is
    // written.
    image.setHasAlpha(true);
    unsigned char* bytes = nullptr;
    size_t count = 0;
    // The encoder allocates the buffer and hands it over; it is given back below with delete[].
    ASSERT_TRUE(KImage::encode(K_IMAGE_PNG, &image, &bytes, &count));
    // Built with an explicit length, because PNG data contains zero bytes that would end a plain C
    // string early.
    dir.write(name, std::string(reinterpret_cast<char*>(bytes), count));
    delete[] bytes;
}

// Paths of records are lower-cased; the temporary folder's name is not.
std::wstring lower(const std::string& text) {
    return Tide::StringToLowerW(wide(text));
}

// Returns a copy, so a test can keep it and compare it after the image was loaded, edited or
// unloaded again. An image without bits gives an empty vector, on which the `at` calls of the
// tests throw instead of reading past the end.
std::vector<uint32_t> bitsOf(TideImage* image) {
    const uint32_t* bits = image->GetBits();
    if (!bits) return {};
    return std::vector<uint32_t>(bits, bits + size_t(image->GetWidth()) * size_t(image->GetHeight()));
}

// The managers the resource manager loads through, registered for the test's lifetime.
class ResourceLoadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { KResource::createFileSystemArchive(); }
    // The caches and the sound managers are owned by the fixture and only registered here by
    // address, which is why TearDown has to reset AppServices before they go.
    void SetUp() override {
        platform::SoundMixer::instance().setDeviceMode(false, true);
        sounds = std::make_unique<Tide::SoundManager>();
        music = std::make_unique<Tide::MusicManager>();
        AppServices::SetImageCache(&images);
        AppServices::SetFontCache(&fonts);
        AppServices::SetSoundManager(sounds.get());
        AppServices::SetMusicManager(music.get());

        // Mixed letter case on disk; the manifest writes lower case and the file layer finds them.
        writePng(dir, "Res/Img/Red.png", 4, 2, [](int x, int) { return loadPx(200, 10 * x, 0); });
        // The third channel holds 10 * x + y, a different value for each pixel: 0 to 30 in the
        // first row and 1 to 31 in the second. The alpha test finds these numbers again as alpha.
        writePng(dir, "Res/Img/Alpha.png", 4, 2, [](int x, int y) { return loadPx(0, 0, 10 * x + y); });
        // Rows are 100, 110 and 101, 111 in the third channel, so a mirror or a quarter turn shows
        // up in a single pixel.
        writePng(dir, "Res/Img/Cel.png", 2, 2, [](int x, int y) { return loadPx(0, 0, 100 + 10 * x + y); });
        dir.write("Res/Snd/Click.wav",
                  testsupport::pcmWav(testsupport::sine(200, 1, 22050, 440, 8000), 1, 22050));
        dir.write("Res/Mus/Theme.ogg",
                  testsupport::encodeOgg(testsupport::sine(4410, 2, 44100, 220, 8000), 2, 44100));
        testsupport::writeBitmapFont(dir, "Menu");
    }
    // Goes from user to used. The manager drops its references first, so the purges find the
    // images and fonts unused; the services are reset while the sound managers still exist, and
    // the sound system is shut down after both are gone.
    void TearDown() override {
        manager.reset();
        images.PurgeUnused(true);
        fonts.PurgeUnused(true);
        AppServices::Reset();
        sounds.reset();
        music.reset();
        KSound::shutdownSystem();
    }

    std::string res() const { return dir.path() + "/res"; }

    // The fixture manifest: one item of every kind, under one prefix, in group "Menu".
    std::string fixture(const std::string& extra = {}) const {
        // `extra` goes in behind the seven fixed items but inside the same Resources element, so
        // it shares their default path and the prefix: an extra id "twin" becomes "M_twin". The
        // font's path climbs out of the res folder, because the font files are written to the top
        // of the temporary folder.
        return "<ResourceManifest>\n"
               "<Resources id=\"Menu\">\n"
               "<SetDefaults path=\"" +
               res() +
               "\" idprefix=\"M_\"/>\n"
               "<Image id=\"red\" path=\"img/red.png\" poly=\"0,0,4,0,4,2\"/>\n"
               "<Image id=\"turned\" path=\"img/red.png\" variant=\"t\" rotation=\"90\" scalex=\"4px\"/>\n"
               "<Sound id=\"click\" path=\"snd/click.wav\" volume=\"50\"/>\n"
               "<Music id=\"theme\" path=\"mus/theme.ogg\" volume=\"70\"/>\n"
               "<Font id=\"font\" path=\"../Menu.xml\"/>\n"
               "<Animation id=\"blink\" imgname=\"M_red\" frames=\"0-1\"/>\n"
               "<Image id=\"program\" path=\"!program\"/>\n" +
               extra +
               "</Resources>\n"
               "</ResourceManifest>\n";
    }
    // Overwrites the same resources.xml on each call. Without `into` the text goes to the
    // fixture's own manager.
    void parse(const std::string& text, ResourceManager* into = nullptr) {
        dir.write("resources.xml", text);
        ResourceManager* target = into ? into : manager.get();
        ASSERT_TRUE(target->ParseResourcesFile(wide(dir.file("resources.xml"))))
            << narrow(target->GetErrorText());
    }

    // What a loaded group looks like from outside, record by record.
    std::vector<std::string> describe(const ResourceManager& m, const std::wstring& group) {
        // Lists the records in the order of the group's list, each as its id, a colon and what is
        // loaded. The group must exist: GetGroup gives null for one that was deleted, and the
        // result is dereferenced unchecked.
        std::vector<std::string> out;
        for (const ResourceManager::BaseRes* base : *m.GetGroup(group)) {
            std::string line = narrow(base->id) + ":";
            switch (base->type) {
            case Tide::kResourceImage: {
                // The type tag decides which derived record the base pointer is cast to, so tag
                // and cast have to stay paired in each branch.
                TideImage* image = static_cast<const ResourceManager::ImageRes*>(base)->image.Get();
                // Size and first pixel stand for the whole picture, for example "4x2" followed by
                // the pixel as a decimal number.
                line += image ? std::to_string(image->GetWidth()) + "x" + std::to_string(image->GetHeight()) +
                                    " " + std::to_string(bitsOf(image).at(0))
                              : "none";
                break;
            }
            case Tide::kResourceSound:
                line += std::to_string(static_cast<const ResourceManager::SoundRes*>(base)->sampleId);
                break;
            case Tide::kResourceMusic: {
                // The volume is asked only for a real stream. A record without one reads "-1 vol
                // -1", a form the stop test filters out by its beginning.
                const int id = static_cast<const ResourceManager::MusicRes*>(base)->streamId;
                line += std::to_string(id) + " vol " +
                        std::to_string(id >= 0 ? music->GetCurrentStreamVolume(id) : -1);
                break;
            }
            case Tide::kResourceFont:
                line += static_cast<const ResourceManager::FontRes*>(base)->font.Get() ? "font" : "none";
                break;
            // Animations hold nothing that is loaded, so their line ends at the colon.
            default:
                break;
            }
            out.push_back(line);
        }
        return out;
    }

    // Members are destroyed in reverse order: should the manager still exist then, it goes before
    // the caches and sound managers it loads through, and the folder goes last.
    TempDir dir;
    RecordingBackEnd backEnd;
    RecordingMessageBoxSink boxes;
    Tide::ImageManager images;
    Tide::FontManager fonts;
    std::unique_ptr<Tide::SoundManager> sounds;
    std::unique_ptr<Tide::MusicManager> music;
    std::unique_ptr<ResourceManager> manager = std::make_unique<ResourceManager>();
};

// Loads one manifest twice, in one call and then step by step, and compares the two descriptions
// as text.
TEST_F(ResourceLoadTest, AGroupLoadsTheSameAtOnceAndItemByItem) {
    parse(fixture());
    ASSERT_TRUE(manager->LoadResources(L"Menu")) << narrow(manager->GetErrorText());
    EXPECT_TRUE(manager->IsGroupLoaded(L"menu"));
    const std::vector<std::string> atOnce = describe(*manager, L"Menu");
    // The first pixel of M_turned and the stream id of M_theme are read back from the records
    // themselves. For these two the list therefore fixes the size and the volume; the id is
    // compared with -1 separately below.
    const std::vector<std::string> expected = {
        "M_red:4x2 " + std::to_string(loadPx(200, 0, 0)),
        // Turned a quarter (2 x 4), then 4 pixels over the turned width of 2: twice as wide.
        "M_turned:4x4 " + std::to_string(bitsOf(manager->GetImageRes(L"M_turned")->image.Get()).at(0)),
        "M_click:1023",
        "M_theme:" + std::to_string(manager->GetMusicRes(L"M_theme")->streamId) + " vol 70",
        "M_font:font",
        "M_blink:",
        "M_program:none",
    };
    EXPECT_EQ(atOnce, expected);
    EXPECT_NE(manager->GetMusicRes(L"M_theme")->streamId, -1);

    // A second manager over fresh caches, one item per call: one step per loadable item and
    // animation, the program-made image skipped without a step.
    manager.reset();
    // Has to follow the reset above: as long as the old records hold their references, the images
    // count as used and would be handed out again instead of being loaded afresh.
    images.PurgeUnused(true);
    fonts.PurgeUnused(true);
    // The second description has to equal the first, sample id included, so the click must be able
    // to get 1023 again.
    sounds->ReleaseSamples();
    manager = std::make_unique<ResourceManager>();
    parse(fixture());
    manager->StartLoadResources(L"Menu");
    int steps = 0;
    // The loop also ends when an item fails, so HasFailed is asked afterwards to tell a finished
    // group from a broken one.
    while (manager->LoadNextResource())
        ++steps;
    // Two images, the sound, the music, the font and the animation.
    EXPECT_EQ(steps, 6);
    EXPECT_FALSE(manager->HasFailed());
    EXPECT_EQ(describe(*manager, L"Menu"), atOnce);
}

// Follows the step loader through an unknown group, a group already loaded, a group with a missing
// file, and a group of animations alone.
TEST_F(ResourceLoadTest, GroupLoadingCountsStepsSkipsLoadedItemsAndStopsAtTheFirstFailure) {
    parse(fixture() + "");
    // An unknown group loads nothing and counts as loaded.
    EXPECT_TRUE(manager->LoadResources(L"nothing"));
    EXPECT_TRUE(manager->IsGroupLoaded(L"nothing"));

    ASSERT_TRUE(manager->LoadResources(L"Menu"));
    // Loaded again: only the animation still gives a step.
    manager->StartLoadResources(L"Menu");
    int steps = 0;
    while (manager->LoadNextResource())
        ++steps;
    // The two images, the sound, the music and the font are already loaded and are passed over
    // without a step. An animation has no loaded state that could let it be skipped.
    EXPECT_EQ(steps, 1);

    // A second manager over the same registered caches; its definitions and its error are its own.
    ResourceManager other;
    // "ok" stands before the missing picture and "after" behind it, so which of the two records
    // holds an image shows where loading stopped.
    dir.write("broken.xml", "<ResourceManifest><Resources id=\"b\">"
                            "<Animation id=\"a1\" imgname=\"x\" frames=\"1\"/>"
                            "<Image id=\"ok\" path=\"" +
                                res() +
                                "/img/cel.png\"/>"
                                "<Image id=\"gone\" path=\"" +
                                res() +
                                "/img/gone.png\"/>"
                                "<Image id=\"after\" path=\"" +
                                res() +
                                "/img/red.png\" variant=\"after\"/>"
                                "</Resources><Resources id=\"anims\">"
                                "<Animation id=\"a2\" imgname=\"x\" frames=\"1\"/>"
                                "<Animation id=\"a3\" imgname=\"x\" frames=\"1\"/>"
                                "</Resources></ResourceManifest>");
    ASSERT_TRUE(other.ParseResourcesFile(wide(dir.file("broken.xml"))));
    EXPECT_FALSE(other.LoadResources(L"b"));
    // The path in the message is the record's, hence lower-cased, while the folder in the manifest
    // may have capitals.
    EXPECT_EQ(other.GetErrorText(), L"Failed to load image: " + lower(res()) + L"/img/gone.png");
    EXPECT_NE(other.GetImageRes(L"ok")->image.Get(), nullptr);
    EXPECT_EQ(other.GetImageRes(L"after")->image.Get(), nullptr);
    EXPECT_FALSE(other.IsGroupLoaded(L"b"));
    // The next group starts with a clean error: animations only give one step each.
    other.StartLoadResources(L"anims");
    // The failure of group "b" would otherwise still be set here and be taken for one of this
    // group.
    EXPECT_FALSE(other.HasFailed());
    EXPECT_TRUE(other.LoadNextResource());
    EXPECT_TRUE(other.LoadNextResource());
    // Two animations, two steps; the third call finds nothing left and returns false without
    // setting an error.
    EXPECT_FALSE(other.LoadNextResource());
    EXPECT_FALSE(other.HasFailed());
    EXPECT_TRUE(other.LoadResources(L"anims"));
    EXPECT_EQ(other.GetErrorText(), L"");
}

// A load asked to stop (the game asked to end during its start) stops before the next item: what was
// loaded stays, the rest is not, no error is set and the group does not count as loaded; asked after
// every item, or never, it loads the whole group as LoadResources does.
TEST_F(ResourceLoadTest, ALoadAskedToStopEndsBeforeTheNextItem) {
    struct Case {
        const char* name;
        int stopAfterItems; // -1: never
        std::vector<std::string> loaded;
    };
    // M_blink and M_program are missing even from the full list, since describe has nothing loaded
    // to show for them.
    const Case cases[] = {
        {"at once", 0, {}},
        {"after two items", 2, {"M_red", "M_turned"}},
        {"never", -1, {"M_red", "M_turned", "M_click", "M_theme", "M_font"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with empty caches and a new manager, so nothing left from the case
        // before can pass for loaded.
        manager.reset();
        images.PurgeUnused(true);
        fonts.PurgeUnused(true);
        sounds->ReleaseSamples();
        manager = std::make_unique<ResourceManager>();
        parse(fixture());
        int asked = 0;
        // The callback is asked before each item and counts its calls. With 0 the first call
        // already says stop; with 2 the calls see 0, 1 and 2, so two items load before the third
        // answer ends it. With -1 the first half of the condition is false and the answer stays
        // false.
        const bool whole = manager->LoadResourcesUntilStopped(L"Menu", [&] {
            return c.stopAfterItems >= 0 && asked++ == c.stopAfterItems;
        });
        EXPECT_EQ(whole, c.stopAfterItems < 0);
        EXPECT_EQ(manager->IsGroupLoaded(L"Menu"), c.stopAfterItems < 0);
        EXPECT_FALSE(manager->HasFailed());
        EXPECT_EQ(manager->GetErrorText(), L"");
        std::vector<std::string> loaded;
        for (const std::string& line : describe(*manager, L"Menu")) {
            const std::string id = line.substr(0, line.find(':'));
            const std::string what = line.substr(line.find(':') + 1);
            // Drops the forms describe gives to items that are not loaded: "none" for images and
            // fonts, nothing for animations, "-1" for sounds and a text beginning with "-1 " for
            // music. `rfind` with position 0 tests only the beginning.
            if (what != "none" && what != "" && what != "-1" && what.rfind("-1 ", 0) != 0) loaded.push_back(id);
        }
        EXPECT_EQ(loaded, c.loaded);
    }
}

// Edits change the cached picture itself, not a copy per record, so a second record or a second
// load must not apply the same edit again.
TEST_F(ResourceLoadTest, PixelEditsAreMadeOncePerCachedImage) {
    // Two records of one path and variant with the same turn share one image: it turns once.
    parse(fixture("<Image id=\"twin\" path=\"img/red.png\" variant=\"t\" rotation=\"90\" scalex=\"4px\"/>\n"
                  "<Image id=\"flip\" path=\"img/cel.png\" mirrorx=\"\"/>\n"
                  "<Image id=\"flip2\" path=\"img/cel.png\" colorize=\"255,255,255,128\"/>\n"));
    ASSERT_TRUE(manager->LoadResources(L"Menu")) << narrow(manager->GetErrorText());
    TideImage* turned = manager->GetImageRes(L"M_turned")->image.Get();
    EXPECT_EQ(manager->GetImageRes(L"M_twin")->image.Get(), turned);
    EXPECT_EQ(turned->GetWidth(), 4);
    EXPECT_EQ(turned->GetHeight(), 4);
    // Once the image is 4 x 4, another quarter turn would leave its size alone, so a repeated edit
    // can only be seen by comparing pixels.
    const std::vector<uint32_t> once = bitsOf(turned);

    // Unloaded and loaded again while the cache still holds the image: nothing is edited again.
    manager->DeleteResources(L"Menu");
    EXPECT_FALSE(manager->IsGroupLoaded(L"Menu"));
    ASSERT_TRUE(manager->LoadResources(L"Menu"));
    // `turned` is a bare pointer and holds no reference. If the cache had given out another image,
    // this assertion ends the test before the old pointer is read.
    ASSERT_EQ(manager->GetImageRes(L"M_turned")->image.Get(), turned);
    EXPECT_EQ(turned->GetWidth(), 4);
    EXPECT_EQ(bitsOf(turned), once);

    // Two records with different edits of one image both apply theirs, once each.
    TideImage* cel = manager->GetImageRes(L"M_flip")->image.Get();
    // Neither record names a variant, and the path is the same, so both point to one cached image.
    EXPECT_EQ(manager->GetImageRes(L"M_flip2")->image.Get(), cel);
    const std::vector<uint32_t> both = bitsOf(cel);
    // Mirrored (column 1 is now first), then colorized: 110 x 255 >> 8 is 109.
    EXPECT_EQ((both[0] >> 16) & 0xFFu, 109u);
    // The file's alpha is 255 throughout, so a lower value comes from the 128 in colorize.
    EXPECT_LT(both[0] >> 24, 255u); // colorized alpha
    manager->DeleteResources(L"");
    ASSERT_TRUE(manager->LoadResources(L"Menu"));
    // A second mirroring would bring column 0 back to the front, and a second colorize would
    // darken the pixels further; either would change this copy.
    EXPECT_EQ(bitsOf(cel), both);
}

// A scale can be written as a percentage, a plain factor or, as in the fixture, a pixel count.
// Each group here loads separately, so the two bad scales don't disturb the good ones.
TEST_F(ResourceLoadTest, ScalesAreCheckedBeforeThePixelsChange) {
    parse("<ResourceManifest><Resources id=\"s\"><SetDefaults path=\"" + res() +
          "\"/>"
          "<Image id=\"half\" path=\"img/red.png\" scalex=\"50%\"/>"
          "<Image id=\"plain\" path=\"img/red.png\" variant=\"p\" scalex=\"1.5\" scaley=\"\"/>"
          "</Resources><Resources id=\"bad\">"
          "<Image id=\"word\" path=\"img/cel.png\" rotation=\"90\" scalex=\"abc\"/>"
          "</Resources><Resources id=\"negative\">"
          "<Image id=\"neg\" path=\"img/cel.png\" variant=\"n\" scaley=\"-50%\"/>"
          "</Resources></ResourceManifest>");
    // Red.png is 4 x 2: 50% of 4 gives 2, and 1.5 times 4 gives 6. The empty scaley leaves the
    // height at 2.
    ASSERT_TRUE(manager->LoadResources(L"s")) << narrow(manager->GetErrorText());
    EXPECT_EQ(manager->GetImageRes(L"half")->image.Get()->GetWidth(), 2);
    EXPECT_EQ(manager->GetImageRes(L"plain")->image.Get()->GetWidth(), 6);
    EXPECT_EQ(manager->GetImageRes(L"plain")->image.Get()->GetHeight(), 2);

    EXPECT_FALSE(manager->LoadResources(L"bad"));
    EXPECT_EQ(manager->GetErrorText(),
              L"Tide::ResourceManager::DoLoadImage : ERROR : Scale X out of range: word");
    // The record keeps its image, untouched by the turn that came before the bad scale.
    TideImage* cel = manager->GetImageRes(L"word")->image.Get();
    ASSERT_NE(cel, nullptr);
    // Column 1 of the first row still holds 110. A quarter turn would have put 100 or 111 there,
    // depending on its direction, so this pixel shows that no turn took place.
    EXPECT_EQ(bitsOf(cel).at(1) & 0xFF0000u, loadPx(0, 0, 110) & 0xFF0000u);

    // A factor below zero never reaches the resizer.
    EXPECT_FALSE(manager->LoadResources(L"negative"));
    // "-50%" does read as a number but is refused with the same kind of message as the word above.
    // The name at the end is the record's id, not its path.
    EXPECT_EQ(manager->GetErrorText(),
              L"Tide::ResourceManager::DoLoadImage : ERROR : Scale Y out of range: neg");
}

// The records share red.png, and the variants keep their cached images apart, so alpha merged for
// one record does not appear in the next one.
TEST_F(ResourceLoadTest, AlphaPicturesAreMergedIntoFreshlyLoadedImages) {
    const std::string img = res() + "/img/";
    parse("<ResourceManifest><Resources id=\"a\">"
          "<Image id=\"whole\" path=\"" +
          img + "red.png\" alphaimage=\"" + img +
          "Alpha.png\"/>"
          "<Image id=\"grid\" path=\"" +
          img + "red.png\" variant=\"g\" cols=\"2\" alphagrid=\"" + img +
          "cel.png\"/>"
          "</Resources><Resources id=\"wrong\">"
          "<Image id=\"size\" path=\"" +
          img + "red.png\" variant=\"w\" alphaimage=\"" + img +
          "cel.png\"/>"
          "</Resources><Resources id=\"missing\">"
          "<Image id=\"none\" path=\"" +
          img + "red.png\" variant=\"m\" alphaimage=\"" + img +
          "none.png\"/>"
          "</Resources><Resources id=\"cel\">"
          "<Image id=\"cel\" path=\"" +
          img + "red.png\" variant=\"c\" cols=\"2\" alphagrid=\"" + img +
          "red.png\"/>"
          "</Resources></ResourceManifest>");
    ASSERT_TRUE(manager->LoadResources(L"a")) << narrow(manager->GetErrorText());
    // Each alpha must equal the third channel of Alpha.png at the same place: pixel (3, 1) gets 10
    // * 3 + 1 = 31, where red.png itself had 255.
    const std::vector<uint32_t> whole = bitsOf(manager->GetImageRes(L"whole")->image.Get());
    ASSERT_EQ(whole.size(), 8u);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(whole[y * 4 + x] >> 24, unsigned(10 * x + y)) << x << "," << y;
    }
    // The grid is one cel (2 x 2) and goes on both cels.
    const std::vector<uint32_t> grid = bitsOf(manager->GetImageRes(L"grid")->image.Get());
    // Two columns over a 4 x 2 picture make cels of 2 x 2, just the size of cel.png. `x % 2` is
    // the column inside the cel: x = 3, y = 1 gives 100 + 10 + 1 = 111, the same as x = 1.
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(grid[y * 4 + x] >> 24, unsigned(100 + 10 * (x % 2) + y)) << x;
    }

    struct Case {
        const wchar_t* group;
        std::wstring message;
    };
    const std::wstring wimg = wide(img);
    // In the messages the image's own path comes lower-cased from its record, while the alpha
    // picture's path stays as the manifest wrote it. The sizes that clash are 4 x 2 against 2 x 2
    // in "wrong", and a 2 x 2 cel against a 4 x 2 grid in "cel".
    const Case failures[] = {
        {L"wrong", L"Tide::ResourceManager::LoadAlphaImage : ERROR : AlphaImage size mismatch between " +
                       lower(img) + L"red.png and " + wimg + L"cel.png"},
        {L"missing", L"Failed to load alpha image: " + wimg + L"none.png"},
        {L"cel",
         L"Tide::ResourceManager::LoadAlphaGridImage : ERROR : AlphaGridImage size mismatch between " +
             lower(img) + L"red.png and " + wimg + L"red.png"},
    };
    for (const Case& c : failures) {
        // Each load begins with a clean error, so the text read next belongs to this group and not
        // to the one before.
        EXPECT_FALSE(manager->LoadResources(c.group));
        EXPECT_EQ(narrow(manager->GetErrorText()), narrow(c.message));
    }
}

TEST_F(ResourceLoadTest, UnloadingIgnoresTheLetterCaseOfTheGroupName) {
    parse(fixture());
    ASSERT_TRUE(manager->LoadResources(L"Menu"));
    // Taken before unloading, because the record's own id becomes -1 and the old sample could no
    // longer be asked about.
    const int sample = manager->GetSoundRes(L"M_click")->sampleId;
    // A volume above zero shows that the id stands for a sample that is really loaded.
    ASSERT_TRUE(sounds->GetInitialSampleVolume(sample) > 0);
    // The records say "Menu"; "MENU" is the same group, as it is in the manifests.
    manager->DeleteResources(L"MENU");
    // The records themselves survive unloading, which is why they can be dereferenced here without
    // a null check.
    EXPECT_EQ(manager->GetImageRes(L"M_red")->image.Get(), nullptr);
    EXPECT_EQ(manager->GetSoundRes(L"M_click")->sampleId, -1);
    EXPECT_EQ(manager->GetMusicRes(L"M_theme")->streamId, -1);
    EXPECT_EQ(manager->GetFontRes(L"M_font")->font.Get(), nullptr);
    EXPECT_FALSE(manager->IsGroupLoaded(L"Menu"));
    EXPECT_FALSE(sounds->IsSamplePlaying(sample));
    // The definitions stay: the group loads again.
    EXPECT_TRUE(manager->LoadResources(L"Menu"));
    EXPECT_NE(manager->GetImageRes(L"M_red")->image.Get(), nullptr);
    // An empty name unloads every group.
    manager->DeleteResources(L"");
    EXPECT_EQ(manager->GetImageRes(L"M_red")->image.Get(), nullptr);
    EXPECT_EQ(manager->GetSoundRes(L"M_click")->sampleId, -1);
}

// DeleteResources unloads and keeps the definitions; DeleteGroup removes the definitions as well,
// except for an image made by the program.
TEST_F(ResourceLoadTest, ForgettingAGroupKeepsProgramRecordsAndAtlasCellsGoWithTheirImage) {
    dir.write("Res/ui.xml", "<Atlas><Cell id=\"ok\"/></Atlas>");
    parse(fixture("<Image id=\"sheet\" path=\"img/cel.png\" atlasXml=\"ui.xml\"/>\n"));
    ASSERT_TRUE(manager->LoadResources(L"Menu"));
    ASSERT_NE(manager->GetAtlasCellRes(L"ok"), nullptr);
    manager->DeleteResources(L"Menu");
    EXPECT_EQ(manager->GetAtlasCellRes(L"ok"), nullptr);
    ASSERT_TRUE(manager->LoadResources(L"Menu"));
    EXPECT_EQ(manager->GetAtlasCellRes(L"ok"), nullptr); // only reading the manifest again brings them back

    // Makes M_red the last image record, so the check on GetLastImageRes below shows that deleting
    // the group also clears that pointer instead of leaving it on a deleted record.
    manager->GetImageLoadOnRender(L"M_red", nullptr);
    manager->DeleteGroup(L"menu");
    EXPECT_EQ(manager->GetGroup(L"Menu"), nullptr);
    EXPECT_EQ(manager->GetImageRes(L"M_red"), nullptr);
    EXPECT_EQ(manager->GetSoundRes(L"M_click"), nullptr);
    EXPECT_EQ(manager->GetAnimationRes(L"M_blink"), nullptr);
    EXPECT_EQ(manager->GetLastImageRes(), nullptr);
    // The group's list is gone by now, yet the record with the path "!program" can still be found
    // by its id.
    EXPECT_NE(manager->GetImageRes(L"M_program"), nullptr);
    // Nothing is current until a group is chosen again.
    EXPECT_FALSE(manager->LoadNextResource());
}

// A throwing accessor returns the same value as the record, or records an error and throws it. An
// error already recorded is kept, so the exception carries the first one.
TEST_F(ResourceLoadTest, ThrowingAccessorsCarryTheFirstError) {
    parse(fixture());
    ASSERT_TRUE(manager->LoadResources(L"Menu"));
    EXPECT_EQ(manager->GetImageThrow(L"M_red").Get(), manager->GetImageRes(L"M_red")->image.Get());
    EXPECT_EQ(manager->GetSoundThrow(L"M_click"), 1023);
    EXPECT_EQ(manager->GetMusicThrow(L"M_theme"), manager->GetMusicRes(L"M_theme")->streamId);
    EXPECT_NE(manager->GetFontThrow(L"M_font").Get(), nullptr);

    struct Case {
        std::function<void()> call;
        std::wstring message;
    };
    const Case cases[] = {
        {[&] { manager->GetImageThrow(L"nope"); }, L"Image resource not found: nope"},
        {[&] { manager->GetSoundThrow(L"nope"); }, L"Sound resource not found: nope"},
        {[&] { manager->GetMusicThrow(L"nope"); }, L"Music resource not found: nope"},
        {[&] { manager->GetFontThrow(L"nope"); }, L"Font resource not found: nope"},
        {[&] { manager->GetMovieThrow(L"nope"); }, L"Movie resource not found: nope"},
        // A record defined but not loaded misses too.
        {[&] { manager->GetImageThrow(L"M_program"); }, L"Image resource not found: M_program"},
    };
    for (const Case& c : cases) {
        // Without this, the second and later cases would throw the error of the first. It is not
        // called after the last case, and the block below relies on that failure still being
        // recorded.
        manager->SetFailed(false);
        try {
            c.call();
            ADD_FAILURE() << "no exception for " << narrow(c.message);
        } catch (const ResourceManagerException& e) {
            // Only a part is searched for, since the full text begins with the name of the method
            // that failed, as the exact comparison below shows.
            EXPECT_NE(e.GetErrorText().find(c.message), std::wstring::npos) << narrow(e.GetErrorText());
        }
    }
    // With an earlier error still recorded, that one travels.
    try {
        manager->GetSoundThrow(L"other");
        ADD_FAILURE() << "no exception";
    } catch (const ResourceManagerException& e) {
        EXPECT_EQ(e.GetErrorText(),
                  L"Tide::ResourceManager::GetImageThrow : ERROR : Image resource not found: M_program");
    }
}

// GetImage only looks up, while GetImageLoadOnRender loads what is missing, hands out the polygon
// and remembers the record it was asked for.
TEST_F(ResourceLoadTest, OnDemandLookupsLoadAndRememberTheLastImage) {
    parse(fixture());
    EXPECT_EQ(manager->GetImage(L"M_red").Get(), nullptr); // not loaded, and not loaded by this call
    EXPECT_EQ(manager->GetImageRes(L"M_red")->image.Get(), nullptr);

    std::vector<Tide::FPoint> points;
    // Empties the log, so that a picture call found below belongs to this lookup.
    DrawLog::clear();
    SharedItemRef<TideImage> red = manager->GetImageLoadOnRender(L"M_red", &points);
    ASSERT_NE(red.Get(), nullptr);
    EXPECT_EQ(manager->GetLastImageRes(), manager->GetImageRes(L"M_red"));
    // An empty vector is filled from the record: poly "0,0,4,0,4,2" is the three points (0, 0),
    // (4, 0) and (4, 2).
    EXPECT_EQ(points.size(), 3u);
    EXPECT_FALSE(DrawLog::only("loadPictureFromPtr").empty()); // the picture is made at once
    EXPECT_EQ(manager->GetImage(L"M_red").Get(), red.Get());

    // A vector that already has points is left as it is; the record's polygon is neither added nor
    // put in its place.
    std::vector<Tide::FPoint> own{{7, 7}};
    manager->GetImageLoadOnRender(L"M_red", &own);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_FLOAT_EQ(own[0].x, 7.0f);

    // A known record becomes the last image even if it has no picture to give. An unknown id
    // returns null too but leaves the last image where it was.
    EXPECT_EQ(manager->GetImageLoadOnRender(L"M_program", nullptr).Get(), nullptr);
    EXPECT_EQ(manager->GetLastImageRes(), manager->GetImageRes(L"M_program"));
    EXPECT_EQ(manager->GetImageLoadOnRender(L"unknown", nullptr).Get(), nullptr);
    EXPECT_EQ(manager->GetLastImageRes(), manager->GetImageRes(L"M_program"));

    // The group was never loaded as a whole, so a font returned here means that GetFont, unlike
    // GetImage, loads on its own.
    EXPECT_NE(manager->GetFont(L"M_font").Get(), nullptr);
    EXPECT_EQ(manager->GetFont(L"unknown").Get(), nullptr);
}

// An animated image's per-frame delays and frame map, as the manifest writes them, are what the
// loaded image plays: the record's set-up completes them and never throws them away.
TEST_F(ResourceLoadTest, AnimatedImagesPlayTheirFrameDelaysAndFrameMaps) {
    using Tide::ImageAnimInfo;
    // `delays` and `map` are the lists after set-up, not as the manifest has them, and `cellAt`
    // pairs a time with the cell that must show then.
    struct Case {
        const char* what;
        const char* attributes;
        int type;
        int frameCount;
        std::vector<int> delays;
        std::vector<int> map;
        int totalTime;
        std::vector<std::pair<int, int>> cellAt; // time -> cell shown
    };
    // In the first case the frames start at 0, 5, 15 and 30 and end at 50. Time 14 is in frame 1,
    // which the map turns into cell 2; time 54 wraps round to 4 and shows cell 3 again. "once"
    // does not wrap: at 99 it stays on its last frame. In the short list both the 0 and the absent
    // entries become 10, so 7 + 3 * 10 is 37. Begin and end delays replace the outer entries: 9 +
    // 2 + 3 + 8 is 22.
    const Case cases[] = {
        {"per-frame delays and a map",
         "anim=\"loop\" framedelay=\"10\" perframedelay=\"5,10,15,20\" framemap=\"3,2,1,0\"",
         ImageAnimInfo::kLoop,
         4,
         {5, 10, 15, 20},
         {3, 2, 1, 0},
         50,
         {{0, 3}, {4, 3}, {5, 2}, {14, 2}, {15, 1}, {30, 0}, {49, 0}, {54, 3}, {55, 2}}},
        {"a map of its own length",
         "anim=\"once\" framedelay=\"10\" framemap=\"0,0,3\"",
         ImageAnimInfo::kOnce,
         3,
         {},
         {0, 0, 3},
         30,
         {{0, 0}, {15, 0}, {25, 3}, {99, 3}}},
        {"a short delay list filled with the frame delay",
         "anim=\"loop\" framedelay=\"10\" perframedelay=\"7,0\"",
         ImageAnimInfo::kLoop,
         4,
         {7, 10, 10, 10},
         {},
         37,
         {{6, 0}, {7, 1}, {36, 3}}},
        {"begin and end delays over the list",
         "anim=\"loop\" framedelay=\"10\" perframedelay=\"1,2,3,4\" begindelay=\"9\" enddelay=\"8\"",
         ImageAnimInfo::kLoop,
         4,
         {9, 2, 3, 8},
         {},
         22,
         {{8, 0}, {9, 1}, {14, 3}}},
        {"ping-pong makes its own map",
         "anim=\"pingpong\" framedelay=\"10\" framemap=\"3,3\"",
         ImageAnimInfo::kPingPong,
         6,
         {},
         {0, 1, 2, 3, 2, 1},
         60,
         {{35, 3}, {45, 2}}},
        {"no animation, no lists",
         "perframedelay=\"5,5\" framemap=\"1,0\"",
         ImageAnimInfo::kNone,
         1,
         {},
         {},
         0,
         {{20, 0}}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case its own variant, so that no two share a cached image.
        const std::string id = "anim" + std::to_string(++n);
        // Two rows and two columns divide the 2 x 2 picture into four cells of one pixel.
        parse(fixture("<Image id=\"" + id + "\" path=\"img/cel.png\" rows=\"2\" cols=\"2\" variant=\"" + id +
                      "\" " + c.attributes + "/>\n"));
        SharedItemRef<TideImage> image = manager->GetImageLoadOnRender(wide("M_" + id), nullptr);
        ASSERT_NE(image.Get(), nullptr);
        const ImageAnimInfo info = image.Get()->GetAnimInfo();
        EXPECT_EQ(info.type, c.type);
        // A map sets the number of frames, so three entries give three frames although there are
        // four cells. Ping-pong goes up and back without repeating the ends: 4 + 2 is 6, and the
        // written map is ignored.
        EXPECT_EQ(info.frameCount, c.frameCount);
        EXPECT_EQ(info.frameDelays, c.delays);
        EXPECT_EQ(info.frameMap, c.map);
        EXPECT_EQ(info.totalTime, c.totalTime);
        for (const auto& [time, cell] : c.cellAt)
            EXPECT_EQ(image.Get()->GetAnimCell(time), cell) << "at " << time;
        // The reference is given up before the manager that loaded the image is replaced.
        image.Release();
        // The next case parses the complete fixture again with the same ids, so it needs a manager
        // that has none of them defined yet.
        manager = std::make_unique<ResourceManager>();
    }
}

TEST_F(ResourceLoadTest, DeferredImagesGetTheirPicturesBeforeDrawing) {
    parse(fixture());
    ASSERT_TRUE(manager->LoadResources(L"Menu"));
    // Cleared after loading, so the uploads counted below are those made by PrepareDeferredImages.
    DrawLog::clear();
    EXPECT_TRUE(manager->PrepareDeferredImages());
    // Both file images (red and its turned variant) are uploaded now.
    EXPECT_EQ(DrawLog::only({"loadPictureFromPtr", "makePictureFromArray"}).size(), 2u);
}

// Records can be added without a manifest. They go into the group set by SetCurrentGroup, and an
// id can be defined once across groups.
TEST_F(ResourceLoadTest, ImagesDefinedByCodeJoinTheCurrentGroup) {
    manager->SetCurrentGroup(L"inv");
    manager->AddImageResInfoToCurrentResGroup(L"key", wide(res()) + L"/Img/Red.png");
    const ResourceManager::ImageRes* key = manager->GetImageRes(L"key");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->path, wide(res()) + L"/Img/Red.png"); // as given
    EXPECT_EQ(key->group, L"inv");
    EXPECT_TRUE(key->useAlpha);
    EXPECT_EQ(key->colorize[0], -1);

    manager->SetCurrentGroup(L"other");
    manager->AddImageResInfoToCurrentResGroup(L"key", L"elsewhere.png");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "err");
    EXPECT_EQ(boxes.boxes[0].text,
              "ResourceManager::AddImageResInfoToCurrentResGroup : ERROR : Resource already defined.");
    EXPECT_EQ(manager->GetImageRes(L"key"), key);
    // The second definition is refused and the id still finds the first record, but the group that
    // was current gains an entry all the same.
    EXPECT_EQ(manager->GetGroup(L"other")->size(), 1u);
    // Forgetting the second group leaves the first record in place.
    manager->DeleteGroup(L"other");
    EXPECT_EQ(manager->GetImageRes(L"key"), key);
    EXPECT_TRUE(manager->LoadResources(L"inv"));
    // The path was given with capitals and kept that way, and the group loads from it like one
    // read from a manifest.
    EXPECT_NE(manager->GetImageRes(L"key")->image.Get(), nullptr);
}

TEST_F(ResourceLoadTest, FolderManifestsFormOneGroupNamedByTheirFolder) {
    // The Resources element has no id, so the group takes its name from the folder. The picture is
    // written as "Rock.png" here and stored as "rock.png".
    dir.write("Levels/Cave/resources.xml",
              "<ResourceManifest><Resources><Image id=\"rock\" path=\"Rock.png\"/>"
              "</Resources></ResourceManifest>");
    writePng(dir, "Levels/Cave/rock.png", 2, 2, [](int, int) { return loadPx(1, 2, 3); });
    // The backslash at the end is turned into a slash, so the folder can be joined directly with
    // the names that follow.
    manager->SetResourceFolder(wide(dir.path()) + L"/levels\\");
    EXPECT_EQ(manager->GetResourceFolder(), wide(dir.path()) + L"/levels/");
    ASSERT_TRUE(manager->LoadFolderResources(L"Cave/")) << narrow(manager->GetErrorText());
    // The slash of "Cave/" is not part of the group name, and the capital stays; the record's path
    // below is lower-cased as a whole.
    const std::wstring group = wide(dir.path()) + L"/levels/Cave";
    const ResourceManager::ImageRes* rock = manager->GetImageRes(L"rock");
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->group, group);
    EXPECT_EQ(rock->path, Tide::StringToLowerW(group) + L"/rock.png");
    EXPECT_NE(rock->image.Get(), nullptr);
    EXPECT_TRUE(manager->IsGroupLoaded(group));
    // The folder serves as the default path only while its manifest is read; left in place, it
    // would be put before paths read later.
    EXPECT_EQ(manager->GetDefaultPath(), L"");

    EXPECT_TRUE(manager->DeleteFolderResources(L"Cave"));
    // Deleting a folder removes the definition too, not just the loaded picture.
    EXPECT_EQ(manager->GetImageRes(L"rock"), nullptr);

    // A missing folder manifest both returns false and shows a message box that names the full
    // path.
    EXPECT_FALSE(manager->LoadFolderResources(L"Nowhere"));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "ResourceManager Error");
    EXPECT_EQ(boxes.boxes[0].text,
              "Tide::ResourceManager::ParseResourcesFile : ERROR : Resource file not found: " + dir.path() +
                  "/levels/Nowhere/resources.xml");
}

TEST_F(ResourceLoadTest, MoviesAreOpenedOwnedAndFreedByTheirRecords) {
    testsupport::MovieLayout layout;
    layout.frames = 2;
    const std::string movieBytes = testsupport::makeTestMovie(layout);
    ASSERT_FALSE(movieBytes.empty());
    dir.write("Res/Video/Intro.ogv", movieBytes);
    parse(
        "<ResourceManifest><Resources id=\"v\"><SetDefaults path=\"" + res() +
        "\"/><Movie id=\"intro\" path=\"video/intro.ogv\" preload=\"\"/></Resources>"
        "<Resources id=\"gone\"><Movie id=\"none\" path=\"video/none.ogv\"/></Resources></ResourceManifest>");
    ASSERT_TRUE(manager->LoadResources(L"v")) << narrow(manager->GetErrorText());
    // The record owns the movie and this is a bare pointer to it, so it must not be used once
    // DeleteResources has run.
    Tide::TideMovie* movie = manager->GetMovieRes(L"intro")->movie;
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(manager->GetMovieThrow(L"intro"), movie);
    manager->DeleteResources(L"v");
    // The definition remains with a null pointer, and so does the one whose file could not be
    // opened below.
    EXPECT_EQ(manager->GetMovieRes(L"intro")->movie, nullptr);

    EXPECT_FALSE(manager->LoadResources(L"gone"));
    EXPECT_EQ(manager->GetErrorText(),
              L"Tide::ResourceManager::DoLoadMovie : ERROR : Failed to load Movie: " + lower(res()) +
                  L"/video/none.ogv");
    EXPECT_EQ(manager->GetMovieRes(L"none")->movie, nullptr);
}

} // namespace
