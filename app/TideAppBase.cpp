#include "app/TideAppBase.h"

#include "app/TideAppBaseInternal.h"
#include "core/CommonHelpers.h"
#include "core/CrashReport.h"
#include "core/TideProperties.h"
#include "engine/KFactories.h"
#include "engine/KGraphic.h"
#include "engine/KLog.h"
#include "engine/KMiscTools.h"
#include "engine/KSysThread.h"
#include "engine/KText.h"
#include "engine/KTrueText.h"
#include "engine/KWindow.h"
#include "engine/d3d/KWindowD3DBase.h"
#include "framework/AppServices.h"
#include "framework/FontManager.h"
#include "framework/Graphics.h"
#include "framework/ImageManager.h"
#include "framework/MusicManager.h"
#include "framework/MusicSoundBase.h"
#include "framework/ResourceManager.h"
#include "framework/SoundManager.h"
#include "framework/TideFont.h"
#include "framework/TideImage.h"
#include "framework/WidgetManager.h"
#include "platform/EndRequest.h"
#include "platform/ExitSave.h"
#include "platform/FileSystem.h"
#include "platform/SdlCursor.h"
#include "platform/SdlWindow.h"
#include "platform/StartWatchdog.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>

// The application object: its construction and start-up, its accessors, buffered rendering and
// the window mode. Beside this file: the main loop and events (TideAppBaseMainLoop.cpp), the
// settings and volumes (TideAppBaseSettings.cpp), the cursors, fades and screen services
// (TideAppBaseScreen.cpp) and the developer tools (TideAppBaseDiagnostics.cpp).

namespace Tide {

using TideAppBaseInternal::g_appInactive;

TideAppBase* TideAppBase::sApp = nullptr;
TideImage* TideAppBase::sBufferImage = nullptr;
int TideAppBase::sTouchCount = 0;
int TideAppBase::sTouchIndex = 0;
int TideAppBase::sTouchReserved = 0;
int TideAppBase::sTouchValid = 0;

namespace {

// Joined with the title to name the single-instance lock.
constexpr const char* kInstanceSuffix = "88d106b0-1fc6-11df";
constexpr int kMaxNarrowPath = 259;
constexpr const char* kCreateDeviceError = "Tide:TideAppBase::Init :Error: Creating Render Device!";
// The least time the window gets to show once the display answered, even where waiting for the
// display spent the start's budget.
constexpr int kWindowShowMinMs = 10000;

// The renderers tried in turn: Direct3D 9, Direct3D 8, OpenGL.
constexpr int kRendererOrder[] = {K_RENDERER_D3D9, K_RENDERER_D3D8, K_RENDERER_OPENGL};

// The narrow path of the log file that was opened (at most 259 characters).
char g_logPath[kMaxNarrowPath + 1] = {};

std::wstring& executableFolderOverride() {
    static std::wstring folder;
    return folder;
}

// The application cursor: a quill-shaped pointer of our own, 32 x 32, hot spot (15, 10). Windows'
// planes: AND 1 / XOR 0 is transparent, 0 / 0 black, 0 / 1 white.
struct CursorPlanes {
    uint8_t andPlane[128];
    uint8_t xorPlane[128];
};

CursorPlanes makeAppCursorPlanes() {
    // Rows of the shape: '.' transparent, '#' black outline, 'o' white fill.
    // clang-format off
    static const char* const kRows[32] = {
        "................................",
        "................................",
        "................................",
        "................................",
        "................................",
        "................................",
        "................................",
        "................................",
        "................................",
        "................................",
        "...............#................",
        "...............##...............",
        "...............#o#..............",
        "...............#oo#.............",
        "...............#ooo#............",
        "...............#oooo#...........",
        "...............#ooooo#..........",
        "...............#oooooo#.........",
        "...............#ooooooo#........",
        "...............#oooooooo#.......",
        "...............#ooooo#####......",
        "...............#oo#oo#..........",
        "...............#o#.#oo#.........",
        "...............##..#oo#.........",
        "...............#....#oo#........",
        "....................#oo#........",
        ".....................##.........",
        "................................",
        "................................",
        "................................",
        "................................",
        "................................",
    };
    // clang-format on
    CursorPlanes planes{};
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const char c = kRows[y][x];
            const uint8_t bit = uint8_t(0x80 >> (x % 8));
            const int byte = y * 4 + x / 8;
            if (c == '.') planes.andPlane[byte] |= bit;
            if (c == 'o') planes.xorPlane[byte] |= bit;
        }
    }
    return planes;
}
} // namespace

