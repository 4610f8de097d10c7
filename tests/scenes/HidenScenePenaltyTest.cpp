// The misclick penalty of the hidden-object scenes, played with real clicks on a small scene made by
// the test: three objects to find, a catcher, an interactive object and the hint button. Which clicks
// count as misses and when the eighth locks the scene is a table of click sequences; the lock itself
// is then watched through its three seconds, with the game's own cursor (the pointer is held) and
// with the system pointer (it wanders over the picture).
#include "scenes/HidenSceneBase.h"

#include "engine/KImage.h"
#include "engine/KInput.h"
#include "platform/FileSystem.h"
#include "scenes/DifficultyMode.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/HidenSceneBaseBrockenCursor.h"
#include "scenes/HidenSceneBaseBrockenCursorNotCustomMove.h"
#include "scenes/HidenSceneBaseMissClickReCover.h"
#include "scenes/HintButtonBase.h"
#include "scenes/KeySceneHud.h"
#include "scenes/SceneFileWriter.h"
#include "scenes/SceneManager.h"
#include "tests/support/PngBytes.h"
#include "tests/support/SceneNodes.h"
#include "tests/support/SceneWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using testsupport::placedNode;
using Tide::HidenSceneBase;

namespace {

constexpr const char* kPenaltySceneId = "T-HO";
constexpr const char* kCatcher = "T-HO_door_c";
constexpr const char* kCandle = "T-HO_candle_x";
// Points of the picture where nothing but the background lies (world coordinates).
const Tide::FPoint kMissPoints[] = {{200, 350},  {420, 360},  {600, 420}, {780, 330},
                                    {1000, 300}, {1100, 500}, {650, 550}, {180, 120}};

int gHintPresses = 0;

// The hint button the test HUD hands out: a HUD-level button that only counts its presses.
class CountingHintButton : public Tide::BaseGameObj,
                           public Tide::HintButtonBase,
                           public Tide::ObjMouseListener {
public:
    explicit CountingHintButton(Tide::ObjScene* scene) : BaseGameObj(scene) {
        SetPosition(1100.0f, 650.0f);
        SetSize(80.0f, 80.0f);
        AddToRender(4);
        SetMouseListener(this);
    }
    Tide::BaseGameObj* GetButtonObject() override { return this; }
    bool IsHintMode() const override { return true; }
    void SetActive(bool) override {}
    bool IsActive() const override { return true; }
    void BringToFront() override {}
    void ShowHintEffectAt(float, float) override {}
    void OnMouseDown(Tide::BaseGameObj*, float, float, int, int) override { ++gHintPresses; }
};

class ButtonHud : public Tide::KeySceneHud {
public:
    ButtonHud() { Register(this); }
    ~ButtonHud() override { Unregister(this); }
    Tide::HintButtonBase* CreatePuzzleHintButton(Tide::HoGameScene& scene, Tide::HintPanelBtn_listener*, bool,
                                                 const std::wstring&) override {
        return new CountingHintButton(&scene);
    }
};

Tide::QuenScene* MakeHiddenObjectScene(Tide::TideAppBase* app) {
    auto* scene = new HidenSceneBase(app, "SCENE_NONE");
    scene->SetObjectList({"inv_KEY_o", "T-HO_cup_o", "T-HO_vase_o"});
    return scene;
}

// A small picture of 2 x 2 cels, so that four-frame animations have their cels.
void WritePenaltyPicture(const std::string& path) {
    KImage image;
    ASSERT_TRUE(image.allocatePixels(8, 8));
    for (int i = 0; i < 64; ++i)
        image.getPixels()[i] = KImage::makePixel(120, 90, 60, 255);
    const std::string png = testsupport::pngBytes(image);
    std::ofstream(platform::FileSystem::resolve(path), std::ios::binary)
        .write(png.data(), std::streamsize(png.size()));
}

Tide::SceneNodeRecord PenaltyPicture(const std::string& type, const std::string& name, float x, float y,
                                     float w, float h, int layer) {
    Tide::SceneNodeRecord node = placedNode(type, name, x, y, w, h, layer);
    if (type == "Sprite") node.imageId = "IMAGE_T_ITEM";
    return node;
}

// ---- The scene, played ----

class PenaltyPlay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_world.ok()) << m_world.error();
        gHintPresses = 0;
        for (const char* folder : {"Res", "Res/Scenes", "Res/Scenes/T-HO"})
            platform::FileSystem::makeFolder(folder);
        WritePenaltyPicture("Res/Scenes/T-HO/item.png");
        std::string manifest = "<ResourceManifest><Resources id=\"T-HO\">";
        for (const char* id : {"IMAGE_T_ITEM", "IMAGE_T_BACK", "IMAGE_CURSOR_NONE",
                               "IMAGE_GAME_SCENE_HIDDEN_PANEL", "IMAGE_FG_BLACK"})
            manifest += std::string("<Image id=\"") + id + "\" path=\"item.png\" rows=\"2\" cols=\"2\"/>";
        // The off animation passes in half a second.
        manifest += "<Animation id=\"ANIM_CURSOR_DISABLE_HIDEN_ON\" imgname=\"IMAGE_T_ITEM\" frames=\"0-3\" "
                    "fps=\"8\" looped=\"\"/>"
                    "<Animation id=\"ANIM_CURSOR_DISABLE_HIDEN_OFF\" imgname=\"IMAGE_T_ITEM\" frames=\"0-3\" "
                    "fps=\"8\"/>"
                    "<Animation id=\"ANIM_CURSOR_ARROW\" imgname=\"IMAGE_T_ITEM\" frames=\"0-3\" fps=\"8\" "
                    "looped=\"\"/>";
        std::ofstream(platform::FileSystem::resolve("Res/Scenes/T-HO/resources.xml"))
            << manifest << "</Resources></ResourceManifest>";
        Tide::SceneNodeRecord back = placedNode("Sprite", "T-HO_back_bg", 640, 384, 1280, 768, 20);
        back.imageId = "IMAGE_T_BACK";
        ASSERT_TRUE(Tide::SceneFileWriter::WriteSceneFile(
            "Res/Scenes/T-HO/scene_base.btl",
            {back, PenaltyPicture("Sprite", "inv_KEY_o", 300, 200, 80, 80, 5),
             PenaltyPicture("Sprite", "T-HO_cup_o", 500, 200, 80, 80, 5),
             PenaltyPicture("Sprite", "T-HO_vase_o", 700, 200, 80, 80, 5),
             PenaltyPicture("CatcherClick", kCatcher, 900, 420, 120, 120, 5),
             PenaltyPicture("Sprite", kCandle, 300, 500, 80, 80, 5)}));
        platform::FileSystem::clearCache();
        m_world.StartManager().RegisterScene(kPenaltySceneId, &MakeHiddenObjectScene,
                                             Tide::SceneManager::kHiddenObjectScene, "");
    }
    void TearDown() override { Tide::DreamInteractiveObjExt::SetMissForgiver(nullptr); }

    // Enters the scene in the difficulty `mode` and waits for its entry fade.
    void Enter(int mode) {
        Tide::SetHardMode(mode);
        m_scene = dynamic_cast<HidenSceneBase*>(m_world.Enter(kPenaltySceneId));
        ASSERT_NE(m_scene, nullptr);
        m_candle =
            new Tide::DreamInteractiveObjExt(m_scene, m_scene->FindAnimSprite(kCandle), nullptr, nullptr);
        m_player = std::make_unique<testsupport::ScriptedPlayer>(
            m_world.app(), *m_scene, [this](const std::string& name) -> Tide::BaseGameObj* {
                if (name == "hint") return m_scene->GetHintButton()->GetButtonObject();
                if (name == "candle") return m_candle;
                return m_scene->FindObject(name);
            });
        ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
    }

    // A left click on a world point, then the tick that counts it.
    void ClickWorld(Tide::FPoint p) {
        int wx = 0, wy = 0;
        ASSERT_TRUE(m_player->SceneToWindow(p.x, p.y, false, wx, wy));
        m_player->ClickAtWindow(wx, wy);
        ASSERT_TRUE(m_player->WaitTicks(1));
    }
    void Miss() { ClickWorld(kMissPoints[m_misses++ % std::size(kMissPoints)]); }
    void ClickObject(const std::string& name) {
        ASSERT_TRUE(m_player->Click(name)) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitTicks(1));
    }
    // The next object still to find.
    void Find() {
        for (const char* name : {"inv_KEY_o", "T-HO_cup_o", "T-HO_vase_o"}) {
            Tide::BaseGameObj* obj = m_scene->FindObject(name);
            if (obj == nullptr || !m_scene->IsRemaining(obj)) continue;
            ClickObject(name);
            EXPECT_FALSE(m_scene->IsRemaining(obj)) << name << " was not found";
            return;
        }
        FAIL() << "nothing left to find";
    }

    // The window's game pixel of a scene point.
    Tide::FPoint GamePixel(float x, float y, bool gui) {
        const Tide::FPoint s = m_scene->SceneToScreen(x, y, gui);
        const Tide::WidgetPoint origin = m_scene->GetAbsPos();
        return Tide::FPoint{s.x + float(origin.x), s.y + float(origin.y)};
    }
    static Tide::FPoint Pointer() {
        return Tide::FPoint{float(KInput::getMouseX()), float(KInput::getMouseY())};
    }

    HidenSceneBase::BrockenCursorNotCustomMove* Wanderer() const {
        for (Tide::BaseGameObj* obj : m_scene->GetWorldObjects())
            if (auto* w = dynamic_cast<HidenSceneBase::BrockenCursorNotCustomMove*>(obj);
                w && !w->IsRemoved())
                return w;
        return nullptr;
    }

    // Eight misses in the advanced difficulty, the last at `last`: the lock begins.
    void StartPenalty(Tide::FPoint last) {
        Enter(Tide::kHardModeAdvanced);
        for (int i = 0; i < 7; ++i)
            Miss();
        ASSERT_EQ(m_scene->GetPenaltyCursor(), nullptr);
        ClickWorld(last);
        ASSERT_NE(m_scene->GetPenaltyCursor(), nullptr) << "the eighth miss starts the penalty";
    }

    ButtonHud m_hud;
    testsupport::SceneWorld m_world{"penalty"};
    HidenSceneBase* m_scene = nullptr;
    Tide::DreamInteractiveObjExt* m_candle = nullptr;
    std::unique_ptr<testsupport::ScriptedPlayer> m_player;
    size_t m_misses = 0;
};

} // namespace

