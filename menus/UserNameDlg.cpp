/*
 * Runs a modal name prompt: a dark cover and the dialog fade in, the scene moves to the dialog's
 * GUI level, and a text field waits for OK or cancel. Clicks arrive through a private button
 * listener and keys through KeyDown, and both end in OnOk or OnCancel. An accepted name goes to
 * the profiles window if there is one, otherwise to the listener, and then the dialog closes. A
 * duplicate name instead hides the dialog behind a message, whose answer brings it back. m_closing
 * and m_messageOpen keep OnOk from running twice or under the message.
 */
#include "menus/UserNameDlg.h"

#include "app/SimpleTextEdit.h"
#include "app/TideAppBase.h"
#include "core/CommandLine.h"
#include "engine/KEvent.h"
#include "framework/Sprite.h"
#include "framework/WidgetManager.h"
#include "menus/ButtonWithText.h"
#include "menus/DialogHelpers.h"
#include "menus/InfoDlg.h"
#include "menus/InfoDlgListener.h"
#include "menus/ListenerStandartButtonNew.h"
#include "menus/ProfilesWindow.h"
#include "menus/UserNameDlgListener.h"
#include "scenes/QuenScene.h"

namespace Tide {

namespace {

constexpr int kNameExistsMessageId = 1;
// Shared by the fade-out when the message opens and the fade-in after its answer.
constexpr float kMessageFade = 0.22f;

} // namespace

// Only the ends are cut, so inner spaces stay: "  Ann B " has first = 2 and last = 6, which gives
// the 5 characters "Ann B". Text with nothing but spaces must return early, because substr throws
// on a start of npos.
std::wstring TrimSpaces(const std::wstring& text) {
    const size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring::npos) return std::wstring();
    const size_t last = text.find_last_not_of(L' ');
    return text.substr(first, last - first + 1);
}

// ---- Listener parts ----

class UserNameDlg::ButtonListener : public ListenerStandartButtonNew {
public:
    // Runs while the dialog is still being constructed, so it may only store the reference.
    explicit ButtonListener(UserNameDlg& dialog) : m_dialog(dialog) {}
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override {
        ListenerStandartButtonNew::OnMouseDown(obj, x, y, button, clicks);
        // Only the captions and the glow of the two buttons show.
        if (obj != nullptr && (obj == m_dialog.m_okButton || obj == m_dialog.m_cancelButton))
            obj->SetVisible(false);
    }
    void OnButtonClick(BaseGameObj* obj) override {
        const int tag = GetButtonTag(obj);
        if (tag == kOkTag)
            m_dialog.OnOk();
        else if (tag == kCancelTag)
            m_dialog.OnCancel();
    }

private:
    UserNameDlg& m_dialog;
};

// Passes the answer on to the dialog. The id is ignored because this dialog opens just one kind of
// message.
class UserNameDlg::MessageListener : public InfoDlgListener {
public:
    explicit MessageListener(UserNameDlg& dialog) : m_dialog(dialog) {}
    void OnInfoDlgOk(int /*id*/) override { m_dialog.OnNameExistsAnswered(); }

private:
    UserNameDlg& m_dialog;
};

// ---- Opening ----

UserNameDlg::UserNameDlg(QuenScene* scene, int guiLevel, ProfilesWindow* window,
                         UserNameDlgListener* listener)
    : AnimSprite(scene), m_quenScene(scene), m_guiLevel(guiLevel), m_window(window), m_listener(listener),
      m_buttonListener(std::make_unique<ButtonListener>(*this)),
      m_messageListener(std::make_unique<MessageListener>(*this)) {
    mTypeTag = L"UserNameDlg";
    scene->AddKeyListener(this);

    SetPosition(632.0f, 380.0f);
    SetSize(316.0f, 362.0f);
    // Read before SetGuiLevel below changes it; Close hands this level back to the scene.
    m_previousGuiLevel = scene->GetGuiLevel();
    m_cover = new Sprite(scene);
    scene->AddToRender(m_cover, guiLevel);
    m_cover->SetImage(std::string("IMAGE_FG_BLACK"), 0);
    m_cover->SetPosition(512.0f, 384.0f);
    m_cover->SetSize(10240.0f, 7680.0f);
    m_cover->SetAlpha(0);
    m_cover->FadeTo(128, 1.0f, 5);
    scene->SetGuiLevel(guiLevel);
    SetImage(std::string("IMAGE_options_profileenter"), 0);
    scene->AddToRender(this, guiLevel);
    SetAlpha(0);
    FadeTo(255, 0.3f, 0);

    AddDialogText(scene, guiLevel, this, 642.0f, 310.0f, L"TT_NEW_PLAYER");

    ObjMouseListener* buttons = m_buttonListener.get();
    m_okButton = AddDialogButton(this, 575.0f, 510.0f, buttons, L"TT_OK", kOkTag, kButtonYes, guiLevel);
    m_cancelButton =
        AddDialogButton(this, 687.0f, 510.0f, buttons, L"TT_CANCEL", kCancelTag, kButtonNo, guiLevel);
    PrepareDialogButton(m_okButton, this);
    PrepareDialogButton(m_cancelButton, this);

    // The field starts with a generated name, so the player can accept it without typing.
    m_nameField = new SimpleTextEdit(scene, guiLevel, Parser::GenerateUserName(),
                                     L"FONT_MINION24_ONLY_USER_NAME", 30.0f, 12.0f, kMaxNameLength);
    m_nameField->SetPosition(635.0f, 405.0f);
    m_nameField->SetSize(250.0f, 30.0f);
    m_nameField->SetSpacing(2.0f);
    m_nameField->SetColor(56, 36, 10, 255);
    m_nameField->FitText();
}

