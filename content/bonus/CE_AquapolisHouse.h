#pragma once
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class QuenScene;
class TideAppBase;

// The house in Aquapolis where the bonus chapter begins. Five close-ups hold its strands: the table
// (three books pushed aside, a clasp opened with two rivets, the note, the whistle inside the book),
// the closet (the cabinet key put in and turned, which opens the way to its search), the harpoon gun
// (loaded with the clip, then taken), the parquet (a board raised with the trident, a coil, the
// fishing rod and a sea horse) and the window (a valve turned to open the grid, the way to the
// centre). The first reading of the note plays the begin video under Dolores' monologue.
//
// Nothing is kept in memory but the begin monologue and whether its video ran to its end: every entry
// rebuilds the house from the saved values, strand by strand.
class CE_AquapolisHouse : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CE-AquapolisHouse";
    static constexpr const char* kTableCloseUp = "CE-AquapolisHouse-TableCU";
    static constexpr const char* kNoteCloseUp = "CE-AquapolisHouse-TableCUVelkorNote";
    static constexpr const char* kClosetCloseUp = "CE-AquapolisHouse-ClosetCU";
    static constexpr const char* kHarpoonCloseUp = "CE-AquapolisHouse-HarpoonGunCU";
    static constexpr const char* kParquetCloseUp = "CE-AquapolisHouse-ParquetCU";
    static constexpr const char* kWindowCloseUp = "CE-AquapolisHouse-WindowCU";
    static constexpr const char* kClosetSearchId = "CE-AquapolisHouse-ClosetHO";
    static constexpr const char* kCentreId = "CE-AquapolisCenter";

    // ---- Saved state (scene bools) ----
    static constexpr const wchar_t* kFirstRunKey = L"FIRST_RUN_123";
    static constexpr const wchar_t* kPhotoTakenKey = L"IS_VELKOR_PHOTO_TAKEN";
    static constexpr const wchar_t* kWhistleTakenKey = L"IS_DOLPHIN_WHISTLE_TAKEN";
    static constexpr const wchar_t* kCoatTakenKey = L"IS_ATLANTIS_COAT1_TAKEN";
    static constexpr const wchar_t* kKeyTakenKey = L"IS_CABINET_KEY_TAKEN";
    static constexpr const wchar_t* kBook1Key = L"IS_BOOK1_MOVED";
    static constexpr const wchar_t* kBook2Key = L"IS_BOOK2_MOVED";
    static constexpr const wchar_t* kBook3Key = L"IS_BOOK3_MOVED";
    static constexpr const wchar_t* kRivet1Key = L"IS_RIVET1_USED";
    static constexpr const wchar_t* kRivet2Key = L"IS_RIVET2_USED";
    static constexpr const wchar_t* kLetterReadKey = L"IS_LETTER_READ";
    static constexpr const wchar_t* kVideoPlayedKey = L"IS_VIDEO_PLAYED";
    static constexpr const wchar_t* kKeyUsedKey = L"IS_KEY_USED";
    static constexpr const wchar_t* kKeyTurnedKey = L"CLICK_ON_KEY";
    static constexpr const wchar_t* kCartridgeUsedKey = L"IS_CARTRIDGE_USED";
    static constexpr const wchar_t* kGunTakenKey = L"IS_HARPOON_GUN_TAKEN";
    static constexpr const wchar_t* kTridentUsedKey = L"IS_TRIDENT_USED";
    static constexpr const wchar_t* kCoilUsedKey = L"IS_COIL_USED";
    static constexpr const wchar_t* kRodTakenKey = L"IS_FISHING_ROD_TAKEN";
    static constexpr const wchar_t* kShellTakenKey = L"IS_SHELL_TAKEN";
    static constexpr const wchar_t* kSeaHorseTakenKey = L"IS_SEA_HORSE1_TAKEN";
    static constexpr const wchar_t* kBoardTakenKey = L"IS_BOARD_TAKEN";
    static constexpr const wchar_t* kValveUsedKey = L"IS_VALVE_USED";
    static constexpr const wchar_t* kWindowOpenedKey = L"IS_WINDOW_OPENED";
    // Profile values other scenes write.
    static constexpr const wchar_t* kCentreCubeUsedKey = L"isSceneCubeUsed";
    static constexpr const wchar_t* kCentreRodTakenKey = L"isSceneRodTaked";
    static constexpr const wchar_t* kShipSearchCompleteKey = L"CH1-HouseShip-HO_complete_no_object_name";

    // ---- Items ----
    static constexpr const wchar_t* kRivet1 = L"CE-RIVET1";
    static constexpr const wchar_t* kRivet2 = L"CE-RIVET2";
    static constexpr const wchar_t* kCabinetKey = L"CE-CABINET-KEY";
    static constexpr const wchar_t* kCartridge = L"CE-CARTRIDGE-CLIP";
    static constexpr const wchar_t* kValve = L"CE-VALVE";
    static constexpr const wchar_t* kTrident = L"CE-TRIDENT";
    static constexpr const wchar_t* kCoil = L"CE-COIL";
    static constexpr const wchar_t* kBoard = L"CE-BOARD";
    static constexpr const wchar_t* kHarpoonGun = L"CE-HARPOON-GUN";

    // ---- Hint actions ----
    static constexpr int kHintKey = 346;
    static constexpr int kHintPhoto = 347;
    static constexpr int kHintCoat = 348;
    static constexpr int kHintLetter = 349;
    static constexpr int kHintBook1 = 350;
    static constexpr int kHintBook2 = 351;
    static constexpr int kHintBook3 = 352;
    static constexpr int kHintRivet1 = 353;
    static constexpr int kHintRivet2 = 354;
    static constexpr int kHintWhistle = 355;
    static constexpr int kHintPutKey = 356;
    static constexpr int kHintTurnKey = 357;
    static constexpr int kHintSearch = 358;
    static constexpr int kHintCartridge = 359;
    static constexpr int kHintGun = 360;
    static constexpr int kHintCoil = 361;
    static constexpr int kHintRod = 362;
    static constexpr int kHintTrident = 363;
    static constexpr int kHintBoard = 364;
    static constexpr int kHintSeaHorse = 365;
    static constexpr int kHintValve = 366;
    static constexpr int kHintTurnValve = 367;

    // ---- Journal notes ----
    static constexpr int kLetterNote = 48;
    static constexpr int kBeginNote = 51;

    // ---- The begin monologue and the timed events ----
    static constexpr int kBeginMonolog = 1;
    static constexpr int kEventWindowOpen = 1;
    static constexpr int kEventGrid1 = 2;
    static constexpr int kEventGrid2 = 3;
    static constexpr int kEventGrid3 = 4;
    static constexpr int kEventNeedlesUp = 5;
    static constexpr int kEventNeedlesDown = 6;
    static constexpr int kEventClosetOpen = 7;

    // Where the journal button comes from at the first entry.
    static constexpr float kJournalX = 189.0f;
    static constexpr float kJournalY = 686.0f;

    CE_AquapolisHouse(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCloseUpClosed(std::string closeUpId) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnCollectibleTaken(BaseGameObj* obj) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnMonologFirstLine(int id) override;
    void OnMonologLineShown(int id, int line) override;
    void OnMonologLinesDone(int id) override;
    void OnMonologClosed(int id) override;

    // ---- Refresh routines ----

    void RefreshTable(float fade);
    void RefreshCloset(float fade);
    void RefreshHarpoonGun(float fade);
    void RefreshParquet(float fade);
    void RefreshWindow(float fade);

    // ---- State for tests ----

    const CutSceneMonolog::Ref& GetBeginMonolog() const { return m_beginMonolog; }
    bool IsBeginVideoFinished() const { return m_beginVideoFinished; }

private:
    void StartBeginMonolog();
    void PushBook(const char* vao, const wchar_t* key, int hint);
    void UseRivet(const wchar_t* key, const wchar_t* otherKey, int hint);

    bool m_beginVideoFinished = false;
    CutSceneMonolog::Ref m_beginMonolog;
};

} // namespace Tide
