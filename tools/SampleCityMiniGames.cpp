// The sample tree's part for two machines of chapter 1: the mermaid's elevator in the city outskirts
// (its gems, their shadows, the claw carriage and its claws, drawn by the game under their own
// picture ids) and the dolphin cage's lock in the fishing village (its chips, its four kinds of
// pistons and the two animations the game makes itself), with their sounds and the elevator's line.
#include "tools/SamplePart.h"
#include "tools/SampleVertexAnimations.h"

#include <string>

namespace sampledata {

namespace {

Canvas Gem(int size, Rgb colour, bool shadow) {
    Canvas c(size, size);
    if (shadow) {
        c.fillEllipse(0, 0, size, size, Rgb{0, 0, 0}, 110);
        return c;
    }
    c.fillEllipse(0, 0, size, size, Rgb{30, 30, 30});
    c.fillEllipse(4, 4, size - 8, size - 8, colour);
    c.fillEllipse(size / 4, size / 5, size / 4, size / 5, Rgb{250, 250, 250}, 160);
    return c;
}

Canvas CityPlate(int width, int height, Rgb colour, Rgb edge) {
    Canvas c(width, height);
    c.fill(colour);
    c.frame(2, edge);
    return c;
}

// A piston: a rod with a broad head at the end that enters the board.
Canvas Piston(int width, int height, int headX, int headY, int headWidth, int headHeight) {
    Canvas c(width, height);
    const Rgb rod{120, 124, 130};
    if (width < height)
        c.fillRect(width / 2 - 6, 0, 12, height, rod);
    else
        c.fillRect(0, height / 2 - 6, width, 12, rod);
    c.fillRect(headX, headY, headWidth, headHeight, Rgb{170, 174, 180});
    return c;
}

} // namespace

void AddCityMiniGames(SamplePartFiles& out) {
    // ---- The mermaid's elevator ----
    out.resources += R"(    <Resources id="mermaid_mg">
        <SetDefaults path="res/images/mermaid_mg" idprefix="IMAGE_CH1-CityOutscirts-MermaidMG_"/>
        <Image id="green-texture_a" path="green.png"/>
        <Image id="blue-texture_a" path="blue.png"/>
        <Image id="violet-texture_a" path="violet.png"/>
        <Image id="green-texture_s" path="shadow.png"/>
        <Image id="blue-texture_s" path="shadow.png"/>
        <Image id="violet-texture_s" path="shadow.png"/>
        <Image id="workingball_f" path="carriage.png"/>
        <Image id="claw-left_f" path="claw_left.png"/>
        <Image id="claw-right_f" path="claw_right.png"/>
    </Resources>
)";
    out.addPicture("res/images/mermaid_mg/green.png", Gem(77, {60, 170, 80}, false));
    out.addPicture("res/images/mermaid_mg/blue.png", Gem(77, {60, 100, 200}, false));
    out.addPicture("res/images/mermaid_mg/violet.png", Gem(77, {150, 70, 180}, false));
    out.addPicture("res/images/mermaid_mg/shadow.png", Gem(66, {0, 0, 0}, true));
    Canvas carriage(58, 58);
    carriage.fillEllipse(0, 0, 58, 58, Rgb{200, 170, 90});
    carriage.fillRect(22, 40, 14, 18, Rgb{90, 80, 60});
    out.addPicture("res/images/mermaid_mg/carriage.png", carriage);
    out.addPicture("res/images/mermaid_mg/claw_left.png", CityPlate(18, 35, {150, 150, 160}, {60, 60, 70}));
    out.addPicture("res/images/mermaid_mg/claw_right.png", CityPlate(18, 35, {150, 150, 160}, {60, 60, 70}));
    double hz = 600.0;
    for (const char* name : {"CH1-CityOutskirts/insert_mermaid", "CH1-CityOutskirts/mg_metal_button_move",
                             "CH1-CityOutskirts/mg_metal_button_take"}) {
        out.sounds.emplace_back(name, hz);
        hz += 45.0;
    }
    out.strings += "    <Text id=\"BB_CH1_MERMAID_MG_BLOKED_POS\">The gem on the claws would hit something "
                   "there.</Text>\n";

    // ---- The dolphin cage's lock ----
    out.resources += R"(    <Resources id="dolphin_cage_mg">
        <SetDefaults path="res/images/dolphin_cage_mg" idprefix="IMAGE_CH1-FishingVillage-DolphinCageMG_"/>
        <Image id="chip-01_f" path="chip.png"/>
        <Image id="dolphin-chip_f" path="dolphin_chip.png"/>
        <Image id="piston-01_f" path="piston_top.png"/>
        <Image id="piston-08_f" path="piston_right.png"/>
        <Image id="piston-13_f" path="piston_bottom.png"/>
        <Image id="piston-20_f" path="piston_left.png"/>
    </Resources>
)";
    out.addPicture("res/images/dolphin_cage_mg/chip.png", Gem(90, {150, 140, 120}, false));
    out.addPicture("res/images/dolphin_cage_mg/dolphin_chip.png", Gem(90, {70, 150, 220}, false));
    // Each head lies at the end that enters the board.
    out.addPicture("res/images/dolphin_cage_mg/piston_top.png", Piston(44, 444, 0, 414, 44, 30));
    out.addPicture("res/images/dolphin_cage_mg/piston_bottom.png", Piston(44, 444, 0, 0, 44, 30));
    out.addPicture("res/images/dolphin_cage_mg/piston_left.png", Piston(596, 48, 566, 0, 30, 48));
    out.addPicture("res/images/dolphin_cage_mg/piston_right.png", Piston(596, 48, 0, 0, 30, 48));
    // The chain and the cage's cover, made by the game from the scene's own animations.
    const VaoFile door = SampleVertexAnimations::animation("door");
    const std::string folder = "res/scenes/CH1-FishingVillage-DolphinCageMG/VAO/";
    for (const char* name : {"ChainIdle", "CageCover"})
        out.files.emplace_back(folder + name + ".vao", door.bytes());
    out.addPicture(folder + "textures/" + door.texture, SampleVertexAnimations::texture("door"));
    hz = 700.0;
    for (const char* name : {"CH1-FishingVillage/insert_metal_start_mg", "CH1-FishingVillage/mg_button",
                             "CH1-FishingVillage/take_key"}) {
        out.sounds.emplace_back(name, hz);
        hz += 45.0;
    }
}

} // namespace sampledata
