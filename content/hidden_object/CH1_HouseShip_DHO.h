#pragma once
#include "scenes/DynamicHidenScene.h"

#include <string>

namespace Tide {

class QuenScene;
class TideAppBase;

// The house ship's search, played from the Aquapolis house of the bonus chapter. Six steps in a
// chain: the knife cuts a web and frees the brush, the brush sweeps three dust patches off the pouch,
// the pouch goes in as a coin bag and drops the coin, the coin sets the watering can off for the
// water, and the water poured on the plant uncovers the clamp, whose finding completes the search
// with the valve as its reward.
//
// The step flags (scene bools) and the step objects' states rebuild the picture through RestoreState
// at every entry; nothing lasting is kept in memory.
class CH1_HouseShip_DHO : public DynamicHidenScene {
public:
    static constexpr const char* kSceneId = "CH1-HouseShip-HO";
    static constexpr const char* kBackSceneId = "CE-AquapolisHouse";
    static constexpr const char* kRewardItem = "CE-VALVE";
    static constexpr const char* kAmbient = "Res/Sounds/Music/ambients/aquapolis_amb.ogg";

    // ---- Step objects, in list order ----
    static constexpr const char* kKnife = "CH1-HouseShip-HO_TakeKnife";
    static constexpr const char* kBrush = "CH1-HouseShip-HO_TakeBrush";
    static constexpr const char* kPouch = "CH1-HouseShip-HO_TakePouch";
    static constexpr const char* kCoin = "CH1-HouseShip-HO_TakeCoin";
    static constexpr const char* kWater = "CH1-HouseShip-HO_TakeWater";
    static constexpr const char* kClamp = "CH1-HouseShip-HO_TakeClamp";

    // ---- Click areas ----
    static constexpr const char* kWebCatcher = "CH1-HouseShip-HO_TakeBrush_c";
    static constexpr const char* kDustCatcher = "CH1-HouseShip-HO_TakePouch_c";
    static constexpr const char* kSlotCatcher = "CH1-HouseShip-HO_TakeCoin_c";
    static constexpr const char* kCanCatcher = "CH1-HouseShip-HO_TakeWater_c";
    static constexpr const char* kPlantCatcher = "CH1-HouseShip-HO_TakeClamp_c";

    // ---- Step flags (scene bools) ----
    static constexpr const wchar_t* kBrushKey = L"IsTakeBrush";
    static constexpr const wchar_t* kPouchKey = L"IsTakePouch";
    static constexpr const wchar_t* kCoinKey = L"IsTakeCoin";
    static constexpr const wchar_t* kWaterKey = L"IsTakeWater";
    static constexpr const wchar_t* kClampKey = L"IsTakeClamp";

    // ---- Animations, particles and pictures ----
    static constexpr const char* kWebVao = "StrangeItem_vao";
    static constexpr const char* kBrushVao = "BrushClearing_vao";
    static constexpr const char* kCoinDropVao = "TakeCoinDrop_vao";
    static constexpr const char* kCanVao = "WateringCan_vao";
    static constexpr const char* kPourVao = "Perfuse_vao";
    static constexpr const char* kDustParticles = "BrushDust_PARTICLE";
    static constexpr const char* kJetParticles = "WaterJet_PARTICLE";
    static constexpr const char* kTrickleParticles = "WaterTrickle_PARTICLE";
    static constexpr const char* kPatch1 = "CH1-HouseShip-HO_TakePouchPatch-01_f";
    static constexpr const char* kPatch2 = "CH1-HouseShip-HO_TakePouchPatch-02_f";
    static constexpr const char* kPatch3 = "CH1-HouseShip-HO_TakePouchPatch-03_f";
    static constexpr const char* kCoinPicture = "CH1-HouseShip-HO_TakeCoin_f";
    static constexpr const char* kWaterPicture = "CH1-HouseShip-HO_TakeWater_f";
    static constexpr const char* kClampPicture = "CH1-HouseShip-HO_TakeClamp_f";
    static constexpr const char* kCoinHidden = "CH1-HouseShip-HO_TakeCoin_hi";
    static constexpr const char* kClampHidden = "CH1-HouseShip-HO_TakeClamp_hi";

    // ---- Sounds ----
    static constexpr const char* kWebSound = "CH1-HouseShip/cut_web";
    static constexpr const char* kDustSound = "CH1-HouseShip/brush_dust";
    static constexpr const char* kSlotSound = "CH1-HouseShip/insert_coinbag";
    static constexpr const char* kCanSound = "CH1-HouseShip/pour_water";
    static constexpr const char* kPlantSound = "CH1-HouseShip/pour_water_veget";

    // The clamp becomes findable by this event, half a second after its pictures faded in.
    static constexpr int kClampEvent = 0;
    static constexpr float kClampDelay = 0.5f;
    static constexpr const wchar_t* kOtherCatcherText = L"NO_CASUAL_WRONG_ITEM1";

    explicit CH1_HouseShip_DHO(TideAppBase* app);
    // The scene manager's creator: the scene with the step list and the reward of the scene table.
    static QuenScene* Create(TideAppBase* app);

    // ---- Overrides ----

    void InitScene() override;
    void OnEvent(int id) override;
    void OnCatcherUsed(const std::string& catcherName) override;
    // An empty-hand click on a catcher whose object waits in the panel view.
    void OnObjectNeeded(const std::string& catcherName) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;

    // Brings the picture in line with the step flags; `fadeTime` for the fades that take time.
    void RestoreState(float fadeTime);

    // The text key an empty-hand click on `catcherName` shows in casual mode.
    static std::wstring NeedObjectText(const std::string& catcherName);
    static bool Flag(const wchar_t* key);

private:
    void Use();
    void StopParticles(const char* name);
};

} // namespace Tide
