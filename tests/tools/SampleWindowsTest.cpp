// The in-game windows' part of the sample tree, written on its own: every picture the pause menu,
// help page, settings, profiles and player-name windows name is defined in the start-up group and
// decodes, the cel pictures have their cels, the drawn arrow cursor and the name field's font are
// defined, every text the windows own has a line, and the voice test sample lies where the settings
// window plays it from.
#include "core/XMLElement.h"
#include "core/XMLParser.h"
#include "engine/KImage.h"
#include "platform/FileSystem.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"
#include "tests/support/WindowPictures.h"
#include "tools/SamplePart.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using testsupport::narrow;

namespace sampledata {
void AddWindows(SamplePartFiles& out);
}

namespace {

struct Entry {
    std::string group, file, imageName;
    int cels = 1;
};

// Image, animation and font ids (with their prefixes) of a manifest.
std::map<std::string, Entry> ReadWindowsManifest(const std::string& path) {
    std::map<std::string, Entry> ids;
    Tide::XMLParser parser;
    if (!parser.OpenFileNarrow(platform::FileSystem::resolve(path))) return ids;
    std::string group, prefix, folder;
    Tide::XMLElement e;
    while (parser.NextElement(&e)) {
        if (e.type != Tide::XMLElement::kStartTag) continue;
        if (e.value == L"Resources") group = narrow(e.GetAttribute(L"id", L""));
        if (e.value == L"SetDefaults") {
            prefix = narrow(e.GetAttribute(L"idprefix", L""));
            folder = narrow(e.GetAttribute(L"path", L""));
        }
        if (e.value != L"Image" && e.value != L"Animation" && e.value != L"Font") continue;
        Entry entry{group, folder + "/" + narrow(e.GetAttribute(L"path", L"")),
                    narrow(e.GetAttribute(L"imgname", L"")),
                    e.GetAttributeInt(L"rows", 1) * e.GetAttributeInt(L"cols", 1)};
        ids[prefix + narrow(e.GetAttribute(L"id", L""))] = entry;
    }
    return ids;
}

bool WindowPictureDecodes(const std::string& path) {
    std::vector<unsigned char> bytes;
    KImage image;
    return platform::FileSystem::readFile(path, bytes) &&
           KImage::decode(K_IMAGE_PNG, bytes.data(), bytes.size(), &image) && image.getWidth() > 0;
}

} // namespace

TEST(SampleWindowsTest, EveryPictureFontTextAndSoundOfTheWindowsIsInTheTree) {
    sampledata::SamplePartFiles part;
    sampledata::AddWindows(part);
    testsupport::TempDir tree;
    for (const auto& [path, bytes] : part.files)
        tree.write(path, bytes);
    tree.write("resources.xml", "<?xml version=\"1.0\"?>\n<ResourceManifest>\n" + part.resources +
                                    "</ResourceManifest>\n");
    const std::map<std::string, Entry> ids = ReadWindowsManifest(tree.file("resources.xml"));

    // The dialogs' own pictures and the shared fonts come with the dialogs' part.
    const std::set<std::string> dialogs(std::begin(testsupport::kDialogPictures),
                                        std::end(testsupport::kDialogPictures));
    for (const char* id : testsupport::WindowPictures::kPictures) {
        SCOPED_TRACE(id);
        if (dialogs.count(id) != 0) continue;
        auto it = ids.find(id);
        ASSERT_NE(it, ids.end());
        EXPECT_EQ(it->second.group, "map") << "loaded at start-up";
        EXPECT_TRUE(WindowPictureDecodes(tree.file(it->second.file)));
    }
    EXPECT_EQ(ids.at("IMAGE_options_slider").cels, 3) << "normal, hover, dragged";
    EXPECT_EQ(ids.at("IMAGE_options_checkbutton").cels, 2) << "set, cleared";
    EXPECT_EQ(ids.at("IMAGE_button-ok-light_lm2").cels, 3) << "normal, hover, pressed";
    ASSERT_EQ(ids.count("ANIM_CURSOR_ARROW"), 1u);
    EXPECT_EQ(ids.at("ANIM_CURSOR_ARROW").imageName, "IMAGE_CURSOR_ARROW");
    ASSERT_EQ(ids.count("IMAGE_CURSOR_ARROW"), 1u);
    EXPECT_TRUE(WindowPictureDecodes(tree.file(ids.at("IMAGE_CURSOR_ARROW").file)));
    EXPECT_EQ(ids.count("FONT_MINION24_ONLY_USER_NAME"), 1u);

    // The texts the windows own; OK, cancel, yes, no and the difficulty caption are the dialogs'
    // and the difficulty dialog's.
    const std::set<std::string> elsewhere{"TT_OK", "TT_CANCEL", "TT_YES", "TT_NO", "GAME_MODE_CAPTION"};
    for (const char* key : testsupport::WindowPictures::kKeys) {
        if (elsewhere.count(key) != 0) continue;
        EXPECT_NE(part.strings.find(std::string("<Text id=\"") + key + "\">"), std::string::npos) << key;
    }
    EXPECT_TRUE(platform::FileSystem::exists(tree.file("res/sounds/voices/test_sound.ogg")));
}
