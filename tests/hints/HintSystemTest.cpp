// The hint service over an in-memory profile: the database built from the hint table, availability
// by done flags, items and prerequisites, the search in the scene, in its open close-up and toward
// other scenes through open passages, the done flags and their listeners, and the map's locations.
#include "hints/HintSystem.h"

#include "core/NamedValueStore.h"
#include "hints/HintGraph.h"
#include "hints/HintObj.h"
#include "hints/HintRecords.h"
#include "hints/HintSystemListener.h"
#include "scenes/SceneHintService.h"
#include "tests/support/NullInventoryPanel.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using Tide::FPoint;
using Tide::HintObj;
using Tide::HintSystem;
using HintStrings = std::vector<std::wstring>;

namespace {

// The scene list the path finder walks, in ascending byte order as the registry keeps it.
const HintStrings kScenes = {L"A-Far", L"B-Near", L"Here", L"Other", L"X1-Step", L"X2-Step"};

void Done(int id) {
    Tide::SetProfileInt(HintObj::DoneKey(id), 1);
}

// A panel that only tells which items are there.
class ListedItemsPanel : public testsupport::NullInventoryPanel {
public:
    bool HasItem(std::wstring id) override { return items.count(id) != 0; }
    std::set<std::wstring> items;
};

class RecordingListener : public Tide::HintSystemListener {
public:
    void OnHintsChanged() override { ++calls; }
    int calls = 0;
};

// A hint object that counts its deletions.
class CountedHint : public HintObj {
public:
    CountedHint(int id, int& deleted)
        : HintObj(id, L"COUNTED", L"Here", L"", 1.0f, 2.0f), m_deleted(deleted) {}
    ~CountedHint() override { ++m_deleted; }

private:
    int& m_deleted;
};

class HintSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        HintObj::InventorySnapshot().clear();
        hints.SetSceneList(&kScenes);
    }
    void TearDown() override { HintObj::InventorySnapshot().clear(); }

    HintObj* AddHint(int id, const wchar_t* scene, float x, float y, const wchar_t* item = L"") {
        auto* hint = new HintObj(id, L"ACTION", scene, item, x, y);
        hints.Add(hint);
        return hint;
    }
    bool Search(const std::string& closeUp, const std::wstring& scene, FPoint& point, bool& other,
                Tide::InventoryPanelBase* panel = nullptr) {
        return hints.FindHint(closeUp, panel, scene, point, other);
    }

    testsupport::ProfileSandbox profile;
    HintSystem hints;
};

} // namespace

// ---- The database ----

TEST_F(HintSystemTest, TheDatabaseHoldsEveryActionOfTheGameOnceWithoutIdsFourAndFive) {
    hints.BuildDatabase();
    EXPECT_EQ(hints.GetHintCount(), 493u);
    EXPECT_EQ(hints.Find(4), nullptr);
    EXPECT_EQ(hints.Find(5), nullptr);
    for (int id : {0, 3, 6, 89, 299, 300, 493, 494})
        EXPECT_NE(hints.Find(id), nullptr) << id;
    // Building again over the same objects replaces them and keeps the count.
    hints.BuildDatabase();
    EXPECT_EQ(hints.GetHintCount(), 493u);
}

TEST_F(HintSystemTest, RowsGivenInFullAreBuiltAsWritten) {
    hints.BuildDatabase();
    const HintObj* ladder = hints.Find(89);
    ASSERT_NE(ladder, nullptr);
    EXPECT_EQ(ladder->GetSceneName(), L"CH1-HouseShip");
    EXPECT_EQ(ladder->GetActionKey(), L"PUT_LADDER");
    EXPECT_EQ(ladder->GetRequiredItems(), HintStrings{L"CH1-LADDER"});
    EXPECT_FLOAT_EQ(ladder->GetPoint().x, 181.65f);
    EXPECT_FLOAT_EQ(ladder->GetPoint().y, 344.0f);
    EXPECT_TRUE(ladder->GetPrerequisites().empty());
    EXPECT_EQ(ladder->GetDoneDefault(), 0);

    const HintObj* battery = hints.Find(99);
    ASSERT_NE(battery, nullptr);
    EXPECT_TRUE(battery->GetRequiredItems().empty());
    EXPECT_EQ(battery->GetPrerequisites(), (std::set<int>{89}));
    FPoint inBox;
    ASSERT_TRUE(battery->GetCloseUpPoint("CH1-HouseShip-CU-box", inBox));
    EXPECT_FLOAT_EQ(inBox.x, 305.88f);
    EXPECT_FLOAT_EQ(inBox.y, 320.0f);
    EXPECT_FALSE(battery->GetCloseUpPoint("CH1-HouseShip-WindmillCU", inBox));

    // Of the ids built twice the later row stays: 299 waits for 300, which waits for nothing.
    EXPECT_EQ(hints.Find(299)->GetPrerequisites(), (std::set<int>{300}));
    EXPECT_TRUE(hints.Find(300)->GetPrerequisites().empty());
    for (int id : {340, 381, 432}) {
        EXPECT_TRUE(hints.Find(id)->IsAcceptPartial()) << id;
        EXPECT_EQ(hints.Find(id)->GetRequiredItems(), HintStrings{L"CE-FISHES-LUMINAIRE"}) << id;
    }
}

