/*
 * Shows one pearl at a fixed size and fades it as its collected state changes.
 */
#include "content/chapter1/CH1_CityEmbankment_DoloresDoorMiniGameBoardGemObj.h"

#include "framework/EaseType.h"

namespace Tide {

CH1_CityEmbankment_DoloresDoorMiniGame::BoardGemObj::BoardGemObj(
    CH1_CityEmbankment_DoloresDoorMiniGame* owner, int index, int column, int row, const std::wstring& image,
    float x, float y)
    : AnimSprite(owner), m_owner(owner), m_index(index), m_column(column), m_row(row) {
    mTypeTag = L"CH1_CityEmbankment_DoloresDoorMiniGame::BoardGemObj";
    SetLayer(kLayer);
    owner->AddToRender(this, 0);
    SetImage(image);
    SetPosition(x, y);
    SetSize(kWidth, kHeight);
    // Starts visible; Board::Load hides the pearls already taken.
    SetAlpha(255);
}

void CH1_CityEmbankment_DoloresDoorMiniGame::BoardGemObj::SetCollected(bool collected, float seconds) {
    // The flag changes at once, before the fade has run, and a negative duration is treated as
    // zero.
    m_collected = collected;
    FadeTo(collected ? 0 : 255, seconds > 0.0f ? seconds : 0.0f, Linear);
}

} // namespace Tide
