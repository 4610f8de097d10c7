/*
 * Runs two independent tool chains that free the salt and the gem. A drop in OnDroppedOnTarget
 * sets a saved flag, locks the picture and, for the match and the powder, starts an animation. Its
 * markers and its end then arrive in OnVaoEventBegin and OnVaoFinished, which start the next stage
 * and post a timed event. OnEvent unlocks the picture and calls the restore step of that chain.
 * InitScene calls the same steps, so a chain ends in the picture that its flags give on a later
 * entry.
 */
#include "content/hidden_object/CE_AncestralHall_Pillar_HO.h"

#include "core/NamedValueStore.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/HidenObj.h"
#include "scenes/MagicParticleEffect.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneRegistryTable.h"
#include "scenes/VertexAnimObj.h"

namespace Tide {

// ---- Creation ----

CE_AncestralHall_Pillar_HO::CE_AncestralHall_Pillar_HO(TideAppBase* app, const std::string& backSceneId)
    : HidenSceneBase(app, backSceneId) {}

QuenScene* CE_AncestralHall_Pillar_HO::Create(TideAppBase* app) {
    // The back scene comes from the registry row of this scene; kBackSceneId is the fallback when
    // the table has no such row.
    const SceneRegistryTable::Row* row = SceneRegistryTable::Find(kSceneId);
    auto* scene = new CE_AncestralHall_Pillar_HO(app, row != nullptr ? row->backScene : kBackSceneId);
    scene->SetObjectList(FindList());
    return scene;
}

const std::vector<std::string>& CE_AncestralHall_Pillar_HO::FindList() {
    // Built once, at the first call, and shared by reference from then on. The gem and the salt
    // are listed although they start out blocked, so the restore steps have to make them findable
    // before the search can be completed.
    static const std::vector<std::string> list = {
        "inv_CE-HYDROGEN-BALLOON_o",
        kGem,
        kSalt,
        "CE-AncestralHall-Pillar-HO_mirror_o",
        "CE-AncestralHall-Pillar-HO_star_o",
        "CE-AncestralHall-Pillar-HO_clover_o",
        "CE-AncestralHall-Pillar-HO_paw_o",
        "CE-AncestralHall-Pillar-HO_dolphin_o",
        "CE-AncestralHall-Pillar-HO_A_o",
        "CE-AncestralHall-Pillar-HO_shell1_1",
        "CE-AncestralHall-Pillar-HO_cloud_o",
        "CE-AncestralHall-Pillar-HO_bullet_o",
    };
    return list;
}

// ---- Flags ----

bool CE_AncestralHall_Pillar_HO::Flag(const wchar_t* key) {
    return GetSceneBool(key, false);
}

void CE_AncestralHall_Pillar_HO::SetFlag(const wchar_t* key, bool on) {
    SetSceneBool(key, on);
}

// ---- Start ----

void CE_AncestralHall_Pillar_HO::InitScene() {
    HidenSceneBase::InitScene();
    // The three tools have to exist before the restore steps below run: RestoreCandle and
    // RestoreGem call FadeOut on them without a null check as soon as their flags are set.
    m_candle = new DreamInteractiveObjExt(this, FindAnimSprite(kCandle), FindCatcher(kCandlePlace), this);
    m_candle->SetShadow(FindObject(kCandleShadow));
    m_match = new DreamInteractiveObjExt(this, FindAnimSprite(kMatch), FindCatcher(kFirePlace), this);
    m_match->SetShadow(FindObject(kMatchShadow));
    m_powder = new DreamInteractiveObjExt(this, FindAnimSprite(kPowder), FindCatcher(kPowderPlace), this);
    m_powder->SetShadow(FindObject(kPowderShadow));
    // The gem's attachment to the mask belongs to this visit's objects. A value left true by an
    // earlier visit would make OnVaoEventBegin skip the attachment, so it is cleared at each
    // start.
    SetFlag(kMaskMountedKey, false);
    AddMarker(kMaskVao, kMaskEvent);
    AddMarker(kSneezeVao, kMaskEvent);
    AddMarker(kBagVao, kFirstEvent);
    RestoreCandle(0.0f);
    RestoreGem();
}

void CE_AncestralHall_Pillar_HO::AddMarker(const char* vao, int eventId) {
    if (auto* anim = FindObjectAs<VertexAnimObj>(vao)) anim->AddMarker(eventId, nullptr);
}

// Starts an effect and lets it follow the animation's marker. A missing effect is skipped; without
// a marker the effect still starts, but is attached to nothing.
void CE_AncestralHall_Pillar_HO::StartAndAttach(const char* effect, BaseGameObj* marker) {
    auto* particles = FindObjectAs<MagicParticleEffect>(effect);
    if (particles == nullptr) return;
    particles->Start();
    if (marker != nullptr) particles->AttachTo(marker, false, false, false, false, 0.0f, 0.0f);
}

// ---- Restore steps ----

void CE_AncestralHall_Pillar_HO::RestoreCandle(float fadeTime) {
    // A salt found stays out of the mouse's way.
    const bool saltTaken = Flag(kSaltTakenKey);
    if (!saltTaken) SetFindable(kSalt, false);
    // The fire place starts disabled and is opened just for the stage between the two drops. With
    // the candle placed but unlit it is disabled, then enabled; with both flags set it is disabled
    // once more further down.
    DisableCatcher(kFirePlace);
    if (Flag(kCandlePlacedKey)) {
        m_candle->FadeOut(0.0f);
        DisableCatcher(kCandlePlace);
        EnableCatcher(kFirePlace);
        // The fade time matters for this object alone: 0.25 s after the live drop, 0 at the scene
        // start and after the boiling.
        ShowObject(kPlacedCandle, fadeTime, 0.0f);
    } else {
        HideObject(kPlacedCandle, 0.0f, 0.0f);
    }
    if (Flag(kCandleFireKey)) {
        m_match->FadeOut(0.0f);
        DisableCatcher(kFirePlace);
        for (const char* burning : {kCandleLight, kBurningCandle, kCandleAnim})
            ShowObject(burning, 0.0f, 0.0f);
        // After the live step the water has already faded out over four seconds; at a later entry
        // this line is what removes it.
        HideObject(kWaterVao, 0.0f, 0.0f);
        SetObjectInContainer(kSalt, false);
        if (!saltTaken) SetFindable(kSalt, true);
    } else {
        for (const char* burning : {kCandleLight, kBurningCandle, kCandleAnim})
            HideObject(burning, 0.0f, 0.0f);
    }
}

// Starts from a hidden gem and shows it only if the powder was used and the gem is not yet found.
// A found gem therefore stays hidden, while the powder, its target and the mask's own gem are
// still cleared away.
void CE_AncestralHall_Pillar_HO::RestoreGem() {
    HideObject(kGem, 0.0f, 0.0f);
    // Without the powder the tool and its target must stay usable, so nothing more is changed.
    if (!Flag(kPowderAddedKey)) return;
    SetObjectInContainer(kGem, false);
    if (!Flag(kGemTakenKey)) {
        ShowObject(kGem, 0.0f, 0.0f);
        SetFindable(kGem, true);
    }
    m_powder->FadeOut(0.0f);
    DisableCatcher(kPowderPlace);
    HideObject(kMaskGem, 0.0f, 0.0f);
}

// ---- The tools delivered ----

void CE_AncestralHall_Pillar_HO::OnDroppedOnTarget(DreamInteractiveObj* object) {
    if (object == nullptr) return;
    if (object == m_candle) {
        m_candle->FadeOut(0.0f);
        // Set before RestoreCandle, which reads this flag to show the placed candle and to open
        // the fire place for the match.
        SetFlag(kCandlePlacedKey);
        SetGuiLevel(1);
        // The lock ends after 0.25 s, the same time the placed candle takes to fade in.
        SetGuiLevelDelayed(0, kCandleFade);
        RestoreCandle(kCandleFade);
        PlaySound(kCandleSound);
    } else if (object == m_match) {
        // A match that arrives before the candle is reset and nothing is recorded, so it remains
        // to be used later.
        if (!Flag(kCandlePlacedKey)) {
            m_match->ResetState();
            return;
        }
        m_match->FadeOut(0.0f);
        PlaySound(kMatchSound);
        // RestoreCandle is not called here: with this flag set it would show the flame, remove the
        // water and free the salt at once. That waits for kEventBoiled, posted from the light
        // marker, and the same event releases the lock taken below.
        SetFlag(kCandleFireKey);
        SetGuiLevel(1);
        PlayVao(kMatchesVao, 0.0f);
        AddMarker(kMatchesVao, kFirstEvent);
        AddMarker(kMatchesVao, kLightEvent);
    } else if (object == m_powder) {
        m_powder->FadeOut(0.0f);
        PlaySound(kPowderSound);
        SetFlag(kPowderAddedKey);
        // This lock lasts through the bag's animation, the sneeze and the gem's flight;
        // kEventGemLanded releases it.
        SetGuiLevel(1);
        PlayVao(kBagVao, 0.0f);
    }
}

// ---- Animations ----

void CE_AncestralHall_Pillar_HO::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId,
                                                 int /*frame*/) {
    const std::string name = GetObjectName(obj);
    BaseGameObj* maskGem = FindObject(kMaskGem);
    if (name == kMaskVao && eventId == kMaskEvent) {
        // The resting mask takes the gem once per visit. After the powder it must not take it at
        // all, since this mask is shown again when the sneeze ends and the gem has then left it.
        if (Flag(kPowderAddedKey) || Flag(kMaskMountedKey)) return;
        SetFlag(kMaskMountedKey);
        if (maskGem != nullptr && marker != nullptr)
            maskGem->AttachTo(marker, false, false, false, false, 0.0f, 0.0f);
    } else if (name == kSneezeVao && eventId == kMaskEvent) {
        if (maskGem == nullptr || marker == nullptr) return;
        // The gem may still hang on the resting mask, so it is released before it is tied to the
        // sneezing one.
        maskGem->Detach();
        maskGem->AttachTo(marker, false, false, false, false, 0.0f, 0.0f);
    } else if (name == kBagVao && eventId == kFirstEvent) {
        StartAndAttach(kPepper, marker);
    } else if (name == kMatchesVao && eventId == kFirstEvent) {
        StartAndAttach(kMatchFlame, marker);
    } else if (name == kMatchesVao && eventId == kLightEvent) {
        for (const char* burning : {kCandleLight, kBurningCandle, kCandleAnim})
            ShowObject(burning, kCandleFade, 0.0f);
        if (auto* boil = FindObjectAs<MagicParticleEffect>(kBoil)) boil->Start();
        if (auto* flame = FindObjectAs<MagicParticleEffect>(kMatchFlame)) flame->Stop(true);
        // The fade and the event share kBoilSeconds, so RestoreCandle hides the water just when it
        // has become transparent. A change to one time without the other would make the water
        // vanish early or leave the picture locked longer.
        if (BaseGameObj* water = FindObject(kWaterVao)) water->FadeTo(0, kBoilSeconds, Linear);
        PostSceneEvent(kEventBoiled, kBoilSeconds);
    }
}

