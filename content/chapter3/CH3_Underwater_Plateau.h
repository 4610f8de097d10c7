#pragma once
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class BaseGameObj;
class CloseUpLoaderBase;
class QuenScene;
class TideAppBase;

// The underwater plateau, where chapter 3 begins: the hero wakes up chained by the leg. Only the
// coral branch is within reach; it frees a rasp stuck in the rocks (the rasp's close-up), the rasp
// cuts the shackles (the chain's close-up), after which the chain can be taken and the rasp cuts the
// bone sword off the sawfish skeleton (the skeleton's close-up). The side ways to the jungle and to
// the Aquapolis entrance open with the shackles cut and stay open once the chain is taken; the
// sea-floor search is entered here too. The plateau also shows what happens elsewhere: the octopus
// gone (the jungle), the lamp fish and the scepter set in the search.
//
// Nothing is kept in memory: the saved steps rebuild every area at every entry and after every step
// through the refresh routines.
class CH3_Underwater_Plateau : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CH3-Underwater-plateau";
    static constexpr const char* kBackSceneId = "SCENE_NONE";
    static constexpr const char* kSearchId = "CH3-UnderwaterPlateauHO";
    static constexpr const char* kChainCloseUp = "CH3-Underwater-plateau-CUchain";
    static constexpr const char* kRaspCloseUp = "CH3-Underwater-plateau-RaspCU";
    static constexpr const char* kSkeletonCloseUp = "CH3-Underwater-plateau-skeletonCU";
    static constexpr const char* kChainShell =
        "CH3-Underwater-plateau-CUchain_CH3-Underwater-plateau-CUchain-shell_v";

    // Saved steps (scene bools).
    static constexpr const wchar_t* kFirstRunKey = L"IS_FIRST_RUN"; // reads true while absent
    static constexpr const wchar_t* kArrivalKey = L"PM_isCSEnded";
    static constexpr const wchar_t* kCoralTakenKey = L"PM_isCorallTaken";
    static constexpr const wchar_t* kCoralUsedKey = L"PM_isCorallUsed";
    static constexpr const wchar_t* kRaspTakenKey = L"PM_isRaspTaken";
    static constexpr const wchar_t* kRaspUsedKey = L"PM_isRaspUsed";
    static constexpr const wchar_t* kChainTakenKey = L"PM_isChainTaken";
    static constexpr const wchar_t* kRaspOnFishKey = L"PM_isRaspUsedOnFish";
    static constexpr const wchar_t* kSwordTakenKey = L"PM_isBoneSwordTaken";
    static constexpr const wchar_t* kShellTakenKey = L"PM_isLilyShellTaken";
    // Read only: nothing in the plateau sets it, so the skeleton's close-up never closes by itself.
    static constexpr const wchar_t* kShell2TakenKey = L"PM_isLilyShell2Taken";

    // Profile values: the chapter, and what other scenes tell the plateau.
    static constexpr const wchar_t* kInChapter3Key = L"IS_WE_IN_CH3";
    static constexpr const wchar_t* kChapter3Key = L"IS_CHAPTER_3";
    static constexpr const wchar_t* kOctopusGoneKey = L"CH3_UnderwaterJungle_Octopus_Leave";
    static constexpr const wchar_t* kLampFishKey = L"CH3_USE_FLASH_LIGHT_FISH";
    static constexpr const wchar_t* kScepterKey = L"CH3_ADD_SCEPTER";

    // Items.
    static constexpr const wchar_t* kCoral = L"CH3-CORAL-BRANCH";
    static constexpr const wchar_t* kRasp = L"CH3-RASP";
    static constexpr const wchar_t* kChain = L"CH3-CHAIN";
    static constexpr const wchar_t* kBoneSword = L"CH3-BONE-SWORD";
    static constexpr const wchar_t* kCaveCrystal = L"CH2-CAVE-CRYSTAL";

    // Hint actions.
    static constexpr int kHintTakeCoral = 236;
    static constexpr int kHintUseCoral = 237;
    static constexpr int kHintTakeRasp = 238;
    static constexpr int kHintRaspOnChain = 239;
    static constexpr int kHintSearch = 240;
    static constexpr int kHintRaspOnFish = 241;
    static constexpr int kHintTakeSword = 242;
    static constexpr int kHintTakeChain = 494;
    static constexpr int kNoteArrival = 30;

    static constexpr float kStepFade = 0.5f;
    static constexpr float kHandFade = 0.25f;

    CH3_Underwater_Plateau(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCollectibleTaken(BaseGameObj* obj) override;

    // ---- Refresh routines ----

    void RefreshCatchers();
    // The chain's close-up (when open), the chain in the scene and the side ways.
    void RefreshChain(float fadeTime);
    // The rasp's close-up (when open) and the rasp in the scene.
    void RefreshRasp(float fadeTime);
    // The skeleton's close-up (when open) and the sawfish.
    void RefreshSkeleton(float fadeTime);
    // The lamp fish's lights, the sculpture and the search's entry.
    void RefreshSculpture();

private:
    static bool Step(const wchar_t* key);
    static void SetStep(const wchar_t* key);
    void HoldApplied(const char* vao, CloseUpLoaderBase* closeUp);
    void EndApplied(bool consume);
};

} // namespace Tide
