/*
 * Holds one unowned pointer for the whole process, so a later registration replaces the earlier
 * and a late Unregister leaves the newcomer in place.
 */
#include "hud/MapHintSource.h"

namespace Tide {

namespace {

MapHintSource*& Registered() {
    static MapHintSource* source = nullptr;
    return source;
}

} // namespace

void MapHintSource::Register(MapHintSource* source) {
    Registered() = source;
}

void MapHintSource::Unregister(MapHintSource* source) {
    if (Registered() == source) Registered() = nullptr;
}

MapHintSource* MapHintSource::Get() {
    return Registered();
}

} // namespace Tide
