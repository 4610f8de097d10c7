#pragma once
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class QuenScene;
class TideAppBase;

// The ancestral hall of the bonus chapter, behind the Aquapolis centre's passage. On the first visit
// the evil in the window is shown over a dark hall. Five close-ups, each a small puzzle of its own:
// the pillar (the mosaic piece opens its dome, and the hidden-object scene behind it), the Borean
// armour (the sharp pliers cut the gloves free), Baltazar (who talks and hands over the cube), the
// table with scrolls (three figurines open a secret plate with a crown piece, the printing tape is
// inked, a paper is read) and the crystal mechanism (the rod opens it for the crystal). The device
// with the two horse figures is a mini-game of its own whose result the hall shows.
//
// Nothing is kept in memory but the monologue on screen: every entry and every step rebuilds the
// hall from the saved values through one update routine per close-up.
class CE_AncestralHall : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CE-AncestralHall";
    static constexpr const char* kBackSceneId = "CE-AquapolisCenter";
    static constexpr const char* kDeviceId = "CE-AncestralHall-DeviceMG";
    static constexpr const char* kSearchId = "CE-AncestralHall-Pillar-HO";

    static constexpr const char* kPillarCloseUp = "CE-AncestralHall-PillarCU";
    static constexpr const char* kArmorCloseUp = "CE-AncestralHall-BoreanArmorCU";
    static constexpr const char* kBaltazarCloseUp = "CE-AncestralHall-BaltazarCU";
    static constexpr const char* kTableCloseUp = "CE-AncestralHall-TableScrollsCU";
    static constexpr const char* kPaperCloseUp = "CE-AncestralHall-TableScrollsPaperCU";
    static constexpr const char* kCrystalCloseUp = "CE-AncestralHall-CrystalMechanismCU";

    // ---- Saved steps (scene values) ----
    static constexpr const wchar_t* kOpeningSeenKey = L"isFirstSceneVisit"; // true once the opening closed
    static constexpr const wchar_t* kPillarKey = L"pillarState";
    static constexpr const wchar_t* kArmorKey = L"armorState";
    static constexpr const wchar_t* kBaltazarKey = L"baltazarState";
    static constexpr const wchar_t* kGoldKey = L"isGoldFigureInserted";
    static constexpr const wchar_t* kBronzeKey = L"isBronzeFigureInserted";
    static constexpr const wchar_t* kBlueKey = L"isBlueFigureInserted";
    static constexpr const wchar_t* kFiguresKey = L"tableFiguresState";
    static constexpr const wchar_t* kTapeKey = L"tableTapeState";
    static constexpr const wchar_t* kPaperKey = L"isPaperReaded";
    static constexpr const wchar_t* kCrystalKey = L"crystalState";
    // What the device tells the hall (profile values).
    static constexpr const wchar_t* kLeftHorseKey = L"CE-AncestralHall-DeviceMG_IS_LEFT_HORSE_INSERTED";
    static constexpr const wchar_t* kRightHorseKey = L"CE-AncestralHall-DeviceMG_IS_RIGHT_HORSE_INSERTED";

    static constexpr int kTapeNotInked = 3;
    static constexpr int kTapeInked = 4;

    // ---- Items ----
    static constexpr const wchar_t* kBlueFigurine = L"CE-BOREAN-FIGURINE1";
    static constexpr const wchar_t* kBronzeFigurine = L"CE-BOREAN-FIGURINE2";
    static constexpr const wchar_t* kGoldFigurine = L"CE-BOREAN-FIGURINE3";
    static constexpr const wchar_t* kTape = L"CE-PRINTING-TAPE";
    static constexpr const wchar_t* kBlackTape = L"CE-BLACK-PRINTING-TAPE";
    static constexpr const wchar_t* kMosaic = L"CE-PIECE-OF-MOSAIC";
    static constexpr const wchar_t* kPliers = L"CE-SHARP-PLIERS";
    static constexpr const wchar_t* kGloves = L"CE-GLOVES";
    static constexpr const wchar_t* kRod = L"CE-ROD";
    static constexpr const wchar_t* kCrystal = L"CE-CRYSTALL";
    static constexpr const wchar_t* kCube = L"CE-CUBE";
    static constexpr const wchar_t* kCrownPiece = L"CE-PIECE-OF-CROWN";
    static constexpr const wchar_t* kRivet = L"CE-RIVET2";

    // ---- Hint actions and journal notes ----
    static constexpr int kHintBlue = 386;
    static constexpr int kHintBronze = 387;
    static constexpr int kHintGold = 388;
    static constexpr int kHintCrown = 389;
    static constexpr int kHintPaper = 390;
    static constexpr int kHintTape = 391;
    static constexpr int kHintTalk = 392;
    static constexpr int kHintCube = 393;
    static constexpr int kHintMosaic = 394;
    static constexpr int kHintSearch = 395;
    static constexpr int kHintRod = 396;
    static constexpr int kHintCrystal = 397;
    static constexpr int kHintGloves = 398;
    static constexpr int kHintRivet = 399;
    static constexpr int kPaperNote = 55;
    static constexpr int kOpeningNote = 57;

    // ---- Monologues and timed events ----
    static constexpr int kFirstTalk = 0;
    static constexpr int kSecondTalk = 1;
    static constexpr int kOpening = 2;
    static constexpr int kEventPillarDone = 0;
    static constexpr int kEventPillarDoor = 1;
    static constexpr int kEventCrystalOpen = 2;

    CE_AncestralHall(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnMonologFirstLine(int id) override;
    void OnMonologLineShown(int id, int line) override;
    void OnMonologLinesDone(int id) override;
    void OnMonologClosed(int id) override;

    // ---- Update routines: each brings one place in line with the saved values ----

    void UpdatePillarCloseUp(float fade, bool announce);
    void UpdateArmorCloseUp(float fade, bool announce);
    void UpdateBaltazarCloseUp(bool announce);
    void UpdateTableCloseUp(float fade, bool announce);
    void UpdateCrystalCloseUp(float fade, bool announce);
    void UpdateDeviceAndPillarPassages();
    static bool AreAllFiguresInserted();

    const CutSceneMonolog::Ref& GetMonolog() const { return m_monolog; }

private:
    void StartMonolog(int id);
    void HideHeld();
    void ShowHeld();
    void ConsumeHeld();
    void Give(const wchar_t* item);
    void WrongItem(const wchar_t* emptyHandLine);
    void PlaceFigurine(const wchar_t* key, int hint, bool playsSound);

    CutSceneMonolog::Ref m_monolog;
};

} // namespace Tide
