/*
 * Handles the mouse for three objects through one listener, telling them apart by the obj
 * argument: this screen-wide catcher, the fish and the bucket. The carried picture exists from
 * construction and follows every reported move, even while hidden, so switching its alpha to 255
 * shows it where the pointer last moved.
 */
#include "extras/DolphinBigObj.h"

#include "framework/Sprite.h"

namespace Tide {

Dolphin::BigObj::BigObj(Dolphin* pool, Sprite* fish, Sprite* bucket)
    : BaseGameObj(pool), m_pool(pool), m_fish(fish), m_bucket(bucket) {
    Place(6, 640, 384, 1280, 768);
    pool->AddToRender(this, 0);
    SetMouseListener(this);
    m_fish->SetMouseListener(this);
    m_fish->SetClickable(true);
    m_bucket->SetMouseListener(this);
    m_bucket->SetClickable(true);
    m_carried = AddSceneSprite(pool, "IMAGE_CE-Dolphin_fish_a", 285, 567, 164, 282, 0);
    m_carried->SetAlpha(0);
}

void Dolphin::BigObj::OnMouseDown(BaseGameObj* obj, float, float, int button, int clicks) {
    if (button != 0 || clicks != 1) return;
    if (obj == m_fish || obj == m_bucket) {
        m_carrying = !m_carrying;
        m_carried->SetAlpha(m_carrying ? 255 : 0);
    } else if (obj == this && m_carrying) {
        m_carrying = false;
        // The flag is already down before ThrowFish runs, so anything asking IsCarrying during the
        // throw gets false.
        m_carried->SetAlpha(0);
        m_pool->ThrowFish();
    }
}

void Dolphin::BigObj::OnMouseMove(BaseGameObj*, float x, float y) {
    m_carried->SetPosition(x, y);
}

void Dolphin::BigObj::OnMouseEnter(BaseGameObj* obj) {
    if (obj != this) m_pool->SetCursorName(L"ANIM_CURSOR_WORK", 28.0f, 29.0f);
}

void Dolphin::BigObj::OnMouseLeave(BaseGameObj* obj) {
    if (obj != this) m_pool->SetCursorName(L"ANIM_CURSOR_ARROW", 28.0f, 29.0f);
}

} // namespace Tide
