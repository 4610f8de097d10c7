// The difficulty dialog: the boxes show the stored choice, each box click stores at once, and OK
// fades the dialog, skips the tutorial in hardcore and tells the opener.
#include "scenes/HardMode.h"

#include "core/NamedValueStore.h"
#include "framework/ObjMouseListener.h"
#include "scenes/DifficultyMode.h"
#include "scenes/HardModeListener.h"
#include "scenes/QuenScene.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/SpriteResources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Tide::HardMode;

namespace {

// Global because CountSkip is a free function with no fixture to reach; SetUp and each pass of the
// OK test set it back to zero.
int gSkips = 0;
void CountSkip() {
    ++gSkips;
}

// The menus' caption button, as the dialog gets it through its seam: a sprite with four cels.
Tide::AnimSprite* MakeOkButton(Tide::QuenScene& scene, int guiLevel, const std::wstring& captionKey) {
    // The caption key is kept as the button's name, which lets a test read back which caption the
    // dialog asked for. Narrowing it character by character is enough for plain ASCII keys such as
    // TT_OK.
    auto* button = new Tide::AnimSprite(&scene);
    scene.AddToRender(button, guiLevel);
    button->SetImage(L"IMAGE_test_button");
    button->SetName(std::string(captionKey.begin(), captionKey.end()));
    return button;
}

class Opener : public Tide::HardModeListener {
public:
    void OnModeChosen() override { ++chosen; }
    int chosen = 0;
};

class HardModeTest : public ::testing::Test {
protected:
    // Writes a resource manifest and loads it before any dialog exists. Both image ids cut the
    // same grid.png into 2 rows by 2 columns, giving cels 0 to 3, which covers the box cels 0 and
    // 1 and the button cels 0 to 2 that the tests read.
    void SetUp() override {
        res.dir.write("dialog.xml",
                      "<?xml version=\"1.0\"?>\n<ResourceManifest>\n  <Resources id=\"dialog\">\n"
                      "    <SetDefaults path=\"" +
                          res.dir.path() +
                          "\"/>\n"
                          "    <Image id=\"IMAGE_options_checkbutton\" path=\"grid.png\" rows=\"2\" "
                          "cols=\"2\"/>\n"
                          "    <Image id=\"IMAGE_test_button\" path=\"grid.png\" rows=\"2\" cols=\"2\"/>\n"
                          "  </Resources>\n</ResourceManifest>\n");
        ASSERT_TRUE(res.manager.ParseResourcesFile(res.wide("dialog.xml")));
        HardMode::SetOkButtonMaker(MakeOkButton);
        HardMode::SetTutorialSkipper(CountSkip);
        gSkips = 0;
    }
    // Takes out a dialog that is still open while the scene and the opener are alive, since the
    // members are destroyed only after this. The two hooks are static and would otherwise carry
    // over into later tests.
    void TearDown() override {
        if (dialog != nullptr) {
            dialog->Remove();
            scene.FlushPendingObjects();
        }
        HardMode::SetOkButtonMaker(nullptr);
        HardMode::SetTutorialSkipper(nullptr);
    }

    // Flushes at once so that the new dialog is in the scene's lists when the test looks. It
    // overwrites the pointer, so a test that opens a second dialog must remove the first itself.
    HardMode* Open() {
        dialog = new HardMode(&scene, &opener);
        scene.FlushPendingObjects();
        return dialog;
    }
    void Tick(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            scene.Update();
            scene.UpdateF(1.0f);
        }
    }
    // The cels of the four boxes: 0 ticked, 1 empty.
    std::vector<int> Cels() const {
        std::vector<int> cels;
        // The order is casual, advanced, hardcore, interactive. For the first three the index
        // equals the stored mode, which the OK test relies on in Cels()[c.mode].
        for (int i = 0; i < HardMode::kBoxCount; ++i)
            cels.push_back(dialog->GetBox(i)->GetCel());
        return cels;
    }
    // Hands a full left click, button 0 with click count 1, straight to the box's listener, so
    // neither the scene's hit testing nor the fade matters.
    void ClickBox(int box) {
        Tide::BaseGameObj* obj = dialog->GetBox(box);
        obj->GetMouseListener()->OnMouseDown(obj, 0.0f, 0.0f, 0, 1);
        obj->GetMouseListener()->OnMouseUp(obj, 0.0f, 0.0f, 0, 1);
    }

    // First member, so the sandbox is in place before the scene is built and until after it is
    // destroyed.
    testsupport::ProfileSandbox box;
    testsupport::SpriteResources res;
    Tide::QuenScene scene{nullptr};
    Opener opener;
    HardMode* dialog = nullptr;
};

TEST_F(HardModeTest, ItOpensModalInLevelThreeOverABlockerAndFadesIn) {
    Open();
    EXPECT_EQ(scene.GetGuiLevel(), 3);
    EXPECT_EQ(dialog->mRenderGroup, 3);
    EXPECT_FLOAT_EQ(dialog->GetX(), 652.0f);
    EXPECT_FLOAT_EQ(dialog->GetWidth(), 542.0f);
    // A profile without the keys: casual and the interactive mode ticked.
    EXPECT_EQ(Cels(), (std::vector<int>{0, 1, 1, 0}));

    Tide::BaseGameObj* blocker = dialog->GetBlocker();
    EXPECT_TRUE(blocker->mMouseBlocker);
    EXPECT_FLOAT_EQ(blocker->GetWidth(), 128000.0f);
    EXPECT_EQ(blocker->GetParent(), dialog);
    // Drawn just before the dialog.
    const auto& level = scene.GetGuiLevelObjects(3);
    const auto at = std::find(level.begin(), level.end(), static_cast<Tide::BaseGameObj*>(dialog));
    // std::prev below needs an element before the dialog, so the test stops here if the dialog is
    // first.
    ASSERT_NE(at, level.begin());
    EXPECT_EQ(*std::prev(at), blocker);

    Tide::AnimSprite* ok = dialog->GetOkButton();
    EXPECT_EQ(ok->GetName(), L"TT_OK");
    EXPECT_EQ(ok->GetParent(), dialog);
    EXPECT_FLOAT_EQ(ok->GetWidth(), 196.0f);

    // Starts fully transparent; 25 ticks are enough to reach full opacity.
    EXPECT_EQ(dialog->GetColor().a, 0);
    Tick(25);
    EXPECT_EQ(dialog->GetColor().a, 255);
}

