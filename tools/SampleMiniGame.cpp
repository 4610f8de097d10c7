// The sample tree's part for the mini-games: the mini-game panel with its reset and info buttons
// and their lights, the rules dialog, the panel caption's font, the win sound and the sample
// mini-game's texts.
#include "tools/SamplePart.h"

#include <string>

namespace sampledata {

namespace {

// A plain plate: a fill, a darker frame and, for a button, a round mark in its middle.
Canvas MiniGamePlate(int width, int height, Rgb fillColour, Rgb edge, bool mark) {
    Canvas c(width, height);
    c.fill(fillColour);
    c.frame(3, edge);
    if (mark) c.fillEllipse(width / 2 - height / 4, height / 4, height / 2, height / 2, edge);
    return c;
}

// A soft glow for the buttons' hover lights.
Canvas MiniGameGlow(int width, int height, Rgb colour) {
    Canvas c(width, height);
    c.fillEllipse(0, 0, width, height, colour, 110);
    c.fillEllipse(width / 6, height / 6, width * 2 / 3, height * 2 / 3, colour, 170);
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
    out.addPicture("res/images/minigame/panel.png",
                   MiniGamePlate(816, 164, {58, 44, 32}, {150, 112, 60}, false));
    out.addPicture("res/images/minigame/reset.png",
                   MiniGamePlate(174, 88, {120, 60, 40}, {230, 190, 120}, true));
    out.addPicture("res/images/minigame/info.png",
                   MiniGamePlate(174, 90, {40, 70, 120}, {230, 190, 120}, true));
    out.addPicture("res/images/minigame/reset_light.png", MiniGameGlow(194, 104, {255, 200, 120}));
    out.addPicture("res/images/minigame/info_light.png", MiniGameGlow(194, 104, {160, 200, 255}));
    out.addPicture("res/images/minigame/dialog.png",
                   MiniGamePlate(1030, 198, {226, 208, 170}, {120, 90, 50}, false));

    out.strings +=
        R"(    <Text id="TT_SAMPLE_MINIGAME_RULES">Fit the gear, then switch all three lamps on.</Text>
    <Text id="BB_SAMPLE_MINIGAME_MISSING_PART">The machine is missing a part. A gear would fit here.</Text>
    <Text id="BB_SAMPLE_MINIGAME_WRONG_ITEM">That will not fit the machine.</Text>
)";
    out.sounds.emplace_back("misc/minigame_win", 1047.0);
}

} // namespace sampledata
