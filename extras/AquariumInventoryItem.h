#pragma once
#include "extras/Aquarium.h"
#include "framework/ObjMouseListener.h"
#include "framework/Sprite.h"

#include <string>

namespace Tide {

// One item of the aquarium's shop: its icon (clickable), the light over it and the preview the tank
// shows while the pointer rests on the icon, and its name with the price. Releasing a press on the
// icon asks whether to buy it, or tells that the money is not enough.
class Aquarium::InventoryItem : public Sprite, public ObjMouseListener {
public:
    static constexpr float kFadeSeconds = 0.25f;

    struct Look {
        const char* textKey;
        int price;
        const char* icon;
        float iconX, iconY, iconWidth, iconHeight;
        const char* light;
        float lightX, lightY, lightWidth, lightHeight;
        const char* preview;
        float previewX, previewY, previewWidth, previewHeight;
        int previewLayer;
    };

    InventoryItem(Aquarium* aquarium, const Look& look, bool bought);

    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;
    void OnMouseMove(BaseGameObj* obj, float x, float y) override;
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseUp(BaseGameObj* obj, float x, float y, int button, int clicks) override;

    // Bought: the shop entry fades out and takes no more clicks; not bought: the icon alone shows.
    void ApplyUsed();
    // "<name> (<price> <currency>)".
    void UpdateNameText();

    // The text key without its "TT_": "CASTLE", "LAMP" ...
    std::string GetWord() const { return m_textKey.substr(3); }
    // "is" + word + "Used".
    std::wstring SavedKey() const;
    const std::string& GetTextKey() const { return m_textKey; }
    int GetPrice() const { return m_price; }
    bool IsBought() const { return m_bought; }
    void SetBought(bool bought) { m_bought = bought; }
    bool IsPending() const { return m_pending; }
    void SetPending(bool pending) { m_pending = pending; }
    Sprite* GetIcon() const { return m_icon; }
    Sprite* GetLight() const { return m_light; }
    Sprite* GetPreview() const { return m_preview; }
    Text* GetNameText() const { return m_name; }

private:
    Aquarium* m_aquarium;
    std::string m_textKey;
    int m_price;
    Sprite* m_icon = nullptr;
    Sprite* m_light = nullptr;
    Sprite* m_preview = nullptr;
    bool m_bought = false;
    bool m_pending = false;
    bool m_pressed = false;
    Text* m_name = nullptr;
};

} // namespace Tide