TEST_F(HintSystemTest, AnObjectReplacedUnderItsIdIsDeleted) {
    int deleted = 0;
    hints.Add(new CountedHint(7, deleted));
    hints.Add(new CountedHint(7, deleted));
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(hints.GetHintCount(), 1u);
    hints.Clear();
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(hints.GetHintCount(), 0u);
}

// ---- Availability ----

struct AvailabilityCase {
    const char* name;
    int id;
    std::vector<int> done;
    std::map<std::wstring, int> items; // the inventory as the profile saved it
    bool available;
};

class HintAvailabilityTest : public HintSystemTest, public ::testing::WithParamInterface<AvailabilityCase> {};

TEST_P(HintAvailabilityTest, FollowsTheDoneFlagsTheItemsAndThePrerequisites) {
    const AvailabilityCase& c = GetParam();
    hints.BuildDatabase();
    for (int id : c.done)
        Done(id);
    HintObj::InventorySnapshot() = c.items;
    const HintObj* hint = hints.Find(c.id);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->IsAvailable(nullptr), c.available);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HintAvailabilityTest,
    ::testing::Values(AvailabilityCase{"CubeBeforeDecoder", 299, {}, {{L"CH3-CUBE", 1}}, false},
                      AvailabilityCase{"CubeAfterDecoder", 299, {300}, {{L"CH3-CUBE", 1}}, true},
                      AvailabilityCase{"CubeAfterDecoderWithoutTheCube", 299, {300}, {}, false},
                      AvailabilityCase{"DecoderNeedsNothing", 300, {}, {}, true},
                      AvailabilityCase{"DecoderDone", 300, {300}, {}, false},
                      AvailabilityCase{"ProjectorNothingDone", 248, {}, {}, false},
                      AvailabilityCase{"ProjectorTwoOfThree", 248, {245, 246}, {}, false},
                      AvailabilityCase{"ProjectorOtherTwo", 248, {246, 247}, {}, false},
                      AvailabilityCase{"ProjectorAllThree", 248, {245, 246, 247}, {}, true},
                      AvailabilityCase{"PlateauFishOnePiece", 340, {}, {{L"CE-FISHES-LUMINAIRE", 1}}, true},
                      AvailabilityCase{"CityLuminaireOnePiece", 381, {}, {{L"CE-FISHES-LUMINAIRE", 1}}, true},
                      AvailabilityCase{"TempleFishesOnePiece", 432, {}, {{L"CE-FISHES-LUMINAIRE", 1}}, true},
                      AvailabilityCase{"TempleFishesNoPiece", 432, {}, {{L"CE-FISHES-LUMINAIRE", 0}}, false},
                      AvailabilityCase{"LadderHeld", 89, {}, {{L"CH1-LADDER", 1}}, true},
                      AvailabilityCase{"LadderNotHeld", 89, {}, {{L"CH1-SHAFT", 1}}, false},
                      AvailabilityCase{"BatteryBeforeLadder", 99, {}, {}, false},
                      AvailabilityCase{"BatteryAfterLadder", 99, {89}, {}, true}),
    [](const ::testing::TestParamInfo<AvailabilityCase>& info) { return std::string(info.param.name); });

