// The hint button of a location: its parts and where they sit, the charge it keeps in the profile
// and the states it runs through, the click that asks the scene for a hint, the sparkles that fly to
// the hint, and the switch that pauses a scene under an overlay.
#include "hud/HintPanelBtn.h"

#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "framework/AppServices.h"
#include "framework/MusicSoundBase.h"
#include "framework/SoundEffectTable.h"
#include "framework/SoundManager.h"
#include "hud/HintPanelBtnStrategicGuide.h"
#include "hud/HintParticleEffectMyPartEffect.h"
#include "hud/PlayerHud.h"
#include "hud/SetSceneInputEnabled.h"
#include "platform/FileSystem.h"
#include "platform/SoundMixer.h"
#include "scenes/DifficultyMode.h"
#include "scenes/HintPanelBtn_listener.h"
#include "scenes/KeySceneBase.h"
#include "tests/support/CountedSounds.h"
#include "tests/support/FakeSound.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/SpriteResources.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using Tide::HintPanelBtn;
using Tide::HintParticleEffect;

namespace {

// Every picture and the water animation of the button, drawn with the small test images.
class HintPictures {
public:
    // Writes a manifest that gives the button's pictures one shared file, then parses it. A
    // constructor cannot use ASSERT, so the result is kept in `parsed` and SetUp checks it.
    HintPictures() {
        const char* images[] = {"IMAGE_HINT_SKULL",
                                "IMAGE_HINT_SKULL_BACK2",
                                "IMAGE_sphere_f",
                                "IMAGE_GameSceneGui_hint-red_lm",
                                "IMAGE_GameSceneGui_hint-darkhint_f",
                                "IMAGE_GameSceneGui_hint-skipblack",
                                "IMAGE_hint-eyeslight_lm2",
                                HintPanelBtn::StrategicGuide::kImage,
                                "IMAGE_FG_BLACK"};
        std::string xml = "<?xml version=\"1.0\"?>\n<ResourceManifest>\n  <Resources id=\"hint\">\n"
                          "    <SetDefaults path=\"" +
                          res.dir.path() + "\"/>\n";
        for (const char* id : images)
            xml += std::string("    <Image id=\"") + id + "\" path=\"big.png\"/>\n";
        // The 2 by 2 grid yields the four frames 0-3, which at 8 frames a second make a loop of
        // half a second.
        xml +=
            "    <Image id=\"water\" path=\"grid.png\" rows=\"2\" cols=\"2\"/>\n"
            "    <Animation id=\"ANIM_hint_water\" imgname=\"water\" frames=\"0-3\" fps=\"8\" looped=\"\"/>\n"
            "  </Resources>\n</ResourceManifest>\n";
        res.dir.write("hint.xml", xml);
        parsed = res.manager.ParseResourcesFile(res.wide("hint.xml"));
    }

    testsupport::SpriteResources res;
    bool parsed = false;
};

// The sound table with the hint sound on stand-in sounds, so that a test counts how often it plays.
class HintSound : public testsupport::CountedSounds {
public:
    static constexpr const char* kFile = "misc/use_hint_1";
    static constexpr const char* kReadyFile = "misc/hint_ready";

    HintSound() : CountedSounds({kFile, kReadyFile}) {}
    // How often the hint sound (or another of the table's sounds) played.
    int plays(const char* name = kFile) const { return CountedSounds::plays(name); }
};

// A location whose hint answer the test chooses and that records its pauses.
class ProbeScene : public Tide::KeySceneBase {
public:
    // There is no application behind this scene: nothing updates it by itself, and the tests drive
    // it with Tick().
    explicit ProbeScene(bool withHintButton) : KeySceneBase(nullptr, "SCENE_NONE", withHintButton) {}

    // The two answers are independent, so a test can try all four combinations. The point is
    // written only when the hint is handled, leaving the caller's value untouched otherwise.
    bool OnHintRequest(bool& handled, Tide::FPoint& point) override {
        ++requests;
        handled = answerHandled;
        if (answerHandled) point = answerPoint;
        return answerSpend;
    }
    // Keeps the order of the calls as well as their number, so a test can see both a repeated
    // pause and a missing resume.
    void OnPauseChanged(bool paused) override { pauses.push_back(paused); }

