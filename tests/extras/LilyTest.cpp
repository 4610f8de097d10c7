// The collectible object on its own, in a playable scene without the game: what its scene node
// makes of it, its state on the load announcements of a scene and of a close-up, and a take whose
// node no sea inhabitant belongs to.
#include "extras/Lily.h"

#include "core/NamedValueStore.h"
#include "core/SaveSlotWindow.h"
#include "core/UserAccounts.h"
#include "extras/LilyCounterTutorial.h"
#include "extras/SeaInhabitantCongratulation.h"
#include "extras/SeaInhabitants.h"
#include "scenes/HoGameScene.h"
#include "scenes/SceneNodeRecord.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/RecordingGameApp.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using namespace Tide;

namespace {

// Tests a collectible in a scene of its own, with no game loading it. Make turns a hand-filled
// node into a Lily and puts it in the scene. As nothing else announces the load, the tests send
// that event themselves, and only then check visibility, mouse input and timers. Shared and
// WriteShared reach the shared slot's values, while plain profile calls use slot 0, which SetUp
// selects.
class LilyUnit : public ::testing::Test {
protected:
    // A user has to exist before a slot is chosen. If creating one fails, the fatal assertion ends
    // SetUp and GoogleTest skips the test body.
    void SetUp() override {
        ASSERT_TRUE(CreateUser(L"Marina"));
        SetSaveSlot(0);
    }
    // Returns null, with nothing added to the scene, when CreateFromNode refuses the type.
    // Otherwise the flush puts the object into the scene at once, with no tick needed.
    Lily* Make(const std::string& type, const std::string& name, int fps = 15) {
        SceneNodeRecord node;
        node.nodeType = type;
        node.objectName = name;
        node.imageId = "IMAGE_SHELL";
        node.x = 300;
        node.y = 200;
        node.width = 40;
        node.height = 30;
        node.layer = 6;
        node.rotation = 12;
        node.additive = true;
        node.fps = fps;
        Lily* lily = Lily::CreateFromNode(scene, node);
        if (lily != nullptr) {
            lily->SetName(name);
            scene.AddToRender(lily, 0);
            scene.FlushPendingObjects();
        }
        return lily;
    }
    // The window makes the shared slot current only while it lives. The value is read before the
    // window is destroyed on return, so the caller is back in the slot being played.
    static int Shared(const std::wstring& key, int fallback) {
        SaveSlotWindow window;
        return GetProfileInt(key, fallback);
    }
    static void WriteShared(const std::wstring& key, int value) {
        SaveSlotWindow window;
        SetProfileInt(key, value);
    }
    // An object already marked as removed does not count, even if the level still lists it.
    bool AnyInLevel(int level, const std::wstring& tag) const {
        for (BaseGameObj* obj : scene.GetGuiLevelObjects(level))
            if (obj->mTypeTag == tag && !obj->IsRemoved()) return true;
        return false;
    }
    void Tick(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            scene.Update();
            scene.UpdateF(1.0f);
        }
    }

    // Members are built in this order and destroyed in reverse: cwd needs the path of tree, and
    // the scene goes first, while the game and the profile sandbox still exist.
    testsupport::TempDir tree;
    testsupport::ScopedCurrentDir cwd{tree.path()};
    testsupport::ProfileSandbox sandbox;
    testsupport::RecordingMessageBoxSink boxes;
    testsupport::RecordingGameApp game;
    HoGameScene scene{nullptr, "CH1-Beach"};
};

} // namespace

TEST_F(LilyUnit, TheThreeNodeTypesMakeCollectiblesPlacedAndPicturedByTheirNodes) {
    struct Case {
        const char* type;
        int kind;
        int value;
    } const cases[] = {
        {"LilyX", kLilyTurtleSymbol, 1}, {"Lily", kLilySeaInhabitant, 1}, {"LilyM", kLilyMoneyShell, 7}};
    for (const Case& c : cases) {
        // An fps of 7 tells the two rules apart: the money shell's value becomes 7, while the
        // other two kinds stay at 1.
        Lily* lily = Make(c.type, std::string("node_") + c.type, 7);
        ASSERT_NE(lily, nullptr) << c.type;
        EXPECT_EQ(lily->GetKind(), c.kind) << c.type;
        EXPECT_EQ(lily->GetValue(), c.value) << c.type << ": only a money shell is worth its fps";
        EXPECT_EQ(lily->GetState(), Lily::kNotTaken) << c.type;
        EXPECT_EQ(lily->GetX(), 300.0f);
        EXPECT_EQ(lily->GetHeight(), 30.0f);
        EXPECT_EQ(lily->GetLayer(), 6);
        EXPECT_EQ(lily->GetRotation(), 12.0f);
        EXPECT_TRUE(lily->mAdditive);
        EXPECT_TRUE(lily->mMouseBlocker);
        EXPECT_TRUE(lily->IsMouseEnabled());
    }
    // Every other node is left to the scene framework.
    EXPECT_EQ(Make("Sprite", "plain"), nullptr);
    // The type match is case-sensitive: "LilyX" makes a collectible, "lilyx" none.
    EXPECT_EQ(Make("lilyx", "lower"), nullptr);
}