TEST_F(PenaltyPlay, TheMissCatcherCoversThePictureFrontMostAndBlocksNothing) {
    Enter(Tide::kHardModeAdvanced);
    HidenSceneBase::MissClickReCover* catcher = m_scene->GetMissCatcher();
    ASSERT_NE(catcher, nullptr);
    // In front of every object of the scene file.
    for (const char* name : {"T-HO_back_bg", "inv_KEY_o", "T-HO_cup_o", "T-HO_vase_o", kCatcher})
        EXPECT_TRUE(m_scene->IsDrawnAbove(catcher, m_scene->FindObject(name))) << name;
    EXPECT_EQ(catcher->GetLayer(), 0);
    EXPECT_FALSE(catcher->IsGui());
    EXPECT_EQ(catcher->GetX(), 640.0f);
    EXPECT_EQ(catcher->GetY(), 384.0f);
    EXPECT_EQ(catcher->GetWidth(), 1280.0f);
    EXPECT_EQ(catcher->GetHeight(), 768.0f);
    EXPECT_FALSE(catcher->mMouseBlocker);
    EXPECT_TRUE(catcher->IsMouseEnabled());
    // A right click on the picture is no miss.
    int wx = 0, wy = 0;
    ASSERT_TRUE(m_player->SceneToWindow(200, 350, false, wx, wy));
    m_player->ClickAtWindow(wx, wy, 1);
    ASSERT_TRUE(m_player->WaitTicks(1));
    EXPECT_EQ(m_scene->GetMisclickCount(), 0u);
}

