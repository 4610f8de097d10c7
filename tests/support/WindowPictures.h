/*
 * Sets up a resource manager with the pictures, texts, fonts and cursor that the in-game windows
 * ask for. The constructor does all the work in two steps: MenuPictures takes the picture ids and
 * text keys, then a second manifest with the fonts and the cursor is written into its folder and
 * parsed by the same manager. `parsed` tells whether both steps went through, so a test should
 * check it before opening a window.
 */
#pragma once
#include "platform/TextCodec.h"
#include "tests/support/MenuPictures.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// The pictures, fonts and texts of the in-game windows (pause menu, help, settings, profiles,
// player name) on top of the dialogs' own, for tests that open the windows in a plain scene. Every
// key the windows show gets a text, so a missing one still shows up as the string table's error.
class WindowPictures {
public:
    // The three lists further down drive this: another picture, font or text key needs only an
    // entry there, no code here.
    explicit WindowPictures(Tide::ResourceManager& manager) {
        std::vector<std::string> pictures = MenuPictures::DialogPictures();
        for (const char* id : kPictures)
            pictures.push_back(id);
        std::vector<MenuPictures::Entry> strings;
        for (const char* key : kKeys)
            strings.push_back({key, ""});
        // Has to come before the second manifest is put together: the folder's path goes into that
        // XML as the default path, and the fonts and the cursor name their files relative to it.
        menu = std::make_unique<MenuPictures>(manager, pictures, strings);
        // The fonts the windows name beyond the dialogs', as the same bitmap test font.
        std::string xml = "<?xml version=\"1.0\"?>\n<ResourceManifest>\n  <Resources id=\"windowtest\">\n"
                          "    <SetDefaults path=\"" +
                          menu->dir.path() + "\"/>\n";
        for (const char* font : kFonts)
            xml += std::string("    <Font id=\"") + font + "\" path=\"menufont.xml\"/>\n";
        // The drawn cursor the settings window switches on.
        xml +=
            "    <Image id=\"IMAGE_CURSOR_ARROW\" path=\"menu.png\" rows=\"2\" cols=\"2\"/>\n"
            "    <Animation id=\"ANIM_CURSOR_ARROW\" imgname=\"IMAGE_CURSOR_ARROW\" frames=\"0-3\" fps=\"8\" "
            "looped=\"1\"/>\n";
        // The cursor picture above is cut into 2 x 2 cells, which gives the four frames 0-3 of its
        // animation; at 8 frames a second one loop takes half a second. The animation finds its
        // picture by id, so the two ids must stay equal.
        xml += "  </Resources>\n</ResourceManifest>\n";
        menu->dir.write("windows.xml", xml);
        // The second manifest is not even tried when the first failed, so `parsed` is true only if
        // both were read.
        parsed = menu->parsed &&
                 manager.ParseResourcesFile(platform::TextCodec::fromUtf8(menu->dir.file("windows.xml")));
    }

    static constexpr const char* kPictures[] = {
        "IMAGE_options_menuback",
        "IMAGE_MenuGame_no-options_f",
        "IMAGE_infohelp_help-back_f",
        "IMAGE_options_optionsback",
        "IMAGE_options_progressbar",
        "IMAGE_options_slider",
        "IMAGE_options_checkbutton",
        "IMAGE_button-ok-light_lm2",
        "IMAGE_MenuOptions_difficulty-levels_lm2",
        "IMAGE_MenuOptions_music-unactive_f",
        "IMAGE_MenuOptions_sound-unactive_f",
        "IMAGE_MenuOptions_fullscreen-point-unactive_f",
        "IMAGE_MenuOptions_cursor-point-unactive_f",
        "IMAGE_options_profileback",
        "IMAGE_options_profileenter",
    };
    // Each id becomes a Font element on the one menufont.xml, so texts in these fonts differ by id
    // but not by glyphs.
    static constexpr const char* kFonts[] = {"FONT_MINION24_ONLY_USER_NAME", "FONT_GEORGIA18"};
    static constexpr const char* kKeys[] = {"TT_OK",
                                            "TT_CANCEL",
                                            "TT_YES",
                                            "TT_NO",
                                            "TT_MENU",
                                            "TT_CONTINUE",
                                            "TT_OPTIONS",
                                            "TT_HELP",
                                            "TT_P_MAIN_MENU",
                                            "DLG_GAME_CAPTION",
                                            "DLG_GO_TO_MAIN_MENU",
                                            "TT_mCursorTextID",
                                            "TT_mFingerTextID",
                                            "TT_mHandTextID",
                                            "TT_mDirectionTextID",
                                            "TT_mZooTT_mTextID",
                                            "TT_mZoom_TextID",
                                            "TT_mJournalTextID",
                                            "TT_mHintTextID",
                                            "TT_mInvTextID",
                                            "TT_mMenu_TextID",
                                            "TT_mSkip_TextID",
                                            "TT_mHOTextID",
                                            "GAME_MODE_CAPTION",
                                            "SMALL_RESOLUTION_CAPTION",
                                            "SMALL_RESOLUTION_TEXT",
                                            "TT_CHANGE_PLAYER",
                                            "TT_ADD",
                                            "TT_DELETE",
                                            "TT_DELETE_PLAYER",
                                            "TT_DEL_PLAYER_CONFRM",
                                            "TT_NEW_PLAYER",
                                            "TT_NAME_EXISTS"};

    // Keeps the folder that the second manifest points into reachable for as long as this object
    // lives.
    std::unique_ptr<MenuPictures> menu;
    bool parsed = false;
};

} // namespace testsupport
