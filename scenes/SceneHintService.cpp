#include "scenes/SceneHintService.h"

namespace Tide {

namespace {

SceneHintService*& Slot() {
    static SceneHintService* service = nullptr;
    return service;
}

} // namespace

void SceneHintService::Register(SceneHintService* service) {
    Slot() = service;
}

SceneHintService& SceneHintService::Get() {
    static SceneHintService none;
    return Slot() != nullptr ? *Slot() : none;
}

void SceneHintService::Unregister(SceneHintService* service) {
    if (Slot() == service) Slot() = nullptr;
}

bool SceneHintService::IsRegistered() {
    return Slot() != nullptr;
}

} // namespace Tide
