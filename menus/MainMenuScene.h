#pragma once
#include "menus/InfoDlgListener.h"
#include "menus/ProfileWindowListener.h"
#include "menus/UserNameDlgListener.h"
#include "menus/YesNoDlgListener.h"
#include "scenes/HardModeListener.h"
#include "scenes/MovieObjListener.h"
#include "scenes/XmlScene.h"

#include <string>

namespace Tide {

class BaseGameObj;
class HardMode;
class QuenMovieWidget_Callbacks;
class Text;

// The main menu (application screen state 1): the animated title screen from which the player
// starts, continues or replays the game, opens the options, the player profiles, the achievements,
// the credits, the sea-life album, the extras and the strategy guide, or quits. Built in code,
// without a scene file; rebuilt each time the application returns to the menu.
//
// Construction also handles the start-up situations of the player's profile: a profile that failed
// its check (a message), no player yet (the name dialog, which cannot be cancelled), the first end
// of the main game or of the bonus chapter (a message once), a return from a mini-game replayed from
// the extras (slot 3: the extras reopen), and a pending request to reopen the sea-life album.
// Whatever save slot is current when it is built, slot 0 is current when its constructor ends.
class MainMenuScene : public XmlScene,
                      public ProfileWindowListener,
                      public YesNoDlgListener,
                      public UserNameDlgListener,
                      public MovieObjListener,
                      public InfoDlgListener,
                      public HardModeListener {
public:
    class RockObj;
    class VaoBtn;
    class TextBtn;

    // The timed events.
    enum Event { kCorruptProfileEvent = 0, kUserNameEvent = 1, kHideEvent = 2, kExtrasEvent = 3 };
    // The question boxes' ids.
    static constexpr int kExitQuestion = 0;
    static constexpr int kReplayQuestion = 1;
    static constexpr int kMenuMusicStream = 4;

    // What opens the extras menu over the menu (the mini-game list too when `miniGames` is set); the
    // extras register it. Until they do, the menu logs that the extras are missing and stays usable.
    using ExtrasOpener = void (*)(MainMenuScene& menu, bool miniGames);
    static void SetExtrasOpener(ExtrasOpener opener);
    // Who hears the end of the story's intro movie that the first play starts: the application,
    // which then leaves the menu for the game.
    static void SetIntroMovieListener(QuenMovieWidget_Callbacks* listener);

    explicit MainMenuScene(TideAppBase* app);
    ~MainMenuScene() override;

    // Whether the extras are open over the menu: set when the menu opens them, cleared by the extras
    // menu's exit.
    bool IsExtrasOpen() const { return m_extrasOpen; }
    void SetExtrasOpen(bool open) { m_extrasOpen = open; }

    // The next menu reopens the sea-life album (after the aquarium or the dolphin pool).
    static void RequestMarineMenu();
    static bool IsMarineMenuRequested();

    void OnEvent(int id) override;
    // The action of a text button; the extras call it with the play button after making slot 1
    // current, which starts or continues the bonus chapter.
    virtual void OnButton(BaseGameObj* button);
    // The action of a swinging picture button.
    void OnVaoButton(VaoBtn* button);

    // ---- Listeners ----

    void OnProfileChanged() override;
    void OnProfileWindowClosed() override;
    void OnUserNameEntered(const std::wstring& name) override;
    void OnYesNo(int id, bool yes) override;
    void OnInfoDlgClosed(int id) override;
    void OnModeChosen() override;

    // ---- Buttons ----

    TextBtn* GetPlayButton() const { return m_playButton; }
    TextBtn* GetOptionsButton() const { return m_optionsButton; }
    TextBtn* GetExitButton() const { return m_exitButton; }
    TextBtn* GetAchievementsButton() const { return m_achievementsButton; }
    TextBtn* GetCreditsButton() const { return m_creditsButton; }
    TextBtn* GetProfileButton() const { return m_profileButton; }
    // The invisible area that takes the change-profile button's clicks.
    BaseGameObj* GetProfileClickArea() const { return m_profileArea; }
    VaoBtn* GetAlbumButton() const { return m_albumButton; }
    VaoBtn* GetExtrasButton() const { return m_extrasButton; }
    VaoBtn* GetGuideButton() const { return m_guideButton; }
    Text* GetPlayerName() const { return m_playerName; }
    HardMode* GetHardMode() const { return m_hardMode; }

    // Set by the application when the story's intro movie started from here has ended.
    bool mIntroSeen = false;

private:
    void AddStaticPictures();
    void AddLights();
    void AddRockingPictures();
    void AddVaoButtons();
    void AddTextButtons();
    void AddPlayerName();
    // Attaches a looping vertex animation to the back picture; skipped with a log line when the tree
    // lacks it.
    void AddWave(const wchar_t* name);
    // The start-up messages and the save-slot checks, ending on slot 0.
    void CheckSaveSlots();
    void OpenExtras(bool miniGames);
    // Sets the next screen with the fade-in, locks the menu's input and fades it out.
    void LeaveFor(int screenState);
    void StartIntroMovie();

    TextBtn* m_playButton = nullptr;
    TextBtn* m_optionsButton = nullptr;
    TextBtn* m_exitButton = nullptr;
    TextBtn* m_achievementsButton = nullptr;
    TextBtn* m_creditsButton = nullptr;
    TextBtn* m_profileButton = nullptr;
    BaseGameObj* m_profileArea = nullptr;
    VaoBtn* m_albumButton = nullptr;
    VaoBtn* m_extrasButton = nullptr;
    VaoBtn* m_guideButton = nullptr;
    RockObj* m_backPicture = nullptr;
    Text* m_playerName = nullptr;
    HardMode* m_hardMode = nullptr;
    bool m_leaving = false;
    bool m_extrasOpen = false;
};

} // namespace Tide
