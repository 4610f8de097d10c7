/*
 * Lets the player pick, add or delete a profile, with list places doubling as user ids. Clicks
 * reach the window through small listener objects that it owns, which pass a button's tag or an
 * answer on to SelectName, OnActionButton or OnDeleteAnswer. Selecting moves a mark and leaves the
 * current user alone until OK, while adding and deleting take effect at once and rebuild the list
 * from the accounts. OK and cancel both end in Close, which tells the listener before the window
 * fades out.
 */
#include "menus/ProfilesWindow.h"

#include "core/UserAccounts.h"
#include "engine/KMiscTools.h"
#include "framework/Sprite.h"
#include "framework/Text.h"
#include "menus/ButtonWithText.h"
#include "menus/DialogHelpers.h"
#include "menus/ListenerBaseButton.h"
#include "menus/ListenerStandartButton.h"
#include "menus/ProfileWindowListener.h"
#include "menus/UserNameDlg.h"
#include "menus/YesNoDlg.h"
#include "menus/YesNoDlgListener.h"
#include "scenes/QuenScene.h"

#include <algorithm>
#include <cwctype>

namespace Tide {

namespace {

constexpr int kDialogLevel = 3;
constexpr int kDeleteQuestionId = 0;
constexpr int kSelectedCel = 1;
constexpr int kNormalCel = 0;

// The centres of the six name places, top to bottom.
constexpr float kNameX = 583.0f;
// One height for each of kMaxPlayers: if that number grows without new values here, the extra
// places get 0 and their buttons land at the top.
constexpr float kNameY[ProfilesWindow::kMaxPlayers] = {318.0f, 364.0f, 413.0f, 460.0f, 509.0f, 559.0f};

std::wstring Upper(const std::wstring& text) {
    std::wstring upper = text;
    for (wchar_t& c : upper)
        c = static_cast<wchar_t>(std::towupper(c));
    return upper;
}

} // namespace

// ---- Listener parts ----

// The name buttons: a click marks the player.
class ProfilesWindow::NameListener : public ListenerBaseButton {
public:
    explicit NameListener(ProfilesWindow& window) : m_window(window) {}
    void OnButtonClick(BaseGameObj* obj) override { m_window.SelectName(GetButtonTag(obj)); }

private:
    ProfilesWindow& m_window;
};

// Add, delete, cancel and OK.
class ProfilesWindow::ActionListener : public ListenerStandartButton {
public:
    explicit ActionListener(ProfilesWindow& window) : m_window(window) {}
    void OnButtonClick(BaseGameObj* obj) override { m_window.OnActionButton(GetButtonTag(obj)); }

private:
    ProfilesWindow& m_window;
};

class ProfilesWindow::QuestionListener : public YesNoDlgListener {
public:
    explicit QuestionListener(ProfilesWindow& window) : m_window(window) {}
    void OnYesNo(int /*id*/, bool yes) override { m_window.OnDeleteAnswer(yes); }

private:
    ProfilesWindow& m_window;
};

// ---- Opening ----

ProfilesWindow::ProfilesWindow(QuenScene* scene, ProfileWindowListener* listener)
    : AnimSprite(scene), m_quenScene(scene), m_listener(listener),
      m_nameListener(std::make_unique<NameListener>(*this)),
      m_actionListener(std::make_unique<ActionListener>(*this)),
      m_questionListener(std::make_unique<QuestionListener>(*this)) {
    mTypeTag = L"ProfilesWindow";
    scene->SetGuiLevel(kGuiLevel);

    m_cover = new Sprite(scene);
    scene->AddToRender(m_cover, kGuiLevel);
    m_cover->SetImage(std::string("IMAGE_FG_BLACK"), 0);
    m_cover->SetPosition(512.0f, 384.0f);
    m_cover->SetSize(15000.0f, 15000.0f);
    m_cover->SetAlpha(0);
    m_cover->FadeTo(128, 1.0f, 5);

    SetImage(std::string("IMAGE_options_profileback"), 0);
    SetPosition(639.0f, 383.0f);
    SetSize(460.0f, 592.0f);
    scene->AddToRender(this, kGuiLevel);
    SetAlpha(0);
    FadeTo(255, 0.3f, 0);

    if (Text* title = AddDialogText(scene, kGuiLevel, this, 640.0f, 240.643f, L"TT_CHANGE_PLAYER"))
        title->SetFontSize(27.0f);

    ObjMouseListener* actions = m_actionListener.get();
    m_addButton =
        AddDialogButton(this, 779.0f, 327.0f, actions, L"TT_ADD", kAddTag, kButtonProfile, kGuiLevel);
    m_deleteButton =
        AddDialogButton(this, 779.0f, 390.0f, actions, L"TT_DELETE", kDeleteTag, kButtonProfile, kGuiLevel);
    m_cancelButton =
        AddDialogButton(this, 780.0f, 491.0f, actions, L"TT_CANCEL", kCancelTag, kButtonProfile, kGuiLevel);
    m_okButton = AddDialogButton(this, 779.0f, 557.0f, actions, L"TT_OK", kOkTag, kButtonProfile, kGuiLevel);

    // The list comes after the action buttons because RebuildList enables or disables add and
    // delete. The starting id kept below is what cancel returns to.
    RebuildList();
    m_startingId = CurrentUserId;
}

// Defined here, where the listener classes are complete, as unique_ptr needs the full type to
// delete them.
ProfilesWindow::~ProfilesWindow() = default;

// ---- The list ----

void ProfilesWindow::RebuildList() {
    // Deleting a player shifts the later ids, so the old buttons are all dropped and the new ones
    // get fresh tags.
    for (AnimSprite*& button : m_nameButtons) {
        if (button != nullptr) button->Remove();
        button = nullptr;
    }
    const int count = GetUserCount();
    // Player files made outside the game may number more than the window's places: the first six
    // are listed.
    m_shownCount = std::clamp(count, 0, m_maxPlayers);
    m_selectedId = CurrentUserId;
    m_names.clear();
    GetUserNames(m_names);

    for (int i = 0; i < m_shownCount; ++i) {
        // Built as a dialog button is, but the caption shows the name itself, not a text key.
        auto* button = new ButtonWithText(kButtonNameField, kGuiLevel, m_quenScene);
        button->SetMouseListener(m_nameListener.get());
        button->buttonTag = i;
        const FPoint at = WorldToLocal(kNameX, kNameY[i]);
        button->AttachTo(this, true, true, true, true, at.x, at.y);
        if (Text* caption = button->GetCaption()) {
            caption->SetText(i < static_cast<int>(m_names.size()) ? m_names[i] : std::wstring());
            caption->SetAutoFit(true);
        }
        // The marked button takes no mouse, so it can't be clicked again until SelectName marks
        // another. With eight files and the current player at id 7, no button is marked.
        if (i == m_selectedId) {
            button->SetMouseEnabled(false);
            button->SetCel(kSelectedCel);
        }
        m_nameButtons[i] = button;
    }

    // With fewer than two players delete is off, so the last one can't be removed from here; with
    // the list full, add is off.
    if (count < 2)
        m_actionListener->DisableButton(m_deleteButton);
    else
        m_actionListener->EnableButton(m_deleteButton);
    if (count >= m_maxPlayers)
        m_actionListener->DisableButton(m_addButton);
    else
        m_actionListener->EnableButton(m_addButton);
}

AnimSprite* ProfilesWindow::GetNameButton(int place) const {
    return place >= 0 && place < m_shownCount ? m_nameButtons[place] : nullptr;
}

bool ProfilesWindow::NameExists(const std::wstring& name) const {
    // "Coral" and "CORAL" count as the same name. The search covers m_names in full, including
    // names past the places shown.
    const std::wstring upper = Upper(name);
    return std::any_of(m_names.begin(), m_names.end(),
                       [&](const std::wstring& listed) { return Upper(listed) == upper; });
}

void ProfilesWindow::AddUser(const std::wstring& name) {
    if (!CreateUser(name)) KMiscTools::messageBox("error", "while add new user profile file");
    RebuildList();
}

void ProfilesWindow::SelectName(int id) {
    if (m_closing || id < 0 || id >= kNameButtonSlots || id >= m_shownCount) return;
    if (AnimSprite* previous = GetNameButton(m_selectedId)) {
        previous->SetMouseEnabled(true);
        previous->SetCel(kNormalCel);
    }
    if (AnimSprite* clicked = GetNameButton(id)) {
        clicked->SetMouseEnabled(false);
        clicked->SetCel(kSelectedCel);
    }
    m_selectedId = id;
}

// ---- Actions ----

void ProfilesWindow::OnActionButton(int tag) {
    if (m_closing) return;
    switch (tag) {
    case kOkTag:
        SwitchUser(m_selectedId);
        Close();
        break;
    case kCancelTag:
        // A deletion leaves another player current, so cancel switches back to the starting one;
        // it doesn't bring back deleted players. The id is -1 when the starting player was
        // deleted, and then the current one stays.
        if (m_startingId != -1) SwitchUser(m_startingId);
        Close();
        break;
    case kAddTag:
        new UserNameDlg(m_quenScene, kDialogLevel, this, nullptr);
        break;
    case kDeleteTag:
        new YesNoDlg(m_quenScene, kDialogLevel, kDeleteQuestionId, m_questionListener.get(),
                     L"TT_DELETE_PLAYER", L"TT_DEL_PLAYER_CONFRM", L"TT_OK", L"TT_CANCEL");
        break;
    default:
        break;
    }
}

void ProfilesWindow::OnDeleteAnswer(bool yes) {
    if (!yes || m_closing) return;
    // With the starting player at 2, deleting 0 makes it 1, deleting 3 leaves it at 2, and
    // deleting 2 itself makes it -1.
    if (m_selectedId == m_startingId)
        m_startingId = -1;
    else if (m_startingId > m_selectedId)
        // The later players move down one id: the starting player keeps its place in the list.
        --m_startingId;
    // The account call deletes whoever is current, so the marked player is made current first. The
    // starting id is settled above because RebuildList overwrites m_selectedId.
    SwitchUser(m_selectedId);
    if (!DeleteCurrentUser()) KMiscTools::messageBox("error", "while delete user profile file");
    RebuildList();
}

// ---- Closing ----

void ProfilesWindow::Close() {
    if (m_closing) return;
    // Set before the listener is called, so a call back into Close or a late click does nothing.
    m_closing = true;
    m_nameListener->ignoreClicks = true;
    m_actionListener->ignoreClicks = true;
    if (m_listener != nullptr) {
        m_listener->OnProfileChanged();
        m_listener->OnProfileWindowClosed();
    }
    // The window is removed at 0.28 s, shortly before the GUI level falls from 3 to 0 at 0.3 s, so
    // the scene's input returns once the window is gone.
    RemoveAfter(0.28f);
    FadeTo(0, 0.3f, 0);
    m_quenScene->SetGuiLevel(kDialogLevel);
    m_quenScene->SetGuiLevelDelayed(0, 0.3f);
    m_cover->FadeTo(0, 0.2f, 5);
    m_cover->RemoveAfter(0.2f);
}

} // namespace Tide
