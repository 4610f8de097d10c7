#pragma once
#include <string>

namespace Tide {

// Told what happens at the catchers of a scene. Every call carries the catcher's event name. A
// catcher of the scene itself uses the first operations, a catcher of a close-up the CloseUp ones.
// All do nothing by default; playable scenes override what they handle.
class MotionCatcherEventListener {
public:
    virtual ~MotionCatcherEventListener() = default;
    // A gesture catcher's arrow is shown (true) or hidden (false).
    virtual void OnCatcherHover(const std::string&, bool) {}
    // A plain click (always a success) or the result of a gesture.
    virtual void OnCatcherClick(const std::string&, bool) {}
    // A gesture's progress, 0 .. 1.
    virtual void OnCatcherDrag(const std::string&, float) {}
    virtual void OnCloseUpCatcherHover(const std::string&, bool) {}
    virtual void OnCloseUpCatcherClick(const std::string&, bool) {}
    virtual void OnCloseUpCatcherDrag(const std::string&, float) {}
    virtual void OnCatcherMouseEnter(const std::string&) {}
    virtual void OnCatcherMouseLeave(const std::string&) {}
    virtual void OnCloseUpCatcherMouseEnter(const std::string&) {}
    virtual void OnCloseUpCatcherMouseLeave(const std::string&) {}
};

} // namespace Tide
