// The part of the sample tree for the bonus chapter's searches in the sunken ancient city and at the
// machinery of Vasco's prison: the lines their click areas say and their sounds (the machinery's
// steam and fire loops among them).
#include "tools/SamplePart.h"

namespace sampledata {

void AddBonusCityAndPrisonSearches(SamplePartFiles& out) {
    out.strings +=
        R"(    <Text id="BB_CE_AncientCityHO_USE_HOSE">The fish could be blown up with something.</Text>
    <Text id="BB_CE_AncientCityHO_USE_WHEEL">The cart will not move without its wheel.</Text>
    <Text id="BB_CE-VascoPrison-Machinery_USE_TONGS">It is far too hot to take out by hand.</Text>
    <Text id="BB_CE-VascoPrison-Machinery_USE_VALVE">The gear is missing its valve.</Text>
)";
    double hz = 520.0;
    for (const char* sound :
         {"CE-AncientCity/underwater_single_bubble", "CE-AncientCity/insert_wood_wheel",
          "CE-VascoPrison/steam_loop", "CE-VascoPrison/burn_loop", "CE-VascoPrison/burn_loop_strong",
          "CE-VascoPrison/stove_open", "CE-VascoPrison/take_seahorse", "CE-VascoPrison/insert_valve"}) {
        out.sounds.emplace_back(sound, hz);
        hz += 14.0;
    }
}

} // namespace sampledata
