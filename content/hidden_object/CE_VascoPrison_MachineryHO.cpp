/*
 * Runs a search with two tool chains, the stove with its tongs and the steam valve, plus two idle
 * animations that go when their objects are found. Clicks and drops start animations or timed
 * fades. OnVaoFinished then saves the stove's progress and calls RestoreFurnaceState, while the
 * valve's drop saves its flag and makes its changes directly. InitScene builds the tools, hides
 * what must not show yet and runs the restore steps, which rebuild the picture from the saved
 * flags. Whether an object counts as found is settled by the search's own record, with the saved
 * flag as fallback.
 */
#include "content/hidden_object/CE_VascoPrison_MachineryHO.h"

#include "core/NamedValueStore.h"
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

CE_VascoPrison_MachineryHO::CE_VascoPrison_MachineryHO(TideAppBase* app, const std::string& backSceneId)
    : HidenSceneBase(app, backSceneId) {}

QuenScene* CE_VascoPrison_MachineryHO::Create(TideAppBase* app) {
    const SceneRegistryTable::Row* row = SceneRegistryTable::Find(kSceneId);
    auto* scene = new CE_VascoPrison_MachineryHO(app, row != nullptr ? row->backScene : kBackSceneId);
    scene->SetObjectList(FindList());
    return scene;
}

const std::vector<std::string>& CE_VascoPrison_MachineryHO::FindList() {
    static const std::vector<std::string> list = {
        kAccumulator,
        "CE-VascoPrison-MachineryHO_ancor-02_2",
        "CE-VascoPrison-MachineryHO_seagull_o",
        "CE-VascoPrison-MachineryHO_octopus-01_1",
        "CE-VascoPrison-MachineryHO_bird-scull_o",
        kBulb,
        "CE-VascoPrison-MachineryHO_compass_o",
        "CE-VascoPrison-MachineryHO_starfish_o",
        kDuck,
        "CE-VascoPrison-MachineryHO_sandglass_o",
        "CE-VascoPrison-MachineryHO_leaf_o",
        kSeaHorse,
    };
    return list;
}

// ---- Flags ----

bool CE_VascoPrison_MachineryHO::Flag(const wchar_t* key) {
    // A missing key reads as false, meaning not done yet. The first-show key needs the opposite
    // default and is therefore read directly with GetSceneBool.
    return GetSceneBool(key, false);
}

void CE_VascoPrison_MachineryHO::SetFlag(const wchar_t* key) {
    SetSceneBool(key, true);
}

bool CE_VascoPrison_MachineryHO::Taken(const wchar_t* key, const char* object) const {
    const bool saved = Flag(key);
    BaseGameObj* obj = FindObject(object);
    // Without the object there is no record to ask, so the saved flag is the answer. Otherwise a
    // flag that says found for a duck still to be found logs a warning and returns false, and the
    // duck's idle animation stays.
    if (obj == nullptr) return saved;
    const bool found = !IsRemaining(obj);
    if (saved != found)
        logMessage("CE_VascoPrison_MachineryHO: WARNING : the saved find of \"%s\" says %s but the search "
                   "has it %s; the search's own record counts",
                   object, saved ? "found" : "not found", found ? "found" : "still to find");
    return found;
}

void CE_VascoPrison_MachineryHO::FadeLater(const char* name, float delay, int alpha, float duration) {
    // A name that is not in the scene is skipped. Alpha 0 fades the object out and 255 fades it in
    // fully.
    if (BaseGameObj* obj = FindObject(name)) obj->FadeToDelayed(delay, alpha, duration);
}

void CE_VascoPrison_MachineryHO::StopSteam() {
    if (auto* steam = FindObjectAs<MagicParticleEffect>(kSteam)) steam->Stop(false);
}

// ---- Start ----

void CE_VascoPrison_MachineryHO::InitScene() {
    HidenSceneBase::InitScene();
    // Both loops start whatever the saved state is; the restore steps below fade them out again if
    // the valve is used or the cover is open.
    LoopSound(kSteamLoop, kLoopSpeed);
    LoopSound(kBurnLoop, kLoopSpeed);
    m_tongs = new DreamInteractiveObjExt(this, FindAnimSprite(kTongsTool), FindCatcher(kTongsCatcher), this);
    m_tongs->SetShadow(FindObject(kTongsShadow));
    m_valve = new DreamInteractiveObjExt(this, FindAnimSprite(kValveTool), FindCatcher(kGearCatcher), this);
    m_valve->SetShadow(FindObject(kValveShadow));
    // This must come before the restore steps: they show again those of the hidden objects that
    // the saved state calls for, and hiding afterwards would undo that.
    HideStartObjects();
    RestoreDuckState(0.0f);
    RestoreBulbState(0.0f);
    RestoreFurnaceState(0.0f);
    RestoreValveState();
}

// ---- Restore steps ----

