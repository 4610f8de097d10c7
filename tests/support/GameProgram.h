#pragma once
#include <cstdlib>
#include <string>

namespace testsupport {

// The game program the tests start: this build's own (GAME_EXECUTABLE), or the program another
// build made of the same sources, named by TIDE_GAME_PROGRAM: the test command runs these tests on
// the player's optimised build too.
inline std::string GameProgram() {
    const char* other = std::getenv("TIDE_GAME_PROGRAM");
    return other != nullptr && *other != '\0' ? std::string(other) : std::string(GAME_EXECUTABLE);
}

} // namespace testsupport
