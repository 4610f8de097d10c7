#pragma once
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class BaseGameObj;
class CloseUpLoaderBase;
class QuenScene;
class TideAppBase;

// Vasco's schooner, reached from the wharf once the trawler has cleared the minefield. Its rescue
// equipment hides the smoke bomb under a net and a life jacket; its source device holds a paper (read
// in a close-up of its own), takes the signet ring and then gives the source of earth. Each close-up
// also holds a money shell; a close-up closes for good once its item and its shell are both taken.
//
// Nothing is kept in memory: the two refresh routines rebuild the close-ups and the schooner from
// the saved steps at every entry and after every step.
class CH3_VascosSchooner : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CH3-VascosSchooner";
    static constexpr const char* kBackSceneId = "CH3-Wharf";
    static constexpr const char* kEquipmentCloseUp = "CH3-VascosSchooner-RescueEquipmentCU";
    static constexpr const char* kDeviceCloseUp = "CH3-VascosSchooner-SourceDeviceCU";
    static constexpr const char* kPaperCloseUp = "CH3-VascosSchooner-SourceDeviceCUpaper";

    // Saved steps (scene bools); the note and the two shells go through the shared accessors.
    static constexpr const wchar_t* kRopeKey = L"PM_onRopeClick";
    static constexpr const wchar_t* kJacketKey = L"PM_onJacketClick";
    static constexpr const wchar_t* kSmokeBombKey = L"PM_isSmokeBombTaken";
    static constexpr const wchar_t* kRingKey = L"PM_isVascoRingUsed";
    static constexpr const wchar_t* kEarthKey = L"PM_isEarthTaken";

    // Items.
    static constexpr const wchar_t* kSmokeBomb = L"CH3-SMOKE-BOMB";
    static constexpr const wchar_t* kSignet = L"CH3-VASCO-SIGNET";
    static constexpr const wchar_t* kEarth = L"CH3-SOURCE-OF-EARTH";

    // The money shells of the two close-ups.
    static constexpr const char* kEquipmentShell =
        "CH3-Vascos-schooner-CURescue-equipment_CH3-Vascos-schooner-CURescue-equipment-shell_v";
    static constexpr const char* kDeviceShell =
        "CH3-Vascos-schooner-Source-device_CH3-Vascos-schooner-Source-device-shell_v";

    // Hint actions.
    static constexpr int kHintRope = 274;
    static constexpr int kHintJacket = 275;
    static constexpr int kHintSmokeBomb = 276;
    static constexpr int kHintPaper = 277;
    static constexpr int kHintRing = 278;
    static constexpr int kHintEarth = 279;

    static constexpr float kStepFade = 0.5f;

    CH3_VascosSchooner(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    static bool IsRopeClicked();
    static void SetRopeClicked();
    static bool IsJacketClicked();
    static void SetJacketClicked();
    static bool IsSmokeBombTaken();
    static void SetSmokeBombTaken();
    static bool IsVascoRingUsed();
    static void SetVascoRingUsed();
    static bool IsEarthTaken();
    static void SetEarthTaken();

    // ---- Overrides ----

    void InitScene() override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCloseUpClosed(std::string closeUpId) override;
    void OnCollectibleTaken(BaseGameObj* obj) override;

    // ---- Refresh routines ----

    void RefreshRescueEquipment(float fadeTime);
    void RefreshSourceDevice(float fadeTime);
};

} // namespace Tide
