#pragma once
#include "framework/AnimSprite.h"
#include "framework/LeftClickListener.h"
#include "hud/HintParticleEffect.h"
#include "hud/ProfileFloatValue.h"
#include "hud/ProfileIntValue.h"
#include "scenes/HintButtonBase.h"

#include <string>

namespace Tide {

class HintPanelBtn_listener;
class QuenScene;
class Sprite;

// The skull at the bottom right of every playable scene. Its sphere fills with water while it
// charges; full, it glows, and a click asks the scene where to point: the charge is spent only when
// the scene says so, and the button's sparkles fly to the point the scene gives. Built in skip mode
// (mini-games) the same button skips the game instead. The state and the charge live in the player's
// profile under the construction prefix, so the next scene's button goes on where this one stopped.
// The strategy-guide button sits beside it.
class HintPanelBtn : public AnimSprite, public LeftClickListener, public HintButtonBase {
public:
    class StrategicGuide;

    // Charging, ready, spent (the glow fades), draining (the water runs out).
    enum State { kCharging = 0, kReady = 1, kSpent = 2, kDraining = 3 };
    // The eye light: not decided yet, dark, glowing.
    enum EyeState { kEyeInitial = 0, kEyeDark = 1, kEyeGlowing = 2 };

    // Whether a click on the button may act while the tutorial runs: true when no tutorial step is
    // active, and when the step that teaches the hint button is (which it then ends); false while
    // another step is active. The tutorial registers it; without one every click may act.
    using TutorialGate = bool (*)();
    static void SetTutorialGate(TutorialGate gate);

    static constexpr int kHudLevel = 4;
    static constexpr float kX = 1069.0f;
    static constexpr float kY = 687.0f;
    static constexpr float kWidth = 144.0f;
    static constexpr float kHeight = 162.0f;
    static constexpr float kFullCharge = 360.0f;
    static constexpr float kSlideDistance = 100.0f;
    static constexpr float kSlideTime = 0.4f;
    static constexpr float kShowEffectDelay = 1.0f;
    // Where the button of a mini-game replayed from the extras waits, out of view.
    static constexpr float kOutOfViewX = -5000.0f;
    static constexpr int kReplaySaveSlot = 3;
    static constexpr const char* kUseSound = "misc/use_hint_1";
    // Played once each time a charge completes.
    static constexpr const char* kReadySound = "misc/hint_ready";

    // `keyPrefix` goes before every profile key; locations and hidden-object scenes pass the empty
    // one and so share one charge. The parts are queued in the scene's HUD level.
    HintPanelBtn(QuenScene* scene, const std::wstring& keyPrefix, bool hintMode,
                 HintPanelBtn_listener* listener);
    ~HintPanelBtn() override;

    void UpdateActions(float step) override;
    void OnTimer(int id) override;
    void OnRemovedFromScene() override;

    // ---- Mouse ----

    void OnMouseMove(BaseGameObj* obj, float x, float y) override;
    void OnMouseLeave(BaseGameObj* obj) override;
    void OnLeftButtonDown(BaseGameObj* obj, float x, float y) override;

    // ---- Operations ----

    // Empties the charge: state charging, fill 0, both written.
    void ResetCharge();
    void SetActive(bool active) override { m_active = active; }
    bool IsActive() const override { return m_active; }
    // Overlays over the scene switch the recharge off while they are open.
    void SetRechargeEnabled(bool enabled) { m_rechargeEnabled = enabled; }
    bool IsRechargeEnabled() const { return m_rechargeEnabled; }
    bool IsHintMode() const override { return m_hintMode; }
    // Back plate, sphere, water, particle, skull, red light, label and eye light, in this order, to
    // the front of their level.
    void BringToFront() override;
    // Monologues move the button out of view and back; the sparkles hide meanwhile and show again a
    // second after it starts back.
    void SlideOut();
    void SlideIn();
    // A new effect from the skull that flies to (x, y) and removes itself afterwards.
    HintParticleEffect* ShowHintEffect(float x, float y);
    void ShowHintEffectAt(float x, float y) override { ShowHintEffect(x, y); }
    BaseGameObj* GetButtonObject() override { return this; }

    // ---- State ----

    int GetState() const { return m_state.Get(); }
    float GetFill() const { return m_fill.Get(); }
    float GetFillRate() const { return m_fillRate; }
    float GetPulse() const { return m_lightAlpha.Get(); }
    float GetEyePhase() const { return m_eyePhase.Get(); }
    int GetEyeState() const { return m_eyeState; }
    bool IsHovered() const { return m_hovered; }
    // The y of the water's surface in the sphere, and the part of the sphere shown below it.
    float GetWaterLine() const { return m_waterLine; }
    float GetSphereFraction() const { return m_sphereFraction; }

    AnimSprite* GetBackPlate() const { return m_backPlate; }
    AnimSprite* GetSphere() const { return m_sphere; }
    AnimSprite* GetWater() const { return m_water; }
    Sprite* GetRedLight() const { return m_redLight; }
    HintParticleEffect::MyPartEffect* GetFullChargeParticle() const { return m_particle; }
    AnimSprite* GetLabel() const { return m_label; }
    AnimSprite* GetEyeLight() const { return m_eyeLight; }
    HintParticleEffect* GetHintEffect() const { return m_hintEffect; }
    StrategicGuide* GetGuideButton() const { return m_guide; }

private:
    // A part of the button at (x, y), attached to the skull unless `attach` is false.
    template <typename T> T* MakePart(T* part, float x, float y, float width, float height, bool attach);
    void UpdateCharge(float step);
    void UpdateEyeLight(float step);
    void UpdateSphere();
    // Hands the parts to the scene; the HUD level's objects are not deleted by the scene by itself.
    void ReleaseParts();

    QuenScene* m_quenScene;
    bool m_hintMode;
    bool m_active = true;
    bool m_rechargeEnabled = true;
    bool m_hovered = false;
    float m_fillRate;
    HintPanelBtn_listener* m_listener;

    ProfileIntValue m_state;
    ProfileFloatValue m_fill;
    ProfileFloatValue m_phase1;
    ProfileFloatValue m_phase2;
    ProfileFloatValue m_phase3;
    ProfileFloatValue m_lightAlpha;
    ProfileFloatValue m_eyePhase;
    int m_eyeState = kEyeInitial;
    float m_waterLine = 0.0f;
    float m_sphereFraction = 0.0f;

    AnimSprite* m_backPlate = nullptr;
    AnimSprite* m_sphere = nullptr;
    AnimSprite* m_water = nullptr;
    Sprite* m_redLight = nullptr;
    HintParticleEffect::MyPartEffect* m_particle = nullptr;
    AnimSprite* m_label = nullptr;
    AnimSprite* m_eyeLight = nullptr;
    HintParticleEffect* m_hintEffect = nullptr;
    StrategicGuide* m_guide = nullptr;
};

} // namespace Tide
