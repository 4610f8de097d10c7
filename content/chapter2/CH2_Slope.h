#pragma once
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

class BaseGameObj;
class CloseUpLoaderBase;
class QuenScene;
class TideAppBase;
class VertexAnimObj;

// The slope below the peak. Four places, each with its close-up: the bush is cut with the machete
// (which gives the bush and frees the first rune), the bear cub eats the honeycomb and drops the
// science symbol, the four runes set into the statue raise its hand with the ball, and with the
// climbing boots the hero climbs down the glacier to the second shore; afterwards a way leads there.
//
// Nothing is kept in memory: the step flags rebuild every place through its update routine at every
// entry and after every step.
class CH2_Slope : public KeySceneBase {
public:
    static constexpr const char* kSceneId = "CH2-Slope";
    static constexpr const char* kBackSceneId = "CH2-Peak";
    static constexpr const char* kNextScene = "CH2-Shore2";
    static constexpr const char* kBushCloseUp = "CH2-Slope-BushCU";
    static constexpr const char* kBearCloseUp = "CH2-Slope-BearCubCU";
    static constexpr const char* kGlacierCloseUp = "CH2-Slope-GlacierCU";
    static constexpr const char* kStatueCloseUp = "CH2-Slope-StatueCU";

    // Saved steps (scene scope).
    static constexpr const wchar_t* kBushCutKey = L"isMacheteApp";
    static constexpr const wchar_t* kRuneTakenKey = L"isTakeRune";
    static constexpr const wchar_t* kBearFedKey = L"isInsHONEYCOMB";
    static constexpr const wchar_t* kSymbolTakenKey = L"isTakeSCIENCESYMBOL";
    static constexpr const wchar_t* kBootsUsedKey = L"isBootApp";
    static constexpr const wchar_t* kBallTakenKey = L"isTakeBall";
    static constexpr int kRuneCount = 4;

    // Hint actions.
    static constexpr int kHintMachete = 471;
    static constexpr int kHintTakeRune = 472;
    static constexpr int kHintFirstRune = 473; // 473 .. 476: rune 1 .. 4 set into the statue
    static constexpr int kHintBall = 477;
    static constexpr int kHintBoots = 478;
    static constexpr int kHintHoneycomb = 479;
    static constexpr int kHintSymbol = 480;

    // Timed events.
    static constexpr int kEventClimbDown = 1;
    static constexpr float kClimbDelay = 1.0f;
    static constexpr float kStepFade = 0.25f;
    // The bear's eating loops from this frame.
    static constexpr float kEatingLoopFrame = 30.0f;

    CH2_Slope(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator.
    static QuenScene* Create(TideAppBase* app);

    // The saved flag of rune `n` (1 .. 4) set into the statue ("isInsRune<n>").
    static std::wstring RuneSetKey(int n);
    // The item id of rune `n` (1 .. 4).
    static std::wstring RuneItem(int n);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCloseUpCatcherClick(const std::string& name, bool success) override;
    void OnCloseUpOpened(const std::string& closeUpName) override;
    void OnCloseUpClosed(std::string closeUpId) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;

    // ---- Update routines: the scene's place and, when it is open, its close-up ----

    void UpdateBush(float fadeTime);
    void UpdateBearCub(float fadeTime);
    void UpdateGlacier(float fadeTime);
    void UpdateStatue(float fadeTime);

private:
    void ClickMachete(const std::wstring& held);
    void ClickHoneycomb(const std::wstring& held);
    void ClickRunes(const std::wstring& held);
    void ClickBoots(const std::wstring& held);
    void TakeFromCloseUp(const wchar_t* item, const wchar_t* takenKey);
    void FinishCut();
    void FinishFeeding();
};

} // namespace Tide