TideAppBase::TideAppBase() {
    sApp = this;
    platform::ExitSave::setHandler(&TideAppBase::EndAbruptly);
    platform::SdlWindow::setNoticeHandler(&TideAppBase::NoteVideoStart);
}

TideAppBase::~TideAppBase() {
    delete mWindow;
    mWindow = nullptr;
    AppServices::SetWindow(nullptr);
    delete mGraphics;
    mGraphics = nullptr;
    delete sBufferImage;
    sBufferImage = nullptr;
    delete mDebugFont;
    mDebugFont = nullptr;
    delete mDebugGraphics;
    mDebugGraphics = nullptr;
    DeleteResourceManager();
    delete mFontCache;
    mFontCache = nullptr;
    delete mImageCache;
    mImageCache = nullptr;
    AppServices::SetFontCache(nullptr);
    AppServices::SetImageCache(nullptr);
    delete mSoundManager;
    mSoundManager = nullptr;
    delete mMusicManager;
    mMusicManager = nullptr;
    AppServices::SetSoundManager(nullptr);
    AppServices::SetMusicManager(nullptr);
    delete mWidgetManager;
    mWidgetManager = nullptr;
    delete mLoadingThread;
    mLoadingThread = nullptr;
    delete mDefaultProperties;
    mDefaultProperties = nullptr;
    delete mAppProperties;
    mAppProperties = nullptr;
    delete mCapturedScreen;
    mCapturedScreen = nullptr;
    if (mAppCursor) platform::SdlCursor::free(mAppCursor);
    mAppCursor = nullptr;
    for (void*& cursor : mSystemCursors) {
        if (cursor) platform::SdlCursor::free(cursor);
        cursor = nullptr;
    }
    MusicSoundBase::SetAppHooks({});
    if (sApp == this) {
        sApp = nullptr;
        platform::ExitSave::setHandler(nullptr);
        platform::SdlWindow::setNoticeHandler(nullptr);
    }
}

// ---- Start-up ----

void TideAppBase::SetExecutableFolder(const std::wstring& folder) {
    executableFolderOverride() = folder;
}

std::wstring TideAppBase::GetExecutableFolder() {
    if (!executableFolderOverride().empty()) return executableFolderOverride();
    return KMiscTools::getDataPathW();
}

void TideAppBase::SetLogFolder(const std::wstring& folder) {
    if (sApp) sApp->mLogFolder = folder;
}

