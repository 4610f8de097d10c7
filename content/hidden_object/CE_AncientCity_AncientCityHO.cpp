/*
 * Runs two independent chains, one freeing the inflated fish and one the sphere. The hose is
 * selected and applied by clicks, and a timed event ends its step; the wheel is dragged to the
 * cart, and the end of the cart's animation ends that step. Both set their saved flag at the start
 * and lock the picture until the end, when a restore step rebuilds the result from the flags.
 * InitScene uses the same restore steps, while the hose's selection is kept in memory alone and
 * starts cleared.
 */
#include "content/hidden_object/CE_AncientCity_AncientCityHO.h"

#include "core/NamedValueStore.h"
#include "content/hidden_object/CE_AncientCity_AncientCityHOBigObj.h"
#include "engine/KLog.h"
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

CE_AncientCity_AncientCityHO::CE_AncientCity_AncientCityHO(TideAppBase* app, const std::string& backSceneId)
    : HidenSceneBase(app, backSceneId) {}

QuenScene* CE_AncientCity_AncientCityHO::Create(TideAppBase* app) {
    // The registry row supplies the back scene, with kBackSceneId as the fallback when there is no
    // row.
    const SceneRegistryTable::Row* row = SceneRegistryTable::Find(kSceneId);
    auto* scene = new CE_AncientCity_AncientCityHO(app, row != nullptr ? row->backScene : kBackSceneId);
    scene->SetObjectList(FindList());
    return scene;
}

const std::vector<std::string>& CE_AncientCity_AncientCityHO::FindList() {
    // Both locked objects are in the list from the start; the restore steps hold back their clicks
    // until the tool has been used.
    static const std::vector<std::string> list = {
        kSphere,
        "CE-AncientCity-AncientCityHO_rake_o",
        "CE-AncientCity-AncientCityHO_binoculars_o",
        "CE-AncientCity-AncientCityHO_dart_o",
        "CE-AncientCity-AncientCityHO_bow_o",
        "CE-AncientCity-AncientCityHO_compass_o",
        "CE-AncientCity-AncientCityHO_rose_o",
        kInflatedFish,
        "CE-AncientCity-AncientCityHO_coin_o",
        "CE-AncientCity-AncientCityHO_mermaid_o",
        "CE-AncientCity-AncientCityHO_record_o",
        "CE-AncientCity-AncientCityHO_pearl-04_1",
    };
    return list;
}

// ---- Flags ----

bool CE_AncientCity_AncientCityHO::Flag(const wchar_t* key) {
    return GetSceneBool(key, false);
}

void CE_AncientCity_AncientCityHO::SetFlag(const wchar_t* key) {
    SetSceneBool(key, true);
}

// The saved flag is the answer only when the object is not in the scene. Otherwise the search's
// own list wins: with the flag true but the object still remaining, this logs a warning and
// returns false, so the object stays findable and the search can be completed.
bool CE_AncientCity_AncientCityHO::Taken(const wchar_t* key, const char* object) const {
    const bool saved = Flag(key);
    BaseGameObj* obj = FindObject(object);
    if (obj == nullptr) return saved;
    const bool found = !IsRemaining(obj);
    if (saved != found)
        logMessage("CE_AncientCity_AncientCityHO: WARNING : the saved find of \"%s\" says %s but the search "
                   "has it %s; the search's own record counts",
                   object, saved ? "found" : "not found", found ? "found" : "still to find");
    return found;
}

void CE_AncientCity_AncientCityHO::SetVaoAlpha(const char* name, int alpha) {
    if (BaseGameObj* vao = FindObject(name)) vao->SetAlpha(alpha);
}

// ---- Start ----

