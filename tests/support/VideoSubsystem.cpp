/*
 * Pairs SDL's video start and stop, so a failed start is not undone.
 */
#include "tests/support/VideoSubsystem.h"

#include <SDL.h>

namespace testsupport {

VideoSubsystem::VideoSubsystem() : m_started(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}

VideoSubsystem::~VideoSubsystem() {
    if (m_started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace testsupport
