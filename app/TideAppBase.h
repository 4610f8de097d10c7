#pragma once
#include "engine/KEvent.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class KWindow;
class KSysThread;

namespace Tide {

class ResourceManager;
class SoundManager;
class MusicManager;
class ImageManager;
class FontManager;
class WidgetManager;
class Widget;
class Graphics;
class TideImage;
class TideFont;
class TideProperties;

// The application object: start-up, the fixed-step main loop with its event queue, the settings and
// the screen services (volumes, cursors, fades, screenshots, window mode). Exactly one exists per
// process; the constructor makes it reachable through GetApp(). QuenApp and the game's own
// application derive from it and fill the hooks. It owns the window, the managers and the caches
// for the whole run.
class TideAppBase {
public:
    // Told when a whole-screen fade ends.
    class FadeListener {
    public:
        virtual ~FadeListener() = default;
        virtual void OnFadeOutFinished() {}
        virtual void OnFadeInFinished() {}
    };

    // Why Init answered false, so that the entry point can tell a second copy of the game, or a start
    // asked to end before it had anything to save (normal, quiet exits) from a start-up that failed
    // (no display to show the window on, no renderer, or the game's data not found beside it).
    enum class InitFailure { None, SecondInstance, NoDisplay, NoRenderer, DataMissing, EndRequested };

    TideAppBase();
    virtual ~TideAppBase();
    TideAppBase(const TideAppBase&) = delete;
    TideAppBase& operator=(const TideAppBase&) = delete;