void CE_AncestralHall_Pillar_HO::OnVaoFinished(VertexAnimObj* obj) {
    const std::string name = GetObjectName(obj);
    if (name == kBagVao) {
        // The sneeze is a separate animation object, so the resting mask is swapped for it here
        // and swapped back when the sneeze has ended.
        HideObject(kMaskVao, 0.0f, 0.0f);
        ShowObject(kSneezeVao, 0.0f, 0.0f);
        if (auto* sneeze = FindObjectAs<VertexAnimObj>(kSneezeVao)) sneeze->PlayAnimation(1.0f);
    } else if (name == kSneezeVao) {
        if (BaseGameObj* maskGem = FindObject(kMaskGem)) {
            // Detached first, so that the flight to (479, 221) is no longer tied to the mask's
            // marker.
            maskGem->Detach();
            maskGem->SetLayer(kGemFlightLayer);
            maskGem->MoveToEased(kGemFlightEase, kGemFlightSeconds, kGemFlightX, kGemFlightY);
        }
        // Posted even if the mask's gem was not found, because this event is what unlocks the
        // picture. Its delay equals the flight time of one second.
        PostSceneEvent(kEventGemLanded, kGemFlightSeconds);
        ShowObject(kMaskVao, 0.0f, 0.0f);
        HideObject(kSneezeVao, 0.0f, 0.0f);
    }
}

