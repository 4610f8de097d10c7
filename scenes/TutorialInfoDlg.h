#pragma once
#include "scenes/AnimSpriteExt_mount.h"
#include "scenes/Tutorial.h"

#include <string>

namespace Tide {

class QuenScene;
class TextML;

// The message window of a tutorial step: a picture with the step's text fitted into it, a skip
// button below (skips the whole tutorial) and a close button above (ends and switches off this
// step only). The text is made hidden and shown once the window has been drawn three times, when
// its wrapped height is known.
class Tutorial::TutorialInfoDlg : public AnimSpriteExt_mount {
public:
    static constexpr const char* kImage = "IMAGE_TutorialWindow_background_f";
    static constexpr const char* kCloseImage = "IMAGE_TutorialWindow_skip_button1";
    static constexpr const char* kFont = "FONT_Arial20ItalicsBrown";
    static constexpr float kWidth = 434.0f, kHeight = 422.0f;
    static constexpr float kTextWidth = 300.0f, kTextHeight = 163.0f;
    static constexpr float kFontSize = 16.0f, kLineSpacing = 1.2f;
    // The buttons stand this far below (skip) and above (close) the window's centre.
    static constexpr float kButtonOffset = 190.0f;

    // Queued in `renderGroup` of `scene` at (x, y) in `layer`; `textKey` is a string-table key.
    // The caption key is kept but not shown.
    TutorialInfoDlg(int layer, QuenScene* scene, int step, float x, float y, const std::string& textKey,
                    const std::string& captionKey, int renderGroup);

    void OnLayoutReady() override;
    // Takes both buttons and the window (with its text) out of the scene.
    void Close();
    // What the window does when one of its dialog buttons is clicked: skip the whole tutorial.
    void OnButtonClick();

    int GetStep() const { return m_step; }
    TextML* GetText() const { return m_text; }
    SkipTutorialBtn* GetSkipButton() const { return m_skipButton; }
    SkipTutorialBtn* GetCloseButton() const { return m_closeButton; }
    const std::string& GetCaptionKey() const { return m_captionKey; }

private:
    int m_step;
    std::string m_captionKey;
    TextML* m_text = nullptr;
    SkipTutorialBtn* m_skipButton = nullptr;
    SkipTutorialBtn* m_closeButton = nullptr;
};

} // namespace Tide