// ---- Which clicks count ----

// A sequence of clicks: f finds the next object, m misses, c clicks the catcher, h the hint button,
// i takes the interactive object up; A and C switch to the advanced and the casual difficulty.
struct CountCase {
    const char* name;
    int mode;
    const char* clicks;
    unsigned count;
    bool locked;
};

std::ostream& operator<<(std::ostream& out, const CountCase& c) {
    return out << c.name;
}

class PenaltyCount : public PenaltyPlay, public ::testing::WithParamInterface<CountCase> {};

TEST_P(PenaltyCount, CountsTheMissesAndLocksOnTheEighthOutsideCasual) {
    const CountCase& c = GetParam();
    Enter(c.mode);
    for (const char* step = c.clicks; *step != '\0'; ++step) {
        ASSERT_EQ(m_scene->GetPenaltyCursor(), nullptr) << "locked before the click " << int(step - c.clicks);
        switch (*step) {
        case 'f':
            Find();
            break;
        case 'm':
            Miss();
            break;
        case 'c':
            ClickObject(kCatcher);
            break;
        case 'h': {
            const int before = gHintPresses;
            ClickObject("hint");
            EXPECT_EQ(gHintPresses, before + 1) << "the hint button took the click";
            break;
        }
        case 'i':
            ClickObject("candle");
            EXPECT_EQ(m_candle->GetState(), Tide::DreamInteractiveObj::kHeld);
            break;
        case 'A':
            Tide::SetHardMode(Tide::kHardModeAdvanced);
            break;
        case 'C':
            Tide::SetHardMode(Tide::kHardModeCasual);
            break;
        default:
            FAIL() << "unknown step " << *step;
        }
    }
    EXPECT_EQ(m_scene->GetMisclickCount(), c.count);
    EXPECT_EQ(m_scene->GetPenaltyCursor() != nullptr, c.locked);
    EXPECT_EQ(m_scene->IsInputLocked(), c.locked);
    EXPECT_EQ(m_scene->GetGuiLevel(), c.locked ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, PenaltyCount,
    ::testing::Values(
        CountCase{"AfterAFindSevenMoreMissesLock", Tide::kHardModeAdvanced, "fmmmmmmm", 8, true},
        CountCase{"AfterAFindSixMoreMissesDoNot", Tide::kHardModeAdvanced, "fmmmmmm", 7, false},
        CountCase{"HardcoreLocksLikeAdvanced", Tide::kHardModeHardcore, "mmmmmmmm", 8, true},
        CountCase{"CasualOnlyCounts", Tide::kHardModeCasual, "mmmmmmmmmm", 10, false},
        CountCase{"CasualThenAdvancedTheNextMissLocks", Tide::kHardModeCasual, "mmmmmmmmmAm", 10, true},
        CountCase{"AdvancedThenCasualNeverLocks", Tide::kHardModeAdvanced, "mmmmmmmCmm", 9, false},
        CountCase{"AFindStartsTheCountAgain", Tide::kHardModeAdvanced, "mmmmmmmfmm", 3, false},
        CountCase{"CatcherClicksAreNoMisses", Tide::kHardModeAdvanced, "mmmmmmmcccc", 7, false},
        CountCase{"TheEighthMissAfterCatcherClicksLocks", Tide::kHardModeAdvanced, "mmmmmmmccm", 8, true},
        CountCase{"HintButtonClicksAreNoMisses", Tide::kHardModeAdvanced, "mmmmmmmhhhh", 7, false},
        CountCase{"TakingUpTheInteractiveObjectIsForgiven", Tide::kHardModeAdvanced, "mmmmmmmi", 7, false}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

// ---- The lock ----

TEST_F(PenaltyPlay, TheLockHoldsThePointerForThreeSecondsThenGivesTheSceneBack) {
    m_world.game().customCursors = true;
    const Tide::FPoint last{420, 360};
    StartPenalty(last);
    HidenSceneBase::BrockenCursor* cursor = m_scene->GetPenaltyCursor();
    const double start = m_scene->GetGuiClock();

    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    EXPECT_TRUE(m_scene->IsInputLocked());
    EXPECT_EQ(m_scene->GetPenaltyFlag(), 1);
    EXPECT_EQ(m_scene->GetCursorName(), L"IMAGE_CURSOR_NONE");
    EXPECT_EQ(m_scene->GetCursorOffset().x, 28.0f);
    EXPECT_EQ(m_scene->GetCursorOffset().y, 29.0f);
    EXPECT_EQ(cursor->mRenderGroup, 4);
    EXPECT_TRUE(cursor->IsVisible());
    EXPECT_EQ(cursor->GetWidth(), 110.0f);
    EXPECT_EQ(cursor->GetHeight(), 173.0f);
    EXPECT_NEAR(cursor->GetX(), last.x + 28.0f, 1.0f);
    EXPECT_NEAR(cursor->GetY(), last.y - 12.0f, 1.0f);
    Tide::AnimSprite* overlay = cursor->GetOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_NE(std::find(m_scene->AfterCursorObjects().begin(), m_scene->AfterCursorObjects().end(),
                        static_cast<Tide::BaseGameObj*>(overlay)),
              m_scene->AfterCursorObjects().end());
    EXPECT_EQ(overlay->GetAnimationId(), L"ANIM_CURSOR_DISABLE_HIDEN_ON");
    EXPECT_EQ(Wanderer(), nullptr);

    // Nothing is found or counted meanwhile, and the pointer stays where the click was.
    Tide::BaseGameObj* cup = m_scene->FindObject("T-HO_cup_o");
    int wx = 0, wy = 0;
    ASSERT_TRUE(m_player->SceneToWindow(cup->GetX(), cup->GetY(), false, wx, wy));
    m_player->ClickAtWindow(wx, wy);
    Miss();
    EXPECT_TRUE(m_scene->IsRemaining(cup));
    EXPECT_EQ(m_scene->GetMisclickCount(), 8u);
    m_player->MoveToWindow(wx + 200, wy + 100);
    m_player->Frame();
    const Tide::FPoint held = GamePixel(last.x, last.y, true);
    EXPECT_NEAR(Pointer().x, held.x, 1.0f);
    EXPECT_NEAR(Pointer().y, held.y, 1.0f);

    // The end: the off animation (half a second) from the third second on.
    ASSERT_TRUE(m_player->WaitUntil([&] { return !m_scene->IsInputLocked(); }, 500, "the lock ends"))
        << m_player->LastError();
    EXPECT_NEAR(m_scene->GetGuiClock() - start, 3.5, 0.05);
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);
    EXPECT_EQ(m_scene->GetPenaltyFlag(), 0);
    EXPECT_EQ(m_scene->GetMisclickCount(), 0u);
    EXPECT_EQ(m_scene->GetCursorName(), L"ANIM_CURSOR_ARROW");
    EXPECT_EQ(m_scene->GetPenaltyCursor(), nullptr);
    EXPECT_TRUE(m_scene->AfterCursorObjects().empty());

    // The scene plays again: the cup is found, and that click counts as the first.
    ClickObject("T-HO_cup_o");
    EXPECT_FALSE(m_scene->IsRemaining(cup));
    EXPECT_EQ(m_scene->GetMisclickCount(), 1u);
}

TEST_F(PenaltyPlay, WithTheSystemPointerItWandersInSmallStepsInsideTheWindowUntilTheEnd) {
    // The last miss close to the top left corner, so that the wandering meets the edges.
    StartPenalty(Tide::FPoint{140, 12});
    HidenSceneBase::BrockenCursor* cursor = m_scene->GetPenaltyCursor();
    EXPECT_FALSE(cursor->IsVisible());
    EXPECT_EQ(cursor->GetOverlay(), nullptr);
    const double start = m_scene->GetGuiClock();
    HidenSceneBase::BrockenCursorNotCustomMove* wanderer = Wanderer();
    ASSERT_NE(wanderer, nullptr);

    Tide::FPoint target = wanderer->GetTarget();
    Tide::FPoint from{wanderer->GetX(), wanderer->GetY()};
    EXPECT_LE(std::fabs(target.x - 140.0f), 75.0f);
    EXPECT_LE(std::fabs(target.y - 12.0f), 75.0f);
    int moves = 1;
    int frames = 0;
    while (m_scene->IsInputLocked() && frames++ < 500) {
        m_player->Frame();
        const Tide::FPoint pointer = Pointer();
        EXPECT_GE(pointer.x, 0.0f);
        EXPECT_LT(pointer.x, 1024.0f);
        EXPECT_GE(pointer.y, 0.0f);
        EXPECT_LT(pointer.y, 768.0f);
        HidenSceneBase::BrockenCursorNotCustomMove* now = Wanderer();
        if (now == nullptr) continue;
        ASSERT_EQ(now, wanderer);
        // The pointer is where the wanderer is (a move may end a step beyond the edge).
        const Tide::FPoint at = GamePixel(now->GetX(), now->GetY(), false);
        EXPECT_NEAR(pointer.x, std::clamp(at.x, 0.0f, 1023.0f), 1.0f);
        EXPECT_NEAR(pointer.y, std::clamp(at.y, 0.0f, 767.0f), 1.0f);
        const Tide::FPoint next = now->GetTarget();
        if (next.x != target.x || next.y != target.y) {
            // A new move starts where the last one ended.
            from = target;
            EXPECT_LE(std::fabs(next.x - from.x), 75.0f);
            EXPECT_LE(std::fabs(next.y - from.y), 75.0f);
            target = next;
            ++moves;
        }
    }
    EXPECT_GE(moves, 3) << "the pointer wandered";
    EXPECT_FALSE(m_scene->IsInputLocked());
    // Three seconds, then the short end without the animation.
    EXPECT_NEAR(m_scene->GetGuiClock() - start, 3.1, 0.05);
    m_player->Frame();
    EXPECT_EQ(Wanderer(), nullptr) << "the wanderer goes with the penalty";
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);
    EXPECT_EQ(m_scene->GetMisclickCount(), 0u);
}

TEST_F(PenaltyPlay, AScenesClearingItsEventsDuringTheLockDoesNotKeepThePlayerLockedOut) {
    StartPenalty(Tide::FPoint{420, 360});
    const double start = m_scene->GetGuiClock();
    ASSERT_TRUE(m_player->WaitTicks(100));
    // What a scene's own event handling may do at any time.
    m_scene->ClearEvents();
    ASSERT_TRUE(m_player->WaitUntil([&] { return !m_scene->IsInputLocked(); }, 600, "the lock ends"))
        << m_player->LastError();
    EXPECT_NEAR(m_scene->GetGuiClock() - start, 3.1, 0.05);
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);
    EXPECT_EQ(m_scene->GetMisclickCount(), 0u);
}
