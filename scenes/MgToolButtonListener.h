#pragma once

namespace Tide {

class MgToolButtonExt;

// What a mini-game hears of its tool buttons (MgToolButtonExt): a click whose press effect has run
// its course (the game performs the button's action), and the pointer entering or leaving a button
// that is not busy with a press. The ids are those the game gave its buttons, or the digits that end
// their node names. Every operation does nothing here.
class MgToolButtonListener {
public:
    virtual ~MgToolButtonListener() = default;

    virtual void OnToolButtonAction(int id, MgToolButtonExt* button) { (void)id, (void)button; }
    virtual void OnToolButtonEnter(int id, MgToolButtonExt* button) { (void)id, (void)button; }
    virtual void OnToolButtonLeave(int id, MgToolButtonExt* button) { (void)id, (void)button; }
};

} // namespace Tide
