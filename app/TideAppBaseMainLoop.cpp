/*
 * Drives the application frame by frame, from PreLoop through repeated RunFrame calls to Shutdown.
 * Each frame measures and limits its time, hands queued input to the widgets, runs as many fixed
 * updates as the accumulated time allows plus one variable update, then draws and presents. Engine
 * events enter through EngineEventCallback; input waits in mEventQueue until ProcessEvents, while
 * activation changes act at once. mFrameDepth holds back widget deletion until the frame has
 * ended. The loading thread reports back through mLoadingThreadDone, which FixedUpdate picks up on
 * the loop's side.
 */
#include "app/TideAppBase.h"

#include "app/TideAppBaseInternal.h"
#include "core/FrameWait.h"
#include "core/TideProperties.h"
#include "engine/KGraphic.h"
#include "engine/KInput.h"
#include "engine/KLog.h"
#include "engine/KMiscTools.h"
#include "engine/KSound.h"
#include "engine/KSysThread.h"
#include "engine/KWindow.h"
#include "framework/AppServices.h"
#include "framework/FontManager.h"
#include "framework/Graphics.h"
#include "framework/ImageManager.h"
#include "framework/MusicManager.h"
#include "framework/SoundManager.h"
#include "framework/TideImage.h"
#include "framework/Widget.h"
#include "framework/WidgetManager.h"
#include "platform/EndRequest.h"
#include "platform/ExitSave.h"
#include "platform/SingleInstance.h"
#include "platform/WinMessages.h"

#include <vector>

// The application's main loop: the frame clock and cap, the fixed updates, drawing and
// presenting; the engine's events queued and handed to the widgets; deferred deletion, the
// loading thread and shutdown.