bool TideAppBase::Init() {
    mInitFailure = InitFailure::None;

    // 1. One copy of the game at a time: the running one comes to the front.
    const std::string instanceId = StrFormat("%s-%s", WStringToString(mTitle).c_str(), kInstanceSuffix);
    if (findRunningInstance(instanceId.c_str())) {
        mInitFailure = InitFailure::SecondInstance;
        return false;
    }
    // Asked to end before there is anything to save: no log is opened, no file written.
    if (platform::EndRequest::requested()) {
        mInitFailure = InitFailure::EndRequested;
        return false;
    }

    // 2. The game's files are found relative to the executable's folder.
    std::string folder = StrFormat("%s/%s", platform::TextCodec::toUtf8(GetExecutableFolder()).c_str(), "");
    if (folder.size() > size_t(kMaxNarrowPath)) folder.resize(kMaxNarrowPath);
    platform::FileSystem::setCurrentFolder(folder);

    ApplyStartupOptions();
    OpenLog();
    ReadSettings();
    LoadDefaults();

    // 6-7. The renderers in turn until one gives a game window. On a display, within what is left
    // of the start's time: the display's server, the X library and the OpenGL driver may each stall
    // for good on a loaded machine, and this start then still ends, saying so.
    const int timeLeft = platform::SdlWindow::startTimeLeftMs();
    if (timeLeft >= 0)
        platform::StartWatchdog::arm(std::max(timeLeft, kWindowShowMinMs), kAbruptStartEndStatus,
                                     &TideAppBase::ReportWindowNotShown);
    const bool windowShown = CreateRenderWindow();
    if (timeLeft >= 0) platform::StartWatchdog::disarm();
    if (!windowShown) {
        logMessage("%s", kCreateDeviceError);
        mInitFailure = InitFailure::NoRenderer;
        // No display at all: the player, who sees no window, is told on the terminal too.
        const std::string noDisplay = platform::SdlWindow::videoFailure();
        if (!noDisplay.empty()) {
            logMessage("System: %s", noDisplay.c_str());
            std::fprintf(stderr, "%s: %s\n", WStringToString(mTitle).c_str(), noDisplay.c_str());
            mInitFailure = InitFailure::NoDisplay;
        }
        Quit();
        return false;
    }

    mWindow->setAlphaTest(true, mAlphaTestThreshold);

    // 9. No class cursor: the application picks the pointer shape.
    CreateAppCursor();
    SetCursor(0);

    mWindow->setMaxFrameRate(mWaitForVSync ? 0 : -1);
    mWindow->setEventCallback(&TideAppBase::EngineEventCallback);
    mWindow->setWin32Callback(&TideAppBase::WindowMessageFilter);

    // 12. The optional off-screen frame.
    if (mBufferedRender) {
        sBufferImage = new TideImage();
        KGraphic* picture = sBufferImage->GetPicture();
        mBufferedRender = picture && picture->makeRenderTarget(mWidth, mHeight, true, false, true);
        if (mBufferedRender) {
            mBufferReady = true;
            picture->clearRenderTarget();
        } else {
            delete sBufferImage;
            sBufferImage = nullptr;
        }
    }

    // 13. The managers, in the order later ones rely on.
    AppServices::SetSize(mWidth, mHeight);
    AppServices::SetWindow(mWindow);
    CreateResourceManager();
    mImageCache = new ImageManager();
    mFontCache = new FontManager();
    AppServices::SetImageCache(mImageCache);
    AppServices::SetFontCache(mFontCache);
    MusicSoundBase::AppHooks hooks;
    hooks.isWindowActive = [] { return sApp ? sApp->IsWindowActive() : true; };
    hooks.isAppInactive = [] { return g_appInactive; };
    hooks.playMusic = [](int id) {
        if (sApp) sApp->PlayMusic(id);
    };
    hooks.getMusicVolume = [] { return sApp ? sApp->GetMusicVolume() : MusicSoundBase::kDefaultMusicVolume; };
    MusicSoundBase::SetAppHooks(std::move(hooks));
    mMusicManager = new MusicManager();
    mSoundManager = new SoundManager();
    AppServices::SetMusicManager(mMusicManager);
    AppServices::SetSoundManager(mSoundManager);
    mGraphics = new Graphics(sBufferImage);
    mWidgetManager = new WidgetManager(this);

    SetMusicVolume(mMusicVolume, false);
    SetSfxVolume(mSfxVolume, false);

    const Rect screen{0, 0, mWindow->getGameWidth(), mWindow->getGameHeight()};
    mWidgetManager->SetScreenRects(screen, screen);

    // 16. Text defaults: bitmap faces read UTF-16 with kerning; TrueType faces hold printable ASCII.
    KText::setDefaultEncoding(2);
    KText::setKerning(true);
    uint16_t ascii[96];
    for (int i = 0; i < 95; ++i)
        ascii[i] = uint16_t(' ' + i);
    ascii[95] = 0;
    KTrueText::setCharacterSet(ascii);

    PostInit();
    return true;
}

void TideAppBase::NoteVideoStart(const std::string& text, bool terminalToo) {
    logMessage("System: %s", text.c_str());
    if (!terminalToo) return;
    const std::string title = sApp ? WStringToString(sApp->mTitle) : std::string();
    std::fprintf(stderr, "%s%s%s\n", title.c_str(), title.empty() ? "" : ": ", text.c_str());
}

void TideAppBase::ReportWindowNotShown(int timeoutMs) {
    const std::string failure = "the game window did not show within " +
                                std::to_string((timeoutMs + 500) / 1000) +
                                " seconds of the start (the display or its graphics driver did not finish "
                                "opening it); the game needs a desktop to show its window";
    logMessage("%s", kCreateDeviceError);
    NoteVideoStart(failure, true);
    closeLogFile();
}

