#include "app/TideAppBase.h"

#include "app/core/CommonHelpers.h"
#include "app/core/FrameWait.h"
#include "app/core/TideProperties.h"
#include "app/core/TidePropertiesParser.h"
#include "app/core/TidePropertiesWriter.h"
#include "engine/KFactories.h"
#include "engine/KGraphic.h"
#include "engine/KInput.h"
#include "engine/KLog.h"
#include "engine/KMiscTools.h"
#include "engine/KSound.h"
#include "engine/KSysThread.h"
#include "engine/KText.h"
#include "engine/KTrueText.h"
#include "engine/KWindow.h"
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
#include "framework/Widget.h"
#include "framework/WidgetManager.h"
#include "platform/FileSystem.h"
#include "platform/SdlCursor.h"
#include "platform/TextCodec.h"
#include "platform/WinMessages.h"

#include <cstring>
#include <cwchar>
#include <deque>

namespace Tide {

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

// The renderers tried in turn: Direct3D 9, Direct3D 8, OpenGL.
constexpr int kRendererOrder[] = {K_RENDERER_D3D9, K_RENDERER_D3D8, K_RENDERER_OPENGL};

// An event type no window procedure makes; it goes to its own hook.
constexpr int kEngineEventHook = 103;

// The settings keys, in the order they are read and written.
const wchar_t* const kKeyWindowed = L"IsWindowed";
const wchar_t* const kKeyMusicVolume = L"MusicVolume";
const wchar_t* const kKeySfxVolume = L"SfxVolume";
const wchar_t* const kKeyMuted = L"Muted";
const wchar_t* const kKeyVSync = L"WaitForVSync";
const wchar_t* const kKeyBufferedRender = L"IsBuferedRender";
const wchar_t* const kShippedSettings = L"res/resdb/settings.xml";
const wchar_t* const kPlayerSettings = L"settings.xml";

// The narrow path of the log file that was opened (at most 259 characters).
char g_logPath[kMaxNarrowPath + 1] = {};

// Set while the application is in the background; the music manager then keeps its streams.
bool g_appInactive = false;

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

int clampVolume(int volume) {
    return volume < 0 ? 0 : (volume > 100 ? 100 : volume);
}

} // namespace

