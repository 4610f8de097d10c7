// The mountain path's part of the sample tree: the sounds of its places and loops, the rock fall's
// ambient track, and the lines its close-ups and blurbs say.
#include "tests/support/SoundFixtures.h"
#include "tools/SamplePart.h"

#include <string>

namespace sampledata {

// Fills three separate lists of out: short effects as name and tone, the ambient track as finished
// file bytes, and the texts as one block. The steps don't depend on each other, and each only
// appends.
void AddChapter2MountainPath(SamplePartFiles& out) {
    const char* const sounds[] = {"CH2-MountainPath/rock_away",  "CH2-MountainPath/wood_away",
                                  "CH2-MountainPath/cloth_01",   "CH2-MountainPath/machete_cloth",
                                  "CH2-MountainPath/put_branch", "CH2-MountainPath/click_coal_fireplace",
                                  "CH2-MountainPath/flint",      "CH2-MountainPath/camp_fire_loop",
                                  "CH2-MountainPath/bee_loop"};
    // Nine sounds in 20 Hz steps run from 300 to 460 Hz, so the order of the names above decides
    // which tone each one gets.
    double hz = 300.0;
    for (const char* sound : sounds) {
        out.sounds.emplace_back(sound, hz);
        hz += 20.0;
    }
    // The rock fall's track, a second of low rumble.
    const int rate = 22050;
    // The rate stands both as the number of samples, which makes the track one second long, and as
    // the sample rate. The encoder must get the same rate as the sine, or length and pitch would
    // change.
    out.files.emplace_back("res/sounds/music/ambients2/rock_fall.ogg",
                           testsupport::encodeOgg(testsupport::sine(rate, 1, rate, 90.0, 5000), 1, rate));
    // The block also holds one line with a canyon key, about the closed way back;
    // AddChapter2Canyon does not add it, so removing it here loses it.
    out.strings +=
        R"(    <Text id="BB_CH2_MOUNTAIN_PATH_AFTER_ROCKFALL">The way back is buried. I can only go on.</Text>
    <Text id="BB_CH2_CANYON_CANT_GO_BACK">The rocks have closed the way back.</Text>
    <Text id="BB_CH2_MOUNTAIN_PATH_CATCHER_BEES_BB">Those bees would sting me. Smoke might drive them off.</Text>
    <Text id="BB_CH2_MOUNTAIN_PATH_CU_STONE_BLOCKAGE">Stones and a board block the path.</Text>
    <Text id="BB_CH2_MOUNTAIN_PATH_CU_CLOSE_TENT">The tent is sewn shut.</Text>
    <Text id="BB_CH2_MOUNTAIN_PATH_CU_HIVE">A wild bee hive.</Text>
    <Text id="BB_CH2_MOUNTAIN_PATH_CU_FIREPLACE">An old fireplace.</Text>
    <Text id="BB_CH2_MOUNTAIN_PATH_USE_MACHETE">Something sharp would cut this cloth.</Text>
    <Text id="BB_CH2_MOUNTAIN_PATH_USE_BUSH">The fireplace needs something to burn.</Text>
    <Text id="BB_CH2_MOUNTAIN_PATH_USE_FLINT">I need a way to make a spark.</Text>
    <Text id="BB_CH2_MOUNTAIN_PATH_AFTER_FIRE">The smoke has driven the bees away.</Text>
)";
}

} // namespace sampledata
