#pragma once
#include "app/GameAppServices.h"
#include "app/MusicDuckLevel.h"
#include "app/QuenApp.h"
#include "hints/HintSystem.h"
#include "menus/LoadingFakeWidgetListener.h"
#include "scenes/QuenMovieWidget_Callbacks.h"

#include <memory>
#include <span>

class MP_Device_WRAP;
class MP_Platform_QUEN;

namespace Tide {

class MainMenuScene;
class PlayerHud;
class SceneManager;
class VertexAnimationManager;

// The game's application: title, application-data folder and window size, the particle library's
// set-up, the game's start-up (profiles, music, resources, vertex animations, splash logos), the
// first screens (splash logos, intro movie, loading screen, main menu) and the switch between the
// top-level screens by AppScreenState. It also keeps the music table, the voice volume, the music
// fade that ducks music under voice-overs, and the cursor helpers of the scenes. The layers below
// reach it as GameAppServices, which it registers for its lifetime; the static helpers keep their
// familiar names and forward to the application they are given.
class VelkorApp : public QuenApp,
                  public QuenMovieWidget_Callbacks,
                  public LoadingFakeWidgetListener,
                  public GameAppServices {
public:
    // Listener of the intro movie the main menu replays.
    class FirstQuenMovieListener : public QuenMovieWidget_Callbacks {
    public:
        explicit FirstQuenMovieListener(VelkorApp* owner) : mOwner(owner) {}
        void OnMovieFinished() override;
        void OnMovieClosing() override;

    private:
        VelkorApp* mOwner;
    };

    VelkorApp();
    ~VelkorApp() override;

    void ApplyStartupOptions() override;
    bool Init() override;
    void PreShutdown() override { SaveAndRelease(); }
    void SaveBeforeAbruptEnd() override;
    void PlayMusic(int id) override;
    void OnDeactivated() override;
    void UpdateF(float step) override;
    bool DebugKeyDown(int key) override;
    void SetMusicVolume(int volume, bool temporary) override;
    void SetSfxVolume(int volume, bool temporary) override;
    void ChangeScreen(Widget* closing) override;
    void StartIntro() override;
    void PlayMusicStream(int id, float fadeSpeed, bool loop, bool sfxVolume) override;
    void SetNextScreen(int state, bool fadeIn) override;
    void SetVoiceVolume(int volume) override;
    int GetVoiceVolume() override;

    // The intro movie.
    void OnMovieFinished() override;
    void OnMovieClosing() override;
    // The loading screen leading straight into the game.
    void RemoveSplashWidget() override;
    void EnterCurrentScene(Widget* loadingScreen) override;

    // Saves the profile, removes every screen and unloads every resource group.
    void SaveAndRelease();
    // The end of the fade to black before the intro movie.
    static void OnIntroFadeDone();

    // Fades the playing music tracks from the loudest one's volume to `volume` over `seconds`;
    // nothing when no track plays.
    void FadeMusicTo(int volume, float seconds);
    void DuckMusic() override;
    void RestoreMusic() override;
    static void DuckMusic(TideAppBase* app);
    static void RestoreMusic(TideAppBase* app);

    // Cursor helpers of the scenes.
    bool IsCustomCursorsEnabled() override;
    void SetCustomCursorsEnabled(bool enabled) override;
    void UseSystemArrowCursor() override;
    void UseSystemHandCursor() override;
    void UseSystemWalkCursor(int direction) override;
    void UseSystemZoomCursor() override;
    void UseCustomCursor() override;
    // The same for the given application; nothing when it is not the game (false for the question).
    static void SetCustomCursorsEnabled(TideAppBase* app, bool enabled);
    static bool IsCustomCursorsEnabled(TideAppBase* app);
    static void UseSystemArrowCursor(TideAppBase* app);
    static void UseSystemHandCursor(TideAppBase* app);
    static void UseSystemWalkCursor(TideAppBase* app, int direction);
    static void UseSystemZoomCursor(TideAppBase* app);
    static void UseCustomCursor(TideAppBase* app);

    // The window size for a desktop of w x h, and whether that desktop counts as wide.
    static void ChooseWindowSize(int desktopWidth, int desktopHeight, int& width, int& height, bool& wide);

    int GetScreenState() const override { return mScreenState; }
    bool GetFadeInNextScreen() const override { return mFadeInNextScreen; }
    bool IsIntroPlaying() const override { return mIntroPlaying; }
    void SetIntroPlaying(bool playing) override { mIntroPlaying = playing; }
    bool IsWideScreen() const override { return mWideScreen; }
    bool AreProfilesValid() const override { return mProfilesValid; }
    void SetProfilesValid(bool valid) override { mProfilesValid = valid; }
    bool NeedsUserName() const override { return mNeedsUserName; }
    void SetNeedsUserName(bool needs) override { mNeedsUserName = needs; }
    bool IsMusicFadeActive() const { return mMusicFadeActive; }
    SceneManager* GetSceneManager() const { return mSceneManager; }
    VertexAnimationManager* GetVertexAnimationManager() const { return mVertexAnimationManager; }
    MainMenuScene* GetMainMenu() const override { return mMainMenu; }
    void SetMainMenu(MainMenuScene* menu) override { mMainMenu = menu; }
    HintSystem* GetHintSystem() override { return &mHintSystem; }
    FirstQuenMovieListener* GetFirstMovieListener() { return &mFirstMovieListener; }
    Widget* GetSplashWidget() const { return mSplashWidget; }

    // A content library's registration call.
    using SceneRegistration = void (*)(SceneManager& scenes);
    // The registration calls of the content libraries, in the order they are made: the order in
    // which the libraries' scenes first appear in the game's scene table (chapter 1, the
    // hidden-object scenes, chapters 2 and 3, the bonus chapter). No scene is registered by two
    // libraries, so the order decides nothing today; it is kept so that the registry fills as the
    // table reads. The sample location of the placeholder data, which the table does not have,
    // comes last.
    static std::span<const SceneRegistration> GetSceneRegistrations();

protected:
    // Makes every registration call once on a new scene manager, right after it is made, as the
    // manager's own set-up would.
    virtual void RegisterContentScenes(SceneManager& scenes);

private:
    // Loads music tracks 4 to 23 once the sound device exists.
    void LoadMusicTable();
    // The start asked to end part way: logs it and closes the window, so that the loop ends before
    // its first frame and the shutdown saves what there is (answers true, for Init to return).
    bool EndDuringStart();
    // Creates the scene manager on first use, sized (0, 0, 0, 0) and added to the widget manager.
    void EnsureSceneManager();
    // Cursor image 0 = "IMAGE_CURSOR_NONE", cursor 0 and the OS pointer hidden: the scenes draw
    // their own cursor.
    void HideSystemCursorForScenes();
    void AddScreen(Widget* screen);

    // Valid unless the start-up check had to set an account aside.
    bool mProfilesValid = true;
    SceneManager* mSceneManager = nullptr;
    VertexAnimationManager* mVertexAnimationManager = nullptr;
    FirstQuenMovieListener mFirstMovieListener;
    HintSystem mHintSystem;
    MainMenuScene* mMainMenu = nullptr;
    int mScreenState = 0;
    bool mFadeInNextScreen = false;
    bool mWideScreen = false;
    // The video subsystem started by the constructor, released by the destructor.
    bool mVideoHeld = false;
    bool mIntroPlaying = false;
    bool mNeedsUserName = false;
    Widget* mSplashWidget = nullptr;
    int mMusicFadeStart = 0;
    int mMusicFadeTarget = 0;
    float mMusicFadeElapsed = 0;
    float mMusicFadeDuration = 0;
    bool mMusicFadeActive = false;
    // Developer switch of Control+S (Control+Q, W and E share those of Control+1..3): nothing reads it.
    bool mFourthDeveloperFlag = false;

    // The player HUD every playable scene gets (panel, message line, menu button), registered while
    // the game runs.
    std::unique_ptr<PlayerHud> mPlayerHud;
    std::unique_ptr<MP_Device_WRAP> mParticleDevice;
    std::unique_ptr<MP_Platform_QUEN> mParticlePlatform;
};

} // namespace Tide
