#pragma once

namespace Tide {

class BaseGameObj;
class VertexAnimObj;

// Told by a vertex-animated scene object when its animation ends, at every frame step, and when one
// of its event markers is bound to or freed from a track. Every playable scene implements it; all
// four do nothing by default.
class VertexAnimObjListener {
public:
    virtual ~VertexAnimObjListener() = default;
    virtual void OnVaoFinished(VertexAnimObj* obj) { (void)obj; }
    virtual void OnVaoFrame(VertexAnimObj* obj, float frame) { (void)obj, (void)frame; }
    // `marker` is the object that follows the track while the event lasts.
    virtual void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) {
        (void)obj, (void)marker, (void)eventId, (void)frame;
    }
    virtual void OnVaoEventEnd(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) {
        (void)obj, (void)marker, (void)eventId, (void)frame;
    }
};

} // namespace Tide
