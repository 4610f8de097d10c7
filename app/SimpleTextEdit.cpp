/*
 * Edits a line of text at a caret that is a separate text object in the same scene. KeyChar and
 * KeyDown change mText and mCaretPosition, then call FitText, which picks the font size, brings
 * the caret index back into range and moves the caret object. Any new way of changing the text or
 * the index has to end with FitText too.
 */
#include "app/SimpleTextEdit.h"

#include "engine/KEvent.h"
#include "framework/ObjScene.h"
#include "framework/TideFont.h"

namespace Tide {
namespace {

constexpr int kBackspace = 8;
constexpr int kDelete = 127;
constexpr int kCentre = 1;
constexpr int kBlinkHide = 0;
constexpr int kBlinkShow = 1;
// The caret's own glyph never goes into the text.
constexpr wchar_t kCaretGlyph = L'|';
// What a TrueType face draws here (the engine's character set for those faces).
constexpr wchar_t kFirstPrintable = L' ';
constexpr wchar_t kLastPrintable = L'~';

} // namespace

SimpleTextEdit::Cursor::Cursor(ObjScene* scene) : Text(scene) {}

// Each timer starts the other one, so the single SetTimer in the field's constructor keeps the
// caret blinking.
void SimpleTextEdit::Cursor::OnTimer(int id) {
    if (id == kBlinkHide) {
        SetVisible(false);
        SetTimer(kBlinkSeconds, kBlinkShow);
    } else if (id == kBlinkShow) {
        SetVisible(true);
        SetTimer(kBlinkSeconds, kBlinkHide);
    }
}

SimpleTextEdit::SimpleTextEdit(ObjScene* scene, int layer, const std::wstring& text,
                               const std::wstring& fontId, float startSize, float minSize, int maxLength)
    : Text(scene), mStartSize(startSize), mMinSize(minSize), mMaxLength(maxLength) {
    scene->AddToRender(this, layer);
    // The field takes its keys straight from the scene (adding twice is harmless).
    scene->AddKeyListener(this);
    SetText(text);
    mCaretPosition = int(text.size());
    SetFont(fontId, startSize);
    SetAlignment(kCentre);

    mCaret = new Cursor(scene);
    scene->AddToRender(mCaret, layer);
    mCaret->SetFont(fontId, startSize);
    mCaret->SetAlignment(kCentre);
    mCaret->SetText(std::wstring(1, kCaretGlyph));
    mCaret->SetTimer(kBlinkSeconds, kBlinkHide);

    FitText();
}

SimpleTextEdit::~SimpleTextEdit() = default;

void SimpleTextEdit::OnRemovedFromScene() {
    Text::OnRemovedFromScene();
    // The caret is a scene object of its own and would stay on screen without the field. Setting
    // the pointer to null keeps a second removal from deleting it again.
    if (mCaret) {
        mScene->DeleteObject(mCaret);
        mCaret = nullptr;
    }
}

bool SimpleTextEdit::IsBlank() const {
    return mText.find_first_not_of(L' ') == std::wstring::npos;
}

// Measures by putting the text into the field for a moment, since the width comes from the
// object's current text and font. The copy is needed because SetText replaces mText.
float SimpleTextEdit::WidthOf(const std::wstring& text) {
    const std::wstring kept = mText;
    SetText(text);
    const float width = WidthInObjectUnits();
    SetText(kept);
    return width;
}

void SimpleTextEdit::FitText() {
    // Starting from the full size each time lets the font grow back after characters are deleted.
    float size = mStartSize;
    SetFontSize(size);
    while (WidthInObjectUnits() > GetWidth()) {
        size -= kShrinkStep;
        SetFontSize(size);
        // Ends the loop once the size is no longer above the minimum, even if the text is still
        // too wide. From 20 with a minimum of 18 it tries 19.5, 19, 18.5 and 18.
        if (!(mMinSize < size)) break;
    }

    if (mCaret) {
        mCaret->SetFontSize(GetFontSize());
        mCaret->SetSize(kCaretWidth, GetHeight());
        const Color c = GetColor();
        mCaret->SetColor(c.r, c.g, c.b, c.a);
    }

    const int length = int(mText.size());
    // KeyDown moves the index without a check and relies on this clamp; substr below would throw
    // for an index past the end.
    if (mCaretPosition < 0) mCaretPosition = 0;
    if (mCaretPosition > length) mCaretPosition = length;

    if (mCaret) {
        const float full = WidthInObjectUnits();
        const float after = WidthOf(mText.substr(size_t(mCaretPosition)));
        // The text is centred on GetX(), so its right end is half its width further on. With x
        // 400, a width of 100 and 30 after the caret, the caret stands at 420.
        mCaret->SetPosition(GetX() + full * 0.5f - after, GetY());
    }
}

bool SimpleTextEdit::CanDraw(wchar_t character) const {
    if (character == kCaretGlyph) return false;
    const TideFont* font = GetFont();
    if (!font) return false;
    const std::vector<TideFont::Glyph>& glyphs = font->GetGlyphs();
    // A TrueType font has no glyph table; it draws the printable ASCII characters.
    if (glyphs.empty()) return character >= kFirstPrintable && character <= kLastPrintable;
    for (const TideFont::Glyph& glyph : glyphs)
        if (glyph.codePoint == int32_t(character)) return true;
    return false;
}

void SimpleTextEdit::KeyChar(int character) {
    const size_t at = size_t(mCaretPosition);
    if (character == kBackspace || character == kDelete) {
        if (mCaretPosition == 0) return;
        // "Anna" with the caret at 2 becomes "Ana" with the caret at 1.
        SetText(mText.substr(0, at - 1) + mText.substr(at));
        --mCaretPosition;
        FitText();
        return;
    }
    // Checked after the deletion branch, so a full field can still be shortened.
    if (int(mText.size()) >= mMaxLength || !CanDraw(wchar_t(character))) return;
    SetText(mText.substr(0, at) + wchar_t(character) + mText.substr(at));
    ++mCaretPosition;
    FitText();
}

void SimpleTextEdit::KeyDown(int key) {
    if (key == K_VK_LEFT) {
        --mCaretPosition;
        FitText();
    } else if (key == K_VK_RIGHT) {
        ++mCaretPosition;
        FitText();
    }
}

} // namespace Tide
