#pragma once
#include "framework/Text.h"

#include <string>

namespace Tide {

class ObjScene;

// The game's one text-entry field (the player name in the profile dialogs): a centred line of text
// with a blinking caret, a length limit, and a font that shrinks in half-point steps so that the
// text keeps fitting the field. Only characters the font can draw are taken. The owning scene
// hands it its key and character input as one of its key listeners; the scene owns the field and
// its caret.
class SimpleTextEdit : public Text {
public:
    // The caret: a centred "|" as high as the field, visible and hidden for half a second in turn.
    class Cursor : public Text {
    public:
        explicit Cursor(ObjScene* scene);
        void OnTimer(int id) override;
    };

    static constexpr float kCaretWidth = 2.0f;
    static constexpr float kBlinkSeconds = 0.5f;
    static constexpr float kShrinkStep = 0.5f;

    // `layer` is the render group the field and its caret are drawn in.
    SimpleTextEdit(ObjScene* scene, int layer, const std::wstring& text, const std::wstring& fontId,
                   float startSize, float minSize, int maxLength);
    ~SimpleTextEdit() override;

    // Backspace (8) and DEL (127) delete before the caret; other characters are inserted at it.
    void KeyChar(int character) override;
    // The left and right arrows move the caret.
    void KeyDown(int key) override;
    void OnRemovedFromScene() override;

    // True when the text is empty or only spaces.
    bool IsBlank() const;
    // Shrinks the font until the text fits (not below the minimum size) and places the caret.
    void FitText();

    Cursor* GetCaret() const { return mCaret; }
    int GetCaretPosition() const { return mCaretPosition; }

private:
    bool CanDraw(wchar_t character) const;
    float WidthOf(const std::wstring& text);

    Cursor* mCaret = nullptr;
    float mStartSize;
    float mMinSize;
    int mMaxLength;
    int mCaretPosition = 0;
};

} // namespace Tide
