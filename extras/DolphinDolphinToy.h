#pragma once
#include "extras/Dolphin.h"
#include "framework/ObjMouseListener.h"
#include "framework/Sprite.h"

#include <string>

namespace Tide {

// A toy of the dolphin pool's menu: its picture (which takes the mouse) and its icon, shown dimly
// while the pointer rests on an unbought toy and fully once it is bought.
class Dolphin::DolphinToy : public Sprite, public ObjMouseListener {
public:
    static constexpr int kHoverAlpha = 140;

    DolphinToy(Dolphin* pool, Sprite* icon);

    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;

    void SetBought();
    bool IsBought() const { return m_bought; }
    Sprite* GetIcon() const { return m_icon; }
    const std::string& GetToyName() const { return m_name; }
    int GetPrice() const { return m_price; }
    void SetToy(const std::string& name, int price) {
        m_name = name;
        m_price = price;
    }

private:
    Dolphin* m_pool;
    Sprite* m_icon;
    bool m_bought = false;
    std::string m_name;
    int m_price = 0;
};

} // namespace Tide
