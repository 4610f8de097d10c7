#pragma once
#include "menus/CutSceneMonolog.h"
#include "scenes/DreamInteractiveObjListener.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class CloseUpLoaderBase;
class DreamInteractiveObjExt;
class QuenScene;
class TideAppBase;

// The fisherman's room, off the fishing village. The window's sill holds a bolt; the niche opens with
// the fisherman's key (put in, turned, then the door clicked open) and holds the boomerang part and
// the shark figurine; the knife cuts the rope that ties the mermaid to the ship model; the oven is lit
// with the whole newspaper and melts the gold cufflinks in the ladle. On the bed the newspaper is read
// (the window cut-scene) and taken, and the broken boomerang is mended with its part, both bolts and
// the wrench, which tightens the bolts at once or, when it came first, is dragged onto them. The
// cluttered table leads into the search.
//
// Nothing is kept in memory but the draggable wrench: the saved steps rebuild the room and whichever
// close-up is open through one refresh routine per puzzle at every entry.
class Chapter1_FishermanRoom : public KeySceneBase, public DreamInteractiveObjListener {
public:
    static constexpr const char* kSceneId = "CH1-FishermanRoom";
    static constexpr const char* kBackSceneId = "CH1-FishingVillage";
    static constexpr const char* kHidenSceneId = "CH1-FishermanRoomHO";
    static constexpr const char* kBedCloseUp = "CH1-FishermanRoom-BedCU";
    static constexpr const char* kNewspaperCloseUp = "CH1-FishermanRoom-NewspaperCU";
    static constexpr const char* kNicheCloseUp = "CH1-FishermanRoom-NicheCU";
    static constexpr const char* kOvenCloseUp = "CH1-FishermanRoom-OvenCU";
    static constexpr const char* kSheepCloseUp = "CH1-FishermanRoom-SheepCU";
    static constexpr const char* kWindowCloseUp = "CH1-FishermanRoom-WindowCU";

    // ---- Saved state: window, niche, ship, oven ----
    static constexpr const wchar_t* kBoltTakenKey = L"IS_BOLT_TAKEN";
    static constexpr const wchar_t* kKeyInKey = L"IS_ANHOR_USED";
    static constexpr const wchar_t* kKeyTurnedKey = L"IS_KEY_ROTATE";
    static constexpr const wchar_t* kNicheUnlockedKey = L"IS_NICHE_DOOR_OPEND";
    static constexpr const wchar_t* kNicheOpenKey = L"IS_NICHE_CLICKED";
    static constexpr const wchar_t* kNicheSequenceKey = L"IS_NICHE_CLICKED_SECOND_TIME";
    static constexpr const wchar_t* kOpenDoorKey = L"isOpenDoor";
    static constexpr const wchar_t* kCanTakePartKey = L"IS_YOU_CAN_TAKE_BOOMERANG";
    static constexpr const wchar_t* kPartTakenKey = L"IS_BOOMERANG_TAKEN";
    static constexpr const wchar_t* kSharkTakenKey = L"IS_SHARK_TAKEN";
    static constexpr const wchar_t* kRopeCutKey = L"IS_NAVAJA_USED";
    static constexpr const wchar_t* kUseNavajaKey = L"isUseNavaja";
    static constexpr const wchar_t* kRopeGoneKey = L"IS_NAVAJA_USED_SECOND_TIME";
    static constexpr const wchar_t* kMermaidFreeKey = L"IS_YOU_CAN_TAKE_MERMAID";
    static constexpr const wchar_t* kMermaidTakenKey = L"IS_MERMAID_TAKEN";
    static constexpr const wchar_t* kNewspaperInOvenKey = L"IS_NEWSPAPER_USED";
    static constexpr const wchar_t* kOvenFiredKey = L"IS_OVEN_FIRED";
    static constexpr const wchar_t* kLadleInKey = L"IS_LADLE_USED";
    static constexpr const wchar_t* kCufflinksInKey = L"IS_CUFFLINKS_USED";
    static constexpr const wchar_t* kBucketFadedKey = L"CUFFLINKS_USED_SECOND_TIME";
    static constexpr const wchar_t* kGoldLadleTakenKey = L"IS_LADLE_TAKEN";
    static constexpr const wchar_t* kGoldLadleGivenKey = L"isLadlePatch1";
    static constexpr const wchar_t* kOvenShellKey = L"IsOvenShellTaked";

