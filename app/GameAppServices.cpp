/*
 * Keeps one non-owning pointer; Unregister compares first, so an object that was already replaced
 * cannot clear its successor.
 */
#include "app/GameAppServices.h"

namespace Tide {

namespace {
GameAppServices* g_game = nullptr;
} // namespace

void GameAppServices::Register(GameAppServices* game) {
    g_game = game;
}

GameAppServices* GameAppServices::Get() {
    return g_game;
}

void GameAppServices::Unregister(GameAppServices* game) {
    if (g_game == game) g_game = nullptr;
}

} // namespace Tide
