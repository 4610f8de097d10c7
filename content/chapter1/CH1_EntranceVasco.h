#pragma once
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class QuenScene;
class TideAppBase;
class VaoDoors;

// The way up to Vasco's residence: a river with a raised bridge, a parked car and the locked door.
// The boomerang thrown at the lever brings the bridge down (a movie under a covering monologue);
// then the door's close-up takes the shark and the sperm-whale figurines, and with both in the door
// opens onto the way up to the hall. Apart from that the ring lies on a letter (the ring is taken,
// then the letter is read), and the car's fuel filler takes the hose and the empty can, pours fuel
// into the can and gives the filled can.
//
// Nothing is kept in memory: the scene bools below rebuild the look through the refresh routines at
// every entry.
class CH1_EntranceVasco : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CH1-EntranceVasco";
    static constexpr const char* kBackSceneId = "CH1-FishingVillage";
    static constexpr const char* kRingCloseUp = "CH1-EntranceVasco-RingCU";
    static constexpr const char* kLetterCloseUp = "CH1-EntranceVasco-RingCUletter";
    static constexpr const char* kTankCloseUp = "CH1-EntranceVasco-GasolineTankCU";
    static constexpr const char* kDoorCloseUp = "CH1-EntranceVasco-DoorCU";

    // Saved state (scene bools).
    static constexpr const wchar_t* kFirstVisitKey = L"isStartFirstVisit";
    static constexpr const wchar_t* kBoomerangUsedKey = L"isBoomerangUsed";
    static constexpr const wchar_t* kRingTakenKey = L"isRingPickUp";
    static constexpr const wchar_t* kLetterReadKey = L"isLetterReaded";
    static constexpr const wchar_t* kLetterShellKey = L"isLetterCUShellTaked";
    static constexpr const wchar_t* kHoseUsedKey = L"isHoseUsed";
    static constexpr const wchar_t* kCanUsedKey = L"isJerrycanUsed";
    // Read with default true: the can has not yet been shown.
    static constexpr const wchar_t* kFirstFadeKey = L"isFirstFade";
    static constexpr const wchar_t* kFuelPouredKey = L"isHoseRemedied";
    static constexpr const wchar_t* kCanTakenKey = L"isJerrycanPickUp";
    static constexpr const wchar_t* kCarShellKey = L"isCarShellTaked";
    static constexpr const wchar_t* kSharkUsedKey = L"isSharkUsed";
    static constexpr const wchar_t* kWhaleUsedKey = L"isWhaleUsed";

    // Hint actions.
    static constexpr int kHintRing = 31;
    static constexpr int kHintLetter = 32;
    static constexpr int kHintHose = 33;
    static constexpr int kHintCan = 34;
    static constexpr int kHintPour = 35;
    static constexpr int kHintFilledCan = 36;
    static constexpr int kHintBoomerang = 37;
    static constexpr int kHintShark = 38;
    static constexpr int kHintWhale = 39;

    static constexpr int kLetterNote = 9;

    // Timed events.
    static constexpr int kEventInputBack = 1;
    static constexpr int kEventRefresh = 2;

    static constexpr int kBridgeMonolog = 0;
    static constexpr float kStepFade = 0.5f;
    static constexpr float kCanFirstFade = 0.5f;

    CH1_EntranceVasco(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCloseUpClosed(std::string closeUpId) override;
    void OnCollectibleTaken(BaseGameObj* obj) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnMonologLinesDone(int id) override;
    void OnMonologLineDone(int id, int line) override;

    // ---- Refresh routines ----

    void RefreshScene(float fadeTime);
    void RefreshRingCloseUp(float fadeTime);
    void RefreshTankCloseUp(float fadeTime);
    void RefreshDoorCloseUp(float fadeTime);

    // ---- State for tests ----

    VaoDoors* GetDoor() const { return m_door; }
    const CutSceneMonolog::Ref& GetBridgeMonolog() const { return m_bridgeMonolog; }

private:
    void UseFigurine(const wchar_t* usedKey, const wchar_t* otherKey, int hint, float inputBackDelay);

    CutSceneMonolog::Ref m_bridgeMonolog;
    VaoDoors* m_door = nullptr;
};

} // namespace Tide
