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
class Token : public Mark, public BaseGameObj {
public:
    explicit Token(Tide::ObjScene* scene) : BaseGameObj(scene) {}
};

class ForgetListTest : public ::testing::Test {
protected:
    testsupport::TestObjScene scene;
    Token* a = scene.Make<Token>();
    Token* b = scene.Make<Token>();
    Token* c = scene.Make<Token>();
    ForgetList list;
};

TEST_F(ForgetListTest, ThePointerHoldingTheObjectGoesNullAndTheOthersStay) {
    ASSERT_NE(static_cast<void*>(a), static_cast<void*>(static_cast<BaseGameObj*>(a)));
    Token* heldA = a;
    Token* heldB = b;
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
    std::vector<Token*> row{a, b, a, c};
    std::array<Token*, 3> fixed{c, a, b};
    std::vector<Token*> held{a, b, a, c};
    list.Slots(row);
    list.Slots(fixed);
    list.List(held);

    list.Forget(a);
    EXPECT_EQ(row, (std::vector<Token*>{nullptr, b, nullptr, c}));
    EXPECT_EQ(fixed, (std::array<Token*, 3>{c, nullptr, b}));
    EXPECT_EQ(held, (std::vector<Token*>{b, c}));

    list.Forget(c);
    EXPECT_EQ(row, (std::vector<Token*>{nullptr, b, nullptr, nullptr}));
    EXPECT_EQ(fixed, (std::array<Token*, 3>{nullptr, nullptr, b}));
    EXPECT_EQ(held, (std::vector<Token*>{b}));
}

TEST_F(ForgetListTest, ANullObjectNullPointersAndRepeatsChangeNothingElse) {
    Token* empty = nullptr;
    Token* heldB = b;
    std::vector<Token*> row{nullptr, b};
    std::vector<Token*> held{nullptr, b};
    list.Pointer(empty);
    list.Pointer(heldB);
    list.Pointer(heldB);
    list.Slots(row);
    list.Slots(row);
    list.List(held);
    EXPECT_EQ(list.Size(), 4u) << "a member registered twice the same way is kept once";

    list.Forget(nullptr);
    EXPECT_EQ(heldB, b);
    EXPECT_EQ(row, (std::vector<Token*>{nullptr, b}));
    EXPECT_EQ(held, (std::vector<Token*>{nullptr, b})) << "a null object drops no null entry";

    list.Forget(a);
    EXPECT_EQ(empty, nullptr);
    EXPECT_EQ(heldB, b);
    EXPECT_EQ(held, (std::vector<Token*>{nullptr, b}));

    list.Clear();
    list.Forget(b);
    EXPECT_EQ(heldB, b) << "a cleared list holds nothing";
}

} // namespace
