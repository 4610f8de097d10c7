// The words on the sample tree's buttons: every picture a button of the menus, the HUD, the
// dialogs, the guide, the credits, the pause menu, the help, the profiles, the options and the
// extras shows carries its caption and shows at rest; the buttons that show nothing of their own
// until the pointer comes (hover glows, dialog buttons whose picture is hidden) are drawn into the
// picture beneath them; the backgrounds under the dark texts of the dialogs, the achievement
// pop-up and the achievements screen's hint panel are light; the lights added over words (the
// map's, the journal's, the main menu's, the HUD menu plate's) leave them dark; and the lights
// over words (the mini-game panel's, the sea-life menu's) leave them clear.
#include "engine/KImage.h"
#include "engine/KResource.h"
#include "framework/ResourceManager.h"
#include "platform/FileSystem.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/TextHelpers.h"
#include "tools/SampleCaptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using testsupport::narrow;
using testsupport::wide;

namespace {

// Every picture of a button the game's screens name (without "IMAGE_").
const char* const kButtonPictures[] = {
    // main menu: the pictures at rest of the six buttons (their glows and pressed pictures are
    // lights over them); the stand-in for a switched-off options button; the three swinging
    // buttons' three pictures
    "MainMenu_play-base_f", "MainMenu_options-base_f", "MainMenu_no-options_f", "MainMenu_exit-base_f",
    "MainMenu_achivements-base_f", "MainMenu_credits-base_f", "MainMenu_if-not-you-base_f",
    "MainMenu_album-light_f", "MainMenu_album-not-push_f", "MainMenu_album-base_f", "MainMenu_extras-light_f",
    "MainMenu_extras-not-push_f", "MainMenu_extras-base_f", "MainMenu_guide-light_f",
    "MainMenu_guide-not-push_f", "MainMenu_guide-base_f",
    // loading screen: the words shown while it loads and when a click leads on
    "LoadingMenu_loading_text_loading_f", "LoadingMenu_loading_text_continue_f",
    // credits, sea-life menu, strategy guide, achievements screen
    "Credits_close_on_f", "MenuMarineInhabitants_sea-creatures-album-pressed_f",
    "MenuMarineInhabitants_aquarium-presssed_f", "MenuMarineInhabitants_dolphin's-pool-pressed_f",
    "MenuMarineInhabitants_exit-pressed_f", "CE-GUI-Strategy-Guide_exit_lm2",
    "CE-GUI-Strategy-Guide_menu_lm2", "CE-GUI-Strategy-Guide_left-arrow_f",
    "CE-GUI-Strategy-Guide_right-arrow_f", "Achivments_button-base_f", "Achivments_button-push_f",
    // HUD and tutorial (the menu plate's light under the pointer is a light over it)
    "GAMEUI_MENUBTN", "GameSceneGui_guide_f", "GameSceneGui_hint-darkhint_f", "GameSceneGui_hint-skipblack",
    "TutorialWindow_skip_button", "TutorialWindow_skip_button1",
    // the journal's cover on the HUD at rest and under the pointer, the inventory's pin, the
    // journal's page corners, the mini-game panel's reset and rules
    "inventory_journa-induced_f", "journal-open_f", "inventory_spider", "Journal_corner-left_f",
    "Journal_corner-right_f", "MenuInventory_mg-button-reset_f", "MenuInventory_mg-button-info_f"};

// The buttons that show nothing of their own at rest, by the picture beneath them and their centre
// on the screen.
struct Beneath {
    const char* backdrop;
    float x, y;
    bool words; // false: the button's own caption text shows over the shape
};
const Beneath kHiddenButtons[] = {
    {"options_infoback", 639, 500, false},                  // message box: OK
    {"options_confirmback", 584, 497, false},               // question box: yes
    {"options_confirmback", 694, 498, false},               // question box: no
    {"options_profileenter", 575, 510, false},              // player name: OK
    {"options_profileenter", 687, 510, false},              // player name: cancel
    {"infohelp_help-back_f", 634, 592, true},               // help: OK
    {"options_optionsback", 626, 584, true},                // options: OK
    {"difficultylevel_difficulty-back_f", 652, 603, false}, // difficulty: OK
    {"Credits_background_f", 1038, 436, true},              // credits: close
    {"CE-GUI-Strategy-Guide_background_f", 497, 718, true}, // guide: close
    {"CE-GUI-Strategy-Guide_background_f", 771, 719, true}, // guide: contents
    {"MenuMarineInhabitants_background_f", 390, 344, true}, // sea life: album
    {"MenuMarineInhabitants_background_f", 627, 344, true}, // sea life: aquarium
    {"MenuMarineInhabitants_background_f", 864, 344, true}, // sea life: dolphin pool
    {"MenuMarineInhabitants_background_f", 628, 585, true}, // sea life: exit
    {"Velkor-MAP_background_f", 653, 714, true},            // map: exit
    {"Velkor-MAP_background_f", 876, 714, true},            // map: journal
    {"Journal_background_f", 497, 718, true},               // journal: exit
    {"Journal_background_f", 771, 719, true},               // journal: map
    {"Journal_background_f", 221, 618, true},               // journal: previous pages
    {"Journal_background_f", 1062, 565, true},              // journal: next pages
    {"Journal_no-map-patch_f", 633, 716, true},             // journal without the map: exit
    {"MenuInventory_compas-base_f", 182, 619, true},        // the compass: its word
};

int Luminance(uint32_t pixel) {
    return (int(pixel & 0xFF) * 299 + int((pixel >> 8) & 0xFF) * 587 + int((pixel >> 16) & 0xFF) * 114) /
           1000;
}

int Alpha(uint32_t pixel) {
    return int(pixel >> 24);
}

class SampleCaptions : public testsupport::SampleTreeTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(TreeWritten());
        KResource::createFileSystemArchive();
        ASSERT_TRUE(m_manager.ParseResourcesFile(wide(TreePath() + "/res/resdb/resources.xml")))
            << narrow(m_manager.GetErrorText());
    }

    // The picture's first cel, decoded from the tree; false when it is not there.
    ::testing::AssertionResult FirstCel(const std::string& id, KImage& image, int& width, int& height) {
        const Tide::ResourceManager::ImageRes* res = m_manager.GetImageRes(wide("IMAGE_" + id));
        if (res == nullptr) return ::testing::AssertionFailure() << id << " is not in the manifest";
        std::vector<unsigned char> bytes;
        if (!platform::FileSystem::readFile(TreePath() + "/" + narrow(res->path), bytes) ||
            !KImage::decode(K_IMAGE_PNG, bytes.data(), bytes.size(), &image))
            return ::testing::AssertionFailure() << id << ": " << narrow(res->path) << " does not decode";
        width = image.getWidth() / std::max(1, res->columns);
        height = image.getHeight() / std::max(1, res->rows);
        return ::testing::AssertionSuccess();
    }
    static uint32_t At(const KImage& image, int x, int y) {
        return image.getPixels()[size_t(y) * size_t(image.getWidth()) + size_t(x)];
    }

    testsupport::RecordingMessageBoxSink m_boxes;
    Tide::ResourceManager m_manager;
};

} // namespace

