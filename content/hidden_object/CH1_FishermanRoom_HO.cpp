#include "content/hidden_object/CH1_FishermanRoom_HO.h"

#include "app/core/NamedValueStore.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneRegistryTable.h"
#include "scenes/VertexAnimObj.h"

namespace Tide {

// ---- Creation ----

CH1_FishermanRoom_HO::CH1_FishermanRoom_HO(TideAppBase* app, const std::string& backSceneId)
    : HidenSceneBase(app, backSceneId) {}

QuenScene* CH1_FishermanRoom_HO::Create(TideAppBase* app) {
    const SceneRegistryTable::Row* row = SceneRegistryTable::Find(kSceneId);
    auto* scene = new CH1_FishermanRoom_HO(app, row != nullptr ? row->backScene : kBackSceneId);
    scene->SetObjectList(FindList());
    return scene;
}

const std::vector<std::string>& CH1_FishermanRoom_HO::FindList() {
    static const std::vector<std::string> list = {
        "inv_CH1-JACK_o",
        "CH1-FishermanRoomHO_mechanism_o",
        "CH1-FishermanRoomHO_butterfly_o",
        kBull,
        "CH1-FishermanRoomHO_saddle_o",
        "CH1-FishermanRoomHO_knight-emblem_o",
        "CH1-FishermanRoomHO_skull_o",
        "CH1-FishermanRoomHO_form-of-fish_o",
        "CH1-FishermanRoomHO_mermaid_o",
        "CH1-FishermanRoomHO_diode_o",
        "CH1-FishermanRoomHO_mushroom_o",
        kPhoto,
    };
    return list;
}

// ---- Flags ----

bool CH1_FishermanRoom_HO::Flag(const wchar_t* key) const {
    return GetSceneBool(key, false);
}

void CH1_FishermanRoom_HO::SetFlag(const wchar_t* key) {
    SetSceneBool(key, true);
}

// ---- Start ----

void CH1_FishermanRoom_HO::InitScene() {
    HidenSceneBase::InitScene();
    PlayAmbientLoop(kAmbient, true);
    m_flatiron =
        new DreamInteractiveObjExt(this, FindAnimSprite(kFlatiron), FindCatcher(kPictureTarget), this);
    m_flatiron->SetShadow(FindObject(kFlatironShadow));
    // The bell has no shadow.
    m_bell = new DreamInteractiveObjExt(this, FindAnimSprite(kBell), FindCatcher(kBullTarget), this);
    RestoreFlatiron(0.0f);
    RestoreBell(0.0f);
}

// ---- Restore steps ----

void CH1_FishermanRoom_HO::RestoreBell(float fadeTime) {
    if (Flag(kBellUsedKey)) {
        m_bell->FadeOut(fadeTime);
        SetGuiLevelDelayed(0, fadeTime);
        SetObjectInContainer(kBull, false);
        HideObject(kBullPatch, fadeTime, 0.0f);
        SetFindable(kBull, true);
        DisableCatcher(kBullTarget);
    } else {
        SetFindable(kBull, false);
    }
}

void CH1_FishermanRoom_HO::RestoreFlatiron(float fadeTime) {
    if (Flag(kFlatironUsedKey)) {
        m_flatiron->FadeOut(fadeTime);
        SetGuiLevelDelayed(0, fadeTime);
        SetObjectInContainer(kPhoto, false);
        SetFindable(kPhoto, true);
        if (Flag(kFlatironVaoKey)) ShowVaoLastFrame(kPictureVao, 0.0f);
        DisableCatcher(kPictureTarget);
    } else {
        SetFindable(kPhoto, false);
    }
}

// ---- The tools delivered ----

void CH1_FishermanRoom_HO::OnDroppedOnTarget(DreamInteractiveObj* object) {
    if (object == nullptr) return;
    if (object == m_bell) {
        PlaySound(kBellSound);
        m_bell->FadeOut(0.0f);
        SetFlag(kBellUsedKey);
        RestoreBell(kStepFade);
        SetGuiLevel(1);
        SetGuiLevelDelayed(0, kStepFade);
    } else if (object == m_flatiron) {
        // Nothing is recorded until the picture has moved aside.
        PlaySound(kFlatironSound);
        m_flatiron->FadeOut(0.0f);
        PlayVao(kPictureVao, 0.0f);
        SetGuiLevel(1);
    }
}

void CH1_FishermanRoom_HO::OnVaoFinished(VertexAnimObj* obj) {
    if (GetObjectName(obj) != kPictureVao || Flag(kFlatironUsedKey)) return;
    SetFlag(kFlatironUsedKey);
    SetFlag(kFlatironVaoKey);
    RestoreFlatiron(kStepFade);
    SetGuiLevelDelayed(0, kStepFade);
}

// ---- Clicks and hints ----

void CH1_FishermanRoom_HO::OnCatcherClick(const std::string& name, bool /*success*/) {
    if (name == kBullTarget)
        HoMsg::ShowWrongItem(kBellText, 0.0f);
    else if (name == kPictureTarget)
        HoMsg::ShowWrongItem(kFlatironText, 0.0f);
}

bool CH1_FishermanRoom_HO::OnHintRequest(bool& handled, FPoint& point) {
    const bool result = HidenSceneBase::OnHintRequest(handled, point);
    const std::string picked = GetHintObjectName();
    if (picked == kBull) {
        point = FPoint{kBullPointX, kBullPointY};
        if (!Flag(kBellUsedKey)) ShowHintEffectAt(kBellPointX, kBellPointY);
    } else if (picked == kPhoto) {
        if (!Flag(kFlatironUsedKey)) {
            point = FPoint{kFlatironPointX, kFlatironPointY};
            ShowHintEffectAt(kPicturePointX, kPicturePointY);
        } else {
            point = FPoint{kPhotoPointX, kPhotoPointY};
        }
    }
    return result;
}

} // namespace Tide
