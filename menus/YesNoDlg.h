#pragma once
#include "menus/ListenerStandartButtonNew.h"
#include "scenes/AnimSpriteExt_mount.h"

#include <string>

namespace Tide {

class ButtonWithText;
class QuenScene;
class Sprite;
class Text;
class TextML;
class YesNoDlgListener;

// The question box: a caption, a text, a yes button (tag 0) and a no button (tag 1) on a panel over a
// dimming cover at one GUI level of the scene, which becomes the active level. The first answer
// fades the box out (removed 0.22 s later), asks the scene to give back the level of before 0.25 s
// after the click and tells the listener at once; later clicks do nothing. The box removes itself:
// the opener keeps no pointer, and the listener must outlive the answer.
class YesNoDlg : public AnimSpriteExt_mount, public ListenerStandartButtonNew {
public:
    static constexpr int kYesTag = 0;
    static constexpr int kNoTag = 1;
    static constexpr float kCoverFadeIn = 1.0f;
    static constexpr float kFadeIn = 0.25f;
    static constexpr float kFadeOut = 0.22f;
    static constexpr float kLevelDelay = 0.25f;

    YesNoDlg(QuenScene* scene, int guiLevel, int id, YesNoDlgListener* listener,
             const std::wstring& captionKey, const std::wstring& textKey, const std::wstring& yesKey,
             const std::wstring& noKey);

    void OnButtonClick(BaseGameObj* obj) override;
    void OnLayoutReady() override { LayoutText(); }

    void LayoutText();
    void StartClose();

    ButtonWithText* GetYesButton() const { return m_yesButton; }
    ButtonWithText* GetNoButton() const { return m_noButton; }
    Sprite* GetCover() const { return m_cover; }
    TextML* GetTextBox() const { return m_textBox; }
    Text* GetCaption() const { return m_caption; }
    int GetPreviousGuiLevel() const { return m_previousGuiLevel; }

private:
    QuenScene* m_quenScene;
    TextML* m_textBox = nullptr;
    int m_previousGuiLevel = 0;
    YesNoDlgListener* m_listener;
    int m_id;
    Sprite* m_cover = nullptr;
    Text* m_caption = nullptr;
    ButtonWithText* m_yesButton = nullptr;
    ButtonWithText* m_noButton = nullptr;
};

} // namespace Tide
