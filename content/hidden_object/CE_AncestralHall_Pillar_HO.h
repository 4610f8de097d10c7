#pragma once
#include "scenes/DreamInteractiveObjListener.h"
#include "scenes/HidenSceneBase.h"

#include <string>
#include <vector>

namespace Tide {

class DreamInteractiveObjExt;
class QuenScene;
class TideAppBase;

// The search at the pillar of the ancestral hall. Two objects are out of reach at first. The salt
// lies in a bowl of water: the candle goes under the bowl, the match lights it, the water boils away
// over four seconds and leaves the salt. The gem is held by a mask: pepper powder blown at it makes
// it sneeze, and the gem flies out to its place. Both chains are recorded at the drop, so a scene
// left during either comes back with it done. The reward is the hydrogen balloon.
//
// Saved (scene-scoped): "isCandlePlaced", "isCandleFire", "isPowderAdded" at their drops;
// "isGemToken" and "isSaltToken" when the gem and the salt are found; "isMaskMounted" while the gem
// rides on the resting mask in this visit.
class CE_AncestralHall_Pillar_HO : public HidenSceneBase, public DreamInteractiveObjListener {
public:
    static constexpr const char* kSceneId = "CE-AncestralHall-Pillar-HO";
    static constexpr const char* kBackSceneId = "CE-AncestralHall";
    static constexpr const char* kRewardItem = "CE-HYDROGEN-BALLOON";

    // ---- Saved state ----

    static constexpr const wchar_t* kCandlePlacedKey = L"isCandlePlaced";
    static constexpr const wchar_t* kCandleFireKey = L"isCandleFire";
    static constexpr const wchar_t* kPowderAddedKey = L"isPowderAdded";
    static constexpr const wchar_t* kGemTakenKey = L"isGemToken";
    static constexpr const wchar_t* kMaskMountedKey = L"isMaskMounted";
    static constexpr const wchar_t* kSaltTakenKey = L"isSaltToken";

    // ---- Scene objects ----

    static constexpr const char* kGem = "CE-AncestralHall-Pillar-HO_gem_o";
    static constexpr const char* kSalt = "CE-AncestralHall-Pillar-HO_salt_o";
    static constexpr const char* kCandle = "CE-AncestralHall-Pillar-HO_candle_a";
    static constexpr const char* kCandleShadow = "CE-AncestralHall-Pillar-HO_candle_s";
    static constexpr const char* kMatch = "CE-AncestralHall-Pillar-HO_match_a";
    static constexpr const char* kMatchShadow = "CE-AncestralHall-Pillar-HO_matchbox_s";
    static constexpr const char* kPowder = "CE-AncestralHall-Pillar-HO_powder_a";
    static constexpr const char* kPowderShadow = "CE-AncestralHall-Pillar-HO_powder_s";
    static constexpr const char* kCandlePlace = "CATHCER_PLACE_CANDLE";
    static constexpr const char* kFirePlace = "CATHCER_FIRE_CANDLE";
    static constexpr const char* kPowderPlace = "CATHCER_ADD_POWDER";
    static constexpr const char* kPlacedCandle = "CE-AncestralHall-Pillar-HO_Candleend_f";
    static constexpr const char* kCandleLight = "CE-AncestralHall-Pillar-HO_candlelignt_lm2";
    static constexpr const char* kBurningCandle = "CE-AncestralHall-Pillar-HO_burningcandle_f";
    static constexpr const char* kCandleAnim = "candle_anim";
    static constexpr const char* kWaterVao = "VAO_Water";
    static constexpr const char* kMatchesVao = "VAO_Matches";
    static constexpr const char* kBagVao = "VAO_Bag";
    static constexpr const char* kMaskVao = "VAO_Mask";
    static constexpr const char* kSneezeVao = "VAO_MaskChix";
    static constexpr const char* kMaskGem = "CE-AncestralHall-Pillar-HO_gem1_a";
    static constexpr const char* kMatchFlame = "Spichka_PARTICLE";
    static constexpr const char* kBoil = "Boil_PARTICLE";
    static constexpr const char* kPepper = "GreenPepper_PARTICLE";

    // ---- Sounds, texts ----

    static constexpr const char* kCandleSound = "CE-AncestralHall/insert_candle";
    static constexpr const char* kMatchSound = "CE-AncestralHall/match_salt";
    static constexpr const char* kPowderSound = "CE-AncestralHall/dust_snort";
    static constexpr const wchar_t* kCandleText = L"BB_CE_AncestralHall_Pillar_USE_CANDLE";
    static constexpr const wchar_t* kMatchText = L"BB_CE_AncestralHall_Pillar_USE_MATCHES";
    static constexpr const wchar_t* kPowderText = L"BB_CE_AncestralHall_Pillar_ADD_POWDER";

    // ---- Animation events, places, times ----

    static constexpr int kMaskEvent = -211;
    static constexpr int kFirstEvent = -210;
    static constexpr int kLightEvent = -220;
    enum Event { kEventBoiled = 0, kEventGemLanded = 1 };
    static constexpr float kGemPointX = 448.0f, kGemPointY = 107.0f;
    static constexpr float kSaltPointX = 843.29f, kSaltPointY = 566.0f;
    static constexpr float kGemFlightX = 479.0f, kGemFlightY = 221.0f;
    static constexpr float kGemFlightSeconds = 1.0f;
    static constexpr int kGemFlightEase = 4;
    static constexpr int kGemFlightLayer = 22;
    static constexpr float kCandleFade = 0.25f;
    static constexpr float kBoilSeconds = 4.0f;

    CE_AncestralHall_Pillar_HO(TideAppBase* app, const std::string& backSceneId);
    // The scene manager's creator: the scene with its back scene and its list of objects to find.
    static QuenScene* Create(TideAppBase* app);
    // The twelve objects to find, the reward's object first.
    static const std::vector<std::string>& FindList();

    // ---- Overrides ----

    // The base search, the three tools, the markers of the mask and the bag, both chains restored.
    void InitScene() override;
    void OnEvent(int id) override;
    // A blocked object picked points the way to free it.
    bool OnHintRequest(bool& handled, FPoint& point) override;
    // A place clicked without its tool speaks its line.
    void OnCatcherClick(const std::string& name, bool success) override;
    void OnVaoFinished(VertexAnimObj* obj) override;
    void OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) override;
    void OnDroppedOnTarget(DreamInteractiveObj* object) override;

    // ---- Restore steps ----

    // The candle chain from its flags: placed candle, burning candle, water, the salt's click.
    void RestoreCandle(float fadeTime);
    // The mask chain from its flags, at once: the gem at its place once the powder was used.
    void RestoreGem();

    DreamInteractiveObjExt* GetCandle() const { return m_candle; }
    DreamInteractiveObjExt* GetMatch() const { return m_match; }
    DreamInteractiveObjExt* GetPowder() const { return m_powder; }

protected:
    void OnObjectFound(HidenObj* obj) override;

private:
    static bool Flag(const wchar_t* key);
    static void SetFlag(const wchar_t* key, bool on = true);
    void AddMarker(const char* vao, int eventId);
    void StartAndAttach(const char* effect, BaseGameObj* marker);

    DreamInteractiveObjExt* m_candle = nullptr;
    DreamInteractiveObjExt* m_match = nullptr;
    DreamInteractiveObjExt* m_powder = nullptr;
};

} // namespace Tide
