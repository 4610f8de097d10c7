/*
 * Checks that items which join the shared KList in their constructor and leave it in their
 * destructor stay correctly linked, whichever place they are removed from.
 */
#include "engine/KList.h"
#include "engine/KObjectBase.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
class Item : public KObjectBase, public KObjectListable {
public:
    explicit Item(int v) : value(v) { KList<Item>::instance().add(this); }
    ~Item() override { KList<Item>::instance().remove(this); }
    int value;
};

std::vector<int> walk() {
    std::vector<int> out;
    for (Item* i = KList<Item>::instance().head(); i; i = KList<Item>::next(i)) out.push_back(i->value);
    return out;
}
} // namespace

TEST(KList, LinksInCreationOrderAndUnlinksFromAnyPlace) {
    auto& list = KList<Item>::instance();
    {
        Item a(1), b(2), c(3), d(4);
        EXPECT_EQ(walk(), (std::vector<int>{1, 2, 3, 4}));
        EXPECT_EQ(list.count(), 4);
        {
            Item* middle = new Item(5);
            EXPECT_EQ(list.tail(), middle);
            delete middle; // tail
        }
        EXPECT_EQ(list.tail(), &d);
        b.~Item(); // middle
        EXPECT_EQ(walk(), (std::vector<int>{1, 3, 4}));
        // Puts a live object back into b's storage, because the end of the block destroys b again.
        // The new item joins at the tail: order follows creation, not the address.
        new (&b) Item(6);
        EXPECT_EQ(walk(), (std::vector<int>{1, 3, 4, 6}));
    }
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.head(), nullptr);
    EXPECT_EQ(list.tail(), nullptr);
}
