#pragma once

namespace Tide {

class QuenScene;

// Pauses (false) or resumes (true) a game scene while an overlay is open over it: its game clock and
// its HUD level stop or go on (the scene hears of a change through OnPauseChanged), and the hint
// button of a location stops or goes on charging. The journal, the map, the pause menu and the
// strategy guide call it while they are open. A null scene is ignored with a log line.
void SetSceneInputEnabled(QuenScene* scene, bool enabled);

} // namespace Tide
