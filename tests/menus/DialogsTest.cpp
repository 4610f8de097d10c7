// The message and question boxes and their caption buttons, played with real mouse events on the
// fake clock: what the listeners hear and when, which GUI level takes the input, the looks of the
// seven button kinds and the three listener families.
#include "menus/ButtonWithText.h"
#include "menus/DialogHelpers.h"
#include "menus/InfoDlg.h"
#include "menus/InfoDlgListener.h"
#include "menus/ListenerBaseButton.h"
#include "menus/ListenerStandartButton.h"
#include "menus/YesNoDlg.h"
#include "menus/YesNoDlgListener.h"

#include "framework/Sprite.h"
#include "framework/Text.h"
#include "framework/TextML.h"
#include "framework/WidgetManager.h"
#include "scenes/QuenScene.h"
#include "tests/support/CountedSounds.h"
#include "tests/support/MenuPictures.h"
#include "tests/support/ScriptedGame.h"
#include "tests/support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

using Tide::BaseGameObj;
using Tide::ButtonWithText;

namespace {

// Hears both dialogs and writes what it heard with the scene's GUI clock and active level.
class Answers : public Tide::InfoDlgListener, public Tide::YesNoDlgListener {
public:
    // The clock and the level are taken at the moment of the call, so a test can tell whether the
    // box still held the input when its listener was told.
    struct Heard {
        std::string what;
        double clock;
        int level;
    };
    explicit Answers(Tide::QuenScene*& scene) : m_scene(scene) {}
    void OnInfoDlgOk(int id) override { Add("ok " + std::to_string(id)); }
    void OnInfoDlgClosed(int id) override { Add("closed " + std::to_string(id)); }
    void OnYesNo(int id, bool yes) override { Add((yes ? "yes " : "no ") + std::to_string(id)); }
    std::vector<std::string> Whats() const {
        std::vector<std::string> out;
        for (const Heard& h : heard)
            out.push_back(h.what);
        return out;
    }
    std::vector<Heard> heard;

private:
    // Both dialogs write into this one list, so the order of answers between two open boxes can be
    // checked as well.
    void Add(const std::string& what) {
        heard.push_back({what, m_scene->GetGuiClock(), m_scene->GetGuiLevel()});
    }
    // A reference to the fixture's pointer, which is still null when this object is made and is
    // set in SetUp.
    Tide::QuenScene*& m_scene;
};

// A window's button listener of the glow family that counts its clicks.
class GlowWindow : public Tide::ListenerStandartButton {
public:
    void OnButtonClick(BaseGameObj*) override { ++clicks; }
    int clicks = 0;
};
// The same for the cel family.
class CelWindow : public Tide::ListenerBaseButton {
public:
    void OnButtonClick(BaseGameObj*) override { ++clicks; }
    int clicks = 0;
};

// Compares addresses only and never looks into the object, so it may be asked about one that has
// already been deleted. Level 0 is not searched.
bool InScene(Tide::QuenScene& scene, BaseGameObj* obj) {
    for (int level = 1; level <= 4; ++level) {
        const auto& list = scene.GetGuiLevelObjects(level);
        if (std::find(list.begin(), list.end(), obj) != list.end()) return true;
    }
    return false;
}

class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_game.ok()) << m_game.error();
        // Only the body text has words, enough of them to wrap over several lines; its height is
        // measured later.
        m_pictures = std::make_unique<testsupport::MenuPictures>(
            *m_game.app().GetResourceManager(), testsupport::MenuPictures::DialogPictures(),
            std::vector<testsupport::MenuPictures::Entry>{
                {"TT_CAPTION", ""},
                {"TT_TEXT", "A line of text long enough to wrap over the box"},
                {"TT_OK", ""},
                {"TT_YES", ""},
                {"TT_NO", ""}});
        ASSERT_TRUE(m_pictures->parsed);
        m_scene = new Tide::QuenScene(&m_game.app());
        m_game.app().GetWidgetManager()->AddWidget(m_scene);
        m_game.app().GetWidgetManager()->SetFocus(m_scene);
        m_player = std::make_unique<testsupport::ScriptedPlayer>(
            m_game.app(), *m_scene, [this](const std::string& n) -> BaseGameObj* {
                // Names are resolved at each mouse action, so a test may point a name at a new
                // object at any time. The map does not own its objects or notice their deletion: a
                // name must not be used after its object has gone, until it is set again.
                auto it = m_named.find(n);
                return it != m_named.end() ? it->second : nullptr;
            });
        ASSERT_TRUE(m_player->WaitTicks(2));
    }
    void TearDown() override {
        // The player refers to the scene and goes first; the scene is then taken out of the widget
        // manager before it is deleted.
        m_player.reset();
        if (m_scene != nullptr) {
            m_game.app().GetWidgetManager()->RemoveWidget(m_scene);
            delete m_scene;
        }
        for (const auto& box : m_game.boxes().boxes)
            ADD_FAILURE() << box.caption << ": " << box.text;
    }

    Tide::InfoDlg* OpenInfo(int level, int id, const std::wstring& caption, const std::wstring& text) {
        // The last argument asks for the dimming cover behind the box; with false GetCover() gives
        // null. The dialog belongs to the scene and goes when it closes, so the returned pointer
        // and the name "ok" hold only until then.
        auto* dialog = new Tide::InfoDlg(m_scene, level, id, &m_answers, caption, text, L"TT_OK", true);
        m_named["ok"] = dialog->GetOkButton();
        return dialog;
    }
    Tide::YesNoDlg* OpenQuestion(int level, int id) {
        auto* dialog = new Tide::YesNoDlg(m_scene, level, id, &m_answers, L"TT_CAPTION", L"TT_TEXT",
                                          L"TT_YES", L"TT_NO");
        m_named["yes"] = dialog->GetYesButton();
        m_named["no"] = dialog->GetNoButton();
        return dialog;
    }
    // Waits for the boxes to fade in.
    void Settle() { ASSERT_TRUE(m_player->WaitTicks(30)); }
    // Stops after 200 ticks, so a box that fails to close ends the test with the given
    // description.
    bool Wait(const std::function<bool()>& condition, const std::string& what) {
        return m_player->WaitUntil(condition, 200, what);
    }

    testsupport::ScriptedGame m_game{"dialogs"};
    // Button listeners outlive the scene, which tells them of the pointer leaving as it goes.
    GlowWindow m_glow;
    CelWindow m_cel;
    std::unique_ptr<testsupport::MenuPictures> m_pictures;
    Tide::QuenScene* m_scene = nullptr;
    Answers m_answers{m_scene};
    std::map<std::string, BaseGameObj*> m_named;
    std::unique_ptr<testsupport::ScriptedPlayer> m_player;
};

