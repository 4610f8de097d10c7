#pragma once
#include "core/Rect.h"
#include "framework/Widget.h"

#include <functional>
#include <string>
#include <vector>

namespace Tide {

class Graphics;
class TideAppBase;
class TideImage;
struct SplashScreenEntry;

// The start-up logos: a full-window widget that fades each publisher and studio logo in over the
// previous one on a dark blue ground, holds it, and hands over to the intro when the last one is
// done. The logos come from "splashes.xml" beside the executable, or from the streaming
// configuration in streaming mode; a file named "noLogos" in the current folder skips them all.
// The game's application creates it and deletes it once the intro has faded in.
class SplashShowerWidget : public Widget {
public:
    // One logo. Times are in ms: the fade-in, then the hold at full opacity.
    struct SplashDescription {
        int id = 0; // merges streaming entries of one logo; 0 for "splashes.xml"
        std::wstring fileName;
        float showingTime = 0;
        float showedTime = 0;
        std::vector<std::wstring> additionalFileNames; // further sizes of the same logo
    };

    // The pictures of one logo in every size it comes in, narrowest first.
    class SplashImage {
    public:
        // Sizes that cannot be loaded are left out (with a log line).
        SplashImage(const std::wstring& fileName, const std::vector<std::wstring>& additionalFileNames);
        virtual ~SplashImage();
        SplashImage(const SplashImage&) = delete;
        SplashImage& operator=(const SplashImage&) = delete;

        // The narrowest picture at least `width` wide, else the widest; null when none loaded.
        TideImage* GetBestImage(int width) const;
        bool IsEmpty() const { return mImages.empty(); }

    private:
        std::vector<TideImage*> mImages;
    };

    enum State { kStateWaiting = 0, kStateFadingIn = 1, kStateShowing = 2, kStateDone = 3 };

    static constexpr float kStreamingShowingTime = 300;
    static constexpr float kStreamingShowedTime = 3000;
    static constexpr float kInitialWait = 500;

    // `startIntro` is the hand-over to the intro, called once when the logos are done (at the
    // first update when there are none).
    SplashShowerWidget(TideAppBase* app, std::function<void()> startIntro);
    ~SplashShowerWidget() override;

    // `step` in 10 ms units.
    void UpdateF(float step) override;
    void Draw(Graphics& g) override;
    // A click while a logo is fully shown skips the rest of its hold.
    void OnMouseDown(int x, int y, int button, int clicks) override;

    int GetState() const { return mState; }
    int GetIndex() const { return mIndex; }
    int GetAlpha() const { return mAlpha; }
    float GetStateTime() const { return mTime; }
    size_t GetLogoCount() const { return mDescriptions.size(); }

    // The logos of a "splashes.xml"; none when the file cannot be read.
    static std::vector<SplashDescription> ReadSplashesFile(const std::wstring& path);
    // The logos of the streaming configuration: entries with the same order number are sizes of
    // one logo.
    static std::vector<SplashDescription> FromStreamingEntries(const std::vector<SplashScreenEntry>& entries);
    // Where a logo of the given size is drawn in a widget of the given size: as high as the widget
    // and centred across it.
    static Rect PlaceLogo(int imageWidth, int imageHeight, int width, int height);

private:
    void DrawLogo(Graphics& g, size_t index);
    void HandOver();

    TideAppBase* mApp;
    int mWidth = 0;
    int mHeight = 0;
    std::vector<SplashImage*> mImages;
    int mIndex = 0;
    int mState = kStateFadingIn;
    float mTime = 0;
    int mAlpha = 0;
    std::vector<SplashDescription> mDescriptions;
    bool mStartIntroPending = false;
    std::function<void()> mStartIntro;
};

} // namespace Tide
