#pragma once
#include "framework/AnimSprite.h"
#include "framework/ObjActionListener.h"
#include "framework/ObjMouseListener.h"

#include <string>

namespace Tide {

class DynamicHidenPanel;
class DynamicHidenScene;
class Text;

// One step object of a dynamic hidden-object scene (N): its cell of the panel, carrying the panel
// pictures N_i (full colour) and N_is (silhouette) moved into the HUD level, the hidden object N_hi
// in the scene picture with its optional shadow N_his, a sprite that flies from the scene picture
// into the cell when it is found, a sprite that follows the pointer while it is held, and the name
// label shown while the pointer rests on its cell. Its state lives in the player's profile under its
// name, so a later visit rebuilds the panel as it was.
class DynamicObject : public AnimSprite, public ObjMouseListener, public ObjActionListener {
public:
    enum State { kNotFindable = 0, kFindable = 1, kFound = 2, kUsed = 3 };

    static constexpr float kFlySeconds = 0.5f;
    static constexpr float kReturnSeconds = 0.5f;
    static constexpr float kWobbleDegrees = 30.0f;
    static constexpr float kWobbleSpeed = 15.0f;
    static constexpr int kSpriteOrderKey = -5;
    static constexpr int kLabelOrderKey = -100;

    // Looks the four scene objects of `name` up in the scene and takes the panel pictures over; a
    // missing one is logged and left out.
    DynamicObject(DynamicHidenScene* scene, DynamicHidenPanel* panel, const std::string& name);

    void UpdateActions(float step) override;

    // ---- Mouse (panel silhouette and hidden object) ----

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseMove(BaseGameObj* obj, float x, float y) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    // ---- Actions (fly sprite and drag sprite) ----

    using AnimSprite::OnMoveFinished;
    void OnMoveFinished(BaseGameObj* obj) override;

    // ---- State ----

    int GetState() const;
    void SetState(int state);
    const std::string& GetObjectName() const { return m_objectName; }
    const std::wstring& GetDisplayText() const { return m_displayText; }

    // ---- What the panel does with it ----

    // Shown in the panel: the silhouette takes clicks; not found yet shows the silhouette (and a
    // findable one lets its hidden object be clicked), found shows the picture.
    void ShowInPanel(float fadeTime);
    // Out of the panel view: nothing of it takes a click and both pictures fade out.
    void HideFromPanel(float fadeTime);
    // To cell `index` (at once when `moveTime` is next to nothing).
    void MoveToCell(int index, float moveTime);
    // The found object leaves the scene picture and flies into its cell.
    void StartFly();
    // Held: the drag sprite shows at the pointer, the cell shows the silhouette.
    void Pick(float x, float y);
    void FollowPointer(float x, float y);
    // Dropped: the drag sprite wobbles back to the cell, then the cell shows the picture again.
    void ReturnToPanel();
    bool IsReturning() const { return m_returning; }
    void SetDragAlpha(int alpha);
    void HideLabel();

    AnimSprite* GetPicture() const { return m_picture; }
    AnimSprite* GetSilhouette() const { return m_silhouette; }
    BaseGameObj* GetHiddenObject() const { return m_hidden; }
    BaseGameObj* GetHiddenShadow() const { return m_shadow; }
    AnimSprite* GetFlySprite() const { return m_flySprite; }
    AnimSprite* GetDragSprite() const { return m_dragSprite; }
    Text* GetLabel() const { return m_label; }

private:
    void SetHiddenClickable(bool clickable);
    void FadeHiddenOut();
    AnimSprite* MakeSprite(BaseGameObj* from);

    DynamicHidenScene* m_dynamicScene;
    DynamicHidenPanel* m_panel;
    std::wstring m_displayText;
    std::string m_objectName;
    AnimSprite* m_picture = nullptr;
    AnimSprite* m_silhouette = nullptr;
    BaseGameObj* m_hidden = nullptr;
    BaseGameObj* m_shadow = nullptr;
    AnimSprite* m_flySprite = nullptr;
    AnimSprite* m_dragSprite = nullptr;
    bool m_returning = false;
    Text* m_label = nullptr;
};

} // namespace Tide
