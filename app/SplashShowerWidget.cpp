/*
 * Shows a series of logos, each fading in and then held, and calls the start-intro callback after
 * the last. The constructor reads the logos from the streaming settings or from splashes.xml and
 * keeps those with a usable picture. UpdateF then advances the state, the time and the index, and
 * Draw paints from these without changing them. mImages and mDescriptions are parallel lists, so
 * mIndex must address the same logo in both.
 */
#include "app/SplashShowerWidget.h"

#include "core/CommandLine.h"
#include "core/CommonHelpers.h"
#include "app/TideAppBase.h"
#include "core/XMLElement.h"
#include "core/XMLParser.h"
#include "engine/KLog.h"
#include "framework/Graphics.h"
#include "framework/ImageManager.h"
#include "framework/TideImage.h"
#include "framework/WidgetManager.h"

#include <cmath>
#include <cwchar>
#include <utility>

namespace Tide {
namespace {

constexpr Color kBackground{0, 53, 101, 255};
constexpr Color kDoneBackground{0, 0, 0, 255};

// A time attribute, read as "%f" reads it. A missing, unreadable, negative or endless time is 0:
// the logo then fades in or leaves at once instead of dividing by zero or never moving on.
float ReadTime(const XMLElement& element, const wchar_t* name) {
    const std::wstring text = element.GetAttribute(name, L"");
    float value = 0;
    if (std::swscanf(text.c_str(), L"%f", &value) != 1) return 0;
    if (!std::isfinite(value) || value < 0) return 0;
    return value;
}

} // namespace

// ---- SplashImage ----

SplashShowerWidget::SplashImage::SplashImage(const std::wstring& fileName,
                                             const std::vector<std::wstring>& additionalFileNames) {
    std::vector<std::wstring> names;
    names.push_back(fileName);
    names.insert(names.end(), additionalFileNames.begin(), additionalFileNames.end());
    for (const std::wstring& name : names) {
        TideImage* image = ImageManager::CreateImageFromFile(name, true);
        // An empty picture has no proportions to keep; it is as good as a missing one.
        if (image && (image->GetWidth() <= 0 || image->GetHeight() <= 0)) {
            delete image;
            image = nullptr;
        }
        if (!image) {
            logMessage("Tide: SplashShowerWidget: Error: cannot load logo image \"%s\"",
                       WStringToString(name).c_str());
            continue;
        }
        mImages.push_back(image);
    }
    // Stable exchange sort by width, narrowest first.
    for (size_t i = 0; i + 1 < mImages.size(); ++i)
        for (size_t j = 0; j + 1 < mImages.size() - i; ++j)
            if (mImages[j]->GetWidth() > mImages[j + 1]->GetWidth()) std::swap(mImages[j], mImages[j + 1]);
}

SplashShowerWidget::SplashImage::~SplashImage() {
    for (TideImage* image : mImages)
        delete image;
}

// Returns the narrowest picture that covers the width, which depends on the sorting in the
// constructor. With widths 800, 1280 and 1920, a window of 1024 gets 1280, and one of 2560 gets
// the widest, 1920.
TideImage* SplashShowerWidget::SplashImage::GetBestImage(int width) const {
    for (TideImage* image : mImages)
        if (image->GetWidth() >= width) return image;
    return mImages.empty() ? nullptr : mImages.back();
}

// ---- Reading the logo list ----

std::vector<SplashShowerWidget::SplashDescription>
SplashShowerWidget::ReadSplashesFile(const std::wstring& path) {
    std::vector<SplashDescription> out;
    XMLParser parser;
    if (!parser.OpenFile(path)) return out;
    XMLElement element;
    while (parser.NextElement(&element)) {
        if (element.type != 1 || element.value != L"Splash" || element.section != L"Splashes") continue;
        SplashDescription d;
        d.fileName = element.GetAttribute(L"fileName", L"");
        d.showingTime = ReadTime(element, L"showingTime");
        d.showedTime = ReadTime(element, L"showedTime");
        // Numbering starts at 1 and the first gap ends it: with 1, 2 and 4 present, number 4 is
        // not read.
        for (int n = 1;; ++n) {
            const std::wstring name = StrFormatW(L"additionFileName%d", n);
            if (!XMLElement::HasAttribute(&element, name)) break;
            d.additionalFileNames.push_back(element.GetAttribute(name, L""));
        }
        out.push_back(std::move(d));
    }
    // A parse error is only logged; the logos read before it are still returned.
    if (parser.HasFailed())
        logMessage("Tide: SplashShowerWidget: Error: %s", WStringToString(parser.GetErrorText()).c_str());
    return out;
}

// Entries with the same order are sizes of one logo: the first gives the main file and the later
// ones the additional files. The result keeps the order of first appearance and is not sorted, so
// orders 2, 1, 2 give logo 2 with two files, then logo 1.
std::vector<SplashShowerWidget::SplashDescription>
SplashShowerWidget::FromStreamingEntries(const std::vector<SplashScreenEntry>& entries) {
    std::vector<SplashDescription> out;
    for (const SplashScreenEntry& entry : entries) {
        SplashDescription* same = nullptr;
        for (SplashDescription& d : out)
            if (d.id == entry.order) same = &d;
        if (same) {
            same->additionalFileNames.push_back(entry.fileName);
            continue;
        }
        SplashDescription d;
        d.id = entry.order;
        d.fileName = entry.fileName;
        d.showingTime = kStreamingShowingTime;
        d.showedTime = kStreamingShowedTime;
        out.push_back(std::move(d));
    }
    return out;
}

// Scales the logo to the window's height and centres it. A 1000 x 500 picture in a 1280 x 600
// window has ratio 2 and width 1200, so x is 40. In a 1000 x 600 window x becomes -100, and the
// logo is cut equally on both sides instead of being squeezed.
Rect SplashShowerWidget::PlaceLogo(int imageWidth, int imageHeight, int width, int height) {
    // Every step in single precision, as the logos have always been placed.
    const float ratio = float(imageWidth) / float(imageHeight);
    const float scaled = std::ceil(ratio * float(height));
    const float x0 = float(width) * 0.5f - scaled * 0.5f;
    const float drawnWidth = (float(width) - x0) - x0;
    return Rect{int(x0), 0, int(drawnWidth), height - 1};
}

// ---- The widget ----

SplashShowerWidget::SplashShowerWidget(TideAppBase* app, std::function<void()> startIntro)
    : mApp(app), mStartIntro(std::move(startIntro)) {
    if (mApp && mApp->GetWidgetManager()) mApp->GetWidgetManager()->AddWidget(this);
    mWidth = mApp ? mApp->GetWidth() : 0;
    mHeight = mApp ? mApp->GetHeight() : 0;
    Resize(0, 0, mWidth, mHeight);

    if (!FileExists("noLogos")) {
        std::vector<SplashDescription> all = IsStreamingMode()
                                                 ? FromStreamingEntries(GetStreamingConfig().splashScreens)
                                                 : ReadSplashesFile(L"splashes.xml");
        // A logo none of whose pictures loads is left out rather than shown as an empty hold.
        for (SplashDescription& d : all) {
            auto* image = new SplashImage(d.fileName, d.additionalFileNames);
            if (image->IsEmpty()) {
                delete image;
                continue;
            }
            // Both lists grow together here and nowhere else, which keeps their indices matched
            // when a logo is dropped.
            mImages.push_back(image);
            mDescriptions.push_back(std::move(d));
        }
    }
    // With no logo to show, the widget is done from the start. The callback waits for the first
    // UpdateF instead of running while the widget is still being constructed.
    if (size_t(mIndex) >= mDescriptions.size()) {
        mState = kStateDone;
        mStartIntroPending = true;
    }
}

SplashShowerWidget::~SplashShowerWidget() {
    for (SplashImage* image : mImages)
        delete image;
}

void SplashShowerWidget::HandOver() {
    if (mStartIntro) mStartIntro();
}

void SplashShowerWidget::UpdateF(float step) {
    if (mStartIntroPending) {
        // Cleared before the call, so the callback is not started a second time from here.
        mStartIntroPending = false;
        HandOver();
    }
    if (mApp && (mApp->GetWidth() != mWidth || mApp->GetHeight() != mHeight)) {
        mWidth = mApp->GetWidth();
        mHeight = mApp->GetHeight();
        Resize(0, 0, mWidth, mHeight);
    }
    // Logo times count in tenths of the step's unit: a showingTime of 5 is over once the steps add
    // up to 0.5.
    const float d = step * 10.0f;
    switch (mState) {
    case kStateWaiting:
        mTime += d;
        if (mTime > kInitialWait) {
            mState = kStateFadingIn;
            mTime = 0;
        }
        break;
    case kStateFadingIn: {
        const float showing = mDescriptions[size_t(mIndex)].showingTime;
        // A logo without a fade-in time is shown at once.
        mAlpha = showing > 0 ? int(255 - (showing - mTime) / showing * 255) : 255;
        mTime += d;
        if (mTime >= showing) {
            mState = kStateShowing;
            mTime = 0;
        }
        break;
    }
    case kStateShowing:
        mAlpha = 255;
        mTime += d;
        if (mTime >= mDescriptions[size_t(mIndex)].showedTime) {
            // The next logo goes straight to its fade-in, as the initial wait happens only once.
            // Resetting the alpha matters because Draw can run before the next UpdateF and would
            // otherwise flash the new logo at full strength.
            mTime = 0;
            mState = kStateFadingIn;
            ++mIndex;
            mAlpha = 0;
            // Leaving the fading state here keeps the next update from reading mDescriptions past
            // its end.
            if (size_t(mIndex) >= mDescriptions.size()) {
                mState = kStateDone;
                HandOver();
            }
        }
        break;
    default:
        break;
    }
    MarkDirty();
}

void SplashShowerWidget::OnMouseDown(int, int, int, int) {
    // A click cuts short only the hold. It pushes the time past the limit and leaves the change of
    // logo to the next UpdateF, so the index moves in one place; clicks during the wait or a
    // fade-in do nothing.
    if (mState == kStateShowing) mTime = mDescriptions[size_t(mIndex)].showedTime + 1;
}

void SplashShowerWidget::DrawLogo(Graphics& g, size_t index) {
    TideImage* image = mImages[index]->GetBestImage(mWidth);
    if (!image) return;
    const Rect r = PlaceLogo(image->GetWidth(), image->GetHeight(), mWidth, mHeight);
    g.DrawImage(image, r.x, r.y, r.width, r.height);
}

void SplashShowerWidget::Draw(Graphics& g) {
    // The background covers the whole window: a fill one pixel narrower and lower left the window's
    // last column and row black wherever the logo does not reach (its own last row, for one).
    g.PushState();
    if (mState == kStateFadingIn || mState == kStateShowing) {
        g.SetColor(kBackground);
        g.FillRect(0, 0, mWidth, mHeight);
        // Earlier logos are drawn first, without the alpha, so the new one fades in over them and
        // not over the bare background.
        for (size_t i = 0; i < size_t(mIndex); ++i)
            DrawLogo(g, i);
        g.SetColorizeImages(true);
        g.SetColor(Color{255, 255, 255, mAlpha});
        // Once done, the last logo stays up on black. While waiting, or when there were no logos
        // at all, nothing is painted here.
        DrawLogo(g, size_t(mIndex));
    } else if (mState == kStateDone && !mDescriptions.empty()) {
        g.SetColor(kDoneBackground);
        g.FillRect(0, 0, mWidth, mHeight);
        DrawLogo(g, mDescriptions.size() - 1);
    }
    g.PopState();
}

} // namespace Tide
