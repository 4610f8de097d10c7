/*
 * Keeps the program's single particle manager, built on the first request, prepares it with 2048 x
 * 2048 atlases, and resets it by assigning a default-constructed manager over it.
 */
#include "scenes/MP_Manager.h"

namespace {
constexpr int kAtlasSize = 2048;
}

MP_Manager& MP_Manager::GetInstance() {
    static MP_Manager manager;
    return manager;
}

void MP_Manager::Initialization(MP_Platform_QUEN* platform, float startingAtlasScale, float scaleStep) {
    mPlatform = platform;
    mStartingAtlasScale = startingAtlasScale;
    mScaleStep = scaleStep;
    mCleverAtlasMode = true;
    mAtlasWidth = kAtlasSize;
    mAtlasHeight = kAtlasSize;
    mInitialized = true;
}

void MP_Manager::Destroy() {
    *this = MP_Manager();
}
