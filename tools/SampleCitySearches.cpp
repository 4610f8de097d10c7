// The part of the sample tree that the city's two step searches add (the outskirts' search behind the
// showcase and the museum's under the hatch): the names their panels show, the lines a spot says when
// it is clicked while its object still lies in the panel, and the sounds of their steps.
#include "tools/SamplePart.h"

#include <string>

namespace sampledata {

// Fills only the sounds and strings of the out parameter, adding no manifest entries or pictures.
// SampleDataWriter::write hands each part a fresh SamplePartFiles and appends the result to its
// own totals, so the order of the parts decides where these lines stand in strings.xml.
void AddCitySearches(SamplePartFiles& out) {
    // Each entry is a path below res/sounds/sfx without its extension. writeParts adds ".ogg" and
    // creates the folders, and writeResourceDatabase puts the same name at the start of a
    // sounds.ini line, followed by " V80". A name must therefore match in folder and spelling what
    // the game asks for.
    const char* const sounds[] = {
        "CH1-CityOutskirts/take_salt",     "CH1-CityOutskirts/pour_salt",        "CH1-CityOutskirts/scissors",
        "CH1-CityOutskirts/magic_baloon",  "CH1-CityOutskirts/add_paint",        "CH1-CityOutskirts/brush",
        "CH1-CityOutskirts/paint_coin",    "CH1-CityOutskirts/raven",            "CH1-Museum/underwater_bubbling",
        "CH1-Museum/submarine",            "CH1-Museum/insert_plastic_detail",   "CH1-Museum/push_button",
        "CH1-Museum/open_sphere",          "CH1-Museum/insert_metal_detail",     "CH1-Museum/insert_detonator",
        "CH1-Museum/bomb",                 "CH1-Museum/insert_metal_in_rock",    "CH1-Museum/move_stone"};
    // The pitch follows from the position in the list: take_salt gets 610 Hz, pour_salt 622, and
    // the eighteenth entry, move_stone, 610 + 17 * 12 = 814. Inserting a name in the middle raises
    // the tone of those after it.
    double hz = 610.0;
    for (const char* sound : sounds) {
        out.sounds.emplace_back(sound, hz);
        hz += 12.0;
    }
    // This text goes into strings.xml as it stands, without passing through xmlEscape, so an
    // ampersand or a less-than sign must be written as an entity here. The final line break keeps
    // the next part's first entry on its own line. The two searches name their lines differently:
    // USE_SCISSORS names the object that is needed, while TAKEDETONATOR names what the step yields
    // and its text hints at the battery needed for it.
    out.strings += R"(    <Text id="CH1-CityOutskirts-HO_TakeScoop_i">Scoop</Text>
    <Text id="CH1-CityOutskirts-HO_ScopeTakeSand_i">Scoop of sand</Text>
    <Text id="CH1-CityOutskirts-HO_TakeScissors_i">Scissors</Text>
    <Text id="CH1-CityOutskirts-HO_TakeMagicStick_i">Magic stick</Text>
    <Text id="CH1-CityOutskirts-HO_TakePaint_i">Paint</Text>
    <Text id="CH1-CityOutskirts-HO_TakeBrush_i">Brush</Text>
    <Text id="CH1-CityOutskirts-HO_BrushPaint_i">Brush with paint</Text>
    <Text id="CH1-CityOutskirts-HO_PaintCufflinks_i">Painted cufflinks</Text>
    <Text id="CH1-CityOutskirts-HO_TakeGold_i">Gold</Text>
    <Text id="BB_C1_CITYOUTSKIRTS_HO_USE_SCOPE">The sand could be scooped up with something.</Text>
    <Text id="BB_C1_CITYOUTSKIRTS_HO_USE_SCOPE_WITH_SAND">The bottle wants some sand.</Text>
    <Text id="BB_C1_CITYOUTSKIRTS_HO_USE_SCISSORS">Something sharp would cut this cloth.</Text>
    <Text id="BB_C1_CITYOUTSKIRTS_HO_USE_MAGIC_STICK">A magic trick would wake this balloon.</Text>
    <Text id="BB_C1_CITYOUTSKIRTS_HO_USE_PAINT">Some paint belongs here.</Text>
    <Text id="BB_C1_CITYOUTSKIRTS_HO_USE_BRUSH">A brush would mix this paint.</Text>
    <Text id="BB_C1_CITYOUTSKIRTS_HO_USE_BRUSH_WITH_PAINT">These cufflinks want a coat of paint.</Text>
    <Text id="BB_C1_CITYOUTSKIRTS_HO_USE_COIN">The raven wants something shiny.</Text>
    <Text id="NO_CASUAL_WRONG_ITEM1">Not like this.</Text>
    <Text id="CH1-Museum-HO_TakePlate_i">Plate</Text>
    <Text id="CH1-Museum-HO_TakePropeller_i">Propeller</Text>
    <Text id="CH1-Museum-HO_TakeCompass_i">Compass</Text>
    <Text id="CH1-Museum-HO_TakeBattery_i">Battery</Text>
    <Text id="CH1-Museum-HO_TakeBomb_i">Bomb</Text>
    <Text id="CH1-Museum-HO_TakeDetonator_i">Detonator</Text>
    <Text id="CH1-Museum-HO_TakeCrown_i">Crown</Text>
    <Text id="CH1-Museum-HO_TakeScrap_i">Scrap</Text>
    <Text id="CH1-Museum-HO_TakeLadle_i">Ladle</Text>
    <Text id="BB_CH1-MUSEUM-HO_TAKECOMPASS_C">The submarine has lost its propeller.</Text>
    <Text id="BB_CH1-MUSEUM-HO_FINDCOORDINATES_C">Something with a needle fits the coordinates.</Text>
    <Text id="BB_CH1-MUSEUM-HO_TAKEBATTERY_C">A flat piece would open the sphere.</Text>
    <Text id="BB_CH1-MUSEUM-HO_TAKEDETONATOR_C">The box wants a battery.</Text>
    <Text id="BB_CH1-MUSEUM-HO_TAKEBOMB_C">The bomb needs a detonator.</Text>
    <Text id="BB_CH1-MUSEUM-HO_TAKECROWN_C">Something could blow the stone apart.</Text>
    <Text id="BB_CH1-MUSEUM-HO_TAKESCRAP_C">Something fits the hollow in the rock.</Text>
    <Text id="BB_CH1-MUSEUM-HO_TAKELADLE_C">The stone could be levered aside.</Text>
)";
}

} // namespace sampledata
