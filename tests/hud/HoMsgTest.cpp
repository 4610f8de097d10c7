// The message line in a playable scene: texts replacing one another, the fade after a click, the
// remarks each difficulty makes, and the line forgotten once its scene lets it go.
#include "hud/HoMsg.h"

#include "core/NamedValueStore.h"
#include "framework/TextML.h"
#include "platform/WinRand.h"
#include "scenes/DifficultyMode.h"
#include "scenes/HoGameScene.h"
#include "scenes/PlayableSceneHooks.h"
#include "framework/AppServices.h"
#include "framework/StringManager.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/RecordingBackEnd.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/SpriteResources.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestObjScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

using Tide::HoMsg;

namespace {

// The game's part: every playable scene gets a message line, which the scene owns.
class LineHooks : public Tide::PlayableSceneHooks {
public:
    // Registration lasts exactly as long as the object, so a LineHooks has to exist before the
    // scene whose line it makes.
    LineHooks() { Register(this); }
    ~LineHooks() override { Unregister(this); }
    HudObjects CreateHud(Tide::HoGameScene& scene) override {
        HudObjects hud;
        hud.messageLine = new HoMsg(&scene);
        return hud;
    }
};

class HoMsgTest : public ::testing::Test {
protected:
    // The line is picked up through GetCurrent(), the same way the static calls find it. A failed
    // assertion here makes the test body be skipped, so the bodies may use line without checking
    // it.
    void SetUp() override {
        scene->FlushPendingObjects();
        line = HoMsg::GetCurrent();
        ASSERT_NE(line, nullptr);
    }

    // One tick is one integer update followed by one float update of 1.0, and stands for 10 ms: a
    // delay of 2.0 seconds takes 200 ticks and a fade of a third of a second about 30.
    void Tick(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            scene->Update();
            scene->UpdateF(1.0f);
        }
    }

    // The line object is itself the backing and holds the text as a second object, so the two
    // alphas are read separately and can end at different values.
    int TextAlpha() const { return line->GetText()->GetColor().a; }
    int BackingAlpha() const { return line->GetColor().a; }
    std::wstring Shown() const { return line->GetText()->GetTextId(); }

    // Declaration order matters. The profile sandbox, the message box sink and the hooks are built
    // before the scene that relies on them, and because members are destroyed in reverse, the
    // scene goes first while they still exist.
    testsupport::ProfileSandbox box;
    testsupport::RecordingMessageBoxSink boxes;
    LineHooks hooks;
    std::unique_ptr<Tide::HoGameScene> scene = std::make_unique<Tide::HoGameScene>(nullptr, "CH1-Beach");
    HoMsg* line = nullptr;
};

TEST_F(HoMsgTest, ItStartsHiddenAtTheTopEdgeInTheHudLevel) {
    EXPECT_EQ(TextAlpha(), 0);
    EXPECT_EQ(BackingAlpha(), 0);
    EXPECT_EQ(line->mRenderGroup, 4);
    EXPECT_EQ(line->GetText()->mRenderGroup, 4);
    // Positions are centres: 640 is half of the width of 1280, so the line spans the screen from
    // edge to edge.
    EXPECT_FLOAT_EQ(line->GetX(), 640.0f);
    EXPECT_FLOAT_EQ(line->GetY(), 16.0f);
    EXPECT_FLOAT_EQ(line->GetWidth(), 1280.0f);
    EXPECT_FLOAT_EQ(line->GetText()->GetY(), 32.0f);
    EXPECT_FLOAT_EQ(line->GetText()->GetWidth(), 1024.0f);
}

