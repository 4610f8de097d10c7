#pragma once
#include "scenes/DreamInteractiveObjListener.h"
#include "scenes/HidenSceneBase.h"

#include <string>
#include <vector>

namespace Tide {

class DreamInteractiveObjExt;
class QuenScene;
class TideAppBase;

// The search on the peak. Two objects are blocked. The binoculars are frozen in ice: the matchbox
// lights the camping burner, the kettle is heated on it, and the hot teapot poured over the ice
// melts it, strictly in that order. The pearl is in a tin can that the opener opens. The burner's
// flame and sound and the kettle's steam and boiling are not saved: they are rebuilt from the steps
// at every entry. The reward is the boot.
//
// Saved (scene-scoped): each step when its animation ends ("PM_isVaoMatchesEnd",
// "PM_isVaoTeapotInFireEnd", "PM_isVaoTeapotOnBinocularEnd", "PM_isVaoOpenerEnd"); a scene left
// during an animation comes back in the stage before it. "PM_isTeapotPickedUp" tells that the
// kettle is on the cursor and is cleared at every entry.
class CH2_PeakHO : public HidenSceneBase, public DreamInteractiveObjListener {
public:
    static constexpr const char* kSceneId = "CH2-PeakHO";
    static constexpr const char* kBackSceneId = "CH2-Peak";
    static constexpr const char* kRewardItem = "CH2-BOOT";

    // ---- Saved state ----

    static constexpr const wchar_t* kMatchesEndKey = L"PM_isVaoMatchesEnd";
    static constexpr const wchar_t* kKettleEndKey = L"PM_isVaoTeapotInFireEnd";
    static constexpr const wchar_t* kIceEndKey = L"PM_isVaoTeapotOnBinocularEnd";
    static constexpr const wchar_t* kOpenerEndKey = L"PM_isVaoOpenerEnd";
    static constexpr const wchar_t* kKettleHeldKey = L"PM_isTeapotPickedUp";

    // ---- Scene objects ----

    static constexpr const char* kBinoculars = "CH2-PeakHO_binoculars_o";
    static constexpr const char* kPearl = "CH2-PeakHO_perl_o";
    static constexpr const char* kMatchbox = "CH2-PeakHO_matchbox_a";
    static constexpr const char* kKettle = "CH2-PeakHO_kettle_a";
    static constexpr const char* kTeapot = "CH2-PeakHO_teapot_a";
    static constexpr const char* kOpener = "CH2-PeakHO_opener_a";
    static constexpr const char* kFireCatcher = "CATHCER_CLICK_FIRE_SPOT";
    static constexpr const char* kIceCatcher = "CATHCER_CLICK_BINOCULAR";
    static constexpr const char* kCanCatcher = "CATHCER_CLICK_PEARL_BANK";
    static constexpr const char* kMatchesVao = "VAO_MATCHES";
    static constexpr const char* kKettleVao = "VAO_TEAPOT";
    static constexpr const char* kWaterVao = "VAO_WATER";
    static constexpr const char* kOpenerVao = "VAO_OPENER";
    static constexpr const char* kMatchFlame = "PTC_SPICHKA";
    static constexpr const char* kBurnerFlame = "PTC_GARELKA_FIRE";
    static constexpr const char* kKettleSteam = "PTC_TEAPOT";
    static constexpr const char* kKettleFire = "PTC_TEAPOT_FIRE";
    static constexpr const char* kKettleSpout = "PTC_TEAPOT_NOS";
    static constexpr const char* kWaterEffect = "PTC_WATER";
    static constexpr const char* kIceEffect = "PTC_ICE";
    static constexpr const char* kIceBlock = "CH2-PeakHO_binoculars_f";
    static constexpr const char* kClosedCan = "CH2-PeakHO_canning-patch_f";

    // ---- Sounds, texts, ambient ----

    static constexpr const char* kBurnerLoop = "CH2-Peak/burner_loop";
    static constexpr const char* kBoilingLoop = "CH2-Peak/kettle_water";
    static constexpr const char* kMatchSound = "CH2-Peak/match_burner";
    static constexpr const char* kPutKettleSound = "CH2-Peak/put_kettle";
    static constexpr const char* kMeltSound = "CH2-Peak/melt_ice";
    static constexpr const char* kOpenCanSound = "CH2-Peak/open_tin_can";
    static constexpr const char* kIceClickSound = "CH2-Peak/click_ice";
    static constexpr const char* kCanClickSound = "CH2-Peak/click_metal_tin_can";
    static constexpr const wchar_t* kUseMatchesText = L"BB_CH2_PEAK_HO_FIRE_SPOT_USE_MATCH_BOX";
    static constexpr const wchar_t* kFireSpotText = L"BB_CH2_PEAK_HO_FIRE_SPOT";
    static constexpr const wchar_t* kIceText = L"BB_CH2_PEAK_HO_BINOCULAR";
    static constexpr const wchar_t* kCanText = L"BB_CH2_PEAK_HO_PEARL_BANK";
    static constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/ambient_nature.ogg";

    static constexpr float kStepFade = 0.5f;
    static constexpr float kLoopSpeed = 5.0f;
    static constexpr int kParticleLoopMode = 2;
    static constexpr int kFlameMarker = -210;
    // Own scene events: the match flame, the water poured.
    static constexpr int kMatchFlameEvent = 0;
    static constexpr int kWaterEvent = 1;
    static constexpr float kEffectDelay = 2.0f;

    CH2_PeakHO(TideAppBase* app, const std::string& backSceneId);
    static QuenScene* Create(TideAppBase* app);
    static const std::vector<std::string>& FindList();

    // ---- Overrides ----

    void OnEvent(int id) override;
    void InitScene() override;
    bool OnHintRequest(bool& handled, FPoint& point) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;
    void OnDragStarted(DreamInteractiveObj* object) override;
    void OnDroppedOnTarget(DreamInteractiveObj* object) override;
    void OnReturnedHome(DreamInteractiveObj* object) override;

    // ---- Restore steps ----

    void RestoreFire(float fadeTime);
    void RestorePearl(float fadeTime);

    DreamInteractiveObjExt* GetMatchbox() const { return m_matchbox; }
    DreamInteractiveObjExt* GetKettle() const { return m_kettle; }
    DreamInteractiveObjExt* GetTeapot() const { return m_teapot; }
    DreamInteractiveObjExt* GetOpener() const { return m_opener; }

private:
    bool Flag(const wchar_t* key) const;
    void SetFlag(const wchar_t* key);
    // A particle effect of the picture started looping, or stopped (at once, or letting its
    // particles end).
    void StartLooped(const char* name);
    void StopEffect(const char* name, bool immediately);
    // Rides `effect` on the animation from where it stands now.
    void AttachHere(const char* effect, VertexAnimObj* vao);

    DreamInteractiveObjExt* m_matchbox = nullptr;
    DreamInteractiveObjExt* m_kettle = nullptr;
    DreamInteractiveObjExt* m_teapot = nullptr;
    DreamInteractiveObjExt* m_opener = nullptr;
};

} // namespace Tide
