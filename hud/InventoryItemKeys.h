#pragma once
#include "scenes/ObjectNameFields.h"

#include <string>

namespace Tide {

class QuenScene;

// What an inventory item id is and the keys derived from it. An id is a wide string in capitals
// with a chapter prefix ("CH1-LADDER"); two ids are reserved: the empty hand and the placeholder
// whose pictures stand in for items that have none.
extern const wchar_t* const kInventoryNothing;   // "NOTHING"
extern const wchar_t* const kInventoryEmptyItem; // "EMPTY"

// The string-table key of the item's one-line description.
std::wstring ItemHintTextKey(std::wstring id);
// The image resource of the item's small picture (cells, flights) and of its large one (the held item).
std::wstring ItemImageKey(std::wstring id);
std::wstring ItemLargeImageKey(std::wstring id);
// The profile key of the number of pieces held.
std::wstring ItemCountKey(std::wstring id);

// The number of pieces that make the item complete (1 for most items).
int GetRequiredItemCount(std::wstring id);

// True when the scene is a location whose inventory panel has an item on the cursor: a click on a
// HUD button is then the panel's, which sends the item back.
bool IsItemInHand(QuenScene* scene);

// The size suffixes of the picture files ("64" and "128" until the item-image scan finds others).
void SetItemImageSuffixes(const std::wstring& small, const std::wstring& large);
const std::wstring& GetItemSmallSuffix();
const std::wstring& GetItemLargeSuffix();

} // namespace Tide
