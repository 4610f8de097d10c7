/*
 * Makes the album's painted buttons react to the pointer. Each object starts transparent at its
 * place on the book, fades in while the pointer is over it, and passes a click to the album method
 * chosen by its kind. It acts as its own mouse listener and keeps a plain pointer to the album,
 * which it does not delete.
 */
#include "extras/SeaCreaturesButtonInSeaCreatures.h"

#include "framework/SoundEffectTable.h"
#include "scenes/QuenScene.h"

namespace Tide {

namespace {

struct AlbumButtonLook {
    const char* image;
    float x, y, width, height;
};
// Indexed directly by the kind, so the rows must follow the order of the enum: back, previous,
// next. The constructor does not check the range, and callers must pass 0 to 2.
const AlbumButtonLook kAlbumButtons[] = {
    {"IMAGE_seacreatures_back-not-push_f", 642, 714, 172, 90},
    {"IMAGE_seacreatures_left-arrow-not-push_f", 487, 718, 78, 50},
    {"IMAGE_seacreatures_right-arrow-not-push_f", 791, 713, 58, 42},
};
constexpr float kAlbumButtonFade = 0.2f;

} // namespace

SeaCreatures::ButtonInSeaCreatures::ButtonInSeaCreatures(QuenScene* scene, SeaCreatures* album, int kind)
    : AnimSprite(scene), m_kind(kind), m_album(album) {
    const AlbumButtonLook& look = kAlbumButtons[kind];
    SetImage(std::string(look.image));
    Place(20, look.x, look.y, look.width, look.height);
    SetAlpha(0);
    scene->AddToRender(this, kGuiLevel);
    SetMouseListener(this);
    SetClickable(true);
    // The table holds screen positions, but the attachment takes an offset within the album, hence
    // the conversion.
    const FPoint at = album->WorldToLocal(look.x, look.y);
    AttachTo(album, true, false, false, true, at.x, at.y);
}

SeaCreatures::ButtonInSeaCreatures::~ButtonInSeaCreatures() = default;

void SeaCreatures::ButtonInSeaCreatures::OnMouseEnter(BaseGameObj*) {
    PlaySound("misc/cursor");
    FadeTo(255, kAlbumButtonFade, 0);
}

void SeaCreatures::ButtonInSeaCreatures::OnMouseLeave(BaseGameObj*) {
    FadeTo(0, kAlbumButtonFade, 0);
}

void SeaCreatures::ButtonInSeaCreatures::OnMouseUp(BaseGameObj*, float, float, int button, int clicks) {
    // Only button 0 with a click count of 1 acts, so a release reported with a count of 2 does not
    // turn a second page.
    if (button != 0 || clicks != 1) return;
    switch (m_kind) {
    case kBack:
        m_album->Close();
        break;
    case kPrevious:
        m_album->ShowPreviousSpread();
        break;
    case kNext:
        m_album->ShowNextSpread();
        break;
    default:
        break;
    }
}

} // namespace Tide