TEST_F(HintSystemTest, AWholeItemNeedsAllItsPiecesUnlessOnePieceIsEnough) {
    HintObj* partial = AddHint(1, L"Here", 0, 0, L"CE-FISHES-LUMINAIRE");
    partial->SetAcceptPartial();
    HintObj* whole = AddHint(2, L"Here", 0, 0, L"CE-FISHES-LUMINAIRE");
    const struct {
        int pieces;
        bool partialAvailable;
        bool wholeAvailable;
    } cases[] = {{0, false, false}, {1, true, false}, {2, true, false}, {3, true, true}};
    for (const auto& c : cases) {
        HintObj::InventorySnapshot() = {{L"CE-FISHES-LUMINAIRE", c.pieces}};
        EXPECT_EQ(partial->IsAvailable(nullptr), c.partialAvailable) << c.pieces;
        EXPECT_EQ(whole->IsAvailable(nullptr), c.wholeAvailable) << c.pieces;
    }
    // A panel that only tells that the item is there holds one piece of it.
    HintObj::InventorySnapshot().clear();
    ListedItemsPanel panel;
    EXPECT_FALSE(partial->IsAvailable(&panel));
    panel.items.insert(L"CE-FISHES-LUMINAIRE");
    EXPECT_TRUE(partial->IsAvailable(&panel));
    EXPECT_FALSE(whole->IsAvailable(&panel));
}

TEST_F(HintSystemTest, AnObjectWhosePrerequisiteIsNotDoneIsNotOfferedEvenWithItsItemHeld) {
    HintObj* hint = AddHint(10, L"Here", 5, 6, L"CH1-LADDER");
    hint->AddPrerequisite(3);
    ListedItemsPanel panel;
    panel.items.insert(L"CH1-LADDER");
    FPoint point{-1, -1};
    bool other = true;
    EXPECT_FALSE(Search("", L"Here", point, other, &panel));
    Done(3);
    EXPECT_TRUE(Search("", L"Here", point, other, &panel));
    EXPECT_FLOAT_EQ(point.x, 5.0f);
    EXPECT_FALSE(other);
}

// ---- The search ----

TEST_F(HintSystemTest, InTheSceneTheLowestAvailableIdWinsWithItsScenePoint) {
    AddHint(30, L"Here", 300, 301);
    HintObj* closeUp = AddHint(20, L"Here", 200, 201);
    closeUp->AddCloseUpPoint("Here-CU", 222, 223);
    AddHint(10, L"Other", 100, 101);
    Tide::HintGraph::Open(L"Here", L"Other");
    FPoint point;
    bool other = true;
    ASSERT_TRUE(Search("", L"Here", point, other));
    EXPECT_FALSE(other);
    EXPECT_EQ(hints.GetCurrentHintId(), 20);
    // No close-up is open: the place that opens it.
    EXPECT_FLOAT_EQ(point.x, 200.0f);
    EXPECT_FLOAT_EQ(point.y, 201.0f);

    Done(20);
    ASSERT_TRUE(Search("", L"Here", point, other));
    EXPECT_EQ(hints.GetCurrentHintId(), 30);
    EXPECT_FLOAT_EQ(point.x, 300.0f);
    EXPECT_FALSE(other);
    // Scene ids are compared exactly: "here" holds none of the objects of "Here", and the passage
    // (keys match without regard to case) leads to the other scene's hint.
    ASSERT_TRUE(Search("", L"here", point, other));
    EXPECT_TRUE(other);
    EXPECT_EQ(hints.GetCurrentHintId(), 10);
}

TEST_F(HintSystemTest, WithACloseUpOpenOnlyItsPointsCountAndHintsNeverLeaveIt) {
    HintObj* outside = AddHint(10, L"Here", 100, 101);
    (void)outside;
    HintObj* inside = AddHint(12, L"Here", 120, 121);
    inside->AddCloseUpPoint("Here-CU", 50, 51);
    AddHint(1, L"Other", 1, 1);
    Tide::HintGraph::Open(L"Here", L"Other");
    Tide::HintGraph::SetTransitionPoint(L"Here", L"Other", 7, 8);

    FPoint point{-1, -1};
    bool other = true;
    ASSERT_TRUE(Search("Here-CU", L"Here", point, other));
    EXPECT_FALSE(other);
    EXPECT_EQ(hints.GetCurrentHintId(), 12);
    EXPECT_FLOAT_EQ(point.x, 50.0f);
    EXPECT_FLOAT_EQ(point.y, 51.0f);

    // The only available object of the scene has no point in this close-up: nothing, though another
    // scene has a hint the passages reach.
    Done(12);
    point = FPoint{-1, -1};
    EXPECT_FALSE(Search("Here-CU", L"Here", point, other));
    EXPECT_FALSE(other);
    EXPECT_EQ(hints.GetCurrentHintId(), -1);
    EXPECT_FLOAT_EQ(point.x, -1.0f);
    EXPECT_FLOAT_EQ(point.y, -1.0f);
    // With the close-up shut the scene's own object is the hint.
    ASSERT_TRUE(Search("", L"Here", point, other));
    EXPECT_EQ(hints.GetCurrentHintId(), 10);
}