TEST_F(DialogsTest, MessageBoxTellsOkThenClosedAQuarterSecondLaterAndGivesTheLevelBack) {
    m_scene->SetGuiLevel(1);
    Tide::InfoDlg* dialog = OpenInfo(3, 7, L"TT_CAPTION", L"TT_TEXT");
    EXPECT_EQ(m_scene->GetGuiLevel(), 3);
    // The dialog remembers the level it found, here 1, and returns to that one, not to level 0.
    EXPECT_EQ(dialog->GetPreviousGuiLevel(), 1);
    ASSERT_NE(dialog->GetCaption(), nullptr);
    EXPECT_EQ(dialog->GetCaption()->GetTextId(), L"TT_CAPTION");
    // The text waits for the third drawing, then takes the height of its wrapped lines.
    EXPECT_FALSE(dialog->GetTextBox()->IsVisible());
    Settle();
    EXPECT_TRUE(dialog->GetTextBox()->IsVisible());
    EXPECT_LT(dialog->GetTextBox()->GetHeight(), 170.0f);
    EXPECT_GT(dialog->GetTextBox()->GetHeight(), 0.0f);
    EXPECT_EQ(dialog->GetColor().a, 255);
    EXPECT_EQ(dialog->GetCover()->GetColor().a, 128);
    // Only the caption and the light of the OK button show until it is pressed.
    EXPECT_FALSE(dialog->GetOkButton()->IsVisible());
    EXPECT_TRUE(dialog->GetOkButton()->GetCaption()->IsVisible());

    // The pointer over OK lights it; leaving puts the light out.
    ASSERT_TRUE(m_player->MoveTo("ok"));
    // The light fades in and out, so its alpha is read only after 25 ticks, when it has reached
    // 255 or 0.
    ASSERT_TRUE(m_player->WaitTicks(25));
    EXPECT_EQ(dialog->GetOkButton()->GetLight()->GetColor().a, 255);
    m_player->MoveToWindow(1, 1);
    ASSERT_TRUE(m_player->WaitTicks(25));
    EXPECT_EQ(dialog->GetOkButton()->GetLight()->GetColor().a, 0);

    // Fetched while the dialog is still alive. After the closing only its address is used, to show
    // that the cover has left the scene together with the box.
    Tide::Sprite* cover = dialog->GetCover();
    ASSERT_TRUE(m_player->Click("ok"));
    // The second click falls into the 0.25 s of fading and must not give a second "ok".
    ASSERT_TRUE(m_player->Click("ok"));
    ASSERT_TRUE(Wait([&] { return m_answers.heard.size() >= 2; }, "the box closed"));
    // Waits past the closing, so that a doubled notice would have time to arrive before the exact
    // list is compared.
    ASSERT_TRUE(m_player->WaitTicks(40));
    ASSERT_EQ(m_answers.Whats(), (std::vector<std::string>{"ok 7", "closed 7"}));
    const Answers::Heard& ok = m_answers.heard[0];
    const Answers::Heard& closed = m_answers.heard[1];
    EXPECT_NEAR(closed.clock - ok.clock, 0.25, 0.015);
    // At OK the box is still up and holds the input; when closed the level of before is back.
    EXPECT_EQ(ok.level, 3);
    EXPECT_EQ(closed.level, 1);
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    EXPECT_FALSE(InScene(*m_scene, cover));
    EXPECT_TRUE(m_scene->GetGuiLevelObjects(3).empty());
}

