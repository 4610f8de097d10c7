/*
 * Turns clicks on the machine into calls on the scene: the cube item starts the game through
 * ApplyCube, and an empty hand takes the cage through TakeCage. It keeps no game state of its own
 * but asks the scene each time, so one area can serve both before and after the win.
 */
#include "content/chapter3/CH3_AquapolisCenterMGCubeApplyObj.h"

#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"

namespace Tide {

namespace aquapolis_cube_apply {

constexpr float kCursorHotspotX = 28.0f;
constexpr float kCursorHotspotY = 29.0f;
constexpr float kCursorSize = 64.0f;

} // namespace aquapolis_cube_apply

CH3_AquapolisCenterMGCube::ApplyObj::ApplyObj(CH3_AquapolisCenterMGCube* owner)
    : Tide::ApplyObj(owner), m_game(owner) {
    mTypeTag = L"CH3_AquapolisCenterMGCube::ApplyObj";
}

void CH3_AquapolisCenterMGCube::ApplyObj::OnMouseEnter(BaseGameObj* /*obj*/) {
    namespace cube = aquapolis_cube_apply;
    // The cursor is chosen on entry, so a state change under a resting mouse shows at the next
    // entry.
    const wchar_t* cursor =
        m_game->GetGameState() == kHandedBack ? L"ANIM_CURSOR_TAKE" : L"ANIM_CURSOR_ARROW";
    m_game->SetCursor(cursor, cube::kCursorHotspotX, cube::kCursorHotspotY, cube::kCursorSize,
                      cube::kCursorSize);
}

bool CH3_AquapolisCenterMGCube::ApplyObj::IsPart(const std::wstring& item) const {
    return item == kCube;
}

void CH3_AquapolisCenterMGCube::ApplyObj::OnPartApplied(const std::wstring& /*item*/) {
    m_game->ApplyCube();
}

void CH3_AquapolisCenterMGCube::ApplyObj::OnEmptyHand() {
    if (m_game->GetGameState() == kHandedBack) {
        m_game->TakeCage();
        return;
    }
    HoMsg::ShowWrongItem(kMissingPartText, 0.0f);
    PlaySound(kLockedSound);
}

void CH3_AquapolisCenterMGCube::ApplyObj::OnOtherItem(const std::wstring& item) {
    if (m_game->GetGameState() == kHandedBack) return;
    Tide::ApplyObj::OnOtherItem(item);
}

} // namespace Tide