    virtual void HandleEngineEvent(KEvent* event);
    virtual void ApplyStartupOptions() {}
    virtual bool Init();
    virtual void Start();
    virtual void PreLoop();
    virtual void RunFrame();
    virtual void Shutdown();
    virtual void OpenLog();
    virtual void PostInit() {}
    virtual void PreShutdown() {}
    virtual void UnusedHook1() {}
    virtual void LoadingThreadCompleted() {}
    virtual void UpdateLoading() {}
    virtual void LoadingThreadBody() {}
    virtual void UnusedHook2() {}
    virtual void OnEngineEvent103(KEvent* /*event*/) {}
    virtual void PlayMusic(int /*streamId*/) {}
    virtual void OnFadeOutDone() {}
    virtual void OnFadeInDone() {}
    virtual void OnActivated();
    virtual void OnDeactivated();
    virtual void FixedUpdate();
    virtual void UpdateF(float step);
    virtual void UpdateScreenFade(float step);
    virtual void Draw(Graphics* g);
    virtual void DrawOverlay(Graphics* /*g*/) {}
    // Developer keys; answers whether the key was used (the developer tools fill it in).
    virtual bool DebugKeyDown(int key);
    virtual void StartFadeOut(float seconds, FadeListener* listener);
    virtual void StartFadeIn(float seconds, FadeListener* listener);
    virtual void SetAppDataFolderName(const char* name);
    virtual void SetAppDataFolderName(const std::wstring& name);
    virtual void SetTitle(const char* title);
    virtual void SetTitle(const std::wstring& title);
    virtual std::wstring GetTitle() const { return mTitle; }
    virtual std::wstring GetAppDataFolderName() const;
    virtual std::wstring GetVersion() const { return mVersion; }
    virtual void SetVersion(const std::wstring& version) { mVersion = version; }
    virtual void SetSize(int width, int height);
    virtual void SetDepth(int bits) { mColorDepth = bits; }
    virtual int GetWidth() const { return mWidth; }
    virtual int GetHeight() const { return mHeight; }
    virtual bool GetAspectCorrection() const { return mAspectCorrection; }
    virtual void SetAspectCorrection(bool on) { mAspectCorrection = on; }
    virtual bool IsDebugMode() const { return mDebugMode; }
    virtual void SetDebugMode(bool on) { mDebugMode = on; }
    virtual KWindow* GetWindow() const { return mWindow; }
    virtual bool IsWindowActive();
    virtual bool IsQuitting() const { return mQuitting; }
    virtual void Quit() { mQuitting = true; }
    virtual bool IsVSyncEnabled() const { return mWaitForVSync && !mVSyncBlocked; }
    virtual void SetVSync(bool on) { mWaitForVSync = on; }
    virtual uint32_t GetAppTime();
    virtual MusicManager* GetMusicManager() const { return mMusicManager; }
    virtual SoundManager* GetSoundManager() const { return mSoundManager; }
    virtual ImageManager* GetImageCache() const { return mImageCache; }
    virtual FontManager* GetFontCache() const { return mFontCache; }
    virtual WidgetManager* GetWidgetManager() const { return mWidgetManager; }
    virtual ResourceManager* GetResourceManager() const { return mResourceManager; }
    virtual TideProperties* GetAppProperties() const { return mAppProperties; }
    virtual TideProperties* GetDefaultProperties() const { return mDefaultProperties; }
    virtual void SafeDeleteWidget(Widget* widget);
    virtual void StartLoadingThread();
    virtual float GetLoadingProgress() const;
    virtual void CopyToClipboard(const std::wstring& text);
    virtual std::wstring GetClipboard();
    virtual void TakeScreenshot();
    virtual bool IsWindowed() const { return mWindowed; }
    virtual bool IsWindowedLocked() const { return mWindowedLocked; }
    virtual void SetWindowedMode(bool windowed);
    virtual void ToggleWindowed();
    virtual void EnableBufferedRender();
    virtual void DisableBufferedRender();
    virtual void CaptureScreen(float value);
    virtual void SwitchScreenMode(bool windowed, int, int) { SetWindowed(windowed); }
    virtual void SetWindowed(bool windowed);
    virtual void ToggleScreenMode() { SetWindowed(!mWindowed); }
    virtual void SetMusicVolume(int volume, bool temporary);
    virtual void SetSfxVolume(int volume, bool temporary);
    virtual int GetMusicVolume() const { return mMusicVolume; }
    virtual int GetSfxVolume() const { return mSfxVolume; }
    virtual bool IsMuted() const { return mMuteCount > 0; }
    virtual void Mute(bool automatic);
    virtual void Unmute(bool automatic);
    virtual bool GetAppPropertyStringVector(const std::wstring& key, std::vector<std::wstring>* out) const;
    virtual bool GetAppPropertyString(const std::wstring& key, std::wstring* out) const;
    virtual bool GetAppPropertyInt(const std::wstring& key, int* out) const;
    virtual bool GetAppPropertyBool(const std::wstring& key, bool* out) const;
    virtual bool SetAppPropertyString(const std::wstring& key, const std::wstring& value, bool writeNow);
    virtual bool SetAppPropertyInt(const std::wstring& key, int value, bool writeNow);
    virtual bool SetAppPropertyBool(const std::wstring& key, bool value, bool writeNow);
    virtual bool LoadDefaults();
    virtual void WriteSettings();
    // The saves a close makes, for an end that cannot go through Shutdown (the system's request to
    // end under a message box, a lost display connection): files only, nothing that touches the
    // window or the display. The game adds its player's profile.
    virtual void SaveBeforeAbruptEnd() { WriteSettings(); }
    virtual void ReadSettings();
    virtual void PrePopup();
    virtual void PostPopup() {}
    virtual void Popup(const std::wstring& caption, const std::wstring& text);
    // Developer frame-counter overlay on or off (the developer tools fill it in).
    virtual void ToggleFpsOverlay();
    virtual void SetCursor(int index);
    virtual int GetCursor() const { return mCursorIndex; }
    virtual void SetCursorImage(int index, TideImage* image);
    virtual void EnableCustomCursor(bool on);
    virtual bool IsCustomCursorEnabled() const { return mCustomCursors; }
    virtual bool ProcessEvents();
    virtual void DeleteQueuedWidgets();
    virtual void WaitForLoadingThread();
    // Developer overlays drawn by Present (the developer tools fill them in).
    virtual void DrawFpsOverlay();
    virtual void DrawDebugOverlay();
    virtual void Present();

