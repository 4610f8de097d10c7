#pragma once
#include "scenes/DreamInteractiveObjListener.h"
#include "scenes/HidenSceneBase.h"

#include <string>
#include <vector>

namespace Tide {

class DreamInteractiveObjExt;
class QuenScene;
class TideAppBase;

// The search in the sunken ancient city, under water with bubbles rising. Two objects start locked:
// the crystal sphere lies in a cart that lacks a wheel, and the inflated fish only exists once the
// hose has been put into the plain fish. The wheel is dragged onto the cart (the cart rolls with
// the sea horse riding on it, then the sphere can be found); the hose is selected with a click (it
// lights up; a click anywhere else puts it back) and applied with a click on the fish (4.25 s with
// the picture locked while the fish swells). The two chains are independent. The reward is the
// crystal sphere.
//
// Saved (scene-scoped, set once): "isWheelAdded" at the wheel's drop, "isHoseAdded" at the click on
// the fish, "isSphereToken" and "isFishToken" when the freed objects are found. The two restore
// steps rebuild the picture from these four at every entry.
class CE_AncientCity_AncientCityHO : public HidenSceneBase, public DreamInteractiveObjListener {
public:
    class BigObj;

    static constexpr const char* kSceneId = "CE-AncientCity-AncientCityHO";
    static constexpr const char* kBackSceneId = "CE-AncientCity";
    static constexpr const char* kRewardItem = "CE-CRYSTAL-SPHERE";

    // ---- Saved state ----

    static constexpr const wchar_t* kWheelAddedKey = L"isWheelAdded";
    static constexpr const wchar_t* kSphereTakenKey = L"isSphereToken";
    static constexpr const wchar_t* kHoseAddedKey = L"isHoseAdded";
    static constexpr const wchar_t* kFishTakenKey = L"isFishToken";

    // ---- Scene objects ----

    static constexpr const char* kSphere = "inv_CE-CRYSTAL-SPHERE_o";
    static constexpr const char* kInflatedFish = "CE-AncientCity-AncientCityHO_inflated-fish_o";
    static constexpr const char* kWheelTool = "CE-AncientCity-AncientCityHO_wheel_a";
    static constexpr const char* kWheelShadow = "CE-AncientCity-AncientCityHO_wheel_s";
    static constexpr const char* kHose = "CE-AncientCity-AncientCityHO_hose_f";
    static constexpr const char* kHoseCatcher = "CATHCER_HOSE_CLICK";
    static constexpr const char* kFishCatcher = "CATHCER_FISH";
    static constexpr const char* kCartCatcher = "CATHCER_TELEGA";
    static constexpr const char* kCartVao = "Cart_VAO";
    static constexpr const char* kSeaHorseVao = "SeaHorse_VAO";
    static constexpr const char* kHoseInFishVao = "HoseInFish_VAO";
    static constexpr const char* kNormalFishVao = "NormalFish_VAO";
    static constexpr const char* kInflatedFishVao = "InflatedFish_VAO";
    static constexpr const char* kBubbles = "Bubbles_PARTICLE";
    // The name the sheet over the picture carries (it is made in code, not read from the scene file).
    static constexpr const char* kBigObjName = "CE-AncientCity-AncientCityHO_BigObj";

    // ---- Sounds and texts ----

    static constexpr const char* kBubbleSound = "CE-AncientCity/underwater_single_bubble";
    static constexpr const char* kWheelSound = "CE-AncientCity/insert_wood_wheel";
    static constexpr const wchar_t* kFishText = L"BB_CE_AncientCityHO_USE_HOSE";
    static constexpr const wchar_t* kCartText = L"BB_CE_AncientCityHO_USE_WHEEL";

    // ---- Timing and places ----

    // The sea horse waits this far left of its place in the scene file until the cart rolls.
    static constexpr float kSeaHorseShift = 116.7f;
    static constexpr int kCartMarker = -210;
    // The hose step: the hose fades out, the fish swells, the hose comes back, the picture unlocks.
    static constexpr int kHoseDoneEvent = 0;
    static constexpr float kHoseHide = 0.2f;
    static constexpr float kSwellDelay = 1.5f;
    static constexpr float kSwellTime = 2.5f;
    static constexpr float kHoseBackDelay = 4.0f;
    static constexpr float kHoseBackTime = 0.25f;
    static constexpr float kHoseStepTime = 4.25f;
    static constexpr float kFishFoundFade = 1.0f;
    // Where the hint's second sparkles fly while the hose is not yet in the fish: the hose.
    static constexpr float kHoseHintX = 572.24f;
    static constexpr float kHoseHintY = 227.0f;

    CE_AncientCity_AncientCityHO(TideAppBase* app, const std::string& backSceneId);
    static QuenScene* Create(TideAppBase* app);
    static const std::vector<std::string>& FindList();

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnObjectFound(HidenObj* obj) override;
    void OnCatcherClick(const std::string& name, bool success) override;
    bool OnHintRequest(bool& handled, FPoint& point) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;
    void OnDroppedOnTarget(DreamInteractiveObj* object) override;

    // ---- Restore steps ----

    void RestoreFishState();
    void RestoreWheelState();

    // A press on the sheet over the picture: a selected hose is put back.
    void DeselectHose();

    bool IsHoseSelected() const { return m_hoseSelected; }
    DreamInteractiveObjExt* GetWheelTool() const { return m_wheel; }
    BigObj* GetBigObj() const { return m_bigObj; }

    static bool Flag(const wchar_t* key);

private:
    static void SetFlag(const wchar_t* key);
    // Whether the freed object was found: the deal decides; a saved flag that disagrees is logged.
    bool Taken(const wchar_t* key, const char* object) const;
    void SetVaoAlpha(const char* name, int alpha);

    DreamInteractiveObjExt* m_wheel = nullptr;
    BigObj* m_bigObj = nullptr;
    bool m_hoseSelected = false;
};

} // namespace Tide
