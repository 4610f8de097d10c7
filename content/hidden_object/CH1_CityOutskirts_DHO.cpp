/*
 * Runs a chain in which an object used on its catcher plays an animation, and the end of that
 * animation brings out the next object. OnCatcherUsed hides the held object, raises the GUI level
 * to 1 and starts the animation. Marker events along the way drive the sand, the paint and the
 * hat. OnVaoFinished then marks the object used, stores a scene bool and lowers the level to 0.
 * RestoreState rebuilds the picture from those bools, so a bool has to be set before it is called.
 * Only the bottle light runs on delayed scene events.
 */
#include "content/hidden_object/CH1_CityOutskirts_DHO.h"

#include "core/NamedValueStore.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "scenes/DifficultyMode.h"
#include "scenes/DynamicCatcher.h"
#include "scenes/DynamicHidenPanel.h"
#include "scenes/DynamicObject.h"
#include "scenes/ImagePlayer.h"
#include "scenes/MagicParticleEffect.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneLightMap.h"
#include "scenes/SceneRegistryTable.h"
#include "scenes/VertexAnimObj.h"

namespace Tide {

namespace {

constexpr const wchar_t* kOutskirtsAmbient = L"Res/Sounds/Music/ambients/ambient_city.ogg";

constexpr const char* kSandScopeVao = "SandScope_vao";
constexpr const char* kSandBottleVao = "SandBottle_vao";
constexpr const char* kScissorsCutVao = "ScissorsCut_vao";
constexpr const char* kBalloonPaintVao = "BalloonPaint_vao";
constexpr const char* kScalesPaintVao = "ScalesPaint_vao";
constexpr const char* kBrushMixPaintVao = "BrushMixPaint_vao";
constexpr const char* kPaintCufflinksVao = "PaintCufflinks_vao";
constexpr const char* kFinalVao = "Final_vao";
// The raven before and after the trade: OnCatcherUsed swaps the first for the second, and
// RestoreState does the same once kTakeGoldKey is set.
constexpr const char* kBirdCufflinksVao = "BirdIdleCufflinks_vao";
constexpr const char* kBirdCoinVao = "BirdIdleCoin_vao";

constexpr const char* kMagic01 = "MagicParticle01_PARTICLE";
constexpr const char* kMagic02 = "MagicParticle02_PARTICLE";
constexpr const char* kMagic05 = "MagicParticle05_PARTICLE";
constexpr const char* kBottleLight = "BottleLight_PARTICLE";
constexpr const char* kSand = "Sand_PARTICLE";
constexpr const char* kPaintLiquid = "PaintLiquid_PARTICLE";

constexpr const char* kBottleLightMap = "CH1-CityOutskirts-HO_bottle-temporary-light_lm2";
constexpr const char* kMagicLightMap = "CH1-CityOutskirts-HO_magic-light_lm2";
constexpr const char* kScissorsShadow = "CH1-CityOutskirts-HO_scissors-shadow_f";
constexpr const char* kCutPatch = "CH1-CityOutskirts-HO_scissors-cut-final-patch_f";
constexpr const char* kMixPaint01 = "CH1-CityOutskirts-HO_mix-paint-01_f";
constexpr const char* kMixPaint02 = "CH1-CityOutskirts-HO_mix-paint-02_f";
constexpr const char* kGold01 = "CH1-CityOutskirts-HO_gold-01_f";
constexpr const char* kHat = "Hat_IMG_PLAYER";

constexpr const char* kSandHi = "CH1-CityOutskirts-HO_ScopeTakeSand_hi";
constexpr const char* kPaintHi = "CH1-CityOutskirts-HO_TakePaint_hi";
constexpr const char* kPaintHis = "CH1-CityOutskirts-HO_TakePaint_his";
constexpr const char* kBrushHi = "CH1-CityOutskirts-HO_TakeBrush_hi";
constexpr const char* kBrushHis = "CH1-CityOutskirts-HO_TakeBrush_his";
constexpr const char* kBrushPaintHi = "CH1-CityOutskirts-HO_BrushPaint_hi";
constexpr const char* kGoldHi = "CH1-CityOutskirts-HO_TakeGold_hi";
constexpr const char* kGoldHis = "CH1-CityOutskirts-HO_TakeGold_his";

// InitScene adds markers with these ids and OnVaoEventBegin compares against them, so both places
// have to use the same values.
constexpr int kOutskirtsMarkerEvent = -210;
constexpr int kSecondMarkerEvent = -220;
// Handed to the hat's Play when RestoreState shows a finished balloon step; the live animation
// passes 0 instead.
constexpr int kHatFramesShown = 4;
constexpr float kSandJump = 2.0f;
constexpr float kSandDelay = 1.4f;
// Counted from the end of the bottle animation: the light stays for 5 seconds, then fades for 4,
// so it is gone after about 9.
constexpr float kLightOffDelay = 5.0f;
constexpr float kLightOffSeconds = 4.0f;
constexpr float kMixFade = 0.25f;
constexpr float kBottleRestoreFade = 0.5f;
constexpr float kCutRestoreFade = 0.25f;

constexpr const wchar_t* kOutskirtsOtherLine = L"NO_CASUAL_WRONG_ITEM1";

// The object each spot needs.
struct OutskirtsRequirement {
    const char* catcher;
    const char* object;
};
// A catcher may need an object that an earlier use produced: kBottleCatcher wants kScopeTakeSand,
// which is collected when the animation of kSandCatcher ends. The order of the rows has no effect,
// since InitScene looks each catcher up by name.
constexpr OutskirtsRequirement kOutskirtsRequirements[] = {
    {CH1_CityOutskirts_DHO::kSandCatcher, CH1_CityOutskirts_DHO::kTakeScoop},
    {CH1_CityOutskirts_DHO::kBottleCatcher, CH1_CityOutskirts_DHO::kScopeTakeSand},
    {CH1_CityOutskirts_DHO::kCutCatcher, CH1_CityOutskirts_DHO::kTakeScissors},
    {CH1_CityOutskirts_DHO::kBalloonCatcher, CH1_CityOutskirts_DHO::kTakeMagicStick},
    {CH1_CityOutskirts_DHO::kScalesCatcher, CH1_CityOutskirts_DHO::kTakePaint},
    {CH1_CityOutskirts_DHO::kMixCatcher, CH1_CityOutskirts_DHO::kTakeBrush},
    {CH1_CityOutskirts_DHO::kCufflinksCatcher, CH1_CityOutskirts_DHO::kBrushPaint},
    {CH1_CityOutskirts_DHO::kRavenCatcher, CH1_CityOutskirts_DHO::kPaintCufflinks},
};

// What a use on each spot plays.
struct Use {
    const char* catcher;
    const char* vao;
    const char* sound;
};
// Each animation here needs a branch in OnVaoFinished. That branch is what marks the object used
// and sets the GUI level back to 0; an animation without one would leave the level at 1.
constexpr Use kUses[] = {
    {CH1_CityOutskirts_DHO::kSandCatcher, kSandScopeVao, "CH1-CityOutskirts/take_salt"},
    {CH1_CityOutskirts_DHO::kBottleCatcher, kSandBottleVao, "CH1-CityOutskirts/pour_salt"},
    {CH1_CityOutskirts_DHO::kCutCatcher, kScissorsCutVao, "CH1-CityOutskirts/scissors"},
    {CH1_CityOutskirts_DHO::kBalloonCatcher, kBalloonPaintVao, "CH1-CityOutskirts/magic_baloon"},
    {CH1_CityOutskirts_DHO::kScalesCatcher, kScalesPaintVao, "CH1-CityOutskirts/add_paint"},
    {CH1_CityOutskirts_DHO::kMixCatcher, kBrushMixPaintVao, "CH1-CityOutskirts/brush"},
    {CH1_CityOutskirts_DHO::kCufflinksCatcher, kPaintCufflinksVao, "CH1-CityOutskirts/paint_coin"},
    {CH1_CityOutskirts_DHO::kRavenCatcher, kFinalVao, "CH1-CityOutskirts/raven"},
};

// The casual line of each spot clicked with an empty hand (the mixing spot has two, see below).
struct Line {
    const char* catcher;
    const wchar_t* text;
};
constexpr Line kLines[] = {
    {CH1_CityOutskirts_DHO::kSandCatcher, L"BB_C1_CITYOUTSKIRTS_HO_USE_SCOPE"},
    {CH1_CityOutskirts_DHO::kBottleCatcher, L"BB_C1_CITYOUTSKIRTS_HO_USE_SCOPE_WITH_SAND"},
    {CH1_CityOutskirts_DHO::kCutCatcher, L"BB_C1_CITYOUTSKIRTS_HO_USE_SCISSORS"},
    {CH1_CityOutskirts_DHO::kBalloonCatcher, L"BB_C1_CITYOUTSKIRTS_HO_USE_MAGIC_STICK"},
    {CH1_CityOutskirts_DHO::kScalesCatcher, L"BB_C1_CITYOUTSKIRTS_HO_USE_PAINT"},
    {CH1_CityOutskirts_DHO::kCufflinksCatcher, L"BB_C1_CITYOUTSKIRTS_HO_USE_BRUSH_WITH_PAINT"},
    {CH1_CityOutskirts_DHO::kRavenCatcher, L"BB_C1_CITYOUTSKIRTS_HO_USE_COIN"},
};
constexpr const wchar_t* kUsePaintLine = L"BB_C1_CITYOUTSKIRTS_HO_USE_PAINT";
constexpr const wchar_t* kUseBrushLine = L"BB_C1_CITYOUTSKIRTS_HO_USE_BRUSH";

} // namespace

// ---- Construction ----

CH1_CityOutskirts_DHO::CH1_CityOutskirts_DHO(TideAppBase* app, const std::string& backSceneId)
    : DynamicHidenScene(app, backSceneId) {}

QuenScene* CH1_CityOutskirts_DHO::Create(TideAppBase* app) {
    const SceneRegistryTable::Row* row = SceneRegistryTable::Find(kSceneId);
    // The back scene has to be known at construction; the steps and the reward are handed over
    // afterwards, before the caller gets the scene.
    auto* scene = new CH1_CityOutskirts_DHO(app, row != nullptr ? row->backScene : kBackSceneId);
    scene->SetObjectList(SceneRegistryTable::DynamicHidenSteps(kSceneId));
    scene->SetRewardItem(SceneRegistryTable::DynamicHidenRewardItem(kSceneId));
    return scene;
}

// ---- Helpers ----

bool CH1_CityOutskirts_DHO::Flag(const wchar_t* key) const {
    return GetSceneBool(key, false);
}

void CH1_CityOutskirts_DHO::HideAtOnce(const std::string& name) {
    HideObject(name, 0.0f, 0.0f);
}

// Changes the alpha without hiding the object, which RestoreState relies on for the gold. A name
// that is not found is ignored.
void CH1_CityOutskirts_DHO::SetAlphaOf(const std::string& name, int alpha) {
    if (BaseGameObj* obj = FindObject(name)) obj->SetAlpha(alpha);
}

// ---- Start ----

void CH1_CityOutskirts_DHO::InitScene() {
    DynamicHidenScene::InitScene();
    PlayAmbientLoop(kOutskirtsAmbient, true);
    // A catcher that the scene does not have is skipped, and the others still get their object.
    for (const OutskirtsRequirement& r : kOutskirtsRequirements)
        if (DynamicCatcher* catcher = FindDynamicCatcher(r.catcher)) catcher->SetRequiredObject(r.object);
    // Both effects start before RestoreState, which stops kMagic02 again if the sand has already
    // been taken. In the other order the sand would sparkle on after a return to the scene.
    StartParticleEffect(kMagic01, 0.0f);
    StartParticleEffect(kMagic02, 0.0f);
    RestoreState(0.0f);
    // OnVaoEventBegin acts on markers alone, so an animation that has to trigger something midway
    // needs one here. The scissors cut and the final animation have no such step and get none.
    for (const char* name : {kBalloonPaintVao, kBrushMixPaintVao, kPaintCufflinksVao, kSandScopeVao, kSandBottleVao,
                             kScalesPaintVao})
        if (auto* vao = FindObjectAs<VertexAnimObj>(name)) vao->AddMarker(kOutskirtsMarkerEvent, nullptr);
    for (const char* name : {kBrushMixPaintVao, kPaintCufflinksVao})
        if (auto* vao = FindObjectAs<VertexAnimObj>(name)) vao->AddMarker(kSecondMarkerEvent, nullptr);
    // The bottle light belongs to the moment the bottle animation ends and no bool records it, so
    // every entry starts with it hidden.
    HideAtOnce(kBottleLightMap);
}

// Runs at entry and again after the bottle, scissors and cufflinks animations, so each block has
// to give the same picture when it is repeated. The blocks test their bools separately. With
// kScissorsKey set and kMagicStickKey not, for example, the bottle shows its last frame while the
// cut patch is left alone.
void CH1_CityOutskirts_DHO::RestoreState(float fadeTime) {
    // The scoop opens the chain, so no animation end activates it as happens for the later steps.
    GetPanel()->ActivateObject(kTakeScoop);
    // Hidden on every call whatever the bools say; it is shown only when the scoop animation ends,
    // and the restore after the bottle step clears it again.
    HideAtOnce(kSandHi);

    if (Flag(kSandScopeKey))
        if (auto* sand = FindObjectAs<MagicParticleEffect>(kMagic02)) sand->Stop(true);

    // The bool is named after the object it releases: it is set when the sand has been poured on
    // the bottle, not when the scissors have been used.
    if (Flag(kScissorsKey)) {
        ShowVaoLastFrame(kSandBottleVao, 0.0f);
        ShowObject(kMagicLightMap, 0.0f, 0.0f);
        HideObject(kScissorsShadow, fadeTime, 0.0f);
    } else {
        HideAtOnce(kMagicLightMap);
    }

    // Set at the end of the cut, so the patch and the cutting animation both make way. After a
    // live cut they fade over 0.25 seconds, at entry they vanish at once.
    if (Flag(kMagicStickKey)) {
        HideObject(kCutPatch, fadeTime, 0.0f);
        HideObject(kScissorsCutVao, fadeTime, 0.0f);
    }

    if (Flag(kTakePaintKey)) {
        ShowVaoLastFrame(kBalloonPaintVao, 0.0f);
        if (auto* hat = FindObjectAs<ImagePlayer>(kHat)) hat->Play(float(kHatFramesShown));
    } else {
        // These stay hidden until the balloon animation ends, where OnVaoFinished shows them and
        // sets the bool. The later restores then take the other branch and leave them visible.
        HideAtOnce(kPaintHi);
        HideAtOnce(kPaintHis);
    }

    if (Flag(kTakeBrushKey)) {
        ShowVaoLastFrame(kScalesPaintVao, 0.0f);
    } else {
        HideAtOnce(kBrushHi);
        HideAtOnce(kBrushHis);
    }

    // Stands for the finished mixing: the last frame is shown, and the paint layers are left as
    // they are. Before that the layers are hidden, since the markers of the animation fade them
    // in.
    if (Flag(kBrushPaintKey)) {
        ShowVaoLastFrame(kBrushMixPaintVao, 0.0f);
    } else {
        HideAtOnce(kBrushPaintHi);
        HideAtOnce(kMixPaint02);
        HideAtOnce(kMixPaint01);
    }

    // During play a marker fades kGold01 out. Here it is removed directly, because showing the
    // last frame at entry does not play through that marker.
    if (Flag(kPaintCufflinksKey)) {
        ShowVaoLastFrame(kPaintCufflinksVao, 0.0f);
        HideAtOnce(kGold01);
    }

    if (Flag(kTakeGoldKey)) {
        HideAtOnce(kBirdCufflinksVao);
        ShowObject(kBirdCoinVao, 0.0f, 0.0f);
    } else {
        // The gold stays in the picture, unseen, until the raven has traded it.
        SetAlphaOf(kGoldHi, 0);
        SetAlphaOf(kGoldHis, 0);
        HideAtOnce(kBirdCoinVao);
    }
}

// ---- Events ----

void CH1_CityOutskirts_DHO::OnEvent(int id) {
    DynamicHidenScene::OnEvent(id);
    // Both events come from PostSceneEvent: the first 1.4 seconds after the pouring marker, the
    // second 5 seconds after the bottle animation has ended.
    if (id == kBottleLightEvent) {
        StartParticleEffect(kBottleLight, 0.0f);
    } else if (id == kBottleLightOffEvent) {
        // The light map is paused before it is faded to 0, and kept hidden afterwards by nothing
        // but that fade until InitScene runs again.
        if (auto* light = FindObjectAs<SceneLightMap>(kBottleLightMap)) {
            light->Pause();
            light->FadeTo(0, kLightOffSeconds, 0);
        }
    }
}

// ---- Catchers ----

void CH1_CityOutskirts_DHO::OnCatcherUsed(const std::string& catcherName) {
    DynamicHidenScene::OnCatcherUsed(catcherName);
    for (const Use& use : kUses) {
        if (catcherName != use.catcher) continue;
        // The object is only put out of sight here. It counts as used, and its bool is set, when
        // the animation ends, so an interrupted animation does not advance the chain.
        GetPanel()->HideSelectedObject();
        SetGuiLevel(1);
        // The idle raven has to be stopped and replaced before the final animation starts; the
        // other spots have no idle animation to clear away.
        if (catcherName == kRavenCatcher) {
            if (auto* bird = FindObjectAs<VertexAnimObj>(kBirdCufflinksVao)) bird->StopAnimation(false);
            HideAtOnce(kBirdCufflinksVao);
            ShowObject(kBirdCoinVao, 0.0f, 0.0f);
        }
        PlayVao(use.vao, 0.0f);
        PlaySound(use.sound);
        return;
    }
}

void CH1_CityOutskirts_DHO::OnObjectNeeded(const std::string& catcherName) {
    // The hints that name the needed object are for mode 0; any other mode gets the general wrong
    // item line.
    if (GetHardMode() != 0) {
        HoMsg::ShowWrongItem(kOutskirtsOtherLine, 0.0f);
        return;
    }
    const wchar_t* text = kOutskirtsOtherLine;
    // One spot, two answers: while kTakePaint is still in view in the panel the line asks for the
    // paint, and once it has gone from there the line asks for the brush.
    if (catcherName == kMixCatcher) {
        // The paint goes on the palette before the brush.
        text = GetPanel()->IsObjectInView(kTakePaint) ? kUsePaintLine : kUseBrushLine;
    } else {
        // A catcher without a row keeps the general line chosen above.
        for (const Line& line : kLines)
            if (catcherName == line.catcher) text = line.text;
    }
    HoMsg::ShowText(text, 0.0f);
}

// ---- Panel ----

void CH1_CityOutskirts_DHO::OnObjectSelected(DynamicObject* object) {
    if (object == nullptr || object->GetObjectName() != kScopeTakeSand) return;
    auto* sand = FindObjectAs<MagicParticleEffect>(kMagic02);
    if (sand == nullptr) return;
    // The effect is shared with the scoop animation, which ties it to a marker. It is released
    // first so that it can follow the sprite being dragged.
    sand->Detach();
    if (BaseGameObj* held = object->GetDragSprite()) sand->AttachTo(held, false, false, false, false, 0.0f, 0.0f);
    sand->Start();
    sand->SetTimeJump(kSandJump);
}

void CH1_CityOutskirts_DHO::OnObjectDeselected(DynamicObject* object) {
    if (object == nullptr || object->GetObjectName() != kScopeTakeSand) return;
    if (auto* sand = FindObjectAs<MagicParticleEffect>(kMagic02)) sand->Stop(true);
}

// ---- Animations ----

void CH1_CityOutskirts_DHO::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* /*marker*/, int eventId,
                                            int /*frame*/) {
    if (obj == nullptr) return;
    // Animations are told apart by object name, and the event id separates the two markers of the
    // brush animation: the first brings in one paint layer, the second the other, each over 0.25
    // seconds.
    const std::string name = GetObjectName(obj);
    if (name == kBalloonPaintVao && eventId == kOutskirtsMarkerEvent) {
        if (auto* hat = FindObjectAs<ImagePlayer>(kHat)) hat->Play(0.0f);
    } else if (name == kBrushMixPaintVao && eventId == kOutskirtsMarkerEvent) {
        ShowObject(kMixPaint01, kMixFade, 0.0f);
    } else if (name == kBrushMixPaintVao && eventId == kSecondMarkerEvent) {
        ShowObject(kMixPaint02, kMixFade, 0.0f);
    } else if (name == kPaintCufflinksVao && eventId == kOutskirtsMarkerEvent) {
        HideObject(kGold01, kMixFade, 0.0f);
    } else if (name == kSandScopeVao && eventId == kOutskirtsMarkerEvent) {
        // The sand follows the scoop.
        auto* sand = FindObjectAs<MagicParticleEffect>(kMagic02);
        VertexAnimObj::Marker* marker = obj->FindMarker210();
        // Without the effect or the marker the animation simply plays on with no sand attached.
        // When both exist, the effect stays on the marker until OnVaoFinished detaches it.
        if (sand != nullptr && marker != nullptr) {
            sand->Detach();
            sand->AttachTo(marker, false, false, false, false, 0.0f, 0.0f);
        }
    } else if (name == kSandBottleVao && eventId == kOutskirtsMarkerEvent) {
        StartParticleEffect(kSand, 0.0f);
        // The light waits 1.4 seconds after the sand starts to pour.
        PostSceneEvent(kBottleLightEvent, kSandDelay);
    } else if (name == kScalesPaintVao && eventId == kOutskirtsMarkerEvent) {
        StartParticleEffect(kPaintLiquid, 0.0f);
    }
}

