#pragma once
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class BaseGameObj;
class CloseUpLoaderBase;
class QuenScene;
class TideAppBase;

// The underwater jungle beside the plateau. Four small puzzles: an eel caught in a cage with a bait
// (the caged eel is taken); a crab that moves aside for a shell and frees a glass ball (its
// close-up); a stone anchor where an anchor and a chain are fastened, which sends the octopus away
// once both are there (its close-up; the plateau is told); and the shell close-up behind the
// octopus, with the shell the crab wants and a decoder piece. A tablet lies in the open.
//
// Nothing is kept in memory: the saved steps rebuild the eel's trap, the crab, the stone anchor and
// the shell through their refresh routines at every entry and after every step.
class CH3_UnderwaterJungle : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CH3-UnderwaterJungle";
    static constexpr const char* kBackSceneId = "CH3-Underwater-plateau";
    static constexpr const char* kCrabCloseUp = "CH3-UnderwaterJungle-CrabCU";
    static constexpr const char* kStoneCloseUp = "CH3-UnderwaterJungle-StoneanchorCU";
    static constexpr const char* kShellCloseUp = "CH3-UnderwaterJungle-ShellCU";
    static constexpr const char* kCrabShell =
        "CH3-UnderwaterJungle-CrabCU_CH3-UnderwaterJungle-CrabCU-shell_v";
    static constexpr const char* kShellCuShell =
        "CH3-UnderwaterJungle-ShellCU_CH3-UnderwaterJungle-ShellCU-shell_v";

    // Saved steps (scene bools).
    static constexpr const wchar_t* kCageAddedKey = L"IS_CAGE_ADDED";
    static constexpr const wchar_t* kBaitAddedKey = L"IS_BAIT_ADDED";
    static constexpr const wchar_t* kCageTakenKey = L"IS_CAGE_TOKEN";
    static constexpr const wchar_t* kShellGivenKey = L"IS_SHELL_ADDED";
    static constexpr const wchar_t* kBallTakenKey = L"IS_GLASS_BALL_TOKEN";
    static constexpr const wchar_t* kCrabShellKey = L"IS_CRAB_CU_SHELL_TOKEN";
    static constexpr const wchar_t* kAnchorAddedKey = L"IS_ANCHOR_ADDED";
    static constexpr const wchar_t* kChainAddedKey = L"IS_CHAIN_ADDED";
    static constexpr const wchar_t* kShellTakenKey = L"IS_SHELL_TOKEN";
    static constexpr const wchar_t* kDecoderTakenKey = L"IS_DECODER_TOKEN";
    static constexpr const wchar_t* kShellCuShellKey = L"IS_SHELL_CU_SHELL_TOKEN";
    // A profile bool the plateau reads.
    static constexpr const wchar_t* kOctopusGoneKey = L"CH3_UnderwaterJungle_Octopus_Leave";

    // Items.
    static constexpr const wchar_t* kCage = L"CH3-CAGE";
    static constexpr const wchar_t* kBait = L"CH3-BAIT";
    static constexpr const wchar_t* kCagedEel = L"CH3-CAGE-WITH-EEL";
    static constexpr const wchar_t* kShell = L"CH3-SHELL";
    static constexpr const wchar_t* kGlassBall = L"CH3-GLASS-BALL";
    static constexpr const wchar_t* kAnchor = L"CH3-ANCHOR";
    static constexpr const wchar_t* kChain = L"CH3-CHAIN";
    static constexpr const wchar_t* kDecoder = L"CH3-DECODER";
    static constexpr const wchar_t* kTablet = L"CH3-TABLET1";

    // Hint actions.
    static constexpr int kHintTablet = 289;
    static constexpr int kHintGiveShell = 290;
    static constexpr int kHintGlassBall = 291;
    static constexpr int kHintAnchor = 292;
    static constexpr int kHintChain = 293;
    static constexpr int kHintTakeShell = 294;
    static constexpr int kHintDecoder = 295;
    static constexpr int kHintCage = 296;
    static constexpr int kHintBait = 297;
    static constexpr int kHintTakeCage = 298;

    // Timed events.
    static constexpr int kEventCrabMoves = 0;
    static constexpr int kEventEelCaught = 1;

    // Where the cage's door closes.
    static constexpr float kDoorClosedX = 754.0f;
    static constexpr float kDoorClosedY = 568.0f;
    static constexpr float kStepFade = 0.25f;

    CH3_UnderwaterJungle(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnImagePlayerFinished(ImagePlayer* player) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCollectibleTaken(BaseGameObj* obj) override;

    // ---- Refresh routines (`opening`: the close-up's greeting line) ----

    void RefreshCrab(float fadeTime, bool opening);
    void RefreshStoneAnchor(float fadeTime, bool opening);
    void RefreshShell(bool opening);
    void RefreshCage(float fadeTime);
    // The octopus leaves: the plateau is told, the close-up shuts and the departure plays.
    void StartOctopusLeaving();

private:
    static bool Step(const wchar_t* key);
    static void SetStep(const wchar_t* key);
    void CrabClick(const std::string& name);
    void StoneClick();
    void FastenedOne();
};

} // namespace Tide
