#pragma once
#include "framework/AnimSprite.h"
#include "framework/LeftClickListener.h"

#include <string>

namespace Tide {

class HardModeListener;
class QuenScene;

// The difficulty dialog: three radio check boxes (casual, advanced, hardcore), the interactive-mode
// check box and OK, over a click blocker in GUI level 3 of the scene that opens it. Each box click
// writes its choice to the profile at once; OK fades the dialog out and tells the listener, which
// removes it (the dialog and everything attached to it go together).
class HardMode : public AnimSprite {
public:
    static constexpr int kGuiLevel = 3;
    // The check boxes in their order.
    enum Box { kCasualBox = 0, kAdvancedBox = 1, kHardcoreBox = 2, kInteractiveBox = 3, kBoxCount = 4 };

    // The dialog button that says OK. The menus register their caption button; until they do, a
    // plain sprite with an attached caption text stands in. Either is added to the scene at the level.
    using OkButtonMaker = AnimSprite* (*)(QuenScene& scene, int guiLevel, const std::wstring& captionKey);
    static void SetOkButtonMaker(OkButtonMaker maker);
    // What skips the tutorial when hardcore is confirmed; the tutorial registers it.
    using TutorialSkipper = void (*)();
    static void SetTutorialSkipper(TutorialSkipper skipper);

    HardMode(QuenScene* scene, HardModeListener* listener);

    // Ticks the box of the stored mode and, when it is on, the interactive box.
    void RefreshButtons();
    // A released click on a check box.
    void OnModeButton(BaseGameObj* box);
    // A press on OK.
    void OnOk();

    AnimSprite* GetBox(int box) const { return m_boxes[box]; }
    AnimSprite* GetOkButton() const { return m_okButton; }
    BaseGameObj* GetBlocker() const { return m_blocker; }

private:
    class MyButtonListener : public LeftClickListener {
    public:
        explicit MyButtonListener(HardMode& dialog) : m_dialog(dialog) {}
        void OnLeftButtonDown(BaseGameObj* obj, float x, float y) override;
        void OnMouseEnter(BaseGameObj* obj) override;
        void OnMouseLeave(BaseGameObj* obj) override;

    private:
        HardMode& m_dialog;
    };
    class ModeButtonListener : public LeftClickListener {
    public:
        explicit ModeButtonListener(HardMode& dialog) : m_dialog(dialog) {}
        void OnLeftButtonUp(BaseGameObj* obj, float x, float y) override;

    private:
        HardMode& m_dialog;
    };

    void AddText(bool multiLine, const wchar_t* key, float fontSize, float width, float x, float y, int red,
                 int green, int blue, float spacing);

    HardModeListener* m_listener = nullptr;
    QuenScene* m_quenScene = nullptr;
    MyButtonListener m_okListener{*this};
    ModeButtonListener m_modeListener{*this};
    AnimSprite* m_okButton = nullptr;
    BaseGameObj* m_blocker = nullptr;
    AnimSprite* m_boxes[kBoxCount] = {};
};

} // namespace Tide
