#pragma once

namespace Tide {

// Opens the current player's save slot 2 (the values every slot shares: collectibles, money,
// purchases, the copy of the main game's win) for as long as it lives, and then makes the slot
// that was current before it current again. Each switch saves the slot it leaves and loads the one
// it enters, so a value written inside the window is on disk when the window closes.
class SaveSlotWindow {
public:
    static constexpr int kSharedSlot = 2;

    SaveSlotWindow();
    ~SaveSlotWindow();
    SaveSlotWindow(const SaveSlotWindow&) = delete;
    SaveSlotWindow& operator=(const SaveSlotWindow&) = delete;

    // The slot that was current when the window opened.
    int PreviousSlot() const { return m_previous; }

private:
    int m_previous;
};

} // namespace Tide