bool TideAppBase::CreateRenderWindow() {
    // A Direct3D window that cannot get its device back after a mode switch ends in the crash report.
    KWindowD3DBase::setAssertHandler(&ReportAssert);
    std::deque<int> queue(std::begin(kRendererOrder), std::end(kRendererOrder));
    const std::string title = WStringToString(mTitle);
    while (!mWindow && !queue.empty()) {
        const int type = queue.front();
        queue.pop_front();
        KWindow* window = createKWindow(type);
        mRendererType = type;
        if (!window) continue;
        if (!window->isWindowSizeSupported(mWidth, mHeight)) {
            if (!mFullScreenForced) mWindowedSetting = mWindowed;
            mFullScreenForced = true;
            mWindowed = false;
            mWindowedLocked = true;
        }
        window->setAspectCorrection(mAspectCorrection);
        if (!window->createGameWindow(mWidth, mHeight, mColorDepth, mWindowed, title.c_str())) {
            delete window;
            continue;
        }
        mWindow = window;
    }
    return mWindow != nullptr;
}

void TideAppBase::CreateAppCursor() {
    if (mAppCursor) return;
    const CursorPlanes planes = makeAppCursorPlanes();
    mAppCursor = platform::SdlCursor::fromPlanes(planes.andPlane, planes.xorPlane, sizeof planes.andPlane, 4,
                                                 32, 32, 15, 10);
}

void TideAppBase::OpenLog() {
    if (!mLoggingEnabled) return;
    const std::wstring appData = GetAppDataFolder();
    const std::wstring folder = mLogFolder.empty() ? appData : mLogFolder;
    std::string narrow = StrFormat("%slog.txt", platform::TextCodec::toUtf8(folder).c_str());
    std::strncpy(g_logPath, narrow.c_str(), kMaxNarrowPath);
    g_logPath[kMaxNarrowPath] = 0;
    openLogFile(folder + L"log.txt", WStringToString(mTitle).c_str(), WStringToString(mVersion).c_str());
}

void TideAppBase::Start() {
    PreLoop();
    while (!mQuitting && mWindow && !mWindow->isQuitRequested())
        RunFrame();
    Shutdown();
}

// ---- Accessors ----

void TideAppBase::SetAppDataFolderName(const char* name) {
    SetAppDataFolderName(StringToWString(name ? name : ""));
}

void TideAppBase::SetAppDataFolderName(const std::wstring& name) {
    SetAppDataFolderNameGlobal(name);
}

std::wstring TideAppBase::GetAppDataFolderName() const {
    return GetAppDataFolderNameGlobal();
}

void TideAppBase::SetTitle(const char* title) {
    SetTitle(StringToWString(title ? title : ""));
}

void TideAppBase::SetTitle(const std::wstring& title) {
    mTitle = title;
    if (GetAppDataFolderName().empty()) SetAppDataFolderName(title);
}

void TideAppBase::SetSize(int width, int height) {
    mWidth = width;
    mHeight = height;
}
// ---- Buffered rendering and window mode ----

void TideAppBase::EnableBufferedRender() {
    if (mBufferReady) {
        mBufferedRender = true;
    } else {
        if (!sBufferImage) sBufferImage = new TideImage();
        KGraphic* picture = sBufferImage->GetPicture();
        mBufferedRender = picture && picture->makeRenderTarget(mWidth, mHeight, true, false, true);
        if (!mBufferedRender) return;
        mBufferReady = true;
    }
    if (KGraphic* picture = sBufferImage ? sBufferImage->GetPicture() : nullptr) picture->clearRenderTarget();
    if (mGraphics) mGraphics->destImage = sBufferImage;
}

void TideAppBase::DisableBufferedRender() {
    if (mGraphics) mGraphics->destImage = nullptr;
    mBufferedRender = false;
}

void TideAppBase::SetWindowedMode(bool windowed) {
    if (windowed == mWindowed || !mWindow) return;
    if (mWindow->toggleFullScreen(!windowed)) mWindowed = windowed;
}

void TideAppBase::ToggleWindowed() {
    if (mWindowedLocked || !mWindow) return;
    if (mWindow->toggleFullScreen(mWindowed)) mWindowed = !mWindowed;
}

void TideAppBase::SetWindowed(bool windowed) {
    if (windowed && mWindowed) return;
    if (!mWindow) return;
    if (mWindow->toggleFullScreen(!windowed)) mWindowed = windowed;
}

void TideAppBase::CreateResourceManager() {
    if (!mResourceManager) mResourceManager = new ResourceManager();
    // Sprites and text objects take their images, animations and fonts from it.
    AppServices::SetResourceManager(mResourceManager);
}

void TideAppBase::DeleteResourceManager() {
    AppServices::SetResourceManager(nullptr);
    delete mResourceManager;
    mResourceManager = nullptr;
}

} // namespace Tide
