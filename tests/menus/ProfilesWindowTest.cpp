// The profiles window and the player-name dialog, played with real clicks and typed keys on the fake
// clock: which buttons the number of players allows, selecting, switching, adding and deleting
// players, the name rules (trimmed, not blank, not a listed name in any letter case), and the first
// player's dialog of the main menu that cannot be cancelled.
#include "menus/ProfilesWindow.h"
#include "menus/UserNameDlg.h"
#include "menus/UserNameDlgListener.h"

#include "app/SimpleTextEdit.h"
#include "core/Profile.h"
#include "core/UserAccounts.h"
#include "framework/Text.h"
#include "framework/TextML.h"
#include "framework/WidgetManager.h"
#include "menus/ButtonWithText.h"
#include "menus/InfoDlg.h"
#include "menus/ProfileWindowListener.h"
#include "menus/YesNoDlg.h"
#include "scenes/QuenScene.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/ScriptedGame.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/TextHelpers.h"
#include "tests/support/WindowPictures.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using Tide::BaseGameObj;
using Tide::ProfilesWindow;
using Tide::UserNameDlg;

namespace {

// Plays the profiles window and the name dialog against real accounts in a sandbox, and compares
// the account list, the current player and the callbacks heard. Players are made first, then
// Open() shows the window, Click() and Type() work it by name, and CloseWith() waits until it has
// gone so that it can be opened again. The window sits at level 2, its name dialog and the delete
// question at 3, and a message over the dialog at 4. Find() depends on these levels. The first
// player's dialog is tested without the window, at level 1.
class Heard : public Tide::ProfileWindowListener, public Tide::UserNameDlgListener {
public:
    void OnProfileChanged() override { calls.push_back("changed"); }
    void OnProfileWindowClosed() override { calls.push_back("closed"); }
    // The prefix lets one list hold the calls of both listeners in the order they came, as in
    // "name zay".
    void OnUserNameEntered(const std::wstring& name) override {
        calls.push_back("name " + testsupport::narrow(name));
    }
    std::vector<std::string> calls;
};

// Returns the first object of type T at the level. Objects already marked removed are skipped
// although they are still listed, so a closed window counts as gone.
template <class T> T* FindAtLevel(Tide::QuenScene& scene, int level) {
    for (BaseGameObj* obj : scene.GetGuiLevelObjects(level))
        if (auto* found = dynamic_cast<T*>(obj); found != nullptr && !found->IsRemoved()) return found;
    return nullptr;
}

class ProfilesWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_game.ok()) << m_game.error();
        // The window pictures are set up before any window is built and kept in a member for the
        // whole test.
        m_pictures = std::make_unique<testsupport::WindowPictures>(*m_game.app().GetResourceManager());
        ASSERT_TRUE(m_pictures->parsed);
        m_scene = new Tide::QuenScene(&m_game.app());
        m_game.app().GetWidgetManager()->AddWidget(m_scene);
        m_game.app().GetWidgetManager()->SetFocus(m_scene);
        m_player = std::make_unique<testsupport::ScriptedPlayer>(
            m_game.app(), *m_scene, [this](const std::string& n) { return Find(n); });
        ASSERT_TRUE(m_player->WaitTicks(2));
    }
    // GoogleTest runs this even when SetUp stopped at a failed ASSERT, hence the null check on the
    // scene. The player goes first because it refers to the scene, and the scene leaves the widget
    // manager before it is deleted.
    void TearDown() override {
        m_player.reset();
        if (m_scene != nullptr) {
            m_game.app().GetWidgetManager()->RemoveWidget(m_scene);
            delete m_scene;
        }
        // A message box raised at any time during a test makes that test fail, with the box's text
        // as the reason.
        for (const auto& box : m_game.boxes().boxes)
            ADD_FAILURE() << box.caption << ": " << box.text;
    }

    // "add", "delete", "cancel", "ok", "name:<place>", the name dialog's "dlg-ok" and "dlg-cancel",
    // the question's "yes" and "no", and the message's "msg-ok".
    BaseGameObj* Find(const std::string& name) {
        // The number after the colon is the place in the list, counted from 0: "name:2" gives
        // substr(5) = "2" and so the third button.
        if (name.rfind("name:", 0) == 0)
            return m_window != nullptr ? m_window->GetNameButton(std::stoi(name.substr(5))) : nullptr;
        // The four names from here on read m_window directly, so they may be used only between
        // Open() and CloseWith().
        if (name == "add") return m_window->GetAddButton();
        if (name == "delete") return m_window->GetDeleteButton();
        if (name == "cancel") return m_window->GetCancelButton();
        if (name == "ok") return m_window->GetOkButton();
        if (name == "dlg-ok" || name == "dlg-cancel") {
            UserNameDlg* dialog = NameDialog();
            if (dialog == nullptr) return nullptr;
            return name == "dlg-ok" ? dialog->GetOkButton() : dialog->GetCancelButton();
        }
        if (name == "yes" || name == "no") {
            // Searched for on each call, because the question exists only between a click on
            // delete and its answer.
            auto* question = FindAtLevel<Tide::YesNoDlg>(*m_scene, 3);
            if (question == nullptr) return nullptr;
            return name == "yes" ? question->GetYesButton() : question->GetNoButton();
        }
        if (name == "msg-ok") {
            auto* message = FindAtLevel<Tide::InfoDlg>(*m_scene, 4);
            return message != nullptr ? message->GetOkButton() : nullptr;
        }
        return nullptr;
    }
    // Null when no dialog is open, which the tests use as the sign that it has closed.
    UserNameDlg* NameDialog() { return FindAtLevel<UserNameDlg>(*m_scene, m_nameLevel); }

    // Players made before the window opens; the last one made is current unless `current` says.
    void MakePlayers(const std::vector<std::wstring>& names, int current = -1) {
        for (const std::wstring& name : names)
            ASSERT_TRUE(Tide::CreateUser(name));
        // Ids count from 0 in the order of creation, so 0 makes the first name current. The
        // default of -1 skips the switch.
        if (current >= 0) {
            ASSERT_TRUE(Tide::SwitchUser(current));
        }
    }
    // May run several times in one test, provided CloseWith() has removed the window before.
    void Open() {
        m_window = new ProfilesWindow(m_scene, &m_heard);
        ASSERT_TRUE(m_player->WaitTicks(40));
    }
    void Click(const std::string& name) {
        ASSERT_TRUE(m_player->Click(name)) << m_player->LastError();
        // Gives windows opened or closed by the click time to finish, so that callers can check
        // the result at once.
        ASSERT_TRUE(m_player->WaitTicks(40));
    }
    void Type(const std::string& text) {
        m_player->Type(text);
        ASSERT_TRUE(m_player->WaitTicks(2));
    }
    void Key(SDL_Keycode key, SDL_Scancode scan) {
        m_player->Key(key, scan);
        ASSERT_TRUE(m_player->WaitTicks(30));
    }
    // Closes the window with OK or cancel and waits for it to go.
    void CloseWith(const std::string& button) {
        ASSERT_NO_FATAL_FAILURE(Click(button));
        // Level 2 holds the window, so an empty level means that it has really gone and not merely
        // begun to close.
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetGuiLevelObjects(2).empty(); }, 100,
                                        "the window gone"));
        // From here Find() answers null for a "name:" button instead of reaching into the closed
        // window.
        m_window = nullptr;
    }
    static std::wstring CurrentName() { return Tide::Profile::GetInstance()->GetUserName(); }
    // Reads the list anew on each call, so it shows players added or deleted since the last look.
    static std::vector<std::wstring> Names() {
        std::vector<std::wstring> names;
        Tide::GetUserNames(names);
        return names;
    }

    testsupport::ScriptedGame m_game{"profiles"};
    testsupport::ProfileSandbox m_sandbox;
    std::unique_ptr<testsupport::WindowPictures> m_pictures;
    Tide::QuenScene* m_scene = nullptr;
    ProfilesWindow* m_window = nullptr;
    // Level at which NameDialog() searches: 3 over the profiles window. The test of the first
    // player's dialog sets it to 1.
    int m_nameLevel = 3;
    // The window and the dialog get its address and report to it, so it is a member that lasts for
    // the whole test.
    Heard m_heard;
    std::unique_ptr<testsupport::ScriptedPlayer> m_player;
};

} // namespace

