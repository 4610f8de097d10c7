/*
 * Holds one program-wide pointer to a hint service it does not own; Get falls back to a base-class
 * instance that does nothing.
 */
#include "scenes/SceneHintService.h"

namespace Tide {

namespace {

SceneHintService*& HintServiceSlot() {
    static SceneHintService* service = nullptr;
    return service;
}

} // namespace

void SceneHintService::Register(SceneHintService* service) {
    HintServiceSlot() = service;
}

SceneHintService& SceneHintService::Get() {
    static SceneHintService none;
    return HintServiceSlot() != nullptr ? *HintServiceSlot() : none;
}

void SceneHintService::Unregister(SceneHintService* service) {
    // A service already replaced must not remove its successor.
    if (HintServiceSlot() == service) HintServiceSlot() = nullptr;
}

bool SceneHintService::IsRegistered() {
    return HintServiceSlot() != nullptr;
}

} // namespace Tide
