// The inventory model: piece counts, the state written while operations are still queued, and the
// profile keys written, saved to the player's file and read back by the next scene's panel.
#include "hud/InventoryModel.h"

#include "core/NamedValueStore.h"
#include "tests/support/ProfileSandbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Tide::InventoryModel;
using Tide::InventoryOp;
using Tide::InventoryOpKind;

namespace {

using Items = std::vector<std::wstring>;

// Sets only the kind and the item, which is all the projection needs to replay an operation.
// Returns and scrolls are built with an empty id because they name no item.
InventoryOp Op(InventoryOpKind kind, const std::wstring& id) {
    InventoryOp op;
    op.kind = kind;
    op.item = id;
    return op;
}

// Gives each id one place and a count of 1. Both calls matter: AppendItem alone sets no count, and
// the expected counts in the tests start from 1. The queue stays empty, so tests push their
// waiting operations afterwards.
InventoryModel Holding(const Items& items) {
    InventoryModel model;
    for (const std::wstring& id : items) {
        model.AppendItem(id);
        model.SetItemCount(id, 1);
    }
    return model;
}

// Gives each test a fresh profile sandbox with a player in it. Tests that stay within the model's
// memory use plain TEST and need no profile.
class InventoryModelTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // player to save for.
    void SetUp() override { ASSERT_TRUE(box.profile().NewUser(1, L"Ann")); }

    // Writes the player's file and reads it back, as a scene change and the next start do.
    void SaveAndReload() {
        Tide::Profile& p = box.profile();
        ASSERT_TRUE(p.Save());
        p.Clear();
        // Reading the fallback -1 proves that the memory is empty, so whatever a test finds after
        // LoadUser came from the file and not from values left over. An ASSERT in this helper
        // leaves only the helper; the calling test still goes on.
        ASSERT_EQ(Tide::GetProfileInt(L"INVENTORY_ITEMS_COUNT", -1), -1);
        ASSERT_TRUE(p.LoadUser(1, false));
    }

    testsupport::ProfileSandbox box;
};

// Follows one two-piece and one one-piece item through the model. CH2-FLINT is held at count 1 but
// full only at 2, so HasItem and HasFullItem must not be used for each other.
TEST(InventoryModel, PieceCountsMakeAnItemFull) {
    InventoryModel model;
    EXPECT_FALSE(model.HasItem(L"CH2-FLINT"));
    EXPECT_EQ(model.GetItemCount(L"CH2-FLINT"), 0);

    model.AppendItem(L"CH2-FLINT");
    model.SetItemCount(L"CH2-FLINT", 1);
    EXPECT_TRUE(model.HasItem(L"CH2-FLINT"));
    EXPECT_EQ(model.GetItemCount(L"CH2-FLINT"), 1);
    EXPECT_FALSE(model.HasFullItem(L"CH2-FLINT"));

    model.SetItemCount(L"CH2-FLINT", 2);
    EXPECT_TRUE(model.HasFullItem(L"CH2-FLINT"));

    // A one-piece item is full with its one piece, but not without a count.
    model.AppendItem(L"CH1-LADDER");
    EXPECT_FALSE(model.HasFullItem(L"CH1-LADDER"));
    model.SetItemCount(L"CH1-LADDER", 1);
    EXPECT_TRUE(model.HasFullItem(L"CH1-LADDER"));

    // A count 0 deletes the entry; an id appended twice has one place.
    model.SetItemCount(L"CH2-FLINT", 0);
    // The entry has to be gone, not stored as 0, because other tests compare Counts() as a whole
    // map.
    EXPECT_TRUE(model.Counts().find(L"CH2-FLINT") == model.Counts().end());
    model.AppendItem(L"CH2-FLINT");
    // Setting the count to 0 took away the count but not the place: CH2-FLINT is still first,
    // ahead of the ladder. Only RemoveItem gives up the place.
    EXPECT_EQ(model.Items(), (Items{L"CH2-FLINT", L"CH1-LADDER"}));

    model.RemoveItem(L"CH2-FLINT");
    EXPECT_FALSE(model.HasItem(L"CH2-FLINT"));
    // Places close up after a removal, so the ladder moves from index 1 to 0. An index kept from
    // before a removal is stale.
    EXPECT_EQ(model.IndexOf(L"CH1-LADDER"), 0);
    EXPECT_TRUE(model.IsHandEmpty());
}