TEST_F(DialogsTest, MessageBoxWithoutCaptionOrTextStillLaysOutAndCloses) {
    // An empty caption makes no caption object at all, whereas an empty text still makes a text
    // box, which becomes visible but stays empty. The listener is null, which must not keep the
    // box from closing.
    Tide::InfoDlg* dialog = new Tide::InfoDlg(m_scene, 2, 1, nullptr, L"", L"", L"TT_OK", false);
    m_named["ok"] = dialog->GetOkButton();
    EXPECT_EQ(dialog->GetCaption(), nullptr);
    EXPECT_EQ(dialog->GetCover(), nullptr);
    Settle();
    EXPECT_TRUE(dialog->GetTextBox()->GetText().empty());
    EXPECT_TRUE(dialog->GetTextBox()->IsVisible());
    // No listener: it simply closes.
    ASSERT_TRUE(m_player->Click("ok"));
    ASSERT_TRUE(Wait([&] { return m_scene->GetGuiLevelObjects(2).empty(); }, "the box gone"));
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);
}

TEST_F(DialogsTest, QuestionBoxAnswersOnceWhileFadingAndGivesTheLevelBackAQuarterSecondLater) {
    struct Case {
        const char* first;
        const char* second;
        const char* heard;
    };
    // Each answer is tried first, with the other button clicked while the box fades. The id 4
    // shows up in the notice.
    const Case cases[] = {{"yes", "no", "yes 4"}, {"no", "yes", "no 4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // Both rounds share one listener, so the answer of the first has to be dropped before the
        // second is compared.
        m_answers.heard.clear();
        Tide::YesNoDlg* dialog = OpenQuestion(2, 4);
        EXPECT_EQ(m_scene->GetGuiLevel(), 2);
        Settle();
        EXPECT_TRUE(dialog->GetTextBox()->IsVisible());
        ASSERT_TRUE(m_player->Click(c.first));
        // No wait stands between the click and this check: the question box answers with the click
        // itself and sends no separate closing notice. What tells that it has finished is the
        // return of the GUI level.
        ASSERT_EQ(m_answers.Whats(), (std::vector<std::string>{c.heard}));
        // Heard at once, with the box still up and fading.
        const double answeredAt = m_answers.heard[0].clock;
        EXPECT_EQ(m_answers.heard[0].level, 2);
        EXPECT_TRUE(InScene(*m_scene, dialog));
        EXPECT_LT(dialog->GetColor().a, 255);
        // The other button is still there while the box fades, but the question has been answered,
        // so this click must change nothing.
        ASSERT_TRUE(m_player->Click(c.second));
        // The old level comes back 0.25 s after the click, not before.
        ASSERT_TRUE(Wait([&] { return m_scene->GetGuiLevel() == 0; }, "level 0 back"));
        EXPECT_NEAR(m_scene->GetGuiClock() - answeredAt, 0.25, 0.015);
        // The level comes back first; a few more ticks let the scene drop the objects of the box.
        ASSERT_TRUE(m_player->WaitTicks(5));
        EXPECT_TRUE(m_scene->GetGuiLevelObjects(2).empty());
        EXPECT_EQ(m_answers.Whats(), (std::vector<std::string>{c.heard}));
    }
}

TEST_F(DialogsTest, StackedDialogsEachGiveBackTheLevelTheyFound) {
    // The message box finds level 0 and takes level 1, then the question finds level 1 and takes
    // level 2. Closing in reverse order gives 1 and then 0, so the message box can be clicked
    // again once the question is gone.
    OpenInfo(1, 1, L"TT_CAPTION", L"TT_TEXT");
    Settle();
    OpenQuestion(2, 2);
    Settle();
    // The message box below does not take clicks while the question is up.
    ASSERT_TRUE(m_player->Click("ok"));
    EXPECT_TRUE(m_answers.heard.empty());
    ASSERT_TRUE(m_player->Click("no"));
    // Waiting for the level is necessary here, since the message box takes no clicks until level 1
    // is active again.
    ASSERT_TRUE(Wait([&] { return m_scene->GetGuiLevel() == 1; }, "the message box's level back"));
    ASSERT_TRUE(m_player->WaitTicks(5));
    ASSERT_TRUE(m_player->Click("ok"));
    ASSERT_TRUE(Wait([&] { return m_scene->GetGuiLevel() == 0; }, "level 0 back"));
    EXPECT_EQ(m_answers.Whats(), (std::vector<std::string>{"no 2", "ok 1", "closed 1"}));
}

TEST_F(DialogsTest, OpeningAtAnotherLevelReleasesTheHoveredObjectAndAtTheSameLevelKeepsIt) {
    struct Case {
        int level;
        bool stillHovered;
    };
    // The probe lies on level 2. A question on level 2 leaves the active level as it is and the
    // hover stays; one on level 3 changes it, and the hovered object is released.
    for (const Case c : {Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.level);
        m_scene->SetGuiLevel(2);
        auto* probe = new Tide::Sprite(m_scene);
        m_scene->AddToRender(probe, 2);
        probe->SetImage(std::string("IMAGE_menu_btn"));
        probe->Place(0, 200.0f, 200.0f, 100.0f, 100.0f);
        probe->SetClickable(false);
        m_named["probe"] = probe;
        ASSERT_TRUE(m_player->MoveTo("probe"));
        ASSERT_TRUE(probe->mHovered);
        OpenQuestion(c.level, 9);
        // Checked with no tick after opening: the release is part of the level change and does not
        // wait for the next mouse move.
        EXPECT_EQ(probe->mHovered, c.stillHovered);
        Settle();
        ASSERT_TRUE(m_player->Click("yes"));
        ASSERT_TRUE(m_player->WaitTicks(40));
        // The probe belongs to no dialog, so it has to be removed by hand before the next round
        // puts a new one at the same place.
        probe->Remove();
        ASSERT_TRUE(m_player->WaitTicks(2));
    }
}

TEST_F(DialogsTest, EveryButtonKindHasItsLook) {
    // One row for each button kind. The light offsets are measured from the button's own position,
    // and a null light means that the kind has none.
    struct Look {
        int kind;
        float width, height;
        const wchar_t* image;
        const wchar_t* light;
        float lightWidth, lightHeight, lightDx, lightDy;
        const wchar_t* font;
        // True for kinds 3, 4 and 6, whose caption hides with the button. For kinds 0, 1, 2 and 5
        // the caption stays visible, so a dialog can hide the button picture and still show its
        // words.
        bool captionFollowsVisibility;
    };
    const Look looks[] = {
        {0, 216, 60, L"IMAGE_options_button", L"IMAGE_yesNo_left_light", 216, 60, 0, 0,
         L"FONT_Georgia32Shadow", false},
        {1, 108, 62, L"IMAGE_yesNo_left", L"IMAGE_yesNo_left_light", 108, 62, 4, -1, L"FONT_Georgia32Shadow",
         false},
        {2, 108, 62, L"IMAGE_yesNo_right", L"IMAGE_yesNo_right_light", 108, 62, -5, -2,
         L"FONT_Georgia32Shadow", false},
        {3, 82, 42, L"IMAGE_profileBtn", L"IMAGE_profileBtnLight", 80, 34, 0, 0, L"FONT_Georgia32Shadow",
         true},
        {4, 240, 40, L"IMAGE_options_nameoff", nullptr, 0, 0, 0, 0, L"FONT_Georgia32", true},
        {5, 216, 62, L"", L"IMAGE_modes_ok_light", 200, 68, 0, 0, L"FONT_Georgia32Shadow", false},
        {6, 170, 30, L"IMAGE_menu_btn", L"IMAGE_yesNo_right_light", 170, 30, 0, 0, L"FONT_Georgia32Shadow",
         true},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.kind);
        auto* button = new ButtonWithText(look.kind, 2, m_scene);
        // Placed at 300, 300 after construction, so the checks below also show that the light
        // moves along with its button. For kind 1 it must stand at 304, 299.
        button->SetPosition(300.0f, 300.0f);
        EXPECT_FLOAT_EQ(button->GetWidth(), look.width);
        EXPECT_FLOAT_EQ(button->GetHeight(), look.height);
        EXPECT_EQ(button->GetImageId(), look.image);
        EXPECT_TRUE(button->mMouseBlocker);
        EXPECT_TRUE(button->IsMouseEnabled());
        if (look.light == nullptr) {
            EXPECT_EQ(button->GetLight(), nullptr);
        } else {
            ASSERT_NE(button->GetLight(), nullptr);
            EXPECT_EQ(button->GetLight()->GetImageId(), look.light);
            EXPECT_FLOAT_EQ(button->GetLight()->GetWidth(), look.lightWidth);
            EXPECT_FLOAT_EQ(button->GetLight()->GetHeight(), look.lightHeight);
            EXPECT_NEAR(button->GetLight()->GetX() - 300.0f, look.lightDx, 0.01f);
            EXPECT_NEAR(button->GetLight()->GetY() - 300.0f, look.lightDy, 0.01f);
            // The light is there from the start but fully transparent; the pointer over the button
            // brings it up.
            EXPECT_EQ(button->GetLight()->GetColor().a, 0);
            EXPECT_TRUE(button->GetLight()->mAdditive);
        }
        Tide::Text* caption = button->GetCaption();
        EXPECT_EQ(caption->GetFontId(), look.font);
        EXPECT_FLOAT_EQ(caption->GetBaseSize(), 24.0f);
        EXPECT_EQ(caption->GetAlignment(), 1);
        EXPECT_FLOAT_EQ(caption->GetSpacing(), 3.0f);
        button->SetVisible(false);
        EXPECT_EQ(caption->IsVisible(), !look.captionFollowsVisibility);
        button->Remove();
    }
    ASSERT_TRUE(m_player->WaitTicks(2));
}

