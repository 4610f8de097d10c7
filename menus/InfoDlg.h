#pragma once
#include "menus/ListenerStandartButtonNew.h"
#include "scenes/AnimSpriteExt_mount.h"

#include <string>

namespace Tide {

class ButtonWithText;
class InfoDlgListener;
class QuenScene;
class Sprite;
class Text;
class TextML;

// The message box: a caption, a text and one OK button on a small panel at one GUI level of the
// scene, optionally over a dimming cover. Opening makes that level the active one; OK tells the
// listener at once, fades the box out and 0.25 s later removes it, gives back the GUI level of
// before and tells the listener that it closed. Later clicks do nothing. The box removes itself:
// the opener keeps no pointer and never deletes it, and the listener must outlive it.
class InfoDlg : public AnimSpriteExt_mount, public ListenerStandartButtonNew {
public:
    static constexpr float kFadeIn = 0.25f;
    static constexpr float kFadeOut = 0.22f;
    static constexpr float kCloseDelay = 0.25f;

    InfoDlg(QuenScene* scene, int guiLevel, int id, InfoDlgListener* listener, const std::wstring& captionKey,
            const std::wstring& textKey, const std::wstring& buttonKey, bool withCover);

    void OnButtonClick(BaseGameObj* obj) override;
    void OnTimer(int id) override;
    void OnLayoutReady() override { LayoutText(); }

    // The text box takes the height of its wrapped text and is shown.
    void LayoutText();
    void StartClose();

    ButtonWithText* GetOkButton() const { return m_okButton; }
    // Null when opened without a cover.
    Sprite* GetCover() const { return m_cover; }
    TextML* GetTextBox() const { return m_textBox; }
    // Null when opened without a caption key.
    Text* GetCaption() const { return m_caption; }
    int GetPreviousGuiLevel() const { return m_previousGuiLevel; }

private:
    QuenScene* m_quenScene;
    ButtonWithText* m_okButton = nullptr;
    Sprite* m_cover = nullptr;
    int m_previousGuiLevel = 0;
    InfoDlgListener* m_listener;
    int m_id;
    TextML* m_textBox = nullptr;
    Text* m_caption = nullptr;
};

} // namespace Tide
