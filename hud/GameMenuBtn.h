#pragma once
#include "scenes/GhostItem.h"

namespace Tide {

class AnimSprite;
class QuenScene;

// The "menu" plate at the bottom left of every playable scene: a click opens the pause menu for the
// scene, unless an item is held on the cursor (the click then sends the item back to the panel).
// The button object itself is invisible and only carries the listener; the plate is what the player
// sees and clicks, the highlight lights up over it. Monologues slide it out of view and back.
class GameMenuBtn : public GhostItem {
public:
    // Opens the pause menu over a scene; the menus register theirs.
    using PauseMenuOpener = void (*)(QuenScene& scene);
    static void SetPauseMenuOpener(PauseMenuOpener opener);
    static PauseMenuOpener GetPauseMenuOpener();

    static constexpr float kX = 297.0f;
    static constexpr float kY = 743.0f;
    static constexpr float kSlideDistance = 100.0f;
    static constexpr float kSlideTime = 0.4f;

    explicit GameMenuBtn(QuenScene* scene);
    ~GameMenuBtn() override;

    void UpdateActions(float step) override;
    void OnRemovedFromScene() override;
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    // The button, the plate and the highlight, in this order, to the front of their level.
    void BringToFront();
    void SlideOut();
    void SlideIn();

    AnimSprite* GetPlate() const { return m_plate; }
    AnimSprite* GetHighlight() const { return m_highlight; }

private:
    // Hands the plate and the highlight to the scene; the HUD level's objects are not deleted by
    // the scene by itself.
    void ReleaseParts();

    QuenScene* m_quenScene;
    AnimSprite* m_plate = nullptr;
    AnimSprite* m_highlight = nullptr;
};

} // namespace Tide