// Projected replays the waiting operations on copies of the items and counts and hands those back.
// With A and B held, an add of C and a removal of A, the copies end as B, C with one piece each,
// while the model still holds A, B.
TEST(InventoryModel, TheProjectionRunsTheQueueOnCopies) {
    struct Case {
        const char* name;
        Items held;
        std::vector<InventoryOp> queue;
        Items items;
        // Pairs keep the table short; they are turned into a map before the comparison, so their
        // order does not matter.
        std::vector<std::pair<std::wstring, int>> counts;
    };
    const Case cases[] = {
        {"an add of a new item and a removal of another",
         {L"A", L"B"},
         {Op(InventoryOpKind::Add, L"C"), Op(InventoryOpKind::Remove, L"A")},
         {L"B", L"C"},
         {{L"B", 1}, {L"C", 1}}},
        {"a further piece raises the count",
         {L"CH3-DECODER"},
         {Op(InventoryOpKind::Add, L"CH3-DECODER"), Op(InventoryOpKind::Add, L"CH3-DECODER")},
         {L"CH3-DECODER"},
         {{L"CH3-DECODER", 3}}},
        {"a removal of an item not held changes nothing",
         {L"A"},
         {Op(InventoryOpKind::Remove, L"Z")},
         {L"A"},
         {{L"A", 1}}},
        {"returns and scrolls change nothing",
         {L"A"},
         {Op(InventoryOpKind::ReturnHeld, L""), Op(InventoryOpKind::Scroll, L"")},
         {L"A"},
         {{L"A", 1}}},
        {"an item added and removed again is gone",
         {},
         {Op(InventoryOpKind::Add, L"A"), Op(InventoryOpKind::Remove, L"A")},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each held item starts with one piece, which is why two further adds of CH3-DECODER lead
        // to 3 and not 2.
        InventoryModel model = Holding(c.held);
        for (const InventoryOp& op : c.queue)
            model.Queue().push_back(op);
        Items items;
        std::map<std::wstring, int> counts;
        model.Projected(items, counts);
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(counts, (std::map<std::wstring, int>(c.counts.begin(), c.counts.end())));
        // The model itself is untouched.
        EXPECT_EQ(model.Items(), c.held);
    }
}

// The strip shows six cells, so the last useful first cell is count minus 6, and 0 when there are
// six items or fewer. Ten items with first cell 7 save 4, while first cell 2 is within the limit
// and is kept.
TEST(InventoryModel, TheSavedScrollPositionKeepsTheLastCellsInView) {
    struct Case {
        int count, firstVisible, saved;
    };
    const Case cases[] = {
        {0, 0, 0}, {6, 3, 0}, {6, 0, 0}, {7, 1, 1}, {7, 2, 1}, {10, 7, 4}, {10, 2, 2}, {10, 4, 4}, {13, 6, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " items, first " << c.firstVisible);
        EXPECT_EQ(InventoryModel::SavedScrollPos(c.count, c.firstVisible), c.saved);
    }
}

TEST_F(InventoryModelTest, SavingWhileOperationsWaitWritesTheStateTheyLeadTo) {
    InventoryModel model = Holding({L"CH1-LADDER", L"CH2-FLINT"});
    model.SetItemCount(L"CH2-FLINT", 1);
    // Played in order, these leave the flint with two pieces at position 0, since the ladder
    // before it goes, and the decoder with one piece at position 1. The keys below must show that
    // result although the model still holds the ladder.
    model.Queue().push_back(Op(InventoryOpKind::Add, L"CH3-DECODER"));
    model.Queue().push_back(Op(InventoryOpKind::Remove, L"CH1-LADDER"));
    model.Queue().push_back(Op(InventoryOpKind::Add, L"CH2-FLINT"));
    model.Save({true, 0, 2.9f});

    EXPECT_EQ(Tide::GetProfileInt(L"INVENTORY_ITEMS_COUNT", -1), 2);
    EXPECT_EQ(Tide::GetProfileInt(L"INVENTORY_IS_OPEN", -1), 1);
    EXPECT_EQ(Tide::GetProfileInt(L"INVENTORY_SCROLL_POS", -1), 0);
    // Seconds, cut toward zero.
    EXPECT_EQ(Tide::GetProfileInt(L"INVENTORY_CLOSE_TIME", -1), 2);
    EXPECT_EQ(Tide::GetProfileString(L"INVENTORY_POS_0", L"?"), L"CH2-FLINT");
    EXPECT_EQ(Tide::GetProfileString(L"INVENTORY_POS_1", L"?"), L"CH3-DECODER");
    EXPECT_EQ(Tide::GetProfileInt(L"INVENTORY_ITEM_COUNTQQ_CH2-FLINT", -1), 2);
    EXPECT_EQ(Tide::GetProfileInt(L"INVENTORY_ITEM_COUNTQQ_CH3-DECODER", -1), 1);
    // The integers live under the store's lower-cased keys, the positions as written.
    const auto& ints = box.profile().Integers();
    EXPECT_TRUE(ints.count(L"inventory_items_count") == 1);
    EXPECT_TRUE(ints.count(L"inventory_item_countqq_ch2-flint") == 1);
    // String keys keep their case, unlike integer keys, so a lookup in the raw maps must use the
    // right form for each kind.
    EXPECT_TRUE(box.profile().Strings().count(L"INVENTORY_POS_1") == 1);
}

TEST_F(InventoryModelTest, TheInventorySurvivesSavingAndReloadingThePlayersFile) {
    InventoryModel first;
    for (const wchar_t* id : {L"A", L"B", L"CH3-DECODER", L"D", L"E", L"F", L"G", L"H", L"I", L"J"}) {
        first.AppendItem(id);
        first.SetItemCount(id, 1);
    }
    first.SetItemCount(L"CH3-DECODER", 3);
    // First cell 7 is past the limit for ten items, so 10 - 6 = 4 is what the reload must give
    // back.
    first.Save({false, 7, 0.0f});
    SaveAndReload();

    InventoryModel next;
    const InventoryModel::Saved saved = next.Load();
    EXPECT_EQ(next.Items(), first.Items());
    EXPECT_EQ(next.Counts(), first.Counts());
    EXPECT_FALSE(saved.open);
    EXPECT_EQ(saved.scrollPos, 4);
    EXPECT_EQ(next.GetItemCount(L"CH3-DECODER"), 3);
    // Three pieces are still not a full decoder, and the reloaded count must not be taken as full
    // just because the item is held.
    EXPECT_FALSE(next.HasFullItem(L"CH3-DECODER"));
    EXPECT_TRUE(next.IsHandEmpty());

    // Fewer items later: the old count keys stay, but no position names them.
    InventoryModel fewer = Holding({L"A"});
    fewer.Save({true, 0, 1.0f});
    SaveAndReload();
    InventoryModel last;
    const InventoryModel::Saved reread = last.Load();
    EXPECT_EQ(last.Items(), (Items{L"A"}));
    EXPECT_EQ(last.ItemCount(), 1);
    EXPECT_TRUE(reread.open);
    // Only whole seconds are stored, so 1.0 comes back exactly and can be compared without a
    // tolerance. A delay of 2.9 would come back as 2.
    EXPECT_EQ(reread.closeDelay, 1.0f);
    EXPECT_EQ(Tide::GetProfileInt(L"INVENTORY_ITEM_COUNTQQ_J", -1), 1);
}

// Writes the keys by hand, with counts, positions and scroll values that need not agree, and
// checks what Load makes of them. A count of 2 with only position 0 written gives A and NOTHING; a
// first cell of -4 gives 0.
TEST_F(InventoryModelTest, DamagedOrMissingKeysReadAsTheirFallbacks) {
    struct Case {
        const char* name;
        int count;
        std::vector<std::pair<int, std::wstring>> positions;
        int scroll;
        Items items;
        int scrollRead;
    };
    const Case cases[] = {
        {"no inventory key at all", -99, {}, -99, {}, 0},
        {"a missing position is an item of the empty hand's id", 2, {{0, L"A"}}, 0, {L"A", L"NOTHING"}, 0},
        {"an id saved twice has one cell", 3, {{0, L"A"}, {1, L"B"}, {2, L"A"}}, 0, {L"A", L"B"}, 0},
        {"a negative count is an empty inventory", -3, {{0, L"A"}}, 0, {}, 0},
        {"a count beyond any inventory is an empty inventory", 2000000000, {{0, L"A"}}, 0, {}, 0},
        {"a negative first cell counts as 0",
         7,
         {{0, L"A"}, {1, L"B"}, {2, L"C"}, {3, L"D"}, {4, L"E"}, {5, L"F"}, {6, L"G"}},
         -4,
         {L"A", L"B", L"C", L"D", L"E", L"F", L"G"},
         0},
        {"with seven items the saved first cell holds",
         7,
         {{0, L"A"}, {1, L"B"}, {2, L"C"}, {3, L"D"}, {4, L"E"}, {5, L"F"}, {6, L"G"}},
         1,
         {L"A", L"B", L"C", L"D", L"E", L"F", L"G"},
         1},
        {"with six items the strip stays at its start", 2, {{0, L"A"}, {1, L"B"}}, 3, {L"A", L"B"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box.profile().Clear();
        // The value -99 means that the key is not written at all. It is kept apart from -3, which
        // is written and tests a stored negative count.
        if (c.count != -99) Tide::SetProfileInt(L"INVENTORY_ITEMS_COUNT", c.count);
        if (c.scroll != -99) Tide::SetProfileInt(L"INVENTORY_SCROLL_POS", c.scroll);
        for (const auto& [index, id] : c.positions)
            Tide::SetProfileString(L"INVENTORY_POS_" + std::to_wstring(index), id);
        InventoryModel model;
        const InventoryModel::Saved saved = model.Load();
        EXPECT_EQ(model.Items(), c.items);
        EXPECT_EQ(saved.scrollPos, c.scrollRead);
        EXPECT_FALSE(saved.open);
        EXPECT_TRUE(model.IsHandEmpty());
        // No count key was written, so a loaded item has count 0; Load does not assume one piece
        // for an item it finds.
        for (const std::wstring& id : model.Items())
            EXPECT_EQ(model.GetItemCount(id), 0);
    }
}

// A model that already has items keeps its list, so SAVED is not appended. The count is still
// taken from the profile: HELD goes from 1 to 2.
TEST_F(InventoryModelTest, ALoadKeepsItemsThePanelAlreadyHolds) {
    Tide::SetProfileInt(L"INVENTORY_ITEMS_COUNT", 1);
    Tide::SetProfileString(L"INVENTORY_POS_0", L"SAVED");
    Tide::SetProfileInt(L"INVENTORY_ITEM_COUNTQQ_HELD", 2);
    InventoryModel model = Holding({L"HELD"});
    model.Load();
    EXPECT_EQ(model.Items(), (Items{L"HELD"}));
    EXPECT_EQ(model.GetItemCount(L"HELD"), 2);
}

// The flag is read and written through static calls, without a model, and a missing key reads as
// not pinned.
TEST_F(InventoryModelTest, ThePinFlagHasItsOwnKey) {
    EXPECT_FALSE(InventoryModel::ReadPinned());
    InventoryModel::WritePinned(true);
    EXPECT_EQ(Tide::GetProfileInt(L"INVENTORY_SPIDER", -1), 1);
    SaveAndReload();
    EXPECT_TRUE(InventoryModel::ReadPinned());
    InventoryModel::WritePinned(false);
    EXPECT_FALSE(InventoryModel::ReadPinned());
}

} // namespace
