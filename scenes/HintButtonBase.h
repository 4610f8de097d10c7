#pragma once
#include <string>

namespace Tide {

class BaseGameObj;

// What a puzzle scene (hidden-object scenes and mini-games) uses of its hint button, which the HUD
// makes (KeySceneHud::CreatePuzzleHintButton). A button in hint mode asks its listener where to
// point; in skip mode the same click skips the game.
class HintButtonBase {
public:
    virtual ~HintButtonBase() = default;

    // The button as a scene object of the HUD level.
    virtual BaseGameObj* GetButtonObject() = 0;
    virtual bool IsHintMode() const = 0;
    // An inactive button neither charges nor takes a click.
    virtual void SetActive(bool active) = 0;
    virtual bool IsActive() const = 0;
    // The button's parts to the front of their level.
    virtual void BringToFront() = 0;
    // Sparkles from the skull that fly to (x, y).
    virtual void ShowHintEffectAt(float x, float y) = 0;
};

} // namespace Tide
