#pragma once
#include <string>

namespace Tide {

class AnimSprite;
class ObjScene;

// The flight of an item sprite into the inventory panel (an arriving item, a further piece, the
// held item going back). The sprite shrinks to the small item size and fades out on its way while
// a copy showing the item's small picture fades in along the same path, so the picture changes
// from the large one to the cell's one during the flight. The flying sprite keeps one of these and
// calls Land from its move-finished hook.
class InventoryItemFlight {
public:
    // Flies `sprite` of `scene` to (x, y) over `duration` seconds, arriving `smallSize` square.
    // `picture` is the image of the copy (the item's small picture, or the placeholder's). With
    // `notify`, Land answers true so that the panel can take the item in.
    void Start(ObjScene* scene, AnimSprite* sprite, const std::wstring& picture, float smallSize,
               float duration, bool notify, float x, float y);
    // The sprite's move has ended: it takes the copy's place and size and the copy goes. True when
    // the panel is to be told; the request is cleared.
    bool Land(AnimSprite* sprite);
    bool IsFlying() const { return m_copy != nullptr; }
    AnimSprite* GetCopy() const { return m_copy; }

private:
    AnimSprite* m_copy = nullptr;
    bool m_notify = false;
};

} // namespace Tide
