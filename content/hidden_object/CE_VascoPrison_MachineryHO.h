#pragma once
#include "scenes/DreamInteractiveObjListener.h"
#include "scenes/HidenSceneBase.h"

#include <string>
#include <vector>

namespace Tide {

class DreamInteractiveObjExt;
class QuenScene;
class TideAppBase;

// The search at the steaming, burning machinery of Vasco's prison. Two objects start locked: the
// sea horse sits in the stove, which opens with a click (the fire roars louder and the tongs' place
// comes within reach) and is then emptied with the tongs (the hot sea horse cools down once, over
// a few seconds, and can be found); the accumulator stays in its container until the valve is
// dragged onto the gear, which stops the steam. The duck and the bulb move idly until they are
// found. The two chains are independent. The reward is the accumulator.
//
// Saved (scene-scoped, set once): "isCoverOpened" and "isTongsUsed" when their animations end,
// "isValveUsed" at the valve's drop, "isHorseTaked", "isDuckTaked" and "isBulbTaked" when those
// objects are found, and "isFirstHorseShow" (read true when missing) written false once the sea
// horse has been shown cooling down.
class CE_VascoPrison_MachineryHO : public HidenSceneBase, public DreamInteractiveObjListener {
public:
    static constexpr const char* kSceneId = "CE-VascoPrison-MachineryHO";
    static constexpr const char* kBackSceneId = "CE-VascoPrison";
    static constexpr const char* kRewardItem = "CE-ACCUMULATOR";

    // ---- Saved state ----

    static constexpr const wchar_t* kCoverOpenedKey = L"isCoverOpened";
    static constexpr const wchar_t* kTongsUsedKey = L"isTongsUsed";
    static constexpr const wchar_t* kFirstHorseShowKey = L"isFirstHorseShow";
    static constexpr const wchar_t* kHorseTakenKey = L"isHorseTaked";
    static constexpr const wchar_t* kDuckTakenKey = L"isDuckTaked";
    static constexpr const wchar_t* kBulbTakenKey = L"isBulbTaked";
    static constexpr const wchar_t* kValveUsedKey = L"isValveUsed";

    // ---- Scene objects ----

    static constexpr const char* kAccumulator = "inv_CE-ACCUMULATOR_o";
    static constexpr const char* kSeaHorse = "CE-VascoPrison-MachineryHO_seahorse_o";
    static constexpr const char* kDuck = "CE-VascoPrison-MachineryHO_duck_o";
    static constexpr const char* kBulb = "CE-VascoPrison-MachineryHO_lightbulb_o";
    static constexpr const char* kHotSeaHorse = "CE-VascoPrison-MachineryHO_hot-seahorse_o";
    static constexpr const char* kTongsTool = "CE-VascoPrison-MachineryHO_tongs_a";
    static constexpr const char* kTongsShadow = "CE-VascoPrison-MachineryHO_tongs_s";
    static constexpr const char* kValveTool = "CE-VascoPrison-MachineryHO_valve_a";
    static constexpr const char* kValveShadow = "CE-VascoPrison-MachineryHO_valve_s";
    static constexpr const char* kValveOnGear = "CE-VascoPrison-MachineryHO_valve-01_f";
    static constexpr const char* kValveTurned = "CE-VascoPrison-MachineryHO_valve-02_f";
    static constexpr const char* kClosedLight = "CE-VascoPrison-MachineryHO_light-with-close-cover_lm2";
    static constexpr const char* kOpenLight = "CE-VascoPrison-MachineryHO_light-for-open-cover_lm2";
    static constexpr const char* kCoverCatcher = "CATCHER_OPEN_COVER";
    static constexpr const char* kTongsCatcher = "CATCHER_USE_TONGS";
    static constexpr const char* kGearCatcher = "CATCHER_USE_GEAR";
    static constexpr const char* kCoverVao = "OpenCover_VAO";
    static constexpr const char* kSeaHorseVao = "SeaHorse_VAO";
    static constexpr const char* kTongsVao = "Tongs_VAO";
    static constexpr const char* kDuckVao = "DuckIdle_VAO";
    static constexpr const char* kBulbVao = "LightBulbIdle_VAO";
    static constexpr const char* kSteam = "SteamMachineryHo_PTC";

    // ---- Sounds and texts ----

    static constexpr const char* kSteamLoop = "CE-VascoPrison/steam_loop";
    static constexpr const char* kBurnLoop = "CE-VascoPrison/burn_loop";
    static constexpr const char* kStrongBurnLoop = "CE-VascoPrison/burn_loop_strong";
    static constexpr const char* kStoveSound = "CE-VascoPrison/stove_open";
    static constexpr const char* kTongsSound = "CE-VascoPrison/take_seahorse";
    static constexpr const char* kValveSound = "CE-VascoPrison/insert_valve";
    static constexpr const wchar_t* kTongsText = L"BB_CE-VascoPrison-Machinery_USE_TONGS";
    static constexpr const wchar_t* kValveText = L"BB_CE-VascoPrison-Machinery_USE_VALVE";

    // ---- Timing and places ----

    static constexpr float kLoopSpeed = 5.0f;
    static constexpr float kSteamStopSpeed = 1.0f;
    static constexpr float kToolFade = 0.5f;
    static constexpr float kLightFade = 1.0f;
    static constexpr float kFoundFade = 0.5f;
    // The valve step gives the picture back after this long; the tongs step this long after its end.
    static constexpr float kValveLock = 2.0f;
    static constexpr float kTongsLock = 5.0f;
    // The sea horse's first cooling: the glowing one takes over from the animation, then the cool one.
    static constexpr float kCoolFirstDelay = 1.0f;
    static constexpr float kCoolSecondDelay = 3.0f;
    static constexpr float kCoolFade = 2.0f;
    // The valve on the gear gives way to the turned valve.
    static constexpr float kValveTurnDelay = 1.0f;
    static constexpr float kValveTurnFade = 0.5f;
    // Where the tongs' click area waits until the stove is open, and where it lies then.
    static constexpr float kAwayX = 2000.0f;
    static constexpr float kAwayY = 2000.0f;
    static constexpr float kStoveX = 960.0f;
    static constexpr float kStoveY = 107.0f;

    CE_VascoPrison_MachineryHO(TideAppBase* app, const std::string& backSceneId);
    static QuenScene* Create(TideAppBase* app);
    static const std::vector<std::string>& FindList();

    // ---- Overrides ----

    void InitScene() override;
    void OnObjectFound(HidenObj* obj) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    bool OnHintRequest(bool& handled, FPoint& point) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnDroppedOnTarget(DreamInteractiveObj* object) override;

    // ---- Restore steps ----

    void HideStartObjects();
    void RestoreDuckState(float fadeTime);
    void RestoreBulbState(float fadeTime);
    void RestoreFurnaceState(float fadeTime);
    void RestoreValveState();

    DreamInteractiveObjExt* GetTongsTool() const { return m_tongs; }
    DreamInteractiveObjExt* GetValveTool() const { return m_valve; }

    static bool Flag(const wchar_t* key);

private:
    static void SetFlag(const wchar_t* key);
    // Whether the object was found: the deal decides; a saved flag that disagrees is logged.
    bool Taken(const wchar_t* key, const char* object) const;
    void FadeLater(const char* name, float delay, int alpha, float duration);
    void StopSteam();

    DreamInteractiveObjExt* m_tongs = nullptr;
    DreamInteractiveObjExt* m_valve = nullptr;
};

} // namespace Tide
