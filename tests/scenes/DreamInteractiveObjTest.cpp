// Interactive objects as a player meets them: a candle of a location is replaced by its interactive
// stand-in, which the player takes up, carries and drops with real mouse events pushed through a
// started application. A drop on the stand stays there; a miss or a right click sends the candle
// home with its wiggle. The location's inventory panel steps aside while the candle is carried.
#include "scenes/DreamInteractiveObj.h"

#include "engine/KImage.h"
#include "platform/FileSystem.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/DreamInteractiveObjListener.h"
#include "scenes/SCENE_DEFAULT.h"
#include "scenes/SceneFileWriter.h"
#include "scenes/SceneManager.h"
#include "scenes/SceneNodeRecord.h"
#include "scenes/XmlScene.h"
#include "tests/support/RecordingInventoryHud.h"
#include "tests/support/SceneWorld.h"
#include "tests/support/TextHelpers.h"
#include "tests/support/SceneNodes.h"
#include "tests/support/PngBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using testsupport::SceneWorld;
using DreamStrings = std::vector<std::string>;

namespace {

// Writes down the calls it hears, in order, as text. One moment can reach a listener under two
// names, so the two sets go to separate lists and a test compares one set at a time.
class RecordingDreamListener : public Tide::DreamInteractiveObjListener {
public:
    void OnPicked(Tide::DreamInteractiveObj*) override { calls.push_back("Picked"); }
    void OnDroppedOn(Tide::DreamInteractiveObj*, Tide::BaseGameObj* target) override {
        // The target's name goes into the line so that a drop over two overlapping targets shows
        // which of them were told, and in which order.
        calls.push_back("DroppedOnTarget " + testsupport::narrow(target->GetName()));
    }
    void OnDropped(Tide::DreamInteractiveObj*) override { calls.push_back("Dropped"); }
    void OnReturned(Tide::DreamInteractiveObj*) override { calls.push_back("Returned"); }
    void OnRejected(Tide::DreamInteractiveObj*) override { calls.push_back("Rejected"); }
    void OnHover(Tide::DreamInteractiveObj*) override { calls.push_back("Hover"); }
    void OnTouched(Tide::DreamInteractiveObj*) override { calls.push_back("Touched"); }
    // The hidden-object scenes' names of the same moments.
    void OnDragStarted(Tide::DreamInteractiveObj*) override { spoken.push_back("DragStarted"); }
    void OnDroppedOnTarget(Tide::DreamInteractiveObj*) override { spoken.push_back("DroppedOnTarget"); }
    void OnReturnedHome(Tide::DreamInteractiveObj*) override { spoken.push_back("ReturnedHome"); }
    void OnDropMissed(Tide::DreamInteractiveObj*) override { spoken.push_back("DropMissed"); }
    void OnHoverStarted(Tide::DreamInteractiveObj*) override { spoken.push_back("HoverStarted"); }