TEST_F(HoMsgTest, ATextFadesInOverAThirdOfASecondWithItsBackingFitted) {
    HoMsg::ShowText(L"BB_LOOK", 0.0f);
    EXPECT_EQ(Shown(), L"BB_LOOK");
    // Half way through the fade an even rise would give about 127; the wide bounds leave room for
    // rounding and for the shape of the curve.
    Tick(15);
    EXPECT_GT(TextAlpha(), 80);
    EXPECT_LT(TextAlpha(), 180);
    Tick(17);
    EXPECT_EQ(TextAlpha(), 255);
    // The backing stays translucent: it stops at 160 while the text goes on to 255.
    EXPECT_EQ(BackingAlpha(), 160);
    // Without a font the text has no height: the backing is the margin, hanging from the top.
    EXPECT_FLOAT_EQ(line->GetHeight(), 10.0f);
    // The centre lies at half the height, 10 / 2 = 5, which puts the top edge at 0.
    EXPECT_FLOAT_EQ(line->GetY(), 5.0f);
    EXPECT_FLOAT_EQ(line->GetWidth(), 1280.0f);
}

TEST_F(HoMsgTest, ALaterTextReplacesOneStillWaiting) {
    HoMsg::ShowText(L"BB_FIRST", 2.0f);
    EXPECT_EQ(TextAlpha(), 0);
    Tick(100);
    EXPECT_EQ(TextAlpha(), 0);
    HoMsg::ShowText(L"BB_SECOND", 0.0f);
    // The first text was due 200 ticks after its call and 100 have passed. Another 300 run well
    // beyond that moment, so a first text still queued would show up here.
    Tick(300);
    EXPECT_EQ(Shown(), L"BB_SECOND");
    EXPECT_EQ(TextAlpha(), 255);
}

TEST_F(HoMsgTest, AHideFadesTheLineAThirdOfASecondLaterUnlessANewTextComes) {
    HoMsg::ShowText(L"BB_LOOK", 0.0f);
    Tick(50);
    HoMsg::Hide();
    // Tick 29 is just before the wait ends, so nothing has faded yet; by tick 41 both parts must
    // be gone.
    Tick(29);
    EXPECT_EQ(TextAlpha(), 255);
    EXPECT_EQ(BackingAlpha(), 160);
    Tick(12);
    EXPECT_EQ(TextAlpha(), 0);
    EXPECT_EQ(BackingAlpha(), 0);

    // The click's hide comes first and the handler's new text in the same click cancels it.
    HoMsg::Hide();
    HoMsg::ShowText(L"BB_AGAIN", 0.0f);
    // Far longer than the 41 ticks a hide needs, so one that was still pending would have emptied
    // the line by now.
    Tick(100);
    EXPECT_EQ(TextAlpha(), 255);
}

TEST_F(HoMsgTest, RemarksFollowTheDifficulty) {
    struct Case {
        int mode;
        bool wrongItem;
        std::set<std::wstring> keys;
    };
    // Mode 0 passes the scene's own text through, while modes 1 and 2 drop it for a random generic
    // remark. The wrong-item keys count from 0, the take-item keys from 1.
    const Case cases[] = {
        {0, true, {L"BB_SCENE_OWN"}},
        {0, false, {L"BB_SCENE_OWN"}},
        {1,
         true,
         {L"CLICK_HINT_WRONG_ITEM0", L"CLICK_HINT_WRONG_ITEM1", L"CLICK_HINT_WRONG_ITEM2",
          L"CLICK_HINT_WRONG_ITEM3"}},
        {2,
         true,
         {L"CLICK_HINT_WRONG_ITEM0", L"CLICK_HINT_WRONG_ITEM1", L"CLICK_HINT_WRONG_ITEM2",
          L"CLICK_HINT_WRONG_ITEM3"}},
        {1, false, {L"CASUAL_TAKE_ITEM1", L"CASUAL_TAKE_ITEM2", L"CASUAL_TAKE_ITEM3"}},
        {2, false, {L"CASUAL_TAKE_ITEM1", L"CASUAL_TAKE_ITEM2", L"CASUAL_TAKE_ITEM3"}},
    };
    // A fixed seed makes the random picks repeat from run to run, so the sets collected below can
    // be compared exactly.
    platform::WinRand::seed(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.wrongItem ? " wrong item" : " take item"));
        Tide::SetHardMode(c.mode);
        std::set<std::wstring> seen;
        // With four remarks picked evenly, 60 draws miss one of them about once in ten million
        // runs.
        for (int i = 0; i < 60; ++i) {
            if (c.wrongItem)
                HoMsg::ShowWrongItem(L"BB_SCENE_OWN", 0.0f);
            else
                HoMsg::ShowTakeItem(L"BB_SCENE_OWN", 0.0f);
            // A text with no delay sets its id within the call, so it can be read without a tick.
            seen.insert(Shown());
        }
        // Every remark of the mode comes up, and nothing else.
        EXPECT_EQ(seen, c.keys);
    }
}

