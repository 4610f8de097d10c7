#pragma once

namespace Tide {

// Told by a vertex-animated door when it starts to open or close, how long the rest of that move
// takes (seconds), and when it has opened or closed. All six do nothing by default.
class CutSceneDoorListener {
public:
    virtual ~CutSceneDoorListener() = default;
    virtual void OnDoorOpenStart() {}
    virtual void OnDoorCloseStart() {}
    virtual void OnDoorOpening(float seconds) { (void)seconds; }
    virtual void OnDoorClosing(float seconds) { (void)seconds; }
    virtual void OnDoorOpened() {}
    virtual void OnDoorClosed() {}
};

} // namespace Tide
