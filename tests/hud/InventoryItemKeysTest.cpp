// Item ids from scene-object names, the keys derived from an id and the pieces each item needs.
#include "hud/InventoryItemKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct IdCase {
    const char* name;
    const wchar_t* id;
};

TEST(InventoryItemKeys, ObjectNamesGiveTheIdBetweenTheMarkers) {
    const IdCase cases[] = {
        {"inv_CH1-PEARLS_o", L"CH1-PEARLS"},
        {"inv_CH1-LADDER_o", L"CH1-LADDER"},
        // Not both markers: the name is the id.
        {"CH1-PEARLS_o", L"CH1-PEARLS_o"},
        {"inv_CH1-PEARLS", L"inv_CH1-PEARLS"},
        {"CH2-FLINT", L"CH2-FLINT"},
        {"", L""},
        // Both markers but no room for an id between them.
        {"inv_o", L"inv_o"},
        // The markers only need to be somewhere; the id is cut by position.
        {"inv__o", L""},
    };
    for (const IdCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Tide::ItemIdFromObjectName(std::string(c.name)), c.id);
        const std::string narrow(c.name);
        EXPECT_EQ(Tide::ItemIdFromObjectName(std::wstring(narrow.begin(), narrow.end())), c.id);
    }
}

TEST(InventoryItemKeys, KeysAreConcatenationsOfTheId) {
    EXPECT_EQ(Tide::ItemHintTextKey(L"CH1-LADDER"), L"INV_HINT_CH1-LADDER");
    EXPECT_EQ(Tide::ItemCountKey(L"CH3-DECODER"), L"INVENTORY_ITEM_COUNTQQ_CH3-DECODER");
    EXPECT_EQ(Tide::ItemImageKey(L"CH1-LADDER"), L"IMAGE_CH1-LADDER64");
    EXPECT_EQ(Tide::ItemLargeImageKey(L"CH1-LADDER"), L"IMAGE_CH1-LADDER128");
}

TEST(InventoryItemKeys, TheLargeImageKeyReplacesExactlyTwoCharactersWhateverTheSmallSuffix) {
    struct Case {
        const wchar_t* small;
        const wchar_t* large;
        const wchar_t* smallKey;
        const wchar_t* largeKey;
    };
    const Case cases[] = {
        {L"64", L"128", L"IMAGE_A64", L"IMAGE_A128"},
        {L"32", L"96", L"IMAGE_A32", L"IMAGE_A96"},
        // A three-digit small size loses only two of its digits.
        {L"100", L"200", L"IMAGE_A100", L"IMAGE_A1200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.small);
        Tide::SetItemImageSuffixes(c.small, c.large);
        EXPECT_EQ(Tide::ItemImageKey(L"A"), c.smallKey);
        EXPECT_EQ(Tide::ItemLargeImageKey(L"A"), c.largeKey);
    }
    Tide::SetItemImageSuffixes(L"64", L"128");
    EXPECT_EQ(Tide::GetItemSmallSuffix(), L"64");
    EXPECT_EQ(Tide::GetItemLargeSuffix(), L"128");
}

TEST(InventoryItemKeys, RequiredPiecesFollowTheTableAndAreOneElsewhere) {
    const std::pair<const wchar_t*, int> cases[] = {
        {L"CH3-DECODER", 4},
        {L"CH1_PEARLS", 2},
        {L"CH1-PEARLS", 2},
        {L"CH1-GAZETA", 2},
        {L"CH1-BOLT", 2},
        {L"CH2-FLINT", 2},
        {L"CE-ALGAE", 1},
        {L"CE-FISHES-LUMINAIRE", 3},
        {L"CE-PIECE-OF-CROWN", 5},
        {L"CH1-LADDER", 1},
        {L"ch3-decoder", 1},
        {L"NOTHING", 1},
        {L"", 1},
    };
    for (const auto& [id, pieces] : cases) {
        SCOPED_TRACE(testing::Message() << id);
        EXPECT_EQ(Tide::GetRequiredItemCount(id), pieces);
    }
}

} // namespace