void CE_AncestralHall_Pillar_HO::OnEvent(int id) {
    HidenSceneBase::OnEvent(id);
    if (id == kEventBoiled) {
        SetGuiLevel(0);
        if (auto* boil = FindObjectAs<MagicParticleEffect>(kBoil)) boil->Stop(false);
        // The fire flag has been set since the match was dropped, so this call now takes the salt
        // out of its container and makes it findable.
        RestoreCandle(0.0f);
    } else if (id == kEventGemLanded) {
        SetGuiLevel(0);
        // Replaces the gem that flew out of the mask with the findable one.
        RestoreGem();
    }
}

// ---- Finds, clicks and hints ----

void CE_AncestralHall_Pillar_HO::OnObjectFound(HidenObj* obj) {
    const std::string name = GetObjectName(obj);
    // RestoreGem reads this flag at later entries and keeps a found gem hidden.
    if (name == kGem) SetFlag(kGemTakenKey);
    // Recorded as the gem's is, so that a later visit does not offer the found salt again.
    if (name == kSalt) SetFlag(kSaltTakenKey);
}

void CE_AncestralHall_Pillar_HO::OnCatcherClick(const std::string& name, bool /*success*/) {
    if (name == kCandlePlace)
        HoMsg::ShowWrongItem(kCandleText, 0.0f);
    else if (name == kFirePlace)
        HoMsg::ShowWrongItem(kMatchText, 0.0f);
    else if (name == kPowderPlace)
        HoMsg::ShowWrongItem(kPowderText, 0.0f);
}

bool CE_AncestralHall_Pillar_HO::OnHintRequest(bool& handled, FPoint& point) {
    const bool result = HidenSceneBase::OnHintRequest(handled, point);
    const std::string picked = GetHintObjectName();
    const auto lightTool = [this](DreamInteractiveObjExt* tool) {
        if (tool != nullptr) ShowHintEffectAt(tool->GetX(), tool->GetY());
    };
    // The base's point is replaced only while the picked object is still blocked. For the salt the
    // tool follows the chain: the candle while none is placed, then the match until the candle
    // burns.
    if (picked == kGem && !Flag(kPowderAddedKey)) {
        point = FPoint{kGemPointX, kGemPointY};
        lightTool(m_powder);
    } else if (picked == kSalt && !Flag(kCandleFireKey)) {
        point = FPoint{kSaltPointX, kSaltPointY};
        lightTool(Flag(kCandlePlacedKey) ? m_match : m_candle);
    }
    return result;
}

} // namespace Tide