TEST_F(HintSystemTest, WithNothingHereTheLowestReachableIdWinsWhateverItsDistance) {
    AddHint(120, L"A-Far", 1, 1);
    AddHint(300, L"B-Near", 2, 2);
    AddHint(5, L"Other", 3, 3); // no passage leads there
    Tide::HintGraph::Open(L"Here", L"B-Near");
    Tide::HintGraph::Open(L"Here", L"X1-Step");
    Tide::HintGraph::Open(L"X1-Step", L"X2-Step");
    Tide::HintGraph::Open(L"X2-Step", L"A-Far");
    Tide::HintGraph::SetTransitionPoint(L"Here", L"B-Near", 20, 21);
    Tide::HintGraph::SetTransitionPoint(L"Here", L"X1-Step", 10, 11);

    FPoint point;
    bool other = false;
    ASSERT_TRUE(Search("", L"Here", point, other));
    EXPECT_TRUE(other);
    EXPECT_EQ(hints.GetCurrentHintId(), 120);
    EXPECT_FLOAT_EQ(point.x, 10.0f);
    EXPECT_FLOAT_EQ(point.y, 11.0f);

    // The far way closed: the near scene is next.
    Tide::HintGraph::Close(L"X2-Step", L"A-Far");
    ASSERT_TRUE(Search("", L"Here", point, other));
    EXPECT_TRUE(other);
    EXPECT_EQ(hints.GetCurrentHintId(), 300);
    EXPECT_FLOAT_EQ(point.x, 20.0f);

    // No way anywhere: no hint, the point as the caller left it.
    Tide::HintGraph::Close(L"Here", L"B-Near");
    point = FPoint{-5, -6};
    EXPECT_FALSE(Search("", L"Here", point, other));
    EXPECT_FALSE(other);
    EXPECT_EQ(hints.GetCurrentHintId(), -1);
    EXPECT_FLOAT_EQ(point.x, -5.0f);
    EXPECT_FLOAT_EQ(point.y, -6.0f);
}

TEST_F(HintSystemTest, TheCurrentHintOutlivesARebuild) {
    hints.BuildDatabase();
    HintObj::InventorySnapshot() = {{L"CH1-LADDER", 1}};
    FPoint point;
    bool other = false;
    ASSERT_TRUE(Search("", L"CH1-HouseShip", point, other));
    EXPECT_EQ(hints.GetCurrentHintId(), 89);
    hints.Clear();
    hints.BuildDatabase();
    EXPECT_EQ(hints.GetCurrentHintId(), 89);
}

// ---- Done flags ----

TEST_F(HintSystemTest, DoneFlagsAreProfileValuesAndEveryChangeTellsTheListeners) {
    hints.BuildDatabase();
    RecordingListener listener;
    hints.AddListener(&listener);
    EXPECT_FALSE(hints.IsDone(89));
    hints.SetDone(89);
    EXPECT_TRUE(hints.IsDone(89));
    EXPECT_EQ(Tide::GetProfileInt(L"HINT_OBJ_89", 0), 1);
    EXPECT_EQ(listener.calls, 1);
    hints.SetUndone(89);
    EXPECT_FALSE(hints.IsDone(89));
    EXPECT_EQ(Tide::GetProfileInt(L"HINT_OBJ_89", -1), 0);
    EXPECT_EQ(listener.calls, 2);
    // An unknown id changes nothing, but the listeners hear of it all the same.
    hints.SetDone(4);
    EXPECT_EQ(Tide::GetProfileInt(L"HINT_OBJ_4", -1), -1);
    EXPECT_FALSE(hints.IsDone(4));
    EXPECT_EQ(listener.calls, 3);
    hints.RemoveListener(&listener);
    hints.SetDone(90);
    EXPECT_EQ(listener.calls, 3);
    // The flags survive a rebuild.
    hints.Clear();
    hints.BuildDatabase();
    EXPECT_TRUE(hints.IsDone(90));
}

