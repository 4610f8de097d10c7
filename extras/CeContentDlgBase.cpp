#include "extras/CeContentDlgBase.h"

#include "framework/AnimSprite.h"
#include "scenes/QuenScene.h"

namespace Tide {

CeContentDlgBase::CeContentDlgBase(QuenScene* scene, int guiLevel) : BaseGameObj(scene), m_scene(scene) {
    scene->AddToRender(this, guiLevel);
    // A window-sized mouse target in front of everything drawn before it: the menu below never
    // sees a click while a screen is open.
    SetClickable(true);
    Place(0, kCentreX, kCentreY, kWidth, kHeight);
    SetAlpha(0);
    FadeTo(255, kFadeSeconds, 0);
}

void CeContentDlgBase::Close() {
    if (m_closing) return;
    m_closing = true;
    OnClose();
    m_scene->SetGuiLevel(kNoInputGuiLevel);
    m_scene->SetGuiLevelDelayed(GetGuiLevel(), kInputBackSeconds);
    FadeTo(0, kFadeSeconds, 0);
    RemoveAfter(kFadeSeconds);
}

void CeContentDlgBase::AttachHere(BaseGameObj* child, bool inheritColor) {
    const FPoint offset = WorldToLocal(child->GetX(), child->GetY());
    child->AttachTo(this, true, true, inheritColor, true, offset.x, offset.y);
}

AnimSprite* CeContentDlgBase::AddImage(const std::string& imageId, float x, float y, float width,
                                       float height) {
    auto* image = new AnimSprite(m_scene);
    image->SetImage(imageId);
    image->Place(0, x, y, width, height);
    m_scene->AddToRender(image, GetGuiLevel());
    AttachHere(image, true);
    return image;
}

} // namespace Tide
