#pragma once
#include "framework/BaseGameObj.h"

#include <string>

namespace Tide {

class AnimSprite;
class QuenScene;

// The common base of the extras screens drawn over the main menu (the extras menu and the screens
// it opens). A screen is not a scene: it is one window-sized object in a GUI level of the menu
// scene, and every picture and button of it is attached to it, so that the whole screen fades in,
// fades out and disappears as one. It swallows every click meant for what lies below it. Made with
// `new`; the scene owns it, and `Close` fades it out and has the scene remove it with its children.
class CeContentDlgBase : public BaseGameObj {
public:
    class ExitBtn;

    // Every extras screen fades in and out in this time.
    static constexpr float kFadeSeconds = 0.3f;
    // After a close the screen's own GUI level takes input again this long after the close (the
    // fade and a little more, when the screen is gone).
    static constexpr float kInputBackSeconds = 0.4f;
    // The GUI level that no object of the menu scene lives in: while it is active nothing takes input.
    static constexpr int kNoInputGuiLevel = 3;
    // The level of the message boxes the screens open over themselves.
    static constexpr int kDialogGuiLevel = 3;
    // Design-pixel placement of every screen: the whole 1280 x 768 window.
    static constexpr float kCentreX = 640.0f;
    static constexpr float kCentreY = 384.0f;
    static constexpr float kWidth = 1280.0f;
    static constexpr float kHeight = 768.0f;

    CeContentDlgBase(QuenScene* scene, int guiLevel);

    // Fades the screen out and removes it (with everything attached to it) after the fade; input is
    // off meanwhile and comes back to the screen's GUI level after kInputBackSeconds. A second call
    // while the screen is closing does nothing.
    void Close();
    // Called first by `Close`; screens with lights of their own fade them here.
    virtual void OnClose() {}

    // A still picture of the screen at that centre and size (design pixels), in the screen's GUI
    // level, attached to it (turning, showing and fading with it, removed with it).
    AnimSprite* AddImage(const std::string& imageId, float x, float y, float width, float height);

    QuenScene* GetQuenScene() const { return m_scene; }
    int GetGuiLevel() const { return mRenderGroup; }
    bool IsClosing() const { return m_closing; }

protected:
    // Attaches `child` to the screen where it stands now, so that it keeps its place.
    void AttachHere(BaseGameObj* child, bool inheritColor);

private:
    QuenScene* m_scene;
    bool m_closing = false;
};

} // namespace Tide