    // The one application object; null before it is constructed and after it is destroyed.
    static TideAppBase* GetApp() { return sApp; }
    // Folder of "log.txt"; empty means the application-data folder. Set before the log opens.
    static void SetLogFolder(const std::wstring& folder);

    // Why the last Init answered false (None after a successful one).
    InitFailure GetInitFailure() const { return mInitFailure; }
    int GetRendererType() const { return mRendererType; }
    int GetTimeScale() const { return mTimeScale; }
    void SetTimeScale(int percent) { mTimeScale = percent; }
    double GetFrameElapsed() const { return mFrameElapsed; }
    double GetFixedStepAccumulator() const { return mFixedStepAccumulator; }
    bool IsLoopRunning() const { return mLoopRunning; }
    void RequestQuit() { mQuitRequested = true; }
    Graphics* GetGraphics() const { return mGraphics; }
    size_t GetQueuedEventCount() const { return mEventQueue.size(); }

    // The folder Init makes current and finds the game's files in; the executable's folder unless
    // one was set here (tests run the start-up over a small tree of their own).
    static void SetExecutableFolder(const std::wstring& folder);
    static std::wstring GetExecutableFolder();

    // The engine's event callback and window-message filter installed by Init.
    static bool EngineEventCallback(KEvent* event);
    static bool WindowMessageFilter(void* window, uint32_t message, uint32_t wParam, int32_t lParam);

    // The touch fields of the last mouse move or button event, read by the scene framework.
    static int sTouchCount;
    static int sTouchIndex;
    static int sTouchReserved;
    static int sTouchValid;

    static constexpr int kCursorCount = 13;
    static constexpr int kFixedStepMs = 10;
    static constexpr double kMaxFrameMs = 100.0;
    static constexpr int32_t kMaxClockStepMs = 250;

protected:
    // The frame counters shown by the developer overlay ("DrawFPS", "DirtyFPS", "Update  FPS",
    // "UpdateF FPS"), counted by the loop; the developer tools keep them.
    enum class FrameCounter { Draw, Dirty, Update, UpdateF };
    void CountFrame(FrameCounter counter);
    // Installs the crash report before the loop starts; the developer tools fill it in.
    void InstallCrashHandlers();
    // Hands the master music and sound levels to the sound layer (both 0..100).
    void ApplyGlobalLevels(int musicLevel, int soundLevel);