    bool answerSpend = true;
    bool answerHandled = true;
    Tide::FPoint answerPoint{300.0f, 200.0f};
    int requests = 0;
    std::vector<bool> pauses;
};

// The tutorial's answer for the click tests.
bool gTutorialLetsClick = true;
// Lets a test show that the gate was consulted exactly once, also when it refuses the click.
int gTutorialAsked = 0;
bool TutorialGate() {
    ++gTutorialAsked;
    return gTutorialLetsClick;
}

class HintPanelBtnTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(pictures.parsed); }
    void TearDown() override {
        // The gate is set on the class and would otherwise stay in force for the tests that
        // follow.
        HintPanelBtn::SetTutorialGate(nullptr);
        for (auto& each : scenes) {
            // The HUD level's objects are their makers'; the button hands its parts to the scene.
            const auto& hudLevel = each->GetGuiLevelObjects(4);
            Tide::BaseGameObj* own = each->GetHintButton();
            // Only addresses are compared here. A button that a test has already removed and
            // flushed is no longer in the level, so Remove() is not called on it again.
            if (own != nullptr && std::find(hudLevel.begin(), hudLevel.end(), own) != hudLevel.end())
                own->Remove();
            each->FlushPendingObjects();
        }
        scenes.clear();
    }

    // A location with the button the HUD makes for it, drawn once so that everything is placed.
    ProbeScene* MakeScene() {
        // Earlier scenes stay alive until TearDown. A test may therefore make several buttons in a
        // row and still compare the old pointer with the new one.
        scenes.push_back(std::make_unique<ProbeScene>(true));
        ProbeScene* scene = scenes.back().get();
        // The expected positions in these tests belong to a scene of 1024 by 768, for instance the
        // sparkles' start at y 768.
        scene->Resize(0, 0, 1024, 768);
        // The flush brings the newly made objects into the level's list, so that InHudLevel() can
        // find them before the first tick.
        scene->FlushPendingObjects();
        return scene;
    }
    // Points `scene` and `button` at a fresh pair, so Tick() and Click() act on the newest one.
    // Profile values must be stored before this call. It returns a value, which rules out ASSERT,
    // hence the EXPECT.
    HintPanelBtn* MakeButton() {
        scene = MakeScene();
        button = dynamic_cast<HintPanelBtn*>(scene->GetHintButton());
        EXPECT_NE(button, nullptr);
        return button;
    }
    // One tick is an Update() and an UpdateF(1.0f), and a hundred of them stand for a second: the
    // 36 seconds of the casual charge are 3600 ticks.
    void Tick(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            scene->Update();
            scene->UpdateF(1.0f);
        }
    }
    // Ticks until the state is `state`; the number of ticks it took, or -1 after `limit`.
    int TicksUntil(int state, int limit) {
        // Ticks first and looks afterwards, so the smallest result is 1, even if the button was in
        // the wanted state on entry.
        for (int i = 1; i <= limit; ++i) {
            Tick();
            if (button->GetState() == state) return i;
        }
        return -1;
    }
    // Message boxes about the button's pictures (the panel and the menu button have none here).
    int HintBoxes() const {
        int count = 0;
        for (const auto& box : pictures.res.boxes.boxes)
            for (const char* id : {"HINT", "hint", "sphere", "guide"})
                if (box.text.find(id) != std::string::npos) {
                    // A box counts once however many of the words it contains, so the inner loop
                    // stops at the first match.
                    ++count;
                    break;
                }
        return count;
    }
    // Writes the unprefixed keys, the ones the HUD's button uses. It has to run before
    // MakeButton(), since the button loads its charge while it is being made.
    static void StoreCharge(int state, float fill) {
        Tide::SetProfileInt(L"HINT_PANEL_BTN_STATE", state);
        Tide::SetProfileFloat(L"HINT_PANEL_BTN_FILL", fill);
    }
    // Calls the handler directly at the button's own position. No hit test and no mouse movement
    // take part, so the hover state stays as it was.
    void Click() { button->OnMouseDown(button, HintPanelBtn::kX, HintPanelBtn::kY, 0, 1); }
    // Looks for the address without touching the object, so it may be asked about an object that
    // has already been deleted.
    bool InHudLevel(Tide::BaseGameObj* obj) const {
        const auto& list = scene->GetGuiLevelObjects(4);
        return std::find(list.begin(), list.end(), obj) != list.end();
    }

    // The order matters for the end of a test: the scenes are destroyed before the HUD, the
    // sounds, the pictures and the profile they were built on.
    testsupport::ProfileSandbox profile;
    HintPictures pictures;
    HintSound sound;
    Tide::PlayerHud hud;
    std::vector<std::unique_ptr<ProbeScene>> scenes;
    ProbeScene* scene = nullptr;
    HintPanelBtn* button = nullptr;
};

} // namespace

// ---- Parts ----

TEST_F(HintPanelBtnTest, EveryPartSitsInTheHudLevelAtItsPlaceAndAllButTheSparklesGoWithTheSkull) {
    MakeButton();
    struct Part {
        const char* what;
        Tide::BaseGameObj* obj;
        const wchar_t* image;
        float x, y, width, height;
        // Whether the button is the part's parent, which makes the part move along with it. The
        // skull itself and the full-charge sparkles are the two that are not attached.
        bool attached;
    };
    // The water's y of 735 belongs to an empty charge, which is what a fresh profile gives. The
    // pictures share one test file, so the differing sizes are the button's own and do not come
    // from the images.
    const Part parts[] = {
        {"skull", button, L"IMAGE_HINT_SKULL", 1069, 687, 144, 162, false},
        {"back plate", button->GetBackPlate(), L"IMAGE_HINT_SKULL_BACK2", 1092, 687, 286, 162, true},
        {"sphere", button->GetSphere(), L"IMAGE_sphere_f", 1069, 711, 104, 98, true},
        {"water", button->GetWater(), nullptr, 1070, 735, 106, 10, true},
        {"red light", button->GetRedLight(), L"IMAGE_GameSceneGui_hint-red_lm", 1087, 677, 86, 58, true},
        {"label", button->GetLabel(), L"IMAGE_GameSceneGui_hint-darkhint_f", 1074, 713, 60, 38, true},
        {"eye light", button->GetEyeLight(), L"IMAGE_hint-eyeslight_lm2", 1069, 712, 90, 66, true},
        {"hint effect", button->GetHintEffect(), nullptr, 1069, 712, 50, 50, true},
        {"guide", button->GetGuideButton(), L"IMAGE_GameSceneGui_guide_f", 978, 740, 176, 56, true},
        {"full-charge sparkles", button->GetFullChargeParticle(), nullptr, 1069, 711, 200, 200, false},
    };
    for (const Part& part : parts) {
        SCOPED_TRACE(part.what);
        ASSERT_NE(part.obj, nullptr);
        EXPECT_TRUE(InHudLevel(part.obj));
        EXPECT_EQ(part.obj->GetLayer(), 0);
        EXPECT_NEAR(part.obj->GetX(), part.x, 0.01f);
        EXPECT_NEAR(part.obj->GetY(), part.y, 0.01f);
        EXPECT_FLOAT_EQ(part.obj->GetWidth(), part.width);
        EXPECT_FLOAT_EQ(part.obj->GetHeight(), part.height);
        // Checked both ways: a part that should be free must not have the button as its parent
        // either.
        EXPECT_EQ(part.obj->GetParent() == button, part.attached);
        // A null image marks the parts that are not compared by picture: the animated water and
        // the particle effects.
        if (part.image != nullptr) {
            EXPECT_EQ(dynamic_cast<Tide::Sprite*>(part.obj)->GetImageId(), part.image);
        }
    }
    EXPECT_EQ(button->GetWater()->GetAnimationId(), L"ANIM_hint_water");
    EXPECT_TRUE(button->GetEyeLight()->mAdditive);
    EXPECT_EQ(button->GetEyeLight()->GetColor().a, 0);
    EXPECT_EQ(button->GetFullChargeParticle()->GetEffectName(), "hint_maiage");
    EXPECT_EQ(button->GetFullChargeParticle()->GetLoopMode(), 1);
    EXPECT_TRUE(button->GetFullChargeParticle()->IsStarted());
    EXPECT_TRUE(button->IsHintMode());
    EXPECT_EQ(HintBoxes(), 0);
}

