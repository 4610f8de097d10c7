#pragma once
#include <string>

namespace Tide {

// One page of the sea-creature album: the creature's index, the order in which it was found (the
// sort key), its picture with its place on a left page, and its caption and description keys.
struct SeaCreaturePage {
    int index = 0;
    int serial = 0;
    std::wstring imageId;
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    std::wstring captionKey;
    std::wstring descriptionKey;
};

} // namespace Tide
