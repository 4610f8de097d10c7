/*
 * Runs two separate drag-and-find chains on top of the base search. A drop hides the tool, raises
 * the GUI level and plays an animation; the end of that animation lowers the level, saves a flag
 * and calls a restore step, and finding the freed object saves a second flag and calls the same
 * step. The restore steps derive the picture from the saved flags alone, so they serve both scene
 * start and live play, and a flag must be set before its step is called.
 */
#include "content/hidden_object/CH3_WharfHO.h"

#include "core/NamedValueStore.h"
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

CH3_WharfHO::CH3_WharfHO(TideAppBase* app, const std::string& backSceneId)
    : HidenSceneBase(app, backSceneId) {}

// The back scene comes from the registry row; without a row the class's own constant stands in.
QuenScene* CH3_WharfHO::Create(TideAppBase* app) {
    const SceneRegistryTable::Row* row = SceneRegistryTable::Find(kSceneId);
    auto* scene = new CH3_WharfHO(app, row != nullptr ? row->backScene : kBackSceneId);
    scene->SetObjectList(FindList());
    return scene;
}

// The mask and the gem are listed from the start although both begin locked; the restore steps
// decide when they can be found.
const std::vector<std::string>& CH3_WharfHO::FindList() {
    static const std::vector<std::string> list = {
        "inv_CH3-MUZZLE_o",
        "CH3-WharfHO_butterfly_o",
        "CH3-WharfHO_syringe_o",
        "CH3-WharfHO_grapes_o",
        kMask,
        "CH3-WharfHO_plumage_o",
        "CH3-WharfHO_mushrooms_o",
        "CH3-WharfHO_quiver_o",
        "CH3-WharfHO_handcuffs_o",
        kGem,
        "CH3-WharfHO_anchor_o",
        "CH3-WharfHO_key_o",
    };
    return list;
}

// ---- Flags ----

bool CH3_WharfHO::Flag(const wchar_t* key) {
    return GetSceneBool(key, false);
}

void CH3_WharfHO::SetFlag(const wchar_t* key) {
    SetSceneBool(key, true);
}

// ---- Start ----

void CH3_WharfHO::InitScene() {
    // The tools must exist before the restore steps run, because a step whose flag is set fades
    // its tool out through the member pointer.
    HidenSceneBase::InitScene();
    HideObject(kBrushSprite, 0.0f, 0.0f);
    m_brush = new DreamInteractiveObjExt(this, FindAnimSprite(kBrushTool), FindCatcher(kMaskCatcher), this);
    m_brush->SetShadow(FindObject(kBrushShadow));
    m_cake = new DreamInteractiveObjExt(this, FindAnimSprite(kCakeTool), FindCatcher(kCrowCatcher), this);
    m_cake->SetShadow(FindObject(kCakeShadow));
    RestoreMaskState(0.0f);
    RestoreGemState(0.0f);
}

// ---- Restore steps ----

void CH3_WharfHO::RestoreMaskState(float fadeTime) {
    if (Flag(kBrushUsedKey)) {
        m_brush->FadeOut(0.0f);
        DisableCatcher(kMaskCatcher);
        SetObjectInContainer(kMask, false);
        HideObject(kSandOne, fadeTime, 0.0f);
        HideObject(kSandTwo, fadeTime, 0.0f);
        if (!Flag(kMaskTakenKey))
            SetFindable(kMask, true);
        else
            HideObject(kMask, 0.0f, 0.0f);
    } else {
        SetFindable(kMask, false);
    }
}

// Unlike the mask, which is only made unfindable, the gem is also hidden until the raven has
// eaten. The crumbs stay visible after the gem is taken, since they depend on the cake flag alone.
void CH3_WharfHO::RestoreGemState(float fadeTime) {
    if (Flag(kCakeUsedKey)) {
        m_cake->FadeOut(0.0f);
        DisableCatcher(kCrowCatcher);
        SetObjectInContainer(kGem, false);
        HideObject(kCake, 0.0f, 0.0f);
        ShowObject(kCrumbs, fadeTime, 0.0f);
        if (!Flag(kGemTakenKey)) {
            ShowObject(kGem, fadeTime, 0.0f);
            SetFindable(kGem, true);
        } else {
            HideObject(kGem, 0.0f, 0.0f);
        }
    } else {
        HideObject(kGem, 0.0f, 0.0f);
        HideObject(kCake, 0.0f, 0.0f);
        HideObject(kCrumbs, 0.0f, 0.0f);
        SetFindable(kGem, false);
    }
}

