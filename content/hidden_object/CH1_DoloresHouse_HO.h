#pragma once
#include "scenes/DreamInteractiveObjListener.h"
#include "scenes/HidenSceneBase.h"

#include <string>
#include <vector>

namespace Tide {

class DreamInteractiveObjExt;
class QuenScene;
class TideAppBase;

// The search in a room of Dolores's house, opened from the house's cabinet. Two of its objects are
// out of reach at first: the bottle hangs on a thread that the scissors cut, and the bird sits under
// a patch that the nippers free. The player carries each tool onto its target; its animation plays
// with the picture locked, and when it has ended the object can be found. The two chains are
// independent. The reward is the anchors' image.
//
// Saved (scene-scoped): "IS_SCISSORS_USED" and "IS_NIPPERS_USED" at the drop, "VAO_SCISSORS_END" and
// "VAO_NIPPERS_END" when the animation has ended. A scene left during an animation plays it again
// on the next entry and keeps its object out of reach until it ends.
class CH1_DoloresHouse_HO : public HidenSceneBase, public DreamInteractiveObjListener {
public:
    static constexpr const char* kSceneId = "CH1-DoloresHouse-HO";
    static constexpr const char* kBackSceneId = "CH1-DoloresHouse";
    static constexpr const char* kRewardItem = "CH1-IMAGE-ANHORS";

    // ---- Saved state ----

    static constexpr const wchar_t* kScissorsUsedKey = L"IS_SCISSORS_USED";
    static constexpr const wchar_t* kScissorsEndKey = L"VAO_SCISSORS_END";
    static constexpr const wchar_t* kNippersUsedKey = L"IS_NIPPERS_USED";
    static constexpr const wchar_t* kNippersEndKey = L"VAO_NIPPERS_END";

    // ---- Scene objects ----

    static constexpr const char* kBottle = "CH1-DoloresHouse-HO_bottle_o";
    static constexpr const char* kBird = "CH1-DoloresHouse-HO_bird_o";
    static constexpr const char* kScissors = "CH1-DoloresHouse-HO_scissors_a";
    static constexpr const char* kScissorsShadow = "CH1-DoloresHouse-HO_scissors_s";
    static constexpr const char* kNippers = "CH1-DoloresHouse-HO_nippers_a";
    static constexpr const char* kNippersShadow = "CH1-DoloresHouse-HO_nippers_s";
    static constexpr const char* kThreadTarget = "CATHCER_THREAT_TARGET";
    static constexpr const char* kBirdTarget = "CATHCER_BIRD_TARGET";
    static constexpr const char* kScissorsVao = "VAO_SCISSORS";
    static constexpr const char* kNippersVao = "VAO_NIPPERS";
    static constexpr const char* kEntireThread = "CH1-DoloresHouse-HO_entire-thread_f";
    static constexpr const char* kBrokenThread = "CH1-DoloresHouse-HO_broken-thread_f";
    static constexpr const char* kPatch = "CH1-DoloresHouse-HO_patch_f";

    // ---- Sounds, texts, ambient ----

    static constexpr const char* kScissorsSound = "CH1-DoloresHouse/scissors";
    static constexpr const char* kNippersSound = "CH1-DoloresHouse/open_bird";
    static constexpr const wchar_t* kBirdText = L"BB_CH1-DoloresHouse_bird";
    static constexpr const wchar_t* kBottleText = L"BB_CH1-DoloresHouse_bottle";
    static constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/ambient_home.ogg";

    // ---- Fixed hint points ----

    static constexpr float kBirdPointX = 530.0f, kBirdPointY = 86.0f;
    static constexpr float kNippersPointX = 1000.0f, kNippersPointY = 440.0f;
    static constexpr float kScissorsPointX = 620.0f, kScissorsPointY = 580.0f;
    static constexpr float kThreadPointX = 860.0f, kThreadPointY = 425.0f;

    static constexpr float kStepFade = 0.5f;
    static constexpr float kAfterStateFade = 0.3f;

    CH1_DoloresHouse_HO(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator: the scene with its back scene and its list of objects to find.
    static QuenScene* Create(TideAppBase* app);
    // The twelve objects to find, the reward's object first.
    static const std::vector<std::string>& FindList();

    // ---- Overrides ----

    // The base search, the ambient, the two tools, and both chains restored at once.
    void InitScene() override;
    // A blocked object picked points the way to free it.
    bool OnHintRequest(bool& handled, FPoint& point) override;
    // A target clicked without its tool speaks its line.
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnDroppedOnTarget(DreamInteractiveObj* object) override;

    // ---- Restore steps (the scene start with fade 0, the live action with a short fade) ----

    void RestoreScissors(float fadeTime);
    void RestoreNippers(float fadeTime);

    DreamInteractiveObjExt* GetScissors() const { return m_scissors; }
    DreamInteractiveObjExt* GetNippers() const { return m_nippers; }

private:
    bool Flag(const wchar_t* key) const;
    void SetFlag(const wchar_t* key);
    // The thread before the cut: whole, and the bottle out of reach.
    void ShowThreadUncut();

    DreamInteractiveObjExt* m_nippers = nullptr;
    DreamInteractiveObjExt* m_scissors = nullptr;
};

} // namespace Tide
