#pragma once
#include "scenes/DreamInteractiveObjListener.h"
#include "scenes/HidenSceneBase.h"

#include <string>
#include <vector>

namespace Tide {

class DreamInteractiveObjExt;
class QuenScene;
class TideAppBase;

// The search in the cage of the temple ruins, under water. Two objects start blocked: a crab sits
// on the diamond until the clapper is put into the bell (the bell rings, the crab moves away), and
// the ball lies flat until the hose is fitted to its valve and pumps it up. Clicking the crab before
// the bell makes it angry for a while. The reward is the part of the wall.
//
// Saved (scene-scoped, set once): "PM_isBellClapperUsed" when the crab has moved away,
// "PM_isHoseUsed" when the ball is pumped up (both at the end of their last animation, so a scene
// left earlier comes back with the tool at its place), "PM_isDiamondTaken" and "PM_isBallTaken" when
// those are found. The hose pumps twice the first time it runs in a program run and once at any
// later time: that count lives for the run and is not saved.
class CE_TempleRuins_Cage_HO : public HidenSceneBase, public DreamInteractiveObjListener {
public:
    static constexpr const char* kSceneId = "CE-TempleRuins-Cage-HO";
    static constexpr const char* kBackSceneId = "CE-TempleRuins";
    static constexpr const char* kRewardItem = "CE-PART-OF-WALL";
    static constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/underwater_amb.ogg";

    // ---- Saved state ----

    static constexpr const wchar_t* kClapperUsedKey = L"PM_isBellClapperUsed";
    static constexpr const wchar_t* kDiamondTakenKey = L"PM_isDiamondTaken";
    static constexpr const wchar_t* kHoseUsedKey = L"PM_isHoseUsed";
    static constexpr const wchar_t* kBallTakenKey = L"PM_isBallTaken";

    // ---- Scene objects ----

    static constexpr const char* kDiamond = "CE-TempleRuins-Cage-HO_diamond_o";
    static constexpr const char* kBall = "CE-TempleRuins-Cage-HO_flated-ball_o";
    static constexpr const char* kClapper = "CE-TempleRuins-Cage-HO_bell-clapper_a";
    static constexpr const char* kClapperShadow = "CE-TempleRuins-Cage-HO_bell-clapper_s";
    static constexpr const char* kHose = "CE-TempleRuins-Cage-HO_hose-off_a";
    static constexpr const char* kHoseShadow = "CE-TempleRuins-Cage-HO_hose-off_s";
    static constexpr const char* kBellCatcher = "CATCHER_BELL";
    static constexpr const char* kBallCatcher = "CATCHER_BALL";
    static constexpr const char* kCrabCatcher = "CATCHER_CRAB";
    static constexpr const char* kBellVao = "VAO_BELL";
    static constexpr const char* kCrabIdleVao = "VAO_CRAB_IDLE";
    static constexpr const char* kCrabAwayVao = "VAO_CRAB_IDLE2";
    static constexpr const char* kCrabAngryVao = "VAO_CRAB_ANGRY";
    static constexpr const char* kCrabMovesVao = "VAO_CRAB_MOVES";
    static constexpr const char* kHoseVao = "VAO_HOSE";
    static constexpr const char* kHoseOn = "CE-TempleRuins-Cage-HO_hose-on_f";
    static constexpr const char* kValveOff = "CE-TempleRuins-Cage-HO_valve-off_f";
    static constexpr const char* kFlatBall = "CE-TempleRuins-Cage-HO_deflated-ball_f";
    static constexpr const char* kHalfBall = "CE-TempleRuins-Cage-HO_deflated-ball2_f";

    // ---- Sounds and texts ----

    static constexpr const char* kBellSound = "CE-TempleRuins/bell_uw";
    static constexpr const char* kHoseSound = "CE-TempleRuins/insert_hose";
    static constexpr const char* kCrabSound = "CE-TempleRuins/click_crab_2";
    static constexpr const wchar_t* kBallText = L"BB_CE_TempleRuins_Cage_HO_BALL_CATCHER";
    static constexpr const wchar_t* kBellText = L"BB_CE_TempleRuins_Cage_HO_BELL_CATCHER";
    static constexpr const wchar_t* kCrabText = L"BB_CE_TempleRuins_Cage_HO_CRAB_CATCHER";

    // ---- Hint points ----

    static constexpr FPoint kHosePoint{516.0f, 238.0f};
    static constexpr FPoint kValvePoint{1116.0f, 397.0f};
    static constexpr FPoint kBallPoint{965.0f, 559.0f};
    static constexpr FPoint kClapperPoint{330.0f, 231.0f};
    static constexpr FPoint kBellPoint{356.0f, 119.0f};
    static constexpr FPoint kDiamondPoint{560.0f, 584.0f};

    static constexpr float kStepFade = 0.5f;

    CE_TempleRuins_Cage_HO(TideAppBase* app, const std::string& backSceneId);
    static QuenScene* Create(TideAppBase* app);
    static const std::vector<std::string>& FindList();

    // ---- Overrides ----

    void InitScene() override;
    void OnObjectFound(HidenObj* obj) override;
    bool OnHintRequest(bool& handled, FPoint& point) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnDroppedOnTarget(DreamInteractiveObj* object) override;

    // ---- Restore steps ----

    void RestoreBell();
    void RestoreBall(float fadeTime);

    DreamInteractiveObjExt* GetClapper() const { return m_clapper; }
    DreamInteractiveObjExt* GetHose() const { return m_hose; }
    // How often the hose animation has ended in this program run.
    static int GetHoseRuns() { return s_hoseRuns; }

private:
    static bool Flag(const wchar_t* key);
    static void SetFlag(const wchar_t* key);

    DreamInteractiveObjExt* m_clapper = nullptr;
    DreamInteractiveObjExt* m_hose = nullptr;
    static int s_hoseRuns;
};

} // namespace Tide
