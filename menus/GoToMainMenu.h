#pragma once

namespace Tide {

class QuenScene;

// Leaves the running game scene for the main menu screen: the scene fades out, no object below the
// top GUI level takes the mouse any more, the tutorial's steps on screen end, every music track
// fades out for the menu theme, and every sound stops except a mini-game's win jingle. A null
// scene still switches the music and the screen.
void GoToMainMenu(QuenScene* scene);

} // namespace Tide
