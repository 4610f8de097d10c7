#include "scenes/PlayableSceneHooks.h"

namespace Tide {

namespace {

PlayableSceneHooks*& HooksSlot() {
    static PlayableSceneHooks* hooks = nullptr;
    return hooks;
}

} // namespace

void PlayableSceneHooks::Register(PlayableSceneHooks* hooks) {
    HooksSlot() = hooks;
}

PlayableSceneHooks& PlayableSceneHooks::Get() {
    static PlayableSceneHooks none;
    return HooksSlot() != nullptr ? *HooksSlot() : none;
}

void PlayableSceneHooks::Unregister(PlayableSceneHooks* hooks) {
    if (HooksSlot() == hooks) HooksSlot() = nullptr;
}

} // namespace Tide