TEST_F(SampleCaptions, TheCaptionTableNamesEveryButtonPictureTheScreensShow) {
    for (const char* id : kButtonPictures)
        EXPECT_FALSE(sampledata::SampleCaptionOf(id).empty()) << id;
    // And every button that shows nothing at rest is drawn into the picture beneath it.
    for (const Beneath& b : kHiddenButtons) {
        const auto& table = sampledata::SampleBackdropButtons();
        const bool drawn =
            std::any_of(table.begin(), table.end(), [&](const sampledata::SampleBackdropButton& d) {
                return b.backdrop == std::string(d.backdrop) && std::abs(d.x - b.x) < 1 &&
                       std::abs(d.y - b.y) < 1 && d.plate && (d.caption[0] != '\0') == b.words;
            });
        EXPECT_TRUE(drawn) << b.backdrop << " at " << b.x << ", " << b.y;
    }
}

TEST_F(SampleCaptions, EveryButtonPictureShowsItsWordsOnAPlateAtRest) {
    for (const char* id : kButtonPictures) {
        SCOPED_TRACE(id);
        KImage image;
        int width = 0, height = 0;
        ASSERT_TRUE(FirstCel(id, image, width, height));
        // The plate of the first cel (the normal state): the run of opaque columns along its middle
        // row, most of the picture's width (the HUD's menu and guide plates leave the part of their
        // pictures clear that reaches under a search's list); its middle opaque, with words on it
        // that stand apart from it.
        int plateLeft = 0, plateRight = -1;
        for (int x = 0, runStart = 0; x <= width; ++x) {
            if (x < width && Alpha(At(image, x, height / 2)) >= 250) continue;
            if (x - runStart > plateRight - plateLeft + 1) plateLeft = runStart, plateRight = x - 1;
            runStart = x + 1;
        }
        const int plateWidth = plateRight - plateLeft + 1;
        EXPECT_GE(plateWidth * 3, width * 2) << "the plate fills most of the picture";
        int opaque = 0, darkest = 255, lightest = 0, total = 0;
        for (int y = height / 4; y < height * 3 / 4; ++y)
            for (int x = plateLeft + plateWidth / 8; x < plateLeft + plateWidth * 7 / 8; ++x) {
                const uint32_t pixel = At(image, x, y);
                ++total;
                if (Alpha(pixel) < 250) continue;
                ++opaque;
                darkest = std::min(darkest, Luminance(pixel));
                lightest = std::max(lightest, Luminance(pixel));
            }
        EXPECT_EQ(opaque, total) << "the normal state shows whole";
        EXPECT_GE(lightest - darkest, 120) << "words stand apart from their plate";
    }
}