TEST_F(HintPanelBtnTest, TheLabelNamesWhatTheButtonDoes) {
    scene = MakeScene();
    struct Case {
        bool hintMode;
        const wchar_t* label;
    };
    for (const Case& c : {Case{true, L"IMAGE_GameSceneGui_hint-darkhint_f"},
                          Case{false, L"IMAGE_GameSceneGui_hint-skipblack"}}) {
        // Made by hand because the HUD's button is always checked in hint mode here. The prefix
        // gives it its own charge, and it needs no listener as nobody clicks it.
        auto* own = new HintPanelBtn(scene, L"MG_", c.hintMode, nullptr);
        EXPECT_EQ(own->IsHintMode(), c.hintMode);
        EXPECT_EQ(own->GetLabel()->GetImageId(), c.label);
        own->Remove();
        // The flush ends the life of this button before the next round makes another one in the
        // same scene.
        scene->FlushPendingObjects();
    }
}

TEST_F(HintPanelBtnTest, BringingToFrontKeepsThePartsInTheirDrawingOrder) {
    MakeButton();
    button->BringToFront();
    // The new order shows in the level's list only after the flush. Later entries are drawn over
    // earlier ones, so the plate, sphere and water lie behind the skull and the lights lie on it.
    scene->FlushPendingObjects();
    const auto& list = scene->GetGuiLevelObjects(4);
    // Eight entries, because the guide button is not part of this group; it is looked at after the
    // tick below.
    const std::vector<Tide::BaseGameObj*> last(std::prev(list.end(), 8), list.end());
    const std::vector<Tide::BaseGameObj*> expected = {button->GetBackPlate(),
                                                      button->GetSphere(),
                                                      button->GetWater(),
                                                      button->GetFullChargeParticle(),
                                                      button,
                                                      button->GetRedLight(),
                                                      button->GetLabel(),
                                                      button->GetEyeLight()};
    EXPECT_EQ(last, expected);
    // Every frame the guide button comes to the front.
    Tick();
    EXPECT_EQ(scene->GetGuiLevelObjects(4).back(), button->GetGuideButton());
}

TEST_F(HintPanelBtnTest, MissingPicturesAreReportedAndTheButtonStillWorks) {
    // A resource manager that knows no picture at all.
    Tide::ResourceManager empty;
    // The empty manager is in place only while the button is made. It is a local object, so the
    // real one is put back before the first check.
    Tide::AppServices::SetResourceManager(&empty);
    StoreCharge(HintPanelBtn::kReady, 360.0f);
    MakeButton();
    Tide::AppServices::SetResourceManager(&pictures.res.manager);
    EXPECT_GT(HintBoxes(), 0);
    // A few updates make the button run with its pictures missing before it is clicked.
    Tick(5);
    Click();
    EXPECT_EQ(button->GetState(), HintPanelBtn::kSpent);
}

// ---- Charging ----

TEST_F(HintPanelBtnTest,
       AnEmptyChargeIsReadyAfterThirtySixSecondsCasualAndTwoMinutesAdvancedButNeverHardcore) {
    struct Case {
        int mode;
        int stillCharging;
        int ready;
    };
    // Casual charges 0.1 a tick, so 360 takes 3600 ticks; advanced charges 0.03, so it takes
    // 12000. The limits lie one tick to either side, since sums of such fractions are not exact in
    // float. For hardcore the 13000 ticks exceed the advanced time, and a `ready` of 0 stands for
    // never.
    for (const Case& c : {Case{0, 3599, 3601}, Case{1, 11999, 12001}, Case{2, 13000, 0}}) {
        SCOPED_TRACE(c.mode);
        Tide::SetHardMode(c.mode);
        StoreCharge(HintPanelBtn::kCharging, 0.0f);
        MakeButton();
        Tick(c.stillCharging);
        EXPECT_EQ(button->GetState(), HintPanelBtn::kCharging);
        if (c.ready == 0) {
            // Not merely unready but still at zero, so a very slow charge would fail too.
            EXPECT_FLOAT_EQ(button->GetFill(), 0.0f);
            continue;
        }
        Tick(c.ready - c.stillCharging);
        EXPECT_EQ(button->GetState(), HintPanelBtn::kReady);
        EXPECT_FLOAT_EQ(button->GetFill(), 360.0f);
    }
}

TEST_F(HintPanelBtnTest, AChargeThatCompletesSoundsOnce) {
    // Four ticks bring 359.5 to 359.9, just short of full. The next reaches 360, and one more
    // allows for rounding.
    StoreCharge(HintPanelBtn::kCharging, 359.5f);
    MakeButton();
    Tick(4);
    EXPECT_EQ(sound.plays(HintSound::kReadyFile), 0);
    Tick(2);
    ASSERT_EQ(button->GetState(), HintPanelBtn::kReady);
    EXPECT_EQ(sound.plays(HintSound::kReadyFile), 1);
    Tick(100);
    EXPECT_EQ(sound.plays(HintSound::kReadyFile), 1);
    // A button that starts ready (the next scene's) says nothing.
    MakeButton();
    // This button loaded the ready state that the first one left in the profile, so it never
    // passes from charging to ready and has no reason to sound.
    Tick(10);
    EXPECT_EQ(sound.plays(HintSound::kReadyFile), 1);
    // Without an argument this is the hint sound, which belongs to a click and not to a completed
    // charge.
    EXPECT_EQ(sound.plays(), 0);
}

