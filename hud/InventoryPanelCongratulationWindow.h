#pragma once
#include "framework/ObjMouseListener.h"
#include "hud/InventoryPanel.h"

#include <string>

namespace Tide {

// The item-received window every added item passes through: the item large with its name and
// description over the scene, which it keeps from the mouse (GUI level 3) while it is open. A click
// after the first half second, or 3 s without one, sends the item flying into the panel. A silent
// add passes through it unseen.
class InventoryPanel::CongratulationWindow : public AnimSprite, public ObjMouseListener {
public:
    static constexpr int kReadyStep = 0;
    static constexpr int kAutoClickStep = 1;
    static constexpr int kCloseStep = 2;

    CongratulationWindow(QuenScene* scene, InventoryPanel* panel, const std::wstring& id, bool silent);

    void OnTimer(int id) override;
    void OnRemovedFromScene() override;
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;

    bool IsReady() const { return m_ready; }
    AnimSprite* GetItemPicture() const { return m_picture; }
    BaseGameObj* GetCatcher() const { return m_catcher; }
    Text* GetDescription() const { return m_description; }

private:
    QuenScene* m_quenScene;
    InventoryPanel* m_panel;
    std::wstring m_id;
    bool m_ready = false;
    AnimSprite* m_picture = nullptr;
    BaseGameObj* m_catcher = nullptr;
    Text* m_description = nullptr;
};

} // namespace Tide
