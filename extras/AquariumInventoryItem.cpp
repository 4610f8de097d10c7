/*
 * Builds one shop entry out of four scene objects and lets mouse events on the icon drive the
 * other three. Hovering fades the light, preview and name in and out, and a press released on the
 * icon opens one of two dialogs, depending on the price and the aquarium's money. The purchase is
 * not carried out here: the entry only marks itself pending, and the dialogs are given the
 * aquarium, not the entry.
 */
#include "extras/AquariumInventoryItem.h"

#include "framework/AppServices.h"
#include "framework/StringManager.h"
#include "framework/Text.h"
#include "menus/InfoDlg.h"
#include "menus/YesNoDlg.h"

#include <algorithm>

namespace Tide {

namespace {

constexpr int kShopWorld = 0;
constexpr int kIconLayer = 6;
constexpr int kLightLayer = 5;
constexpr int kShopDialogLevel = 1;
constexpr float kNameAbove = 20.0f;
// Kept between the name and the top of the shop's row.
constexpr float kNameGap = 4.0f;

// Widens char by char with no decoding, so it suits plain ASCII keys only.
std::wstring Wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// Without a string manager the key itself becomes the text.
std::wstring GetText(const std::string& key) {
    StringManager* strings = AppServices::GetStringManager();
    return strings != nullptr ? strings->GetString(Wide(key)) : Wide(key);
}

} // namespace

Aquarium::InventoryItem::InventoryItem(Aquarium* aquarium, const Look& look, bool bought)
    : Sprite(aquarium), m_aquarium(aquarium), m_textKey(look.textKey), m_price(look.price), m_bought(bought) {
    m_icon = AddSceneSprite(aquarium, look.icon, look.iconX, look.iconY, look.iconWidth, look.iconHeight,
                            kIconLayer);
    m_icon->SetMouseListener(this);
    m_light = AddSceneSprite(aquarium, look.light, look.lightX, look.lightY, look.lightWidth,
                             look.lightHeight, kLightLayer);
    m_light->mAdditive = true;
    m_preview = AddSceneSprite(aquarium, look.preview, look.previewX, look.previewY, look.previewWidth,
                               look.previewHeight, look.previewLayer);
    m_name = new Text(aquarium);
    m_name->Place(5, look.iconX + 20.0f, look.iconY - 60.0f, 50, 2);
    aquarium->AddToRender(m_name, kShopWorld);
    m_name->SetFont(std::string("FONT_MINION24"), -1.0f);
    m_name->SetOutlineFont(std::string("FONT_MINION24_OUTLINE"));
    m_name->SetColor(237, 217, 143, 255);
    m_name->SetAlignment(1);
    // This text has no price yet; UpdateNameText replaces it on the first hover.
    m_name->SetTextId(Wide(m_textKey));
}

std::wstring Aquarium::InventoryItem::SavedKey() const {
    return L"is" + Wide(GetWord()) + L"Used";
}

// Neither the constructor nor SetBought calls this, so it has to run after them for the parts to
// match m_bought.
void Aquarium::InventoryItem::ApplyUsed() {
    if (m_bought) {
        for (BaseGameObj* part : {static_cast<BaseGameObj*>(m_icon), static_cast<BaseGameObj*>(m_light),
                                  static_cast<BaseGameObj*>(m_name), static_cast<BaseGameObj*>(m_preview)})
            part->FadeTo(0, kFadeSeconds, 0);
        m_icon->SetMouseEnabled(false);
    } else {
        m_icon->SetAlpha(255);
        for (BaseGameObj* part : {static_cast<BaseGameObj*>(m_light), static_cast<BaseGameObj*>(m_name),
                                  static_cast<BaseGameObj*>(m_preview)}) {
            part->FadeTo(0, 0.0f, 0);
            part->SetAlpha(0);
        }
    }
}

void Aquarium::InventoryItem::UpdateNameText() {
    m_name->SetText(GetText(m_textKey) + L" (" + std::to_wstring(m_price) + L" " + GetText("TT_QWERTYU") +
                    L")");
}

void Aquarium::InventoryItem::OnMouseEnter(BaseGameObj*) {
    // A bought entry is fading out or gone, and hovering must not bring it back.
    if (m_bought) return;
    m_light->FadeTo(255, kFadeSeconds, 0);
    m_preview->FadeTo(255, kFadeSeconds, 0);
    m_name->FadeTo(255, kFadeSeconds, 0);
    UpdateNameText();
}

void Aquarium::InventoryItem::OnMouseLeave(BaseGameObj*) {
    if (!m_bought) {
        m_light->FadeTo(0, kFadeSeconds, 0);
        m_preview->FadeTo(0, kFadeSeconds, 0);
        m_name->FadeTo(0, kFadeSeconds, 0);
    }
    // Leaving cancels the press: dragging off the icon and releasing, even after coming back, buys
    // nothing.
    m_pressed = false;
}

void Aquarium::InventoryItem::OnMouseMove(BaseGameObj*, float x, float y) {
    // 20 px above the pointer, and no lower than just above the shop's row: the name is wider than
    // a shop button and would otherwise lie across the buttons beside it.
    const float rowTop = m_icon->GetY() - m_icon->GetHeight() / 2.0f;
    const float nameHalfHeight = m_name->GetFontSize() / 2.0f;
    // With the icon at y 700, 80 high, and a font size of 24, the row's top is 660 and the limit
    // 660 - 12 - 4 = 644. A pointer at 690 would give 670, so 644 is used; a pointer at 650 gives
    // 630.
    m_name->SetPosition(x, std::min(y - kNameAbove, rowTop - nameHalfHeight - kNameGap));
}

void Aquarium::InventoryItem::OnMouseDown(BaseGameObj*, float, float, int, int) {
    m_pressed = true;
}

void Aquarium::InventoryItem::OnMouseUp(BaseGameObj*, float, float, int, int) {
    if (!m_pressed) return;
    m_pressed = false;
    if (m_bought) return;
    // "TT_CASTLE" gives "CASTLE", so the question's key becomes "TT_AQUARIUM_BUY_CASTLE".
    const std::wstring word = Wide(GetWord());
    // Money equal to the price is enough.
    if (m_price <= m_aquarium->GetMoney()) {
        // Set before the question opens, and not cleared in this class except through SetPending.
        m_pending = true;
        new YesNoDlg(m_aquarium, kShopDialogLevel, kBuyQuestion, m_aquarium, L"TT_AQUARIUM_TITLE",
                     L"TT_AQUARIUM_BUY_" + word, L"TT_OK", L"TT_CANCEL");
    } else {
        new InfoDlg(m_aquarium, kShopDialogLevel, kNoMoneyMessage, m_aquarium, L"TT_AQUARIUM_TITLE",
                    L"TT_HAVE_NOT_MONEY_FOR_" + word, L"TT_OK", true);
    }
}

} // namespace Tide