    // ---- Saved state: newspaper and bed ----
    static constexpr const wchar_t* kCutSceneSeenKey = L"MOV_WINDOW_END";
    static constexpr const wchar_t* kNewspaperTakenKey = L"IS_NEWSPAPER_TAKEN";
    static constexpr const wchar_t* kNewspaperGivenKey = L"IsAddedNewspaper";
    static constexpr const wchar_t* kPartFittedKey = L"IS_PART_BOOMERANG_USED";
    static constexpr const wchar_t* kBoltsUsedKey = L"IS_BOLT_USED";
    static constexpr const wchar_t* kBoltsOnPartKey = L"IS_YOU_CAN_USE_BOLT";
    static constexpr const wchar_t* kReadyForMountKey = L"IS_READY_FOR_MOUNT";
    static constexpr const wchar_t* kWrenchUsedKey = L"IS_WRENCH_USED";
    static constexpr const wchar_t* kCanMountKey = L"IS_YOU_CAN_MOUNT";
    static constexpr const wchar_t* kWrenchOnReadyKey = L"isWrenchUseOnReadyBoomerang";
    static constexpr const wchar_t* kWrenchDroppedKey = L"isWrenchUseOnBoomerang";
    static constexpr const wchar_t* kShowWrenchKey = L"SHOW_WRENCH";
    static constexpr const wchar_t* kTighteningPlayedKey = L"isVideo";
    static constexpr const wchar_t* kBedRefreshedKey = L"IS_CLOSE_UP_OPEND_SECOND_TIME";
    static constexpr const wchar_t* kBoomerangDoneKey = L"isYouCanTakeBoomerangAndCloseCU";
    static constexpr const wchar_t* kBoomerangGivenKey = L"isBoomerPatch1";
    static constexpr const wchar_t* kBedShellKey = L"IsBedShellTaked";

    // ---- Hint actions ----
    static constexpr int kHintSearch = 70;
    static constexpr int kHintKeyIn = 71;
    static constexpr int kHintNicheOpen = 72;
    static constexpr int kHintPartTaken = 73;
    static constexpr int kHintBedRefreshed = 74;
    static constexpr int kHintNewspaperTaken = 75;
    static constexpr int kHintPartFitted = 76;
    static constexpr int kHintBoltsPlaced = 77;
    static constexpr int kHintWrenchApplied = 78;
    static constexpr int kHintTightening = 79;
    static constexpr int kHintBoomerangTaken = 80;
    static constexpr int kHintNewspaperInOven = 81;
    static constexpr int kHintLadleIn = 82;
    static constexpr int kHintCufflinksIn = 83;
    static constexpr int kHintGoldLadle = 84;
    static constexpr int kHintBolt = 85;
    static constexpr int kHintRopeCut = 86;
    static constexpr int kHintMermaid = 87;
    static constexpr int kHintShark = 88;

    // Timed events of the fire.
    static constexpr int kEventFireLoop = 0;
    static constexpr int kEventSmoke = 1;
    static constexpr int kEventSmallFire = 2;
    static constexpr int kEventBigFire = 3;
    // The mermaid animation's marker where the rope falls away.
    static constexpr int kRopeFallsMarker = -210;
    static constexpr int kWindowMonolog = 1;

    Chapter1_FishermanRoom(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCloseUpClosed(std::string closeUpId) override;
    void OnCollectibleTaken(BaseGameObj* obj) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnMonologFirstLine(int id) override;
    void OnMonologClosed(int id) override;

    // ---- The draggable wrench ----

    void OnDropped(DreamInteractiveObj* object) override;
    void OnReturned(DreamInteractiveObj* object) override;

    // ---- Refresh routines ----

    void RefreshWindow();
    void RefreshNewspaper(bool entering);
    void RefreshNiche(float fadeTime, bool entering);
    void RefreshSheep(bool entering);
    void RefreshOven(bool entering);
    void RefreshBed(bool entering);
    void RefreshHiddenObjectCatchers();

    // ---- State for tests ----

    DreamInteractiveObjExt* GetWrench() const { return m_wrench; }
    const CutSceneMonolog::Ref& GetMonolog() const { return m_monolog; }

private:
    bool HoldsFull(const wchar_t* item) const;
    void Give(const wchar_t* item);
    void ConsumeHeld();
    void CloseOpenCloseUp();

    // Close-up animations and particle effects. Where the close-up file has only a picture under the
    // name, the picture stands in: it shows while the effect runs, and an animation that cannot play
    // ends at once (its event and its end run), so no step waits on it.
    void StartCloseUpEffect(CloseUpLoaderBase* closeUp, const char* name);
    void StopCloseUpEffect(CloseUpLoaderBase* closeUp, const char* name);
    void PlayCloseUpVao(CloseUpLoaderBase* closeUp, const char* name);
    void ShowCloseUpVaoFrame(CloseUpLoaderBase* closeUp, const char* name, bool last);
    void FadeCloseUpObject(CloseUpLoaderBase* closeUp, const char* name, int alpha, float seconds);

    void ClickNiche(const std::wstring& held);
    void ClickSheep(const std::wstring& held);
    void ClickOven(const std::wstring& held);
    void ClickNewspaper(const std::wstring& held);
    void ClickBoomerang(const std::wstring& held);
    void ClickWrench(const std::wstring& held);
    void MermaidRopeFalls();
    void MermaidFreed();
    void TighteningDone();
    void HideRoomWrench();
    void CreateWrench(CloseUpLoaderBase* bed);
    void RemoveWrench();

    CutSceneMonolog::Ref m_monolog;
    DreamInteractiveObjExt* m_wrench = nullptr;
};

} // namespace Tide
