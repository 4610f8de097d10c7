/*
 * Chooses the mouse pointer, fades the whole window out and in, and copies the screen into an
 * image or a numbered PNG file. One cursor index is kept, and the pointer is worked out again from
 * it whenever the index or the custom-cursor switch is set. A start call only arms a fade;
 * UpdateScreenFade must then be called repeatedly to move it, send the brightness to the window
 * and tell the one shared listener when it ends.
 */
#include "app/TideAppBase.h"

#include "core/CommonHelpers.h"
#include "engine/KGraphic.h"
#include "engine/KInput.h"
#include "engine/KMiscTools.h"
#include "engine/KWindow.h"
#include "framework/Graphics.h"
#include "framework/TideImage.h"
#include "platform/SdlCursor.h"
#include "platform/TextCodec.h"

#include <cwchar>

// The application's screen services: cursors, whole-screen fades, the captured screen,
// screenshots, the clipboard and message boxes.

namespace Tide {

// ---- Cursors ----

void TideAppBase::SetCursor(int index) {
    // An index out of range keeps the previous one, but the pointer is still applied again.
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
        // Each system cursor is made on first use and kept, so later changes reuse it.
        if (!mSystemCursors[index]) mSystemCursors[index] = platform::SdlCursor::system(Shape(shape));
        cursor = mSystemCursors[index];
    }
    mWindow->setWindowCursor(cursor);
}

// Only the pointer is stored and nothing is refreshed: a new image for the current index takes
// effect at the next SetCursor. Null brings the system shape back.
void TideAppBase::SetCursorImage(int index, TideImage* image) {
    if (index < 0 || index >= kCursorCount) return;
    mCursorImages[size_t(index)] = image;
}

void TideAppBase::EnableCustomCursor(bool on) {
    mCustomCursors = on;
    SetCursor(mCursorIndex);
}

// ---- Whole-screen fades ----

void TideAppBase::StartFadeOut(float seconds, FadeListener* listener) {
    // A running fade-in is ended early, and its listener is told before the new one replaces it in
    // the shared field.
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
        // The level is sent before time advances, so the first update shows full brightness. With
        // a duration of 0.5 and 0.25 elapsed, a is 0.5 and the window gets 0.5.
        const float a = mFadeOutElapsed / mFadeOutDuration;
        if (a < 0) {
            if (mWindow) mWindow->setScreenFade(1);
        } else if (a >= 1) {
            // Cleared before the callbacks, so a listener that starts a fade-in from here is not
            // told a second time that the fade-out ended.
            mFadeOutActive = false;
            if (mWindow) mWindow->setScreenFade(0);
            OnFadeOutDone();
            if (mFadeListener) mFadeListener->OnFadeOutFinished();
        } else if (mWindow) {
            mWindow->setScreenFade(1 - a);
        }
        // A step counts hundredths of a second: 4 adds 0.04.
        mFadeOutElapsed += step * 0.01f;
    } else if (mFadeInActive) {
        const float a = mFadeInElapsed / mFadeInDuration;
        // From -0.1 with steps of 4, the updates at -0.1, -0.06 and -0.02 stay black; the next, at
        // 0.02 of 0.5, sends 0.04.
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

// ---- Captured screen, screenshots, clipboard, message boxes ----

void TideAppBase::CaptureScreen(float value) {
    // The earlier capture is freed here, so pointers to it must not be kept across calls.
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
    // Draw may leave a render target open; it is ended and forgotten so that later drawing does
    // not go into the capture.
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

// image7.png makes the next number 8. Gaps are not filled, and a negative number never passes the
// test against next, which starts at 0.
bool noteScreenshot(const wchar_t* name, bool isFolder, void* userData) {
    if (isFolder || !name) return true;
    auto* scan = static_cast<ScreenshotScan*>(userData);
    int n = 0;
    // Seven characters and the terminator fit; a longer tail such as .png.bak is cut to .png.ba
    // and still differs from .png.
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

} // namespace Tide