    // The calls other than hover and touch, which the pointer's way decides.
    DreamStrings Outcomes() const {
        DreamStrings out;
        for (const std::string& call : calls)
            if (call != "Hover" && call != "Touched") out.push_back(call);
        return out;
    }
    // The same without the hover, which the pointer's way decides.
    DreamStrings SpokenOutcomes() const {
        DreamStrings out;
        for (const std::string& call : spoken)
            if (call != "HoverStarted") out.push_back(call);
        return out;
    }
    // Searches the unfiltered list, so it can also be asked about "Hover" and "Touched", which
    // Outcomes() leaves out.
    bool Heard(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    // Tests clear these lists between steps and then compare them whole, so an extra or a repeated
    // call fails as surely as a missing one.
    DreamStrings calls;
    DreamStrings spoken;
};

// A plain function, because RegisterScene takes its address and the scene is built later, when it
// is entered.
Tide::QuenScene* MakeLocation(Tide::TideAppBase* app) {
    return new Tide::SCENE_DEFAULT(app, "SCENE_NONE");
}

// Adds the picture id to a placed node. The click catchers pass an empty id, as they have no
// picture.
Tide::SceneNodeRecord DreamNode(const std::string& type, const std::string& name, const std::string& image,
                                float x, float y, float w, float h, int layer) {
    Tide::SceneNodeRecord node = testsupport::placedNode(type, name, x, y, w, h, layer);
    node.imageId = image;
    return node;
}

// A small opaque picture of the scene folder, listed in its resource file.
void WritePicture(const std::string& path) {
    // The helper returns void because the ASSERT macros leave a function with a bare return. The
    // 16 in the loop is 4 times 4 and has to follow the allocated size.
    KImage image;
    ASSERT_TRUE(image.allocatePixels(4, 4));
    for (int i = 0; i < 16; ++i)
        image.getPixels()[i] = KImage::makePixel(200, 100, 50, 255);
    const std::string png = testsupport::pngBytes(image);
    ASSERT_FALSE(png.empty());
    // The game folder's names are found whatever their letter case.
    std::ofstream(platform::FileSystem::resolve(path), std::ios::binary)
        .write(png.data(), std::streamsize(png.size()));
}

// A global, because the forgiver is set as a plain function pointer and has no object to count in.
int gForgiven = 0;
void CountForgiven(Tide::ObjScene*) {
    ++gForgiven;
}
// Answers yes for whatever scene it is asked about, which makes the test's ordinary location count
// as a mini-game.
bool AlwaysMiniGame(Tide::ObjScene*) {
    return true;
}

class DreamInteractiveObjTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_world.ok()) << m_world.error();
        // The counter outlives a single test, so it starts again from zero here.
        gForgiven = 0;
        // Parents come first: each call adds one level below the folder made before it.
        platform::FileSystem::makeFolder("Res");
        platform::FileSystem::makeFolder("Res/Scenes");
        platform::FileSystem::makeFolder("Res/Scenes/A");
        // The prefix is joined to each id, so "CANDLE" is listed as IMAGE_CANDLE, the id the scene
        // nodes below ask for.
        std::string manifest = "<ResourceManifest><Resources id=\"A\"><SetDefaults idprefix=\"IMAGE_\"/>";
        for (const char* picture : {"CANDLE", "CANDLE_LIT", "CANDLE_SHADOW", "ROCK"}) {
            WritePicture(std::string("Res/Scenes/A/") + picture + ".png");
            manifest += std::string("<Image id=\"") + picture + "\" path=\"" + picture + ".png\"/>";
        }
        // The stream is a temporary and closes at the end of this statement, so the list is
        // completely written before the scene is entered.
        std::ofstream(platform::FileSystem::resolve("Res/Scenes/A/resources.xml"))
            << manifest << "</Resources></ResourceManifest>";
        // The stand and its neighbour overlap between x 800 and 880.
        ASSERT_TRUE(Tide::SceneFileWriter::WriteSceneFile(
            "Res/Scenes/A/scene_base.btl",
            {DreamNode("Sprite", "candle", "IMAGE_CANDLE", 300, 300, 80, 120, 8),
             DreamNode("Sprite", "candle_lit", "IMAGE_CANDLE_LIT", 100, 100, 80, 120, 9),
             DreamNode("Sprite", "candle_s", "IMAGE_CANDLE_SHADOW", 300, 370, 90, 30, 9),
             DreamNode("CatcherClick", "stand", "", 800, 300, 160, 160, 2),
             DreamNode("CatcherClick", "stand_b", "", 880, 300, 160, 160, 2),
             DreamNode("Sprite", "rock", "IMAGE_ROCK", 300, 600, 200, 100, 10)}));
        // Registration ties the id "A" to the factory. It has to come before Enter, which is given
        // nothing but the id.
        m_world.StartManager().RegisterScene("A", &MakeLocation, 0, "");
        m_scene = dynamic_cast<Tide::XmlScene*>(m_world.Enter("A"));
        ASSERT_NE(m_scene, nullptr);
        m_candle = new Tide::DreamInteractiveObjExt(m_scene, m_scene->FindAnimSprite("candle"),
                                                    m_scene->FindObject("stand"), &m_listener);
        m_player = std::make_unique<testsupport::ScriptedPlayer>(
            m_world.app(), *m_scene, [this](const std::string& name) -> Tide::BaseGameObj* {
                return name == "candle" ? m_candle : m_scene->FindObject(name);
            });
        // Waits out the scene's entry, so that the first click of a test does not fall into it.
        ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
    }
    void TearDown() override {
        // Both hooks are static and would otherwise stay set for the tests that run after this
        // one.
        Tide::DreamInteractiveObjExt::SetMiniGameQuery(nullptr);
        Tide::DreamInteractiveObjExt::SetMissForgiver(nullptr);
    }

    // Takes the candle up with a click on it.
    void Pick() {
        ASSERT_TRUE(m_player->Click("candle")) << m_player->LastError();
        ASSERT_EQ(m_candle->GetState(), Tide::DreamInteractiveObj::kHeld);
    }
    // Clicks the scene point (x, y) with `button`.
    void ClickAt(float x, float y, int button = 0) {
        // The scene point is turned into whole window pixels. A drop can therefore land slightly
        // off the requested point, which is why position checks after a click allow 2 units.
        int wx = 0, wy = 0;
        ASSERT_TRUE(m_player->SceneToWindow(x, y, false, wx, wy));
        m_player->ClickAtWindow(wx, wy, button);
    }
    // Runs ticks until the candle is home and idle, keeping its rotations.
    std::vector<float> RunHome() {
        std::vector<float> rotations;
        // The wait gives up after 400 ticks without failing the test here, so a caller that
        // depends on the arrival checks the state itself.
        m_player->WaitUntil(
            [&] {
                // The rotation is stored before the state is tested, so the list also holds the
                // value of the tick on which the candle became idle.
                rotations.push_back(m_candle->GetRotation());
                return m_candle->GetState() == Tide::DreamInteractiveObj::kIdle;
            },
            400, "the candle is home");
        return rotations;
    }

    // The HUD and the listener outlive the world, whose scene tells them of its end.
    testsupport::RecordingInventoryHud m_hud;
    RecordingDreamListener m_listener;
    SceneWorld m_world{"interactive"};
    Tide::XmlScene* m_scene = nullptr;
    Tide::DreamInteractiveObj* m_candle = nullptr;
    // Declared after the world, so it is destroyed before the application and the scene it was
    // given by reference.
    std::unique_ptr<testsupport::ScriptedPlayer> m_player;
};