TEST_F(LilyUnit, ATakenOneHidesOnTheLoadAnnouncedThroughEitherHook) {
    // A close-up announces its load through the plain-text hook as well as the named event.
    struct Case {
        const char* hook;
        void (*announce)(Lily*);
    } const cases[] = {
        {"HandleEvent", [](Lily* l) { l->SendEvent(Lily::kLoadedEvent); }},
        {"OnEventName", [](Lily* l) { l->OnEventName(Lily::kLoadedEvent); }},
    };
    for (const Case& c : cases) {
        const std::string name = std::string("CU_turtle_") + c.hook;
        // Must come before Make: the state is already kTaken right after creation, before any
        // announcement.
        WriteShared(Lily::TakenKey(name), Lily::kTaken);
        // Written in the shared slot, not in the slot being played.
        EXPECT_EQ(GetProfileInt(Lily::TakenKey(name), Lily::kNotTaken), Lily::kNotTaken);
        Lily* taken = Make("LilyX", name);
        ASSERT_NE(taken, nullptr);
        EXPECT_EQ(taken->GetState(), Lily::kTaken) << c.hook;
        // The suffix gives this one a key with no saved value, so it serves as the untaken
        // counterpart.
        Lily* untaken = Make("LilyX", name + "_other");
        c.announce(taken);
        c.announce(untaken);
        // No tick runs between the announcement and this check, so a gradual fade would still show
        // some alpha here.
        EXPECT_EQ(taken->GetColor().a, 0) << c.hook << ": hidden at once, without a fade";
        EXPECT_FALSE(taken->IsMouseEnabled()) << c.hook;
        EXPECT_EQ(taken->PendingTimers(), 0u) << c.hook << ": a taken symbol does not blink";
        EXPECT_EQ(untaken->GetColor().a, 255) << c.hook;
        EXPECT_TRUE(untaken->IsMouseEnabled()) << c.hook;
        EXPECT_EQ(untaken->PendingTimers(), 1u) << c.hook << ": an untaken symbol blinks";
    }
}

// Both hooks reach the same object here, so the second announcement must not leave a second timer
// beside the first.
TEST_F(LilyUnit, BothAnnouncementsOfOneCloseUpArmOneBlink) {
    Lily* lily = Make("LilyX", "CU_turtle");
    lily->SendEvent(Lily::kLoadedEvent);
    lily->OnEventName(Lily::kLoadedEvent);
    Tick(1);
    EXPECT_EQ(lily->PendingTimers(), 1u);
}

TEST_F(LilyUnit, ANodeNoSeaInhabitantBelongsToIsTakenButFindsNothing) {
    Lily* lily = Make("Lily", "CH9-Nowhere_l");
    ASSERT_NE(lily, nullptr);
    lily->SendEvent(Lily::kLoadedEvent);
    // Capturing starts before the take, so that the warning checked at the end is caught.
    testsupport::LogCapture log;
    lily->OnMouseDown(lily, 300, 200, 0, 1);
    // The object is gone for good ...
    EXPECT_EQ(lily->GetState(), Lily::kTaken);
    EXPECT_EQ(Shared(Lily::TakenKey("CH9-Nowhere_l"), Lily::kNotTaken), Lily::kTaken);
    EXPECT_FALSE(lily->IsMouseEnabled());
    // ... but no inhabitant is counted, marked or revealed.
    EXPECT_EQ(Shared(L"SeaInhabitant_count", 0), 0);
    {
        SaveSlotWindow window;
        // Runs one index past each end, from -1 to the count itself, so out-of-range lookups must
        // also answer "not taken" and -1.
        for (int index = -1; index <= kSeaInhabitantCount; ++index) {
            EXPECT_FALSE(IsSeaInhabitantTaken(index)) << index;
            EXPECT_EQ(GetSeaInhabitantSerial(index), -1) << index;
        }
    }
    // Objects just added may still be pending; without this flush a wrongly opened congratulation
    // or tutorial could be missed by the checks below.
    scene.FlushPendingObjects();
    EXPECT_FALSE(AnyInLevel(SeaInhabitantCongratulation::kGuiLevel, L"SeaInhabitantCongratulation"));
    EXPECT_FALSE(AnyInLevel(LilyCounterTutorial::kGuiLevel, L"LilyCounterTutorial"));
    EXPECT_EQ(scene.GetGuiLevel(), 0);
    EXPECT_TRUE(log.contains("Tide::Lily::Collect : WARNING : \"CH9-Nowhere_l\" is taken without a sea "
                             "inhabitant to count"));
}