TEST_F(HintPanelBtnTest, NoChargeGrowsWhileTheButtonIsInactiveOrItsRechargeIsOff) {
    MakeButton();
    Tick(10);
    const float start = button->GetFill();
    // Ten ticks at 0.1 each.
    EXPECT_NEAR(start, 1.0f, 0.001f);
    // The two switches are tried one at a time with the other left on, so that each is shown to
    // stop the charge by itself.
    button->SetActive(false);
    Tick(100);
    EXPECT_FLOAT_EQ(button->GetFill(), start);
    button->SetActive(true);
    button->SetRechargeEnabled(false);
    Tick(100);
    EXPECT_FLOAT_EQ(button->GetFill(), start);
    button->SetRechargeEnabled(true);
    Tick(100);
    // A hundred ticks add 10 again: the charge goes on from where it stood and does not catch up
    // on the time it missed.
    EXPECT_NEAR(button->GetFill(), start + 10.0f, 0.01f);
}

TEST_F(HintPanelBtnTest, WhileAnOverlayPausesTheSceneTheChargeStandsStill) {
    MakeButton();
    Tick(10);
    const float start = button->GetFill();
    // One call pauses the scene and its HUD level and turns the recharge off; the three checks
    // that follow look at each of them.
    Tide::SetSceneInputEnabled(scene, false);
    EXPECT_TRUE(scene->IsPaused());
    EXPECT_TRUE(scene->IsHudLevelPaused());
    EXPECT_FALSE(button->IsRechargeEnabled());
    Tick(500);
    EXPECT_FLOAT_EQ(button->GetFill(), start);
    // Pausing twice tells the scene once.
    Tide::SetSceneInputEnabled(scene, false);
    // OnPauseChanged() reports changes, so the second call with the same value leaves a single
    // entry in the list.
    EXPECT_EQ(scene->pauses, (std::vector<bool>{true}));

    Tide::SetSceneInputEnabled(scene, true);
    EXPECT_FALSE(scene->IsPaused());
    EXPECT_FALSE(scene->IsHudLevelPaused());
    EXPECT_TRUE(button->IsRechargeEnabled());
    EXPECT_EQ(scene->pauses, (std::vector<bool>{true, false}));
    Tick(100);
    EXPECT_NEAR(button->GetFill(), start + 10.0f, 0.01f);
    // A scene without a hint button, and no scene at all, are paused or left alone without harm.
    auto plain = std::make_unique<ProbeScene>(false);
    // With no hint button there is no recharge to switch, and the scene still has to be paused.
    Tide::SetSceneInputEnabled(plain.get(), false);
    EXPECT_TRUE(plain->IsPaused());
    Tide::SetSceneInputEnabled(nullptr, false);
}

TEST_F(HintPanelBtnTest, TheChargeLivesInTheProfileAndTheNextScenesButtonGoesOnFromIt) {
    MakeButton();
    Tick(250);
    const float fill = button->GetFill();
    EXPECT_NEAR(fill, 25.0f, 0.01f);
    // Written here in lower case although StoreCharge() uses capitals: the profile finds a value
    // whatever the case of its name.
    EXPECT_FLOAT_EQ(Tide::GetProfileFloat(L"hint_panel_btn_fill", -1.0f), fill);

    HintPanelBtn* first = button;
    MakeButton();
    ASSERT_NE(button, first);
    // The old scene still exists but is no longer ticked. The new button takes its 25.0 from the
    // profile, not from the old button.
    EXPECT_FLOAT_EQ(button->GetFill(), fill);
    // A button with a prefix of its own keeps a charge of its own.
    auto* own = new HintPanelBtn(scene, L"MG_", true, nullptr);
    // The prefix is put before the key, which makes it mg_hint_panel_btn_fill. The 25.0 stored
    // without a prefix is therefore not seen.
    EXPECT_FLOAT_EQ(own->GetFill(), 0.0f);
    scene->FlushPendingObjects();
    Tick(10);
    EXPECT_NEAR(Tide::GetProfileFloat(L"mg_hint_panel_btn_fill", -1.0f), 1.0f, 0.001f);
    // The scene did not make this button, so the test removes it itself; the flush in TearDown
    // completes the removal.
    own->Remove();
}

TEST_F(HintPanelBtnTest, ResetChargeEmptiesTheButtonAndTheProfile) {
    StoreCharge(HintPanelBtn::kReady, 360.0f);
    MakeButton();
    Tick(3);
    ASSERT_EQ(button->GetState(), HintPanelBtn::kReady);
    // The profile is read below without a tick in between, so the reset has to write its values at
    // once and not with the next update.
    button->ResetCharge();
    EXPECT_EQ(button->GetState(), HintPanelBtn::kCharging);
    EXPECT_FLOAT_EQ(button->GetFill(), 0.0f);
    EXPECT_EQ(Tide::GetProfileInt(L"HINT_PANEL_BTN_STATE", -1), 0);
    EXPECT_FLOAT_EQ(Tide::GetProfileFloat(L"HINT_PANEL_BTN_FILL", -1.0f), 0.0f);
}

TEST_F(HintPanelBtnTest, AHardcorePlayerStartsEverySceneEmpty) {
    StoreCharge(HintPanelBtn::kReady, 360.0f);
    Tide::SetHardMode(2);
    MakeButton();
    // No tick has run yet: the stored full charge is already dropped, in the button and in the
    // profile, when the button is made.
    EXPECT_EQ(button->GetState(), HintPanelBtn::kCharging);
    EXPECT_FLOAT_EQ(button->GetFill(), 0.0f);
    EXPECT_FLOAT_EQ(Tide::GetProfileFloat(L"HINT_PANEL_BTN_FILL", -1.0f), 0.0f);
    // The rate is the advanced one, 360 / 12000, although the charging test above shows the fill
    // standing still in this mode.
    EXPECT_FLOAT_EQ(button->GetFillRate(), 0.03f);
}

