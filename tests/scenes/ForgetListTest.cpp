// The scene's list of members that forget a deleted object: pointers go null, slots of a row go null
// and keep the row's length, list entries leave; other holds, null objects and repeats stay harmless.
#include "scenes/ForgetList.h"

#include "tests/support/TestObjScene.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using Tide::BaseGameObj;
using Tide::ForgetList;

namespace {

// A kind held through a second base first, so that its BaseGameObj part does not start at its own
// address: the list compares the object as a BaseGameObj, as the scene hands it over.
struct Mark {
    virtual ~Mark() = default;
    int mark = 7;
};
class Piece : public Mark, public BaseGameObj {
public:
    explicit Piece(Tide::ObjScene* scene) : BaseGameObj(scene) {}
};

class ForgetListTest : public ::testing::Test {
protected:
    testsupport::TestObjScene scene;
    Piece* a = scene.Make<Piece>();
    Piece* b = scene.Make<Piece>();
    Piece* c = scene.Make<Piece>();
    ForgetList list;
};

TEST_F(ForgetListTest, ThePointerHoldingTheObjectGoesNullAndTheOthersStay) {
    ASSERT_NE(static_cast<void*>(a), static_cast<void*>(static_cast<BaseGameObj*>(a)));
    Piece* heldA = a;
    Piece* heldB = b;
    BaseGameObj* plain = a;
    list.Pointer(heldA);
    list.Pointer(heldB);
    list.Pointer(plain);

    list.Forget(a);
    EXPECT_EQ(heldA, nullptr);
    EXPECT_EQ(plain, nullptr);
    EXPECT_EQ(heldB, b);

    // Deleted later: the pointer the game set again is forgotten again.
    heldA = c;
    list.Forget(c);
    EXPECT_EQ(heldA, nullptr);
    EXPECT_EQ(heldB, b);
}

TEST_F(ForgetListTest, ARowKeepsItsLengthAndAListDropsTheEntry) {
    std::vector<Piece*> row{a, b, a, c};
    std::array<Piece*, 3> fixed{c, a, b};
    std::vector<Piece*> held{a, b, a, c};
    list.Slots(row);
    list.Slots(fixed);
    list.List(held);

    list.Forget(a);
    EXPECT_EQ(row, (std::vector<Piece*>{nullptr, b, nullptr, c}));
    EXPECT_EQ(fixed, (std::array<Piece*, 3>{c, nullptr, b}));
    EXPECT_EQ(held, (std::vector<Piece*>{b, c}));

    list.Forget(c);
    EXPECT_EQ(row, (std::vector<Piece*>{nullptr, b, nullptr, nullptr}));
    EXPECT_EQ(fixed, (std::array<Piece*, 3>{nullptr, nullptr, b}));
    EXPECT_EQ(held, (std::vector<Piece*>{b}));
}

TEST_F(ForgetListTest, ANullObjectNullPointersAndRepeatsChangeNothingElse) {
    Piece* empty = nullptr;
    Piece* heldB = b;
    std::vector<Piece*> row{nullptr, b};
    std::vector<Piece*> held{nullptr, b};
    list.Pointer(empty);
    list.Pointer(heldB);
    list.Pointer(heldB);
    list.Slots(row);
    list.Slots(row);
    list.List(held);
    EXPECT_EQ(list.Size(), 4u) << "a member registered twice the same way is kept once";

    list.Forget(nullptr);
    EXPECT_EQ(heldB, b);
    EXPECT_EQ(row, (std::vector<Piece*>{nullptr, b}));
    EXPECT_EQ(held, (std::vector<Piece*>{nullptr, b})) << "a null object drops no null entry";

    list.Forget(a);
    EXPECT_EQ(empty, nullptr);
    EXPECT_EQ(heldB, b);
    EXPECT_EQ(held, (std::vector<Piece*>{nullptr, b}));

    list.Clear();
    list.Forget(b);
    EXPECT_EQ(heldB, b) << "a cleared list holds nothing";
}

} // namespace
