#pragma once
#include "scenes/DreamInteractiveObjListener.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class BaseGameObj;
class CloseUpLoaderBase;
class QuenScene;
class TideAppBase;
class VaoDoors;

// The museum. A hatch in the floor opens with a click and leads to the search below. Four close-ups
// hold the puzzles: the coin machine (the gold ladle poured in, the lever pulled, the gold coin taken;
// the wrench lies beside it), the record rack (the jack set under it, its lever put in and worked, the
// broken record glued and its corner pressed on, the record taken), the showcase (three medals in any
// order drop the panel in front of the fisherman's key) and the door (the crown opens it, and the way
// beyond leads on).
//
// Nothing is kept in memory: the saved steps rebuild the room and each close-up through one refresh
// routine apiece, at entry and whenever a close-up opens.
class CH1_Museum : public KeySceneBase, public DreamInteractiveObjListener {
public:
    static constexpr const char* kSceneId = "CH1-Museum";
    static constexpr const char* kBackSceneId = "CH1-CityOutskirts";
    static constexpr const char* kHidenSceneId = "CH1-Museum-HO";
    static constexpr const char* kDoorCloseUp = "CH1-Museum-DoorCU";
    static constexpr const char* kMachineCloseUp = "CH1-Museum-MachineCU";
    static constexpr const char* kRackCloseUp = "CH1-Museum-RackCU";
    static constexpr const char* kShowcaseCloseUp = "CH1-Museum-ShowcaseCU";
    static constexpr const char* kDoorBackground = "CH1-Museum-DoorCU_background_f";
    static constexpr const char* kMachineShell = "CH1-Museum-MachineCU_CH1-Museum-MachineCU-shell_v";
    static constexpr const char* kShowcaseShell = "CH1-Museum-ShowcaseCU_CH1-Museum-ShowcaseCU-shell_v";

    // Saved state.
    static constexpr const wchar_t* kLukeOpenKey = L"isLukeOpen";
    static constexpr const wchar_t* kCrownUsedKey = L"isCrownUsed";
    static constexpr const wchar_t* kLadleUsedKey = L"isLadleUsed";
    static constexpr const wchar_t* kLeverUsedKey = L"isLeverUsed";
    static constexpr const wchar_t* kCoinTakenKey = L"isCoinPickUp";
    static constexpr const wchar_t* kWrenchTakenKey = L"isWrenchPickUp";
    static constexpr const wchar_t* kMachineShellKey = L"isMashineShellTaked";
    static constexpr const wchar_t* kJackUsedKey = L"isJackUsed";
    static constexpr const wchar_t* kJackLeverUsedKey = L"isJackLeverUsed";
    static constexpr const wchar_t* kJackClickedKey = L"isJackClicked";
    static constexpr const wchar_t* kIsinglassUsedKey = L"isOsinglassUsed";
    static constexpr const wchar_t* kCornerClickedKey = L"isPlateCornerClicked";
    static constexpr const wchar_t* kPlateTakenKey = L"isPlatePickUp";
    static constexpr const wchar_t* kWheelUsedKey = L"isWheelUsed";
    static constexpr const wchar_t* kAnchorUsedKey = L"isAnchorUsed";
    static constexpr const wchar_t* kWaveUsedKey = L"isWaveUsed";
    static constexpr const wchar_t* kShowcaseClickedKey = L"isShowcaseClicked";
    static constexpr const wchar_t* kDropStageKey = L"dropStage";
    static constexpr const wchar_t* kKeyTakenKey = L"isKeyPickUp";
    static constexpr const wchar_t* kShowcaseShellKey = L"isShowCaseShellTaked";
    static constexpr const wchar_t* kLoadFirstKey = L"isLoadFirst";

    // Hint actions.
    static constexpr int kHintSearch = 14;
    static constexpr int kHintWrench = 15;
    static constexpr int kHintLadle = 16;
    static constexpr int kHintLever = 17;
    static constexpr int kHintCoin = 18;
    static constexpr int kHintJack = 19;
    static constexpr int kHintJackLever = 20;
    static constexpr int kHintJackWorked = 21;
    static constexpr int kHintIsinglass = 22;
    static constexpr int kHintCorner = 23;
    static constexpr int kHintRecord = 24;
    static constexpr int kHintWave = 25;
    static constexpr int kHintAnchor = 26;
    static constexpr int kHintWheel = 27;
    static constexpr int kHintShowcase = 28;
    static constexpr int kHintKey = 29;
    static constexpr int kHintCrown = 30;

    // Timed events.
    static constexpr int kEventCoverFades = 0;
    static constexpr int kEventSparksStop = 1;
    static constexpr int kEventPanelDrop = 2;
    // The coin animation's event the sparks ride on.
    static constexpr int kSparksMarker = -210;
    // The last step of the panel drop.
    static constexpr int kLastDropStage = 3;
    static constexpr float kStepFade = 0.5f;

    CH1_Museum(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCloseUpClosed(std::string closeUpId) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnCollectibleTaken(BaseGameObj* obj) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;

    // ---- Refresh routines ----

    void RefreshMuseum(float fadeTime);
    void RefreshDoorCloseUp(float fadeTime);
    void RefreshMachineCloseUp(float fadeTime, bool justOpened);
    void RefreshRackCloseUp(float fadeTime);
    void RefreshShowcaseCloseUp(float fadeTime, bool justOpened);

    // ---- State for tests ----

    VaoDoors* GetDoor() const { return m_door; }

private:
    void ConsumeHeld();
    void AddToInventory(const wchar_t* item);
    void OnDoorClick(const std::wstring& held);
    void OnMachineClick(const std::string& name, const std::wstring& held);
    void OnRackClick(const std::string& name, const std::wstring& held);
    void OnShowcaseClick(const std::wstring& held);
    // The machine's coin animation has ended (or there is none to play).
    void CoinPoured();
    // The record's glue animation has ended (or there is none to play).
    void RecordGlued();

    VaoDoors* m_door = nullptr;
};

} // namespace Tide
