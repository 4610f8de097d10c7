#pragma once
#include "scenes/DynamicHidenScene.h"

#include <string>

namespace Tide {

class QuenScene;
class TideAppBase;

// The search under the museum's hatch: an underwater picture with a submarine, a globe, a bomb and a
// rock. The propeller sets the submarine going and brings out the compass; the compass on the
// coordinates turns an arrow; the turned globe's button opens the plate's place; the plate opens the
// sphere with the battery; the battery gives the detonator; the detonator arms the bomb; the bomb
// bursts at the crown; the crown in the rock gives the scrap; the scrap moves the stone off the
// ladle, whose find completes the search with the ladle as its reward.
//
// Every find and every use is a scene bool of its own; RestoreState shows what they describe and
// switches the spots on and off, at every entry, after every find and after every use.
class CH1_Museum_DHO : public DynamicHidenScene {
public:
    static constexpr const char* kSceneId = "CH1-Museum-HO";
    static constexpr const char* kBackSceneId = "CH1-Museum";
    static constexpr const char* kRewardItem = "CH1-LADLE";
    static constexpr const char* kStepPrefix = "CH1-Museum-HO_Take";

    // The steps, in the order of the panel.
    static constexpr const char* kTakePlate = "CH1-Museum-HO_TakePlate";
    static constexpr const char* kTakePropeller = "CH1-Museum-HO_TakePropeller";
    static constexpr const char* kTakeCompass = "CH1-Museum-HO_TakeCompass";
    static constexpr const char* kTakeBattery = "CH1-Museum-HO_TakeBattery";
    static constexpr const char* kTakeBomb = "CH1-Museum-HO_TakeBomb";
    static constexpr const char* kTakeDetonator = "CH1-Museum-HO_TakeDetonator";
    static constexpr const char* kTakeCrown = "CH1-Museum-HO_TakeCrown";
    static constexpr const char* kTakeScrap = "CH1-Museum-HO_TakeScrap";
    static constexpr const char* kTakeLadle = "CH1-Museum-HO_TakeLadle";

    // The spots.
    static constexpr const char* kCompassCatcher = "CH1-Museum-HO_TakeCompass_c";
    static constexpr const char* kCoordinatesCatcher = "CH1-Museum-HO_FindCoordinates_c";
    static constexpr const char* kGlobeCatcher = "CH1-Museum-HO_TurnedGlobe_c";
    static constexpr const char* kBatteryCatcher = "CH1-Museum-HO_TakeBattery_c";
    static constexpr const char* kDetonatorCatcher = "CH1-Museum-HO_TakeDetonator_c";
    static constexpr const char* kBombCatcher = "CH1-Museum-HO_TakeBomb_c";
    static constexpr const char* kCrownCatcher = "CH1-Museum-HO_TakeCrown_c";
    static constexpr const char* kScrapCatcher = "CH1-Museum-HO_TakeScrap_c";
    static constexpr const char* kLadleCatcher = "CH1-Museum-HO_TakeLadle_c";

    // The use flags (the found flags are "isTake" and the step's name after kStepPrefix).
    static constexpr const wchar_t* kUsePropellerKey = L"isUsePropeller";
    static constexpr const wchar_t* kUseCompassKey = L"isUseCompass";
    static constexpr const wchar_t* kUseTurnedKey = L"isUseTurned";
    static constexpr const wchar_t* kUsePlateKey = L"isUsePlate";
    static constexpr const wchar_t* kUseBatteryKey = L"isUseBattery";
    static constexpr const wchar_t* kUseDetonatorKey = L"isUseDetonator";
    static constexpr const wchar_t* kUseCrownKey = L"isUseCrown";
    static constexpr const wchar_t* kUseScrapKey = L"isUseScrap";
    static constexpr const wchar_t* kUseLadleKey = L"isUseLadle";

    // Where the submarine's cloud of bubbles stays once it has sailed.
    static constexpr float kAnimOutX = 782.0f;
    static constexpr float kAnimOutY = 43.0f;

    CH1_Museum_DHO(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator: the back scene, the steps and the reward of the scene table.
    static QuenScene* Create(TideAppBase* app);

    // The found flag of a step ("isTakeBomb" for "CH1-Museum-HO_TakeBomb"); empty for a name
    // outside the list.
    static std::wstring FoundFlagOf(const std::string& step);

    // ---- Overrides ----

    void InitScene() override;
    void OnCatcherUsed(const std::string& catcherName) override;
    void OnObjectNeeded(const std::string& catcherName) override;
    void OnObjectFound(DynamicObject* object) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;

    // Brings the picture and the spots in line with the eighteen flags, at once.
    void RestoreState();

private:
    void HideAtOnce(const std::string& name);
    void ShowAtOnce(const std::string& name);
    // The end of a step animation: the held picture back, used, the flag, the picture, the input
    // back half a second later.
    void FinishStep(const wchar_t* flag);
};

} // namespace Tide
