#pragma once

namespace Tide {

class InventoryPanelBase;

// Chapter 2's machete serves three places (the mountain path's tent, the peak's flag, the slope's
// bush) and is worn out by its third use: the profile int "CH2_MACHETE_COUNT" counts the uses over
// the whole chapter. Each of those locations ends its cut here, so the rule lives in one place.

inline constexpr const wchar_t* kMacheteItem = L"CH2-MACHETE";
inline constexpr const wchar_t* kMacheteCountKey = L"CH2_MACHETE_COUNT";
// The use that brings the count to exactly this wears the machete out.
inline constexpr int kMacheteUses = 3;

// The machete uses counted so far in the chapter.
int MacheteUseCount();

// The end of one cut: counts the use, then returns the machete to the panel or, on its third use,
// uses it up. It acts on the machete by its id, never on whatever the cursor holds: a cut replayed
// after the game was closed half-way finds the machete back in the panel (and the hand empty or
// holding another item, which stays as it is), and still wears the machete out on the third use.
// When the machete is in hand it fades back in over `fadeTime` first. True when it was used up.
bool FinishMacheteUse(InventoryPanelBase* panel, float fadeTime);

} // namespace Tide