// ---- Construction ----

TEST_F(DreamInteractiveObjTest, TheStandInTakesTheSpritesPlaceWhileTheSpriteHides) {
    // The sprite can still be found by name after the replacement: it is hidden and deaf to the
    // mouse, but stays in the scene.
    Tide::AnimSprite* source = m_scene->FindAnimSprite("candle");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(m_candle->GetSource(), source);
    EXPECT_FALSE(source->IsVisible());
    EXPECT_FALSE(source->IsMouseEnabled());
    EXPECT_EQ(m_candle->GetImageId(), L"IMAGE_CANDLE");
    EXPECT_EQ(m_candle->GetX(), 300.0f);
    EXPECT_EQ(m_candle->GetY(), 300.0f);
    EXPECT_EQ(m_candle->GetWidth(), 80.0f);
    EXPECT_EQ(m_candle->GetHeight(), 120.0f);
    EXPECT_EQ(m_candle->GetLayer(), 8);
    EXPECT_EQ(m_candle->mOrderKey, source->mOrderKey);
    EXPECT_EQ(m_candle->GetName(), L"candle");
    EXPECT_EQ(m_candle->GetHomeX(), 300.0f);
    EXPECT_EQ(m_candle->GetHomeY(), 300.0f);
    EXPECT_EQ(m_candle->GetState(), Tide::DreamInteractiveObj::kIdle);
    EXPECT_TRUE(m_candle->mMouseBlocker);
    EXPECT_TRUE(m_candle->IsMouseEnabled());
    EXPECT_EQ(m_candle->GetTargets(), std::vector<Tide::BaseGameObj*>{m_scene->FindObject("stand")});
    ASSERT_NE(m_candle->GetCompanion(), nullptr);

    const Tide::DreamInteractiveObj::ReCover* cover = m_candle->GetReCover();
    ASSERT_NE(cover, nullptr);
    // The cover is centred on (640, 384) and spans x from -5760 to 7040 and y from -3456 to 4224,
    // so it reaches far past the scene points used in these tests.
    EXPECT_EQ(cover->GetX(), 640.0f);
    EXPECT_EQ(cover->GetY(), 384.0f);
    EXPECT_EQ(cover->GetWidth(), 12800.0f);
    EXPECT_EQ(cover->GetHeight(), 7680.0f);
    EXPECT_EQ(cover->mOrderKey, -10000);
    EXPECT_EQ(cover->GetLayer(), 0);
    EXPECT_TRUE(cover->mMouseBlocker);
    // The cover exists from the start but takes the mouse only while the candle is carried. If it
    // were enabled at rest, it would compete for clicks meant for other objects.
    EXPECT_FALSE(cover->IsMouseEnabled());
    // The candle itself listens to the cover, which is how a click beside the candle can end the
    // carrying. The cast picks the listener base of the candle, so that pointers of one type are
    // compared.
    EXPECT_EQ(cover->GetMouseListener(), static_cast<Tide::ObjMouseListener*>(m_candle));
}

