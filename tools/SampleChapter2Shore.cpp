// Chapter 2's shore: the ship house's door that the shore draws itself, the shore's sounds, the
// voices of Dolores and Vasco, the music under its movies and talks, and its texts. The place itself
// is the scene description chapter2-shore.txt.
#include "tests/support/SoundFixtures.h"
#include "tools/SamplePart.h"
#include "tools/SampleVertexAnimations.h"

#include <string>

namespace sampledata {

namespace {

// Makes one finished mono file of a plain sine. The length is turned into a whole number of
// samples by cutting off the fraction: 1.0 second gives 22050 samples and 0.6 gives 13230. The
// music and the voices below both come from here, so a change of rate or loudness reaches both.
std::string ShoreTone(double seconds, double hz) {
    const int rate = 22050;
    return testsupport::encodeOgg(testsupport::sine(int(seconds * rate), 1, rate, hz, 5000), 1, rate);
}

// Both pointers refer to string literals, which live as long as the program, so nothing has to be
// freed or copied.
struct ShoreText {
    const char* key;
    const char* text;
};

// The speaker's name is part of the spoken text itself, not a field of its own. Some keys join CH2
// and SHORE with a hyphen and others with an underscore, and they must be kept as they are.
const ShoreText kShoreTexts[] = {
    {"BB_CH2_SHORE_OBVAL", "The landslide has buried the way up the mountain."},
    {"BB_CH2_SHORE_BB_DOOR", "The door is shut. Dolores has locked it behind her."},
    {"BB_CH2-SHORE_USE_KEY", "The boat is chained with a lock shaped like a fish. I need its key."},
    {"BB_CH2-SHORE_USE_LASSO", "The nest is too high. Something thrown over the branch would pull it down."},
    {"BB_CH2_SHORE_USE_CH2_HORSHOE_WITH_LASS", "The horseshoe is too heavy to throw that high."},
    {"BB_CH2_SHORE_BRANCH_CU_OPEN", "A nest hangs from the branch, far out of reach."},
    {"BB_CH2_SHORE_DOLORES_CU_BOAT_OPEN", "A fish-shaped lock holds the boat's chain."},
    {"BB_CH2_SHORE_DOLORES_OLD_CU_OPEN", "Dolores looks tired and worried."},
    {"BB_CH2_SHORE_USE_MEDALION", "Dolores is waiting for something."},
    {"BB_CH2_SHORE_GO_FIRST_SHORE", "I have to find a way off this shore."},
    {"CUT_DOLORES_FIRST_TALK_OLD_CU",
     "Dolores: You came after all! A bird took my medallion shell to its nest."},
    {"CUT_DOLORES_FIRST_TALK_OLD_CU_IDLE", "Dolores: Please, find my medallion shell."},
    {"CUT_FIRST_FALK", "Dolores: My medallion! Take this star, it will open the way for you."},
    {"CUT_DOLORES_TAKE_STAR_EMPTY_TALK_OLD", "Dolores: Go on, the star will help you."},
    {"CUT_START_TALK", "Dolores: You saw the other shore? Then bring me the purple flower."},
    {"CUT_EMPTY_TALK", "Dolores: The purple flower, please."},
    {"CUT_VASKO_DOLORES", "Vasco comes down to the shore."},
    {"CUT_SECOND_TALK", "Dolores: Thank you for the flower."},
    {"CUT_DOLORES_WITH_VASKO_TALK_VASKO", "Vasco: Dolores, it is time to go."},
    {"CUT_DOLORES_WITH_VASKO_TALK_DOLORES", "Dolores: I know. Take care of the boat."},
    {"CUT_DOLORES_GO_WAY", "Dolores leaves and shuts the door behind her."},
    {"CUT_VASKO_TALK", "Vasco: Here is the key of the boat's lock. The island is waiting."},
    {"CUT_VASKO_TALK_WITHOUT_KEY", "Vasco: The boat is yours. Go."},
};

} // namespace

// Adds the door first, then effects, music and voices, and the texts last. The three sound loops
// share one running tone, so their order and the length of each list matter to the tones that
// follow.
void AddChapter2Shore(SamplePartFiles& out) {
    // The ship house's door, drawn by the shore over its way in.
    VaoFile door = SampleVertexAnimations::animation("door");
    // The door is a local copy of the sample animation, so moving its centre leaves the other
    // users of that animation alone. The centre must be set before bytes() is called, since the
    // file is written from the object as it stands then.
    door.centreX = 558.0f;
    door.centreY = 262.0f;
    out.files.emplace_back("res/scenes/CH2-Shore/VAO/DoorShore.vao", door.bytes());

    // The tone is never reset between the loops. The five effects take 260 to 408 Hz, the four
    // tracks 445 to 502 Hz and the twelve voices 521 to 664 Hz, so no two share a tone.
    double hz = 260.0;
    for (const char* sound : {"CH2-Shore/door_metal_old_slide", "CH2-Shore/click_raven",
                              "CH2-Shore/open_lock_boat", "CH2-Shore/closed_lock", "CH2-Shore/rope_throw"}) {
        out.sounds.emplace_back(sound, hz);
        hz += 37.0;
    }
    for (const char* track :
         {"ambients2/talk_with_dolores_3_part1.ogg", "ambients2/go_to_the_island.ogg",
          "ambients2/talk_with_dolores_3_part2.ogg", "ambients2/feedback_with_dolores.ogg"}) {
        // Music goes in as a full path with finished bytes, whereas the effects above give only a
        // name and a tone. The extension is already in the track's name here, while the voice loop
        // adds it.
        out.files.emplace_back(std::string("res/sounds/music/") + track, ShoreTone(1.0, hz));
        hz += 19.0;
    }
    for (const char* voice :
         {"Dolores_01_shore", "Dolores_01_Idle", "Dolores_02_After_we_give", "Dolores_02_Idle",
          "Dolores_03_After", "Dolores_03_Idle", "Dolores_04_cutscene_part1", "Dolores_04_Dialogue",
          "Dolores_04_cutscene_part2", "vasco_09", "vasco_10", "vasco_11"}) {
        out.files.emplace_back(std::string("res/sounds/voices/CH2-Shore/") + voice + ".ogg",
                               ShoreTone(0.6, hz));
        hz += 13.0;
    }
    for (const ShoreText& text : kShoreTexts)
        out.strings += std::string("    <Text id=\"") + text.key + "\">" + text.text + "</Text>\n";
}

} // namespace sampledata
