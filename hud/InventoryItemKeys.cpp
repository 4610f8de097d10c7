/*
 * Builds image, hint and count keys by joining fixed prefixes and the current size suffixes to an
 * item id, and looks up how many pieces an item needs. Both suffixes are shared by the whole
 * program, so SetItemImageSuffixes changes the keys made afterwards but not those already handed
 * out.
 */
#include "hud/InventoryItemKeys.h"

#include "scenes/InventoryPanelBase.h"
#include "scenes/KeySceneBase.h"

namespace Tide {

const wchar_t* const kInventoryNothing = L"NOTHING";
const wchar_t* const kInventoryEmptyItem = L"EMPTY";

namespace {

// A local static is built at first use, so callers do not depend on the order of static
// initialisation.
std::wstring& SmallSuffix() {
    static std::wstring suffix = L"64";
    return suffix;
}

std::wstring& LargeSuffix() {
    static std::wstring suffix = L"128";
    return suffix;
}

struct RequiredCount {
    const wchar_t* id;
    int pieces;
};

// Both spellings of the pearls are in use by saved games.
constexpr RequiredCount kRequiredCounts[] = {
    {L"CH3-DECODER", 4},       {L"CH1_PEARLS", 2}, {L"CH1-PEARLS", 2}, {L"CH1-GAZETA", 2},
    {L"CH1-BOLT", 2},          {L"CH2-FLINT", 2},  {L"CE-ALGAE", 1},   {L"CE-FISHES-LUMINAIRE", 3},
    {L"CE-PIECE-OF-CROWN", 5},
};

} // namespace

// ---- Derived keys ----

std::wstring ItemHintTextKey(std::wstring id) {
    return L"INV_HINT_" + id;
}

std::wstring ItemImageKey(std::wstring id) {
    return L"IMAGE_" + id + SmallSuffix();
}

std::wstring ItemLargeImageKey(std::wstring id) {
    // Exactly two characters come off whatever the small suffix is.
    std::wstring key = ItemImageKey(id);
    // With the default suffixes CH1-LADDER gives IMAGE_CH1-LADDER64, is cut to IMAGE_CH1-LADDER
    // and ends as IMAGE_CH1-LADDER128.
    key.erase(key.size() - 2);
    return key + LargeSuffix();
}

std::wstring ItemCountKey(std::wstring id) {
    return L"INVENTORY_ITEM_COUNTQQ_" + id;
}

int GetRequiredItemCount(std::wstring id) {
    // The id must match exactly, case and hyphen or underscore included.
    for (const RequiredCount& entry : kRequiredCounts)
        if (id == entry.id) return entry.pieces;
    return 1;
}

// ---- Picture sizes ----

void SetItemImageSuffixes(const std::wstring& small, const std::wstring& large) {
    SmallSuffix() = small;
    LargeSuffix() = large;
}

const std::wstring& GetItemSmallSuffix() {
    return SmallSuffix();
}

const std::wstring& GetItemLargeSuffix() {
    return LargeSuffix();
}

bool IsItemInHand(QuenScene* scene) {
    // A null scene, or one that is no KeySceneBase, casts to null and answers false.
    auto* location = dynamic_cast<KeySceneBase*>(scene);
    return location != nullptr && location->GetInventoryPanel() != nullptr &&
           location->GetInventoryPanel()->GetHandItem() != kInventoryNothing;
}

} // namespace Tide
