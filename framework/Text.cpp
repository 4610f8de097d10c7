/*
 * Shows a string as a game object, with an optional outline font beneath it and an optional
 * highlight over it. The setters measure the string in the font's own pixels and, with auto-fit
 * on, lower the font size until the string fits the object's width; mFitting keeps the sizes tried
 * on the way from starting another fit. Draw works out the scale from the current size and the
 * view, sets a world matrix on the window, colours the faces and then lets DrawText place the
 * string around the object's centre.
 */
#include "framework/Text.h"

#include "engine/KLog.h"
#include "engine/KMiscTools.h"
#include "engine/KTextEncoding.h"
#include "engine/KTextFace.h"
#include "engine/KWindow.h"
#include "framework/AppServices.h"
#include "framework/Graphics.h"
#include "framework/Matrix4x4.h"
#include "framework/ObjScene.h"
#include "framework/ResourceManager.h"
#include "framework/StringManager.h"
#include "platform/TextCodec.h"

#include <cmath>

namespace Tide {

namespace {

constexpr float kTextPi = 3.14159265358979323846f;

bool g_pixelSnapDefault = true;
bool g_showOutlines = false;

// Keeps the low 8 bits of each character, so U+0416 becomes byte 0x16. It serves the font ids in
// the message boxes.
std::string Narrow(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text)
        out.push_back(static_cast<char>(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

// Reaches only texts constructed afterwards, because the constructor copies the value.
void Text::SetPixelSnapDefault(bool snap) {
    g_pixelSnapDefault = snap;
}
bool Text::GetPixelSnapDefault() {
    return g_pixelSnapDefault;
}
void Text::SetShowOutlines(bool show) {
    g_showOutlines = show;
}
bool Text::GetShowOutlines() {
    return g_showOutlines;
}

// With the default off, mNeverSnap makes UpdateActions return before it touches mPixelSnap. With
// it on, snapping starts on and then follows the movement.
Text::Text(ObjScene* scene)
    : BaseGameObj(scene), mPixelSnap(g_pixelSnapDefault), mNeverSnap(!g_pixelSnapDefault),
      mFont(scene != nullptr ? scene->defaultFont : nullptr),
      mResourceManager(AppServices::GetResourceManager()) {
    mTypeTag = L"Text";
    mBaseSize = mCurrentSize = mSizeForScaling = FontSizeOf(mFont);
}

float Text::FontSizeOf(const TideFont* font) {
    return font != nullptr ? float(font->GetSize()) : 0.0f;
}

// Needs mScene to be set; SetFontSize and Draw come through here once there is a font.
const ObjScene::View& Text::GroupView() const {
    return IsGui() ? mScene->guiView : mScene->worldView;
}

// The width is in the font's own pixels and independent of the current size, so it goes stale when
// the text, font or spacing changes. No length is passed with the UTF-16 units, so the face relies
// on the closing zero from c_str.
void Text::RecomputeTextWidth() {
    KTextFace* face = mFont != nullptr ? mFont->GetTextFace() : nullptr;
    if (face == nullptr) {
        mTextWidth = 0.0f;
        return;
    }
    const std::u16string units = platform::TextCodec::toUtf16(mText);
    mTextWidth =
        face->getStringWidth(reinterpret_cast<const char*>(units.c_str()), mSpacing, 1.0f, K_TEXT_UTF16);
}

float Text::WidthInObjectUnits() const {
    const float native = FontSizeOf(mFont);
    // A font that reports no size gives no scale to measure by; nothing can be fitted against it.
    if (!(native > 0.0f)) return 0.0f;
    // A string 200 wide in a font of size 20 measures 150 at current size 15.
    return mTextWidth * mCurrentSize / native;
}

void Text::SetText(const std::wstring& text) {
    mText = text;
    RecomputeTextWidth();
    if (mAutoFit && !mFitting) FitToWidth();
}

// The text is fetched once and copied into mText. Without a table the key is still kept while the
// text becomes empty.
void Text::SetTextId(const std::wstring& key) {
    mTextKey = key;
    StringManager* table = AppServices::GetStringManager();
    if (table == nullptr) {
        logMessage("Tide::Text::SetTextId : ERROR : No string table for key [%ls].", key.c_str());
        SetText(std::wstring());
        return;
    }
    SetText(table->GetString(key));
}

void Text::SetFontSize(float size) {
    if (!mEverRendered)
        KMiscTools::messageBox("Warning", "Text::SetFont or Text::SetFontSize called before add to render");
    if (mFont == nullptr) return;
    // A size set from outside becomes the base from which each fit starts. Sizes tried during a
    // fit must not, or a shrunken text could not grow back when its box widens.
    if (!mFitting) mBaseSize = size;
    mCurrentSize = mSizeForScaling = size;
    RecomputeTextWidth();
    const ObjScene::View& view = GroupView();
    mScreenFontWidth = size * view.scaleX;
    mScreenFontHeight = size * view.scaleY;
    const float native = FontSizeOf(mFont);
    mFontScale = native > 0.0f ? mScreenFontHeight / native : 1.0f;
    if (mAutoFit && !mFitting) FitToWidth();
}

void Text::SetFont(const std::string& id, float size) {
    SetFont(std::wstring(id.begin(), id.end()), size);
}

void Text::SetFont(const std::wstring& id, float size) {
    SharedItemRef<TideFont> font;
    if (mResourceManager != nullptr) font = mResourceManager->GetFont(id);
    if (font.Get() != nullptr) {
        mFontRef = font;
        mFont = font.Get();
    } else {
        const std::string text = "font [" + Narrow(id) + "] not exists";
        KMiscTools::messageBox("Error", text.c_str());
        mFontRef.Release();
        mFont = mScene->defaultFont;
    }
    mFontId = id;
    // A negative size asks for the font's own size, so this has to wait until mFont is chosen.
    // mFontId holds the requested id even when the default font stands in.
    if (size < 0.0f) size = FontSizeOf(mFont);
    SetFontSize(size);
}

void Text::SetOutlineFont(const std::string& id) {
    SetOutlineFont(std::wstring(id.begin(), id.end()));
}

// Unlike SetFont there is no fallback: an unknown id leaves mOutlineFont null, and the text is
// drawn without an outline.
void Text::SetOutlineFont(const std::wstring& id) {
    SharedItemRef<TideFont> font;
    if (mResourceManager != nullptr) font = mResourceManager->GetFont(id);
    mOutlineFontId = id;
    mOutlineFontRef = font;
    mOutlineFont = font.Get();
    if (mOutlineFont == nullptr) {
        const std::string text = "font [" + Narrow(id) + "] not exists";
        KMiscTools::messageBox("Error", text.c_str());
    }
}

void Text::SetOutlineColor(int32_t r, int32_t g, int32_t b, int32_t a) {
    mOutlineRed = mBaseOutlineRed = r;
    mOutlineGreen = mBaseOutlineGreen = g;
    mOutlineBlue = mBaseOutlineBlue = b;
    mOutlineAlpha = mBaseOutlineAlpha = a;
}

void Text::SetAlignment(int alignment) {
    mAlignment = alignment;
    if (mAutoFit && !mFitting) FitToWidth();
}

void Text::SetSpacing(float spacing) {
    mSpacing = spacing;
    RecomputeTextWidth();
    if (mAutoFit && !mFitting) FitToWidth();
}

void Text::SetAutoFit(bool on) {
    mAutoFit = on;
    if (on && !mFitting) FitToWidth();
}

void Text::SetSize(float width, float height) {
    // The base class takes the new size first because the fit measures against mWidth.
    BaseGameObj::SetSize(width, height);
    if (mAutoFit && !mFitting) FitToWidth();
}

void Text::FitToWidth() {
    ShrinkToFit([this] { return WidthInObjectUnits(); }, mWidth);
}

// Starts from mBaseSize, so a text can grow as well as shrink. If the step were 1, a string 110
// wide at base 20 with a limit of 100 would try 20 (110), 19 (104.5) and stop at 18 (99). A
// reduced size below kMinFitSize is not applied, so the text may stay wider than the limit.
void Text::ShrinkToFit(const std::function<float()>& extent, float limit) {
    mFitting = true;
    float size = mBaseSize;
    SetFontSize(size);
    while (extent() > limit) {
        size -= kFitStep;
        if (size < kMinFitSize) break;
        SetFontSize(size);
    }
    mFitting = false;
}

// Scales from the base colours, so repeated calls do not add up: a base of 200 at 0.5 gives 100
// each time. The outline's alpha is left alone.
void Text::SetBrightness(float factor) {
    if (std::fabs(factor - 1.0f) < 1e-8f) {
        mOutlineRed = mBaseOutlineRed;
        mOutlineGreen = mBaseOutlineGreen;
        mOutlineBlue = mBaseOutlineBlue;
        return;
    }
    mOutlineRed = int32_t(float(mBaseOutlineRed) * factor);
    mOutlineGreen = int32_t(float(mBaseOutlineGreen) * factor);
    mOutlineBlue = int32_t(float(mBaseOutlineBlue) * factor);
}

void Text::UpdateActions(float step) {
    BaseGameObj::UpdateActions(step);
    if (mNeverSnap) return;
    // A text that moves is drawn at exact positions, one that stands still at whole pixels.
    mPixelSnap = mX == mLastX && mY == mLastY;
    // Stored after the comparison, so the test spans exactly one call to the next.
    mLastX = mX;
    mLastY = mY;
}

// The corners are in the object's local units, -1 to 1 from edge to edge, so the box turns with
// the object. A hidden text gets a black box instead of a white one.
void Text::DrawBoxOutline(Graphics& g) {
    static const FPoint kCorners[4] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    FPoint screen[4];
    for (int i = 0; i < 4; ++i) {
        const FPoint w = LocalToWorld(kCorners[i].x, kCorners[i].y);
        screen[i] = mScene->SceneToScreen(w.x, w.y, IsGui());
    }
    g.PushState();
    g.SetColor(mVisible ? Color{255, 255, 255, 255} : Color{0, 0, 0, 255});
    for (int i = 0; i < 4; ++i) {
        const FPoint& a = screen[i];
        const FPoint& b = screen[(i + 1) % 4];
        g.DrawLine(int(a.x), int(a.y), int(b.x), int(b.y));
    }
    g.PopState();
}

// Needs mFont. Faces can serve several texts, as the scene's default font does, so mode and colour
// are set again before each pass.
void Text::PrepareFaces(bool highlight) {
    KTextFace* face = mFont->GetTextFace();
    KTextFace* outline = mOutlineFont != nullptr ? mOutlineFont->GetTextFace() : nullptr;
    // The faces number their blend modes as pictures do: 1 alpha blending, 0 additive.
    if (highlight) {
        const float strength = float(mHighlightStrength) / 255.0f;
        if (face != nullptr) {
            face->setAlphaMode(0);
            face->setColor(1.0f, 1.0f, 1.0f, float(mAlpha) / 255.0f * strength);
        }
        if (outline != nullptr) {
            outline->setAlphaMode(0);
            outline->setColor(1.0f, 1.0f, 1.0f, float(mOutlineAlpha) / 255.0f * strength);
        }
        return;
    }
    const int mode = mAdditive ? 0 : 1;
    if (face != nullptr) {
        face->setAlphaMode(mode);
        face->setColor(float(mRed) / 255.0f, float(mGreen) / 255.0f, float(mBlue) / 255.0f,
                       float(mAlpha) / 255.0f);
    }
    if (outline != nullptr) {
        outline->setAlphaMode(mode);
        // The outline fades with the text: outline alpha 128 under text alpha 128 comes to about
        // 0.25.
        outline->setColor(float(mOutlineRed) / 255.0f, float(mOutlineGreen) / 255.0f,
                          float(mOutlineBlue) / 255.0f,
                          float(mOutlineAlpha) / 255.0f * float(mAlpha) / 255.0f);
    }
}

void Text::Draw(Graphics& g) {
    // Comes before the early return so that hidden texts and texts without a font show their box
    // too.
    if (g_showOutlines) DrawBoxOutline(g);
    if (mFont == nullptr || !mVisible) return;
    const ObjScene::View& view = GroupView();
    // Worked out again for each draw, since the view's scale may have changed since SetFontSize.
    mScreenFontWidth = mCurrentSize * view.scaleX;
    mScreenFontHeight = mCurrentSize * view.scaleY;
    const float native = FontSizeOf(mFont);
    mFontScale = native > 0.0f ? mScreenFontHeight / native : 1.0f;
    // DrawText divides by this scale, so zero must not get through; written this way, the test
    // stops NaN as well.
    if (!(mFontScale > 0.0f)) return;

    g.PrepareDraw();
    // Font pixels -> screen: scale, turn (about the centre or the rotation centre), move to the
    // object's centre. The window's world matrix counts y upwards from the bottom of the frame.
    float m[16], step[16];
    Scaling4(m, mFontScale, mFontScale, 1.0f);
    const float angle = -mRotation * kTextPi / 180.0f;
    if (mRotateAboutCentre) {
        RotationZ4(step, angle);
        Multiply4(m, m, step);
    } else {
        // The scale is already in the matrix, so these offsets are in screen pixels. The centre is
        // moved to the origin, turned about and moved back.
        const float cx = mHalfScreenWidth * mRotationCentreX;
        const float cy = mHalfScreenHeight * mRotationCentreY;
        Translation4(step, -cx, cy, 0.0f);
        Multiply4(m, m, step);
        RotationZ4(step, angle);
        Multiply4(m, m, step);
        Translation4(step, cx, -cy, 0.0f);
        Multiply4(m, m, step);
    }
    float tx = mScreenX, ty = -mScreenY;
    if (mPixelSnap) {
        // The cast cuts towards zero: 10.7 becomes 10 and -10.7 becomes -10.
        tx = float(int(tx));
        ty = float(int(ty));
    }
    Translation4(step, tx, ty, 0.0f);
    Multiply4(m, m, step);
    KWindow* window = AppServices::GetWindow();
    if (window != nullptr) window->setWorldMatrix(m);

    PrepareFaces(false);
    DrawText(g);
    if (mHighlight) {
        PrepareFaces(true);
        DrawText(g);
    }
    // Must follow both passes, which share the matrix, and must not be skipped, or later drawing
    // would inherit it.
    if (window != nullptr) window->resetWorldView();
}

// Works in font pixels with the origin at the object's centre, hence the divisions by scale. With
// a screen width of 400, scale 2 and text width 120, x is -100 for left alignment, -60 for centred
// (1) and -20 for right (2). A screen font height of 40 gives y = -10, half a line above the
// centre.
void Text::DrawText(Graphics&) {
    const float scale = mFontScale;
    float x = -mHalfScreenWidth / scale;
    if (mAlignment == 1) x += (mScreenWidth / scale - mTextWidth) / 2.0f;
    if (mAlignment == 2) x += mScreenWidth / scale - mTextWidth;
    const float y = -(mScreenFontHeight / scale) / 2.0f;
    // Must stay alive until both faces have drawn, because text points into it.
    const std::u16string units = platform::TextCodec::toUtf16(mText);
    const char* text = reinterpret_cast<const char*>(units.c_str());
    // The outline font goes first so that the text lies over it.
    if (mOutlineFont != nullptr) {
        if (KTextFace* outline = mOutlineFont->GetTextFace())
            outline->drawStringFromLeftF(text, x, y, mSpacing, 1.0f, K_TEXT_UTF16);
    }
    if (KTextFace* face = mFont->GetTextFace())
        face->drawStringFromLeftF(text, x, y, mSpacing, 1.0f, K_TEXT_UTF16);
}

} // namespace Tide
