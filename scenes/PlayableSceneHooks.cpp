#include "scenes/PlayableSceneHooks.h"

namespace Tide {

namespace {

PlayableSceneHooks*& Slot() {
    static PlayableSceneHooks* hooks = nullptr;
    return hooks;
}

} // namespace

void PlayableSceneHooks::Register(PlayableSceneHooks* hooks) {
    Slot() = hooks;
}

PlayableSceneHooks& PlayableSceneHooks::Get() {
    static PlayableSceneHooks none;
    return Slot() != nullptr ? *Slot() : none;
}

void PlayableSceneHooks::Unregister(PlayableSceneHooks* hooks) {
    if (Slot() == hooks) Slot() = nullptr;
}

} // namespace Tide
