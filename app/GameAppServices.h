#pragma once

namespace Tide {

class HintSystem;
class MainMenuScene;
class Widget;

// What the scene framework, the HUD, the hint system, the menus, the extras and the content need of
// the game application: the screen switch and its state, entering the game world, the music table,
// the voice volume, the cursor helpers, the wide-window flag, the hint service and the flags that
// the start-up and the first screens share. The game application implements it and registers itself
// while it exists; the layers below the game reach it only through here, so they are built and
// tested without the game (a test registers a fake). While nothing is registered the callers act as
// if there were no game: they skip the request.
class GameAppServices {
public:
    virtual ~GameAppServices() = default;

    // The registered game, or null.
    static void Register(GameAppServices* game);
    static GameAppServices* Get();
    // Forgets `game` when it is the registered one (the game's destructor).
    static void Unregister(GameAppServices* game);

    // Screens. A closing screen sets the next screen (AppScreenState) with or without a fade-in from
    // black, then passes itself to ChangeScreen, which opens the next one and deletes the closing one
    // after the frame.
    virtual int GetScreenState() const = 0;
    virtual bool GetFadeInNextScreen() const = 0;
    virtual void SetNextScreen(int state, bool fadeIn) = 0;
    virtual void ChangeScreen(Widget* closing) = 0;
    // Removes `loadingScreen` (may be null) and enters the game world at the scene the profile keeps.
    virtual void EnterCurrentScene(Widget* loadingScreen) = 0;
    // The main menu on screen, or null; the menu the intro's end marks as seen.
    virtual MainMenuScene* GetMainMenu() const = 0;
    virtual void SetMainMenu(MainMenuScene* menu) = 0;

    // Music. A stream of the music table at the sound-effect volume (sfxVolume) or the music volume,
    // fading in at `fadeSpeed`; PlayMusic is the same at the music volume, looped, except while the
    // intro plays and for the ambient and voice streams.
    virtual void PlayMusicStream(int id, float fadeSpeed, bool loop, bool sfxVolume) = 0;
    virtual void PlayMusic(int id) = 0;
    // Fades the playing tracks down to the duck level under a voice-over, and back.
    virtual void DuckMusic() = 0;
    virtual void RestoreMusic() = 0;
    // The "VoiceVolume" setting, 50 when unset; setting it also sets the playing voice stream's.
    virtual int GetVoiceVolume() = 0;
    virtual void SetVoiceVolume(int volume) = 0;

    // Cursors: whether the game draws its own cursor, and the switches between the system pointers
    // and the drawn cursor.
    virtual bool IsCustomCursorsEnabled() = 0;
    virtual void SetCustomCursorsEnabled(bool enabled) = 0;
    virtual void UseSystemArrowCursor() = 0;
    virtual void UseSystemHandCursor() = 0;
    // `direction` 1 .. 9 picks the image "IMAGE_NOT_CUSTOM_WALK_%d".
    virtual void UseSystemWalkCursor(int direction) = 0;
    virtual void UseSystemZoomCursor() = 0;
    virtual void UseCustomCursor() = 0;

    // The desktop is wider than 1.4 : 1; scenes then use the wide view.
    virtual bool IsWideScreen() const = 0;
    // The game's one hint service, alive as long as the game.
    virtual HintSystem* GetHintSystem() = 0;

    // Flags of the start-up and the first screens.
    // The intro movie plays: no music starts meanwhile.
    virtual bool IsIntroPlaying() const = 0;
    virtual void SetIntroPlaying(bool playing) = 0;
    // No last player could be loaded at start-up; cleared when a player is created.
    virtual bool NeedsUserName() const = 0;
    virtual void SetNeedsUserName(bool needs) = 0;
    // Every player profile passed its check at start-up; set again once the menu told the player.
    virtual bool AreProfilesValid() const = 0;
    virtual void SetProfilesValid(bool valid) = 0;
};

} // namespace Tide
