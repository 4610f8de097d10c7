/*
 * Runs two independent chains: matches, kettle and teapot lead to the binoculars, and the opener
 * leads to the pearl. An accepted drop raises the GUI level and plays an animation; OnVaoFinished
 * lowers the level, saves the stage's flag and calls RestoreFire or RestorePearl to set the
 * picture for the new stage. Animation markers and delayed scene events start the particle effects
 * in between. InitScene must create the draggable tools before restoring, since the restore steps
 * use them unchecked.
 */
#include "content/hidden_object/CH2_PeakHO.h"

#include "core/NamedValueStore.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/MagicParticleEffect.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneRegistryTable.h"
#include "scenes/VertexAnimObj.h"

namespace Tide {

// ---- Creation ----

CH2_PeakHO::CH2_PeakHO(TideAppBase* app, const std::string& backSceneId) : HidenSceneBase(app, backSceneId) {}

QuenScene* CH2_PeakHO::Create(TideAppBase* app) {
    const SceneRegistryTable::Row* row = SceneRegistryTable::Find(kSceneId);
    auto* scene = new CH2_PeakHO(app, row != nullptr ? row->backScene : kBackSceneId);
    scene->SetObjectList(FindList());
    return scene;
}

const std::vector<std::string>& CH2_PeakHO::FindList() {
    static const std::vector<std::string> list = {
        "inv_CH2-BOOT_o",        kBinoculars,         "CH2-PeakHO_syringe_o", "CH2-PeakHO_herbarium_o",
        "CH2-PeakHO_envelope_o", "CH2-PeakHO_key_o",  "CH2-PeakHO_bottle_o",  "CH2-PeakHO_starfish_o",
        "CH2-PeakHO_compass_o",  "CH2-PeakHO_frog_o", "CH2-PeakHO_bell_o",    kPearl,
    };
    return list;
}

// ---- Flags and helpers ----

bool CH2_PeakHO::Flag(const wchar_t* key) const {
    return GetSceneBool(key, false);
}

void CH2_PeakHO::SetFlag(const wchar_t* key) {
    SetSceneBool(key, true);
}

void CH2_PeakHO::StartLooped(const char* name) {
    auto* effect = FindObjectAs<MagicParticleEffect>(name);
    if (effect == nullptr) return;
    // The loop mode is set before the start, so the effect already runs looped from its beginning.
    effect->SetLoopMode(kParticleLoopMode);
    effect->Start();
}

void CH2_PeakHO::StopEffect(const char* name, bool immediately) {
    if (auto* effect = FindObjectAs<MagicParticleEffect>(name)) effect->Stop(immediately);
}

void CH2_PeakHO::AttachHere(const char* name, VertexAnimObj* vao) {
    BaseGameObj* effect = FindObject(name);
    if (effect == nullptr || vao == nullptr) return;
    // The effect's world position is turned into the animation's own coordinates, so attaching
    // keeps it where it was placed. Passing the world numbers on directly would shift it.
    const FPoint local = vao->WorldToLocal(effect->GetX(), effect->GetY());
    effect->AttachTo(vao, false, false, false, false, local.x, local.y);
}

// ---- Start ----

void CH2_PeakHO::InitScene() {
    HidenSceneBase::InitScene();
    PlayAmbientLoop(kAmbient, true);
    // OnDragStarted sets this flag and otherwise only OnReturnedHome clears it, so a drag cut
    // short by leaving the scene could still read as held on the next visit.
    SetSceneBool(kKettleHeldKey, false);
    m_matchbox = new DreamInteractiveObjExt(this, FindAnimSprite(kMatchbox), FindCatcher(kFireCatcher), this);
    // Shares the fire catcher with the matchbox, so the kettle can be dropped before the fire is
    // lit; OnDroppedOnTarget deals with that case.
    m_kettle = new DreamInteractiveObjExt(this, FindAnimSprite(kKettle), FindCatcher(kFireCatcher), this);
    m_teapot = new DreamInteractiveObjExt(this, FindAnimSprite(kTeapot), FindCatcher(kIceCatcher), this);
    m_opener = new DreamInteractiveObjExt(this, FindAnimSprite(kOpener), FindCatcher(kCanCatcher), this);
    RestoreFire(0.0f);
    RestorePearl(0.0f);
}

// ---- Restore steps ----

void CH2_PeakHO::RestoreFire(float fadeTime) {
    // The first unset flag in the order matches, kettle, ice picks the stage. With the matches
    // done and the kettle not, the burner sounds and flames while the kettle remains to be
    // carried.
    if (!Flag(kMatchesEndKey)) {
        m_matchbox->FadeIn(0.0f);
        m_kettle->FadeIn(0.0f);
        m_teapot->FadeOut(0.0f);
    } else if (!Flag(kKettleEndKey)) {
        m_matchbox->FadeOut(0.0f);
        m_teapot->FadeOut(0.0f);
        LoopSound(kBurnerLoop, kLoopSpeed);
        StartLooped(kBurnerFlame);
    } else if (!Flag(kIceEndKey)) {
        // Both tools meant for this catcher have been used by now, so it is switched off.
        DisableCatcher(kFireCatcher);
        m_matchbox->FadeOut(0.0f);
        m_kettle->FadeOut(0.0f);
        m_teapot->FadeIn(0.0f);
        StopEffect(kBurnerFlame, true);
        LoopSound(kBoilingLoop, kLoopSpeed);
        StartLooped(kKettleSteam);
        StartLooped(kKettleFire);
        StartLooped(kKettleSpout);
    }

    // Tested apart from the chain above so that each earlier stage also reaches the else branch
    // and keeps the binoculars unfindable. With the kettle done and the ice whole, the third
    // branch runs first and then that else.
    if (Flag(kIceEndKey)) {
        FadeOutLoopingSound(kBoilingLoop, kLoopSpeed);
        StartLooped(kBurnerFlame);
        m_matchbox->FadeOut(0.0f);
        m_kettle->FadeOut(0.0f);
        m_teapot->FadeOut(0.0f);
        SetObjectInContainer(kBinoculars, false);
        SetFindable(kBinoculars, true);
        HideObject(kIceBlock, fadeTime, 0.0f);
        DisableCatcher(kIceCatcher);
        DisableCatcher(kFireCatcher);
    } else {
        SetFindable(kBinoculars, false);
    }
}

void CH2_PeakHO::RestorePearl(float fadeTime) {
    // Needs a single flag and nothing from the fire, so the can may be opened before, between or
    // after the other steps.
    if (Flag(kOpenerEndKey)) {
        m_opener->FadeOut(0.0f);
        SetObjectInContainer(kPearl, false);
        SetFindable(kPearl, true);
        HideObject(kClosedCan, fadeTime, 0.0f);
        DisableCatcher(kCanCatcher);
    } else {
        SetFindable(kPearl, false);
    }
}

// ---- The tools ----

void CH2_PeakHO::OnDroppedOnTarget(DreamInteractiveObj* object) {
    if (object == nullptr) return;
    if (object == m_matchbox) {
        PlaySound(kMatchSound);
        SetGuiLevel(1);
        m_matchbox->FadeOut(0.0f);
        // The marker is added only while FindMarker210 returns null, so a repeated drop does not
        // add another. It goes in before PlayVao, because OnVaoEventBegin reacts to its id during
        // playback.
        if (auto* vao = FindObjectAs<VertexAnimObj>(kMatchesVao);
            vao != nullptr && vao->FindMarker210() == nullptr)
            vao->AddMarker(kFlameMarker, FindObject(kMatchFlame));
        PlayVao(kMatchesVao, 0.0f);
    } else if (object == m_kettle) {
        // Without a fire the kettle is reset and the method returns before the sound, the GUI
        // level and the animation, so no stage is started.
        if (!Flag(kMatchesEndKey)) {
            HoMsg::ShowText(kUseMatchesText, 0.0f);
            m_kettle->ResetState();
            return;
        }
        PlaySound(kPutKettleSound);
        SetGuiLevel(1);
        m_kettle->FadeOut(0.0f);
        PlayVao(kKettleVao, 0.0f);
    } else if (object == m_teapot) {
        if (!Flag(kKettleEndKey)) return;
        PlaySound(kMeltSound);
        SetGuiLevel(1);
        m_teapot->FadeOut(0.0f);
        auto* vao = FindObjectAs<VertexAnimObj>(kWaterVao);
        if (vao != nullptr && vao->FindMarker210() == nullptr) vao->AddMarker(kFlameMarker, nullptr);
        AttachHere(kWaterEffect, vao);
        // The effect is attached at once but started later: this event reaches OnEvent after
        // kEffectDelay, and StartLooped runs there.
        PostSceneEvent(kWaterEvent, kEffectDelay);
        PlayVao(kWaterVao, 0.0f);
    } else if (object == m_opener) {
        PlaySound(kOpenCanSound);
        m_opener->FadeOut(0.0f);
        PlayVao(kOpenerVao, 0.0f);
        SetGuiLevel(1);
    }
}

void CH2_PeakHO::OnDragStarted(DreamInteractiveObj* object) {
    if (object == m_kettle) {
        SetSceneBool(kKettleHeldKey, true);
    } else if (object == m_teapot) {
        // Lifted off the burner: the boiling stops and the bare flame shows.
        FadeOutLoopingSound(kBoilingLoop, kLoopSpeed);
        StartLooped(kBurnerFlame);
        StopEffect(kKettleSteam, true);
        StopEffect(kKettleFire, true);
        StopEffect(kKettleSpout, true);
    }
}

void CH2_PeakHO::OnReturnedHome(DreamInteractiveObj* object) {
    if (object == m_kettle) {
        SetSceneBool(kKettleHeldKey, false);
    } else if (object == m_teapot) {
        LoopSound(kBoilingLoop, kLoopSpeed);
        StopEffect(kBurnerFlame, false);
        // With the kettle done and the ice not, this lands in the third branch of RestoreFire,
        // which starts the steam, fire and spout again that lifting the teapot had stopped.
        RestoreFire(0.0f);
    }
}

// ---- Animations and events ----

void CH2_PeakHO::OnEvent(int id) {
    HidenSceneBase::OnEvent(id);
    if (id == kMatchFlameEvent)
        StartLooped(kMatchFlame);
    else if (id == kWaterEvent)
        StartLooped(kWaterEffect);
}

void CH2_PeakHO::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* /*marker*/, int eventId, int /*frame*/) {
    // Other markers are ignored. For the matches the flame's start is posted with a delay and the
    // effect is attached meanwhile; for the water the ice effect starts immediately.
    if (eventId != kFlameMarker) return;
    const std::string name = GetObjectName(obj);
    if (name == kMatchesVao) {
        PostSceneEvent(kMatchFlameEvent, kEffectDelay);
        AttachHere(kMatchFlame, obj);
    } else if (name == kWaterVao) {
        StartLooped(kIceEffect);
        AttachHere(kIceEffect, obj);
    }
}

