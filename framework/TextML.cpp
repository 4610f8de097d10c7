/*
 * Draws word-wrapped text in a box through the font face's block calls and shrinks the font until
 * the wrapped block fits the box height. Each overridden setter runs its single-line base version
 * with the fit switched off, then restores the flag and fits once. Measuring and drawing take the
 * same style, spacing and line step from BlockLayout, so the height that was fitted describes the
 * block that is drawn.
 */
#include "framework/TextML.h"

#include "engine/KTextFace.h"
#include "framework/Graphics.h"
#include "framework/ObjScene.h"

namespace Tide {

namespace {

// Runs one Text operation with the fit held back, then refits once through SetAutoFit.
template <class Op> void WithOneFit(TextML& text, bool& autoFit, Op op) {
    // `autoFit` refers to the object's own mAutoFit, so its value must be saved before it is
    // cleared for `op`.
    const bool saved = autoFit;
    autoFit = false;
    op();
    text.SetAutoFit(saved);
}

} // namespace

TextML::TextML(ObjScene* scene) : Text(scene) {
    mTypeTag = L"TextML";
}

void TextML::SetSize(float width, float height) {
    WithOneFit(*this, mAutoFit, [&] { Text::SetSize(width, height); });
}

void TextML::SetText(const std::wstring& text) {
    WithOneFit(*this, mAutoFit, [&] { Text::SetText(text); });
}

void TextML::SetFontSize(float size) {
    WithOneFit(*this, mAutoFit, [&] { Text::SetFontSize(size); });
}

void TextML::SetAlignment(int alignment) {
    WithOneFit(*this, mAutoFit, [&] { Text::SetAlignment(alignment); });
}

void TextML::SetSpacing(float spacing) {
    WithOneFit(*this, mAutoFit, [&] { Text::SetSpacing(spacing); });
}

void TextML::SetAutoFit(bool on) {
    mAutoFit = on;
    // While mFitting is set only the flag is stored, so a running fit does not start another
    // inside itself.
    if (on && !mFitting) FitToHeight();
}

TextML::Block TextML::BlockLayout() const {
    const ObjScene::View& view = GroupView();
    Block b;
    // The box is scaled to the screen, then divided by the font scale: width 200 at scaleX 2 and
    // font scale 0.5 gives a half width of 400. Callers rule out a zero font scale first.
    b.halfWidth = int(mWidth * view.scaleX / 2.0f / mFontScale);
    b.top = int(-(view.scaleY * mHeight / 2.0f) / mFontScale);
    // The faces number the styles 0 left, 1 right, 2 centred.
    b.style = mAlignment == 1 ? K_TEXT_CENTERED : (mAlignment == 2 ? K_TEXT_RIGHT : K_TEXT_LEFT);
    b.lineStep = float(mFont != nullptr ? mFont->GetAscent() : 0) * mLineSpacingFactor;
    return b;
}

float TextML::GetBlockHeight() {
    KTextFace* face = mFont != nullptr ? mFont->GetTextFace() : nullptr;
    if (face == nullptr || !(mFontScale > 0.0f)) return 0.0f;
    const ObjScene::View& view = GroupView();
    if (!(view.scaleY > 0.0f)) return 0.0f;
    const Block b = BlockLayout();
    const std::string text = Graphics::EncodeForFace(face, mText);
    const int height = face->getTextBlockHeight(text.c_str(), -b.halfWidth, b.halfWidth, b.top, b.style,
                                                mSpacing, b.lineStep);
    // Goes back from font pixels to object units, the unit of mHeight: 80 at font scale 0.5 and
    // scaleY 2 is 20.
    return float(height) * mFontScale / view.scaleY;
}

void TextML::FitToHeight() {
    ShrinkToFit([this] { return GetBlockHeight(); }, mHeight);
}

void TextML::DrawText(Graphics&) {
    if (!(mFontScale > 0.0f)) return;
    // The box as drawn this frame: the screen size the draw step worked out.
    Block b;
    b.halfWidth = int(mScreenWidth / 2.0f / mFontScale);
    b.top = int(-(mScreenHeight / 2.0f) / mFontScale);
    b.style = BlockLayout().style;
    b.lineStep = BlockLayout().lineStep;
    // The outline goes first so that the main face lies over it.
    if (mOutlineFont != nullptr) {
        if (KTextFace* outline = mOutlineFont->GetTextFace()) {
            const std::string text = Graphics::EncodeForFace(outline, mText);
            outline->drawTextBlock(text.c_str(), -b.halfWidth, b.halfWidth, b.top, b.style, mSpacing,
                                   b.lineStep);
        }
    }
    if (KTextFace* face = mFont->GetTextFace()) {
        const std::string text = Graphics::EncodeForFace(face, mText);
        face->drawTextBlock(text.c_str(), -b.halfWidth, b.halfWidth, b.top, b.style, mSpacing, b.lineStep);
    }
}

} // namespace Tide
