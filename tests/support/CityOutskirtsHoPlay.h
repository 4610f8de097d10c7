#pragma once

namespace Tide {
class CH1_CityOutskirts_DHO;
class QuenApp;
} // namespace Tide

namespace testsupport {

class ScriptedPlayer;

// The outskirts' search behind the showcase played with real clicks, from wherever its saved steps
// stand: each step object found in the picture and its panel picture taken up and used on its spot,
// every animation waited out, until the gold is found (the completion follows a second later). Each
// step checks its flag and the next object. Asserts; wrap the call in ASSERT_NO_FATAL_FAILURE.
void PlayCityOutskirtsHoSteps(ScriptedPlayer& player, Tide::CH1_CityOutskirts_DHO& scene);

// The same on the search the game shows now (entered from the outskirts), then its completion window
// clicked away once it takes the click: the change back to the outskirts, which hands the gold
// cufflinks over, is pending when it returns.
void PlayCityOutskirtsHoToItsReward(Tide::QuenApp& app);

} // namespace testsupport