// ---- The map ----

TEST_F(HintSystemTest, TheMapGetsEachReachableLocationWithAHintOnceByItsLowestId) {
    AddHint(40, L"B-Near", 0, 0);
    AddHint(30, L"Here", 0, 0, L"CH1-LADDER");
    AddHint(20, L"A-Far", 0, 0);
    AddHint(25, L"B-Near", 0, 0);
    AddHint(10, L"Other", 0, 0); // unreachable
    AddHint(50, L"X1-Step", 0, 0, L"CH1-PEARLS");
    Tide::HintGraph::Open(L"Here", L"B-Near");
    Tide::HintGraph::Open(L"B-Near", L"A-Far");
    Tide::HintGraph::Open(L"Here", L"X1-Step");
    // The inventory as the panel saved it: a missing position is the empty hand; one pearl of two.
    Tide::SetProfileInt(L"INVENTORY_ITEMS_COUNT", 3);
    Tide::SetProfileString(L"INVENTORY_POS_0", L"CH1-LADDER");
    Tide::SetProfileInt(L"INVENTORY_ITEM_COUNTQQ_CH1-LADDER", 1);
    Tide::SetProfileString(L"INVENTORY_POS_2", L"CH1-PEARLS");
    Tide::SetProfileInt(L"INVENTORY_ITEM_COUNTQQ_CH1-PEARLS", 1);

    HintStrings locations = {L"B-Near"};
    hints.CollectMapHintLocations(L"Here", nullptr, locations);
    EXPECT_EQ(locations, (HintStrings{L"B-Near", L"A-Far", L"Here"}));
    // The snapshot is only kept while the map asks.
    EXPECT_TRUE(HintObj::InventorySnapshot().empty());

    // With a panel its items count, not the saved ones.
    ListedItemsPanel panel;
    locations.clear();
    hints.CollectMapHintLocations(L"Here", &panel, locations);
    EXPECT_EQ(locations, (HintStrings{L"A-Far", L"B-Near"}));

    // The second pearl makes the item whole.
    Tide::SetProfileInt(L"INVENTORY_ITEM_COUNTQQ_CH1-PEARLS", 2);
    locations.clear();
    hints.CollectMapHintLocations(L"Here", nullptr, locations);
    EXPECT_EQ(locations, (HintStrings{L"A-Far", L"B-Near", L"Here", L"X1-Step"}));
}

TEST_F(HintSystemTest, RowsNotYetLaidOutWithTheirSceneAreNeitherHintsNorMapMarks) {
    // A row is a placeholder only while it has nothing at all: no point, close-up point, item or
    // prerequisite.
    struct RowCase {
        const char* name;
        Tide::HintRecord row;
        bool placeholder;
    };
    const RowCase rowCases[] = {
        {"nothing", {1, L"X-Here", L"A", L"", 0.0f, 0.0f, false, {}, {}, nullptr}, true},
        {"no item at all", {1, L"X-Here", L"A", nullptr, 0.0f, 0.0f, false, {}, {}, nullptr}, true},
        {"a point", {1, L"X-Here", L"A", L"", 5.0f, 0.0f, false, {}, {}, nullptr}, false},
        {"a close-up point", {1, L"X-Here", L"A", L"", 0.0f, 0.0f, false, {{"X-CU", 1.0f, 1.0f, nullptr}}, {}, nullptr},
         false},
        {"an item", {1, L"X-Here", L"A", L"CH1-LADDER", 0.0f, 0.0f, false, {}, {}, nullptr}, false},
        {"a prerequisite", {1, L"X-Here", L"A", L"", 0.0f, 0.0f, false, {}, {2}, nullptr}, false},
    };
    for (const RowCase& c : rowCases)
        EXPECT_EQ(Tide::IsPlaceholderRecord(c.row), c.placeholder) << c.name;

    // Every placeholder row of the game's table is built not laid out, every other row laid out; of
    // an id built twice the later row decides.
    hints.BuildDatabase();
    std::map<int, bool> placeholder;
    for (const Tide::HintRecord& row : Tide::AllHintRecords())
        placeholder[row.id] = Tide::IsPlaceholderRecord(row);
    for (const auto& [id, isPlaceholder] : placeholder) {
        ASSERT_NE(hints.Find(id), nullptr) << id;
        EXPECT_EQ(hints.Find(id)->IsLaidOut(), !isPlaceholder) << id;
    }
    ASSERT_FALSE(placeholder.at(89));
    ASSERT_FALSE(placeholder.at(491)) << "a row with a point and nothing else is laid out";
}

