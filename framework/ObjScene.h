#pragma once
#include "core/FPoint.h"

namespace Tide {

class BaseGameObj;
class TideFont;

// What a game object needs of the scene it lives in: the views and clocks it reads and the
// operations that place it in the render, layer, mouse and key lists or delete it. The scene
// framework's scene class implements it; keeping the objects to this interface lets them be built
// and tested before that class exists. The scene owns its objects and deletes a removed one only
// at its next safe point, never inside the call that removed it.
class ObjScene {
public:
    virtual ~ObjScene() = default;

    // A world object joins render group 0, GUI objects groups 1 .. 3, the special group 4.
    virtual bool AddToRender(BaseGameObj* obj, int group) = 0;
    // Moves a placed world object to another layer 0 .. 31; false when refused.
    virtual bool SetObjectLayer(BaseGameObj* obj, int layer) = 0;
    virtual void OnObjectLayerChanged(BaseGameObj*, int) {}
    virtual bool EnableObjectMouse(BaseGameObj* obj) = 0;
    virtual void DisableObjectMouse(BaseGameObj* obj) = 0;
    virtual void AddKeyListener(BaseGameObj* obj) = 0;
    // Deferred deletion: the object gets OnRemovedFromScene now and is deleted later.
    virtual void DeleteObject(BaseGameObj* obj) = 0;
    virtual void RegisterPausable(BaseGameObj* obj) = 0;

    // Screen = (scene - camera + view offset) x scale, with the world or the GUI view. The camera
    // is the scene point shown at the centre of the screen.
    FPoint SceneToScreen(float x, float y, bool gui) const {
        const View& v = gui ? guiView : worldView;
        return FPoint{(x - v.cameraX + v.offsetX) * v.scaleX, (y - v.cameraY + v.offsetY) * v.scaleY};
    }
    FPoint ScreenToScene(float x, float y, bool gui) const {
        const View& v = gui ? guiView : worldView;
        return FPoint{x / v.scaleX - v.offsetX + v.cameraX, y / v.scaleY - v.offsetY + v.cameraY};
    }

    struct View {
        float offsetX = 512.0f, offsetY = 384.0f;
        float cameraX = 512.0f, cameraY = 384.0f;
        float scaleX = 1.0f, scaleY = 1.0f;
    };

    float designWidth = 1024.0f;
    float designHeight = 768.0f;
    View worldView;
    View guiView;
    // Seconds, each advanced by 0.01 per update step; the game clock stands while paused.
    float gameClock = 0.0f;
    float guiClock = 0.0f;
    float thirdClock = 0.0f;
    bool hideWorld = false;
    bool inspectObjects = false;
    FPoint lastMouseScene;
    bool pressToHover = false;
    // Given to new text objects; not owned.
    TideFont* defaultFont = nullptr;
};

} // namespace Tide