namespace Tide {

using TideAppBaseInternal::g_appInactive;

namespace {

// An event type no window procedure makes; it goes to its own hook.
constexpr int kEngineEventHook = 103;

} // namespace

// ---- Main loop ----

uint32_t TideAppBase::GetAppTime() {
    // The first call only records the raw reading and leaves the application clock where it is. A
    // stored 0 means that no reading has been taken yet.
    if (mClockLastRaw == 0) {
        mClockLastRaw = uint32_t(KMiscTools::getMilliseconds());
        return mClockMs;
    }
    const uint32_t raw = uint32_t(KMiscTools::getMilliseconds());
    // Unsigned subtraction read as a signed number survives a wrap of the raw counter: from
    // 0xFFFFFFF0 to 0x10 gives 32, not a huge step back.
    const int32_t d = int32_t(raw - mClockLastRaw);
    // If the raw counter goes backwards, the clock still advances, by the average step so far and
    // at most kMaxClockStepMs, so callers do not see time reverse.
    if (d < 0) {
        mClockMs +=
            mClockAverageStep < uint32_t(kMaxClockStepMs) ? mClockAverageStep : uint32_t(kMaxClockStepMs);
    } else if (d > kMaxClockStepMs) {
        // A long gap, such as a suspended process, counts as one maximum step instead of a jump.
        mClockMs += uint32_t(kMaxClockStepMs);
    } else if (d > 0) {
        // Running mean in whole milliseconds: an average of 16 over 3 steps and a new step of 20
        // give (48 + 20) / 4 = 17.
        mClockAverageStep = (mClockAverageStep * mClockStepCount + uint32_t(d)) / (mClockStepCount + 1);
        ++mClockStepCount;
        // Dropping the count back to 1000 keeps recent steps from losing nearly all their weight
        // and keeps the product above small.
        if (mClockStepCount > 5000) mClockStepCount = 1000;
        mClockMs += uint32_t(d);
    }
    mClockLastRaw = raw;
    return mClockMs;
}

// Must run before the first RunFrame. It clears the frame clock so that time spent starting up is
// not simulated, and sets mLoopStarted, which EndAbruptly reads to decide whether to save.
void TideAppBase::PreLoop() {
    if (mQuitting) return;
    InstallCrashHandlers();
    if (mLoadingThreadWanted) StartLoadingThread();
    mLoopRunning = true;
    mLoopStarted = true;
    mLastFrameClock = 0;
    mFrameClockStarted = false;
    mFixedStepAccumulator = 0;
}

void TideAppBase::RunFrame() {
    double now = double(GetAppTime());
    // The first frame only records the clock.
    if (mFrameClockStarted) {
        mFrameElapsed = now - mLastFrameClock;
        // Limits how many fixed updates a stall can cause, so a slow frame does not make the next
        // one slower still.
        if (mFrameElapsed > kMaxFrameMs) mFrameElapsed = kMaxFrameMs;
        // A cap of 60 gives about 16.67 ms. If 10 ms have passed, 6.67 remain and Wait is asked
        // for 6, the fraction being cut off.
        const float minimumFrame = 1000.0f / float(mFrameCap);
        if (double(minimumFrame) > mFrameElapsed) {
            // Hold the frame rate at the cap: sleep most of the wait, spin only its last millisecond.
            const float wait = minimumFrame - float(mFrameElapsed);
            const uint32_t t0 = GetAppTime();
            FrameWait::Wait(int(wait));
            // The wait is measured, not assumed, and added to both values: mFrameElapsed must
            // include it, and now must too, or the next frame would count it a second time.
            const double d = double(GetAppTime() - t0);
            mFrameElapsed += d;
            now += d;
        }
        // Scaling comes after the wait, so it alters simulated time but not the frame rate: at
        // 200, a 16 ms frame counts as 32.
        if (mTimeScale != 100) mFrameElapsed = double(mTimeScale) / 100.0 * mFrameElapsed;
        mFixedStepAccumulator += mFrameElapsed;
    }
    mLastFrameClock = now;
    mFrameClockStarted = true;

    if (mQuitRequested) Quit();
    // While the depth is above zero DeleteQueuedWidgets does nothing, so widgets queued by
    // handlers outlive the events, updates and drawing below.
    ++mFrameDepth;
    if (mWindow) mWindow->processEvents();
    ProcessEvents();

    // A pointer over the bars or outside the window hovers nothing.
    if (mWidgetManager) {
        // Tested every frame rather than on a mouse move, since a pointer that has left the window
        // may send no further moves.
        const int x = KInput::getMouseX(), y = KInput::getMouseY();
        if (x < 0 || x >= mWidth || y < 0 || y >= mHeight) mWidgetManager->MouseExit();
    }

    // What is left carries over to the next frame. Were the step 10 ms, 25 accumulated would run
    // two updates and leave 5; exactly 10 would wait for the next frame.
    while (mFixedStepAccumulator > kFixedStepMs) {
        mFixedStepAccumulator -= kFixedStepMs;
        FixedUpdate();
    }
    // The variable step is in hundredths of a second: 16 ms becomes 1.6.
    UpdateF(float(float(mFrameElapsed) * 0.1f));

    // At most three loading steps a frame, so the screen keeps being drawn. The flag is tested
    // before each one because UpdateLoading may end the loading.
    if (mLoadingStepsActive) {
        for (int i = 0; i < 3 && mLoadingStepsActive; ++i)
            UpdateLoading();
    }

    Draw(mGraphics);
    DrawOverlay(mGraphics);
    Present();
    --mFrameDepth;
    // Has to follow the decrement, as it deletes only at depth zero.
    DeleteQueuedWidgets();

    if (mFontCache) mFontCache->PurgeUnused(false);
    if (mImageCache) mImageCache->PurgeUnused(false);
}

void TideAppBase::FixedUpdate() {
    // The loading thread only raises a flag; its completion is handled here, on the loop's side.
    // Setting mLoadingComplete first makes this block run once per load.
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
    // In buffered mode the frame is in sBufferImage. Rendering to the current target has to end
    // and the target be forgotten first, so that the blit goes to the window.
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
    // The captured screen is blended over the new frame at its own opacity, so it has to come
    // after the buffer image.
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
            // Centres the image on the pointer, less one pixel: a pointer at 100 and a 32 wide
            // image give 100 - 1 - 16 = 83.
            const int x = int(float(KInput::getMouseX()) - 1.0f - w * 0.5f);
            const int y = int(float(KInput::getMouseY()) - 1.0f - h * 0.5f);
            picture->blitAlphaRect(0, 0, w, h, short(x), short(y));
        }
    }
    // Drawn after the buffer, the captured screen and the cursor, so that nothing covers the
    // overlays.
    DrawFpsOverlay();
    DrawDebugOverlay();
    if (mWindow) mWindow->flipBackBuffer(true);
    CountFrame(FrameCounter::Draw);
    if (mBufferedRender && mGraphics) mGraphics->PrepareDraw();
}

// ---- Events ----

bool TideAppBase::EngineEventCallback(KEvent* event) {
    // Events that arrive before the application exists, and those of type 0, are dropped, yet the
    // answer is still true.
    if (sApp && event && event->type != 0) sApp->HandleEngineEvent(event);
    return true;
}

bool TideAppBase::WindowMessageFilter(void* /*window*/, uint32_t message, uint32_t wParam,
                                      int32_t /*lParam*/) {
    if (message == platform::msg::kSysKeyDown) return false;
    // A high word of 1 marks a command that came from an accelerator key; the low word is the
    // command's number.
    if (message == platform::msg::kCommand && (wParam >> 16) == 1 &&
        (wParam & 0xFFFF) == platform::kToggleFullScreenCommand) {
        if (sApp) sApp->ToggleWindowed();
    }
    return true;
}

// Input is only copied into the queue here, so widgets react at one fixed point in the frame.
// Activation and deactivation are handled at once.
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

// Returns whether there was anything to handle. Events queued by a handler during the loop are
// handled in the same call.
bool TideAppBase::ProcessEvents() {
    if (mEventQueue.empty()) return false;
    while (!mEventQueue.empty()) {
        // Copied and removed before it is handed on, since a handler may add to the queue and
        // reach this method again.
        const KEvent event = mEventQueue.front();
        mEventQueue.pop_front();
        // Called before the widget manager, so widgets that read the shared touch fields find the
        // values of the event they are handling.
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
            // Debug keys come first. With debug mode off this returns false, so the toggle below
            // can still turn it on.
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
            // A wheel notch is 120 units: 240 gives 2, -120 gives -1, and a part notch such as 60
            // gives 0.
            if (mWidgetManager) mWidgetManager->MouseWheel(int(event.wheelDelta) / 120);
            break;
        case K_EVENT_UNICHAR:
            if (mWidgetManager) mWidgetManager->KeyChar(int(event.character));
            break;
        // Context menu and touch events are queued as well but end here without reaching a widget.
        default:
            break;
        }
    }
    return true;
}