TEST_F(SampleCaptions, ButtonsThatShowNothingAtRestAreDrawnOnThePictureBeneath) {
    const auto& backdrops = sampledata::SampleBackdrops();
    for (const Beneath& b : kHiddenButtons) {
        SCOPED_TRACE(std::string(b.backdrop) + " at " + std::to_string(int(b.x)) + ", " +
                     std::to_string(int(b.y)));
        const auto box =
            std::find_if(backdrops.begin(), backdrops.end(), [&](const sampledata::SampleBackdrop& d) {
                return b.backdrop == std::string(d.picture);
            });
        ASSERT_NE(box, backdrops.end());
        KImage image;
        int width = 0, height = 0;
        ASSERT_TRUE(FirstCel(b.backdrop, image, width, height));
        // The button's middle third, in the picture's pixels.
        const float scaleX = width / box->width, scaleY = height / box->height;
        const int cx = int((b.x - (box->x - box->width / 2)) * scaleX);
        const int cy = int((b.y - (box->y - box->height / 2)) * scaleY);
        int face = 0, words = 0, total = 0;
        const sampledata::Rgb plate = b.words ? sampledata::kCaptionFace : sampledata::kShapeFace;
        const uint32_t plateFace = uint32_t(plate.r) | uint32_t(plate.g) << 8 | uint32_t(plate.b) << 16;
        for (int y = cy - 4; y <= cy + 4; ++y)
            for (int x = cx - 12; x <= cx + 12; ++x) {
                const uint32_t pixel = At(image, x, y);
                ++total;
                const int r = int(pixel & 0xFF), g = int((pixel >> 8) & 0xFF), bl = int((pixel >> 16) & 0xFF);
                if (std::abs(r - plate.r) < 8 && std::abs(g - plate.g) < 8 && std::abs(bl - plate.b) < 8)
                    ++face;
                if (std::abs(Luminance(pixel) - Luminance(plateFace)) > 60) ++words;
            }
        EXPECT_GT(face, total / 4) << "the button's plate";
        if (b.words)
            EXPECT_GT(words, 0) << "and its words";
        else
            EXPECT_EQ(words, 0) << "a plain shape: the button's own caption shows on it";
    }
}

