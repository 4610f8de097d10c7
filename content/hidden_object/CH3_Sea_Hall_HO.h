#pragma once
#include "scenes/DreamInteractiveObjListener.h"
#include "scenes/HidenSceneBase.h"

#include <string>
#include <vector>

namespace Tide {

class DreamInteractiveObjExt;
class QuenScene;
class TideAppBase;

// The search in the sea hall. Two objects start locked: the brush dragged to the glass of dirty
// water frees the list brush, and the scissors dragged to the sheet of paper cut out the star. Both
// tools rest nearly transparent over a still picture of them lying in the scene, which hides while
// the tool is carried. The two chains are independent. The reward is the welding torch.
//
// Saved (scene-scoped, set once): "PM_isBrushUsed" and "PM_isScissorsUsed" when their animations
// end, "PM_isBrushTaken" and "PM_isStarTaken" when the freed objects are found. The two restore steps
// rebuild the picture from these four at every entry.
class CH3_Sea_Hall_HO : public HidenSceneBase, public DreamInteractiveObjListener {
public:
    static constexpr const char* kSceneId = "CH3-Sea-Hall-HO";
    static constexpr const char* kBackSceneId = "CH3-SeaHall";
    static constexpr const char* kRewardItem = "CH3-WELDING";

    // ---- Saved state ----

    static constexpr const wchar_t* kBrushUsedKey = L"PM_isBrushUsed";
    static constexpr const wchar_t* kBrushTakenKey = L"PM_isBrushTaken";
    static constexpr const wchar_t* kScissorsUsedKey = L"PM_isScissorsUsed";
    static constexpr const wchar_t* kStarTakenKey = L"PM_isStarTaken";

    // ---- Scene objects ----

    static constexpr const char* kStar = "CH3-Sea-Hall-HO_starr_o";
    static constexpr const char* kBrush = "CH3-Sea-Hall-HO_brush_o";
    static constexpr const char* kBrushTool = "CH3-Sea-Hall-HO_brush-kyrsor_a";
    static constexpr const char* kScissorsTool = "CH3-Sea-Hall-HO_scissors_a";
    static constexpr const char* kBrushLying = "CH3-Sea-Hall-HO_brush-lejit_f";
    static constexpr const char* kScissorsLying = "CH3-Sea-Hall-HO_scissors_f";
    static constexpr const char* kGlassCatcher = "CATCHER_GLASS";
    static constexpr const char* kPaperCatcher = "CATCHER_PAPER";
    static constexpr const char* kBrushVao = "VAO_BRUSH";
    static constexpr const char* kScissorsVao = "VAO_SCISSORS";
    static constexpr const char* kBrushTake = "CH3-Sea-Hall-HO_brush-take_f";
    static constexpr const char* kDirtyWater = "CH3-Sea-Hall-HO_dirty-h2o_f";
    static constexpr const char* kCutStar = "CH3-Sea-Hall-HO_posle-virezki-starr_f";
    static constexpr const char* kCutStarShadow = "CH3-Sea-Hall-HO_posle-virezki-starr_s";
    static constexpr const char* kStarBack = "CH3-Sea-Hall-HO_back-star_f";
    static constexpr const char* kStarPatch = "CH3-Sea-Hall-HO_zaplatka-star_f";

    // ---- Sounds, texts, ambient ----

    static constexpr const char* kWaterSound = "CH3-SeaHall/water_plop";
    static constexpr const char* kScissorsSound = "CH3-SeaHall/scissor_paper";
    static constexpr const wchar_t* kGlassText = L"CH3_SEA_HALL_HO_CATCHER_GLASS";
    static constexpr const wchar_t* kPaperText = L"CH3_SEA_HALL_HO_CATCHER_PAPER";
    static constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/ambient_home.ogg";

    static constexpr float kStepFade = 0.5f;
    // The tools' resting alpha over their lying pictures: unseen, yet they take the click.
    static constexpr int kRestingAlpha = 1;

    CH3_Sea_Hall_HO(TideAppBase* app, const std::string& backSceneId);
    static QuenScene* Create(TideAppBase* app);
    static const std::vector<std::string>& FindList();

    // ---- Overrides ----

    void InitScene() override;
    void OnObjectFound(HidenObj* obj) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    bool OnHintRequest(bool& handled, FPoint& point) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnDragStarted(DreamInteractiveObj* object) override;
    void OnDroppedOnTarget(DreamInteractiveObj* object) override;
    void OnReturnedHome(DreamInteractiveObj* object) override;

    // ---- Restore steps ----

    void RestoreBrushState(float fadeTime);
    void RestoreStarState(float fadeTime);

    DreamInteractiveObjExt* GetBrushTool() const { return m_brush; }
    DreamInteractiveObjExt* GetScissorsTool() const { return m_scissors; }

private:
    static bool Flag(const wchar_t* key);
    static void SetFlag(const wchar_t* key);

    DreamInteractiveObjExt* m_brush = nullptr;
    DreamInteractiveObjExt* m_scissors = nullptr;
};

} // namespace Tide
