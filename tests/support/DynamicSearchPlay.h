#pragma once
#include "tests/support/ScriptedPlayer.h"

#include <functional>
#include <memory>
#include <string>

namespace Tide {
class DynamicHidenScene;
class HidenCompleteWindow;
} // namespace Tide

namespace testsupport {

class ScriptedVelkorGame;

// Plays a dynamic hidden-object scene on screen in the started game with real mouse events: a step
// is found by a click on its picture in the scene ("<step>_hi"), picked up from the panel by a click
// on its cell ("<step>_is") and used by a click on a catcher. Names are the scene's objects, plus
// "back" for its back catcher. Helpers that assert are void: wrap them in ASSERT_NO_FATAL_FAILURE.
class DynamicSearchPlay {
public:
    DynamicSearchPlay(ScriptedVelkorGame& game, Tide::DynamicHidenScene& scene);

    // Waits for the scene's entry and for the screen fades.
    void WaitForEntry();

    ScriptedPlayer& Player() { return *m_player; }
    Tide::DynamicHidenScene& Scene() { return m_scene; }
    int State(const std::string& step) const;

    // Finds the step in the picture and waits until it lies in the panel and the picture is open.
    void Find(const std::string& step);
    // Waits until the found step's picture has flown into its cell and the picture takes clicks.
    void WaitLanded(const std::string& step);
    // Picks the step up from its cell.
    void Pick(const std::string& step);
    // Picks the step up and clicks the catcher with it, which takes it (the held picture hides).
    void Use(const std::string& step, const std::string& catcher);
    // Runs ticks until `condition` holds, at most `maxTicks`.
    void WaitFor(const std::function<bool()>& condition, int maxTicks, const std::string& what);
    // Waits until the step was used up and the picture takes clicks again.
    void WaitUsed(const std::string& step, int maxTicks);
    // Waits for the completion window that the last find opens, clicks it once its first second is
    // over, and checks that the game leaves for `backScene`.
    void LeaveThroughCompletion(const std::string& backScene);
    // The completion window on the scene's HUD level, or null.
    Tide::HidenCompleteWindow* CompletionWindow() const;

private:
    ScriptedVelkorGame& m_game;
    Tide::DynamicHidenScene& m_scene;
    std::unique_ptr<ScriptedPlayer> m_player;
};

} // namespace testsupport
