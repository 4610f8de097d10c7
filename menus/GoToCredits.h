#pragma once

namespace Tide {

class QuenScene;

// Leaves the running game scene for the credits screen (the last scenes of a won game call it):
// the scene fades out, its input stops, the tutorial's steps on screen end and the music fades
// slowly into the menu theme. Sounds are left to the credits screen.
void GoToCredits(QuenScene* scene);

} // namespace Tide