TEST_F(DialogsTest, DisabledGlowButtonIsGreyIgnoresThePointerAndGetsItsColourBack) {
    testsupport::CountedSounds sounds({"misc/click", "misc/cursor"});
    m_scene->SetGuiLevel(2);
    GlowWindow& window = m_glow;
    auto* button = new ButtonWithText(Tide::kButtonProfile, 2, m_scene);
    button->SetPosition(400.0f, 300.0f);
    button->SetMouseListener(&window);
    m_named["button"] = button;
    // Taken before the button is disabled, as the caption turns grey then and has to get exactly
    // this colour back.
    const Tide::Color normal = button->GetNormalCaptionColor();
    ASSERT_TRUE(m_player->WaitTicks(2));

    window.DisableButton(button);
    // The disabled look is the normal picture's name with "_no" added, here for the profile kind.
    EXPECT_EQ(button->GetImageId(), L"IMAGE_profileBtn_no");
    EXPECT_EQ(button->GetCaption()->GetColor(), (Tide::Color{128, 128, 128, 255}));
    ASSERT_TRUE(m_player->MoveTo("button"));
    ASSERT_TRUE(m_player->Click("button"));
    // Leaves time for a light to fade in, so the alpha of 0 below means that the hover was ignored
    // and not merely that the fade had just begun.
    ASSERT_TRUE(m_player->WaitTicks(25));
    EXPECT_EQ(window.clicks, 0);
    EXPECT_EQ(button->GetLight()->GetColor().a, 0);
    EXPECT_EQ(sounds.plays("misc/cursor"), 0);
    EXPECT_EQ(sounds.plays("misc/click"), 0);

    window.EnableButton(button);
    EXPECT_EQ(button->GetImageId(), L"IMAGE_profileBtn");
    EXPECT_EQ(button->GetCaption()->GetColor(), normal);
    // The pointer is already over the button from the disabled part. It has to leave and come in
    // again, because lighting up starts when the pointer enters.
    m_player->MoveToWindow(1, 1);
    ASSERT_TRUE(m_player->MoveTo("button"));
    ASSERT_TRUE(m_player->WaitTicks(25));
    EXPECT_EQ(button->GetLight()->GetColor().a, 255);
    ASSERT_TRUE(m_player->Click("button"));
    EXPECT_EQ(window.clicks, 1);
    EXPECT_EQ(sounds.plays("misc/click"), 1);
    // At least one, as the number of times the pointer enters is not what is tested here; the
    // click sound must play exactly once.
    EXPECT_GE(sounds.plays("misc/cursor"), 1);
    // Once the window ignores clicks, presses do nothing more.
    window.ignoreClicks = true;
    ASSERT_TRUE(m_player->Click("button"));
    EXPECT_EQ(window.clicks, 1);
}

