/*
 * Holds one program-wide level that the setters overwrite; calls do not nest, so the last one
 * wins.
 */
#include "app/MusicDuckLevel.h"

namespace Tide {

namespace {
constexpr int kQuietDuckLevel = 20;
int g_musicDuckLevel = 0;
} // namespace

void SetMusicDuckLevelQuiet() {
    g_musicDuckLevel = kQuietDuckLevel;
}

void SetMusicDuckLevelSilent() {
    g_musicDuckLevel = 0;
}

int GetMusicDuckLevel() {
    return g_musicDuckLevel;
}

} // namespace Tide
