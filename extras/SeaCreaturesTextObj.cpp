/*
 * Shows one text block of the album in a fixed font and colour. The constructor takes literal
 * text, while ShowDescription and ShowCaption take a key and look it up in the string manager;
 * ShowCaption builds on ShowDescription and changes only the font size.
 */
#include "extras/SeaCreaturesTextObj.h"

#include "framework/AppServices.h"
#include "framework/StringManager.h"
#include "scenes/QuenScene.h"

namespace Tide {

namespace {

constexpr float kAlbumTextSize = 18.0f;
constexpr float kAlbumCaptionSize = 22.0f;
constexpr float kAlbumTextFade = 0.3f;

} // namespace

SeaCreatures::TextObj::TextObj(QuenScene* scene, int side, const std::wstring& text, float x, float y,
                               float width, float height)
    : TextML(scene), m_side(side), m_text(text), m_x(x), m_y(y), m_width(width), m_height(height) {
    Place(0, x, y, width, height);
    scene->AddToRender(this, kGuiLevel);
    SetFont(std::string("FONT_Georgia32"), kAlbumTextSize);
    SetColor(69, 27, 8, 255);
    SetAlignment(1);
    // Auto-fit is switched off only while the first text is set, then returned to whatever it was
    // before.
    const bool fit = GetAutoFit();
    SetAutoFit(false);
    SetText(text);
    SetAutoFit(fit);
}

void SeaCreatures::TextObj::ShowDescription(const std::wstring& key, float x, float y, float width,
                                            float height) {
    StringManager* strings = AppServices::GetStringManager();
    // Without a string manager the key itself is displayed.
    m_text = strings != nullptr ? strings->GetString(key) : key;
    FadeTo(255, kAlbumTextFade, 0);
    // Set on every call, because an earlier ShowCaption on the same object would have left the
    // size at 22.
    SetFontSize(kAlbumTextSize);
    SetText(m_text);
    SetSize(width, height);
    SetPosition(x, y);
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
}

void SeaCreatures::TextObj::ShowCaption(const std::wstring& key, float x, float y, float width,
                                        float height) {
    ShowDescription(key, x, y, width, height);
    // Has to follow ShowDescription, which resets the size to 18.
    SetFontSize(kAlbumCaptionSize);
}

} // namespace Tide
