#pragma once
#include "scenes/HoGameScene.h"
#include "scenes/InventoryPanelListener.h"

#include <string>

namespace Tide {

class CloseUpLoaderBase;
class InventoryPanelBase;
class PickUpObject;

// The base of every location scene, of the mini-game base and of the default scene. On top of the
// playable scene it carries the scene's inventory panel and, when asked for, its hint button (both
// made through KeySceneHud): the panel sees every mouse event after the scene's own objects, in
// interface coordinates; the hint button asks the scene where to point. It keeps the name of the
// open close-up and gives content two hooks: a close-up has closed, an item was picked up.
class KeySceneBase : public HoGameScene, public InventoryPanelListener {
public:
    // `backSceneId` is the scene the back catcher leads to ("SCENE_NONE" or empty for none).
    KeySceneBase(TideAppBase* app, const std::string& backSceneId, bool withHintButton);
    ~KeySceneBase() override;

    // ---- Overrides ----

    void MouseMove(int x, int y) override;
    void OnMouseDown(int x, int y, int button, int clicks) override;
    void MouseDrag(int x, int y) override;
    // A panel handed over for deletion is forgotten at once: the scene then plays on without one.
    void DeleteObject(BaseGameObj* obj) override;
    void UpdateScene(double gameClock) override;
    // Where the hint button points: nothing while an item is held; else the hint system's answer,
    // spending the charge only for a hint in this location or its open close-up.
    bool OnHintRequest(bool& handled, FPoint& point) override;
    void OnMonologBegin(int id) override;
    void OnMonologClosed(int id) override;

    // ---- Content hooks (in slot order) ----

    virtual void OnCloseUpClosed(std::string closeUpId) { (void)closeUpId; }
    virtual void OnItemPickedUp(PickUpObject* object, std::wstring itemId) { (void)object, (void)itemId; }

    // ---- State ----

    void SetCurrentCloseUpName(const std::string& name) { m_currentCloseUpName = name; }
    const std::string& GetCurrentCloseUpName() const { return m_currentCloseUpName; }
    // True when no item is held on the cursor; without a panel the playable scene's answer.
    bool IsHandEmpty() const override;
    // The panel ignores the click the scene's objects are handling.
    void SuppressNextInventoryClick() override;
    InventoryPanelBase* GetInventoryPanel() const { return m_inventoryPanel; }
    BaseGameObj* GetHintButton() const { return m_hintButton; }
    // The item on the cursor: "NOTHING" when the hand is empty or the scene has no panel.
    std::wstring HeldItem() const;
    // The open close-up when it is the one named `id` (the top of the close-up stack), else null.
    CloseUpLoaderBase* OpenedCloseUp(const char* id) const;

    // The message-line keys of a hint request that finds nothing.
    static constexpr const char* kNoHintInScene = "TT_HINT_KEY_SCENE_NONE";
    static constexpr const char* kNoHintInCloseUp = "TT_HINT_CLOSE_UP_NONE";

protected:
    bool IsKeyLocation() const override { return true; }
    // The interface position of a window point.
    FPoint InterfacePoint(int x, int y) const;

    std::string m_currentCloseUpName;
    InventoryPanelBase* m_inventoryPanel = nullptr;
    BaseGameObj* m_hintButton = nullptr;
};

} // namespace Tide