TEST_F(HintPanelBtnTest, ADamagedProfileCannotJamTheButton) {
    struct Case {
        const char* what;
        int state;
        float fill;
        int stateAfter;
        float fillAfter;
    };
    // An unknown state throws the fill away and the first tick only brings the button back to
    // charging, hence 0.0. A fill that is no number or lies below empty counts as 0, and the same
    // tick adds 0.1. One far too high is cut to 360 and completes at once.
    const Case cases[] = {
        {"unknown state", 7, 200.0f, HintPanelBtn::kCharging, 0.0f},
        {"fill no number", 0, std::nanf(""), HintPanelBtn::kCharging, 0.1f},
        {"fill far too high", 0, 1e9f, HintPanelBtn::kReady, 360.0f},
        {"fill below empty", 0, -50.0f, HintPanelBtn::kCharging, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreCharge(c.state, c.fill);
        // Spoils a second stored value in each case. The check for the pulse at the end makes sure
        // that no NaN is carried into the drawing.
        Tide::SetProfileFloat(L"HINT_LIGHT_ALPHA", std::nanf(""));
        MakeButton();
        Tick();
        EXPECT_EQ(button->GetState(), c.stateAfter);
        EXPECT_NEAR(button->GetFill(), c.fillAfter, 0.001f);
        EXPECT_FALSE(std::isnan(button->GetPulse()));
    }
}

// ---- Ready, spent, draining ----

TEST_F(HintPanelBtnTest, TheReadyPulseFollowsItsThreePhases) {
    // One tick takes 359.95 past 360, so the button becomes ready in this test and its phases
    // start from zero instead of from stored values.
    StoreCharge(HintPanelBtn::kCharging, 359.95f);
    MakeButton();
    Tick();
    ASSERT_EQ(button->GetState(), HintPanelBtn::kReady);
    Tick(150);
    // After 150 ticks the phases are 1.5, 4.5 and 0.75. The pulse is then about 99.7 + 19.6 + 34.1
    // + 85 = 238.4. The weights and the base add up to exactly 255, so the pulse cannot leave the
    // range of an alpha value.
    const float p1 = 150 * 0.01f, p2 = 150 * 0.03f, p3 = 150 * 0.005f;
    const float pulse =
        100 * std::fabs(std::sin(p1)) + 20 * std::fabs(std::sin(p2)) + 50 * std::fabs(std::sin(p3)) + 85;
    EXPECT_NEAR(button->GetPulse(), std::min(pulse, 255.0f), 0.05f);
    // The phases are saved as well as the charge; this one should read 4.5.
    EXPECT_NEAR(Tide::GetProfileFloat(L"HINT_PANEL_SIN2", -1.0f), p2, 0.001f);
}

TEST_F(HintPanelBtnTest, AfterASpentHintTheButtonChargesAgainWithinASecond) {
    StoreCharge(HintPanelBtn::kReady, 360.0f);
    MakeButton();
    Tick(100);
    Click();
    ASSERT_EQ(button->GetState(), HintPanelBtn::kSpent);
    const int toDraining = TicksUntil(HintPanelBtn::kDraining, 100);
    ASSERT_GT(toDraining, 0);
    // The glow left over at the click depends on the pulse at that moment, so this is an upper
    // bound and not an exact count.
    EXPECT_LE(toDraining, 26);
    // Draining begins only when the glow has gone out completely.
    EXPECT_FLOAT_EQ(button->GetPulse(), 0.0f);
    const int toCharging = TicksUntil(HintPanelBtn::kCharging, 100);
    // 360 drains at 5 a tick.
    EXPECT_EQ(toCharging, 73);
    // 72 ticks empty the 360, and the 73rd returns to charging and already adds its first 0.1.
    EXPECT_FLOAT_EQ(button->GetFill(), 0.1f);
    // 26 + 73 = 99 ticks at the most, just inside the second that the test's name promises.
    EXPECT_LE(toDraining + toCharging, 100);
}

// ---- Click ----

TEST_F(HintPanelBtnTest, AClickWhileChargingDoesNothingAndPlaysNoSound) {
    // The three states other than ready. No tick runs between making the button and clicking it,
    // so it is clicked in exactly the state that was stored.
    for (int state : {HintPanelBtn::kCharging, HintPanelBtn::kSpent, HintPanelBtn::kDraining}) {
        SCOPED_TRACE(state);
        StoreCharge(state, 200.0f);
        MakeButton();
        Click();
        EXPECT_EQ(scene->requests, 0);
        EXPECT_EQ(sound.plays(), 0);
        EXPECT_FALSE(button->GetHintEffect()->GetFlyEmitter()->IsStarted());
    }
}

TEST_F(HintPanelBtnTest, TheChargeIsSpentOnlyWhenTheSceneSaysSoAndTheSparklesFlyWhenItGivesAPoint) {
    struct Case {
        // What the scene returns and what it puts into `handled`. The first decides about the
        // charge and the second about the sparkles, and neither affects the other.
        bool spend;
        bool handled;
        int stateAfter;
        bool flies;
    };
    const Case cases[] = {
        {true, true, HintPanelBtn::kSpent, true},
        // A hint toward another location: shown, but the charge stays.
        {false, true, HintPanelBtn::kReady, true},
        {true, false, HintPanelBtn::kSpent, false},
        // Nothing to show: the scene says so on its message line; the button stays ready.
        {false, false, HintPanelBtn::kReady, false},
    };
    int plays = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.spend << c.handled);
        StoreCharge(HintPanelBtn::kReady, 360.0f);
        MakeButton();
        // The answers are set after MakeButton(), because that call replaces the scene.
        scene->answerSpend = c.spend;
        scene->answerHandled = c.handled;
        Tick(2);
        Click();
        // The sound counter runs on through the cases, so it is compared with a running total. A
        // ready click sounds whatever the scene answers.
        EXPECT_EQ(sound.plays(), ++plays);
        EXPECT_EQ(scene->requests, 1);
        EXPECT_EQ(button->GetState(), c.stateAfter);
        // Stored by the click itself, as no tick has passed since.
        EXPECT_EQ(Tide::GetProfileInt(L"HINT_PANEL_BTN_STATE", -1), c.stateAfter);
        // Spending changes only the state at first; the fill goes down later, in the draining
        // state.
        EXPECT_FLOAT_EQ(button->GetFill(), 360.0f);
        HintParticleEffect* effect = button->GetHintEffect();
        EXPECT_EQ(effect->GetFlyEmitter()->IsStarted(), c.flies);
        if (c.flies) {
            // The button's own effect is kept for the next hint, unlike one made with
            // ShowHintEffect().
            EXPECT_FALSE(effect->IsRemoveAfter());
            EXPECT_FLOAT_EQ(effect->GetTarget().x, 300.0f);
            EXPECT_FLOAT_EQ(effect->GetTarget().y, 200.0f);
        }
    }
}

