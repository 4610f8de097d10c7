#include "menus/ButtonWithText.h"

#include "framework/ObjMouseListener.h"
#include "framework/Text.h"
#include "scenes/QuenScene.h"

#include <algorithm>
#include <cmath>

namespace Tide {

namespace {

// One row of the looks table. Sizes in design pixels; the light offset from the button's centre in
// design pixels; the caption offset in the button's local units.
struct ButtonLook {
    float width, height;
    const char* image; // null: no picture
    const char* light; // null: no light
    float lightWidth, lightHeight, lightX, lightY;
    float captionU, captionV;
    const char* font;
    bool captionFollowsVisibility;
    bool brownCaption;
};

constexpr ButtonLook kLooks[ButtonWithText::kKindCount] = {
    {216, 60, "IMAGE_options_button", "IMAGE_yesNo_left_light", 216, 60, 0, 0, 0.0f, -0.1f,
     "FONT_Georgia32Shadow", false, false},
    {108, 62, "IMAGE_yesNo_left", "IMAGE_yesNo_left_light", 108, 62, 4, -1, 0.2f, -0.1f,
     "FONT_Georgia32Shadow", false, false},
    {108, 62, "IMAGE_yesNo_right", "IMAGE_yesNo_right_light", 108, 62, -5, -2, -0.2f, -0.1f,
     "FONT_Georgia32Shadow", false, false},
    {82, 42, "IMAGE_profileBtn", "IMAGE_profileBtnLight", 80, 34, 0, 0, -0.05f, -0.1f, "FONT_Georgia32Shadow",
     true, false},
    {240, 40, "IMAGE_options_nameoff", nullptr, 0, 0, 0, 0, 0.0f, -0.1f, "FONT_Georgia32", true, true},
    {216, 62, nullptr, "IMAGE_modes_ok_light", 200, 68, 0, 0, 0.0f, -0.1f, "FONT_Georgia32Shadow", false,
     false},
    {170, 30, "IMAGE_menu_btn", "IMAGE_yesNo_right_light", 170, 30, 0, 0, -0.05f, -0.1f,
     "FONT_Georgia32Shadow", true, false},
};

class InertMouseListener : public ObjMouseListener {};

} // namespace

ButtonWithText::ButtonWithText(int kind, int guiLevel, QuenScene* scene)
    : AnimSprite(scene), m_kind(kind < 0 || kind >= kKindCount ? 0 : kind) {
    mTypeTag = L"ButtonWithText";
    const ButtonLook& look = kLooks[m_kind];
    scene->AddToRender(this, guiLevel);
    if (look.image != nullptr) SetImage(std::string(look.image), 0);
    SetSize(look.width, look.height);
    mMouseBlocker = true;

    if (look.light != nullptr) {
        m_light = new AnimSprite(scene);
        scene->AddToRender(m_light, guiLevel);
        m_light->SetImage(std::string(look.light), 0);
        m_light->SetSize(look.lightWidth, look.lightHeight);
        m_light->mAdditive = true;
        m_light->SetAlpha(0);
        const FPoint at = WorldToLocal(mX + look.lightX, mY + look.lightY);
        m_light->AttachTo(this, true, true, false, true, at.x, at.y);
    }

    m_caption = new Text(scene);
    scene->AddToRender(m_caption, guiLevel);
    m_caption->SetFont(std::string(look.font), kCaptionFontSize);
    m_caption->SetAlignment(1);
    m_caption->SetSpacing(kCaptionSpacing);
    // The caption's box is the button's, less what its offset moves it across and a margin on each
    // side: the automatic fit keeps a long caption inside the button's frame.
    m_caption->SetSize(std::max(1.0f, look.width * (1.0f - std::fabs(look.captionU)) - 2.0f * kCaptionMargin),
                       look.height);
    // A caption wider than its button (a long word, another language) is drawn smaller, down to the
    // button's width, rather than run past the button's edges.
    m_caption->SetAutoFit(true);
    if (look.brownCaption) m_caption->SetColor(56, 36, 10, 255);
    m_caption->SetInheritAlphaOnly(true);
    m_caption->AttachTo(this, true, look.captionFollowsVisibility, true, true, look.captionU, look.captionV);

    if (mMouseListener == nullptr) SetMouseListener(&InertListener());
    m_normalCaptionColor = m_caption->GetColor();
}

void ButtonWithText::RestoreCaptionColor() {
    // The alpha stays the one the button gives it now.
    m_caption->SetColor(m_normalCaptionColor.r, m_normalCaptionColor.g, m_normalCaptionColor.b,
                        m_caption->GetColor().a);
}

ObjMouseListener& ButtonWithText::InertListener() {
    static InertMouseListener listener;
    return listener;
}

int GetButtonTag(const BaseGameObj* obj) {
    const auto* button = dynamic_cast<const ButtonWithText*>(obj);
    return button != nullptr ? button->buttonTag : -1;
}

} // namespace Tide
