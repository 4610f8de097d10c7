#pragma once
#include "framework/BaseGameObj.h"
#include "framework/ObjScene.h"
#include "framework/SharedItemRef.h"
#include "framework/TideFont.h"

#include <cstdint>
#include <functional>
#include <string>

class KTextFace;

namespace Tide {

class ResourceManager;

// The game object that shows one line of text in a font resource: aligned in the object's box,
// with letter spacing, an optional outline font drawn behind it, and an automatic fit that shrinks
// the font in half-point steps until the line fits the box width. The font comes from the
// resource manager or, by default, from the scene.
class Text : public BaseGameObj {
public:
    static constexpr float kMinFitSize = 2.0f;
    static constexpr float kFitStep = 0.5f;

    explicit Text(ObjScene* scene);

    void SetSize(float width, float height) override;
    void UpdateActions(float step) override;
    void Draw(Graphics& g) override;
    void SetBrightness(float factor) override;
    void OnScreenResized() override {}

    virtual void DrawText(Graphics& g);
    virtual void SetText(const std::wstring& text);
    virtual void SetFontSize(float size);
    // 0 left, 1 centre, 2 right.
    virtual void SetAlignment(int alignment);
    virtual void SetSpacing(float spacing);
    virtual void SetAutoFit(bool on);

    // A negative size takes the font's own size.
    void SetFont(const std::wstring& id, float size);
    void SetFont(const std::string& id, float size);
    void SetOutlineFont(const std::wstring& id);
    void SetOutlineFont(const std::string& id);
    void SetOutlineColor(int32_t r, int32_t g, int32_t b, int32_t a);
    // Shows the string table's text for `key`.
    void SetTextId(const std::wstring& key);

    std::wstring GetText() const { return mText; }
    std::wstring GetTextId() const { return mTextKey; }
    float GetFontSize() const { return mCurrentSize; }
    float GetBaseSize() const { return mBaseSize; }
    float GetFontScale() const { return mFontScale; }
    float GetTextWidth() const { return mTextWidth; }
    int GetAlignment() const { return mAlignment; }
    float GetSpacing() const { return mSpacing; }
    bool GetAutoFit() const { return mAutoFit; }
    bool IsFitting() const { return mFitting; }
    bool GetPixelSnap() const { return mPixelSnap; }
    Color GetOutlineColor() const { return Color{mOutlineRed, mOutlineGreen, mOutlineBlue, mOutlineAlpha}; }
    TideFont* GetFont() const { return mFont; }
    TideFont* GetOutlineFont() const { return mOutlineFont; }
    std::wstring GetFontId() const { return mFontId; }
    void SetResourceManager(ResourceManager* manager) { mResourceManager = manager; }

    // Whether texts made from now on snap to whole pixels while they stand still; creators turn it
    // off around building texts that move. On at start.
    static void SetPixelSnapDefault(bool snap);
    static bool GetPixelSnapDefault();
    // The developer switch that outlines every text object's box.
    static void SetShowOutlines(bool show);
    static bool GetShowOutlines();

protected:
    // The text's width in object units at the current size.
    float WidthInObjectUnits() const;
    void RecomputeTextWidth();
    void FitToWidth();
    // The fit both text forms share: from the owner's size down in half-point steps while `extent`
    // (the text's size in object units) is larger than `limit`, never below the smallest size.
    void ShrinkToFit(const std::function<float()>& extent, float limit);
    const ObjScene::View& GroupView() const;
    // The faces' colours and blend for one pass; `highlight` draws white and additive.
    void PrepareFaces(bool highlight);
    void DrawBoxOutline(Graphics& g);
    static float FontSizeOf(const TideFont* font);

    bool mFitting = false;
    float mBaseSize = 0.0f;
    bool mAutoFit = false;
    float mCurrentSize = 0.0f;
    float mSizeForScaling = 0.0f;
    float mScreenFontWidth = 25.0f, mScreenFontHeight = 25.0f;
    float mTextWidth = 0.0f;
    float mFontScale = 1.0f;
    float mSpacing = 0.0f;
    float mLastX = 0.0f, mLastY = 0.0f;
    int32_t mAlignment = 0;
    std::wstring mText;
    std::wstring mTextKey;
    int32_t mOutlineRed = 0, mOutlineGreen = 0, mOutlineBlue = 0, mOutlineAlpha = 255;
    int32_t mBaseOutlineRed = 0, mBaseOutlineGreen = 0, mBaseOutlineBlue = 0, mBaseOutlineAlpha = 255;
    bool mPixelSnap = true;
    bool mNeverSnap = false;
    std::wstring mFontId;
    std::wstring mOutlineFontId;
    TideFont* mFont = nullptr;
    TideFont* mOutlineFont = nullptr;
    // Keep the resource fonts alive while this text uses them.
    SharedItemRef<TideFont> mFontRef;
    SharedItemRef<TideFont> mOutlineFontRef;
    ResourceManager* mResourceManager = nullptr;
};

} // namespace Tide
