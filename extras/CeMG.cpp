/*
 * Builds the mini-game list as one dialog: a background, nine glow buttons made from kGames, and a
 * glass picture added after them. While building, it looks into the bonus chapter's save slot once
 * and turns the last two buttons into locks if that chapter has not been won. A pressed button
 * calls StartMiniGame with its row number, which prepares a fresh profile in the replay slot,
 * names the next screen and fades the scene out. The row number ties everything together: it
 * indexes kGames and m_buttons and is the key of m_replayTable.
 */
#include "extras/CeMG.h"

#include "app/AppScreenState.h"
#include "app/GameAppServices.h"
#include "core/CommonHelpers.h"
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "core/UserAccounts.h"
#include "engine/KLog.h"
#include "extras/CeContentDlgBaseExitBtn.h"
#include "extras/CeMGMgBtn.h"
#include "scenes/QuenScene.h"
#include "scenes/SceneManager.h"
#include "scenes/ShadowSceneWidget.h"

namespace Tide {

namespace {

constexpr int kBonusSlot = 1;
// The extras menu's buttons read the same key from the shared slot, where it stands for the main
// game's win. Only the slot that is current during the read tells the two apart.
constexpr const wchar_t* kBonusWonKey = L"IS_GAME_WIN_1113";
constexpr const char* kGlowImage = "IMAGE_CE-GUI-Menu-MiniGames_active_lm2";
constexpr float kLeaveFadeMs = 600.0f;
constexpr float kLeaveFadeDelayMs = 100.0f;
// The lock pictures over the two bonus games, and over a game this build lacks.
constexpr float kLockHeight = 88.0f;
constexpr float kWideLockWidth = 136.0f;
constexpr float kNarrowLockWidth = 134.0f;

} // namespace

// Positions are centres in scene pixels. Formats left out of extraValues are null, which ends the
// loop in StartMiniGame early; the tablets row fills all four places and has no null at its end.
const CeMG::Game CeMG::kGames[CeMG::kGameCount] = {
    {"CH1-CityEmbankment-JukeBoxMG",
     "CE_MG_TEXT_CH1_CITY_EMBANKMENT_JUKE_BOX_MG",
     463,
     225,
     162,
     114,
     {},
     false},
    {"CH1-CityOutscirts-MermaidMG",
     "CE_MG_TEXT_CH1_CITY_OUTSCIRTS_MERMAID_MG",
     649,
     225,
     162,
     114,
     {"%s_isTimerUp", "%s_isMermaidUsed", "%s_isAnimPlayed"},
     false},
    {"CH2-ElevatorMG", "CE_MG_TEXT_CH2_ELEVATOR_MG", 835, 228, 162, 112, {}, false},
    {"CH2-ForcesofNatureMG", "CE_MG_TEXT_CH2_FORCESOF_NATURE_MG", 461, 368, 162, 112, {}, false},
    {"CH3-AquapolisEntranceMG",
     "CE_MG_TEXT_CH3_AQUAPOLIS_ENTRANCE_MG",
     648,
     368,
     162,
     112,
     {"%s_PM_isGlassBallUsed", "%s_PM_isSeaGrassUsed"},
     false},
    {"CH3-AquapolisCenterMGTablets",
     "CE_MG_TEXT_CH3_AQUAPOLIS_CENTER_MG_TABLETS",
     834,
     367,
     162,
     112,
     {"%s_IS_USED_TABLE1", "%s_IS_USED_TABLE2", "%s_IS_USED_TABLE3", "%s_isOpenGame"},
     false},
    {"CH1-VaskoRoomMGBilliards", "CE_MG_TEXT_CH1_VASKOROOM_MG_BILLIARDS", 462, 511, 162, 112, {}, false},
    {"CE-AquapolisCenter-AtlantisMG",
     "CE_MG_TEXT_CE_AQUAPOLISCENTER_ATLANTIS_MG",
     648,
     507,
     162,
     114,
     {},
     true},
    {"CE-Cleft-PortableRadioMG", "CE_MG_TEXT_CE_CLEFT_PORTABLE_RADIOMG", 834, 507, 162, 112, {}, true},
};

CeMG::CeMG(QuenScene* scene, int guiLevel) : CeContentDlgBase(scene, guiLevel) {
    AddImage("IMAGE_CE-GUI-Menu-MiniGames_background_f", 640, 384, 1280, 768);
    new ExitBtn(this, "IMAGE_CE-GUI-Menu-Wallpapers_cancel-normal_f",
                "IMAGE_CE-GUI-Menu-MiniGames_cancel-pushed_f");

    {
        // The flag is read through the current slot, so slot 1 is made current just for this read
        // and the previous slot is put back. Without a profile the slot goes back to 0.
        Profile* profile = Profile::GetInstance();
        const int remembered = profile != nullptr ? profile->GetSaveSlot() : 0;
        SetSaveSlot(kBonusSlot);
        m_bonusWon = GetProfileInt(kBonusWonKey, 0) == 1;
        SetSaveSlot(remembered);
    }

    for (int i = 0; i < kGameCount; ++i) {
        const Game& g = kGames[i];
        m_buttons[i] = new MgBtn(scene, this, i, kGlowImage, g.labelKey, g.x, g.y, g.width, g.height);
    }
    // Indices and places are written out here: 7 and 8 are the two rows marked lockable, and the
    // centres repeat theirs. Moving a row in kGames means changing these lines too.
    if (!m_bonusWon) {
        m_buttons[8]->MakeLock(834, 507, kNarrowLockWidth, kLockHeight);
        m_buttons[7]->MakeLock(648, 507, kWideLockWidth, kLockHeight);
    }

    AddImage("IMAGE_CE-GUI-Menu-MiniGames_glass-patch_f", 647, 374, 742, 518);

    for (int i = 0; i < kGameCount; ++i)
        m_replayTable[i] = kGames[i].sceneId;
}

// An unknown number is ignored, and so is a second call once a start is under way, because
// m_starting is not cleared again.
void CeMG::StartMiniGame(int number) {
    const auto row = m_replayTable.find(number);
    if (m_starting || row == m_replayTable.end()) return;
    m_starting = true;
    const std::string& sceneId = row->second;

    // The slot has to change before the reset, which would otherwise empty the save the player was
    // using. Unlike in the constructor, the slot stays current, since the game goes on from it.
    SetSaveSlot(kReplaySlot);
    ResetCurrentProfile();
    SetProfileString(kCurrentSceneKey, StringToWString(sceneId));
    const std::wstring wideId = StringToWString(sceneId);
    SetProfileInt(StrFormatW(L"%ls_GAME_STATE", wideId.c_str()), 0);
    // The lookup above already proved that number is a valid row, as the table's keys are exactly
    // 0 to 8.
    for (const char* extra : kGames[number].extraValues) {
        if (extra == nullptr) break;
        // Every format of the table starts with the scene id's "%s".
        std::string key = extra;
        // For the mermaid game "%s_isTimerUp" becomes "CH1-CityOutscirts-MermaidMG_isTimerUp".
        const size_t at = key.find("%s");
        if (at != std::string::npos) key.replace(at, 2, sceneId);
        SetProfileBool(StringToWString(key), true);
    }

    if (GameAppServices* game = GameAppServices::Get()) game->SetNextScreen(kScreenContinue, true);
    GetQuenScene()->SetGuiLevel(kNoInputGuiLevel);
    new ShadowSceneWidget(ShadowSceneWidget::kFadeOut, GetQuenScene(), nullptr, kLeaveFadeMs,
                          kLeaveFadeDelayMs);
}

} // namespace Tide
