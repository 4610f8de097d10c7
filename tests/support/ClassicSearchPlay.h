#pragma once
#include <functional>
#include <string>

namespace Tide {
class BaseGameObj;
class HidenSceneBase;
} // namespace Tide

namespace testsupport {

class ScriptedPlayer;
class ScriptedVelkorGame;

// The common part of playing a classic search in the started game: the player on the search, its
// tools carried to their targets, everything still to find clicked and the completion window
// clicked away. Helpers assert and are meant to be wrapped in ASSERT_NO_FATAL_FAILURE.
class ClassicSearchPlay {
public:
    // Takes over `search` (the game's current scene); `tools` answers the interactive stand-in of a
    // tool's picture name, null for any other name.
    ClassicSearchPlay(ScriptedVelkorGame& game, Tide::HidenSceneBase& search,
                      std::function<Tide::BaseGameObj*(const std::string&)> tools);
    ~ClassicSearchPlay();
    ClassicSearchPlay(const ClassicSearchPlay&) = delete;
    ClassicSearchPlay& operator=(const ClassicSearchPlay&) = delete;

    // Waits until the search has faded in and takes clicks.
    void WaitForEntry();
    // Takes the tool up and drops it on `target`; then waits until `done` holds and the picture takes
    // clicks again.
    void Carry(const std::string& tool, const std::string& target, const std::function<bool()>& done);
    // Clicks every object still to find, waits for the completion window, clicks it away after its
    // first second and waits until the game has left the search.
    void FindEverythingAndLeave();

    ScriptedPlayer& Player() { return *m_player; }

private:
    ScriptedVelkorGame& m_game;
    Tide::HidenSceneBase& m_search;
    ScriptedPlayer* m_player = nullptr;
};

} // namespace testsupport
