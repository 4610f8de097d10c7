/*
 * Tells which items the click area over the juke-box takes and passes each one on to the game. The
 * saved kDiskInsertedKey flag decides whether a record is still accepted, whether a coin may be
 * played and which text an empty hand gets.
 */
#include "content/chapter1/CH1_CityEmbankmentJukeBox_MGApplyObj.h"

#include "core/NamedValueStore.h"
#include "hud/HoMsg.h"

namespace Tide {

CH1_CityEmbankmentJukeBox_MG::ApplyObj::ApplyObj(CH1_CityEmbankmentJukeBox_MG* owner)
    : Tide::ApplyObj(owner), m_game(owner) {
    mTypeTag = L"CH1_CityEmbankmentJukeBox_MG::ApplyObj";
}

bool CH1_CityEmbankmentJukeBox_MG::ApplyObj::IsPart(const std::wstring& item) const {
    if (item == kRecordItem) return !GetSceneBool(kDiskInsertedKey, false);
    // The coin counts as a part even before the record is in, so that OnPartApplied can answer it
    // with a text of its own.
    return item == kCoinItem;
}

void CH1_CityEmbankmentJukeBox_MG::ApplyObj::OnPartApplied(const std::wstring& item) {
    if (item == kRecordItem) {
        m_game->OnRecordInserted();
        return;
    }
    if (!GetSceneBool(kDiskInsertedKey, false)) {
        // The coin would be lost without a record to play: it stays on the cursor.
        HoMsg::ShowWrongItem(kDiskFirstText, 0.0f);
        return;
    }
    m_game->OnCoinInserted();
    // The coin is the last part, so the area goes.
    Remove();
}

void CH1_CityEmbankmentJukeBox_MG::ApplyObj::OnEmptyHand() {
    HoMsg::ShowWrongItem(GetSceneBool(kDiskInsertedKey, false) ? kInsertCoinText : kInsertDiskText, 0.0f);
}

} // namespace Tide
