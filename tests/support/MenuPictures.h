#pragma once
#include "framework/AppServices.h"
#include "framework/ResourceManager.h"
#include "framework/StringManager.h"
#include "platform/TextCodec.h"
#include "tests/support/BitmapFontFixture.h"
#include "tests/support/SpriteResources.h"
#include "tests/support/TempDir.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// The pictures of the dialogs and their caption buttons.
inline constexpr const char* kDialogPictures[] = {
    "IMAGE_FG_BLACK",       "IMAGE_options_infoback", "IMAGE_options_confirmback", "IMAGE_options_button",
    "IMAGE_yesNo_left",     "IMAGE_yesNo_left_light", "IMAGE_yesNo_right",         "IMAGE_yesNo_right_light",
    "IMAGE_profileBtn",     "IMAGE_profileBtnLight",  "IMAGE_profileBtn_no",       "IMAGE_options_nameoff",
    "IMAGE_modes_ok_light", "IMAGE_menu_btn"};
// The fonts of the dialogs, the monologue and the guide.
inline constexpr const char* kMenuFonts[] = {"FONT_Georgia32", "FONT_Georgia32Shadow", "FONT_VANI24",
                                             "FONT_MINION24"};

// Pictures, fonts and texts for the menu tests: every picture id given as a small PNG (4 cels of a 2 x 2
// grid, so buttons can show their cels), every font as the bitmap test font, and a string table
// giving each key the text "text of " + key (or the text given). Parsed into the resource manager
// handed in; the string table is registered for the text objects while the helper lives.
class MenuPictures {
public:
    struct Entry {
        std::string key;
        std::string text;
    };

    MenuPictures(Tide::ResourceManager& manager, const std::vector<std::string>& pictures,
                 const std::vector<Entry>& strings) {
        writeTestPng(dir, "menu.png", 16, 16);
        writeBitmapFont(dir, "menufont");
        std::string xml = "<?xml version=\"1.0\"?>\n<ResourceManifest>\n  <Resources id=\"menutest\">\n"
                          "    <SetDefaults path=\"" +
                          dir.path() + "\"/>\n";
        for (const std::string& id : pictures)
            xml += "    <Image id=\"" + id + "\" path=\"menu.png\" rows=\"2\" cols=\"2\"/>\n";
        for (const char* font : kMenuFonts)
            xml += std::string("    <Font id=\"") + font + "\" path=\"menufont.xml\"/>\n";
        xml += "  </Resources>\n</ResourceManifest>\n";
        dir.write("menu.xml", xml);
        parsed = manager.ParseResourcesFile(platform::TextCodec::fromUtf8(dir.file("menu.xml")));

        std::string table = "<Stringlist lang=\"en\">\n";
        for (const Entry& entry : strings)
            table += "<Text id=\"" + entry.key + "\">" +
                     (entry.text.empty() ? "text of " + entry.key : entry.text) + "</Text>\n";
        table += "</Stringlist>\n";
        dir.write("strings.xml", table);
        this->table = std::make_unique<Tide::StringManager>(
            platform::TextCodec::fromUtf8(dir.file("strings.xml")), L"en");
        m_previousTable = Tide::AppServices::GetStringManager();
        Tide::AppServices::SetStringManager(this->table.get());
    }
    ~MenuPictures() { Tide::AppServices::SetStringManager(m_previousTable); }
    MenuPictures(const MenuPictures&) = delete;
    MenuPictures& operator=(const MenuPictures&) = delete;

    static std::vector<std::string> DialogPictures() {
        return std::vector<std::string>(std::begin(kDialogPictures), std::end(kDialogPictures));
    }

    TempDir dir;
    std::unique_ptr<Tide::StringManager> table;
    bool parsed = false;

private:
    Tide::StringManager* m_previousTable = nullptr;
};

} // namespace testsupport