TEST_F(HoMsgTest, GenericRemarksAreNotMadeWhileACloseUpOpens) {
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        Tide::SetHardMode(mode);
        // Each mode starts from a known text, so a remark that was held back shows as BB_BEFORE
        // still standing.
        HoMsg::ShowText(L"BB_BEFORE", 0.0f);
        scene->m_closeUpOpened = true;
        HoMsg::ShowWrongItem(L"BB_SCENE_OWN", 0.0f);
        HoMsg::ShowTakeItem(L"BB_SCENE_OWN", 0.0f);
        scene->m_closeUpOpened = false;
        EXPECT_EQ(Shown(), mode == 0 ? L"BB_SCENE_OWN" : L"BB_BEFORE");
    }
}

TEST_F(HoMsgTest, OutsideAPlayableSceneOnlyCasualRemarksAreMade) {
    testsupport::TestObjScene plain;
    auto* other = plain.Make<HoMsg>();
    // The newest line becomes the current one, although the fixture's scene and its line still
    // exist.
    ASSERT_EQ(HoMsg::GetCurrent(), other);
    Tide::SetHardMode(1);
    HoMsg::ShowWrongItem(L"BB_SCENE_OWN", 0.0f);
    // In mode 1 neither a generic remark nor the scene's own text may appear, so the id stays
    // empty as it was at creation.
    EXPECT_EQ(other->GetText()->GetTextId(), L"");
    Tide::SetHardMode(0);
    HoMsg::ShowWrongItem(L"BB_SCENE_OWN", 0.0f);
    EXPECT_EQ(other->GetText()->GetTextId(), L"BB_SCENE_OWN");
    other->Remove();
    plain.Flush();
}

TEST_F(HoMsgTest, ADamagedDifficultyPlaysCasual) {
    // Written straight to the profile, past SetHardMode. The values 7 and -1 lie on either side of
    // the modes 0 to 2.
    Tide::SetProfileInt(L"HARD_MODE", 7);
    EXPECT_EQ(Tide::GetHardMode(), Tide::kHardModeCasual);
    HoMsg::ShowWrongItem(L"BB_SCENE_OWN", 0.0f);
    EXPECT_EQ(Shown(), L"BB_SCENE_OWN");
    Tide::SetProfileInt(L"HARD_MODE", -1);
    EXPECT_EQ(Tide::GetHardMode(), Tide::kHardModeCasual);
}