TEST_F(HintPanelBtnTest, WithoutAListenerTheClickOnlySounds) {
    StoreCharge(HintPanelBtn::kReady, 360.0f);
    scene = MakeScene();
    // A second button beside the one the HUD made. The empty prefix makes it read the same stored
    // charge, so it is ready, but it has nobody to ask for a hint.
    button = new HintPanelBtn(scene, L"", true, nullptr);
    scene->FlushPendingObjects();
    Click();
    EXPECT_EQ(sound.plays(), 1);
    EXPECT_EQ(button->GetState(), HintPanelBtn::kReady);
    button->Remove();
}

TEST_F(HintPanelBtnTest, DuringATutorialOnlyTheHintStepLetsTheButtonWork) {
    // Set once for both rounds; what the gate answers is chosen by the global, and TearDown takes
    // the gate away.
    HintPanelBtn::SetTutorialGate(&TutorialGate);
    for (bool lets : {false, true}) {
        SCOPED_TRACE(lets);
        gTutorialLetsClick = lets;
        gTutorialAsked = 0;
        StoreCharge(HintPanelBtn::kReady, 360.0f);
        MakeButton();
        Click();
        EXPECT_EQ(gTutorialAsked, 1);
        // A refusal stops the click before the scene is asked, so the charge cannot be spent
        // either.
        EXPECT_EQ(scene->requests, lets ? 1 : 0);
        EXPECT_EQ(button->GetState(), lets ? HintPanelBtn::kSpent : HintPanelBtn::kReady);
    }
}

TEST_F(HintPanelBtnTest, HoverLightsTheSkullOnlyWhileItIsReady) {
    // Ten ticks at 0.1 fill the missing 1.0, and the eleventh below covers the rounding.
    StoreCharge(HintPanelBtn::kCharging, 359.0f);
    MakeButton();
    button->OnMouseMove(button, HintPanelBtn::kX, HintPanelBtn::kY);
    // Hovering is remembered while the skull is still charging. This is what lets it light up
    // later without another mouse movement.
    EXPECT_TRUE(button->IsHovered());
    EXPECT_FALSE(button->mHighlight);
    // Becoming ready under the mouse lights it.
    Tick(11);
    ASSERT_EQ(button->GetState(), HintPanelBtn::kReady);
    EXPECT_TRUE(button->mHighlight);
    button->OnMouseLeave(button);
    EXPECT_FALSE(button->IsHovered());
    EXPECT_FALSE(button->mHighlight);
    button->OnMouseMove(button, HintPanelBtn::kX, HintPanelBtn::kY);
    EXPECT_TRUE(button->mHighlight);
    // A spent hint puts the light out.
    Click();
    // The mouse has not left, so the change of state alone must clear the light.
    EXPECT_FALSE(button->mHighlight);
}

// ---- Lights, sphere and water ----

