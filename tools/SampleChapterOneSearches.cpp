// The part of the sample tree that the searches in Dolores's house and in the fisherman's room add:
// the sounds of their tools and the lines a target says when it is clicked without its tool.
#include "tools/SamplePart.h"

#include <string>

namespace sampledata {

void AddChapterOneSearches(SamplePartFiles& out) {
    const char* const sounds[] = {"CH1-DoloresHouse/scissors", "CH1-DoloresHouse/open_bird",
                                  "CH1-FishermanRoom/move_metal_latch", "CH1-FishermanRoom/latch_iron"};
    double hz = 520.0;
    for (const char* sound : sounds) {
        out.sounds.emplace_back(sound, hz);
        hz += 35.0;
    }
    out.strings += R"(    <Text id="BB_CH1-DoloresHouse_bird">The bird is tied down. Something could cut it free.</Text>
    <Text id="BB_CH1-DoloresHouse_bottle">The bottle hangs on a thread. I need something sharp.</Text>
    <Text id="BB_CH1-FishermanRoomHO_bell">The bull wants something hung on it.</Text>
    <Text id="BB_CH1-FishermanRoomHO_flatiron">Something heavy could knock the picture aside.</Text>
)";
}

} // namespace sampledata
