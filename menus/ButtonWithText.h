#pragma once
#include "core/Color.h"
#include "framework/AnimSprite.h"

namespace Tide {

class BaseGameObj;
class ObjMouseListener;
class QuenScene;
class Text;

// The seven looks of a caption button.
enum ButtonWithTextKind {
    kButtonOptions = 0,   // options and OK button
    kButtonYes = 1,       // yes, on the left of a question box
    kButtonNo = 2,        // no, on the right
    kButtonProfile = 3,   // profiles window button
    kButtonNameField = 4, // player-name field
    kButtonModeOk = 5,    // OK of the difficulty dialog (caption and glow only)
    kButtonMenu = 6,      // pause-menu button
};

// A button picture with a caption and a glow that lights while the pointer is over it: the building
// block of every dialog and window. The button, its light and its caption are queued in the scene at
// one GUI level; the scene owns all three, and the light and the caption go with the button. The
// button catches the pointer from the start (an inert listener until the owner installs its own) and
// blocks it for what lies below. The caller sets the caption's text key.
class ButtonWithText : public AnimSprite {
public:
    static constexpr float kCaptionFontSize = 24.0f;
    static constexpr float kCaptionSpacing = 3.0f;
    // Kept clear between a caption and each side of its button.
    static constexpr float kCaptionMargin = 5.0f;
    static constexpr int kKindCount = 7;

    ButtonWithText(int kind, int guiLevel, QuenScene* scene);

    int GetKind() const { return m_kind; }
    // The glow picture; null for the name field.
    AnimSprite* GetLight() const { return m_light; }
    Text* GetCaption() const { return m_caption; }
    // The caption colour the button was made with; enabling a button gives it back.
    Color GetNormalCaptionColor() const { return m_normalCaptionColor; }
    void RestoreCaptionColor();

    // The listener every button has until its owner installs one: it takes the pointer and does
    // nothing with it. One instance serves every button.
    static ObjMouseListener& InertListener();

    // Tells buttons apart in a listener shared by several (-1 for none).
    int buttonTag = -1;

private:
    int m_kind;
    Color m_normalCaptionColor{255, 255, 255, 255};
    AnimSprite* m_light = nullptr;
    Text* m_caption = nullptr;
};

// The tag of a caption button; -1 for any other object (or none).
int GetButtonTag(const BaseGameObj* obj);

} // namespace Tide