TEST_F(DialogsTest, CelButtonShowsHoverPressedAndNormalCelsAndClicksOnce) {
    m_scene->SetGuiLevel(2);
    CelWindow& window = m_cel;
    // The cel family works on a plain animated sprite and shows its state by the cel number: 0 is
    // normal, 1 is hovered and 3 is disabled. There is no light and no caption to handle.
    auto* button = new Tide::AnimSprite(m_scene);
    m_scene->AddToRender(button, 2);
    button->SetImage(std::string("IMAGE_menu_btn"));
    button->Place(0, 500.0f, 300.0f, 120.0f, 60.0f);
    button->SetMouseListener(&window);
    m_named["button"] = button;
    ASSERT_TRUE(m_player->MoveTo("button"));
    EXPECT_EQ(button->GetCel(), 1);
    ASSERT_TRUE(m_player->Click("button"));
    EXPECT_EQ(window.clicks, 1);
    // After the click the pointer is still over the button, so it shows the hover cel and not the
    // normal one.
    EXPECT_EQ(button->GetCel(), 1);
    m_player->MoveToWindow(1, 1);
    ASSERT_TRUE(m_player->WaitTicks(2));
    EXPECT_EQ(button->GetCel(), 0);
    // A right click does nothing.
    ASSERT_TRUE(m_player->Click("button", 1));
    EXPECT_EQ(window.clicks, 1);
    window.DisableButton(button);
    EXPECT_EQ(button->GetCel(), 3);
    ASSERT_TRUE(m_player->Click("button"));
    EXPECT_EQ(window.clicks, 1);
    EXPECT_EQ(button->GetCel(), 3);
    window.EnableButton(button);
    // Enabling goes straight to the normal cel, even though the pointer has not left the button
    // since the last click.
    EXPECT_EQ(button->GetCel(), 0);
}

