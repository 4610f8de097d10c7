#pragma once

namespace Tide {

class BaseGameObj;
class DreamInteractiveObj;

// What a scene hears of the interactive objects it carries (a candle the player takes up and
// carries to its stand). Every call does nothing by default; the scene overrides what it uses.
//
// Each moment has two names: the location's (OnPicked, OnDropped, OnReturned, OnRejected, OnHover)
// and the hidden-object scenes' (OnDragStarted, OnDroppedOnTarget, OnReturnedHome, OnDropMissed,
// OnHoverStarted). Both are called, the location's first; a scene overrides the one it speaks.
class DreamInteractiveObjListener {
public:
    virtual ~DreamInteractiveObjListener() = default;

    // Taken up with a click.
    virtual void OnPicked(DreamInteractiveObj* object) { (void)object; }
    virtual void OnDragStarted(DreamInteractiveObj* object) { (void)object; }
    // Dropped on one of several targets; called once for each target under the pointer.
    virtual void OnDroppedOn(DreamInteractiveObj* object, BaseGameObj* target) { (void)object, (void)target; }
    // Dropped on its one target; it stays where it was dropped until the scene acts.
    virtual void OnDropped(DreamInteractiveObj* object) { (void)object; }
    virtual void OnDroppedOnTarget(DreamInteractiveObj* object) { (void)object; }
    // Back home and idle again.
    virtual void OnReturned(DreamInteractiveObj* object) { (void)object; }
    virtual void OnReturnedHome(DreamInteractiveObj* object) { (void)object; }
    // Sent home (a miss, a right click, a reset).
    virtual void OnRejected(DreamInteractiveObj* object) { (void)object; }
    // One wiggle step of the way home after a miss (two of them, left then right).
    virtual void OnDropMissed(DreamInteractiveObj* object) { (void)object; }
    // The pointer came over it while it lay idle.
    virtual void OnHover(DreamInteractiveObj* object) { (void)object; }
    virtual void OnHoverStarted(DreamInteractiveObj* object) { (void)object; }
    // Clicked, or the pointer left it.
    virtual void OnTouched(DreamInteractiveObj* object) { (void)object; }
};

} // namespace Tide
