#pragma once

namespace Tide {
class CH1_Museum_DHO;
class QuenApp;
} // namespace Tide

namespace testsupport {

class ScriptedPlayer;

// The museum's search under the hatch played with real clicks, from wherever its saved steps stand:
// the plate and the propeller found, the submarine sailed, the compass on the coordinates, the
// globe's button pressed with an empty hand, the plate on the sphere, the battery, the detonator, the
// bomb, the crown in the rock and the scrap on the stone, until the ladle is found (the completion
// follows a second later). Asserts; wrap the call in ASSERT_NO_FATAL_FAILURE.
void PlayMuseumHoSteps(ScriptedPlayer& player, Tide::CH1_Museum_DHO& scene);

// The same on the search the game shows now (entered from the museum), then its completion window
// clicked away once it takes the click: the change back to the museum, which hands the ladle over,
// is pending when it returns.
void PlayMuseumHoToItsReward(Tide::QuenApp& app);

} // namespace testsupport
