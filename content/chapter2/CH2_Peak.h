#pragma once
#include "scenes/DreamInteractiveObjListener.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class CloseUpLoaderBase;
class QuenScene;
class TideAppBase;

// The peak, above the canyon. Five places, each with its close-up: the alpinist's bag (the flint,
// then the note, and a money shell), the flag staff (the machete cuts the flag down), the flower bed
// (the broken rake, then the scoop digs the ground open and leads into the crimson flower's pot; a
// money shell), the cave flower (the mirror lights it, it grows and is taken, then the rune) and the
// toolbox (the science symbol opens it; the open box leads into the peak's search).
//
// Nothing is kept in memory: the saved steps rebuild every place through its update routine at every
// entry and after every action.
class CH2_Peak : public KeySceneBase, public DreamInteractiveObjListener {
public:
    static constexpr const char* kSceneId = "CH2-Peak";
    static constexpr const char* kBackSceneId = "CH2-Canyon";
    static constexpr const char* kMiniGameId = "CH2-CrimsonFlowerMG";
    static constexpr const char* kSearchId = "CH2-PeakHO";

    static constexpr const char* kBagCloseUp = "CH2-Peak-AlpinistBagCU";
    static constexpr const char* kPaperCloseUp = "CH2-Peak-AlpinistBag-PaperCU";
    static constexpr const char* kFlagCloseUp = "CH2-Peak-FlagStaffCU";
    static constexpr const char* kFlowerCloseUp = "CH2-Peak-FlowerCU";
    static constexpr const char* kCaveCloseUp = "CH2-Peak-CaveFlowerCU";
    static constexpr const char* kToolboxCloseUp = "CH2-Peak-ToolboxCU";

    // ---- Saved steps (scene values of the peak) ----

    static constexpr const wchar_t* kFlagTakenKey = L"PM_isFlagTaken";
    static constexpr const wchar_t* kNoteClickKey = L"PM_onNoteClick";
    static constexpr const wchar_t* kFlintTakenKey = L"PM_isKresaloTaken";
    static constexpr const wchar_t* kBagOpenedKey = L"PM_isBagOpened";
    static constexpr const wchar_t* kBagShellKey = L"PM_isLilyShell2Taken";
    static constexpr const wchar_t* kSymbolUsedKey = L"PM_isSymbolUsed";
    static constexpr const wchar_t* kRakeTakenKey = L"PM_isBrokeRakeTaken";
    static constexpr const wchar_t* kScoopUsedKey = L"PM_isScoopUsed";
    static constexpr const wchar_t* kBowlerTakenKey = L"PM_isBowlerTaken";
    static constexpr const wchar_t* kFlowerShellKey = L"PM_isLilyShellTaken";
    static constexpr const wchar_t* kMirrorUsedKey = L"PM_isMirrorUsed";
    static constexpr const wchar_t* kFlowerTakenKey = L"PM_isFlowerTaken";
    static constexpr const wchar_t* kRuneTakenKey = L"PM_isRune4Taken";
    // Written when the flag is cut; nothing reads it.
    static constexpr const wchar_t* kMacheteUsedKey = L"PM_isMacheteUsed";
    // A profile value: written with the purple flower, read nowhere.
    static constexpr const wchar_t* kFlowerTakenProfileKey = L"PMG_isFlowerTaken";

    // The note in the bag: unread, first page shown, read through.
    enum NoteState { kNoteUnread = 0, kNoteFirstPage = 1, kNoteRead = 2 };

    // ---- Hint actions, journal, achievement ----

    static constexpr int kHintFlag = 201;
    static constexpr int kHintNote = 202;
    static constexpr int kHintFlint = 203;
    static constexpr int kHintToolbox = 204;
    static constexpr int kHintSearch = 205;
    static constexpr int kHintDig = 206;
    static constexpr int kHintFlowerGame = 207;
    static constexpr int kHintBowler = 208;
    static constexpr int kHintRake = 209;
    static constexpr int kHintMirror = 210;
    static constexpr int kHintPurpleFlower = 211;
    static constexpr int kHintRune = 212;
    static constexpr int kNoteAlpinist = 18;
    static constexpr int kFlowerAchievement = 10;

    // ---- Timed events ----

    static constexpr int kEventToolboxOpened = 0;
    static constexpr int kEventCloseBox = 1;
    static constexpr int kEventFlowerGrows = 2;

    CH2_Peak(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    static bool Flag(const wchar_t* key);
    static int NoteState();

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCloseUpClosed(std::string closeUpId) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnCollectibleTaken(BaseGameObj* obj) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;

    // ---- Update routines: each rebuilds one place from the saved steps ----

    void UpdateAlpinistBag(float fade);
    void UpdateFlagStaff();
    void UpdateFlower();
    void UpdateCaveFlower();
    void UpdateToolbox();
    void CheckPeakHoDone();
    void CreatePeakClouds();

private:
    void StartHeldItemUse();
    void EndHeldItemUse(bool consume);
    void GiveItem(const wchar_t* item);
};

} // namespace Tide