// ---- Carrying ----

TEST_F(DreamInteractiveObjTest, ACarriedCandleFollowsThePointerAndStaysWhereItIsDroppedOnTheStand) {
    Pick();
    EXPECT_EQ(m_listener.Outcomes(), DreamStrings{"Picked"});
    EXPECT_EQ(m_hud.panel.switches, DreamStrings{"Hide"}) << "the panel steps aside while carrying";
    EXPECT_EQ(m_candle->GetLayer(), 0);
    EXPECT_EQ(m_candle->mOrderKey, Tide::DreamInteractiveObj::kHeldOrderKey);
    // From here on the cover catches clicks, including those on places with no object of their
    // own.
    EXPECT_TRUE(m_candle->GetReCover()->IsMouseEnabled());
    EXPECT_FALSE(m_candle->GetCompanion()->IsVisible());

    ASSERT_TRUE(m_player->MoveTo("rock")) << m_player->LastError();
    // Read after the move, from the scene itself, so the comparison can be exact and needs no
    // tolerance for pixel rounding.
    const Tide::FPoint pointer = m_scene->GetLastScenePointer();
    EXPECT_EQ(m_candle->GetX(), pointer.x);
    EXPECT_EQ(m_candle->GetY(), pointer.y);
    // Guards against a pointer that did not really travel: the candle's own position must now lie
    // on the rock.
    EXPECT_TRUE(m_scene->FindObject("rock")->HitTestShape(m_candle->GetX(), m_candle->GetY()));

    // Positions are centres, so the stand covers x 720 to 880 and y 220 to 380. The point lies
    // inside it. With a single target the drop is told as "Dropped", without a target name.
    ClickAt(760.0f, 320.0f);
    EXPECT_EQ(m_listener.Outcomes(), (DreamStrings{"Picked", "Dropped"}));
    EXPECT_EQ(m_hud.panel.switches, (DreamStrings{"Hide", "Show"}));
    EXPECT_EQ(m_candle->GetState(), Tide::DreamInteractiveObj::kHeld) << "held until the scene acts";
    EXPECT_FALSE(m_candle->GetReCover()->IsMouseEnabled());
    // The place is kept as floats and compared exactly further down: 100 ticks and a pointer move
    // must not shift the candle at all.
    const float droppedX = m_candle->GetX(), droppedY = m_candle->GetY();
    EXPECT_NEAR(droppedX, 760.0f, 2.0f);
    EXPECT_NEAR(droppedY, 320.0f, 2.0f);
    // It no longer follows the pointer and does not fly home.
    ASSERT_TRUE(m_player->MoveTo("rock")) << m_player->LastError();
    m_player->WaitTicks(100);
    EXPECT_EQ(m_candle->GetX(), droppedX);
    EXPECT_EQ(m_candle->GetY(), droppedY);
    EXPECT_FALSE(m_listener.Heard("Returned"));
}

