#pragma once
#include "scenes/DreamInteractiveObjListener.h"
#include "scenes/HidenSceneBase.h"

#include <string>
#include <vector>

namespace Tide {

class DreamInteractiveObjExt;
class QuenScene;
class TideAppBase;

// The search on the wharf. Two objects start locked: the brush dragged onto the sand-covered mask
// sweeps the sand away (with dust riding on the brush's animation) and frees the mask, and the cake
// dragged to the raven makes it eat and frees the gem. The two chains are independent. The reward
// is the muzzle. The scene starts no ambient of its own.
//
// Saved (scene-scoped, set once): "PM_isBrushUsed" and "PM_isKeksUsed" when their animations end,
// "PM_isMaskTaken" and "PM_isGemTaken" when the freed objects are found.
class CH3_WharfHO : public HidenSceneBase, public DreamInteractiveObjListener {
public:
    static constexpr const char* kSceneId = "CH3-WharfHO";
    static constexpr const char* kBackSceneId = "CH3-Wharf";
    static constexpr const char* kRewardItem = "CH3-MUZZLE";

    // ---- Saved state ----

    static constexpr const wchar_t* kBrushUsedKey = L"PM_isBrushUsed";
    static constexpr const wchar_t* kMaskTakenKey = L"PM_isMaskTaken";
    static constexpr const wchar_t* kCakeUsedKey = L"PM_isKeksUsed";
    static constexpr const wchar_t* kGemTakenKey = L"PM_isGemTaken";

    // ---- Scene objects ----

    static constexpr const char* kMask = "CH3-WharfHO_mask_o";
    static constexpr const char* kGem = "CH3-WharfHO_gem_o";
    static constexpr const char* kBrushTool = "CH3-Wharf-HOWharf_brush1_a";
    static constexpr const char* kBrushShadow = "CH3-Wharf-HOWharf_brush1_s";
    static constexpr const char* kCakeTool = "CH3-Wharf-HOWharf_cake_a";
    static constexpr const char* kCakeShadow = "CH3-Wharf-HOWharf_cake_s";
    static constexpr const char* kMaskCatcher = "CATCHER_MASK";
    static constexpr const char* kCrowCatcher = "CATCHER_CROW";
    static constexpr const char* kBrushSprite = "CH3-WharfHO_brush_a";
    static constexpr const char* kBrushVao = "VAO_BRUSH";
    static constexpr const char* kRavenVao = "VAO_RAVEN";
    static constexpr const char* kRavenEatVao = "VAO_RAVEN_EAT";
    static constexpr const char* kDust = "PTC_DUST";
    static constexpr const char* kSandOne = "CH3-WharfHO_sand1_f";
    static constexpr const char* kSandTwo = "CH3-WharfHO_sand2_f";
    static constexpr const char* kCake = "CH3-WharfHO_keks_f";
    static constexpr const char* kCrumbs = "CH3-WharfHO_keks2_f";

    // ---- Sounds and texts ----

    static constexpr const char* kBrushSound = "CH3-Wharf/brush_dust";
    static constexpr const char* kFeedSound = "CH3-Wharf/feed_raven";
    static constexpr const char* kRavenClickSound = "CH3-Wharf/click_raven";
    static constexpr const wchar_t* kMaskText = L"BB_CH3_WHARFHO_CATCHER_MASK";
    static constexpr const wchar_t* kCrowText = L"BB_CH3_WHARFHO_CATCHER_CROW";

    static constexpr float kStepFade = 0.5f;
    static constexpr int kDustMarker = -210;

    CH3_WharfHO(TideAppBase* app, const std::string& backSceneId);
    static QuenScene* Create(TideAppBase* app);
    static const std::vector<std::string>& FindList();

    // ---- Overrides ----

    void InitScene() override;
    void OnObjectFound(HidenObj* obj) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    bool OnHintRequest(bool& handled, FPoint& point) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;
    void OnDroppedOnTarget(DreamInteractiveObj* object) override;

    // ---- Restore steps ----

    void RestoreMaskState(float fadeTime);
    void RestoreGemState(float fadeTime);

    DreamInteractiveObjExt* GetBrushTool() const { return m_brush; }
    DreamInteractiveObjExt* GetCakeTool() const { return m_cake; }

private:
    static bool Flag(const wchar_t* key);
    static void SetFlag(const wchar_t* key);

    DreamInteractiveObjExt* m_brush = nullptr;
    DreamInteractiveObjExt* m_cake = nullptr;
};

} // namespace Tide