TEST_F(ProfilesWindowTest, TheNumberOfPlayersDecidesTheAddAndDeleteButtons) {
    struct Case {
        int players;
        bool addOn, deleteOn;
        int shown;
    };
    // Covers both limits: delete needs at least two players, and add needs fewer than six.
    const Case cases[] = {{1, true, false, 1}, {2, true, true, 2}, {5, true, true, 5}, {6, false, true, 6}};
    // Players carry over from case to case and only the difference is made: going from 2 to 5 adds
    // P2, P3 and P4.
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.players);
        while (made < c.players)
            ASSERT_TRUE(Tide::CreateUser(L"P" + std::to_wstring(made++)));
        ASSERT_NO_FATAL_FAILURE(Open());
        EXPECT_EQ(m_window->GetShownCount(), c.shown);
        EXPECT_EQ(!m_window->GetAddButton()->mDisabled, c.addOn);
        EXPECT_EQ(!m_window->GetDeleteButton()->mDisabled, c.deleteOn);
        for (int place = 0; place < c.shown; ++place) {
            auto* button = static_cast<Tide::ButtonWithText*>(m_window->GetNameButton(place));
            ASSERT_NE(button, nullptr);
            // The places follow the order of creation, so place 3 shows P3.
            EXPECT_EQ(button->GetCaption()->GetText(), L"P" + std::to_wstring(place));
        }
        // Places run from 0 to shown - 1, so the count itself is the first place without a button.
        EXPECT_EQ(m_window->GetNameButton(c.shown), nullptr);
        // The window is closed in each round so that the next Open() builds one for the new number
        // of players.
        ASSERT_NO_FATAL_FAILURE(CloseWith("cancel"));
    }
}

