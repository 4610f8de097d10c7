/*
 * Filters the mouse by two conditions, the pool's carrying state and the toy's own bought flag,
 * and hands accepted presses to the pool with the toy itself as argument. Buying and prices are
 * not decided here.
 */
#include "extras/DolphinDolphinToy.h"

namespace Tide {

Dolphin::DolphinToy::DolphinToy(Dolphin* pool, Sprite* icon) : Sprite(pool), m_pool(pool), m_icon(icon) {
    m_icon->SetAlpha(0);
    pool->AddToRender(this, 0);
    SetMouseListener(this);
}

void Dolphin::DolphinToy::SetBought() {
    m_bought = true;
    // Once bought, the hover handlers no longer touch the icon's alpha, so the 255 asked for here
    // stays.
    m_icon->FadeTo(255, 0.0f, 0);
}

void Dolphin::DolphinToy::OnMouseEnter(BaseGameObj*) {
    if (m_pool->IsCarrying()) return;
    if (!m_bought) {
        m_icon->SetAlpha(kHoverAlpha);
        m_pool->SetCursorName(L"ANIM_CURSOR_WORK", 28.0f, 29.0f);
    } else if (this != m_pool->GetToy(kFish)) {
        // A bought toy changes only the cursor, and the kFish toy not even that.
        m_pool->SetCursorName(L"ANIM_CURSOR_WORK", 28.0f, 29.0f);
    }
}

void Dolphin::DolphinToy::OnMouseLeave(BaseGameObj*) {
    if (m_pool->IsCarrying()) return;
    if (!m_bought) {
        m_icon->SetAlpha(0);
        m_pool->SetCursorName(L"ANIM_CURSOR_ARROW", 28.0f, 29.0f);
    } else if (this != m_pool->GetToy(kFish)) {
        m_pool->SetCursorName(L"ANIM_CURSOR_ARROW", 28.0f, 29.0f);
    }
}

void Dolphin::DolphinToy::OnMouseDown(BaseGameObj*, float, float, int button, int clicks) {
    if (m_pool->IsCarrying() || button != 0 || clicks != 1) return;
    m_pool->OnToyPressed(this);
}

} // namespace Tide
