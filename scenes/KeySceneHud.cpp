/*
 * Keeps a non-owning pointer to the registered HUD and lends a shared do-nothing one otherwise, so
 * callers of Get need no null test.
 */
#include "scenes/KeySceneHud.h"

namespace Tide {

namespace {

KeySceneHud*& HudSlot() {
    static KeySceneHud* hud = nullptr;
    return hud;
}

} // namespace

void KeySceneHud::Register(KeySceneHud* hud) {
    HudSlot() = hud;
}

KeySceneHud& KeySceneHud::Get() {
    static KeySceneHud none;
    return HudSlot() != nullptr ? *HudSlot() : none;
}

void KeySceneHud::Unregister(KeySceneHud* hud) {
    if (HudSlot() == hud) HudSlot() = nullptr;
}

} // namespace Tide