// Completes the step that OnCatcherUsed began. UseSelected comes before the next object is brought
// out, so it applies to the object that was just used.
void CH1_CityOutskirts_DHO::OnVaoFinished(VertexAnimObj* obj) {
    if (obj == nullptr) return;
    const std::string name = GetObjectName(obj);
    DynamicHidenPanel* panel = GetPanel();
    if (name == kSandScopeVao) {
        panel->UseSelected(0.0f);
        ShowObject(kSandHi, 0.0f, 0.0f);
        // The filled scoop is collected directly, and so is the brush with paint below, as each
        // comes from a tool already in use. The other steps are only activated.
        panel->CollectObject(kScopeTakeSand);
        SetSceneBool(kSandScopeKey, true);
        SetGuiLevel(0);
        if (auto* sand = FindObjectAs<MagicParticleEffect>(kMagic02)) {
            // Its marker belongs to the animation that has just ended, so the effect is let go
            // before it is stopped. OnObjectSelected attaches it anew.
            sand->Detach();
            sand->Stop(false);
        }
    } else if (name == kSandBottleVao) {
        panel->UseSelected(0.0f);
        panel->ActivateObject(kTakeScissors);
        SetSceneBool(kScissorsKey, true);
        StartParticleEffect(kMagic05, 0.0f);
        ShowObject(kBottleLightMap, 0.0f, 0.0f);
        PostSceneEvent(kBottleLightOffEvent, kLightOffDelay);
        SetGuiLevel(0);
        // With kScissorsKey now set, this holds the last bottle frame, shows the magic light and
        // fades the scissors' shadow over 0.5 seconds.
        RestoreState(kBottleRestoreFade);
    } else if (name == kScissorsCutVao) {
        panel->UseSelected(0.0f);
        panel->ActivateObject(kTakeMagicStick);
        SetSceneBool(kMagicStickKey, true);
        SetGuiLevel(0);
        RestoreState(kCutRestoreFade);
    } else if (name == kBalloonPaintVao) {
        panel->UseSelected(0.0f);
        ShowObject(kPaintHi, 0.0f, 0.0f);
        ShowObject(kPaintHis, 0.0f, 0.0f);
        panel->ActivateObject(kTakePaint);
        SetSceneBool(kTakePaintKey, true);
        SetGuiLevel(0);
    } else if (name == kScalesPaintVao) {
        panel->UseSelected(0.0f);
        ShowObject(kBrushHi, 0.0f, 0.0f);
        ShowObject(kBrushHis, 0.0f, 0.0f);
        panel->ActivateObject(kTakeBrush);
        SetSceneBool(kTakeBrushKey, true);
        SetGuiLevel(0);
    } else if (name == kBrushMixPaintVao) {
        panel->UseSelected(0.0f);
        ShowObject(kBrushPaintHi, 0.0f, 0.0f);
        // The markers have normally faded both layers in by now; showing them again with no fade
        // makes sure the finished picture has them.
        ShowObject(kMixPaint02, 0.0f, 0.0f);
        ShowObject(kMixPaint01, 0.0f, 0.0f);
        panel->CollectObject(kBrushPaint);
        SetSceneBool(kBrushPaintKey, true);
        SetGuiLevel(0);
    } else if (name == kPaintCufflinksVao) {
        panel->UseSelected(0.0f);
        panel->ActivateObject(kPaintCufflinks);
        SetSceneBool(kPaintCufflinksKey, true);
        SetGuiLevel(0);
        RestoreState(0.0f);
    } else if (name == kFinalVao) {
        // The animation gives way to the gold, which has been in place with alpha 0 since
        // RestoreState; raising it to 255 makes it visible just as its step is activated.
        SetGuiLevel(0);
        HideAtOnce(kFinalVao);
        panel->UseSelected(0.0f);
        SetAlphaOf(kGoldHi, 255);
        SetAlphaOf(kGoldHis, 255);
        panel->ActivateObject(kTakeGold);
        SetSceneBool(kTakeGoldKey, true);
    }
}

} // namespace Tide
