// The sample tree's part for the mini-games: the mini-game panel with its reset and rules buttons
// and their lights, the rules dialog, the panel caption's font, the win sound and the sample
// mini-game's texts.
#include "tools/SampleCaptions.h"
#include "tools/SamplePart.h"

#include <string>

namespace sampledata {

namespace {

// A plain plate: a fill and a darker frame.
Canvas MiniGamePlate(int width, int height, Rgb fillColour, Rgb edge) {
    Canvas c(width, height);
    c.fill(fillColour);
    c.frame(3, edge);
    return c;
}

// The panel under a mini-game's buttons and under a search's list. A mini-game's way back (its back
// catcher, 572 x 160 at (640, 728)) lies under it; while the game runs the closed inventory panel
// takes the clicks from row 698 down and the rules and reset buttons theirs, and the caption's words
// may reach column 843, so the catcher answers right of the reset button in rows 648 to 697
// (columns 849 to 926). A plate marked "Back" stands there, above the third column of a search's
// list; each mini-game's background shows the same plate for the time the panel is away.
//
// Its face is dark enough for every colour of a search's list to read on it by WCAG's 4.5:1 in both
// windows (the green of a word whose objects lie in closed containers, 83, 177, 102, the lightest).
Canvas PanelWithWayBack(const std::string& ttf) {
    constexpr int kPanelLeft = 643 - 816 / 2, kPanelTop = 686 - 164 / 2;
    Canvas c = MiniGamePlate(816, 164, {34, 26, 19}, {150, 112, 60});
    DrawCaptionPlate(c, ttf, kWayBackPlateLeft - kPanelLeft, kWayBackPlateTop - kPanelTop, kWayBackPlateWidth,
                     kWayBackPlateHeight, "Back");
    return c;
}

} // namespace

void AddMiniGame(SamplePartFiles& out) {
    out.resources += R"(    <Resources id="minigame">
        <!-- The mini-game panel, its reset and info buttons with their lights, and the rules dialog. -->
        <SetDefaults path="res/images/minigame" idprefix="IMAGE_"/>
        <Image id="GAME_SCENE_HIDDEN_PANEL" path="panel.png"/>
        <Image id="MenuInventory_mg-button-reset_f" path="reset.png"/>
        <Image id="MenuInventory_mg-button-reset-light_lm2" path="reset_light.png"/>
        <Image id="MenuInventory_mg-button-info_f" path="info.png"/>
        <Image id="MenuInventory_mg-button-info-light_lm2" path="info_light.png"/>
        <Image id="dialog" path="dialog.png"/>
        <SetDefaults path="res/fonts" idprefix="FONT_"/>
        <Font id="Arial16Italics" path="dejavu16.xml"/>
    </Resources>
)";
    // The buttons carry their words; their lights, drawn over them, ring their edges and leave the
    // words clear.
    const std::string& ttf = SampleCaptionFont();
    out.addPicture("res/images/minigame/panel.png", PanelWithWayBack(ttf));
    out.addPicture("res/images/minigame/reset.png",
                   CaptionedButton(ttf, 174, 88, SampleCaptionOf("MenuInventory_mg-button-reset_f")));
    out.addPicture("res/images/minigame/info.png",
                   CaptionedButton(ttf, 174, 90, SampleCaptionOf("MenuInventory_mg-button-info_f")));
    out.addPicture("res/images/minigame/reset_light.png", CaptionHalo(194, 104, {255, 200, 120}, 14));
    out.addPicture("res/images/minigame/info_light.png", CaptionHalo(194, 104, {160, 200, 255}, 14));
    out.addPicture("res/images/minigame/dialog.png",
                   MiniGamePlate(1030, 198, {226, 208, 170}, {120, 90, 50}));

    out.strings +=
        R"(    <Text id="TT_SAMPLE_MINIGAME_RULES">Fit the gear, then switch all three lamps on.</Text>
    <Text id="BB_SAMPLE_MINIGAME_MISSING_PART">The machine is missing a part. A gear would fit here.</Text>
    <Text id="BB_SAMPLE_MINIGAME_WRONG_ITEM">That will not fit the machine.</Text>
)";
    out.sounds.emplace_back("misc/minigame_win", 1047.0);
}

} // namespace sampledata