void CE_AncientCity_AncientCityHO::InitScene() {
    HidenSceneBase::InitScene();
    StartParticleEffect(kBubbles, 0.0f);
    m_hoseSelected = false;
    // Made before RestoreFishState runs, which removes the sheet again if the hose was already
    // used.
    m_bigObj = new BigObj(this);
    // The hose's and the fish's click areas lie above the sheet and keep their clicks from it, so
    // that a click on the hose selects it and a click on the fish uses it.
    for (const char* name : {kHoseCatcher, kFishCatcher})
        if (MotionCatcher* catcher = FindCatcher(name)) catcher->SetClickable(true);
    // The marker is added only to a cart that does not have it yet. Its event is what ties the sea
    // horse to the cart.
    if (auto* cart = FindObjectAs<VertexAnimObj>(kCartVao); cart != nullptr && cart->FindMarker210() == nullptr)
        cart->AddMarker(kCartMarker, nullptr);
    if (Flag(kWheelAddedKey)) {
        PlayVao(kCartVao, 0.0f);
    } else if (BaseGameObj* seaHorse = FindObject(kSeaHorseVao)) {
        // Until the wheel is on, the sea horse waits to the left: one placed at x = 500 in the
        // scene file would stand at 383.3.
        seaHorse->SetPosition(seaHorse->GetX() - kSeaHorseShift, seaHorse->GetY());
    }
    // Has to come before RestoreWheelState, which uses m_wheel without a null check when the wheel
    // was added.
    m_wheel = new DreamInteractiveObjExt(this, FindAnimSprite(kWheelTool), FindCatcher(kCartCatcher), this);
    m_wheel->SetShadow(FindObject(kWheelShadow));
    RestoreFishState();
    RestoreWheelState();
}

// ---- Restore steps ----

void CE_AncientCity_AncientCityHO::RestoreFishState() {
    // Begins with the locked state, then applies the hose, then the find. The order matters,
    // because the last part takes back the click and the visibility that the hose part has just
    // given. Since it works from the flags and the search's record, it can run both at entry and
    // after the live step.
    SetFindable(kInflatedFish, false);
    SetVaoAlpha(kInflatedFishVao, 0);
    if (Flag(kHoseAddedKey)) {
        if (m_bigObj != nullptr) {
            m_bigObj->Remove();
            // Cleared so that another run of this step does not remove the sheet twice.
            m_bigObj = nullptr;
        }
        m_hoseSelected = false;
        if (BaseGameObj* hose = FindObject(kHose)) hose->SetHighlight(false);
        DisableCatcher(kHoseCatcher);
        DisableCatcher(kFishCatcher);
        SetFindable(kInflatedFish, true);
        SetVaoAlpha(kInflatedFishVao, 255);
        SetVaoAlpha(kNormalFishVao, 0);
        SetObjectInContainer(kInflatedFish, false);
    }
    if (Taken(kFishTakenKey, kInflatedFish)) {
        SetFindable(kInflatedFish, false);
        SetVaoAlpha(kInflatedFishVao, 0);
    }
}

// Same pattern as the fish: locked first, freed by the wheel's flag, and locked again if the
// sphere was found. The cart is set to its last frame, so the result does not depend on the
// animation having been watched.
void CE_AncientCity_AncientCityHO::RestoreWheelState() {
    SetFindable(kSphere, false);
    if (Flag(kWheelAddedKey)) {
        ShowVaoLastFrame(kCartVao, 0.0f);
        DisableCatcher(kCartCatcher);
        SetFindable(kSphere, true);
        m_wheel->FadeOut(0.0f);
        SetObjectInContainer(kSphere, false);
    }
    if (Taken(kSphereTakenKey, kSphere)) SetFindable(kSphere, false);
}

// ---- The hose ----

void CE_AncientCity_AncientCityHO::DeselectHose() {
    if (!m_hoseSelected) return;
    m_hoseSelected = false;
    if (BaseGameObj* hose = FindObject(kHose)) hose->SetHighlight(false);
}

void CE_AncientCity_AncientCityHO::OnCatcherClick(const std::string& name, bool /*success*/) {
    if (name == kHoseCatcher) {
        // A second click on the selected hose changes nothing; it does not put the hose back.
        if (m_hoseSelected) return;
        m_hoseSelected = true;
        if (BaseGameObj* hose = FindObject(kHose)) hose->SetHighlight(true);
    } else if (name == kFishCatcher) {
        if (!m_hoseSelected) {
            HoMsg::ShowWrongItem(kFishText, 0.0f);
            return;
        }
        // With the selection cleared, DeselectHose does nothing during the step. The hose's
        // highlight is switched off later, by RestoreFishState.
        m_hoseSelected = false;
        PlaySound(kBubbleSound);
        SetGuiLevel(1);
        HideObject(kHose, kHoseHide, 0.0f);
        if (auto* bubbles = FindObjectAs<MagicParticleEffect>(kBubbles)) bubbles->Stop(false);
        PlayVao(kHoseInFishVao, 0.0f);
        // The times fit together: the swelling starts at 1.5 s and takes 2.5 s, so it ends at 4.0
        // s. There the hose leaves the fish and reappears within 0.25 s, and the closing event
        // comes at 4.25 s. Changing one of these constants means adjusting the others.
        if (BaseGameObj* fish = FindObject(kNormalFishVao)) fish->FadeToDelayed(kSwellDelay, 0, kSwellTime);
        if (BaseGameObj* fish = FindObject(kInflatedFishVao)) fish->FadeToDelayed(kSwellDelay, 255, kSwellTime);
        if (BaseGameObj* vao = FindObject(kHoseInFishVao)) vao->FadeToDelayed(kHoseBackDelay, 0, kHoseBackTime);
        if (BaseGameObj* hose = FindObject(kHose)) hose->FadeToDelayed(kHoseBackDelay, 255, kHoseBackTime);
        PostSceneEvent(kHoseDoneEvent, kHoseStepTime);
        // Recorded at the click, not at the end, so a later entry shows the swollen fish even if
        // the scene was left halfway.
        SetFlag(kHoseAddedKey);
    } else if (name == kCartCatcher) {
        HoMsg::ShowWrongItem(kCartText, 0.0f);
    }
}