TEST_F(DialogsTest, DialogHelpersPlaceAndAttachTheirObjects) {
    // With no parent there is nothing to attach to, and the helper gives back null instead of a
    // loose button.
    EXPECT_EQ(Tide::AddDialogButton(nullptr, 0, 0, nullptr, L"TT_OK", 3, 0, 2), nullptr);
    auto* panel = new Tide::Sprite(m_scene);
    m_scene->AddToRender(panel, 2);
    panel->Place(0, 640.0f, 384.0f, 300.0f, 300.0f);
    GlowWindow& window = m_glow;
    // The three numbers at the end are the tag 3, the button kind 1 and the GUI level 2. The
    // position is given in the view's coordinates, not relative to the panel: with the panel at
    // 640, 384 the button still stands at 600, 450.
    ButtonWithText* button = Tide::AddDialogButton(panel, 600.0f, 450.0f, &window, L"TT_OK", 3, 1, 2);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->buttonTag, 3);
    EXPECT_EQ(Tide::GetButtonTag(button), 3);
    // An object that is not one of these buttons gives -1, so callers may ask about whatever
    // object they were handed.
    EXPECT_EQ(Tide::GetButtonTag(panel), -1);
    EXPECT_EQ(button->GetParent(), panel);
    EXPECT_NEAR(button->GetX(), 600.0f, 0.01f);
    EXPECT_NEAR(button->GetY(), 450.0f, 0.01f);
    EXPECT_EQ(button->GetMouseListener(), &window);
    EXPECT_EQ(button->GetCaption()->GetTextId(), L"TT_OK");
    panel->SetAlpha(100);
    // Alpha passes from the panel to its children, which lets a whole dialog fade by changing the
    // panel alone.
    EXPECT_EQ(button->GetColor().a, 100);

    Tide::Text* text = Tide::AddDialogText(m_scene, 2, panel, 640.0f, 300.0f, L"TT_CAPTION");
    EXPECT_EQ(text->GetParent(), panel);
    EXPECT_NEAR(text->GetY(), 300.0f, 1.0f);
    EXPECT_EQ(text->GetFontId(), L"FONT_Georgia32");
    EXPECT_FLOAT_EQ(text->GetBaseSize(), 30.0f);
    // The text is attached after the panel was set to 100 and takes over that alpha at once;
    // without this it would stand out from a panel that is half faded.
    EXPECT_EQ(text->GetColor(), (Tide::Color{56, 36, 10, 100}));

    // Turns the button into a hidden click area. The caption is handed over to the panel, so
    // hiding the button does not hide the words, and the light stays visible for the hover.
    Tide::PrepareDialogButton(button, panel);
    EXPECT_FALSE(button->IsVisible());
    EXPECT_EQ(button->GetCaption()->GetParent(), panel);
    // The caption moves right by a fifth of half the button width. Kind 1 is 108 wide, so that is
    // 0.2 * 54 = 10.8, and the caption stands at about 610.8.
    EXPECT_NEAR(button->GetCaption()->GetX(), 600.0f + 0.2f * 54.0f, 1.0f);
    EXPECT_TRUE(button->GetLight()->IsVisible());
    // The caption now follows the panel instead of the button, so it disappears together with the
    // dialog.
    panel->SetVisible(false);
    EXPECT_FALSE(button->GetCaption()->IsVisible());
    panel->Remove();
    ASSERT_TRUE(m_player->WaitTicks(2));
    // Removing the panel takes the button, its light, the caption and the text with it; none of
    // them has to be removed separately.
    EXPECT_TRUE(m_scene->GetGuiLevelObjects(2).empty());
}

} // namespace