// Both ways of giving up run through the same checks. The second case starts from what the first
// one left, so it also shows that the candle can be taken up again after its return.
TEST_F(DreamInteractiveObjTest, AMissOrARightClickSendsItHomeWithTheWiggle) {
    struct Case {
        const char* what;
        float x, y;
        int button;
    };
    // A left click beside the stand, and a right click (on the stand, even).
    const Case cases[] = {{"left click on the rock", 300, 600, 0}, {"right click on the stand", 800, 300, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both recordings are emptied so that the lists at the end of the loop hold this case
        // alone.
        m_listener.calls.clear();
        m_hud.panel.switches.clear();
        Pick();
        ClickAt(c.x, c.y, c.button);
        // Checked right after the click, before more ticks run: the return has started but is not
        // finished.
        EXPECT_EQ(m_candle->GetState(), Tide::DreamInteractiveObj::kReturning);
        const std::vector<float> rotations = RunHome();
        ASSERT_EQ(m_candle->GetState(), Tide::DreamInteractiveObj::kIdle);
        // Left to -15 degrees, then right to +15, then straight, then home.
        const auto lowest = std::min_element(rotations.begin(), rotations.end());
        const auto highest = std::max_element(rotations.begin(), rotations.end());
        EXPECT_NEAR(*lowest, -15.0f, 0.01f);
        EXPECT_NEAR(*highest, 15.0f, 0.01f);
        // The iterators point into the rotations in time order, so a smaller offset means earlier.
        // This pins the direction of the first swing, which the two extremes alone would not.
        EXPECT_LT(lowest - rotations.begin(), highest - rotations.begin());
        EXPECT_EQ(m_candle->GetRotation(), 0.0f);
        EXPECT_EQ(m_candle->GetX(), 300.0f);
        EXPECT_EQ(m_candle->GetY(), 300.0f);
        EXPECT_EQ(m_candle->GetLayer(), 8);
        // The home depth is back. While carried the candle had layer 0 and the held order key.
        EXPECT_EQ(m_candle->mOrderKey, m_candle->GetSource()->mOrderKey);
        EXPECT_FALSE(m_candle->GetReCover()->IsMouseEnabled());
        EXPECT_TRUE(m_candle->GetCompanion()->IsVisible());
        // The wiggle has several steps, yet "Rejected" comes once and before "Returned".
        EXPECT_EQ(m_listener.Outcomes(), (DreamStrings{"Picked", "Rejected", "Returned"}));
        EXPECT_EQ(m_hud.panel.switches, (DreamStrings{"Hide", "Show"}));
    }
}

// With more than one target the call carries the target. The stand covers x 720 to 880 and its
// neighbour 800 to 960, so 760 hits the first, 840 both and 940 the second. When both are hit,
// they hear it in the order they were added.
TEST_F(DreamInteractiveObjTest, WithSeveralTargetsEachTargetUnderThePointerHearsTheDrop) {
    m_candle->AddTarget(m_scene->FindObject("stand_b"));
    struct Case {
        float x;
        DreamStrings heard;
    };
    const Case cases[] = {
        {760.0f, {"Picked", "DroppedOnTarget stand"}},
        {840.0f, {"Picked", "DroppedOnTarget stand", "DroppedOnTarget stand_b"}},
        {940.0f, {"Picked", "DroppedOnTarget stand_b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        m_listener.calls.clear();
        Pick();
        ClickAt(c.x, 300.0f);
        EXPECT_EQ(m_listener.Outcomes(), c.heard);
        // The scene sends it home for the next case.
        m_candle->ResetState();
        // The next Pick() needs an idle candle at its home position, so the loop has to wait for
        // the arrival.
        RunHome();
    }
}

TEST_F(DreamInteractiveObjTest, TheHiddenObjectScenesHearEachMomentByTheirOwnNames) {
    // Taken up, dropped beside the stand (two wiggle steps, then home), taken up again and
    // dropped on the stand.
    Pick();
    EXPECT_EQ(m_listener.SpokenOutcomes(), DreamStrings{"DragStarted"});
    ClickAt(300.0f, 600.0f);
    RunHome();
    // "DropMissed" is told per wiggle step, hence twice, whereas the other set of names reports
    // the same miss with a single "Rejected".
    EXPECT_EQ(m_listener.SpokenOutcomes(),
              (DreamStrings{"DragStarted", "DropMissed", "DropMissed", "ReturnedHome"}));
    m_listener.spoken.clear();
    Pick();
    ClickAt(760.0f, 320.0f);
    // With one target this set says "DroppedOnTarget" for a drop which the other set calls plain
    // "Dropped".
    EXPECT_EQ(m_listener.SpokenOutcomes(), (DreamStrings{"DragStarted", "DroppedOnTarget"}));
    // With several targets a drop is told per target only.
    m_candle->ResetState();
    RunHome();
    m_candle->AddTarget(m_scene->FindObject("stand_b"));
    m_listener.spoken.clear();
    Pick();
    ClickAt(840.0f, 300.0f);
    // The point lies on both stands, yet nothing is added here after "DragStarted". A listener
    // that knows only these names does not hear such a drop.
    EXPECT_EQ(m_listener.SpokenOutcomes(), DreamStrings{"DragStarted"});
    m_candle->ResetState();
    RunHome();
    m_listener.spoken.clear();
    // The pointer over the idle candle.
    ASSERT_TRUE(m_player->MoveTo("rock")) << m_player->LastError();
    ASSERT_TRUE(m_player->MoveTo("candle")) << m_player->LastError();
    // Compared with the raw list, because SpokenOutcomes() would filter out the very call looked
    // for. The pointer went to the rock first, so that it enters the candle anew.
    EXPECT_EQ(m_listener.spoken, DreamStrings{"HoverStarted"});
}

// The click really reaches the window, but an item in the hand makes the candle ignore it.
TEST_F(DreamInteractiveObjTest, ALocationsCandleIgnoresClicksWhileAnItemIsHeld) {
    m_hud.panel.hand = L"CH1-MATCHES";
    ASSERT_TRUE(m_player->Click("candle")) << m_player->LastError();
    m_player->WaitTicks(5);
    EXPECT_EQ(m_candle->GetState(), Tide::DreamInteractiveObj::kIdle);
    EXPECT_TRUE(m_listener.Outcomes().empty());
    EXPECT_TRUE(m_hud.panel.switches.empty());
    // The panel reports an empty hand with this word. The pick that follows shows that the item
    // was what blocked the click.
    m_hud.panel.hand = L"NOTHING";
    Pick();
}

// The same miss as in the ordinary location, and the listener hears the same calls. The difference
// is that the panel is told neither to hide nor to show.
TEST_F(DreamInteractiveObjTest, AMiniGameKeepsItsPanelWhileTheCandleIsCarried) {
    Tide::DreamInteractiveObjExt::SetMiniGameQuery(&AlwaysMiniGame);
    Pick();
    ClickAt(300.0f, 600.0f);
    RunHome();
    EXPECT_EQ(m_listener.Outcomes(), (DreamStrings{"Picked", "Rejected", "Returned"}));
    EXPECT_TRUE(m_hud.panel.switches.empty());
}

TEST_F(DreamInteractiveObjTest, TakingItUpIsForgivenAsAMissButSendingItHomeIsNot) {
    Tide::DreamInteractiveObjExt::SetMissForgiver(&CountForgiven);
    Pick();
    // Taking the candle up is a click that finds nothing of the scene's own task, and the hook is
    // called once for it.
    EXPECT_EQ(gForgiven, 1);
    ClickAt(300.0f, 600.0f);
    EXPECT_EQ(gForgiven, 1) << "the miss sends it home: not held after the click";
}

// ---- Looks, companion, fades and resets ----

TEST_F(DreamInteractiveObjTest, TheHeldLookShowsWhileCarriedAndTheShadowWhileAtHome) {
    m_candle->SetHeldLook(m_scene->FindAnimSprite("candle_lit"));
    // Fetched before SetShadow, which puts the shadow in its place. Afterwards GetCompanion()
    // would no longer lead to it.
    Tide::BaseGameObj* first = m_candle->GetCompanion();
    Tide::BaseGameObj* shadow = m_scene->FindObject("candle_s");
    m_candle->SetShadow(shadow);
    // Checked at once, with no tick between: the replaced companion is marked as removed within
    // SetShadow.
    EXPECT_TRUE(first->IsRemoved()) << "the empty companion goes";
    Pick();
    EXPECT_EQ(m_candle->GetImageId(), L"IMAGE_CANDLE_LIT");
    // The shadow belongs to the candle's place at home, so it must not stay behind while the
    // candle is away.
    EXPECT_FALSE(shadow->IsVisible());
    ClickAt(300.0f, 600.0f);
    RunHome();
    EXPECT_EQ(m_candle->GetImageId(), L"IMAGE_CANDLE");
    EXPECT_TRUE(shadow->IsVisible());
}

TEST_F(DreamInteractiveObjTest, FinishSendsItHomeWithoutTheWiggleAndRejectsIt) {
    m_candle->SetHeldLook(m_scene->FindAnimSprite("candle_lit"));
    Pick();
    // Emptied after the pick, so the list shows what Finish() alone causes.
    m_listener.calls.clear();
    m_candle->Finish();
    EXPECT_EQ(m_candle->GetState(), Tide::DreamInteractiveObj::kReturning);
    // The rejection is told inside the call, before the flight has begun to run. The full list can
    // be compared because no mouse event took place since it was emptied.
    EXPECT_EQ(m_listener.calls, DreamStrings{"Rejected"});
    const std::vector<float> rotations = RunHome();
    // No sample may leave zero, not merely the last one: this is what tells the plain flight from
    // the one with the wiggle.
    for (float rotation : rotations)
        EXPECT_NEAR(rotation, 0.0f, 1e-4f);
    EXPECT_EQ(m_candle->GetX(), 300.0f);
    EXPECT_EQ(m_candle->GetY(), 300.0f);
    EXPECT_EQ(m_candle->GetImageId(), L"IMAGE_CANDLE") << "the carried look is put away";
    EXPECT_EQ(m_listener.Outcomes(), (DreamStrings{"Rejected", "Returned"}));
}

TEST_F(DreamInteractiveObjTest, FadesTakeTheMouseAndTheCompanionAlong) {
    Tide::BaseGameObj* shadow = m_scene->FindObject("candle_s");
    m_candle->SetShadow(shadow);
    m_candle->FadeOut(0.2f);
    // 30 ticks are enough for the 0.2 second fade to reach its end value.
    m_player->WaitTicks(30);
    EXPECT_EQ(m_candle->GetColor().a, 0);
    EXPECT_EQ(shadow->GetColor().a, 0);
    EXPECT_FALSE(m_candle->IsMouseEnabled());
    ASSERT_TRUE(m_player->MoveTo("rock")) << m_player->LastError();
    int x = 0, y = 0;
    // (300, 300) is the candle's centre. The click is aimed at this point instead of the name,
    // since what matters is that the spot itself no longer answers.
    ASSERT_TRUE(m_player->SceneToWindow(300.0f, 300.0f, false, x, y));
    m_player->ClickAtWindow(x, y);
    EXPECT_EQ(m_candle->GetState(), Tide::DreamInteractiveObj::kIdle) << "a faded candle takes no click";

    m_candle->FadeIn(0.2f);
    m_player->WaitTicks(30);
    EXPECT_EQ(m_candle->GetColor().a, 255);
    EXPECT_EQ(shadow->GetColor().a, 255);
    EXPECT_TRUE(m_candle->IsMouseEnabled());
    // Being visible again is not enough: the pick proves that fading in gave the mouse back.
    Pick();
}

TEST_F(DreamInteractiveObjTest, RemovingItTakesTheCatchAllAndTheCompanionAlong) {
    // Both pointers are taken first, because after Remove() the candle no longer hands out its
    // cover.
    Tide::DreamInteractiveObj::ReCover* cover = m_candle->GetReCover();
    Tide::BaseGameObj* companion = m_candle->GetCompanion();
    m_candle->Remove();
    EXPECT_TRUE(cover->IsRemoved());
    EXPECT_TRUE(companion->IsRemoved());
    EXPECT_EQ(m_candle->GetReCover(), nullptr);
    // Clicks after the flush reach nothing of it.
    m_player->WaitTicks(2);
    ClickAt(300.0f, 300.0f);
    // The whole list is compared, so not even a hover may arrive from the place where the candle
    // stood.
    EXPECT_TRUE(m_listener.calls.empty());
}

} // namespace
