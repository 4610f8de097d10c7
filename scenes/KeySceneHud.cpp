#include "scenes/KeySceneHud.h"

namespace Tide {

namespace {

KeySceneHud*& Slot() {
    static KeySceneHud* hud = nullptr;
    return hud;
}

} // namespace

void KeySceneHud::Register(KeySceneHud* hud) {
    Slot() = hud;
}

KeySceneHud& KeySceneHud::Get() {
    static KeySceneHud none;
    return Slot() != nullptr ? *Slot() : none;
}

void KeySceneHud::Unregister(KeySceneHud* hud) {
    if (Slot() == hud) Slot() = nullptr;
}

} // namespace Tide