    int mFrameCap = 500;
    std::wstring mLogFolder;
    bool mLoggingEnabled = true;
    KWindow* mWindow = nullptr;
    bool mAspectCorrection = true;
    bool mWindowed = true;
    bool mWindowedLocked = false;
    // A desktop too small for the window forced full screen: that is not the player's choice, so
    // the settings keep the window mode they held (mWindowedSetting) for a later start.
    bool mFullScreenForced = false;
    bool mWindowedSetting = true;
    bool mBufferedRender = false;
    bool mBufferReady = false;
    uint32_t mClockMs = 0;
    uint32_t mClockLastRaw = 0;
    uint32_t mClockAverageStep = 0;
    uint32_t mClockStepCount = 0;
    std::vector<Widget*> mWidgetsToDelete;
    int mFrameDepth = 0;
    int mTimeScale = 100;
    double mFrameElapsed = 0;
    double mLastFrameClock = 0;
    // Set by the first frame after PreLoop. The clock itself cannot tell: it reads 0 through its
    // whole first millisecond, and fast frames drawn in it must be held at the cap too.
    bool mFrameClockStarted = false;
    double mFixedStepAccumulator = 0;
    bool mVSyncBlocked = false;
    bool mWaitForVSync = true;
    bool mDebugMode = false;
    bool mFpsOverlay = false;
    int mDebugOverlayMode = 0;
    int mRendererType = -1;
    ResourceManager* mResourceManager = nullptr;
    SoundManager* mSoundManager = nullptr;
    MusicManager* mMusicManager = nullptr;
    ImageManager* mImageCache = nullptr;
    FontManager* mFontCache = nullptr;
    WidgetManager* mWidgetManager = nullptr;
    TideProperties* mDefaultProperties = nullptr;
    TideProperties* mAppProperties = nullptr;
    KSysThread* mLoadingThread = nullptr;
    std::wstring mVersion = L"1.0";
    int mMusicVolume = 85;
    int mSfxVolume = 85;
    int mMuteCount = 0;
    int mAutoMuteCount = 0;
    std::wstring mTitle = L"GameX";
    int mWidth = 800;
    int mHeight = 600;
    int mColorDepth = 32;
    uint8_t mAlphaTestThreshold = 2;
    bool mQuitting = false;
    bool mLoadingThreadWanted = false;
    bool mLoopRunning = false;
    // The main loop has begun (PreLoop ran): from then on an abrupt end saves as a close does.
    bool mLoopStarted = false;
    bool mLoadingThreadRunning = false;
    bool mLoadingThreadStarted = false;
    bool mLoadingThreadDone = false;
    int mLoadingProgressTotal = 0;
    int mLoadingProgressDone = 0;
    bool mQuitRequested = false;
    bool mLoadingComplete = true;
    std::wstring mDefaultFilePath = L"res/resdb/default.xml";
    int mCursorIndex = 0;
    std::vector<TideImage*> mCursorImages = std::vector<TideImage*>(kCursorCount, nullptr);
    bool mCustomCursors = false;
    void* mAppCursor = nullptr;
    Graphics* mGraphics = nullptr;
    std::deque<KEvent> mEventQueue;
    TideImage* mCapturedScreen = nullptr;
    float mCaptureArgument = 0;
    float mCapturedScreenOpacity = 0.5f;
    float mFadeOutElapsed = 0, mFadeOutDuration = 0;
    bool mFadeOutActive = false;
    float mFadeInElapsed = 0, mFadeInDuration = 0;
    bool mFadeInActive = false;
    FadeListener* mFadeListener = nullptr;
    bool mLoadingStepsActive = false;

    // Developer overlay font and the drawing context over the screen that uses it; made on the
    // first developer key, freed by the destructor.
    TideFont* mDebugFont = nullptr;
    Graphics* mDebugGraphics = nullptr;

    InitFailure mInitFailure = InitFailure::None;
    // The master levels last handed to the sound layer.
    int mMusicLevel = 100;
    int mSoundLevel = 100;
    // System cursor shapes made on first use, freed by the destructor.
    void* mSystemCursors[kCursorCount] = {};

    // The off-screen image frames are drawn into while buffered rendering is on.
    static TideImage* sBufferImage;

private:
    static void LoadingThreadProc(void* app, void*);
    bool CreateRenderWindow();
    void CreateResourceManager();
    void DeleteResourceManager();
    void CreateAppCursor();
    void ApplySystemCursor(int index);
    std::wstring PlayerSettingsPath() const;
    // Saves the whole settings store to the player's file.
    bool WritePlayerSettings() const;

    static TideAppBase* sApp;
    // The end through platform::ExitSave: the saves of a close once the game runs, none while it
    // starts (a start ended so far reports failure, as a start that did not complete does).
    static int EndAbruptly(const char* reason);
    // The exit status of a start ended that way: the entry point's for a start that failed.
    static constexpr int kAbruptStartEndStatus = 1;
    // The video start's notices: to the log, and those for the player to the terminal as well.
    static void NoteVideoStart(const std::string& text, bool terminalToo);
    // The start's window did not show within its time: said as a start with no display says it.
    static void ReportWindowNotShown(int timeoutMs);
};

} // namespace Tide
