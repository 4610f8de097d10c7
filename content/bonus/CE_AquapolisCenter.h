#pragma once
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class QuenScene;
class TideAppBase;
class VaoDoors;

// The centre of Aquapolis in the bonus chapter. A frightened Borean girl waits behind a gap that the
// board bridges; once calmed she talks and hands over the second coat of arms. The statue takes the
// cube and gives up its rod, the hiding place holds the anchor picture and, behind glass the harpoon
// breaks, a mosaic piece. The crystal set into the source lets the light flow: the death ray clears
// the growth from the gates to the underwater plateau. The Atlantis device is played from here, and
// its win opens the door to the ancestral hall.
//
// Nothing is kept in memory but the two doors, the last monologue and whether the girl has gone back
// to her idle pose in the current talk: every entry rebuilds the place from the saved values.
class CE_AquapolisCenter : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CE-AquapolisCenter";
    static constexpr const char* kBackSceneId = "CE-AquapolisHouse";
    static constexpr const char* kAtlantisGameId = "CE-AquapolisCenter-AtlantisMG";
    static constexpr const char* kStatueCloseUp = "CE-AquapolisCenter-StatueCU";
    static constexpr const char* kHidingPlaceCloseUp = "CE-AquapolisCenter-HiddingPlaceCU";
    static constexpr const char* kChildCloseUp = "CE-AquapolisCenter-ChildCU";
    static constexpr const char* kSourceCloseUp = "CH3-AquapolisCenter-SourceCU";

    // ---- Saved state (scene bools) ----
    static constexpr const wchar_t* kFirstLoadKey = L"isFirstLoad";
    static constexpr const wchar_t* kBoardUsedKey = L"isBoardUsed";
    static constexpr const wchar_t* kBoardFirstShowKey = L"isBoardFirstShow";
    static constexpr const wchar_t* kTridentTakenKey = L"isTridentTaked";
    static constexpr const wchar_t* kCubeUsedKey = L"isCubeUsed";
    static constexpr const wchar_t* kFirstCubeShowKey = L"isFirstCubeShow";
    static constexpr const wchar_t* kRodTakenKey = L"isRodTaked";
    static constexpr const wchar_t* kAnchorTakenKey = L"isAnchorTaked";
    static constexpr const wchar_t* kHarpoonUsedKey = L"isHarpoonUsed";
    static constexpr const wchar_t* kMosaicTakenKey = L"isMozaikPartTaked";
    static constexpr const wchar_t* kCrystalUsedKey = L"isCrystalUsed";
    static constexpr const wchar_t* kChildCalmKey = L"isChildDontAfraid";
    static constexpr const wchar_t* kFirstTalkKey = L"isFirstTalkShow";
    static constexpr const wchar_t* kSpeakFinishedKey = L"isSpeakFinish";
    static constexpr const wchar_t* kCoatTakenKey = L"isAtlantTaked";
    static constexpr const wchar_t* kCoatFirstTakenKey = L"isAtlantFirstTaked";
    static constexpr const wchar_t* kAtlantisWinShownKey = L"isAtlantisGameWin";
    // Profile values.
    static constexpr const wchar_t* kSceneCubeUsedKey = L"isSceneCubeUsed";
    static constexpr const wchar_t* kSceneRodTakenKey = L"isSceneRodTaked";
    static constexpr const wchar_t* kPlateauExitingKey = L"isUnderwaterPlateauExiting";

    // ---- Items ----
    static constexpr const wchar_t* kBoard = L"CE-BOARD";
    static constexpr const wchar_t* kCube = L"CE-CUBE";
    static constexpr const wchar_t* kHarpoonGun = L"CE-HARPOON-GUN";
    static constexpr const wchar_t* kCrystal = L"CE-CRYSTALL";
    static constexpr const wchar_t* kTrident = L"CE-TRIDENT";
    static constexpr const wchar_t* kRod = L"CE-ROD";
    static constexpr const wchar_t* kAnchor = L"CE-ANCHOR-IMAGE";
    static constexpr const wchar_t* kMosaic = L"CE-PIECE-OF-MOSAIC";
    static constexpr const wchar_t* kCoat = L"CE-ATLANTIS-COAT2";

    // ---- Hint actions ----
    static constexpr int kHintAnchor = 368;
    static constexpr int kHintHarpoon = 369;
    static constexpr int kHintMosaic = 370;
    static constexpr int kHintCube = 371;
    static constexpr int kHintRod = 372;
    static constexpr int kHintTrident = 373;
    static constexpr int kHintCrystal = 374;
    static constexpr int kHintBoard = 375;
    static constexpr int kHintCoat = 376;

    // ---- Journal notes ----
    static constexpr int kTalkNote = 54;
    static constexpr int kOpeningNote = 56;

    // ---- Monologues ----
    static constexpr int kDeathRayMonolog = 0;
    static constexpr int kTalkMonolog = 1;
    static constexpr int kOpeningMonolog = 2;
    static constexpr int kShortTalkMonolog = 3;

    // ---- Timed events ----
    static constexpr int kEventLight = 1;
    static constexpr int kEventHarpoon = 2;
    static constexpr int kEventGirlIdle = 3;
    static constexpr int kEventDeathRay = 4;

    CE_AquapolisCenter(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCloseUpClosed(std::string closeUpId) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;
    void OnVaoEventEnd(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnMonologFirstLine(int id) override;
    void OnMonologLinesDone(int id) override;
    void OnMonologClosed(int id) override;

    // ---- Update routines ----

    void UpdateLocation(float fade);
    void UpdateStatueCloseUp();
    void UpdateHidingPlaceCloseUp();
    void UpdateChildCloseUp();
    void UpdateSourceCloseUp();

    // ---- Getters ----

    static bool IsCubeUsed();
    static bool IsRodTaken();
    static bool IsAnchorTaken();
    static bool IsHarpoonUsed();
    static bool IsMosaicPartTaken();
    static bool IsBoardUsed();
    static bool IsCrystalUsed();
    static bool IsAtlantisCoatTaken();
    static bool IsSpeakFinished();
    static bool IsChildNotAfraid();
    static bool IsTridentTaken();

    // ---- State for tests ----

    VaoDoors* GetGates() const { return m_gates; }
    VaoDoors* GetHallDoor() const { return m_hallDoor; }
    const CutSceneMonolog::Ref& GetMonolog() const { return m_monolog; }
    bool IsGirlIdle() const { return m_girlIdle; }

private:
    void StartMonolog(int id);
    void GirlTalks(const wchar_t* voice, float seconds);
    // The empty hand gets `blurb`, another item the wrong-item remark.
    void Refuse(const wchar_t* blurb);

    VaoDoors* m_gates = nullptr;
    VaoDoors* m_hallDoor = nullptr;
    CutSceneMonolog::Ref m_monolog;
    bool m_girlIdle = false;
};

} // namespace Tide
