#pragma once
#include "scenes/DreamInteractiveObjListener.h"
#include "scenes/HidenSceneBase.h"

#include <string>
#include <vector>

namespace Tide {

class DreamInteractiveObjExt;
class QuenScene;
class TideAppBase;

// The search in the forest. Two objects are blocked. The wing ends a chain: the cookies fed to the
// parrot make it drop a feather, and the feather given to the bat makes it fly off the wing. The
// glasses lie under two lenses that both have to be put into the frame, in either order. Cookies,
// feather and the two lenses are carried onto their targets. The reward is the piston.
//
// Saved (scene-scoped, set once): "PM_isVaoCookieEnd" and "PM_isVaoFeatherEnd" when the parrot's
// and the bat's animations end (a scene left meanwhile comes back before the step), and
// "PM_isGlassOneUsed" / "PM_isGlassTwoUsed" at the drop of each lens.
class CH2_ForestHO : public HidenSceneBase, public DreamInteractiveObjListener {
public:
    static constexpr const char* kSceneId = "CH2-ForestHO";
    static constexpr const char* kBackSceneId = "CH2-Forest";
    static constexpr const char* kRewardItem = "CH2-PISTON";

    // ---- Saved state ----

    static constexpr const wchar_t* kCookieEndKey = L"PM_isVaoCookieEnd";
    static constexpr const wchar_t* kFeatherEndKey = L"PM_isVaoFeatherEnd";
    static constexpr const wchar_t* kGlassOneKey = L"PM_isGlassOneUsed";
    static constexpr const wchar_t* kGlassTwoKey = L"PM_isGlassTwoUsed";

    // ---- Scene objects ----

    static constexpr const char* kWing = "CH2-ForestHO_wing_o";
    static constexpr const char* kGlasses = "CH2-ForestHO_glasses_o";
    static constexpr const char* kCookies = "CH2-ForestHO_cookies_a";
    static constexpr const char* kCookiesShadow = "CH2-ForestHO_cookies_s";
    static constexpr const char* kFeather = "CH2-ForestHO_feather_a";
    static constexpr const char* kGlassOne = "CH2-ForestHO_glass1_a";
    static constexpr const char* kGlassTwo = "CH2-ForestHO_glass2_a";
    static constexpr const char* kParrotCatcher = "CATCHER_PARROT";
    static constexpr const char* kBatCatcher = "CATCHER_BAT";
    static constexpr const char* kGlassesCatcher = "CATCHER_GLASSES";
    static constexpr const char* kParrotVao = "VAO_PARROT";
    static constexpr const char* kParrotFedVao = "VAO_PARROT_WITH_COOKIE";
    static constexpr const char* kParrotEatsVao = "VAO_ACTIVE_PARROT";
    static constexpr const char* kFeatherFallsVao = "VAO_ACTIVE_PARROT_FEATHER";
    static constexpr const char* kBatVao = "VAO_ACTIVE_FEATHER";
    static constexpr const char* kBatPatch = "CH2-ForestHO_bat-patch_f";
    static constexpr const char* kGlassPlaceOne = "CH2-ForestHO_glasses-patch-1_f";
    static constexpr const char* kGlassPlaceTwo = "CH2-ForestHO_glasses-patch-2_f";

    // ---- Sounds, texts, ambient ----

    static constexpr const char* kFeedSound = "CH2-Forest/feed_parrot";
    static constexpr const char* kBatSound = "CH2-Forest/bat_wing";
    static constexpr const char* kGlassSound = "CH2-Forest/insert_glass_in_glass";
    static constexpr const char* kParrotClickSound = "CH2-Forest/click_parrot";
    static constexpr const wchar_t* kGlassesText = L"BB_CH2_FOREST_HO_CATCHER_GLASSES";
    static constexpr const wchar_t* kParrotText = L"BB_CH2_FOREST_HO_CATCHER_PARROT";
    static constexpr const wchar_t* kBatText = L"BB_CH2_FOREST_HO_CATCHER_BAT";
    static constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/ambient_nature.ogg";

    static constexpr float kStepFade = 0.5f;

    CH2_ForestHO(TideAppBase* app, const std::string& backSceneId);
    static QuenScene* Create(TideAppBase* app);
    static const std::vector<std::string>& FindList();

    // ---- Overrides ----

    void InitScene() override;
    bool OnHintRequest(bool& handled, FPoint& point) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnDroppedOnTarget(DreamInteractiveObj* object) override;

    // ---- Restore steps ----

    void RestoreParrot(float fadeTime);
    void RestoreGlasses(float fadeTime);

    DreamInteractiveObjExt* GetCookies() const { return m_cookies; }
    DreamInteractiveObjExt* GetFeather() const { return m_feather; }
    DreamInteractiveObjExt* GetGlassOne() const { return m_glassOne; }
    DreamInteractiveObjExt* GetGlassTwo() const { return m_glassTwo; }

private:
    bool Flag(const wchar_t* key) const;
    void SetFlag(const wchar_t* key);

    DreamInteractiveObjExt* m_cookies = nullptr;
    DreamInteractiveObjExt* m_feather = nullptr;
    DreamInteractiveObjExt* m_glassOne = nullptr;
    DreamInteractiveObjExt* m_glassTwo = nullptr;
};

} // namespace Tide
