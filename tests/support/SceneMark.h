#pragma once
#include <cstdint>

namespace Tide {
class QuenScene;
} // namespace Tide

namespace testsupport {

// A scene as a test remembers it: its address, and the serial number ScriptedVelkorGame gave it when
// it handed the scene out. No other scene made in the process gets that number, not even one a later
// game (after a quit and a continue) makes in the memory this one left; its address alone cannot
// tell the two apart. Keep a mark, not a pointer, for a scene to be told from the next one.
struct SceneMark {
    SceneMark() = default;
    // The mark of a scene a ScriptedVelkorGame has handed out, with the number it gave that address
    // last; null gives the null mark, and an address never handed out a mark of serial 0.
    SceneMark(const Tide::QuenScene* handedOut); // NOLINT: a scene stands for its mark
    SceneMark(const Tide::QuenScene* at, uint64_t number) : scene(at), serial(number) {}

    const Tide::QuenScene* scene = nullptr;
    uint64_t serial = 0;
};

} // namespace testsupport
