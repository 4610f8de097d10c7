// The billiards of the antagonist's room: the two kinds of ball, the aiming arrow (shaft and head),
// the chalk that writes the check marks, the game's texts and the room's sounds that the game plays.
#include "tools/SamplePart.h"

#include <string>

namespace sampledata {

namespace {

constexpr const char* kBilliardsFolder = "res/images/billiards/";

// A ball picture of 66 x 86: the ball near the top left (its centre 5 px left of and 15 px above the
// picture's centre, where the game keeps the ball's own centre) and its shadow below to the right.
Canvas BallPicture(Rgb colour) {
    Canvas canvas(66, 86);
    canvas.fillEllipse(14, 40, 50, 40, Rgb{10, 30, 15}, 110);
    canvas.fillCircle(28.0, 28.0, 26.0, colour);
    canvas.fillCircle(20.0, 19.0, 6.0, Rgb{255, 255, 255});
    return canvas;
}

std::string BilliardsImageLine(const std::string& id, const std::string& file) {
    return "        <Image id=\"" + id + "\" path=\"" + file + "\"/>\n";
}

} // namespace

void AddBilliards(SamplePartFiles& out) {
    out.resources += "    <Resources id=\"billiards\">\n"
                     "        <SetDefaults path=\"res/images/billiards\" idprefix=\"IMAGE_\"/>\n";
    out.resources += BilliardsImageLine("CH1-VaskoRoomMGBilliards_red_ball", "red_ball.png");
    out.resources += BilliardsImageLine("CH1-VaskoRoomMGBilliards_yellow_ball", "yellow_ball.png");
    out.resources += BilliardsImageLine("CH1-VaskoRoomMGBilliards_strela1_a", "arrow_shaft.png");
    out.resources += BilliardsImageLine("CH1-VaskoRoomMGBilliards_strela2_a", "arrow_head.png");
    out.resources += BilliardsImageLine("CH1-VaskoRoomMGBilliards_melok_a", "chalk.png");
    out.resources += "    </Resources>\n";

    out.addPicture(std::string(kBilliardsFolder) + "red_ball.png", BallPicture(Rgb{200, 30, 30}));
    out.addPicture(std::string(kBilliardsFolder) + "yellow_ball.png", BallPicture(Rgb{235, 200, 40}));
    Canvas shaft(8, 132);
    shaft.fill(Rgb{250, 250, 240});
    out.addPicture(std::string(kBilliardsFolder) + "arrow_shaft.png", shaft);
    Canvas head(40, 52);
    head.fillTriangle(20.0, 0.0, 52.0, 20.0, Rgb{250, 250, 240});
    out.addPicture(std::string(kBilliardsFolder) + "arrow_head.png", head);
    Canvas chalk(62, 54);
    chalk.fillRect(18, 10, 26, 34, Rgb{90, 140, 210});
    out.addPicture(std::string(kBilliardsFolder) + "chalk.png", chalk);

    out.strings +=
        "    <Text id=\"CH1_VASKO_ROOM_BILLIARDS_MG_HINT\">Pull a red ball back and let it go: it runs "
        "the other way. Knock every yellow ball off the table while a red one stays. Three rounds."
        "</Text>\n"
        "    <Text id=\"CH1_VASKO_ROOM_BILLIARDS_MG_WIN_AI_HAL\">The house wins this round. Once "
        "more.</Text>\n"
        "    <Text id=\"CH1_VASKO_ROOM_BILLIARDS_MG_DEAD_HEAT\">No ball left on the table: a draw. "
        "Once more.</Text>\n";

    const char* const sounds[] = {"insert_ball", "ball_shot",   "ball_impact",       "wood_impact",
                                  "ball_away",   "chalk_write", "open_wood_drawer_3"};
    double hz = 330.0;
    for (const char* sound : sounds) {
        out.sounds.emplace_back(std::string("CH1-VascoRoom/") + sound, hz);
        hz += 20.0;
    }
}

} // namespace sampledata
