// The tutorial and the movie screens of the sample tree: the texts of the eleven tutorial steps and
// of their window's caption, the light behind the window's buttons, the tutorial's start sound, the
// skip text and the subtitle fonts of the movie screens, and the story intro the main menu's new
// game plays, a movie long enough to carry its subtitle (6.5 s to 10 s).
#include "tests/support/TestMovieWriter.h"
#include "tools/SampleCaptions.h"
#include "tools/SamplePart.h"

#include <string>

namespace sampledata {

namespace {

// Twelve seconds of a dusky sea: a horizon that brightens as a slow band of light passes over it.
std::string IntroMovie() {
    testsupport::MovieLayout layout;
    layout.frameWidth = 192;
    layout.frameHeight = 144;
    layout.fpsNumerator = 5;
    layout.frames = 60;
    layout.pixel = [](int frame, int px, int py) {
        const bool sky = py < 72;
        const int light = (px + frame * 4) % 192 < 28 ? 40 : 0;
        return sky ? testsupport::MovieRgb{40 + light, 50 + light, 90 + light + frame}
                   : testsupport::MovieRgb{20, 40 + light / 2, 70 + frame / 2};
    };
    return testsupport::makeTestMovie(layout);
}

} // namespace

void AddTutorial(SamplePartFiles& out) {
    out.resources +=
        R"(    <!-- The tutorial window's button light and the movie screens' smaller subtitle font. -->
    <Resources id="TutorialWindow">
        <SetDefaults path="res/images/tutorial" idprefix="IMAGE_"/>
        <Image id="cutscene_skip_light_lm2" path="skip_light.png"/>
        <SetDefaults path="res/fonts" idprefix="FONT_"/>
        <Font id="VANI20" path="dejavu20.xml"/>
    </Resources>
)";
    out.strings += R"(    <Text id="TT_TUTORIAL_DLG_CAPTION">Tutorial</Text>
    <Text id="TT_TUTORIAL_HIDDEN_OBJ">Some things in a scene can be picked up. Look closely and click them.</Text>
    <Text id="TT_TUTORIAL_INVENTORY_BTN">Items you pick up go into the inventory at the bottom. The pin keeps it open.</Text>
    <Text id="TT_TUTORIAL_KEY_CU">Click a sparkling place to look at it closely.</Text>
    <Text id="TT_TUTORIAL_INV_OBJ_USE">Take an item from the inventory and click where it should be used.</Text>
    <Text id="TT_TUTORIAL_HIDDEN_SHOW">Sparkles show where something can be found.</Text>
    <Text id="TT_TUTORIAL_GO_TO_ANOTHER_LOCATION">Follow the arrow pointer to go to another place.</Text>
    <Text id="TT_TUTORIAL_HIDDEN_INTERACTOVE_HO_TAKE_OBJECT">Find the objects shown in the panel and click them.</Text>
    <Text id="TT_TUTORIAL_HIDDEN_INTERACTOVE_HO_APP_OBJECT">Some objects must be used in the scene before they can be found.</Text>
    <Text id="TT_TUTORIAL_MAP_MAP">The map takes you to any place you have already seen.</Text>
    <Text id="TT_SKIP">Skip</Text>
    <Text id="TT_MAIN_MANU_INTRO_MOVIE">Long ago, the sea kept a secret on the island of Velkor.</Text>
)";
    out.sounds.emplace_back("misc/tutorial_app", 784.0);
    // The light is added over the buttons' words: soft, so that they stay dark.
    out.addPicture("res/images/tutorial/skip_light.png", CaptionGlow(150, 78));
    out.files.emplace_back("res/video/Intro.ogv", IntroMovie());
}

} // namespace sampledata