// Defined here because the unique_ptr members need the complete listener classes, which the header
// only declares.
UserNameDlg::~UserNameDlg() = default;

// ---- Keys and buttons ----

void UserNameDlg::KeyDown(int key) {
    if (key == K_VK_RETURN)
        OnOk();
    else if (key == K_VK_ESCAPE)
        OnCancel();
}

void UserNameDlg::OnOk() {
    if (m_closing || m_nameField == nullptr || m_nameField->IsBlank()) return;
    // The name-exists message is open: the dialog waits for it.
    if (m_messageOpen) return;
    // The trimmed form is used for both the duplicate check and the stored name, so "Ann " is
    // compared as "Ann".
    const std::wstring name = TrimSpaces(m_nameField->GetText());
    if (m_window != nullptr) {
        if (m_window->NameExists(name)) {
            if (TideAppBase* app = TideAppBase::GetApp();
                app != nullptr && app->GetWidgetManager() != nullptr)
                app->GetWidgetManager()->SetFocus(nullptr);
            // The dialog is only faded out, not removed: the typed name stays in the field for
            // correction.
            FadeTo(0, kMessageFade, 0);
            m_messageOpen = true;
            // One level above the dialog, so the message has its own GUI level while the dialog's
            // stays unchanged underneath.
            new InfoDlg(m_quenScene, m_guiLevel + 1, kNameExistsMessageId, m_messageListener.get(),
                        L"TT_NEW_PLAYER", L"TT_NAME_EXISTS", L"TT_OK", false);
            return;
        }
        m_window->AddUser(name);
    } else if (m_listener != nullptr) {
        m_listener->OnUserNameEntered(name);
    }
    Close();
}

void UserNameDlg::OnCancel() {
    // The first player, asked for by the main menu, has to be named.
    if (m_closing || m_window == nullptr) return;
    Close();
}

void UserNameDlg::OnNameExistsAnswered() {
    m_messageOpen = false;
    // Focus was cleared when the message opened; it goes to the scene here, not directly to the
    // name field.
    if (TideAppBase* app = TideAppBase::GetApp(); app != nullptr && app->GetWidgetManager() != nullptr)
        app->GetWidgetManager()->SetFocus(m_quenScene);
    FadeTo(255, kMessageFade, 0);
}

// ---- Closing ----

void UserNameDlg::Close() {
    if (m_closing) return;
    // The field goes at once instead of fading with the rest, and the null pointer makes
    // GetNameField show that it is gone.
    if (m_nameField != nullptr) m_nameField->Remove();
    m_nameField = nullptr;
    m_closing = true;
    // The dialog lives on during its fade, so clicks and keys are both cut off now. Unregistering
    // also keeps the scene from holding a pointer to a removed dialog.
    m_buttonListener->ignoreClicks = true;
    m_quenScene->RemoveKeyListener(this);
    // The times are staggered: the fades end at 0.2 s, dialog and cover are removed at 0.25 s, and
    // the old GUI level returns at 0.3 s, once both are gone.
    m_quenScene->SetGuiLevelDelayed(m_previousGuiLevel, 0.3f);
    RemoveAfter(0.25f);
    FadeTo(0, 0.2f, 0);
    m_cover->FadeTo(0, 0.2f, 4);
    m_cover->RemoveAfter(0.25f);
}

} // namespace Tide
