#include "hud/InventoryItemFlight.h"

#include "framework/AnimSprite.h"
#include "framework/EaseType.h"
#include "framework/ObjScene.h"

namespace Tide {

namespace {

constexpr int kFlightHudLevel = 4;

} // namespace

void InventoryItemFlight::Start(ObjScene* scene, AnimSprite* sprite, const std::wstring& picture,
                                float smallSize, float duration, bool notify, float x, float y) {
    if (scene == nullptr || sprite == nullptr) return;
    // A flight started before the last one landed replaces it; its copy is not left behind.
    if (m_copy != nullptr) m_copy->Remove();

    auto* copy = new AnimSprite(scene);
    copy->SetPosition(sprite->GetX(), sprite->GetY());
    copy->SetSize(sprite->GetWidth(), sprite->GetHeight());
    copy->SetLayer(sprite->GetLayer());
    copy->SetImage(picture);
    scene->AddToRender(copy, kFlightHudLevel);
    copy->SetAlpha(0);

    sprite->MoveToEased(SineIn, duration, x, y);
    sprite->SizeTo(duration, Sigmoid, smallSize, smallSize);
    sprite->FadeTo(0, duration, Linear);
    copy->MoveToEased(SineIn, duration, x, y);
    copy->SizeTo(duration, Sigmoid, smallSize, smallSize);
    copy->FadeTo(255, duration, Linear);

    m_copy = copy;
    m_notify = notify;
}

bool InventoryItemFlight::Land(AnimSprite* sprite) {
    const bool notify = m_notify;
    m_notify = false;
    if (m_copy == nullptr || sprite == nullptr) return false;
    // Both flew the same path; the copy's end is where the cell is.
    sprite->SetPosition(m_copy->GetX(), m_copy->GetY());
    sprite->SetSize(m_copy->GetWidth(), m_copy->GetHeight());
    m_copy->Remove();
    m_copy = nullptr;
    return notify;
}

} // namespace Tide
