#pragma once
#include "scenes/DynamicHidenScene.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace Tide {

class QuenScene;
class TideAppBase;

// The small island's search, the first dynamic hidden-object scene a new player meets. Nine steps,
// each found object used on a click area of the picture whose animation brings out the next: the
// knife cuts the rope free, the watering can is filled at the water, the water poured on the wet soil
// brings out a worm, the rope makes a fishing rod, the worm goes on its hook, the rod catches a fish,
// the fish goes to the seagull, which lets go of its mussel, and the mussel goes to the crab, which
// runs off and leaves the whistle: finding the whistle completes the search with it as the reward.
// The scene also teaches two tutorial steps: taking an object (8) and using it from the panel (9).
//
// Nothing lasting is kept in memory: the step flags (scene bools) and the step objects' own states
// rebuild the picture through RestoreState at every entry and after every step.
class CH1_SmallIsland_DHO : public DynamicHidenScene {
public:
    class TutorialListener;

    static constexpr const char* kSceneId = "CH1-SmallIsland-HO";
    static constexpr const char* kBackSceneId = "CH1-SmallIsland";
    static constexpr const char* kRewardItem = "CH1-WHISTLE";
    static constexpr const char* kAmbient = "Res/Sounds/Music/ambients/ambient_nature.ogg";
    static constexpr const char* kWaterLoop = "CH1-SmallIsland/water_loop";
    static constexpr float kWaterLoopFadeIn = 5.0f;

    // ---- Step objects, in list order ----
    static constexpr const char* kKnife = "CH1-SmallIsland-HO_TakeKnife";
    static constexpr const char* kWateringCan = "CH1-SmallIsland-HO_TakeWateringCan";
    static constexpr const char* kRope = "CH1-SmallIsland-HO_TakeRope";
    static constexpr const char* kCanWithWater = "CH1-SmallIsland-HO_WateringCanTakeWater";
    static constexpr const char* kFishRod = "CH1-SmallIsland-HO_MakeFishRod";
    static constexpr const char* kRodWithWorm = "CH1-SmallIsland-HO_FishRodWorm";
    static constexpr const char* kFish = "CH1-SmallIsland-HO_CatchFish";
    static constexpr const char* kMussel = "CH1-SmallIsland-HO_TakeMussel";
    static constexpr const char* kWhistle = "CH1-SmallIsland-HO_TakeWhistle";

    // ---- Click areas ----
    static constexpr const char* kCutRopeCatcher = "CH1-SmallIsland-HO_CutRope_c";
    static constexpr const char* kTakeWaterCatcher = "CH1-SmallIsland-HO_WateringCanTakeWater_c";
    static constexpr const char* kWormCatcher = "CH1-SmallIsland-HO_GetOutWorm_c";
    static constexpr const char* kRodCatcher = "CH1-SmallIsland-HO_MakeFishRod_c";
    static constexpr const char* kHookCatcher = "CH1-SmallIsland-HO_WormInTheHook_c";
    static constexpr const char* kFishCatcher = "CH1-SmallIsland-HO_CatchFish_c";
    static constexpr const char* kSeagullCatcher = "CH1-SmallIsland-HO_TakeMussel_c";
    static constexpr const char* kCrabCatcher = "CH1-SmallIsland-HO_TakeWhistle_c";

    // ---- Step flags (scene bools) ----
    static constexpr const wchar_t* kRopeCutKey = L"isKnifeCutRope";
    static constexpr const wchar_t* kCanFilledKey = L"isWateringCanTakeWater";
    static constexpr const wchar_t* kWormOutKey = L"isGetOutWorm";
    static constexpr const wchar_t* kRodMadeKey = L"isMakeFishRod";
    static constexpr const wchar_t* kWormOnHookKey = L"isWormInTheHook";
    static constexpr const wchar_t* kFishCaughtKey = L"isCatchFish";
    static constexpr const wchar_t* kMusselGivenKey = L"isTakeMussel";
    static constexpr const wchar_t* kWhistleLeftKey = L"isTakeWhistle";
    static constexpr const wchar_t* kKnifeTakenKey = L"TAKED_KNIFE";
    static constexpr const wchar_t* kFirstOpenKey = L"FirstOpenLocation";