TEST_F(HintSystemTest, AHintNotLaidOutIsPassedOverByTheSearchAndTheMap) {
    // In a scene whose only action is not laid out nothing is offered at (0, 0): the search goes on to
    // the next scene with a real point, and the map marks only that one.
    const HintStrings scenes = {L"X-Waiting", L"X-Next"};
    hints.SetSceneList(&scenes);
    AddHint(9001, L"X-Waiting", 0.0f, 0.0f)->SetNotLaidOut();
    Tide::HintGraph::Open(L"X-Waiting", L"X-Next");
    Tide::HintGraph::SetTransitionPoint(L"X-Waiting", L"X-Next", 700.0f, 120.0f);
    AddHint(9000, L"X-Next", 300.0f, 400.0f);
    FPoint point{-1.0f, -1.0f};
    bool other = false;
    ASSERT_TRUE(Search("", L"X-Waiting", point, other));
    EXPECT_EQ(hints.GetCurrentHintId(), 9000);
    EXPECT_TRUE(other);
    EXPECT_FLOAT_EQ(point.x, 700.0f);
    EXPECT_FLOAT_EQ(point.y, 120.0f);
    HintStrings locations;
    hints.CollectMapHintLocations(L"X-Waiting", nullptr, locations);
    EXPECT_EQ(locations, HintStrings{L"X-Next"});

    // With that one done nothing is left; the hint not laid out still keeps its done flag.
    hints.SetDone(9000);
    EXPECT_FALSE(Search("", L"X-Waiting", point, other));
    EXPECT_EQ(hints.GetCurrentHintId(), -1);
    hints.SetDone(9001);
    EXPECT_TRUE(hints.IsDone(9001));
}

// ---- What playable scenes ask ----

TEST_F(HintSystemTest, TheRebuildMakesTheObjectsTheArrowsAndTheFirstPassages) {
    AddHint(999, L"Here", 0, 0);
    Tide::HintGraph::Close(L"CH1-Shore", L"CH1-HouseShip");
    hints.RebuildHints();
    EXPECT_EQ(hints.GetHintCount(), 493u);
    EXPECT_EQ(hints.Find(999), nullptr);
    EXPECT_TRUE(Tide::HintGraph::IsOpen(L"CH1-Shore", L"CH1-HouseShip"));
    EXPECT_FALSE(Tide::HintGraph::IsOpen(L"CH1-SmallIsland", L"CH1-Shore"));
    const FPoint toDam = Tide::HintGraph::GetTransitionPoint(L"CH1-HouseShip", L"CH1-Dam");
    EXPECT_FLOAT_EQ(toDam.x, 604.24f);
    EXPECT_FLOAT_EQ(toDam.y, 355.0f);
}

TEST_F(HintSystemTest, TheRegisteredServiceTakesTheScenesRequests) {
    EXPECT_FALSE(Tide::SceneHintService::IsRegistered());
    Tide::SceneHintService::Register(&hints);
    Tide::SceneHintService& service = Tide::SceneHintService::Get();
    service.SetPassage(L"Here", L"B-Near", true);
    EXPECT_TRUE(Tide::HintGraph::IsOpen(L"Here", L"B-Near"));
    service.SetPassage(L"Here", L"B-Near", false);
    EXPECT_FALSE(Tide::HintGraph::IsOpen(L"Here", L"B-Near"));
    AddHint(3, L"Here", 30, 31);
    FPoint point;
    bool other = true;
    EXPECT_TRUE(service.FindHint("", nullptr, L"Here", point, other));
    EXPECT_FLOAT_EQ(point.x, 30.0f);
    EXPECT_FALSE(other);
    Tide::SceneHintService::Unregister(&hints);
    EXPECT_FALSE(Tide::SceneHintService::IsRegistered());
    // The do-nothing service finds nothing.
    EXPECT_FALSE(Tide::SceneHintService::Get().FindHint("", nullptr, L"Here", point, other));
}