TEST_F(SampleCaptions, TheDialogsDarkTextsStandOnLightPaper) {
    // Where the dialogs draw their captions and texts (dark brown, 56, 36, 10), and the player-name
    // field (the typed name in the same brown): the picture beneath is light.
    struct Place {
        const char* backdrop;
        float boxX, boxY, boxWidth, boxHeight; // the picture on the screen
        float x, y;                            // a text's centre
    };
    const Place places[] = {
        {"options_infoback", 639, 393, 298, 320, 639, 333},
        {"options_infoback", 639, 393, 298, 320, 640, 410},
        {"options_confirmback", 640, 370, 316, 360, 641, 290},
        {"options_confirmback", 640, 370, 316, 360, 642, 370},
        {"options_profileenter", 632, 380, 316, 362, 642, 310},
        {"options_profileenter", 632, 380, 316, 362, 635, 405},
        {"options_profileenter", 632, 380, 316, 362, 560, 405},
        {"options_profileenter", 632, 380, 316, 362, 710, 405},
        {"options_menuback", 569, 356, 470, 536, 635, 246},
        {"options_profileback", 639, 383, 460, 592, 640, 240},
        {"infohelp_help-back_f", 640, 337, 900, 618, 404, 159},
        {"infohelp_help-back_f", 640, 337, 900, 618, 946, 466},
        {"options_optionsback", 684, 336, 556, 652, 684, 150},
        // the tutorial window (wherever it stands): its text in the middle
        {"TutorialWindow_background_f", 640, 384, 434, 422, 640, 384},
        {"TutorialWindow_background_f", 640, 384, 434, 422, 560, 330},
        {"TutorialWindow_background_f", 640, 384, 434, 422, 720, 440},
        // an achievement's pop-up: its title, the line below and the achievement's name
        {"found_achive_score_window_f_rect", 967, 126, 390, 248, 1004, 109},
        {"found_achive_score_window_f_rect", 967, 126, 390, 248, 1003, 141},
        {"found_achive_score_window_f_rect", 967, 126, 390, 248, 1005, 160},
        // the achievements screen's hint panel: a hovered place's text on one line or two
        {"Achivments_windows-gui-text_f", 1020, 84, 278, 168, 1018, 115},
        {"Achivments_windows-gui-text_f", 1020, 84, 278, 168, 960, 100},
        {"Achivments_windows-gui-text_f", 1020, 84, 278, 168, 1080, 118},
    };
    const int textLuminance = (56 * 299 + 36 * 587 + 10 * 114) / 1000;
    for (const Place& p : places) {
        SCOPED_TRACE(std::string(p.backdrop) + " at " + std::to_string(int(p.x)) + ", " +
                     std::to_string(int(p.y)));
        KImage image;
        int width = 0, height = 0;
        ASSERT_TRUE(FirstCel(p.backdrop, image, width, height));
        const int x = int((p.x - (p.boxX - p.boxWidth / 2)) * width / p.boxWidth);
        const int y = int((p.y - (p.boxY - p.boxHeight / 2)) * height / p.boxHeight);
        ASSERT_TRUE(x >= 0 && y >= 0 && x < width && y < height);
        const uint32_t pixel = At(image, x, y);
        EXPECT_EQ(Alpha(pixel), 255);
        EXPECT_GE(Luminance(pixel) - textLuminance, 120);
    }
}

