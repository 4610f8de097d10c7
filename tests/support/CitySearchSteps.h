#pragma once
#include <string>
#include <vector>

namespace Tide {
class DynamicHidenScene;
class QuenApp;
} // namespace Tide

namespace testsupport {

class ScriptedPlayer;

// One step of the city's step searches as a player does it.
struct CitySearchStep {
    // The step object: found in the picture by a click on its "_hi" picture (unless it is found
    // already, or it flies into the panel by itself); empty for a spot clicked with an empty hand.
    std::string object;
    // The spot the object is used on (its panel picture taken up with a click first); empty when the
    // step is only the find.
    std::string catcher;
    // The scene bool the use sets once its animation has ended (a done use is passed over).
    std::wstring flag;
};

// Plays `steps` in order on `scene` with real clicks: a find waits until the object sits in the
// panel, a use until its flag is set, the scene takes input again and no picture flies back.
// Asserts; wrap the call in ASSERT_NO_FATAL_FAILURE.
void PlayCitySearchSteps(ScriptedPlayer& player, Tide::DynamicHidenScene& scene,
                         const std::vector<CitySearchStep>& steps);

// The scene-scoped bool of `scene`, as the profile keeps it.
bool CitySearchFlag(const Tide::DynamicHidenScene& scene, const std::wstring& flag);

// The dynamic search the game shows now; null, with a failure added, when it shows another scene.
Tide::DynamicHidenScene* CurrentCitySearch(Tide::QuenApp& app);

// Waits for the completion window of `scene` and clicks it once it takes the click; the change to the
// back scene is then pending.
void ClickCitySearchWindowAway(ScriptedPlayer& player, Tide::DynamicHidenScene& scene);

} // namespace testsupport
