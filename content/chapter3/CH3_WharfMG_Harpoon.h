#pragma once
#include "scenes/MiniGameSceneBase.h"

#include <string>
#include <vector>

namespace Tide {

class TideAppBase;
class VertexAnimObj;

// The harpoon gun on the wharf. Corroded at first, it takes the cod liver oil at its lock area. Then
// three aiming levers turn it by 15, 5 and 10 degrees (each lever adds its step when pressed and
// takes it back when pressed again) and the fourth fires it; three targets must be knocked down in
// their order, at 10, 20 and 30 degrees, each hit laying one more stage of a girder. The third stage
// wins. The targets hit are profile values, kept until a reset.
class CH3_WharfMG_Harpoon : public MiniGameSceneBase {
public:
    class ApplyObj;
    class Button;
    class Dart;
    class Harpoon;

    static constexpr const char* kSceneId = "CH3-Wharf-MG-Harpoon";
    static constexpr const char* kBackSceneId = "CH3-Wharf";
    static constexpr int kFireLever = 0;

    // ---- Items, texts, sounds, hints ----

    static constexpr const wchar_t* kOil = L"CH3-COD-LIVER-OIL";
    static constexpr const wchar_t* kRulesText = L"CH3_WHARFMG_HARPOON_DESCRIPTION";
    static constexpr const wchar_t* kLockedText = L"CH3_WHARFMG_HARPOON_CLICK";
    static constexpr const wchar_t* kFirstTargetText = L"CH3_WHARFMG_HARPOON_MUST_DESTROY_FIRST_TARGET";
    static constexpr const wchar_t* kSecondTargetText = L"CH3_WHARFMG_HARPOON_MUST_DESTROY_SECOND_TARGET";
    static constexpr const char* kOilSound = "CH3-Wharf/oil_pour";
    static constexpr const char* kAimSound = "CH3-Wharf/move_harpun";
    static constexpr const char* kMissSound = "CH3-Wharf/harpoon_miss";
    static constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/ambient_nature.ogg";
    static constexpr int kHintOil = 303;
    static constexpr int kHintWon = 304;

    // ---- Saved values: profile-wide ----

    static constexpr const wchar_t* kFirstHitKey = L"isEnteringTheFirstFarget";
    static constexpr const wchar_t* kSecondHitKey = L"isEnteringTheSecondFarget";
    static constexpr const wchar_t* kThirdHitKey = L"isEnteringTheThirdFarget";

    // ---- Named objects ----

    static constexpr const char* kRust = "CH3-Wharf-MG-Harpoon_rust_f";
    static constexpr const char* kHarpoonIn = "CH3-Wharf-MG-Harpoon_harpoon-in_f";
    static constexpr const char* kLeverRaised = "CH3-Wharf-MG-Harpoon_lever1_a";
    static constexpr const char* kLeverPulled = "CH3-Wharf-MG-Harpoon_lever1-1_a";
    static constexpr const char* kLeverNode = "CH3-Wharf-MG-Harpoon_lever";
    static constexpr const char* kGunNode = "CH3-Wharf-MG-Harpoon_harpoon_a";
    static constexpr const char* kDartNode = "CH3-Wharf-MG-Harpoon_harpoon_f";
    // By target, first to third.
    static constexpr const char* kTargets[3] = {"CH3-Wharf-MG-Harpoon_target3-3_f-",
                                                "CH3-Wharf-MG-Harpoon_target2-2_f-",
                                                "CH3-Wharf-MG-Harpoon_target1-1_f-"};
    static constexpr const char* kRopes[3] = {
        "CH3-Wharf-MG-Harpoon_ropes1_f", "CH3-Wharf-MG-Harpoon_ropes2_f", "CH3-Wharf-MG-Harpoon_ropes3_f"};
    static constexpr const char* kGirders[3] = {"GIRDER1_VAO", "GIRDER2_VAO", "GIRDER3_VAO"};
    static constexpr const char* kBottleVao = "BOTTLE_VAO";
    static constexpr const char* kWater = "WATER";
    static constexpr const char* kDust = "DUST";
    static constexpr int kMarkerEvent = -210;

    enum Event { kEventReady = 1, kEventLeave = 2 };

    // ---- The gun's rules ----

    // The step of aiming lever 1, 2 or 3 (0 for any other).
    static int AimStep(int lever);
    static float AimSeconds(int lever);
    // A press of aiming lever `lever` with its toggle `on`: the toggle flips and the new target angle
    // is returned (unchanged where the lever may not turn the gun).
    static int Aim(int angle, int lever, bool& on);
    // What the firing lever does at a rotation (whole degrees) with the targets hit so far.
    struct Shot {
        bool fires = false;
        const char* sound = nullptr;
        float x = 0.0f, y = 0.0f;
        float seconds = 0.0f;
        float sizeFraction = 1.0f;
    };
    static Shot ShotAt(int rotation, bool first, bool second, bool third);
    // The target (1 to 3) a dart arriving at that target angle knocks down, 0 for none.
    static int TargetHit(int angle, bool first, bool second, bool third);
    // The line naming the target that must come first, when the shot at that angle came too early.
    static const wchar_t* TooEarlyText(int angle, bool first, bool second);

    explicit CH3_WharfMG_Harpoon(TideAppBase* app);
    ~CH3_WharfMG_Harpoon() override;
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    BaseGameObj* CreateObject(const std::string& objectName, const SceneNodeRecord& node) override;
    void InitScene() override;
    void OnEvent(int id) override;
    void Skip() override;
    void Reset() override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;
    void OnVaoEventEnd(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;

    // ---- Flags ----

    static bool IsFirstHit();
    static bool IsSecondHit();
    static bool IsThirdHit();

    // ---- The gun ----

    void RestoreTargets(float fade);
    void Win();
    // The gun's pivot for its turns, set at every press of a lever.
    void SetGunPivot();
    // A single left click on a lever.
    void OnLever(Button* lever);
    // The dart came down.
    void OnDartArrived();
    void ClearLevers();
    // The applied oil.
    void UseOil();

    // ---- State for tests ----

    Harpoon* GetGun() const { return m_gun; }
    Dart* GetDart() const { return m_dart; }
    const std::vector<Button*>& GetLevers() const { return m_levers; }
    // The lever of that index that shows now (the firing lever's raised or pulled picture).
    Button* FindLever(int index) const;
    ApplyObj* GetApplyObj() const { return m_applyObj; }

private:
    void Fire(Button* lever);

    Harpoon* m_gun = nullptr;
    Dart* m_dart = nullptr;
    std::vector<Button*> m_levers;
    ApplyObj* m_applyObj = nullptr;
};

} // namespace Tide