// With a real font and texts: the backing grows with the lines the text wraps to.
TEST(HoMsgWrapping, ALongTextMakesTheBackingTallerByItsLines) {
    testsupport::SpriteResources res;
    ASSERT_TRUE(res.sceneFontOpen);
    testsupport::RecordingWindow window;
    Tide::AppServices::SetSize(1024, 768);
    Tide::AppServices::SetWindow(&window);
    testsupport::TempDir dir;
    std::string longLine;
    // Glyphs are 4 pixels apart: 300 words of "abcd " are about six lines of the 1024-wide box.
    for (int i = 0; i < 300; ++i)
        longLine += "abcd ";
    dir.write("strings.xml",
              "<Stringlist lang=\"en\">\n<Text id=\"BB_SHORT\">abcd</Text>\n<Text id=\"BB_LONG\">" +
                  longLine + "</Text>\n</Stringlist>\n");
    const std::string path = dir.file("strings.xml");
    Tide::StringManager strings(std::wstring(path.begin(), path.end()), L"en");
    Tide::AppServices::SetStringManager(&strings);
    testsupport::RecordingMessageBoxSink boxes;
    {
        // The inner block destroys the scene while the string manager and the window are still
        // registered.
        testsupport::TestObjScene scene;
        // The line's own font is not in these resources: the scene's font stands in.
        scene.defaultFont = &res.sceneFont;
        auto* line = scene.Make<HoMsg>();
        HoMsg::ShowText(L"BB_SHORT", 0.0f);
        // The text is laid out within ShowText, so its height can be measured without a tick and
        // serves as the unit for the long text.
        const float oneLine = line->GetText()->GetBlockHeight();
        ASSERT_GT(oneLine, 0.0f);
        EXPECT_FLOAT_EQ(line->GetHeight(), oneLine + 10.0f);
        EXPECT_FLOAT_EQ(line->GetY(), (oneLine + 10.0f) / 2.0f);

        HoMsg::ShowText(L"BB_LONG", 0.0f);
        const float block = line->GetText()->GetBlockHeight();
        // 1500 characters at 4 pixels make 6000 pixels, just under six widths of 1024; asking for
        // more than four lines leaves slack for where the words break.
        EXPECT_GT(block, 4.0f * oneLine);
        EXPECT_FLOAT_EQ(line->GetHeight(), block + 10.0f);
        EXPECT_FLOAT_EQ(line->GetY(), (block + 10.0f) / 2.0f);
        EXPECT_FLOAT_EQ(line->GetWidth(), 1280.0f);
        line->Remove();
        scene.Flush();
    }
    // The services were given the addresses of locals, so they are cleared before those locals go
    // out of scope.
    Tide::AppServices::SetStringManager(nullptr);
    Tide::AppServices::SetWindow(nullptr);
}

// The line used to stay the current one after its scene had deleted it, so the next remark wrote
// into freed memory.
TEST_F(HoMsgTest, TheLineIsForgottenWithItsScene) {
    scene.reset();
    EXPECT_EQ(HoMsg::GetCurrent(), nullptr);
    // From here line points to a deleted object, so only the static calls are used. With no
    // current line each of them must simply return, with or without a delay.
    HoMsg::ShowText(L"BB_LOOK", 0.0f);
    HoMsg::ShowWrongItem(L"BB_LOOK", 1.0f);
    HoMsg::ShowTakeItem(L"BB_LOOK", 0.0f);
    HoMsg::Hide();
}

TEST_F(HoMsgTest, ALineRemovedDuringPlayIsSilentAtOnceAndGoesWithItsText) {
    HoMsg::ShowText(L"BB_LOOK", 2.0f);
    line->Remove();
    EXPECT_EQ(HoMsg::GetCurrent(), nullptr);
    HoMsg::ShowText(L"BB_AGAIN", 0.0f);
    // Runs past the 200 ticks after which the first text was due. The scene may delete the removed
    // line during these updates, so line is not touched again.
    Tick(300);
    EXPECT_EQ(HoMsg::GetCurrent(), nullptr);
}

TEST_F(HoMsgTest, TheNewestLineSpeaksAndAnOlderOneGoingLeavesIt) {
    LineHooks again;
    // Declared after its hooks, so this scene is destroyed before they unregister.
    auto next = std::make_unique<Tide::HoGameScene>(nullptr, "CH1-Dam");
    next->FlushPendingObjects();
    HoMsg* newest = HoMsg::GetCurrent();
    ASSERT_NE(newest, line);
    // The older line goes while a newer one is current; it may clear the current line only if that
    // is itself.
    scene.reset();
    EXPECT_EQ(HoMsg::GetCurrent(), newest);
    HoMsg::ShowText(L"BB_LOOK", 0.0f);
    EXPECT_EQ(newest->GetText()->GetTextId(), L"BB_LOOK");
}

} // namespace