TideAppBase::TideAppBase() {
    sApp = this;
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
    if (sApp == this) sApp = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Start-up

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

    // 2. The game's files are found relative to the executable's folder.
    std::string folder = StrFormat("%s/%s", platform::TextCodec::toUtf8(GetExecutableFolder()).c_str(), "");
    if (folder.size() > size_t(kMaxNarrowPath)) folder.resize(kMaxNarrowPath);
    platform::FileSystem::setCurrentFolder(folder);

    ApplyStartupOptions();
    OpenLog();
    ReadSettings();
    LoadDefaults();

    // 6-7. The renderers in turn until one gives a game window.
    if (!CreateRenderWindow()) {
        logMessage("%s", kCreateDeviceError);
        mInitFailure = InitFailure::NoRenderer;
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

bool TideAppBase::CreateRenderWindow() {
    std::deque<int> queue(std::begin(kRendererOrder), std::end(kRendererOrder));
    const std::string title = WStringToString(mTitle);
    while (!mWindow && !queue.empty()) {
        const int type = queue.front();
        queue.pop_front();
        KWindow* window = createKWindow(type);
        mRendererType = type;
        if (!window) continue;
        if (!window->isWindowSizeSupported(mWidth, mHeight)) {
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

// ---------------------------------------------------------------------------------------------
// Accessors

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

// ---------------------------------------------------------------------------------------------
// Main loop

uint32_t TideAppBase::GetAppTime() {
    if (mClockLastRaw == 0) {
        mClockLastRaw = uint32_t(KMiscTools::getMilliseconds());
        return mClockMs;
    }
    const uint32_t raw = uint32_t(KMiscTools::getMilliseconds());
    const int32_t d = int32_t(raw - mClockLastRaw);
    if (d < 0) {
        mClockMs +=
            mClockAverageStep < uint32_t(kMaxClockStepMs) ? mClockAverageStep : uint32_t(kMaxClockStepMs);
    } else if (d > kMaxClockStepMs) {
        mClockMs += uint32_t(kMaxClockStepMs);
    } else if (d > 0) {
        mClockAverageStep = (mClockAverageStep * mClockStepCount + uint32_t(d)) / (mClockStepCount + 1);
        ++mClockStepCount;
        if (mClockStepCount > 5000) mClockStepCount = 1000;
        mClockMs += uint32_t(d);
    }
    mClockLastRaw = raw;
    return mClockMs;
}

void TideAppBase::PreLoop() {
    if (mQuitting) return;
    InstallCrashHandlers();
    if (mLoadingThreadWanted) StartLoadingThread();
    mLoopRunning = true;
    mLastFrameClock = 0;
    mFixedStepAccumulator = 0;
}

void TideAppBase::RunFrame() {
    double now = double(GetAppTime());
    if (mLastFrameClock != 0) {
        mFrameElapsed = now - mLastFrameClock;
        if (mFrameElapsed > kMaxFrameMs) mFrameElapsed = kMaxFrameMs;
        const float minimumFrame = 1000.0f / float(mFrameCap);
        if (double(minimumFrame) > mFrameElapsed) {
            // Hold the frame rate at the cap: sleep most of the wait, spin only its last millisecond.
            const float wait = minimumFrame - float(mFrameElapsed);
            const uint32_t t0 = GetAppTime();
            FrameWait::Wait(int(wait));
            const double d = double(GetAppTime() - t0);
            mFrameElapsed += d;
            now += d;
        }
        if (mTimeScale != 100) mFrameElapsed = double(mTimeScale) / 100.0 * mFrameElapsed;
        mFixedStepAccumulator += mFrameElapsed;
    }
    mLastFrameClock = now;

    if (mQuitRequested) Quit();
    ++mFrameDepth;
    if (mWindow) mWindow->processEvents();
    ProcessEvents();

    // A pointer over the bars or outside the window hovers nothing.
    if (mWidgetManager) {
        const int x = KInput::getMouseX(), y = KInput::getMouseY();
        if (x < 0 || x >= mWidth || y < 0 || y >= mHeight) mWidgetManager->MouseExit();
    }

    while (mFixedStepAccumulator > kFixedStepMs) {
        mFixedStepAccumulator -= kFixedStepMs;
        FixedUpdate();
    }
    UpdateF(float(float(mFrameElapsed) * 0.1f));

    if (mLoadingStepsActive) {
        for (int i = 0; i < 3 && mLoadingStepsActive; ++i)
            UpdateLoading();
    }

    Draw(mGraphics);
    DrawOverlay(mGraphics);
    Present();
    --mFrameDepth;
    DeleteQueuedWidgets();

    if (mFontCache) mFontCache->PurgeUnused(false);
    if (mImageCache) mImageCache->PurgeUnused(false);
}

void TideAppBase::FixedUpdate() {
    if (mLoadingThreadDone && !mLoadingComplete) {
        mLoadingComplete = true;
        mLoadingThreadRunning = false;
        LoadingThreadCompleted();
        mLoadingThreadStarted = false;
        delete mLoadingThread;
        mLoadingThread = nullptr;
    }
    if (IsWindowActive()) KSound::resumeAll();
    if (mSoundManager) mSoundManager->Update();
    if (mMusicManager) mMusicManager->Update();
    if (mWidgetManager) mWidgetManager->UpdateFrame();
    CountFrame(FrameCounter::Update);
}

void TideAppBase::UpdateF(float step) {
    UpdateScreenFade(step);
    if (mWidgetManager) mWidgetManager->UpdateFrameF(step);
    CountFrame(FrameCounter::UpdateF);
}

void TideAppBase::Draw(Graphics* g) {
    if (mWindow) mWindow->setWorldView(0, 0, 0, 1, false);
    if (!g) return;
    g->PrepareDraw();
    if (!mQuitting && mWidgetManager && mWidgetManager->DrawScreen(*g)) CountFrame(FrameCounter::Dirty);
}

void TideAppBase::Present() {
    if (mBufferedRender && sBufferImage) {
        if (TideImage* current = Graphics::GetCurrentRenderTarget()) {
            if (KGraphic* picture = current->GetPicture()) picture->endRenderToTarget();
            Graphics::SetCurrentRenderTarget(nullptr);
        }
        if (KGraphic* picture = sBufferImage->GetPicture()) {
            picture->endRenderToTarget();
            picture->setTextureQuality(true);
            sBufferImage->SetWrapMode(2);
            picture->blitRect(0, 0, float(mWidth), float(mHeight), 0, 0);
        }
    }
    if (mCapturedScreen) {
        if (KGraphic* picture = mCapturedScreen->GetPicture()) {
            picture->endRenderToTarget();
            picture->setTextureQuality(true);
            mCapturedScreen->SetWrapMode(2);
            picture->blitAlphaRectFx(0, 0, float(mWidth), float(mHeight), 0, 0, 0, 1, mCapturedScreenOpacity);
        }
    }
    if (mWindow && mWindow->isMouseInWindow() && mCursorIndex != 11 && mCustomCursors) {
        TideImage* image = mCursorImages[size_t(mCursorIndex)];
        if (KGraphic* picture = image ? image->GetPicture() : nullptr) {
            const float w = picture->getWidth(), h = picture->getHeight();
            const int x = int(float(KInput::getMouseX()) - 1.0f - w * 0.5f);
            const int y = int(float(KInput::getMouseY()) - 1.0f - h * 0.5f);
            picture->blitAlphaRect(0, 0, w, h, short(x), short(y));
        }
    }
    DrawFpsOverlay();
    DrawDebugOverlay();
    if (mWindow) mWindow->flipBackBuffer(true);
    CountFrame(FrameCounter::Draw);
    if (mBufferedRender && mGraphics) mGraphics->PrepareDraw();
}

// ---------------------------------------------------------------------------------------------
// Events

bool TideAppBase::EngineEventCallback(KEvent* event) {
    if (sApp && event && event->type != 0) sApp->HandleEngineEvent(event);
    return true;
}

bool TideAppBase::WindowMessageFilter(void* /*window*/, uint32_t message, uint32_t wParam,
                                      int32_t /*lParam*/) {
    if (message == platform::msg::kSysKeyDown) return false;
    if (message == platform::msg::kCommand && (wParam >> 16) == 1 &&
        (wParam & 0xFFFF) == platform::kToggleFullScreenCommand) {
        if (sApp) sApp->ToggleWindowed();
    }
    return true;
}

void TideAppBase::HandleEngineEvent(KEvent* event) {
    switch (event->type) {
    case K_EVENT_MOUSEMOVE:
    case K_EVENT_MOUSEUP:
    case K_EVENT_MOUSEDOWN:
    case K_EVENT_KEYDOWN:
    case K_EVENT_KEYUP:
    case K_EVENT_DBLCLICK:
    case K_EVENT_WHEEL:
    case K_EVENT_CONTEXTMENU:
    case K_EVENT_UNICHAR:
    case K_EVENT_TOUCH:
    case K_EVENT_TOUCH + 1:
    case K_EVENT_TOUCH + 2:
        mEventQueue.push_back(*event);
        break;
    case K_EVENT_ACTIVATED:
        if (!mWindowed && mWidgetManager) mWidgetManager->MarkAllDirty();
        OnActivated();
        break;
    case K_EVENT_DEACTIVATED:
        OnDeactivated();
        break;
    case kEngineEventHook:
        OnEngineEvent103(event);
        break;
    default:
        break;
    }
}

bool TideAppBase::ProcessEvents() {
    if (mEventQueue.empty()) return false;
    while (!mEventQueue.empty()) {
        const KEvent event = mEventQueue.front();
        mEventQueue.pop_front();
        const auto copyTouch = [&event] {
            sTouchCount = event.touchCount;
            sTouchIndex = event.touchIndex;
            sTouchReserved = event.touchReserved;
            sTouchValid = event.touchValid;
        };
        // Right and middle buttons travel as click codes -1 and 3; doubles as 2 and -2.
        const auto clickCode = [](int button) { return button == 1 ? 1 : (button == 2 ? -1 : 3); };
        switch (event.type) {
        case K_EVENT_MOUSEMOVE:
            copyTouch();
            if (mWidgetManager) mWidgetManager->MouseMove(event.mouseX, event.mouseY);
            break;
        case K_EVENT_MOUSEUP:
            copyTouch();
            if (mWidgetManager)
                mWidgetManager->MouseUp(event.mouseX, event.mouseY, clickCode(event.buttonIndex));
            break;
        case K_EVENT_MOUSEDOWN:
            copyTouch();
            if (mWidgetManager)
                mWidgetManager->MouseDown(event.mouseX, event.mouseY, clickCode(event.buttonIndex));
            break;
        case K_EVENT_KEYDOWN:
            if (DebugKeyDown(event.engineKey)) break;
            if (event.engineKey == K_VK_D && KInput::isKeyDown(K_VK_R_CONTROL)) {
                mDebugMode = !mDebugMode;
                break;
            }
            if (mWidgetManager) mWidgetManager->KeyDown(event.engineKey);
            break;
        case K_EVENT_KEYUP:
            if (mWidgetManager) mWidgetManager->KeyUp(event.engineKey);
            break;
        case K_EVENT_DBLCLICK:
            if (!mWidgetManager) break;
            if (event.buttonIndex == 1)
                mWidgetManager->MouseDown(event.mouseX, event.mouseY, 2);
            else if (event.buttonIndex == 2)
                mWidgetManager->MouseDown(event.mouseX, event.mouseY, -2);
            break;
        case K_EVENT_WHEEL:
            if (mWidgetManager) mWidgetManager->MouseWheel(int(event.wheelDelta) / 120);
            break;
        case K_EVENT_UNICHAR:
            if (mWidgetManager) mWidgetManager->KeyChar(int(event.character));
            break;
        default:
            break;
        }
    }
    return true;
}

bool TideAppBase::IsWindowActive() {
    return mWindow ? mWindow->hasFocus() : true;
}

void TideAppBase::OnActivated() {
    if (mWidgetManager) {
        for (Widget* w :
             std::vector<Widget*>(mWidgetManager->Children().begin(), mWidgetManager->Children().end()))
            w->AppResumed();
    }
    KSound::resumeAll();
    g_appInactive = false;
}

void TideAppBase::OnDeactivated() {
    if (mWidgetManager) {
        for (Widget* w :
             std::vector<Widget*>(mWidgetManager->Children().begin(), mWidgetManager->Children().end()))
            w->AppPaused();
    }
    g_appInactive = true;
    KSound::suspendAll();
    WriteSettings();
}

// ---------------------------------------------------------------------------------------------
// Deferred deletion, loading thread, shutdown

void TideAppBase::SafeDeleteWidget(Widget* widget) {
    for (Widget* queued : mWidgetsToDelete)
        if (queued == widget) return;
    mWidgetsToDelete.push_back(widget);
}

void TideAppBase::DeleteQueuedWidgets() {
    if (mFrameDepth != 0) return;
    // A widget deleted here may queue more; they go in the same pass.
    for (size_t i = 0; i < mWidgetsToDelete.size(); ++i) {
        Widget* w = mWidgetsToDelete[i];
        delete w;
    }
    mWidgetsToDelete.clear();
}

void TideAppBase::LoadingThreadProc(void* app, void*) {
    auto* self = static_cast<TideAppBase*>(app);
    self->LoadingThreadBody();
    self->mLoadingThreadDone = true;
}

void TideAppBase::StartLoadingThread() {
    if (mLoadingThreadStarted) return;
    mLoadingThreadDone = false;
    mLoadingComplete = false;
    mLoadingThreadRunning = true;
    mLoadingThreadStarted = true;
    delete mLoadingThread;
    mLoadingThread = new KSysThread(&TideAppBase::LoadingThreadProc, this);
    mLoadingThread->setPriority(2);
}

void TideAppBase::WaitForLoadingThread() {
    while (mLoadingThreadStarted && !mLoadingThreadDone) {
        const int start = KMiscTools::getMilliseconds();
        while (KMiscTools::getMilliseconds() - start < 20 && !mLoadingThreadDone) {
        }
    }
    if (mLoadingThread && mLoadingThread->hasHandle()) mLoadingThread->wait();
}

float TideAppBase::GetLoadingProgress() const {
    if (mLoadingComplete) return 1.0f;
    if (!mLoadingThreadStarted || mLoadingProgressTotal == 0) return 0.0f;
    const float ratio = float(mLoadingProgressDone) / float(mLoadingProgressTotal);
    return ratio > 1.0f ? 1.0f : ratio;
}

void TideAppBase::Shutdown() {
    DeleteQueuedWidgets();
    mLoopRunning = false;
    WaitForLoadingThread();
    logMessage("Seconds       = %g\r\n", double(GetAppTime()) / 1000.0);
    PreShutdown();
    DeleteQueuedWidgets();
    DeleteResourceManager();
    if (mFontCache) {
        mFontCache->PurgeUnused(true);
        delete mFontCache;
        mFontCache = nullptr;
        AppServices::SetFontCache(nullptr);
    }
    if (mImageCache) {
        mImageCache->PurgeUnused(true);
        delete mImageCache;
        mImageCache = nullptr;
        AppServices::SetImageCache(nullptr);
    }
    if (mSoundManager) {
        mSoundManager->StopAllSamples();
        delete mSoundManager;
        mSoundManager = nullptr;
        AppServices::SetSoundManager(nullptr);
    }
    if (mMusicManager) {
        for (int id = 0; id < MusicManager::kStreamCount; ++id)
            mMusicManager->ReleaseStream(id);
        delete mMusicManager;
        mMusicManager = nullptr;
        AppServices::SetMusicManager(nullptr);
    }
    WriteSettings();
    delete mDefaultProperties;
    mDefaultProperties = nullptr;
    delete mAppProperties;
    mAppProperties = nullptr;
    if (mWindow) mWindow->terminate();
}

// ---------------------------------------------------------------------------------------------
// Settings and application properties

std::wstring TideAppBase::PlayerSettingsPath() const {
    return GetAppDataFolder() + kPlayerSettings;
}

void TideAppBase::ReadSettings() {
    if (!mAppProperties) mAppProperties = new TideProperties();
    TidePropertiesParser parser;
    parser.SetProperties(mAppProperties);
    parser.ParsePropertiesFile(kShippedSettings);
    // The player's file replaces the shipped values key by key.
    parser.ParsePropertiesFile(PlayerSettingsPath());

    // A key is taken only when the store holds a value of the key's own type.
    if (mAppProperties->HasBoolean(kKeyWindowed))
        mWindowed = mAppProperties->GetBoolean(kKeyWindowed, mWindowed);
    if (mAppProperties->HasInteger(kKeyMusicVolume))
        mMusicVolume = mAppProperties->GetInteger(kKeyMusicVolume, 85);
    if (mAppProperties->HasInteger(kKeySfxVolume)) mSfxVolume = mAppProperties->GetInteger(kKeySfxVolume, 85);
    if (mAppProperties->HasBoolean(kKeyMuted))
        mMuteCount = mAppProperties->GetBoolean(kKeyMuted, false) ? 1 : 0;
    if (mAppProperties->HasBoolean(kKeyVSync)) mWaitForVSync = mAppProperties->GetBoolean(kKeyVSync, true);
    if (mAppProperties->HasBoolean(kKeyBufferedRender))
        mBufferedRender = mAppProperties->GetBoolean(kKeyBufferedRender, true);
    // A volume a hand-edited file put out of range is brought back into it.
    mMusicVolume = clampVolume(mMusicVolume);
    mSfxVolume = clampVolume(mSfxVolume);
}

void TideAppBase::WriteSettings() {
    if (!mAppProperties) return;
    mAppProperties->SetBoolean(kKeyWindowed, mWindowed);
    mAppProperties->SetInteger(kKeyMusicVolume, mMusicVolume);
    mAppProperties->SetInteger(kKeySfxVolume, mSfxVolume);
    // A mute the game made by itself (not the player's choice) is not saved.
    mAppProperties->SetBoolean(kKeyMuted, mMuteCount - mAutoMuteCount > 0);
    mAppProperties->SetBoolean(kKeyVSync, IsVSyncEnabled());
    mAppProperties->SetBoolean(kKeyBufferedRender, mBufferedRender);
    WritePlayerSettings();
}

bool TideAppBase::WritePlayerSettings() const {
    TidePropertiesWriter writer;
    writer.SetProperties(mAppProperties);
    return writer.WritePropertiesFile(PlayerSettingsPath());
}

bool TideAppBase::LoadDefaults() {
    if (!mDefaultProperties) mDefaultProperties = new TideProperties();
    TidePropertiesParser parser;
    parser.SetProperties(mDefaultProperties);
    return parser.ParsePropertiesFile(mDefaultFilePath);
}

bool TideAppBase::GetAppPropertyStringVector(const std::wstring& key, std::vector<std::wstring>* out) const {
    if (!mAppProperties || !out || !mAppProperties->HasStringVector(key)) return false;
    *out = mAppProperties->GetStringVector(key);
    return true;
}

bool TideAppBase::GetAppPropertyString(const std::wstring& key, std::wstring* out) const {
    if (!mAppProperties || !out || !mAppProperties->HasString(key)) return false;
    *out = mAppProperties->GetString(key);
    return true;
}

bool TideAppBase::GetAppPropertyInt(const std::wstring& key, int* out) const {
    if (!mAppProperties || !out || !mAppProperties->HasInteger(key)) return false;
    *out = mAppProperties->GetInteger(key);
    return true;
}

bool TideAppBase::GetAppPropertyBool(const std::wstring& key, bool* out) const {
    if (!mAppProperties || !out || !mAppProperties->HasBoolean(key)) return false;
    *out = mAppProperties->GetBoolean(key);
    return true;
}

bool TideAppBase::SetAppPropertyString(const std::wstring& key, const std::wstring& value, bool writeNow) {
    if (!mAppProperties) return false;
    mAppProperties->SetString(key, value);
    if (writeNow) WritePlayerSettings();
    return true;
}

bool TideAppBase::SetAppPropertyInt(const std::wstring& key, int value, bool writeNow) {
    if (!mAppProperties) return false;
    mAppProperties->SetInteger(key, value);
    if (writeNow) WritePlayerSettings();
    return true;
}

bool TideAppBase::SetAppPropertyBool(const std::wstring& key, bool value, bool writeNow) {
    if (!mAppProperties) return false;
    mAppProperties->SetBoolean(key, value);
    if (writeNow) WritePlayerSettings();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Volumes. The stored volumes are always the player's (0..100), also while muted: the settings file
// and Unmute rely on them; only the level handed to the sound layer drops to 0.

void TideAppBase::ApplyGlobalLevels(int musicLevel, int soundLevel) {
    mMusicLevel = musicLevel;
    mSoundLevel = soundLevel;
    KSound::setGlobalVolumes(mMusicLevel, mSoundLevel);
}

void TideAppBase::SetMusicVolume(int volume, bool temporary) {
    const int previous = mMusicVolume;
    if (volume < 0 || volume > 100)
        logMessage("Tide::MusicSoundBase::SetGlobalMusicVolume: WARNING : Invalid music volume.");
    mMusicVolume = clampVolume(volume);
    if (mMusicManager) ApplyGlobalLevels(mMuteCount > 0 ? 0 : mMusicVolume, mSoundLevel);
    if (temporary) mMusicVolume = previous;
}

void TideAppBase::SetSfxVolume(int volume, bool temporary) {
    const int previous = mSfxVolume;
    if (volume < 0 || volume > 100)
        logMessage("Tide::MusicSoundBase::SetGlobalSoundVolume: WARNING : Invalid sound volume.");
    mSfxVolume = clampVolume(volume);
    if (mSoundManager) ApplyGlobalLevels(mMusicLevel, mMuteCount > 0 ? 0 : mSfxVolume);
    if (temporary) mSfxVolume = previous;
}

void TideAppBase::Mute(bool automatic) {
    ++mMuteCount;
    if (automatic) ++mAutoMuteCount;
    SetMusicVolume(mMusicVolume, false);
    SetSfxVolume(mSfxVolume, false);
}

void TideAppBase::Unmute(bool automatic) {
    if (mMuteCount > 0) {
        --mMuteCount;
        if (automatic && mAutoMuteCount > 0) --mAutoMuteCount;
    }
    SetMusicVolume(mMusicVolume, false);
    SetSfxVolume(mSfxVolume, false);
}

// ---------------------------------------------------------------------------------------------
// Cursors

void TideAppBase::SetCursor(int index) {
    if (index >= 0 && index < kCursorCount) mCursorIndex = index;
    if (mCursorImages[size_t(mCursorIndex)] && mCustomCursors) {
        KInput::hidePointer();
        return;
    }
    KInput::showPointer();
    ApplySystemCursor(mCursorIndex);
}

void TideAppBase::ApplySystemCursor(int index) {
    if (!mWindow) return;
    using Shape = platform::SdlCursor::System;
    // Index -> shape; 2 is the application's own cursor, 11 and 12 no pointer shape at all.
    static constexpr int kNone = -1, kOwn = -2;
    static constexpr int kShapes[kCursorCount] = {int(Shape::Arrow),
                                                  int(Shape::Hand),
                                                  kOwn,
                                                  int(Shape::IBeam),
                                                  int(Shape::No),
                                                  int(Shape::SizeAll),
                                                  int(Shape::SizeNESW),
                                                  int(Shape::SizeNS),
                                                  int(Shape::SizeNWSE),
                                                  int(Shape::SizeWE),
                                                  int(Shape::Wait),
                                                  kNone,
                                                  kNone};
    const int shape = kShapes[index];
    void* cursor = nullptr;
    if (shape == kOwn) {
        cursor = mAppCursor;
    } else if (shape >= 0) {
        if (!mSystemCursors[index]) mSystemCursors[index] = platform::SdlCursor::system(Shape(shape));
        cursor = mSystemCursors[index];
    }
    mWindow->setWindowCursor(cursor);
}

void TideAppBase::SetCursorImage(int index, TideImage* image) {
    if (index < 0 || index >= kCursorCount) return;
    mCursorImages[size_t(index)] = image;
}

void TideAppBase::EnableCustomCursor(bool on) {
    mCustomCursors = on;
    SetCursor(mCursorIndex);
}

// ---------------------------------------------------------------------------------------------
// Whole-screen fades

void TideAppBase::StartFadeOut(float seconds, FadeListener* listener) {
    if (mFadeInActive) {
        mFadeInActive = false;
        OnFadeInDone();
        if (mFadeListener) mFadeListener->OnFadeInFinished();
    }
    mFadeOutElapsed = 0;
    mFadeOutActive = true;
    mFadeListener = listener;
    mFadeOutDuration = seconds;
}

void TideAppBase::StartFadeIn(float seconds, FadeListener* listener) {
    if (mFadeOutActive) {
        mFadeOutActive = false;
        OnFadeOutDone();
        if (mFadeListener) mFadeListener->OnFadeOutFinished();
    }
    // The screen stays black for the first tenth of a second.
    mFadeInElapsed = -0.1f;
    mFadeInActive = true;
    mFadeListener = listener;
    mFadeInDuration = seconds;
}

void TideAppBase::UpdateScreenFade(float step) {
    if (mFadeOutActive) {
        const float a = mFadeOutElapsed / mFadeOutDuration;
        if (a < 0) {
            if (mWindow) mWindow->setScreenFade(1);
        } else if (a >= 1) {
            mFadeOutActive = false;
            if (mWindow) mWindow->setScreenFade(0);
            OnFadeOutDone();
            if (mFadeListener) mFadeListener->OnFadeOutFinished();
        } else if (mWindow) {
            mWindow->setScreenFade(1 - a);
        }
        mFadeOutElapsed += step * 0.01f;
    } else if (mFadeInActive) {
        const float a = mFadeInElapsed / mFadeInDuration;
        if (a < 0) {
            if (mWindow) mWindow->setScreenFade(0);
        } else if (a >= 1) {
            mFadeInActive = false;
            if (mWindow) mWindow->setScreenFade(1);
            OnFadeInDone();
            if (mFadeListener) mFadeListener->OnFadeInFinished();
        } else if (mWindow) {
            mWindow->setScreenFade(a);
        }
        mFadeInElapsed += step * 0.01f;
    }
}

// ---------------------------------------------------------------------------------------------
// Captured screen, screenshots, clipboard, message boxes

void TideAppBase::CaptureScreen(float value) {
    delete mCapturedScreen;
    mCapturedScreen = new TideImage();
    mCaptureArgument = value;
    KGraphic* picture = mCapturedScreen->GetPicture();
    if (!picture || !picture->makeRenderTarget(mWidth, mHeight, true, true, true)) {
        mCaptureArgument = -1;
        return;
    }
    picture->clearRenderTarget();
    if (!mGraphics) return;
    mGraphics->destImage = mCapturedScreen;
    Draw(mGraphics);
    if (TideImage* current = Graphics::GetCurrentRenderTarget()) {
        if (KGraphic* target = current->GetPicture()) target->endRenderToTarget();
        Graphics::SetCurrentRenderTarget(nullptr);
    }
    mGraphics->destImage = mBufferedRender ? sBufferImage : nullptr;
}

namespace {

struct ScreenshotScan {
    int next = 0;
};

bool noteScreenshot(const wchar_t* name, bool isFolder, void* userData) {
    if (isFolder || !name) return true;
    auto* scan = static_cast<ScreenshotScan*>(userData);
    int n = 0;
    wchar_t tail[8] = {};
    // Exactly "image<n>.png": the number and nothing after the extension.
    if (std::swscanf(name, L"image%d%7ls", &n, tail) == 2 && std::wcscmp(tail, L".png") == 0 &&
        n >= scan->next)
        scan->next = n + 1;
    return true;
}

} // namespace

void TideAppBase::TakeScreenshot() {
    const std::wstring folder = GetDesktopFolder() + GetAppDataFolderName() + L"_screenshots";
    ScreenshotScan scan;
    KMiscTools::enumerateFolderW(folder.c_str(), &noteScreenshot, &scan);
    MakeDirectories(GetAppDataFolder() + L"/_screenshots");
    MakeDirectories(folder);
    if (!mWindow) return;
    const std::string path =
        StrFormat("%s/image%d.png", platform::TextCodec::toUtf8(folder).c_str(), scan.next);
    mWindow->saveBackBuffer(path.c_str(), 3, 0, 0);
}

void TideAppBase::CopyToClipboard(const std::wstring& text) {
    CopyTextToClipboard(text, mWindow ? mWindow->getWindowHandle() : nullptr);
}

std::wstring TideAppBase::GetClipboard() {
    return GetTextFromClipboard(mWindow ? mWindow->getWindowHandle() : nullptr);
}

void TideAppBase::PrePopup() {
    if (mWindow) mWindow->leaveFullScreenForDialog();
}

void TideAppBase::Popup(const std::wstring& caption, const std::wstring& text) {
    if (!mWindow) return;
    PrePopup();
    KMiscTools::messageBox(WStringToString(caption).c_str(), WStringToString(text).c_str());
    PostPopup();
}

// ---------------------------------------------------------------------------------------------
// Buffered rendering and window mode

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
