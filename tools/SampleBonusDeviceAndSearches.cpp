// The part of the sample tree for the ancestral hall's device and the searches at the hall's pillar
// and in the Aquapolis house's closet: their texts and sounds.
#include "tools/SamplePart.h"

namespace sampledata {

void AddBonusDeviceAndSearches(SamplePartFiles& out) {
    out.strings +=
        R"(    <Text id="CE_AncestralHall_DeviceMG">Click the sea horse to see where it can jump, then click a lit cell. Every cell it lands on stays marked: mark all twenty-five. A horse with nowhere left to jump starts over.</Text>
    <Text id="BB_CE_AncestralHall_Pillar_USE_CANDLE">Something could warm this bowl from below.</Text>
    <Text id="BB_CE_AncestralHall_Pillar_USE_MATCHES">The candle needs a flame.</Text>
    <Text id="BB_CE_AncestralHall_Pillar_ADD_POWDER">Something might make this mask sneeze.</Text>
    <Text id="BB_CE-AquapolisHouse-ClosetHO_bell">The bull wants something hung on it.</Text>
    <Text id="BB_CE-AquapolisHouse-ClosetHO_flatiron">Something heavy could knock the picture aside.</Text>
)";
    double hz = 610.0;
    for (const char* name : {"CE-AncestralHall/move_horse", "CE-AncestralHall/insert_gold_in_wood",
                             "CE-AncestralHall/open_wood_mg", "CE-AncestralHall/insert_candle",
                             "CE-AncestralHall/match_salt", "CE-AncestralHall/dust_snort"}) {
        out.sounds.emplace_back(name, hz);
        hz += 20.0;
    }
}

} // namespace sampledata
