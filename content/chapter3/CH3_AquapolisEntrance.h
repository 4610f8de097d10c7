#pragma once
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class QuenScene;
class TideAppBase;

// The gate of the sunken city, reached from the underwater plateau. The first entries play an intro
// movie under a one-line monologue until it has run to its end. The gate opens through the fish gate
// (a mini-game); once that is won the way on leads into the city. Two close-ups hold items: sea grass
// grown over an anchor is cut with the bone sword (the grass goes to the inventory, then the anchor
// can be taken), and a moray guards an amphora until the muzzle ties its mouth, after which the third
// tablet lying there can be picked up. The cube lies in the open.
//
// Nothing but the intro's monologue is kept in memory: the saved steps rebuild the amphora, the
// anchor and the gate through one restore routine each, at every entry and after every step.
class CH3_AquapolisEntrance : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CH3-AquapolisEntrance";
    static constexpr const char* kBackSceneId = "CH3-Underwater-plateau";
    static constexpr const char* kGateGameId = "CH3-AquapolisEntranceMG";
    static constexpr const char* kNextScene = "CH3-AquapolisCenter";
    static constexpr const char* kAnchorCloseUp = "CH3-Aquapolis-entrance-CUAnchor";
    static constexpr const char* kAmphoraCloseUp = "CH3-Aquapolis-entrance-CUAmphore";

    // Scene catchers.
    static constexpr const char* kForwardCatcher = "CATCHER_TP_FORWARD";
    static constexpr const char* kGateGameCatcher = "CATHCER_TELEPORT_MG";
    static constexpr const char* kAnchorCatcher = "CATCHER_CU_ANCHOR";
    static constexpr const char* kAmphoraCatcher = "CATCHER_CU_AMPHORE";
    // Close-up catchers.
    static constexpr const char* kAnchorPlaceCatcher = "CU1_ANCHOR";
    static constexpr const char* kMorayCatcher = "CU2_MURENA";

    // Saved steps (scene bools).
    static constexpr const wchar_t* kBoneSawUsedKey = L"PM_isBoneSawUsed";
    static constexpr const wchar_t* kSeaGrassTakenKey = L"PM_isSeaGrassTaken";
    static constexpr const wchar_t* kAnchorTakenKey = L"PM_isAnchorTaken";
    static constexpr const wchar_t* kMuzzleUsedKey = L"PM_isMuzzleUsed";
    static constexpr const wchar_t* kTablet3TakenKey = L"PM_isTablet3Taken";
    static constexpr const wchar_t* kCubeTakenKey = L"PM_isCubeTaken";
    static constexpr const wchar_t* kIntroEndKey = L"MOV_ON_ENTER_END";
    static constexpr const wchar_t* kGateSoundKey = L"one_time_load";

    // Items.
    static constexpr const wchar_t* kBoneSword = L"CH3-BONE-SWORD";
    static constexpr const wchar_t* kSeaGrass = L"CH3-SEA-GRASS";
    static constexpr const wchar_t* kAnchor = L"CH3-ANCHOR";
    static constexpr const wchar_t* kMuzzle = L"CH3-MUZZLE";
    static constexpr const wchar_t* kBait = L"CH3-BAIT";
    static constexpr const wchar_t* kTablet3 = L"CH3-TABLET3";
    static constexpr const wchar_t* kCube = L"CH3-CUBE";

    // Hint actions.
    static constexpr int kHintMuzzle = 269;
    static constexpr int kHintTablet3 = 270;
    static constexpr int kHintBoneSword = 271;
    static constexpr int kHintAnchor = 272;
    static constexpr int kHintCube = 273;
    static constexpr int kNoteIntro = 34;

    static constexpr int kIntroMonolog = 0;
    static constexpr int kGateInProcess = 0;
    static constexpr int kGateWon = 1;

    CH3_AquapolisEntrance(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    static bool IsBoneSawUsed();
    static void SetBoneSawUsed();
    static bool IsAnchorTaken();
    static void SetAnchorTaken();
    static void SetSeaGrassTaken();
    static bool IsMuzzleUsed();
    static void SetMuzzleUsed();
    static bool IsTablet3Taken();
    static void SetTablet3Taken();
    static void SetCubeTaken();

    // ---- Overrides ----

    void InitScene() override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnItemPickedUp(PickUpObject* object, std::wstring itemId) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCloseUpClosed(std::string closeUpId) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnMonologFirstLine(int id) override;
    void OnMonologLinesDone(int id) override;
    void OnMonologClosed(int id) override;
    void OnMonologLineShown(int id, int line) override;

    // ---- State for tests ----

    const CutSceneMonolog::Ref& GetMonolog() const { return m_monolog; }

private:
    void RestoreAmphora();
    void RestoreAnchor(float fadeTime);
    void RestoreGate();
    void StartIntro();

    CutSceneMonolog::Ref m_monolog;
};

} // namespace Tide
