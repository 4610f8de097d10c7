#pragma once
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"
#include "scenes/HardModeListener.h"

namespace Tide {

class BaseGameObj;
class HardMode;
class QuenScene;
class SettingsListener;
class Sprite;

// The options window. Not a screen: a group of objects on one GUI level of the scene that opens it,
// which it makes the scene's active level while it is open. Three volume sliders (sound effects,
// music, voice) act at once and play a test sound, two check boxes switch full screen and the drawn
// cursor, a small button opens the difficulty dialog and the OK button closes the window. It keeps
// nothing itself: every change goes straight to the application. The window removes itself after
// its fade-out; the opener keeps no pointer.
class SettingsScene : public AnimSprite, public ObjMouseListener, public HardModeListener {
public:
    // Sliders and their bars, in their order.
    enum Slider { kNoSlider = 0, kSfxSlider = 1, kMusicSlider = 2, kVoiceSlider = 3 };
    // The buttons' tags (the check boxes keep the default tag and are told apart by identity).
    static constexpr int kOkTag = 0;
    static constexpr int kDifficultyTag = 1;
    // The sliders run from x 519 (volume 0) to x 748 (volume 100).
    static constexpr float kSliderMinX = 519.0f;
    static constexpr float kSliderMaxX = 748.0f;
    static constexpr float kSfxY = 252.0f;
    static constexpr float kMusicY = 328.0f;
    static constexpr float kVoiceY = 405.0f;

    // The main menu passes level 1 with a cover and no listener, the pause menu level 2 without
    // cover and itself.
    SettingsScene(QuenScene* scene, int guiLevel, bool withCover, SettingsListener* listener);
    ~SettingsScene() override;

    // The full-screen box follows the application's window mode every frame.
    void UpdateActions(float step) override;
    // Takes the sliders and the drag area with the window.
    void Remove() override;

    // ---- Slider handler (the drag area's listener) ----

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseUp(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseMove(BaseGameObj* obj, float x, float y) override;
    void OnMouseDrag(BaseGameObj* obj, float x, float y) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    // The difficulty dialog was confirmed.
    void OnModeChosen() override;

    // Closes the window once; later calls do nothing.
    void Close();

    // The volume of a slider at x: x clamped to the slider's run, as a whole percentage.
    static int VolumeAt(float x);
    // The slider's x for a volume 0..100.
    static float SliderXFor(int volume);

    AnimSprite* GetSlider(int slider) const;
    AnimSprite* GetBar(int slider) const;
    int GetDraggedSlider() const { return m_draggedSlider; }
    AnimSprite* GetFullScreenBox() const { return m_fullScreenBox; }
    AnimSprite* GetCursorBox() const { return m_cursorBox; }
    AnimSprite* GetOkButton() const { return m_okButton; }
    AnimSprite* GetDifficultyButton() const { return m_difficultyButton; }
    AnimSprite* GetDifficultyHighlight() const { return m_difficultyHighlight; }
    BaseGameObj* GetDragArea() const { return m_dragArea; }
    Sprite* GetCover() const { return m_cover; }
    HardMode* GetDifficultyDialog() const { return m_difficultyDialog; }
    bool IsClosing() const { return m_closing; }
    int GetPreviousGuiLevel() const { return m_previousGuiLevel; }

private:
    // The listener of the OK button, the difficulty button and the two check boxes.
    class MyButtonListener : public ObjMouseListener {
    public:
        explicit MyButtonListener(SettingsScene& owner) : m_owner(owner) {}
        void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
        void OnMouseUp(BaseGameObj* obj, float x, float y, int button, int clicks) override;
        void OnMouseEnter(BaseGameObj* obj) override;
        void OnMouseLeave(BaseGameObj* obj) override;

    private:
        SettingsScene& m_owner;
        bool m_pressed = false;
    };

    void OnFullScreenBox();
    void OnCursorBox();
    void OpenDifficultyDialog();
    // Moves the dragged slider to x and applies its volume.
    void DragSliderTo(float x);
    bool IsOnSlider(const AnimSprite* slider, float x, float y) const;
    AnimSprite* MakeSlider(float x, float y);
    AnimSprite* MakeAttached(const char* image, float x, float y, float width, float height);

    QuenScene* m_quenScene = nullptr;
    Sprite* m_cover = nullptr;
    bool m_closing = false;
    int m_previousGuiLevel = 0;
    int m_guiLevel = 1;
    MyButtonListener m_buttonListener{*this};
    AnimSprite* m_fullScreenBox = nullptr;
    AnimSprite* m_cursorBox = nullptr;
    BaseGameObj* m_dragArea = nullptr;
    AnimSprite* m_sliders[3] = {};
    int m_draggedSlider = kNoSlider;
    AnimSprite* m_bars[3] = {};
    AnimSprite* m_okButton = nullptr;
    AnimSprite* m_difficultyButton = nullptr;
    AnimSprite* m_difficultyHighlight = nullptr;
    SettingsListener* m_listener = nullptr;
    HardMode* m_difficultyDialog = nullptr;
};

} // namespace Tide