TEST_F(ProfilesWindowTest, MoreThanSixPlayerFilesListTheFirstSixAndOfferNoAdd) {
    // Files made outside the game: the accounts exist, the window has six places.
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(Tide::CreateUser(L"P" + std::to_wstring(i)));
    // Shows that the limit of six belongs to the window, since the accounts themselves take all
    // eight.
    ASSERT_EQ(Tide::GetUserCount(), 8);
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(m_window->GetShownCount(), 6);
    EXPECT_NE(m_window->GetNameButton(5), nullptr);
    EXPECT_EQ(m_window->GetNameButton(6), nullptr);
    EXPECT_TRUE(m_window->GetAddButton()->mDisabled);
    // The current player (the eighth) has no place; the list can still be used and OK keeps it.
    ASSERT_NO_FATAL_FAILURE(Click("name:2"));
    // Place and player id agree for the listed players, so the button at place 2 selects id 2.
    EXPECT_EQ(m_window->GetSelectedId(), 2);
    ASSERT_NO_FATAL_FAILURE(CloseWith("ok"));
    EXPECT_EQ(CurrentName(), L"P2");
    // The two players without a place must survive the window being used and closed.
    EXPECT_EQ(Tide::GetUserCount(), 8);
}

TEST_F(ProfilesWindowTest, SelectingOnlyMarksCancelKeepsTheStartingPlayerAndOkSwitches) {
    ASSERT_NO_FATAL_FAILURE(MakePlayers({L"Ann", L"Ben"}, 0));
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(m_window->GetSelectedId(), 0);
    EXPECT_FALSE(m_window->GetNameButton(0)->IsMouseEnabled()) << "the selected name takes no click";
    ASSERT_NO_FATAL_FAILURE(Click("name:1"));
    EXPECT_EQ(m_window->GetSelectedId(), 1);
    EXPECT_TRUE(m_window->GetNameButton(0)->IsMouseEnabled());
    EXPECT_FALSE(m_window->GetNameButton(1)->IsMouseEnabled());
    // CurrentUserId changes only on OK, which is why cancel has nothing to load back here.
    EXPECT_EQ(Tide::CurrentUserId, 0) << "nothing is loaded by a selection";
    ASSERT_NO_FATAL_FAILURE(CloseWith("cancel"));
    EXPECT_EQ(CurrentName(), L"Ann");
    // Even a cancel that changes nothing reports both calls, with "changed" before "closed".
    EXPECT_EQ(m_heard.calls, (std::vector<std::string>{"changed", "closed"}));
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);

    // The same choice again, this time ended with OK, so the closing button alone makes the
    // difference.
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Click("name:1"));
    ASSERT_NO_FATAL_FAILURE(CloseWith("ok"));
    EXPECT_EQ(CurrentName(), L"Ben");
    EXPECT_EQ(Tide::CurrentUserId, 1);
}