void CH2_PeakHO::OnVaoFinished(VertexAnimObj* obj) {
    const std::string name = GetObjectName(obj);
    const wchar_t* key = nullptr;
    if (name == kMatchesVao)
        key = kMatchesEndKey;
    else if (name == kKettleVao)
        key = kKettleEndKey;
    else if (name == kWaterVao)
        key = kIceEndKey;
    else if (name == kOpenerVao)
        key = kOpenerEndKey;
    // An animation outside these four leaves the GUI level and the flags untouched.
    if (key == nullptr) return;
    SetGuiLevel(0);
    // Must precede the restore call, which picks its stage from the flags. When the kettle's
    // animation ends, for example, this moves RestoreFire from its second branch to its third.
    SetFlag(key);
    HideObject(name, 0.0f, 0.0f);
    // Compares pointers rather than text, which works because key was assigned from this same
    // constant above.
    if (key == kOpenerEndKey)
        RestorePearl(kStepFade);
    else
        RestoreFire(kStepFade);
}

// ---- Clicks and hints ----

void CH2_PeakHO::OnCatcherClick(const std::string& name, bool /*success*/) {
    if (name == kFireCatcher) {
        HoMsg::ShowWrongItem(kFireSpotText, 0.0f);
    } else if (name == kIceCatcher) {
        PlaySound(kIceClickSound);
        HoMsg::ShowWrongItem(kIceText, 0.0f);
    } else if (name == kCanCatcher) {
        PlaySound(kCanClickSound);
        HoMsg::ShowWrongItem(kCanText, 0.0f);
    }
}

bool CH2_PeakHO::OnHintRequest(bool& handled, FPoint& point) {
    const bool result = HidenSceneBase::OnHintRequest(handled, point);
    const std::string picked = GetHintObjectName();
    if (picked == kBinoculars) {
        // The point moves with the stage while the effect stays at (413, 216) until the ice is
        // gone. With the kettle done and the ice whole, the point is (1029, 544) and the effect
        // still plays; afterwards the point stands alone.
        if (!Flag(kMatchesEndKey))
            point = FPoint{328.0f, 345.0f};
        else if (!Flag(kKettleEndKey))
            point = FPoint{536.0f, 527.0f};
        else
            point = FPoint{1029.0f, 544.0f};
        if (!Flag(kIceEndKey)) ShowHintEffectAt(413.0f, 216.0f);
    } else if (picked == kPearl) {
        point = FPoint{713.0f, 318.0f};
        if (!Flag(kOpenerEndKey)) ShowHintEffectAt(1061.0f, 376.0f);
    }
    return result;
}

} // namespace Tide
