#pragma once

namespace testsupport {

class ScriptedVelkorGame;

// The bonus chapter's classic searches (the ancient city, the prison's machinery, the ancestral
// hall's pillar and the Aquapolis house's closet) played on screen with real mouse events, each from
// wherever its saved steps stand to its end. Each expects its search to be the game's current scene
// (entered; its entry fade may still run) and returns once the completion window was clicked away,
// with the game on its way to the search's location, where the reward then flies into the
// inventory. Wrap them in ASSERT_NO_FATAL_FAILURE.

// The ancient city: the hose selected and clicked onto the fish, the wheel dragged onto the cart
// (each only while its step is not done), then every object still to find. The reward is the
// crystal sphere ("CE-CRYSTAL-SPHERE").
void PlayAncientCityHoToItsEnd(ScriptedVelkorGame& game);

// The prison's machinery: the stove opened with a click, the tongs dragged into it, the valve
// dragged onto the gear (each only while its step is not done), then every object still to find.
// The reward is the accumulator ("CE-ACCUMULATOR").
void PlayMachineryHoToItsEnd(ScriptedVelkorGame& game);

// The pillar: the candle under the bowl and the match to it (the water boils away and frees the
// salt), the powder blown at the mask (the gem flies to its place), each only while its step is not
// done; then every object still to find. The reward is the hydrogen balloon ("CE-HYDROGEN-BALLOON").
void PlayPillarHoToItsEnd(ScriptedVelkorGame& game);

// The closet: the bell hung on the bull and the flat iron to the picture, each only while its step
// is not done; then every object still to find. The reward is the valve ("CE-VALVE").
void PlayClosetHoToItsEnd(ScriptedVelkorGame& game);

// The temple's cage: the clapper carried into the bell (the crab moves off the diamond) and the hose
// to the ball's valve (the ball is pumped up), each only while its step is not done; then every
// object still to find. The reward is the part of the wall ("CE-PART-OF-WALL").
void PlayTempleCageHoToItsEnd(ScriptedVelkorGame& game);

} // namespace testsupport