TEST_F(HintPanelBtnTest, TheWaterRisesInTheSphereAsItCharges) {
    struct Case {
        float fill;
        // The line falls from 735 by 81 over a full charge: 735 - 81 * fill / 360. At 180 that
        // gives 735 - 40.5 = 694.5.
        float waterLine;
        float waterY;
        float cropTop;
        int waterAlpha;
        int redAlpha;
        bool sparkles;
    };
    // The sphere's top is at 662 and it is 98 high; the part below the water line shows.
    const Case cases[] = {
        {0.0f, 735.0f, 735.0f, 73.0f / 98.0f, 255, 0, false},
        {180.0f, 694.5f, 694.5f, 32.5f / 98.0f, 255, 127, false},
        // 95 % of the sphere shows: the water is half faded and stops rising at 668.
        {360.0f * 68.1f / 81.0f, 666.9f, 668.0f, 0.05f, 127, 213, false},
        // The whole sphere shows from 99 %; the sparkles from 99 % of the charge.
        {350.0f, 656.25f, 668.0f, 0.0f, 0, 247, false},
        {357.0f, 654.675f, 668.0f, 0.0f, 0, 252, true},
        {360.0f, 654.0f, 668.0f, 0.0f, 0, 255, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        StoreCharge(HintPanelBtn::kCharging, c.fill);
        MakeButton();
        // An inactive button does not charge but still places its parts. The tick therefore shows
        // the exact fill of the case instead of one that is 0.1 higher.
        button->SetActive(false);
        Tick();
        EXPECT_NEAR(button->GetWaterLine(), c.waterLine, 0.01f);
        // Not limited to 1: with the line at 654, above the sphere's top at 662, the fraction is
        // about 1.08.
        EXPECT_NEAR(button->GetSphereFraction(), 1.0f - (c.waterLine - 662.0f) / 98.0f, 0.001f);
        // The water follows the line down to 668 and stays there, while the line itself goes on to
        // 654.
        EXPECT_NEAR(button->GetWater()->GetY(), c.waterY, 0.01f);
        EXPECT_NEAR(button->GetSphere()->GetCrop().y, c.cropTop, 0.001f);
        EXPECT_NEAR(button->GetWater()->GetColor().a, c.waterAlpha, 1);
        EXPECT_EQ(button->GetRedLight()->GetColor().a, c.redAlpha);
        // The threshold is 99 % of 360, which is 356.4, so 350 stays without sparkles and 357 has
        // them.
        EXPECT_EQ(button->GetFullChargeParticle()->IsVisible(), c.sparkles);
    }
}

TEST_F(HintPanelBtnTest, TheEyesGlowWhileReadyAndFadeOutWhenTheHintIsSpent) {
    StoreCharge(HintPanelBtn::kCharging, 100.0f);
    MakeButton();
    Tick();
    EXPECT_EQ(button->GetEyeState(), HintPanelBtn::kEyeDark);
    EXPECT_EQ(button->GetLabel()->GetColor().a, 255);
    EXPECT_EQ(button->GetEyeLight()->GetColor().a, 0);

    StoreCharge(HintPanelBtn::kReady, 360.0f);
    // The eyes' phase is kept in the profile too. Starting it at zero makes the value after 100
    // ticks known: 0.01 a tick gives 1.0.
    Tide::SetProfileFloat(L"HINT_HINT_ALPHA", 0.0f);
    MakeButton();
    Tick(100);
    EXPECT_EQ(button->GetEyeState(), HintPanelBtn::kEyeGlowing);
    EXPECT_NEAR(button->GetEyePhase(), 1.0f, 0.001f);
    // With a phase of 1.0 this is 155 * 0.841, cut to 130. The phase is read back from the button
    // so that its rounding cannot shift the result.
    EXPECT_EQ(button->GetEyeLight()->GetColor().a, int(155.0f * std::fabs(std::sin(button->GetEyePhase()))));
    Click();
    Tick();
    // The state and the phase drop at once, while the light itself needs some more ticks to fade:
    // it is still visible after 16 and gone after 36.
    EXPECT_EQ(button->GetEyeState(), HintPanelBtn::kEyeDark);
    EXPECT_FLOAT_EQ(button->GetEyePhase(), 0.0f);
    Tick(15);
    EXPECT_GT(button->GetEyeLight()->GetColor().a, 0);
    Tick(20);
    EXPECT_EQ(button->GetEyeLight()->GetColor().a, 0);
}

// ---- Slides and sparkles ----

TEST_F(HintPanelBtnTest, AMonologueSlidesTheButtonDownAndTheSparklesShowASecondAfterItComesBack) {
    MakeButton();
    HintParticleEffect* effect = button->GetHintEffect();
    button->SlideOut();
    // Hidden by the call itself, before any tick, so the sparkles are not seen sliding along with
    // the skull.
    EXPECT_FALSE(effect->IsVisible());
    EXPECT_FALSE(effect->GetFlyEmitter()->IsVisible());
    Tick(42);
    // The slide moves the skull by 100, from 687 to 787, and the attached guide button goes the
    // same way from 740 to 840.
    EXPECT_NEAR(button->GetY(), 787.0f, 0.01f);
    EXPECT_NEAR(button->GetGuideButton()->GetY(), 840.0f, 0.01f);
    // The water line goes down with the skull.
    EXPECT_NEAR(button->GetWaterLine(), 735.0f - 81.0f * button->GetFill() / 360.0f + 100.0f, 0.05f);
    button->SlideIn();
    Tick(42);
    EXPECT_NEAR(button->GetY(), 687.0f, 0.01f);
    Tick(50);
    // The sparkles are still hidden 92 ticks after SlideIn() and visible after 107, which brackets
    // the 100 ticks of a second.
    EXPECT_FALSE(effect->IsVisible());
    Tick(15);
    EXPECT_TRUE(effect->IsVisible());
    EXPECT_TRUE(effect->GetCircleEmitter()->IsVisible());
}

TEST_F(HintPanelBtnTest, AMiniGameReplayedFromTheExtrasKeepsTheButtonOutOfView) {
    // The save slot is chosen before the button is made, because the button is already at its
    // place out of view when MakeButton() returns.
    Tide::Profile::GetInstance()->SetSaveSlot(3);
    MakeButton();
    EXPECT_FLOAT_EQ(button->GetX(), -5000.0f);
    EXPECT_FLOAT_EQ(button->GetY(), 0.0f);
    // The guide button keeps its distance of -91 from the skull, so it ends up at -5091.
    EXPECT_NEAR(button->GetGuideButton()->GetX(), 978.0f - 1069.0f - 5000.0f, 0.01f);
    button->SlideOut();
    button->SlideIn();
    Tick(50);
    // Both slides were called, and neither may bring the button back into view.
    EXPECT_FLOAT_EQ(button->GetX(), -5000.0f);
}

TEST_F(HintPanelBtnTest, ASentEffectFliesFromTheCornerCirclesAtThePointAndClearsAwayAfterwards) {
    MakeButton();
    // From the start at (1124, 768) this point is 400 to the left and 300 up, so the path is 500
    // long and takes 100 ticks at 5 a tick.
    HintParticleEffect* effect = button->ShowHintEffect(724.0f, 468.0f);
    EXPECT_EQ(effect->GetParent(), button);
    EXPECT_TRUE(effect->IsRemoveAfter());
    HintParticleEffect::MyPartEffect* fly = effect->GetFlyEmitter();
    HintParticleEffect::MyPartEffect* circle = effect->GetCircleEmitter();
    EXPECT_EQ(fly->GetEffectName(), "hint_fly");
    EXPECT_EQ(fly->GetLoopMode(), 1);
    EXPECT_EQ(circle->GetEffectName(), "hint_circle");
    EXPECT_EQ(circle->GetLoopMode(), 0);
    EXPECT_FLOAT_EQ(fly->GetX(), 1124.0f);
    EXPECT_FLOAT_EQ(fly->GetY(), 768.0f);
    EXPECT_TRUE(fly->IsStarted());
    EXPECT_EQ(circle->GetPlayState(), HintParticleEffect::MyPartEffect::kStopped);

    // 500 away at 5 a tick.
    Tick(50);
    // Halfway after 50 ticks: 1124 - 200 and 768 - 150.
    EXPECT_NEAR(fly->GetX(), 924.0f, 1.0f);
    EXPECT_NEAR(fly->GetY(), 618.0f, 1.0f);
    EXPECT_TRUE(fly->IsPathRunning());
    Tick(52);
    EXPECT_FALSE(fly->IsPathRunning());
    // Interrupted and not stopped: the emitter has finished its flight but has to stay for the
    // particles that are still in the air.
    EXPECT_EQ(fly->GetPlayState(), HintParticleEffect::MyPartEffect::kInterrupted);
    EXPECT_TRUE(circle->IsStarted());
    EXPECT_FLOAT_EQ(circle->GetX(), 724.0f);
    EXPECT_FLOAT_EQ(circle->GetY(), 468.0f);
    scene->FlushPendingObjects();
    // The effect itself goes as soon as the flight has ended; its two emitters outlive it for a
    // while.
    EXPECT_FALSE(InHudLevel(effect));
    // The emitters stay 8 s for their particles to die, then go.
    Tick(790);
    // About 790 of the 800 ticks have passed since the arrival, so both emitters must still be
    // there. Another 20 take them over the limit.
    EXPECT_TRUE(InHudLevel(fly));
    EXPECT_TRUE(InHudLevel(circle));
    Tick(20);
    EXPECT_FALSE(InHudLevel(fly));
    EXPECT_FALSE(InHudLevel(circle));
    // The button's own sparkles stay.
    EXPECT_TRUE(InHudLevel(button->GetHintEffect()));
}

TEST_F(HintPanelBtnTest, TheButtonsOwnSparklesStayAfterTheirFlightAndCanFlyAgain) {
    MakeButton();
    HintParticleEffect* effect = button->GetHintEffect();
    // The target is 100 above the start, so the flight takes 20 ticks and 25 are enough. The
    // second one is 50 away and needs 10 of its 15.
    effect->FlyTo(false, 1124.0f, 668.0f);
    Tick(25);
    EXPECT_TRUE(effect->GetCircleEmitter()->IsStarted());
    EXPECT_FALSE(effect->IsRemoved());
    effect->FlyTo(false, 1124.0f, 718.0f);
    // A new flight ends the circling of the last one at once and puts the flying emitter back to
    // its start at y 768.
    EXPECT_EQ(effect->GetCircleEmitter()->GetPlayState(), HintParticleEffect::MyPartEffect::kStopped);
    EXPECT_TRUE(effect->GetFlyEmitter()->IsStarted());
    EXPECT_FLOAT_EQ(effect->GetFlyEmitter()->GetY(), 768.0f);
    Tick(15);
    EXPECT_TRUE(effect->GetCircleEmitter()->IsStarted());
    EXPECT_FLOAT_EQ(effect->GetCircleEmitter()->GetY(), 718.0f);
    // Well past the 800 ticks after which a passing effect's emitters are gone.
    Tick(900);
    EXPECT_TRUE(InHudLevel(effect->GetFlyEmitter()));
}

namespace {

// A button that counts how often it is deleted, made by the HUD below.
class CountedHintBtn : public HintPanelBtn {
public:
    CountedHintBtn(Tide::QuenScene* scene, Tide::HintPanelBtn_listener* listener, int* deletions)
        : HintPanelBtn(scene, L"", true, listener), m_deletions(deletions) {}
    // Writes through a pointer to the HUD's counter, so that HUD has to outlive the button.
    ~CountedHintBtn() override { ++*m_deletions; }

private:
    int* m_deletions;
};

class CountingHud : public Tide::PlayerHud {
public:
    // Called while a KeySceneBase with a hint button is being set up, which is how a test gets its
    // own kind of button into a location.
    Tide::BaseGameObj* CreateHintButton(Tide::KeySceneBase& scene,
                                        Tide::HintPanelBtn_listener* listener) override {
        return new CountedHintBtn(&scene, listener, &deletions);
    }
    int deletions = 0;
};

} // namespace

TEST_F(HintPanelBtnTest, ALocationDeletedDirectlyDeletesItsButtonOnceWithItsPartsAndFlyingSparkles) {
    // While it exists, this HUD makes the buttons in place of the fixture's. It is declared before
    // the location, so the counter is still there when the button is deleted.
    CountingHud counting;
    // Kept out of `scenes`, so TearDown does not remove the button first and the location has to
    // delete it alone.
    auto location = std::make_unique<ProbeScene>(true);
    location->Resize(0, 0, 1024, 768);
    location->FlushPendingObjects();
    auto* own = dynamic_cast<HintPanelBtn*>(location->GetHintButton());
    ASSERT_NE(own, nullptr);
    // Leaves sparkles in mid-flight, so that the location is deleted while both the button's parts
    // and a passing effect are still in use.
    own->ShowHintEffect(300.0f, 300.0f);
    for (int i = 0; i < 3; ++i) {
        location->Update();
        location->UpdateF(1.0f);
    }
    // AddressSanitizer reports a part deleted twice or reached after the scene has gone.
    location.reset();
    // Exactly one: zero would be a leaked button, two a button deleted both as a HUD object and by
    // its scene.
    EXPECT_EQ(counting.deletions, 1);
}

TEST_F(HintPanelBtnTest, RemovingTheButtonTakesEveryPartAndTheSparklesWithIt) {
    MakeButton();
    HintParticleEffect* flying = button->ShowHintEffect(300.0f, 300.0f);
    Tick(3);
    // Taken after a few ticks, when the new sparkles have entered the level and are included in
    // the count.
    const size_t before = scene->GetGuiLevelObjects(4).size();
    // Fifteen objects: the skull with its eight pictures and lights, its own effect with two
    // emitters, and the flying effect with two more. After the removal only their number is used,
    // because the pointers are no longer valid.
    std::vector<Tide::BaseGameObj*> mine = {button,
                                            button->GetBackPlate(),
                                            button->GetSphere(),
                                            button->GetWater(),
                                            button->GetRedLight(),
                                            button->GetLabel(),
                                            button->GetEyeLight(),
                                            button->GetFullChargeParticle(),
                                            button->GetGuideButton(),
                                            button->GetHintEffect(),
                                            button->GetHintEffect()->GetFlyEmitter(),
                                            button->GetHintEffect()->GetCircleEmitter(),
                                            flying,
                                            flying->GetFlyEmitter(),
                                            flying->GetCircleEmitter()};
    // Remove() is called on the skull alone, so the other fourteen have to follow through the
    // button.
    button->Remove();
    scene->FlushPendingObjects();
    EXPECT_EQ(scene->GetGuiLevelObjects(4).size(), before - mine.size());
}