void CE_AncientCity_AncientCityHO::OnEvent(int id) {
    HidenSceneBase::OnEvent(id);
    if (id != kHoseDoneEvent) return;
    SetGuiLevel(0);
    // The click on the fish stopped the rising bubbles; they start again once the step is over.
    StartParticleEffect(kBubbles, 0.0f);
    RestoreFishState();
}

// ---- The wheel ----

void CE_AncientCity_AncientCityHO::OnDroppedOnTarget(DreamInteractiveObj* object) {
    if (object != m_wheel) return;
    m_wheel->FadeOut(0.0f);
    PlaySound(kWheelSound);
    // Must be set before the cart plays: the marker's handler reads this flag and would stop the
    // cart without it.
    SetFlag(kWheelAddedKey);
    PlayVao(kCartVao, 0.0f);
    // Released in OnVaoFinished when the cart's animation ends.
    SetGuiLevel(1);
}

void CE_AncientCity_AncientCityHO::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId,
                                                   int /*frame*/) {
    if (eventId != kCartMarker || GetObjectName(obj) != kCartVao) return;
    // The sea horse is tied to the cart's marker whether or not the wheel is on. The flag then
    // decides: with the wheel the sea horse's own animation starts, without it the cart is halted
    // at this point.
    if (BaseGameObj* seaHorse = FindObject(kSeaHorseVao); seaHorse != nullptr && marker != nullptr)
        seaHorse->AttachTo(marker, false, false, false, false, 0.0f, 0.0f);
    if (Flag(kWheelAddedKey))
        PlayVao(kSeaHorseVao, 0.0f);
    else
        obj->StopAnimation(false);
}

void CE_AncientCity_AncientCityHO::OnVaoFinished(VertexAnimObj* obj) {
    if (GetObjectName(obj) != kCartVao) return;
    SetGuiLevel(0);
    // Only now does the sphere become findable in the live step, after the cart has come to rest.
    RestoreWheelState();
}

// ---- Finds and hints ----

void CE_AncientCity_AncientCityHO::OnObjectFound(HidenObj* obj) {
    const std::string name = GetObjectName(obj);
    if (name == kInflatedFish) {
        SetFlag(kFishTakenKey);
        // The found fish fades over one second. RestoreFishState is not called here, as it would
        // set the picture's alpha to 0 at once.
        if (BaseGameObj* fish = FindObject(kInflatedFishVao)) fish->FadeTo(0, kFishFoundFade, 0);
    } else if (name == kSphere) {
        SetFlag(kSphereTakenKey);
        RestoreWheelState();
    }
}

bool CE_AncientCity_AncientCityHO::OnHintRequest(bool& handled, FPoint& point) {
    const bool result = HidenSceneBase::OnHintRequest(handled, point);
    const std::string picked = GetHintObjectName();
    // The base's point is left as it is; this adds sparkles at the tool that is still needed. The
    // wheel is looked up where it currently lies, whereas the hose has a fixed point.
    if (picked == kSphere && !Flag(kWheelAddedKey))
        ShowHintEffectAt(m_wheel->GetX(), m_wheel->GetY());
    else if (picked == kInflatedFish && !Flag(kHoseAddedKey))
        ShowHintEffectAt(kHoseHintX, kHoseHintY);
    return result;
}

} // namespace Tide