TEST_F(HardModeTest, ModeBoxesAreRadioButtonsStoredAtOnceAndTheInteractiveBoxFlips) {
    struct Step {
        int box;
        int mode;
        bool interactive;
        std::vector<int> cels;
    };
    // The steps build on each other. Clicking the advanced box twice keeps it ticked, as a radio
    // button does; the interactive click in step four changes only the last cel and leaves mode 2;
    // the casual click after it keeps interactive off, giving 0, 1, 1, 1.
    const Step steps[] = {
        {HardMode::kAdvancedBox, 1, true, {1, 0, 1, 0}}, {HardMode::kAdvancedBox, 1, true, {1, 0, 1, 0}},
        {HardMode::kHardcoreBox, 2, true, {1, 1, 0, 0}}, {HardMode::kInteractiveBox, 2, false, {1, 1, 0, 1}},
        {HardMode::kCasualBox, 0, false, {0, 1, 1, 1}},  {HardMode::kInteractiveBox, 0, true, {0, 1, 1, 0}},
    };
    Open();
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "box " << s.box);
        ClickBox(s.box);
        EXPECT_EQ(Tide::GetHardMode(), s.mode);
        EXPECT_EQ(Tide::IsInteractiveModeEnabled(), s.interactive);
        EXPECT_EQ(Cels(), s.cels);
    }
    // A right click or a double click changes nothing.
    Tide::BaseGameObj* obj = dialog->GetBox(HardMode::kHardcoreBox);
    // The hardcore box is used because the stored mode is 0 by now: an accepted click would show
    // as mode 2.
    obj->GetMouseListener()->OnMouseUp(obj, 0.0f, 0.0f, 1, 1);
    obj->GetMouseListener()->OnMouseUp(obj, 0.0f, 0.0f, 0, 2);
    EXPECT_EQ(Tide::GetHardMode(), 0);
    // Box clicks store the choice but do not notify the opener; only OK does.
    EXPECT_EQ(opener.chosen, 0);
}

TEST_F(HardModeTest, OkFadesOutTellsTheOpenerAndSkipsTheTutorialOnlyInHardcore) {
    struct Case {
        int mode;
        int skips;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 1}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        // Stored before the dialog opened: OK confirms it as it is.
        Tide::SetHardMode(c.mode);
        // Cleared on each pass, so a true value afterwards can come only from this pass's OK.
        // CountSkip itself never writes the flag.
        Tide::SetProfileBool(L"IS_DLG_SHOWED_TUTORIAL", false);
        gSkips = 0;
        opener.chosen = 0;
        Open();
        EXPECT_EQ(Cels()[c.mode], 0);
        Tick(25);
        Tide::AnimSprite* ok = dialog->GetOkButton();
        // The button's cels follow the pointer: 0 at rest, 1 while hovered, 2 when pressed.
        ok->GetMouseListener()->OnMouseEnter(ok);
        EXPECT_EQ(ok->GetCel(), 1);
        ok->GetMouseListener()->OnMouseLeave(ok);
        EXPECT_EQ(ok->GetCel(), 0);
        // The press alone confirms, with no release needed. The opener is told and the tutorial
        // skipped right here, before the fade has run.
        ok->GetMouseListener()->OnMouseDown(ok, 0.0f, 0.0f, 0, 1);
        EXPECT_EQ(ok->GetCel(), 2);
        EXPECT_EQ(opener.chosen, 1);
        EXPECT_EQ(gSkips, c.skips);
        EXPECT_EQ(Tide::GetProfileBool(L"IS_DLG_SHOWED_TUTORIAL", false), c.skips == 1);
        Tick(25);
        EXPECT_EQ(dialog->GetColor().a, 0);
        // The faded dialog is still an object in the scene, so it is removed by hand before the
        // next pass opens another. Clearing the pointer keeps TearDown from removing it a second
        // time.
        dialog->Remove();
        scene.FlushPendingObjects();
        dialog = nullptr;
        // Opening raised the GUI level to 3; the next pass should start from the ordinary level
        // again.
        scene.SetGuiLevel(0);
    }
}

TEST_F(HardModeTest, WithoutTheMenusButtonAStandInSaysOk) {
    // Must come before Open, because SetUp has already installed a maker. Without one the dialog
    // builds its own button, which has one child and reports to the opener on a press just the
    // same.
    HardMode::SetOkButtonMaker(nullptr);
    Open();
    Tide::AnimSprite* ok = dialog->GetOkButton();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetChildren().size(), 1u);
    ok->GetMouseListener()->OnMouseDown(ok, 0.0f, 0.0f, 0, 1);
    EXPECT_EQ(opener.chosen, 1);
}

} // namespace