void CE_VascoPrison_MachineryHO::HideStartObjects() {
    for (const char* name : {kSeaHorse, kHotSeaHorse, kValveTurned, kValveOnGear, kOpenLight})
        HideObject(name, 0.0f, 0.0f);
}

void CE_VascoPrison_MachineryHO::RestoreDuckState(float fadeTime) {
    if (Taken(kDuckTakenKey, kDuck)) HideObject(kDuckVao, fadeTime, 0.0f);
}

void CE_VascoPrison_MachineryHO::RestoreBulbState(float fadeTime) {
    if (Taken(kBulbTakenKey, kBulb)) HideObject(kBulbVao, fadeTime, 0.0f);
}

// Called at the start, after each of the two stove animations and when the sea horse is found, so
// it must cope with being run repeatedly. It works through the saved stages in order: cover
// closed, cover open, tongs used.
void CE_VascoPrison_MachineryHO::RestoreFurnaceState(float fadeTime) {
    MotionCatcher* tongsPlace = FindCatcher(kTongsCatcher);
    // The tongs' click area goes out of reach first and comes back below just when the cover is
    // open, so the tongs have no target at a closed stove.
    if (tongsPlace != nullptr) tongsPlace->SetPosition(kAwayX, kAwayY);
    if (Flag(kCoverOpenedKey)) {
        LoopSound(kStrongBurnLoop, kLoopSpeed);
        FadeOutLoopingSound(kBurnLoop, kLoopSpeed);
        ShowVaoLastFrame(kCoverVao, 0.0f);
        HideObject(kClosedLight, fadeTime, 0.0f);
        ShowObject(kOpenLight, fadeTime, 0.0f);
        DisableCatcher(kCoverCatcher);
        if (tongsPlace != nullptr) tongsPlace->SetPosition(kStoveX, kStoveY);
    }
    if (!Flag(kTongsUsedKey)) return;
    const bool taken = Taken(kHorseTakenKey, kSeaHorse);
    // Read with true as the default, so a missing key means that the cooling has not been shown
    // yet.
    if (GetSceneBool(kFirstHorseShowKey, true)) {
        // The one time the sea horse comes out glowing and cools down before the player's eyes.
        FadeLater(kSeaHorseVao, kCoolFirstDelay, 0, kCoolFade);
        // The fades follow on from each other: the glowing horse comes in from 1 to 3, then goes
        // out from 3 to 5 while the cool one comes in. The end at 5 matches kTongsLock, which
        // holds the level until then.
        FadeLater(kHotSeaHorse, kCoolFirstDelay, 255, kCoolFade);
        FadeLater(kHotSeaHorse, kCoolSecondDelay, 0, kCoolFade);
        if (!taken) FadeLater(kSeaHorse, kCoolSecondDelay, 255, kCoolFade);
        SetFindable(kSeaHorse, true);
        // Written as soon as the fades are set up, so the next call, such as the one made on
        // finding the horse, takes the other branch and does not start the cooling again.
        SetSceneBool(kFirstHorseShowKey, false);
        SetObjectInContainer(kSeaHorse, false);
        m_tongs->FadeOut(0.0f);
    } else {
        HideObject(kSeaHorseVao, 0.0f, 0.0f);
        HideObject(kHotSeaHorse, 0.0f, 0.0f);
        ShowObject(kSeaHorse, 0.0f, 0.0f);
        SetObjectInContainer(kSeaHorse, false);
        m_tongs->FadeOut(0.0f);
    }
    // On a find, the branch above has just shown the horse, and this fades it out over 0.5. On a
    // load with the horse taken, the fade time is 0 and it is gone at once.
    if (taken) HideObject(kSeaHorse, fadeTime, 0.0f);
    DisableCatcher(kTongsCatcher);
}

void CE_VascoPrison_MachineryHO::RestoreValveState() {
    if (!Flag(kValveUsedKey)) {
        // Locked in its container, behind the steam, until the valve is turned.
        SetFindable(kAccumulator, false);
        return;
    }
    FadeOutLoopingSound(kSteamLoop, kLoopSpeed);
    StopSteam();
    // Besides being stopped, the effect is moved far outside the picture, a step that the live
    // valve drop does not take.
    if (BaseGameObj* steam = FindObject(kSteam)) steam->SetPosition(kAwayX, kAwayY);
    ShowObject(kValveTurned, 0.0f, 0.0f);
    m_valve->FadeOut(0.0f);
    DisableCatcher(kGearCatcher);
    SetObjectInContainer(kAccumulator, false);
    SetFindable(kAccumulator, true);
}

// ---- Clicks and tools ----