    // ---- Animations and pictures ----
    static constexpr const char* kCutRopeVao = "KnifeCutRope";
    static constexpr const char* kFillCanVao = "WateringCanWithWater";
    static constexpr const char* kPourVao = "Water";
    static constexpr const char* kWormStartVao = "WormIdleStart";
    static constexpr const char* kWormIdle = "WormIdle";
    static constexpr const char* kWormSequence = "SequenceWorm_ANIMATION";
    static constexpr const char* kFishSequence = "SequenceFish_IMG_PLAYER";
    static constexpr const char* kFishingVao = "Fishing_vao";
    static constexpr const char* kSeagullFlightVao = "FatalFlight_vao";
    static constexpr const char* kSeagullFishVao = "SeagullFishIdle_vao";
    static constexpr const char* kSeagullMusselVao = "SeagullMusselIdle_vao";
    static constexpr const char* kCrabIdleVao = "CrabIdle_vao";
    static constexpr const char* kCrabIdle2Vao = "CrabIdle2_vao";
    static constexpr const char* kCrabRunVao = "CrabRun_vao";
    static constexpr const char* kWaterParticles = "WaterFromCan";
    static constexpr const char* kRopePatch1 = "CH1-SmallIsland-HO_rope-patch-01_f";
    static constexpr const char* kRopePatch2 = "CH1-SmallIsland-HO_rope-patch-02_f";
    static constexpr const char* kWetSoilPatch = "CH1-SmallIsland-HO_wet-soil-patch_f";
    static constexpr const char* kWithoutRope = "CH1-SmallIsland-HO_without-rope_f";
    static constexpr const char* kHookWorm = "CH1-SmallIsland-HO_hook-worm_f";

    // ---- Sounds ----
    static constexpr const char* kCutRopeSound = "CH1-SmallIsland/cut_rope";
    static constexpr const char* kTakeWaterSound = "CH1-SmallIsland/take_water";
    static constexpr const char* kPourSound = "CH1-SmallIsland/pour_water";
    static constexpr const char* kRodSound = "CH1-SmallIsland/took_worm";
    static constexpr const char* kFishSound = "CH1-SmallIsland/took_fish";
    static constexpr const char* kSeagullSound = "CH1-SmallIsland/feed_seagull";
    static constexpr const char* kCrabSound = "CH1-SmallIsland/feed_crab";

    // ---- Tutorial ----
    static constexpr int kTakeStep = 8;
    static constexpr int kUseStep = 9;

    static constexpr const wchar_t* kOtherCatcherText = L"NO_CASUAL_WRONG_ITEM1";

    explicit CH1_SmallIsland_DHO(TideAppBase* app);
    // The scene manager's creator: the scene with the step list and the reward of the scene table.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCatcherUsed(const std::string& catcherName) override;
    // An empty-hand click on a catcher whose object waits in the panel view.
    void OnObjectNeeded(const std::string& catcherName) override;
    void OnObjectFound(DynamicObject* object) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;
    void OnAnimationFinished(AnimSpriteExt* sprite) override;

    // ---- Own operations ----

    // Brings the picture in line with the step flags; `fadeTime` for the fades that take time.
    void RestoreState(float fadeTime);
    // Starts the tutorial step the player has reached, if it is still on.
    void ContinueTutorial();

    // The text key an empty-hand click on `catcherName` shows in casual mode.
    static std::wstring NeedObjectText(const std::string& catcherName);
    static bool Flag(const wchar_t* key);
    TutorialListener* GetTutorialListener() const { return m_tutorialListener; }

private:
    void Use();
    void Activate(const std::string& step);
    void PlayStepVao(const char* name);
    void AddMarkers(const char* vaoName, std::initializer_list<int> events);
    // The worm step's last part: the worm lies in the picture and the hook takes the rod.
    void EndWormStep();

    TutorialListener* m_tutorialListener = nullptr;
};

} // namespace Tide
