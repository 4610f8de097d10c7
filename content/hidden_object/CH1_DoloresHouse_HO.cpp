/*
 * Keeps two objects of a search out of reach until a tool has freed them: the scissors free the
 * bottle, the nippers the bird. InitScene builds both draggable tools and then restores each from
 * its own pair of scene bools. OnDroppedOnTarget sets the "used" bool and starts the animation,
 * and OnVaoFinished sets the "end" bool and makes the object findable. The restores read the tool
 * pointers, so the tools have to exist first.
 */
#include "content/hidden_object/CH1_DoloresHouse_HO.h"

#include "core/NamedValueStore.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneRegistryTable.h"
#include "scenes/VertexAnimObj.h"

namespace Tide {

// ---- Creation ----

CH1_DoloresHouse_HO::CH1_DoloresHouse_HO(TideAppBase* app, const std::string& backSceneId)
    : HidenSceneBase(app, backSceneId) {}

QuenScene* CH1_DoloresHouse_HO::Create(TideAppBase* app) {
    const SceneRegistryTable::Row* row = SceneRegistryTable::Find(kSceneId);
    auto* scene = new CH1_DoloresHouse_HO(app, row != nullptr ? row->backScene : kBackSceneId);
    scene->SetObjectList(FindList());
    return scene;
}

// Built on the first call and shared by later ones, so the returned reference stays valid. kBottle
// and kBird are listed from the start although they cannot be found until their tools have been
// used.
const std::vector<std::string>& CH1_DoloresHouse_HO::FindList() {
    static const std::vector<std::string> list = {
        "inv_CH1-IMAGE-ANHORS_o",
        kBottle,
        "CH1-DoloresHouse-HO_bell-right_1",
        "CH1-DoloresHouse-HO_ball_o",
        "CH1-DoloresHouse-HO_butterfly_o",
        "CH1-DoloresHouse-HO_spoon_o",
        "CH1-DoloresHouse-HO_magnifier_o",
        "CH1-DoloresHouse-HO_pocket-watch_o",
        "CH1-DoloresHouse-HO_chili_o",
        "CH1-DoloresHouse-HO_starfish_o",
        "CH1-DoloresHouse-HO_powder_o",
        kBird,
    };
    return list;
}

// ---- Flags ----

bool CH1_DoloresHouse_HO::Flag(const wchar_t* key) const {
    return GetSceneBool(key, false);
}

void CH1_DoloresHouse_HO::SetFlag(const wchar_t* key) {
    SetSceneBool(key, true);
}

void CH1_DoloresHouse_HO::ShowThreadUncut() {
    HideObject(kBrokenThread, 0.0f, 0.0f);
    ShowObject(kEntireThread, 0.0f, 0.0f);
    SetFindable(kBottle, false);
}

// ---- Start ----

void CH1_DoloresHouse_HO::InitScene() {
    HidenSceneBase::InitScene();
    PlayAmbientLoop(kAmbient, true);
    // The tool gets its sprite, the catcher it has to be dropped on and this scene as listener,
    // which is how a drop reaches OnDroppedOnTarget.
    m_scissors = new DreamInteractiveObjExt(this, FindAnimSprite(kScissors), FindCatcher(kThreadTarget), this);
    m_scissors->SetShadow(FindObject(kScissorsShadow));
    m_nippers = new DreamInteractiveObjExt(this, FindAnimSprite(kNippers), FindCatcher(kBirdTarget), this);
    m_nippers->SetShadow(FindObject(kNippersShadow));
    RestoreScissors(0.0f);
    RestoreNippers(0.0f);
}

// ---- Restore steps ----

void CH1_DoloresHouse_HO::RestoreScissors(float fadeTime) {
    // Two bools give three states: neither set means the thread is whole, "used" alone means the
    // cut was begun but not finished, and both mean the bottle is free.
    if (Flag(kScissorsUsedKey)) {
        m_scissors->FadeOut(fadeTime);
        SetGuiLevelDelayed(0, fadeTime);
        SetObjectInContainer(kBottle, false);
        DisableCatcher(kThreadTarget);
        if (Flag(kScissorsEndKey)) {
            ShowVaoLastFrame(kScissorsVao, 0.0f);
            SetFindable(kBottle, true);
            ShowObject(kBrokenThread, fadeTime, 0.0f);
            HideObject(kEntireThread, fadeTime, 0.0f);
        } else {
            // Cut again from the start: the thread hangs whole and the bottle out of reach until the
            // animation ends.
            ShowThreadUncut();
            PlayVao(kScissorsVao, 0.0f);
        }
    } else {
        ShowThreadUncut();
    }
}

// Follows the same three states as the scissors. The patch over the bird goes as soon as the
// nippers are used, not when their animation ends.
void CH1_DoloresHouse_HO::RestoreNippers(float fadeTime) {
    if (Flag(kNippersUsedKey)) {
        m_nippers->FadeOut(fadeTime);
        SetGuiLevelDelayed(0, fadeTime);
        HideObject(kPatch, 0.0f, 0.0f);
        SetObjectInContainer(kBird, false);
        DisableCatcher(kBirdTarget);
        if (Flag(kNippersEndKey)) {
            SetFindable(kBird, true);
        } else {
            // The bird stays out of reach until the animation has freed it.
            SetFindable(kBird, false);
            PlayVao(kNippersVao, 0.0f);
        }
    } else {
        ShowObject(kPatch, 0.0f, 0.0f);
        SetFindable(kBird, false);
    }
}

// ---- The tools delivered ----

void CH1_DoloresHouse_HO::OnDroppedOnTarget(DreamInteractiveObj* object) {
    if (object == nullptr) return;
    if (object == m_nippers) {
        PlaySound(kNippersSound);
        m_nippers->FadeOut(0.0f);
        // Set before the restore, which would otherwise put the patch back and leave the catcher
        // enabled.
        SetFlag(kNippersUsedKey);
        PlayVao(kNippersVao, 0.0f);
        RestoreNippers(kStepFade);
        // Locked until the animation ends: this also drops the return of the input the restore asked for.
        SetGuiLevel(1);
        DisableCatcher(kBirdTarget);
    } else if (object == m_scissors) {
        PlaySound(kScissorsSound);
        m_scissors->FadeOut(0.0f);
        SetFlag(kScissorsUsedKey);
        PlayVao(kScissorsVao, 0.0f);
        RestoreScissors(kStepFade);
        // Has to follow the restore for the same reason as with the nippers: the restore asks for
        // level 0 after its fade.
        SetGuiLevel(1);
        DisableCatcher(kThreadTarget);
    }
}

void CH1_DoloresHouse_HO::OnVaoFinished(VertexAnimObj* obj) {
    const std::string name = GetObjectName(obj);
    // The "used" bool is checked as well as the name, so the end of an animation cannot free the
    // bottle unless the scissors were delivered.
    if (name == kScissorsVao && Flag(kScissorsUsedKey)) {
        SetFlag(kScissorsEndKey);
        SetFindable(kBottle, true);
        HideObject(kScissorsVao, 0.0f, 0.0f);
        ShowObject(kBrokenThread, kAfterStateFade, 0.0f);
        HideObject(kEntireThread, kAfterStateFade, 0.0f);
        SetGuiLevelDelayed(0, 0.0f);
    } else if (name == kNippersVao && Flag(kNippersUsedKey)) {
        SetFlag(kNippersEndKey);
        HideObject(kNippersVao, 0.0f, 0.0f);
        SetFindable(kBird, true);
        SetGuiLevelDelayed(0, 0.0f);
    }
}

// ---- Clicks and hints ----

void CH1_DoloresHouse_HO::OnCatcherClick(const std::string& name, bool /*success*/) {
    // Clicking a target directly explains what is missing; other catchers give no message.
    if (name == kBirdTarget)
        HoMsg::ShowWrongItem(kBirdText, 0.0f);
    else if (name == kThreadTarget)
        HoMsg::ShowWrongItem(kBottleText, 0.0f);
}

// The base class picks the object, and its point is replaced only for the bird and the bottle. If
// the bottle is picked before the scissors are used, the point moves to the scissors and an extra
// effect marks the thread; afterwards the point is the thread itself. For the bird the point stays
// on the bird, and the extra effect marks the nippers while they are unused.
bool CH1_DoloresHouse_HO::OnHintRequest(bool& handled, FPoint& point) {
    const bool result = HidenSceneBase::OnHintRequest(handled, point);
    const std::string picked = GetHintObjectName();
    if (picked == kBird) {
        point = FPoint{kBirdPointX, kBirdPointY};
        if (!Flag(kNippersUsedKey)) ShowHintEffectAt(kNippersPointX, kNippersPointY);
    } else if (picked == kBottle) {
        if (!Flag(kScissorsUsedKey)) {
            point = FPoint{kScissorsPointX, kScissorsPointY};
            ShowHintEffectAt(kThreadPointX, kThreadPointY);
        } else {
            point = FPoint{kThreadPointX, kThreadPointY};
        }
    }
    return result;
}

} // namespace Tide
