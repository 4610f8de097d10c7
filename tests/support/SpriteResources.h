#pragma once
#include "engine/KImage.h"
#include "engine/KResource.h"
#include "framework/AppServices.h"
#include "framework/FontManager.h"
#include "framework/ImageManager.h"
#include "framework/ResourceManager.h"
#include "tests/support/BitmapFontFixture.h"
#include "tests/support/RecordingBackEnd.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// Writes a w x h opaque PNG under `dir`.
inline void writeTestPng(const TempDir& dir, const std::string& name, int w, int h) {
    KImage image;
    if (!image.allocatePixels(w, h)) return;
    for (int i = 0; i < w * h; ++i)
        image.getPixels()[i] = KImage::makePixel(200, 100, 50, 255);
    image.setHasAlpha(true);
    unsigned char* bytes = nullptr;
    size_t count = 0;
    if (KImage::encode(K_IMAGE_PNG, &image, &bytes, &count)) {
        dir.write(name, std::string(reinterpret_cast<char*>(bytes), count));
        delete[] bytes;
    }
}

// The resources sprites, texts and clouds are tested with, written small into a temporary folder
// and read through a real resource manager registered for the objects to find:
//  "grid"  8 x 4 pixels, 2 x 2 cels of 4 x 2, with a triangle polygon;
//  "big"   9 x 9 pixels, 3 x 3 cels;
//  "wide"  101 x 2 pixels;
//  "atlas" 11 x 21 pixels with the cells "leaf" (a polygon) and "stem", and "lost" whose atlas
//          image has no file;
//  "walk"  frames 0-3 of "grid" at 8 fps, once; "spin" the same looped; "back" frames 8 down to 5
//          of "big" at 4 fps, looped; "shuffle" like "spin" with a random start; "still" at 0 fps and "empty"
//          without frames (both made so by code, as a damaged record would be).
//  sceneFont, a third copy opened directly, for a scene's default font;
//  "mainfont", "outlinefont" two copies of the bitmap test font (size 12, glyphs 4 pixels apart).
// Message boxes are recorded instead of shown; drawing goes to the recording back end.
class SpriteResources {
public:
    SpriteResources() {
        KResource::createFileSystemArchive();
        Tide::AppServices::SetImageCache(&images);
        Tide::AppServices::SetFontCache(&fonts);
        Tide::AppServices::SetResourceManager(&manager);
        writeBitmapFont(dir, "scenefont");
        sceneFontOpen = sceneFont.Open(wide("scenefont.xml"));
        writeBitmapFont(dir, "mainfont");
        writeBitmapFont(dir, "outlinefont");
        // The outline font gets a page of its own, as a real outline font has.
        std::string outline = TempDir::read(dir.file("outlinefont.xml"));
        outline.replace(outline.find("page0.png"), 9, "page1.png");
        dir.write("outlinefont.xml", outline);
        dir.write("page1.png", TempDir::read(dir.file("page0.png")));
        writeTestPng(dir, "grid.png", 8, 4);
        writeTestPng(dir, "big.png", 9, 9);
        writeTestPng(dir, "wide.png", 101, 2);
        writeTestPng(dir, "atlas.png", 11, 21);
        dir.write("atlas.xml",
                  "<?xml version=\"1.0\"?>\n<Atlas>\n"
                  "  <Cell id=\"leaf\" leftTopPos=\"0.5 0.25\" size=\"0.5 0.5\" poly=\"0,0,1,0,1,1\"/>\n"
                  "  <Cell id=\"stem\" leftTopPos=\"0 0\" size=\"1 0.5\"/>\n"
                  "</Atlas>\n");
        dir.write("lost.xml", "<?xml version=\"1.0\"?>\n<Atlas>\n"
                              "  <Cell id=\"lostcell\" leftTopPos=\"0 0\" size=\"1 1\"/>\n</Atlas>\n");
        dir.write(
            "resources.xml",
            "<?xml version=\"1.0\"?>\n<ResourceManifest>\n  <Resources id=\"sprites\">\n"
            "    <SetDefaults path=\"" +
                dir.path() +
                "\"/>\n"
                "    <Image id=\"grid\" path=\"grid.png\" rows=\"2\" cols=\"2\" poly=\"0,0,1,0,0,1\"/>\n"
                "    <Image id=\"big\" path=\"big.png\" rows=\"3\" cols=\"3\"/>\n"
                "    <Image id=\"wide\" path=\"wide.png\"/>\n"
                "    <Image id=\"atlas\" path=\"atlas.png\" atlasXml=\"atlas.xml\"/>\n"
                "    <Image id=\"lostatlas\" path=\"missing.png\" atlasXml=\"lost.xml\"/>\n"
                "    <Font id=\"mainfont\" path=\"mainfont.xml\"/>\n"
                "    <Font id=\"outlinefont\" path=\"outlinefont.xml\"/>\n"
                "    <Animation id=\"walk\" imgname=\"grid\" frames=\"0-3\" fps=\"8\"/>\n"
                "    <Animation id=\"spin\" imgname=\"grid\" frames=\"0-3\" fps=\"8\" looped=\"\"/>\n"
                "    <Animation id=\"back\" imgname=\"big\" frames=\"8-5\" fps=\"4\" looped=\"\"/>\n"
                "    <Animation id=\"still\" imgname=\"grid\" frames=\"0-3\" fps=\"0\"/>\n"
                "    <Animation id=\"shuffle\" imgname=\"grid\" frames=\"0-3\" fps=\"8\" looped=\"\" "
                "randomstart=\"\"/>\n"
                "    <Animation id=\"empty\" imgname=\"grid\" frames=\"0-3\" fps=\"8\"/>\n"
                "  </Resources>\n</ResourceManifest>\n");
        parsed = manager.ParseResourcesFile(wide("resources.xml"));
        if (Tide::ResourceManager::AnimationRes* still = manager.GetAnimationRes(L"still")) still->fps = 0.0f;
        if (Tide::ResourceManager::AnimationRes* empty = manager.GetAnimationRes(L"empty"))
            empty->frames.clear();
    }
    ~SpriteResources() {
        manager.DeleteResources(L"");
        Tide::AppServices::SetResourceManager(nullptr);
        Tide::AppServices::SetImageCache(nullptr);
        Tide::AppServices::SetFontCache(nullptr);
    }
    SpriteResources(const SpriteResources&) = delete;
    // The wide path of a file in the folder.
    std::wstring wide(const std::string& name) const {
        const std::string path = dir.file(name);
        return std::wstring(path.begin(), path.end());
    }
    SpriteResources& operator=(const SpriteResources&) = delete;

    RecordingBackEnd backEnd;
    RecordingMessageBoxSink boxes;
    TempDir dir;
    Tide::ImageManager images;
    Tide::FontManager fonts;
    Tide::ResourceManager manager;
    Tide::TideFont sceneFont;
    bool parsed = false;
    bool sceneFontOpen = false;
};

} // namespace testsupport
