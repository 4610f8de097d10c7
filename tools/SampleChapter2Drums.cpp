// The sample tree's part for chapter 2's crypt box and lift panel: the pictures the lift panel's board
// is made of (tokens, snake segments and head, the direction buttons with their arrows), the two
// games' texts and their sound effects as short tones.
#include "tools/SamplePart.h"

#include <string>

namespace sampledata {

namespace {

Canvas ElevatorRound(int size, Rgb fill, Rgb edge) {
    Canvas c(size, size);
    c.fillEllipse(0, 0, size, size, edge);
    c.fillEllipse(4, 4, size - 8, size - 8, fill);
    return c;
}

// A square button with a triangle pointing the way: 0 up, 1 down, 2 left, 3 right.
Canvas ElevatorArrowButton(int width, int height, int direction) {
    Canvas c(width, height);
    c.fill({90, 100, 110});
    c.frame(3, {40, 45, 50});
    const Rgb arrow{230, 220, 120};
    const double cx = width / 2.0, cy = height / 2.0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Distance along the arrow's way (0 at its tip) and across it.
            double along = 0.0, across = 0.0;
            switch (direction) {
            case 0:
                along = y - (cy - 16), across = x - cx;
                break;
            case 1:
                along = (cy + 16) - y, across = x - cx;
                break;
            case 2:
                along = x - (cx - 16), across = y - cy;
                break;
            default:
                along = (cx + 16) - x, across = y - cy;
                break;
            }
            if (along >= 0.0 && along <= 28.0 && (across < 0 ? -across : across) <= along * 0.6)
                c.put(x, y, arrow, 255);
        }
    return c;
}

} // namespace

void AddChapter2Drums(SamplePartFiles& out) {
    out.resources += R"(    <Resources id="ch2_elevator_mg">
        <!-- The lift panel's board: a token, a snake segment and its head, the direction buttons. -->
        <SetDefaults path="res/images/ch2_elevator_mg" idprefix="IMAGE_CH2-ElevatorMG_"/>
        <Image id="fishka-game_f" path="token.png"/>
        <Image id="fishka-player_f" path="segment.png"/>
        <Image id="head-tail-light_lm2" path="head.png"/>
        <Image id="button-top_f" path="button_up.png"/>
        <Image id="button-down_f" path="button_down.png"/>
        <Image id="button-left_f" path="button_left.png"/>
        <Image id="button-right_f" path="button_right.png"/>
    </Resources>
)";
    const std::string folder = "res/images/ch2_elevator_mg/";
    out.addPicture(folder + "token.png", ElevatorRound(30, {230, 190, 60}, {120, 90, 20}));
    out.addPicture(folder + "segment.png", ElevatorRound(40, {80, 170, 90}, {30, 80, 40}));
    out.addPicture(folder + "head.png", ElevatorRound(44, {150, 240, 150}, {250, 250, 200}));
    const char* const buttons[] = {"button_up.png", "button_down.png", "button_left.png", "button_right.png"};
    for (int d = 0; d < 4; ++d)
        out.addPicture(folder + buttons[d], ElevatorArrowButton(62, 66, d));

    out.strings +=
        R"(    <Text id="TT_CH2_CryptBoxMG_TEXT">Turn every drum to its second mark. Some buttons turn a second drum the other way.</Text>
    <Text id="BB_CH2_CryptBoxMG_USE_ITEM">The lock is missing a part. Something round should fit.</Text>
    <Text id="CH2_ELEVATOR_MG_RULES">Steer the snake with the four buttons and eat every token. Do not trap its head.</Text>
    <Text id="CH2_ELEVATOR_MG_LOCK">A part is missing from this panel.</Text>
    <Text id="CH2_ELEVATOR_MG_BLOCK_STATE">The snake is trapped. The board starts over.</Text>
)";
    double hz = 520.0;
    for (const char* sound : {"CH2-MountainPath/open_box_mg", "CH2-MountainPath/metal_button_game",
                              "CH2-MountainPath/open_secret_metal", "CH2-Canyon/insert_resistor_open_mg",
                              "CH2-Canyon/metal_button_game", "CH2-Canyon/open_metal_gate_latch"}) {
        out.sounds.emplace_back(sound, hz);
        hz += 25.0;
    }
}

} // namespace sampledata
