#pragma once
#include "framework/AnimSprite.h"

#include <memory>
#include <string>
#include <vector>

namespace Tide {

class BaseGameObj;
class ProfileWindowListener;
class QuenScene;
class Sprite;

// The window of the main menu that changes, adds and deletes players: a list of at most six player
// names (a player's id is its place in the list), the current one marked, and add, delete, cancel
// and OK. Selecting a name only marks it; OK switches to the marked player, cancel back to the
// player of the opening. The window removes itself after its fade-out; the opener keeps no pointer
// and its listener must outlive the window.
class ProfilesWindow : public AnimSprite {
public:
    static constexpr int kGuiLevel = 2;
    // The most players the game makes and the window lists.
    static constexpr int kMaxPlayers = 6;
    static constexpr int kNameButtonSlots = 10;
    // The action buttons' tags.
    static constexpr int kOkTag = 20;
    static constexpr int kCancelTag = 21;
    static constexpr int kAddTag = 22;
    static constexpr int kDeleteTag = 23;

    ProfilesWindow(QuenScene* scene, ProfileWindowListener* listener);
    ~ProfilesWindow() override;

    // Builds the name buttons again from the player files; the current player is selected.
    void RebuildList();
    // True when `name` is a listed player's name, compared in upper case over the whole string.
    bool NameExists(const std::wstring& name) const;
    // Creates the player and makes it current (a message box when that fails), then rebuilds.
    void AddUser(const std::wstring& name);

    // The actions behind the buttons.
    void OnActionButton(int tag);
    void SelectName(int id);
    void OnDeleteAnswer(bool yes);

    int GetShownCount() const { return m_shownCount; }
    int GetSelectedId() const { return m_selectedId; }
    int GetStartingId() const { return m_startingId; }
    const std::vector<std::wstring>& GetNames() const { return m_names; }
    // The name button of a listed place, or null.
    AnimSprite* GetNameButton(int place) const;
    AnimSprite* GetAddButton() const { return m_addButton; }
    AnimSprite* GetDeleteButton() const { return m_deleteButton; }
    AnimSprite* GetCancelButton() const { return m_cancelButton; }
    AnimSprite* GetOkButton() const { return m_okButton; }
    Sprite* GetCover() const { return m_cover; }
    bool IsClosing() const { return m_closing; }

private:
    class NameListener;
    class ActionListener;
    class QuestionListener;

    void Close();

    QuenScene* m_quenScene = nullptr;
    Sprite* m_cover = nullptr;
    int m_shownCount = 0;
    int m_selectedId = 0;
    int m_startingId = -1;
    int m_maxPlayers = kMaxPlayers;
    AnimSprite* m_addButton = nullptr;
    AnimSprite* m_deleteButton = nullptr;
    AnimSprite* m_cancelButton = nullptr;
    AnimSprite* m_okButton = nullptr;
    AnimSprite* m_nameButtons[kNameButtonSlots] = {};
    std::vector<std::wstring> m_names;
    ProfileWindowListener* m_listener = nullptr;
    bool m_closing = false;
    std::unique_ptr<NameListener> m_nameListener;
    std::unique_ptr<ActionListener> m_actionListener;
    std::unique_ptr<QuestionListener> m_questionListener;
};

} // namespace Tide