TEST_F(ProfilesWindowTest, NewNamesAreTrimmedAndRefusedWhenBlankOrListedInAnyCase) {
    // The test font draws "abcd^xyz " only: the names are typed from those letters.
    ASSERT_NO_FATAL_FAILURE(MakePlayers({L"DAY"}));
    ASSERT_NO_FATAL_FAILURE(Open());
    struct Case {
        const char* typed;
        bool byReturn;
        const char* created; // "" when refused
        bool message;        // the name-exists message
    };
    // Blank names are refused silently and listed ones with a message. "  day " is trimmed to
    // "day", which in upper case equals the listed "DAY", while "  bad  " is stored as "bad".
    // Return and the OK button each get accepted and refused names.
    const Case cases[] = {
        {"   ", true, "", false},   {"   ", false, "", false},       {"day", false, "", true},
        {"  day ", true, "", true}, {"  bad  ", true, "bad", false}, {"zay ab", false, "zay ab", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Accepted names stay for the later cases, so the count is compared with its value at the
        // start of the round: 1 at first, 3 at the end.
        const int before = Tide::GetUserCount();
        ASSERT_NO_FATAL_FAILURE(Click("add"));
        UserNameDlg* dialog = NameDialog();
        ASSERT_NE(dialog, nullptr) << "add opens the name dialog over the window";
        EXPECT_EQ(m_scene->GetGuiLevel(), 3);
        ASSERT_NO_FATAL_FAILURE(Type(c.typed));
        // The field keeps the spaces as typed. Trimming happens only when the name is handed over.
        EXPECT_EQ(testsupport::narrow(dialog->GetNameField()->GetText()), c.typed);
        if (c.byReturn)
            ASSERT_NO_FATAL_FAILURE(Key(SDLK_RETURN, SDL_SCANCODE_RETURN));
        else
            ASSERT_NO_FATAL_FAILURE(Click("dlg-ok"));
        if (*c.created != '\0') {
            EXPECT_EQ(Tide::GetUserCount(), before + 1);
            EXPECT_EQ(testsupport::narrow(Names().back()), c.created);
            EXPECT_EQ(testsupport::narrow(CurrentName()), c.created) << "the new player is current";
            EXPECT_EQ(NameDialog(), nullptr) << "the dialog closed";
            EXPECT_EQ(m_window->GetShownCount(), before + 1);
            EXPECT_EQ(m_scene->GetGuiLevel(), 2) << "the window has the input again";
            // An accepted name has already closed the dialog, so the checks for a refusal and the
            // cancel click do not apply.
            continue;
        }
        EXPECT_EQ(Tide::GetUserCount(), before);
        // Compares the pointer, so a dialog that was closed and replaced by a new one would fail
        // too.
        ASSERT_EQ(NameDialog(), dialog) << "the dialog stays open";
        EXPECT_FALSE(dialog->IsClosing());
        auto* message = FindAtLevel<Tide::InfoDlg>(*m_scene, 4);
        // Holds in both directions: a listed name must bring the message, and a blank one must
        // not.
        EXPECT_EQ(message != nullptr, c.message);
        if (message != nullptr) {
            EXPECT_EQ(message->GetTextBox()->GetTextId(), L"TT_NAME_EXISTS");
            EXPECT_EQ(dialog->GetColor().a, 0) << "the dialog waits behind the message";
            ASSERT_NO_FATAL_FAILURE(Click("msg-ok"));
            EXPECT_EQ(dialog->GetColor().a, 255);
            EXPECT_EQ(m_scene->GetGuiLevel(), 3);
        }
        // A refused name leaves the dialog open. It has to be cancelled so that the next round can
        // click add in the window.
        ASSERT_NO_FATAL_FAILURE(Click("dlg-cancel"));
        EXPECT_EQ(NameDialog(), nullptr) << "cancel closes the window's name dialog";
        EXPECT_EQ(m_scene->GetGuiLevel(), 2);
    }
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"DAY", L"bad", L"zay ab"}));
    // The comparison covers the whole name in upper case.
    EXPECT_TRUE(m_window->NameExists(L"BaD"));
    EXPECT_TRUE(m_window->NameExists(L"ZAY AB"));
    // The beginning of a listed name is no match.
    EXPECT_FALSE(m_window->NameExists(L"ba"));
    // NameExists() does not trim, so a caller has to remove outer spaces first or "bad " counts as
    // a new name.
    EXPECT_FALSE(m_window->NameExists(L"bad "));
}