void CE_VascoPrison_MachineryHO::OnCatcherClick(const std::string& name, bool /*success*/) {
    if (name == kCoverCatcher) {
        PlaySound(kStoveSound);
        // The level stays at 1 until the cover animation ends, where OnVaoFinished sets it to 0,
        // saves the flag and lets RestoreFurnaceState switch this click area off.
        SetGuiLevel(1);
        PlayVao(kCoverVao, 0.0f);
        HideObject(kClosedLight, kLightFade, 0.0f);
        ShowObject(kOpenLight, kLightFade, 0.0f);
    } else if (name == kTongsCatcher) {
        HoMsg::ShowWrongItem(kTongsText, 0.0f);
    } else if (name == kGearCatcher) {
        HoMsg::ShowWrongItem(kValveText, 0.0f);
    }
}

void CE_VascoPrison_MachineryHO::OnDroppedOnTarget(DreamInteractiveObj* object) {
    if (object == m_tongs) {
        PlaySound(kTongsSound);
        m_tongs->FadeOut(kToolFade);
        SetGuiLevel(1);
        PlayVao(kSeaHorseVao, 0.0f);
        PlayVao(kTongsVao, 0.0f);
    } else if (object == m_valve) {
        FadeOutLoopingSound(kSteamLoop, kSteamStopSpeed);
        PlaySound(kValveSound);
        m_valve->FadeOut(kToolFade);
        SetGuiLevel(1);
        // No animation end follows the valve's drop, so a timer gives the level back. Its 2.0
        // outlasts the valve's turn, which starts at 1.0 and is over at 1.5.
        SetGuiLevelDelayed(0, kValveLock);
        // Saved at the drop itself, so leaving during the turn still counts as done. Calling
        // RestoreValveState here instead would show the turned valve at once and skip the fades
        // below.
        SetFlag(kValveUsedKey);
        StopSteam();
        ShowObject(kValveOnGear, kToolFade, 0.0f);
        FadeLater(kValveOnGear, kValveTurnDelay, 0, kValveTurnFade);
        FadeLater(kValveTurned, kValveTurnDelay, 255, kValveTurnFade);
        DisableCatcher(kGearCatcher);
        SetObjectInContainer(kAccumulator, false);
        SetFindable(kAccumulator, true);
    }
}

void CE_VascoPrison_MachineryHO::OnVaoFinished(VertexAnimObj* obj) {
    const std::string name = GetObjectName(obj);
    if (name == kCoverVao) {
        LoopSound(kStrongBurnLoop, kLoopSpeed);
        FadeOutLoopingSound(kBurnLoop, kLoopSpeed);
        SetGuiLevel(0);
        // The flag must be set before the restore call, which would otherwise leave the tongs'
        // click area out of reach.
        SetFlag(kCoverOpenedKey);
        RestoreFurnaceState(0.0f);
    } else if (name == kSeaHorseVao) {
        // The sea horse's animation alone drives this step. The tongs' own animation was started
        // with it and is faded out here, whatever point it has reached.
        HideObject(kTongsVao, kToolFade, 0.0f);
        SetFlag(kTongsUsedKey);
        SetGuiLevelDelayed(0, kTongsLock);
        RestoreFurnaceState(0.0f);
    }
}

// ---- Finds and hints ----

void CE_VascoPrison_MachineryHO::OnObjectFound(HidenObj* obj) {
    const std::string name = GetObjectName(obj);
    if (name == kDuck) {
        // The flag is saved before the restore step, so that Taken compares the new value with the
        // search's record and does not warn about an outdated one.
        SetFlag(kDuckTakenKey);
        RestoreDuckState(kFoundFade);
    } else if (name == kBulb) {
        SetFlag(kBulbTakenKey);
        RestoreBulbState(kFoundFade);
    } else if (name == kSeaHorse) {
        SetFlag(kHorseTakenKey);
        RestoreFurnaceState(kFoundFade);
    }
}

bool CE_VascoPrison_MachineryHO::OnHintRequest(bool& handled, FPoint& point) {
    const bool result = HidenSceneBase::OnHintRequest(handled, point);
    const std::string picked = GetHintObjectName();
    if (picked == kAccumulator) {
        // Until the valve is used, the point shows the valve tool and the effect the gear.
        // Afterwards the base class's point stands, since the accumulator can then be found
        // directly.
        if (!Flag(kValveUsedKey)) {
            point = FPoint{945.88f, 333.0f};
            ShowHintEffectAt(240.94f, 147.0f);
        }
    } else if (picked == kSeaHorse) {
        // The hint follows the stages: a closed stove needs just a click, so there is one point
        // and no second effect. With the cover open, the point moves to the tongs at (488.47, 467)
        // and the effect lights the stove at (977.88, 50). After that the base class's point is
        // kept.
        if (!Flag(kCoverOpenedKey)) {
            point = FPoint{958.12f, 38.0f};
        } else if (!Flag(kTongsUsedKey)) {
            point = FPoint{488.47f, 467.0f};
            ShowHintEffectAt(977.88f, 50.0f);
        }
    }
    return result;
}

} // namespace Tide