// Without a window the application counts as active, so FixedUpdate goes on resuming sound.
bool TideAppBase::IsWindowActive() {
    return mWindow ? mWindow->hasFocus() : true;
}

void TideAppBase::OnActivated() {
    if (mWidgetManager) {
        // Walks a copy of the child list, because a widget may add or remove children while it
        // handles the call.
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
    // Settings are saved on going to the background, so they are kept even if the process ends
    // there.
    WriteSettings();
}

// ---- Deferred deletion, loading thread, shutdown ----

void TideAppBase::SafeDeleteWidget(Widget* widget) {
    // A widget may be queued more than once, but a second entry would delete it twice.
    for (Widget* queued : mWidgetsToDelete)
        if (queued == widget) return;
    mWidgetsToDelete.push_back(widget);
}

void TideAppBase::DeleteQueuedWidgets() {
    if (mFrameDepth != 0) return;
    // A widget deleted here may queue more; they go in the same pass.
    for (size_t i = 0; i < mWidgetsToDelete.size(); ++i) {
        // Read by index, since a destructor that queues another widget can reallocate the vector.
        // Entries stay listed until the final clear, so SafeDeleteWidget still recognises those
        // already deleted in this pass.
        Widget* w = mWidgetsToDelete[i];
        delete w;
    }
    mWidgetsToDelete.clear();
}

void TideAppBase::LoadingThreadProc(void* app, void*) {
    auto* self = static_cast<TideAppBase*>(app);
    self->LoadingThreadBody();
    // Set last, so the loop does not treat the load as finished while the body is still working.
    self->mLoadingThreadDone = true;
}

void TideAppBase::StartLoadingThread() {
    if (mLoadingThreadStarted) return;
    // The flags are set before the thread is created; a thread that finished quickly could
    // otherwise have its done flag overwritten with false.
    mLoadingThreadDone = false;
    mLoadingComplete = false;
    mLoadingThreadRunning = true;
    mLoadingThreadStarted = true;
    delete mLoadingThread;
    mLoadingThread = new KSysThread(&TideAppBase::LoadingThreadProc, this);
    mLoadingThread->setPriority(2);
}

// Polls without sleeping until the done flag is raised, then waits on the thread itself. Returns
// at once if no thread was started.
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
    // A total of 0 gives 0 and avoids the division. Otherwise 30 of 40 gives 0.75, and 50 of 40 is
    // held at 1.
    if (!mLoadingThreadStarted || mLoadingProgressTotal == 0) return 0.0f;
    const float ratio = float(mLoadingProgressDone) / float(mLoadingProgressTotal);
    return ratio > 1.0f ? 1.0f : ratio;
}

int TideAppBase::EndAbruptly(const char* reason) {
    TideAppBase* app = sApp;
    // Before PreLoop has run there is nothing to save, so the caller gets a distinct status; after
    // a save it gets 0. The log is closed last on both paths.
    if (app == nullptr || !app->mLoopStarted) {
        logMessage("System: %s; the start ends here", reason);
        closeLogFile();
        return kAbruptStartEndStatus;
    }
    logMessage("System: %s; the game saves and ends", reason);
    app->SaveBeforeAbruptEnd();
    logMessage("System: the profile and settings are saved; the process ends here");
    closeLogFile();
    return 0;
}

void TideAppBase::Shutdown() {
    // However the game came here, its end has begun: a copy started now waits for it to go, and the
    // end's bound runs.
    platform::EndRequest::request();
    DeleteQueuedWidgets();
    mLoopRunning = false;
    // The loading thread must end before the managers below are deleted, since its body may still
    // be using them.
    WaitForLoadingThread();
    logMessage("Seconds       = %g\r\n", double(GetAppTime()) / 1000.0);
    PreShutdown();
    // PreShutdown may have queued more widgets, so the queue is emptied again while the resource
    // managers still exist.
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
        // Each stream is released while the manager that owns the call still exists.
        for (int id = 0; id < MusicManager::kStreamCount; ++id)
            mMusicManager->ReleaseStream(id);
        delete mMusicManager;
        mMusicManager = nullptr;
        AppServices::SetMusicManager(nullptr);
    }
    // Comes before the property objects are deleted, so the settings are written while those are
    // still there.
    WriteSettings();
    delete mDefaultProperties;
    mDefaultProperties = nullptr;
    delete mAppProperties;
    mAppProperties = nullptr;
    if (mWindow) mWindow->terminate();
    // The game is over for this process: a copy started now (or a later start-up in this process,
    // as tests and benchmarks make) must be able to take the instance name.
    platform::SingleInstance::release();
}

} // namespace Tide
