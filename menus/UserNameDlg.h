#pragma once
#include "framework/AnimSprite.h"

#include <memory>
#include <string>

namespace Tide {

class ProfilesWindow;
class QuenScene;
class SimpleTextEdit;
class Sprite;
class UserNameDlgListener;

// The text without its leading and trailing space characters (U+0020 only).
std::wstring TrimSpaces(const std::wstring& text);

// The dialog that asks for the name of a new player, from the profiles window (which passes itself)
// or, on the first start, from the main menu (which passes its listener). Return acts as OK and
// Escape as cancel. A blank name is ignored; from the profiles window a name that is already listed
// (in any letter case) shows a message and keeps the dialog open, any other creates the player.
// Cancel closes only the profiles window's dialog: the first player has to be named. The dialog
// removes itself after its fade-out.
class UserNameDlg : public AnimSprite {
public:
    static constexpr int kOkTag = 100;
    static constexpr int kCancelTag = 101;
    static constexpr int kMaxNameLength = 16;

    UserNameDlg(QuenScene* scene, int guiLevel, ProfilesWindow* window, UserNameDlgListener* listener);
    ~UserNameDlg() override;

    void KeyDown(int key) override;

    // The actions behind the buttons; nothing while closing.
    void OnOk();
    void OnCancel();
    // The name-exists message was answered: the dialog comes back.
    void OnNameExistsAnswered();

    SimpleTextEdit* GetNameField() const { return m_nameField; }
    AnimSprite* GetOkButton() const { return m_okButton; }
    AnimSprite* GetCancelButton() const { return m_cancelButton; }
    Sprite* GetCover() const { return m_cover; }
    bool IsClosing() const { return m_closing; }
    int GetGuiLevel() const { return m_guiLevel; }

private:
    class ButtonListener;
    class MessageListener;

    void Close();

    QuenScene* m_quenScene = nullptr;
    int m_guiLevel = 1;
    int m_previousGuiLevel = 0;
    AnimSprite* m_okButton = nullptr;
    AnimSprite* m_cancelButton = nullptr;
    Sprite* m_cover = nullptr;
    SimpleTextEdit* m_nameField = nullptr;
    ProfilesWindow* m_window = nullptr;
    bool m_closing = false;
    // The name-exists message is on screen.
    bool m_messageOpen = false;
    UserNameDlgListener* m_listener = nullptr;
    std::unique_ptr<ButtonListener> m_buttonListener;
    std::unique_ptr<MessageListener> m_messageListener;
};

} // namespace Tide
