#include "hud/InventoryItemKeys.h"

namespace Tide {

const wchar_t* const kInventoryNothing = L"NOTHING";
const wchar_t* const kInventoryEmptyItem = L"EMPTY";

namespace {

constexpr const wchar_t* kObjectPrefix = L"inv_";
constexpr const wchar_t* kObjectSuffix = L"_o";
constexpr size_t kObjectPrefixLength = 4;
constexpr size_t kObjectSuffixLength = 2;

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

// ---- Ids from object names ----

std::wstring ItemIdFromObjectName(const std::wstring& objectName) {
    // Both markers must be there and leave room for them: "inv_o" holds "inv_" but no id.
    if (objectName.find(kObjectPrefix) == std::wstring::npos ||
        objectName.find(kObjectSuffix) == std::wstring::npos ||
        objectName.size() < kObjectPrefixLength + kObjectSuffixLength)
        return objectName;
    return objectName.substr(kObjectPrefixLength,
                             objectName.size() - kObjectPrefixLength - kObjectSuffixLength);
}

std::wstring ItemIdFromObjectName(const std::string& objectName) {
    // Object names are ASCII; each byte becomes one character.
    return ItemIdFromObjectName(std::wstring(objectName.begin(), objectName.end()));
}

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
    key.erase(key.size() - 2);
    return key + LargeSuffix();
}

std::wstring ItemCountKey(std::wstring id) {
    return L"INVENTORY_ITEM_COUNTQQ_" + id;
}

int GetRequiredItemCount(std::wstring id) {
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

} // namespace Tide