TEST_F(ProfilesWindowTest, DeletingTheStartingPlayerAndCancellingSwitchesNoFurther) {
    ASSERT_NO_FATAL_FAILURE(MakePlayers({L"Ann", L"Ben", L"Cid"}));
    ASSERT_EQ(CurrentName(), L"Cid");
    ASSERT_NO_FATAL_FAILURE(Open());
    // The starting player is the one current when the window opened, here the last one made, and
    // cancel normally returns to it.
    EXPECT_EQ(m_window->GetStartingId(), 2);
    ASSERT_NO_FATAL_FAILURE(Click("delete"));
    ASSERT_NO_FATAL_FAILURE(Click("no"));
    EXPECT_EQ(Tide::GetUserCount(), 3) << "no deletes nothing";
    ASSERT_NO_FATAL_FAILURE(Click("delete"));
    ASSERT_NO_FATAL_FAILURE(Click("yes"));
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Ann", L"Ben"}));
    // -1 means that there is no starting player left to return to, so cancel must keep whoever is
    // current.
    EXPECT_EQ(m_window->GetStartingId(), -1);
    EXPECT_EQ(m_window->GetShownCount(), 2);
    // Kept so that the check after cancel compares with the state the deletion left: Ben, now last
    // in the list.
    const std::wstring afterDelete = CurrentName();
    EXPECT_EQ(afterDelete, L"Ben");
    ASSERT_NO_FATAL_FAILURE(CloseWith("cancel"));
    EXPECT_EQ(CurrentName(), afterDelete);
    EXPECT_EQ(Tide::GetUserCount(), 2);
}

TEST_F(ProfilesWindowTest, DeletingAnEarlierPlayerAndCancellingReturnsToTheStartingPlayer) {
    ASSERT_NO_FATAL_FAILURE(MakePlayers({L"Ann", L"Ben", L"Cid"}));
    ASSERT_NO_FATAL_FAILURE(Open());
    // Deletes someone other than the starting player: Ann is only selected, while Cid is still the
    // one to return to.
    ASSERT_NO_FATAL_FAILURE(Click("name:0"));
    ASSERT_NO_FATAL_FAILURE(Click("delete"));
    ASSERT_NO_FATAL_FAILURE(Click("yes"));
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Ben", L"Cid"}));
    // Cid moved down to id 1; cancel goes back to Cid, not to whoever holds id 2 (nobody).
    EXPECT_EQ(m_window->GetStartingId(), 1);
    ASSERT_NO_FATAL_FAILURE(CloseWith("cancel"));
    EXPECT_EQ(CurrentName(), L"Cid");
    EXPECT_EQ(Tide::CurrentUserId, 1);
}

TEST_F(ProfilesWindowTest, TheFirstPlayersDialogIgnoresEscapeAndCancelAndHandsOverTheTrimmedName) {
    // Set before the first click, because Find() looks for "dlg-ok" and "dlg-cancel" at this
    // level.
    m_nameLevel = 1;
    auto* dialog = new UserNameDlg(m_scene, 1, nullptr, &m_heard);
    ASSERT_TRUE(m_player->WaitTicks(40));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    ASSERT_NO_FATAL_FAILURE(Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
    // The click itself is played without trouble. That it had no effect is shown by the same
    // dialog still being there and not closing.
    ASSERT_NO_FATAL_FAILURE(Click("dlg-cancel"));
    EXPECT_EQ(NameDialog(), dialog);
    EXPECT_FALSE(dialog->IsClosing());
    ASSERT_NO_FATAL_FAILURE(Key(SDLK_RETURN, SDL_SCANCODE_RETURN));
    // Return on an empty field must not reach the listener, and the dialog stays open for the
    // typing that follows.
    EXPECT_TRUE(m_heard.calls.empty()) << "an empty name is ignored";
    ASSERT_NO_FATAL_FAILURE(Type(" zay "));
    ASSERT_NO_FATAL_FAILURE(Key(SDLK_RETURN, SDL_SCANCODE_RETURN));
    // One call only, with the outer spaces of " zay " already removed. Neither escape nor cancel
    // nor the empty name left a trace in the list.
    EXPECT_EQ(m_heard.calls, (std::vector<std::string>{"name zay"}));
    EXPECT_EQ(NameDialog(), nullptr);
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);
    EXPECT_EQ(Tide::GetUserCount(), 0) << "the main menu creates the player itself";
}

TEST(TrimSpacesTest, DropsLeadingAndTrailingSpacesOnly) {
    struct Case {
        const wchar_t* in;
        const wchar_t* out;
    };
    // Only the space character counts: tabs at the ends stay, as do spaces between words. A text
    // of nothing but spaces becomes empty, which is how a blank name can be recognised.
    const Case cases[] = {{L"", L""},       {L"   ", L""},        {L" a ", L"a"},
                          {L"a b", L"a b"}, {L"\tx\t", L"\tx\t"}, {L"  two words ", L"two words"}};
    for (const Case& c : cases)
        EXPECT_EQ(Tide::TrimSpaces(c.in), c.out) << testsupport::narrow(c.in);
}
