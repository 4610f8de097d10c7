// The Aquapolis centre's and the ancestors' hall's part of the sample tree: the centre's three doors
// (vertex animations of its own folder, under the names it opens them by), Baltazar's voices, the
// two locations' texts and sounds.
#include "tests/support/SoundFixtures.h"
#include "tools/SamplePart.h"
#include "tools/SampleVertexAnimations.h"

#include <string>

namespace sampledata {

namespace {

// A plain pair of literals; AddChapter3Centre puts them into the markup unchanged, so neither may
// hold characters that would need escaping there.
struct CentreText {
    const char* key;
    const char* text;
};

// A speech is split into parts with a key each: the first has no number at its end, and the next
// ones add _2 and _3. The order of the table is only the order in which the entries are written.
const CentreText kCentreTexts[] = {
    {"CH3_AquapolisCenter_BaltazarCU_OPENED", "Baltazar, the keeper of the city."},
    {"CH3_AquapolisCenter_SourceCU_OPENED", "The crystal source. Its cap is cracked."},
    {"BB_CH3_AquapolisCenter_NEED_REMOVE_BROKEN_CAP", "The broken cap must come off first."},
    {"CH3_AquapolisCenter_NEED_USE_SOURCE_CAP_BB", "The source needs a new cap."},
    {"TT_CH3_AquapolisCenter_Baltazar_Speech1", "So you are Velkor's heir. The city has waited for you."},
    {"TT_CH3_AquapolisCenter_Baltazar_Speech1_2", "The source that keeps Aquapolis alive is failing."},
    {"TT_CH3_AquapolisCenter_Baltazar_Speech1_3",
     "Take this tablet. The doors of the ancestors will know it."},
    {"TT_CH3_AquapolisCenter_Baltazar_Speech2", "Vasco has stolen the source! Without it the city will die."},
    {"TT_CH3_AquapolisCenter_Baltazar_Speech2_2",
     "Take this oil. The old harpoon at the wharf will move again."},
    {"TT_CH3_AquapolisCenter_Baltazar_Click", "The tablet doors are to the right. Hurry."},
    {"TT_CH3_AquapolisCenter_Baltazar_Click_2", "Bring back the source, or the sceptre that can replace it."},
    {"BB_CH3_ANCESTORS_HALL_OPEN_CU_SCROLLS", "Old scrolls. The writing makes no sense without a key."},
    {"BB_CH3_ANCESTORS_HALL_OPEN_CU_STORAGE", "A storage with a lever socket. The lever is missing."},
    {"BB_CH3_ANCESTORS_HALL_OPEN_CU_WATER", "Clear water, glowing from within."},
    {"BB_CH3_ANCESTORS_HALL_OPEN_CU_COLUMN", "The column is sealed by a lock of symbols."},
    {"BB_CH3_ANCESTORS_HALL_CU_COLON_ZAMOK_BBT",
     "The symbols are locked. The scrolls must tell their order."},
    {"BB_CH3_ANCESTORS_HALL_USE_EMPTY_PROJECTOR_LENS", "Something could be filled with this water."},
    {"BB_CH3_ANCESTORS_HALL_USE_DECODER", "A decoder would fit over these scrolls."},
    {"BB_CH3_ANCESTORS_HALL_PART_TIME_DECODER", "The decoder is not whole yet."},
    {"BB_CH3_ANCESTORS_HALL_USE_PLATE", "The lever socket is empty."},
    {"CH3_ANCESTORSHALL_TRY_AGAIN_BB", "Wrong order. The symbols come back."},
};

} // namespace

// Builds the texts, then the three door files with their one shared picture, then the voices, and
// last the effects. The doors need the most care, because one animation object is reused for all
// of them.
void AddChapter3Centre(SamplePartFiles& out) {
    for (const CentreText& t : kCentreTexts)
        out.strings += std::string("    <Text id=\"") + t.key + "\">" + t.text + "</Text>\n";

    // The centre's doors, under the names the centre opens them by, each in its own doorway (the
    // catcher the centre opens it from), clear of the words painted into the background.
    const std::string folder = "res/scenes/CH3-AquapolisCenter/VAO/";
    // One copy of the sample door serves all three files; only its centre changes from one to the
    // next.
    VaoFile door = SampleVertexAnimations::animation("door");
    const struct {
        const char* name;
        float x, y;
    } doors[] = {{"DoorLeft", 200.0f, 290.0f}, {"Gates", 650.0f, 230.0f}, {"DoorRight", 1030.0f, 400.0f}};
    // Both coordinates are overwritten on each pass and the bytes are taken straight away, so each
    // file keeps its own position: DoorLeft at 200, 290, Gates at 650, 230 and DoorRight at 1030,
    // 400. Taking the bytes after the loop would give the last position for all three.
    for (const auto& d : doors) {
        door.centreX = d.x;
        door.centreY = d.y;
        out.files.emplace_back(folder + d.name + ".vao", door.bytes());
    }
    // Added once, after the loop, because moving the centre does not change the texture's name and
    // the three doors use the same picture. The name is read from the animation, so the file and
    // the doors that refer to it stay in step.
    out.addPicture(folder + "textures/" + door.texture, SampleVertexAnimations::texture("door"));

    const int rate = 22050;
    double hz = 300.0;
    for (const char* voice : {"Baltazar_01", "Baltazar_01_2", "Baltazar_01_3", "Baltazar_02_short",
                              "Baltazar_03", "Baltazar_03_2", "Baltazar_04"}) {
        // Half the rate as the number of samples makes each voice half a second long. This folder
        // begins with Ch3, not with CH3 as the scene folder does, and the difference matters
        // wherever paths are case-sensitive.
        out.files.emplace_back(
            std::string("res/sounds/voices/Ch3-AquapolisCenter/") + voice + ".ogg",
            testsupport::encodeOgg(testsupport::sine(rate / 2, 1, rate, hz, 5000), 1, rate));
        hz += 23.0;
    }

    // The tone starts afresh here, so adding a voice does not shift the effects. The seven voices
    // end at 438 Hz and the twelve effects run from 700 to 887 Hz, which keeps the two groups
    // apart.
    hz = 700.0;
    for (const char* sound :
         {"CH3-AquapolisCenter/open_velkor_room_door", "CH3-AquapolisCenter/open_metal_gate_latch",
          "CH3-AquapolisCenter/stream_loop", "CH3-AquapolisCenter/cristal_loop",
          "CH3-AquapolisCenter/insert_glass", "CH3-AquapolisCenter/remove_glass",
          "CH3-AncestorsHall/lens_fill", "CH3-AncestorsHall/click_water", "CH3-AncestorsHall/insert_decoders",
          "CH3-AncestorsHall/insert_lever", "CE-AncestralHall/insert_put_stone_on_rock", "misc/door_open"}) {
        out.sounds.emplace_back(sound, hz);
        hz += 17.0;
    }
}

} // namespace sampledata
