#pragma once
#include "framework/Text.h"

namespace Tide {

// A text object of several lines: the text is word-wrapped inside the box width by the font's
// block layout, and the automatic fit shrinks the font until the block fits the box height. Every
// change that could alter the block refits once, at its end.
class TextML : public Text {
public:
    explicit TextML(ObjScene* scene);

    void SetSize(float width, float height) override;
    void DrawText(Graphics& g) override;
    void SetText(const std::wstring& text) override;
    void SetFontSize(float size) override;
    void SetAlignment(int alignment) override;
    void SetSpacing(float spacing) override;
    void SetAutoFit(bool on) override;

    void SetLineSpacingFactor(float factor) { mLineSpacingFactor = factor; }
    float GetLineSpacingFactor() const { return mLineSpacingFactor; }
    // The wrapped block's height in object units at the current size.
    float GetBlockHeight();

protected:
    // The block layout of the box: half width and top in font pixels, style and line step.
    struct Block {
        int halfWidth = 0;
        int top = 0;
        int style = 0;
        float lineStep = 0.0f;
    };
    Block BlockLayout() const;
    void FitToHeight();

    float mLineSpacingFactor = 1.0f;
};

} // namespace Tide