// ---- The tools ----

void CH3_WharfHO::OnDroppedOnTarget(DreamInteractiveObj* object) {
    if (object == m_brush) {
        PlaySound(kBrushSound);
        m_brush->FadeOut(0.0f);
        // Level 1 holds for the length of the animation; OnVaoFinished puts it back to 0. No flag
        // is saved yet, so a scene left midway starts again with this step undone.
        SetGuiLevel(1);
        // One marker for the whole visit: a second drop must not hang a second dust cloud on it.
        if (auto* vao = FindObjectAs<VertexAnimObj>(kBrushVao);
            vao != nullptr && vao->FindMarker210() == nullptr)
            vao->AddMarker(kDustMarker, FindObject(kDust));
        PlayVao(kBrushVao, 0.0f);
    } else if (object == m_cake) {
        PlaySound(kFeedSound);
        m_cake->FadeOut(0.0f);
        SetGuiLevel(1);
        // The idle raven gives way to the eating one, and OnVaoFinished swaps them back.
        HideObject(kRavenVao, 0.0f, 0.0f);
        PlayVao(kRavenEatVao, 0.0f);
    }
}

// ---- Animations and finds ----

void CH3_WharfHO::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* /*marker*/, int eventId, int /*frame*/) {
    // Both the event number and the animation's name must match, so events from other animations
    // start no dust.
    if (eventId != kDustMarker || GetObjectName(obj) != kBrushVao) return;
    if (auto* dust = FindObjectAs<MagicParticleEffect>(kDust)) dust->Start();
}

void CH3_WharfHO::OnVaoFinished(VertexAnimObj* obj) {
    const std::string name = GetObjectName(obj);
    if (name == kBrushVao) {
        SetGuiLevel(0);
        HideObject(kBrushVao, 0.0f, 0.0f);
        SetFlag(kBrushUsedKey);
        RestoreMaskState(kStepFade);
    } else if (name == kRavenEatVao) {
        SetGuiLevel(0);
        ShowObject(kCrumbs, 0.0f, 0.0f);
        HideObject(kRavenEatVao, 0.0f, 0.0f);
        ShowObject(kRavenVao, 0.0f, 0.0f);
        // The flag comes first: RestoreGemState reads it and would otherwise hide the crumbs and
        // keep the gem locked.
        SetFlag(kCakeUsedKey);
        RestoreGemState(0.0f);
    }
}

void CH3_WharfHO::OnObjectFound(HidenObj* obj) {
    const std::string name = GetObjectName(obj);
    if (name == kMask) {
        SetFlag(kMaskTakenKey);
        RestoreMaskState(kStepFade);
    } else if (name == kGem) {
        SetFlag(kGemTakenKey);
        RestoreGemState(kStepFade);
    }
}

// ---- Clicks and hints ----

void CH3_WharfHO::OnCatcherClick(const std::string& name, bool /*success*/) {
    if (name == kMaskCatcher) {
        HoMsg::ShowWrongItem(kMaskText, 0.0f);
    } else if (name == kCrowCatcher) {
        PlaySound(kRavenClickSound);
        HoMsg::ShowWrongItem(kCrowText, 0.0f);
    }
}

// The base runs first, as its pick is read right after; its result and the handled value pass
// through unchanged. For the gem or the mask the point is then replaced by a fixed one, and while
// the matching tool is unused a further effect marks a second spot. With the cake unused, a gem
// hint gives the point (805, 96) and an effect at (913.05, 535); once it is used, the point alone.
bool CH3_WharfHO::OnHintRequest(bool& handled, FPoint& point) {
    const bool result = HidenSceneBase::OnHintRequest(handled, point);
    const std::string picked = GetHintObjectName();
    if (picked == kGem) {
        point = FPoint{805.0f, 96.0f};
        if (!Flag(kCakeUsedKey)) ShowHintEffectAt(913.05f, 535.0f);
    } else if (picked == kMask) {
        point = FPoint{556.0f, 143.0f};
        if (!Flag(kBrushUsedKey)) ShowHintEffectAt(475.0f, 509.0f);
    }
    return result;
}

} // namespace Tide
