/*
 * Runs two independent drag-a-tool steps on top of an ordinary object search. A drag swaps the
 * lying picture for the visible tool, a drop on the catcher locks input and plays an animation,
 * and the end of that animation saves a flag and rebuilds the picture. The restore steps turn
 * saved flags into what is shown and what can be found, so a flag has to be written before its
 * restore step is called. InitScene must create both tools first, because the restore steps fade
 * them through their pointers.
 */
#include "content/hidden_object/CH3_Sea_Hall_HO.h"

#include "core/NamedValueStore.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/HidenObj.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneRegistryTable.h"
#include "scenes/VertexAnimObj.h"

namespace Tide {

// ---- Creation ----

CH3_Sea_Hall_HO::CH3_Sea_Hall_HO(TideAppBase* app, const std::string& backSceneId)
    : HidenSceneBase(app, backSceneId) {}

// The registry row decides where the player goes back to, and the constant stands in when the
// scene has no row. The find list is handed over before the scene is returned.
QuenScene* CH3_Sea_Hall_HO::Create(TideAppBase* app) {
    const SceneRegistryTable::Row* row = SceneRegistryTable::Find(kSceneId);
    auto* scene = new CH3_Sea_Hall_HO(app, row != nullptr ? row->backScene : kBackSceneId);
    scene->SetObjectList(FindList());
    return scene;
}

const std::vector<std::string>& CH3_Sea_Hall_HO::FindList() {
    static const std::vector<std::string> list = {
        "inv_CH3-WELDING_o",
        kStar,
        kBrush,
        "CH3-Sea-Hall-HO_M_o",
        "CH3-Sea-Hall-HO_coin_o",
        "CH3-Sea-Hall-HO_flover-origami_o",
        "CH3-Sea-Hall-HO_blesna_o",
        "CH3-Sea-Hall-HO_doll_o",
        "CH3-Sea-Hall-HO_pencil_o",
        "CH3-Sea-Hall-HO_key-1_1",
        "CH3-Sea-Hall-HO_4_o",
        "CH3-Sea-Hall-HO_vilka_o",
    };
    return list;
}

// ---- Flags ----

bool CH3_Sea_Hall_HO::Flag(const wchar_t* key) {
    return GetSceneBool(key, false);
}

void CH3_Sea_Hall_HO::SetFlag(const wchar_t* key) {
    SetSceneBool(key, true);
}

// ---- Start ----

void CH3_Sea_Hall_HO::InitScene() {
    HidenSceneBase::InitScene();
    PlayAmbientLoop(kAmbient, true);
    m_brush = new DreamInteractiveObjExt(this, FindAnimSprite(kBrushTool), FindCatcher(kGlassCatcher), this);
    m_brush->SetAlpha(kRestingAlpha);
    m_scissors =
        new DreamInteractiveObjExt(this, FindAnimSprite(kScissorsTool), FindCatcher(kPaperCatcher), this);
    m_scissors->SetAlpha(kRestingAlpha);
    // A fade of zero puts the saved picture up at once on entry. The same steps run with a longer
    // fade when something changes during play.
    RestoreBrushState(0.0f);
    RestoreStarState(0.0f);
}

// ---- Restore steps ----

void CH3_Sea_Hall_HO::RestoreBrushState(float fadeTime) {
    HideObject(kBrushTake, 0.0f, 0.0f);
    if (Flag(kBrushUsedKey)) {
        m_brush->FadeOut(0.0f);
        HideObject(kBrushLying, 0.0f, 0.0f);
        DisableCatcher(kGlassCatcher);
        // With the water step done, the brush is either waiting to be found or already taken, and
        // the second flag tells which. It becomes findable in the first case alone.
        SetObjectInContainer(kBrush, false);
        ShowObject(kDirtyWater, fadeTime, 0.0f);
        if (!Flag(kBrushTakenKey)) {
            ShowObject(kBrush, 0.0f, 0.0f);
            SetFindable(kBrush, true);
        } else {
            HideObject(kBrush, 0.0f, 0.0f);
        }
    } else {
        HideObject(kDirtyWater, 0.0f, 0.0f);
        HideObject(kBrush, 0.0f, 0.0f);
        SetFindable(kBrush, false);
    }
}

void CH3_Sea_Hall_HO::RestoreStarState(float fadeTime) {
    if (Flag(kScissorsUsedKey)) {
        m_scissors->FadeOut(0.0f);
        // The cut star and its shadow are shown at full strength even when the star is already
        // taken, so that the branch below can fade them out from there. With a fade of 0.5 they
        // dissolve after the find; with 0 they are gone on entry.
        ShowObject(kCutStar, 0.0f, 0.0f);
        ShowObject(kCutStarShadow, 0.0f, 0.0f);
        HideObject(kScissorsLying, 0.0f, 0.0f);
        DisableCatcher(kPaperCatcher);
        SetObjectInContainer(kStar, false);
        ShowObject(kStarBack, fadeTime, 0.0f);
        if (!Flag(kStarTakenKey)) {
            ShowObject(kStar, fadeTime, 0.0f);
            SetFindable(kStar, true);
        } else {
            HideObject(kStarPatch, fadeTime, 0.0f);
            HideObject(kCutStar, fadeTime, 0.0f);
            HideObject(kCutStarShadow, fadeTime, 0.0f);
            HideObject(kStar, 0.0f, 0.0f);
        }
    } else {
        HideObject(kCutStar, 0.0f, 0.0f);
        HideObject(kCutStarShadow, 0.0f, 0.0f);
        HideObject(kStar, 0.0f, 0.0f);
        HideObject(kStarBack, 0.0f, 0.0f);
        SetFindable(kStar, false);
    }
}

// ---- The tools ----

void CH3_Sea_Hall_HO::OnDragStarted(DreamInteractiveObj* object) {
    if (object == m_brush) {
        HideObject(kBrushLying, 0.0f, 0.0f);
        m_brush->SetAlpha(255);
    } else if (object == m_scissors) {
        HideObject(kScissorsLying, 0.0f, 0.0f);
        m_scissors->SetAlpha(255);
    }
}

// Input level 1 holds until OnVaoFinished puts it back to 0. The used flag is not set here, so a
// scene rebuilt from its flags before the animation ends still offers the tool.
void CH3_Sea_Hall_HO::OnDroppedOnTarget(DreamInteractiveObj* object) {
    if (object == m_brush) {
        PlaySound(kWaterSound);
        m_brush->FadeOut(0.0f);
        SetGuiLevel(1);
        PlayVao(kBrushVao, 0.0f);
    } else if (object == m_scissors) {
        PlaySound(kScissorsSound);
        m_scissors->FadeOut(0.0f);
        SetGuiLevel(1);
        PlayVao(kScissorsVao, 0.0f);
    }
}

// A tool not yet used goes back to its resting look: lying picture shown, tool at alpha 1. A used
// one stays faded out, since its lying picture is gone for good.
void CH3_Sea_Hall_HO::OnReturnedHome(DreamInteractiveObj* object) {
    const bool brush = object == m_brush;
    if (!brush && object != m_scissors) return;
    auto* tool = brush ? m_brush : m_scissors;
    if (!Flag(brush ? kBrushUsedKey : kScissorsUsedKey)) {
        ShowObject(brush ? kBrushLying : kScissorsLying, 0.0f, 0.0f);
        tool->SetAlpha(kRestingAlpha);
    } else {
        tool->FadeOut(0.0f);
    }
}

// ---- Animations and finds ----

void CH3_Sea_Hall_HO::OnVaoFinished(VertexAnimObj* obj) {
    // The flag goes in before the restore step, which reads it; in the other order the picture
    // would be rebuilt as if the tool had never been used.
    const std::string name = GetObjectName(obj);
    if (name == kBrushVao) {
        SetGuiLevel(0);
        SetFlag(kBrushUsedKey);
        HideObject(kBrushVao, 0.0f, 0.0f);
        RestoreBrushState(kStepFade);
    } else if (name == kScissorsVao) {
        SetGuiLevel(0);
        SetFlag(kScissorsUsedKey);
        HideObject(kScissorsVao, 0.0f, 0.0f);
        RestoreStarState(0.0f);
    }
}

// The two freed objects need a saved flag and a new picture. Other finds pass through without any
// work here.
void CH3_Sea_Hall_HO::OnObjectFound(HidenObj* obj) {
    const std::string name = GetObjectName(obj);
    if (name == kStar) {
        SetFlag(kStarTakenKey);
        RestoreStarState(kStepFade);
    } else if (name == kBrush) {
        SetFlag(kBrushTakenKey);
        RestoreBrushState(kStepFade);
    }
}

// ---- Clicks and hints ----

void CH3_Sea_Hall_HO::OnCatcherClick(const std::string& name, bool /*success*/) {
    if (name == kGlassCatcher)
        HoMsg::ShowWrongItem(kGlassText, 0.0f);
    else if (name == kPaperCatcher)
        HoMsg::ShowWrongItem(kPaperText, 0.0f);
}

bool CH3_Sea_Hall_HO::OnHintRequest(bool& handled, FPoint& point) {
    // The base runs first and its result is returned unchanged. For the two locked objects the
    // point is then replaced, and while the tool is unused a second effect marks another place,
    // such as 529, 111 for the star.
    const bool result = HidenSceneBase::OnHintRequest(handled, point);
    const std::string picked = GetHintObjectName();
    if (picked == kStar) {
        point = FPoint{787.0f, 601.0f};
        if (!Flag(kScissorsUsedKey)) ShowHintEffectAt(529.0f, 111.0f);
    } else if (picked == kBrush) {
        point = FPoint{802.0f, 436.0f};
        if (!Flag(kBrushUsedKey)) ShowHintEffectAt(1003.0f, 341.0f);
    }
    return result;
}

} // namespace Tide