TEST_F(SampleCaptions, TheLightsUnderThePointerLeaveTheWordsReadable) {
    // A light added to the button beneath (the map's, the journal's, the main menu's glows and
    // pressed lights, the HUD menu plate's): the words stay dark against their lit plate, so the
    // light adds little anywhere.
    const int inkLuminance =
        Luminance(uint32_t(sampledata::kCaptionInk.r) | uint32_t(sampledata::kCaptionInk.g) << 8 |
                  uint32_t(sampledata::kCaptionInk.b) << 16);
    for (const char* id :
         {"Velkor-MAP_exit-not-push_lm2", "Velkor-MAP_journal-light_lm2", "Journal_map-light_lm2",
          "Journal_exit-light_lm2", "Journal_no-map-exit-light_lm2", "cutscene_skip_light_lm2",
          "MainMenu_play-light_lm2", "MainMenu_play-not-push_lm2", "MainMenu_options-light_lm2",
          "MainMenu_options-not-push_lm2", "MainMenu_exit-light_lm2", "MainMenu_exit-not-push_lm2",
          "MainMenu_achievements-light_lm2", "MainMenu_achievements-not-push_lm2",
          "MainMenu_credits-light_lm2", "MainMenu_credits-not-push_lm2", "MainMenu_if-not-you-light_lm2",
          "MainMenu_if-not-you-not-push_lm2", "menubtnFront"}) {
        SCOPED_TRACE(id);
        KImage image;
        int width = 0, height = 0;
        ASSERT_TRUE(FirstCel(id, image, width, height));
        int most = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint32_t pixel = At(image, x, y);
                most = std::max(most, Luminance(pixel) * Alpha(pixel) / 255);
            }
        EXPECT_GT(most, 10) << "a light shows";
        EXPECT_LE(inkLuminance + most, 255 - 100) << "the lit words stand apart from their lit plate";
    }
    // A light drawn over its button (the mini-game panel's): clear over the button's words.
    struct Over {
        const char* light;
        float lightX, lightY, lightWidth, lightHeight; // around the panel's centre
        float buttonX, buttonY;
    };
    const Over over[] = {
        {"MenuInventory_mg-button-reset-light_lm2", 759, 27, 194, 104, 762, 38},
        {"MenuInventory_mg-button-info-light_lm2", 509, 27, 194, 104, 509, 37},
        // the sea-life menu's lights over the words of its three plates
        {"MenuMarineInhabitants_aquarium-light_lm", 394, 287, 250, 184, 390, 344},
        {"MenuMarineInhabitants_sea-creatures-album-light_lm", 627, 287, 250, 184, 627, 344},
        {"MenuMarineInhabitants_dolphin's-pool-light_lm", 867, 287, 250, 184, 864, 344},
    };
    for (const Over& o : over) {
        SCOPED_TRACE(o.light);
        KImage image;
        int width = 0, height = 0;
        ASSERT_TRUE(FirstCel(o.light, image, width, height));
        const float scaleX = width / o.lightWidth, scaleY = height / o.lightHeight;
        int covered = 0, edge = 0;
        // The words: the middle 120 x 40 of the button.
        for (float y = o.buttonY - 20; y < o.buttonY + 20; ++y)
            for (float x = o.buttonX - 60; x < o.buttonX + 60; ++x) {
                const int px = int((x - (o.lightX - o.lightWidth / 2)) * scaleX);
                const int py = int((y - (o.lightY - o.lightHeight / 2)) * scaleY);
                if (Alpha(At(image, px, py)) > 40) ++covered;
            }
        for (int y = 0; y < height; ++y)
            if (Alpha(At(image, 0, y)) > 100) ++edge;
        EXPECT_EQ(covered, 0) << "the light leaves the words clear";
        EXPECT_GT(edge, 0) << "and shows around them";
    }
}

TEST_F(SampleCaptions, TheItemWindowSaysThatAClickLeadsOn) {
    // The window of an item received (and of a search completed) waits for a click anywhere: below
    // its texts it says so, dark words on its light paper.
    KImage image;
    int width = 0, height = 0;
    ASSERT_TRUE(FirstCel("HIDEN_WINDOW_COMPLETE", image, width, height));
    const float scaleX = width / 330.0f, scaleY = height / 534.0f;
    int dark = 0, light = 0;
    for (float y = 592 - 14; y < 592 + 14; ++y)
        for (float x = 639 - 120; x < 639 + 120; ++x) {
            const uint32_t pixel =
                At(image, int((x - (639 - 165)) * scaleX), int((y - (363 - 267)) * scaleY));
            if (Luminance(pixel) < 90) ++dark;
            if (Luminance(pixel) > 190) ++light;
        }
    EXPECT_GT(dark, 200) << "the words";
    EXPECT_GT(light, 240 * 28 / 2) << "on light paper";
    // Where the window's own texts go, the paper is plain.
    for (const float y : {269.0f, 456.0f, 480.0f}) {
        const uint32_t pixel = At(image, int((637 - (639 - 165)) * scaleX), int((y - (363 - 267)) * scaleY));
        EXPECT_GE(Luminance(pixel), 190) << "at " << y;
    }
}
