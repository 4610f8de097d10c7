#pragma once
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"
#include "scenes/MiniGameSceneBase.h"

#include <string>

namespace Tide {

class TextML;

// The rules dialog of a mini-game: a parchment with the text over a darkened screen, in interface
// level 1, which the scene makes its input level while the dialog is open. A single left click on
// the dialog or the dark backdrop fades both out; they go shortly after, and the scene's input
// returns to the world a little later.
class MiniGameSceneBase::Dialog : public AnimSprite, public ObjMouseListener {
public:
    static constexpr int kLevel = 1;
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kInputBackSeconds = 0.3f;
    static constexpr int kBackdropAlpha = 128;
    static constexpr const char* kBackdropImage = "IMAGE_FG_BLACK";
    static constexpr const char* kImage = "IMAGE_dialog";
    static constexpr const char* kFont = "FONT_Georgia32";

    // Opens at once over `scene` with `text`.
    Dialog(MiniGameSceneBase* scene, const std::wstring& text);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnRemovedFromScene() override;

    AnimSprite* GetBackdrop() const { return m_backdrop; }
    TextML* GetText() const { return m_text; }
    bool IsClosing() const { return m_closing; }

private:
    MiniGameSceneBase* m_owner;
    AnimSprite* m_backdrop = nullptr;
    TextML* m_text = nullptr;
    bool m_closing = false;
};

} // namespace Tide
